// `TD_M1` (caption "ZELTO - Umsatzsteuer"): the VAT workbench, where a client's VAT filings are
// prepared. Four tabs: the advance return "Voranmeldung", the EC sales list "Zusammenfassende
// Meldung (ZM)", the one-stop-shop summary "Einzige Annahmestelle (MOSS)" and the annual return
// "Erklärung". Each tab has three year buttons and (but the annual tab) a row of period
// buttons, the preview of its official form with paging and "Drucken", and an inner tab
// "Elektronische Übermittlung" with the filing options.
//
// The workbench computes nothing itself: the figures are the sums of the one VAT matrix of the
// client (`GeteilteUstMatrix`, loaded for a period only when it holds another), read through
// `MatrixFigures`; the pages are drawn by the print jobs (vat/form_print_jobs.h), the one-stop-shop
// summary by vat/moss_summary.h over the figures of its quarter. Its factor is
// the chosen currency's while the advance-return or the annual tab is active and its year is
// after 1998, 1.0 otherwise.
//
// The values of the two supplement dialogs of the annual return ("Anl UR" `TD_M5`, "§15a"
// `TD_M7`) live in plain records owned by the window (vat/supplement_records.h). A year chosen on
// the annual tab resets the §15a record and prefills the Anlage UR record only when they hold
// another year, so choosing the year shown loses nothing typed.
//
// The turnover edits "Umsatz VJ" (`Edit7`, setting 117) and "Umsatz DJ" (`Edit6`, setting 118)
// are stored only when the user types in them, dated 31 December of the declared year; loading
// them at show or at a year change stores nothing. The annual master data (`Edit3`-`Edit5`,
// settings 114-116) are stored when the window closes.
//
// Opened modally by the menu entry (vat/ui/menu_registration.h) inside the filing frame; without
// the filing library it works for figures, previews and prints, its filing actions disabled.
#pragma once

#include "core/datamodule/vat_return_figures.h"
#include "report/report_works.h"
#include "vat/form_pages.h"
#include "vat/form_print_jobs.h"
#include "vat/shared_vat_matrix.h"
#include "vat/supplement_records.h"
#include "vat/vat_figures.h"

#include <QDialog>

