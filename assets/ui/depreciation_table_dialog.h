// `TM1` ("Amtliche Tabelle"): the official depreciation table (`TB1.ABSCHTAB`) as a picker of a
// useful life. The search field ("Suchen", preset with the asset's description) shows the kinds
// of asset that contain any of its words anywhere in their name or start their Fundstelle with
// it, and selects the one that contains the most of them; with no match nothing is selected.
// "Übernehmen" or a double click takes the life valid for the asset's acquisition date: the
// earlier table's years for acquisitions up to 31 December 2000, the current table's after,
// rounded to whole years (halves to the even year). Only the column that applies is shown. A row
// without a life for that date (0) is not taken: the user hears so and chooses again.
// "Abbrechen" (or Escape) closes without a choice.
//
// On the row for computers (Fundstelle 6.14.3.2) the dialog points out the one-year useful life
// that the BMF letters of 26.02.2021 and 22.02.2022 allow for computer hardware and software, and
// offers it as a choice of its own: the table's row itself keeps its years.
#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::assets {

class TM1 : public QDialog {
    Q_OBJECT
public:
    // Needs the open register (`B1`).
    explicit TM1(QWidget *parent = nullptr);
    ~TM1() override;

    // The acquisition date of the asset (day number) and the chosen life in years.
    int ahdate = 0;
    int jahre = 0;

    // "Übernehmen": `jahre` from the current row; closes with OK, unless the row has no life for
    // the acquisition date.
    void uebernehmen();
    // Whether the current table applies to an acquisition on `datum`.
    static bool neueTabelle(int datum);

    QLineEdit *Edit1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *Abbrechen = nullptr;
    QTableView *DBGrid1 = nullptr;
    // The hint on the one-year life of computers and its button "1 Jahr übernehmen".
    QLabel *HinweisEDV = nullptr;
    QPushButton *EinJahr = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void suchen(const QString &text);
    void spaltenPlatzieren();
    void zeileGewaehlt(int zeile);

    std::unique_ptr<ui::DataSetTableModel> daten_;
};

} // namespace zelto::assets
