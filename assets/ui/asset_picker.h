// `TF1` (caption "Auswahl"): the asset picker. It lists every asset (`TB1.Query3`) with its
// balance-sheet position, number, name and location, sorted by the pressed button under
// "Sortierung" ("Konto", "Bezeichnung", "Bilanzpos.", "Standort") and filtered by "Suche": digits
// find the asset with that number, any other text the assets whose name contains it (German
// case-insensitive, the text taken literally). The row the user moves to becomes the register's
// current asset. Created with the register window and shown beside it, without blocking, by its
// button "Liste".
#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::assets {

class TB1;

class TF1 : public QDialog {
    Q_OBJECT
public:
    enum class Sortierung { Konto, Bezeichnung, Bilanzpos, Standort };

    TF1(TB1 &b1, QWidget *parent = nullptr);
    ~TF1() override;

    // The list again, in `s`, with the current search.
    void sortieren(Sortierung s);
    // "Suche": the search text applied (empty: every asset).
    void suchen();
    // The clear button: every asset, the search field emptied.
    void leeren();
    // The asset numbers of the list, in its order.
    QList<int> nummern();

    QTableView *DBGrid1 = nullptr;
    QPushButton *SpeedButtonKonto = nullptr;
    QPushButton *SpeedButtonBezeichnung = nullptr;
    QPushButton *SpeedButtonBilpos = nullptr;
    QPushButton *SpeedButtonStandort = nullptr;
    QLineEdit *EditSuche = nullptr;
    QToolButton *SpeedButtonSuchen = nullptr;
    QToolButton *SpeedButtonLeeren = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void abfragen();
    void spaltenLegen();
    void zeileGewechselt();

    TB1 &b1_;
    std::unique_ptr<ui::DataSetTableModel> daten_;
    Sortierung sortierung_ = Sortierung::Konto;
    QString suche_;
    bool folgt_ = false;
};

} // namespace zelto::assets