#include <array>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QWidget;

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::vat {

class TD_M1 : public QDialog {
    Q_OBJECT

public:
    // The tabs, in their order.
    enum Reiter { Voranmeldung, ZM, MOSS, Erklaerung };

    explicit TD_M1(datamodule::TD_C1 &c1, QWidget *parent = nullptr);
    ~TD_M1() override;

    // Whether the filing library is there; without it every filing action is disabled. `grund`
    // (why filing is not or not fully possible) shows as a line above the tabs.
    void setUebermittlung(bool moeglich, const QString &grund = {});
    bool uebermittlung() const { return uebermittlung_; }

    // The chosen years and periods (0 when no button is down); period codes of the advance
    // return 1..12 and 41..44, of the EC sales list and the one-stop-shop summary 1..12 and
    // 13..16.
    int ustvajahr() const;
    int ustvazeitraum() const;
    int zmjahr() const;
    int zmzeitraum() const;
    int mossjahr() const;
    int mossquartal() const;
    int ustejahr() const;

    // The figures of the forms, over the shared matrix, with the factor of the active tab.
    const MatrixFigures &figures();
    bool URbei();
    GeteilteUstMatrix &matrix() { return matrix_; }
    const AnlageURWerte &anlageUR() const { return anlageUR_; }
    const Paragraph15aWerte &paragraph15a() const { return p15a_; }
    AnlageURWerte &anlageUR() { return anlageUR_; }
    Paragraph15aWerte &paragraph15a() { return p15a_; }
    // The inputs of the annual tab as the annual pages read them.
    Erklaerungseingaben erklaerungseingaben() const;

    // Print jobs; the year and period 0 take those chosen. Destination and dialog as the
    // "Drucken" buttons set them.
    void printUStVoranmeldung(const QString &tft, int djahr, int dmonat, int flags);
    void printUStErklaerung(const QString &tft, int flags);
    void printZM(const QString &tft, int flags);
    // The one-stop-shop summary of the chosen quarter on the tab's component; its figures are
    // loaded only when the quarter differs from the one held.
    void printmoss();

    // The name and factor of the currency chosen on the advance-return tab.
    QString waehrung;
    double waehrungsfaktor = 1;
    // EC sales list lines of the last EC sales list job and its continuation sheets.
    int zms = 0;
    int ebs = 0;
    // The server's ticket of the last successful transmission from this window.
    QString transferticket;

protected:
    void showEvent(QShowEvent *event) override;

public Q_SLOTS:
    void done(int result) override;

private:
    struct Formularseite;

    void bauen();
    QWidget *baueReiter(Reiter reiter);
    QWidget *baueErklaerungsangaben();
    QWidget *baueUebermittlung(Reiter reiter);
    void jahreSetzen();
    // `FormShow`.
    void zeigen();
    void panelsSetzen(int jahr);
    void umsaetzeLaden(int jahr);
    void summenfaktorSetzen();

    void vorschau(Reiter reiter);
    void voranmeldungsVorschau();
    void erklaerungsVorschau();
    void zmVorschau();
    void blaettern(Reiter reiter, int richtung);
    void seitenknoepfe(Reiter reiter);
    void drucken(Reiter reiter);
    int seitenzahl(Reiter reiter) const;
    // The print dialog for a job on the printer; false when it was cancelled (the job then goes
    // to the preview).
    bool druckdialog(Reiter reiter, Druckauftrag &auftrag);
    Formularjob job(Reiter reiter);

    // The filing tab's buttons (vat_workbench_filing.cpp).
    void filingKnoepfe(Reiter reiter, QLayout &leiste);
    void filingKnoepfeFreigeben();
    void xmlErstellen(Reiter reiter);
    void testsendung(Reiter reiter);
    void proxyEinstellen();
    // The tab's document: the file, empty when nothing was kept.
    QString dokumentBauen(Reiter reiter, bool nurzeigen, QStringList &protokoll);

    void erklaerungsjahrGewaehlt();
    // The year's totals in the matrix and the supplement records for the year, unless they hold
    // it already.
    void ergaenzungenHalten(int jahr);
    // "Anl UR" and "§15a": the supplement dialogs on the records of the declared year.
    void anlageURZeigen();
    void p15aZeigen();
    void waehrungGewaehlt(int index);
    void umsatzGetippt(QLineEdit *edit, int art);

    datamodule::TD_C1 &c1_;
    GeteilteUstMatrix matrix_;
    MatrixFigures figures_;
    AnlageURWerte anlageUR_;
    Paragraph15aWerte p15a_;
    Erklaerungseingaben eingaben_;
    Formulardaten daten_;
    // The one-stop-shop figures and the days they belong to (at first a period never chosen).
    datamodule::TMossData mossdata_;
    int mosswertevon_ = 0;
    int mosswertebis_ = 0;
    bool uebermittlung_ = false;
    // The destination of the next job: the printer while a "Drucken" runs.
    bool aufDrucker_ = false;

    QTabWidget *PageControl1 = nullptr;
    std::array<std::unique_ptr<Formularseite>, 4> seiten_;

public:
    // Controls of the annual tab.
    QLineEdit *Edit1 = nullptr; // "Vorauszahlungssoll (Erstattung = neg.)"
    QLineEdit *Edit2 = nullptr; // "Datum"
    QLineEdit *Edit3 = nullptr; // "Name des Unternehmers"
    QLineEdit *Edit4 = nullptr; // "ggf. abweichender Firmenname"
    QLineEdit *Edit5 = nullptr; // "Art des Unternehmens"
    QLineEdit *Edit6 = nullptr; // "Umsatz DJ"
    QLineEdit *Edit7 = nullptr; // "Umsatz VJ"
    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button15a = nullptr;   // "§15a"
    QPushButton *ButtonAnlUR = nullptr; // "Anl UR"
    QWidget *PanelUStVA = nullptr;
    QWidget *PanelUmsatz = nullptr;
    QLabel *Bibliothekszeile = nullptr;
    QLabel *LabelUmsatzVJ = nullptr;
    QLabel *LabelUmsatzDJ = nullptr;
    QComboBox *ComboBoxWaehrung = nullptr;
    QLabel *LabelWaehrung = nullptr;

    // The controls of one tab, for the tests.
    QTabWidget *reiter() const { return PageControl1; }
    QButtonGroup *jahrknoepfe(Reiter reiter) const;
    QButtonGroup *zeitraumknoepfe(Reiter reiter) const;
    QPushButton *druckknopf(Reiter reiter) const;
    QPushButton *sendeknopf(Reiter reiter) const;
    QPushButton *weiterknopf(Reiter reiter) const;
    QPushButton *zurueckknopf(Reiter reiter) const;
    QTabWidget *innererReiter(Reiter reiter) const;
    report::TReportWorks &vorschauseite(Reiter reiter) const;
    QCheckBox *option(Reiter reiter, int index) const;
    QPushButton *xmlknopf(Reiter reiter) const;
    QPushButton *testknopf(Reiter reiter) const;
    QPushButton *proxyknopf(Reiter reiter) const;
    QPlainTextEdit *protokollfeld(Reiter reiter) const;
    QPlainTextEdit *meldungsfeld(Reiter reiter) const;
};

} // namespace zelto::vat
