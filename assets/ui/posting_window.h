// `TA24` ("Primanote"): where the fixed-asset register reaches the books. For a year and a range
// of months it makes the posting records (assets/posting_records.h) anew, shows them in an
// editable grid (`TB1.DPN`: "Belegdatum", `Beleg`, `Soll`, `Haben`, "Kostenstelle",
// "Bruttobetrag", "USt%", `Kommentar`; pop-up "Datensatz löschen"), and transfers them into the
// journal with "Buchen". Records already transferred are shown grey and are booked again only
// when the user confirms it. Its posting vouchers go to the printer of lists: after "Buchen" when
// "Belege drucken" is checked, or alone by "Nur Belege drucken".
//
// The records are made anew at opening and whenever the year, the months, the start document
// number or the imputed choices change; edits in the grid last until then. Editing the gross
// amount also sets the record's net amount: a record holds one amount. An acquisition whose
// purchase the journal already holds is not proposed; a line above the grid names it with the
// journal's document.
#pragma once

#include "assets/posting_records.h"
#include "report/report_works.h"

#include <QDialog>
#include <QSet>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableView;

namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::assets {

class TA24 : public QDialog {
    Q_OBJECT
public:
    // Needs the open register (`C1`, `B1`) and the journal module (`D_B1`).
    explicit TA24(QWidget *parent = nullptr);
    ~TA24() override;

    // The records made anew from the window's choices.
    void primanoteerzeugen();
    // "Nur realisierbare Buchungen", "Buchen".
    void nurRealisierbareBuchungen();
    void buchen();
    // A click on month `monat` (0 to 11) that has just toggled it; a double click.
    void monatGeklickt(int monat);
    void monatDoppelklick(int monat);
    // "Datensatz löschen".
    void datensatzLoeschen();
    // A voucher for every document number of the list, each a print job of its own on the
    // selected printer.
    void belegedrucken();
    // "Nur Belege drucken": the records that cannot be booked removed, then the vouchers after
    // the printer choice; nothing is transferred.
    void nurBelegeDrucken();
    // The grid's column widths and the close button's place.
    void spaltenanpassen();
    // The selected year and months.
    int jahr() const;
    Monate monate() const;

    QListWidget *ListBoxJahr = nullptr;
    QListWidget *ListBoxMonat = nullptr;
    QLineEdit *EditBuchungsdatum = nullptr;
    QLineEdit *EditStart = nullptr;
    QRadioButton *RadioOhne = nullptr;
    QRadioButton *RadioMit = nullptr;
    QRadioButton *RadioNur = nullptr;
    QRadioButton *RadioPauschal = nullptr;
    QRadioButton *RadioDetailiert = nullptr;
    QComboBox *ComboBoxWaehrung = nullptr;
    QPushButton *BitBtn1 = nullptr;  // "Nur realisierbare Buchungen"
    QPushButton *BitBtn20 = nullptr; // "Buchen"
    QPushButton *BitBtnSchliessen = nullptr;
    QPushButton *Button1 = nullptr;      // "Nur Belege drucken"
    QCheckBox *CheckBoxBelege = nullptr; // "Belege drucken"
    QLabel *HinweisJournal = nullptr;    // the acquisitions left out, hidden when none
    QTableView *DBGrid1 = nullptr;
    report::TReportWorks RW;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void monateSetzen(const Monate &m);
    // The print dialog when the user asks for it; false when it was cancelled.
    bool druckerwahl();

    std::unique_ptr<ui::DataSetTableModel> daten_;
    Quellen quellen_;
    QSet<qint64> gebucht_;
    double waehrungsfaktor_ = 1;
    QString waehrung_;
    bool erzeugt_ = false;
};

} // namespace zelto::assets
