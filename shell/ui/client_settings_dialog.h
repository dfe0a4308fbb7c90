// `TD_V1` "Einstellungen für den Mandanten": the client's master data, kept in the numbered
// settings store, from which letters, payment files, tax filings, the DATEV export and the
// E-Bilanz read them.
//
// Components: `PageControl1` with the pages "Adressdaten", "Bankverbindungen", "Finanzamt, StB",
// "Datev-Schnittstelle", "Gesellschafter" (shown for partnerships only) and "Konzernmutter"
// (hidden for sole traders and associations); `BitBtn1` OK. Each text setting has its edit
// `Edit<number>` ("Edit64" is "Name (1)"); `ComboBox35` the federal state, `ComboBox84` and
// `ComboBox87` the head-office states of the banks, `CheckBox85` and `CheckBox88` their SEPA
// flags; `Image94` and `Image99` the letterhead and stamp previews with `Button94` and `Button99`
// "Datei..."; `Button1` "Datenübermittler = Steuerpflichtiger"; on the partner page
// `UpDown1` the partner number, `GEdit<line>` the lines of the record, `GStatus` and `GArt` the
// radio groups, `Button2` "..."; on the parent page `MEdit<line>` and `Button3` "...".
//
// Everything is read when the dialog is shown and written back, without a date, into the first
// row of its number when it is hidden, however it is closed; there is no cancel. The partner
// record is written at once on every change. An IBAN, BIC or creditor identifier that fails its
// check, an office number that is not four digits and a date that is no date are reported when
// their field is left; the text stays as typed.
#pragma once

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace zelto::shell {

class TD_V1 : public QDialog {
    Q_OBJECT
public:
    explicit TD_V1(QWidget *parent = nullptr);

    // Page indexes of `PageControl1`.
    enum Seite { Adressdaten, Bankverbindungen, Finanzamt, Datev, Gesellschafter, Konzernmutter };

    QTabWidget *seiten() const { return PageControl1; }
    // The edit of text setting `nummer`; null for a number the dialog has no edit for.
    QLineEdit *feld(int nummer) const { return felder_.value(nummer).edit; }
    QSpinBox *gesellschafternummer() const { return UpDown1; }
    QLineEdit *gesellschafterfeld(int zeile) const { return gFelder_.value(zeile); }
    QButtonGroup *haftung() const { return GStatus; }
    QButtonGroup *beteiligung() const { return GArt; }
    QLineEdit *mutterfeld(int zeile) const { return mFelder_.value(zeile); }
    QLabel *vorschau(int nummer) const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Feld {
        QLineEdit *edit = nullptr;
        QString beschreibung;
    };
    struct Bild {
        QString beschreibung;
        QLabel *vorschau = nullptr;
        QLineEdit *breite = nullptr;
        QLineEdit *hoehe = nullptr;
        QImage bild;
        bool neu = false;
        int hoehe0 = 0;
        int breite0 = 0;
    };

    // Building the pages (client_settings_pages.cpp).
    QWidget *adressSeite();
    QWidget *bankSeite();
    QWidget *finanzamtSeite();
    QWidget *datevSeite();
    QWidget *gesellschafterSeite();
    QWidget *mutterSeite();
    QWidget *bildgruppe(int nummer, const QString &titel, const QString &beschreibung, int breiteNr,
                        int hoeheNr, int hoehe0, int breite0);
    QWidget *bankgruppe(int bank);
    QLineEdit *textfeld(int nummer, const QString &beschreibung, bool ziffern = false);
    QLineEdit *zeilenfeld(QList<QLineEdit *> &liste, const QString &name, int zeile, bool ziffern);
    QWidget *nebeneinander(std::initializer_list<QWidget *> teile);

    // Reading and writing.
    void laden();
    void speichern();
    void gesellschafterLaden(int n);
    void gesellschafterSchreiben();
    QStringList gesellschafterZeilen() const;
    void mutterLaden();
    void mutterSchreiben();
    int gruppe() const;

    // Actions.
    void bildLaden(int nummer);
    void vorschauAnpassen(int nummer);
    void bankdatenErgaenzen(int bank);
    void datenuebermittlerUebernehmen();
    void feldVerlassen(QLineEdit *edit);

    QTabWidget *PageControl1 = nullptr;
    QHash<int, Feld> felder_;
    QHash<int, Bild> bilder_;
    QComboBox *ComboBox35 = nullptr;
    QHash<int, QComboBox *> hauptsitz_;
    QHash<int, QCheckBox *> sepa_;
    QSpinBox *UpDown1 = nullptr;
    QList<QLineEdit *> gFelder_;
    QButtonGroup *GStatus = nullptr;
    QButtonGroup *GArt = nullptr;
    QList<QLineEdit *> mFelder_;
    // Set while the partner or parent fields are filled from a record: their change events do
    // not write it back.
    bool laden_ = false;
    int gruppe_ = 0;
};

} // namespace zelto::shell
