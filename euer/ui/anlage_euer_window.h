// `TD_G3` (caption "Anlage EÜR"): the workbench of the cash-basis income statement of one fiscal
// year. A year button refreshes the year (statement values from the books, the asset list, the
// kept entries); the preview shows the official form pages or the asset list; the user types
// what the books cannot supply: names, kind and assignment of the business, two questions and
// the amounts of numbered form fields (Kz), in five entry panels chosen by the radio buttons or
// the page buttons. Every rendering keeps the entries (euer/kept_entries.h); "Drucken" prints the
// form pages and the asset list as two documents.
//
// Everything the prints read lives in one `Jahreswerte` (euer/year_values.h), filled from the
// fields before each rendering. A field left with a text that is no amount is marked with
// "„<Text>“ ist kein Betrag" and counts 0. Opened by "(τ) Anlage EÜR" inside the filing frame;
// without the filing library the figures, previews, prints and the ELSTER document shown by "XML
// Erstellen" work, "Testsendung" and "Proxy Einst." are disabled. "Daten senden" always is.
#pragma once

#include "euer/elster/euer_document.h"
#include "euer/year_values.h"
#include "report/report_works.h"

#include <QDialog>
#include <QMap>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QWidget;

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::euer {

class TD_G3 : public QDialog {
    Q_OBJECT

public:
    explicit TD_G3(datamodule::TD_C1 &c1, QWidget *parent = nullptr);
    ~TD_G3() override;

    // Whether the filing library is there; without it the filing tab is disabled.
    void setUebermittlung(bool moeglich);
    bool uebermittlung() const { return uebermittlung_; }

    // The year values of the last refresh with the entries of the last rendering.
    const Jahreswerte &werte() const { return werte_; }
    bool keineanlagenverwaltung() const { return werte_.keineanlagenverwaltung; }
    double getbilsumme(int position) const { return werte_.positionen.getbilsumme(position); }
    double getbilvergleich(int position) const
    {
        return werte_.positionen.getbilvergleich(position);
    }
    report::TReportWorks &rw() { return rw_; }
    // The amount field of a Kz (also kzVeraeusserungsgewinn and kzVorjahresentnahmen).
    QLineEdit *kzFeld(int kz) const { return kzFelder_.value(kz); }

    // Controls by their component names, for the tests.
    QLineEdit *Edit1 = nullptr; // "Name..."
    QLineEdit *Edit2 = nullptr; // "Vorname"
    QLineEdit *Edit3 = nullptr; // "Art des Betriebs"
    QComboBox *ComboBox1 = nullptr;
    QCheckBox *CheckBox1 = nullptr; // "Betriebsaufgabe"
    QCheckBox *CheckBox2 = nullptr; // "Grundstücksverkäufe"
    QCheckBox *CheckBox3 = nullptr; // "Anlagenverzeichnis übermitteln"
    QCheckBox *CheckBox7 = nullptr; // "Berater soll angegeben werden"
    // The transmission tab: status (errors) and monitor (document and answers), and the buttons
    // "XML Erstellen", "Testsendung", "Daten senden" (always disabled), "Proxy Einst." in
    // `Panel32`, which shows only with the tab.
    QPlainTextEdit *Memo1 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QWidget *Panel32 = nullptr;
    QPushButton *Button7 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button1 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label17 = nullptr;
    // What the check of the year found (accounts without position, depreciation differences).
    QLabel *Label29 = nullptr;
    QWidget *Panel10 = nullptr, *Panel7 = nullptr, *Panel8 = nullptr, *Panel9 = nullptr,
            *Panel6 = nullptr;
    QButtonGroup *jahrknoepfe = nullptr;   // SpeedButton1 to 5: ids 0 to 4
    QButtonGroup *seitenknoepfe = nullptr; // SpeedButton6 to 10: ids 1 to 5
    QButtonGroup *radioknoepfe = nullptr;  // RadioButton1 to 5: ids 1 to 5
    QPushButton *BitBtn1 = nullptr;        // "Drucken"
    QPushButton *BitBtn2 = nullptr;        // "Aktualisieren"
    QTabWidget *PageControl1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void bauen();
    QWidget *baueKopf();
    QWidget *bauePanels();
    QWidget *baueKnopfleiste();
    QWidget *baueAnsicht();
    QWidget *baueUebermittlungsseite();
    QWidget *baueSendeleiste(QWidget *parent);
    QLineEdit *kzEdit(const QString &objectName, int kz, const QString &hinweis);

    // `FormShow`.
    void zeigen();
    // `SpeedButton1Click`: the year refresh.
    void jahrAktualisieren();
    // The fields into the year values, and the kept entries back into the fields.
    void eingabenUebernehmen();
    void eingabenZeigen();
    // Renderings into the preview.
    void formularVorschau();
    void anlvzVorschau();
    void neuZeichnen();
    // `SpeedButton6Click`: the page of the button down, then the panels.
    void seiteZeigen();
    void sichtbarkeit();
    // `RadioButton1Click`.
    void radioGewaehlt(int id);
    void drucken();
    // True when the year's check found nothing, or the user goes on after its findings and
    // `frage`.
    bool trotzPruefung(const QString &frage);
    void betragVerlassen(QLineEdit *feld);
    // The transmission tab (anlage_euer_filing.cpp): `Button7Click`, `Button6Click`,
    // `Button1Click`, and what the document takes from the client and the tab.
    void xmlErstellen();
    void testsendung();
    void proxyEinstellen();
    Euerdokumentangaben dokumentangaben();

    datamodule::TD_C1 &c1_;
    Jahreswerte werte_;
    report::TReportWorks rw_;
    bool uebermittlung_ = false;
    bool gezeigt_ = false;
    QMap<int, QLineEdit *> kzFelder_;
    QMap<QLineEdit *, QString> hinweise_;
    // Kz 255, Kz 180 to 182 with their labels.
    QList<QWidget *> kz255_, kz180bis182_;
    QList<QWidget *> seite1Felder_;
};

} // namespace zelto::euer
