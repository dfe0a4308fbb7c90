// `TD_N1` (caption "Darlehen"): the loan window. The user enters a loan's terms, disbursements,
// rates and special repayments and looks at its interest and repayment plan, payment plan and
// fiscal-year totals; "Darlehensdaten" prints the loan data sheet on the printer of print kind 4.
//
// Every control and grid works on the data sets of `TD_N2`; the window is attached to it while it
// lives (display currency, the controls a repayment kind leaves open, the interest rhythm of an
// annuity). Leaving a page, printing and closing post the terms; posting replans the loan.
//
// The editable grids (disbursements, rates, special repayments) carry the popup menu
// "Eintrag hinzufügen" / "Eintrag löschen" and take a new entry by Insert, Down on the last row
// and a double click below the rows. For an annuity, a term in months proposes the rate.
#pragma once

#include "core/datamodule/client_data_module.h"
#include "loans/loan_data.h"
#include "platform/ui/window_messages.h"

#include <QDialog>

#include <memory>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;

namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::coreui {
class Feldbindung;
}

namespace zelto::loans {

class TD_N1 : public QDialog, public LoanWindowLink, public ui::WindowMessageReceiver {
    Q_OBJECT
public:
    static constexpr int WM_DARLEHENZINSTERMINE = ui::WM_USER + 204;

    TD_N1(datamodule::TD_C1 &c1, TD_N2 &n2, QWidget *parent = nullptr);
    ~TD_N1() override;

    QString waehrung;
    double faktor = 1;

    // Closes with the main window: what the rules take is posted, the rest given up.
    void beenden();
    // Prints the data sheet of the current loan on the report printer.
    void printdarlehensdaten();

    // LoanWindowLink
    double waehrungsfaktor() const override { return faktor; }
    void steuern(const Steuerung &s) override;
    void zinstermineAngleichen(int art, int rhythmus) override;
    // ui::WindowMessageReceiver
    void windowMessage(const ui::WindowMessage &message) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

private:
    QWidget *baueStammdaten();
    QWidget *bauePlan();
    QWidget *baueKenndaten();
    QTableView *raster(QWidget *parent, const QString &name, QAbstractItemModel *model,
                       bool editierbar);
    // Posts the input rows and the terms being edited; false when the rules refused one.
    bool posten();
    void navigieren(int richtung);
    void spaltenLegen();
    void drucken();
    void annuitaetVorschlagen();

    datamodule::TD_C1 &c1_;
    TD_N2 &n2_;
    coreui::Feldbindung *bindung_ = nullptr;
    std::vector<std::unique_ptr<ui::DataSetTableModel>> modelle_;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;

    QLineEdit *KTONR = nullptr;
    QLineEdit *Bez = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QTabWidget *TabbedNotebook4 = nullptr;
    QLineEdit *Summe = nullptr;
    QTableView *DBGridAuszahlungen = nullptr;
    QListWidget *DBListBox2 = nullptr; // repayment kind
    QListWidget *DBListBox3 = nullptr; // repayment rhythm
    QLabel *LabelTilgungstermine = nullptr;
    QLineEdit *Laufzeit = nullptr; // months; proposes an annuity's rate
    QLabel *LabelLaufzeit = nullptr;
    QLineEdit *DBEdit88 = nullptr; // repayment start
    QLabel *LabelTilgungsbeginn = nullptr;
    QLineEdit *Betrag1Tilgung = nullptr;
    QLabel *LabelErsteRate = nullptr;
    QLineEdit *BetragTilgung = nullptr;
    QLabel *LabelRegelRate = nullptr;
    QLineEdit *Disagio = nullptr;
    QTableView *DBGridZinsen = nullptr;
    QCheckBox *Zinsen30 = nullptr;
    QListWidget *DBListBox1 = nullptr; // interest rhythm
    QLabel *LabelZinstermine = nullptr;
    QLineEdit *DBEdit87 = nullptr; // first interest date
    QLabel *LabelErsterZinstermin = nullptr;
    QListWidget *DBListBox4 = nullptr; // prepayments
    QLabel *LabelVorauszahlungen = nullptr;
    QTableView *DBGridPlan = nullptr;
    QLabel *LabelSondertilgungen = nullptr;
    QTableView *DBGridSondertilgungen = nullptr;
    QTableView *DBGridZahlungen = nullptr;
    QTableView *DBGridJahre = nullptr;
    QTableView *DBGridJahreBisher = nullptr;
    QPushButton *BitBtn3 = nullptr; // "Darlehensdaten"
    QPushButton *BitBtn1 = nullptr; // "Schließen"
};

} // namespace zelto::loans
