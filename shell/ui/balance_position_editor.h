// `TD_W1` "Bilanzpositionen edieren": the positions of the balance sheet and the profit-and-loss
// statements (`BIL` of `TD_B1`) by number, their short name and text to rename and their
// detailed disclosure to switch (only a position with a standard group has one). Positions are
// neither added nor deleted: the data set refuses both without a word.
//
// "Suche" (digits) moves to the position nearest to the number it stands for at every change;
// "Übersicht" prints every position on the printer of general prints; OK closes.
#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace zelto::db {
class Table;
}
namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::shell {

class TD_W1 : public QDialog {
    Q_OBJECT
public:
    explicit TD_W1(QWidget *parent = nullptr);
    ~TD_W1() override;

    QLineEdit *Suche = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLineEdit *Nummer = nullptr;
    QLineEdit *StehtUnter = nullptr;
    QLineEdit *Standard = nullptr;
    QLineEdit *Ebene = nullptr;
    QCheckBox *Detailausweis = nullptr;
    QLineEdit *Kurz = nullptr;
    QPlainTextEdit *Text = nullptr;
    QPushButton *BitBtnUebersicht = nullptr;
    QPushButton *OKBtn = nullptr;

    // "Übersicht".
    void uebersicht();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void suchen(const QString &text);
    // The fields show the current position.
    void anzeigen();
    // A field typed into: the position goes into edit state and takes the value.
    void aendern(const QString &feld, const QVariant &wert);
    // The position being edited is stored; false after the message when it cannot be.
    bool speichern();

    db::Table &bil_;
    std::unique_ptr<ui::DataSetTableModel> model_;
    bool anzeigend_ = false;
};

} // namespace zelto::shell
