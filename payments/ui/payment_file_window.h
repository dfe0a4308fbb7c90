// The frame the SEPA window `TSEPA` and the DTAUS window `TD_Y5` share: the due-date range, the
// currency and account holder, the grid of the orders in `DTA` with its button for the detail
// dialog, the print and book switches, the booking's date and document number, "Datei erzeugen"
// and "Schließen", and the booking of the orders a written file carries. Each window adds its
// own bank choice, file target and settlement accounts and places them through `anordnen`.
#pragma once

#include "accounts/ui/field_columns_model.h"
#include "core/datamodule/client_data_module.h"
#include "payments/order_table.h"
#include "payments/payment_run.h"
#include "payments/ui/payment_window_parts.h"
#include "report/report_works.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zelto::coreui {
class RadioGroup;
}
namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::payments {

class Zahlungsdateifenster : public QDialog {
    Q_OBJECT
public:
    ~Zahlungsdateifenster() override;

    QString art;
    int von = 0;
    int bis = 0;
    double waehrungsfaktor = 1;
    QString waehrung;
    bool setphase = false;

    coreui::RadioGroup *RadioGroup2 = nullptr;
    coreui::RadioGroup *RadioGroup3 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    report::TReportWorks ReportWorks1;

    // "Datei erzeugen".
    virtual void BitBtn2Click() = 0;
    // The orders selected again for the kind and range.
    virtual void fuellen() = 0;

protected:
    // `spalten` and `anteile` are the grid's columns and their shares of its width; the detail
    // button is named `knopfName` and captioned `knopfText`.
    Zahlungsdateifenster(const QString &name, const QString &titel,
                         std::vector<accounts::FieldColumnsModel::Spalte> spalten,
                         const QList<int> &anteile, const QString &knopfName,
                         const QString &knopfText, QWidget *parent);

    // The window's layout: `bank` over the kind, `ziel` (the file target) over the two switches,
    // `buchen` beside them; the signals of the shared parts connected.
    void anordnen(QWidget *bank, const QList<QWidget *> &ziel, QWidget *buchen);
    // The group "Buchen": the settlement accounts for direct debits and transfers, the document
    // date and number.
    QGroupBox *buchenGruppe(QWidget *lastschriften, QWidget *ueberweisungen);

    // The colour, the printer hint, the next document number.
    void showEvent(QShowEvent *event) override;

    // The dialog of the current order.
    virtual std::unique_ptr<QDialog> auftragsdialog() = 0;

    // Writes a change of the current order still being edited to `DTA`.
    static void bearbeitungAbschliessen();
    // Before a run that books: a row being typed in the journal is stored or dropped as the user
    // says. False when the run must not start. `neueZeile` tells whether the entry line held a
    // new row, to be started again after the run (`journalzeileNeu`).
    bool journalzeileKlaeren(bool &neueZeile) const;
    static void journalzeileNeu(bool neueZeile);
    // The run of a written file: the file put in place, the orders it carries booked when
    // "Buchen" is checked, and with `mandate` the first-collection mandates of the accounts
    // carried moved to follow-up collection, all or nothing.
    Laufergebnis laufen(bool lastschriften, const QString &abwicklungskonto, const QString &datei,
                        const QByteArray &inhalt, const QList<Zahlungsauftrag> &auftraege,
                        bool mandate);

    QPushButton *bearbeitenKnopf = nullptr;
    datamodule::TD_C1 &c1_;

private:
    void zeitraumGeaendert();
    void bearbeiten();

    std::unique_ptr<ui::DataSetTableModel> datenModel_;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
};

} // namespace zelto::payments
