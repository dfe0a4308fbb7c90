// The VAT settings dialogs: `TD_H2D` "Umsatzsteuereinstellungen (Deutschland)", and for
// Austrian and Swiss clients `TD_H2A` "Umsatzsteuereinstellungen (Österreich)" and `TD_H2C`
// "Umsatzsteuereinstellungen (Schweiz)", which differ from each other only in their caption.
//
// They edit the four VAT tables through the journal data module's data sets and their rules
// (core/datamodule/vat_table_rules.h): the rates of the kind chosen by the kind buttons, the VAT
// cases with their explanation, the tax account of a case (an edit, or the grid of its tax
// accounts per rate) and its base-amount key accounts. Rows are stored as the user leaves them; a
// row that cannot be stored is named in a message and the dialog stays on it (Esc in its grid
// drops the edit). The §13b switch (setting 60) is stored when the dialog closes.
//
// Only the German dialog keeps the history of the VAT procedure (setting 2): a grid of dates and
// procedures, read and written with the codes as stored; a date that is no date or a date given
// twice keeps the dialog open with a message. Its "Reset" asks, closes the dialog and has the main
// window close the client with close code 5, which rebuilds the four tables from the reference
// data. The Austrian and Swiss dialogs show an empty procedure grid that stores nothing.
//
// When a dialog closes, the case cache of the data module is reloaded (`holeglobalwerte`), so the
// next booking uses the edited cases and tax accounts.
#pragma once

#include <QDialog>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace zelto::datamodule {
class TD_B1;
class TD_C1;
} // namespace zelto::datamodule
namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::vat {

class TD_H2 : public QDialog {
    Q_OBJECT
public:
    enum class Land { Deutschland, Oesterreich, Schweiz };

    // Opens the four VAT data sets of `b1`.
    TD_H2(Land land, datamodule::TD_C1 &c1, datamodule::TD_B1 &b1, QWidget *parent = nullptr);
    ~TD_H2() override;

    Land land() const { return land_; }

    void done(int result) override;

    QButtonGroup *SatzartKnoepfe = nullptr;
    QTableView *DBGrid1 = nullptr;       // rates of the chosen kind
    QCheckBox *CheckBox1 = nullptr;      // §13b
    QTableWidget *StringGrid1 = nullptr; // procedure history
    QTableView *DBGrid2 = nullptr;       // cases
    QPlainTextEdit *DBMemo1 = nullptr;   // explanation of the case
    QLabel *Label1 = nullptr;            // "Steuerkonto"
    QLineEdit *DBEdit1 = nullptr;        // the case's tax account
    QTableView *DBGrid3 = nullptr;       // tax accounts per rate
    QLabel *Label2 = nullptr;            // "Schlüsselkonten"
    QTableView *DBGrid4 = nullptr;       // key accounts
    QPushButton *BitBtnReset = nullptr;
    QPushButton *BitBtnDrucken = nullptr;
    QPushButton *BitBtnSchliessen = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bauen();
    QWidget *saetzeBauen();
    QWidget *verfahrenBauen();
    QWidget *faelleBauen();
    void datenmengenOeffnen();
    void spaltenBeschriften();
    void satzartWaehlen(int art);
    void fallAnzeigen();
    void fallUebernehmen();
    void verfahrenHinzufuegen();
    void verfahrenLoeschen();
    void verfahrensauswahlSetzen(int zeile);
    void spaltenPlatzieren();
    void drucken();
    void zuruecksetzen();
    // Stores every pending edit and what is kept only on closing; false, after the message, when
    // something cannot be stored.
    bool speichern();
    // Runs `f`, showing a database message; false when it failed.
    template <typename F> bool sicher(F &&f);

    Land land_;
    datamodule::TD_C1 &c1_;
    datamodule::TD_B1 &b1_;
    bool closed_ = true;
    bool beendet_ = false;
    std::unique_ptr<ui::DataSetTableModel> saetze_;
    std::unique_ptr<ui::DataSetTableModel> faelle_;
    std::unique_ptr<ui::DataSetTableModel> steuerkonten_;
    std::unique_ptr<ui::DataSetTableModel> schluesselkonten_;
};

} // namespace zelto::vat
