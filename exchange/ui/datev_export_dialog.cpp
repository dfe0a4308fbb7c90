/*
 * Builds the two-page export dialog and hands its entries to the DATEV writers. The constructor
 * creates the widgets and fills them from the prefilled values; the first show adds the
 * currencies. `exportieren` picks the routine for the open page, and both routines keep one order:
 * check the entries, prepare the folder, write, store the settings. The check must come before the
 * folder step, because that step deletes files, and the settings come last so that a failed run
 * leaves the old ones in place. `ordnerVorbereiten` passes its result on through `datevdir`, which
 * the writers and the closing message read.
 */
#include "exchange/ui/datev_export_dialog.h"

#include "accounts/ui/list_window_parts.h"
#include "core/routines/dates.h"
#include "core/ui/window_colour.h"
#include "exchange/datev/datev_checks.h"
#include "exchange/datev/datev_folder.h"
#include "exchange/datev/datev_format_files.h"
#include "exchange/datev/datev_settings.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"
#include "vat/elster/desktop_opener.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

namespace {

// One picker for the whole process, empty at first. It is returned by reference so that
// `setOrdnerwahl` can assign to it.
Ordnerwahl &ordnerwahl()
{
    static Ordnerwahl wahl;
    return wahl;
}

// Qt reports a cancelled picker as an empty string; it becomes "none" here, so the caller can
// leave the folder field as it was.
std::optional<QString> plattformOrdnerwahl(QWidget *parent, const QString &start)
{
    const QString ordner = QFileDialog::getExistingDirectory(parent, u"Exportiere in Verzeichnis"_s,
                                                             start, QFileDialog::ShowDirsOnly);
    return ordner.isEmpty() ? std::nullopt : std::optional<QString>(ordner);
}

// The object name lets the field be found with findChild, since the member pointers are private.
QLineEdit *feld(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// Digits only.
QLineEdit *zahlfeld(QWidget *parent, const QString &name)
{
    QLineEdit *e = feld(parent, name);
    // The pattern also accepts an empty field. A key that does not fit is dropped by itself:
    // "12345x67" typed ends as 1234567. The edit owns the validator.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), e));
    return e;
}

// A comma typed becomes a point.
QLineEdit *datumsfeld(QWidget *parent, const QString &name)
{
    QLineEdit *e = feld(parent, name);
    // textEdited comes only from the user's typing and not from setText, so the handler does not
    // call itself. "1,7,2023" typed becomes "1.7.2023".
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        if (t.contains(u',')) {
            const int pos = e->cursorPosition();
            e->setText(QString(t).replace(u',', u'.'));
            // setText moves the cursor to the end. The replacement keeps the length, so the old
            // position still fits and typing in the middle goes on where it was.
            e->setCursorPosition(pos);
        }
    });
    return e;
}

// Typed in upper case.
QLineEdit *grossfeld(QWidget *parent, const QString &name, int laenge)
{
    QLineEdit *e = feld(parent, name);
    e->setMaxLength(laenge);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = e->cursorPosition();
            // The length limit holds for this text too: "ß" turns into "SS", and setText cuts
            // whatever exceeds `laenge`.
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
    return e;
}

QCheckBox *kasten(QWidget *parent, const QString &name, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

// The layout and its label have no parent yet; they get one when the caller adds the row to its
// form.
QHBoxLayout *zeitraum(QLineEdit *von, QLineEdit *bis)
{
    auto *l = new QHBoxLayout;
    l->addWidget(von);
    l->addWidget(new QLabel(u"bis zum"_s));
    l->addWidget(bis);
    return l;
}

int zahl(const QLineEdit *e)
{
    // toInt gives 0 for an empty field and for a number too large for an int, so both count as "0"
    // typed.
    return e->text().trimmed().toInt();
}

} // namespace

// An empty function brings the platform's dialog back.
void setOrdnerwahl(Ordnerwahl wahl)
{
    ordnerwahl() = std::move(wahl);
}

// Pages and buttons have to exist before the connections and prefilled values below, which use the
// member pointers set while they are built.
TD_X1::TD_X1(QWidget *parent, datamodule::TD_C1 &c1, const datamodule::DatevVorbelegung &werte,
             const QString &programmordner)
    : QDialog(parent), c1_(c1)
{
    setObjectName(u"TD_X1"_s);
    setWindowTitle(u"Export → DATEV"_s);
    konten = datevKontenlistenLaden(programmordner, c1.getkrname());

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    // The page order matters: `exportieren` takes index 0 for this page and anything else for the
    // older format.
    PageControl1->addTab(proSeite(), u"DATEV pro"_s);
    PageControl1->addTab(altSeite(), u"DATEV (bis 31.12.17)"_s);

    // Typed or picked: the folder the user names is the one written to.
    Edit15 = feld(this, u"Edit15"_s);
    Button2 = new QPushButton(u"..."_s, this);
    Button2->setObjectName(u"Button2"_s);
    Button1 = new QPushButton(u"Exportiere"_s, this);
    Button1->setObjectName(u"Button1"_s);
    Button1->setDefault(true);
    Button3 = new QPushButton(u"Abbrechen"_s, this);
    Button3->setObjectName(u"Button3"_s);

    auto *ziel = new QHBoxLayout;
    ziel->addWidget(new QLabel(u"Exportiere in Verzeichnis"_s, this));
    ziel->addWidget(Edit15, 1);
    ziel->addWidget(Button2);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(ziel);
    layout->addLayout(knoepfe);

    connect(Button1, &QPushButton::clicked, this, &TD_X1::exportieren);
    connect(Button2, &QPushButton::clicked, this, &TD_X1::ordnerWaehlen);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    // activated reports only a choice made by the user. The preset currency therefore does not
    // arrive here and is taken over in `showEvent`. The index refers to `waehrungen_`, which must
    // stay in the order of the box.
    connect(ComboBox4, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < waehrungen_.size()) {
            waehrungsfaktor = waehrungen_[i].faktor;
            waehrung = waehrungen_[i].name;
        }
    });

    Edit1->setText(werte.datentraegerNummer);
    Edit2->setText(werte.beraterNummer);
    // Adviser and client number stand on both pages, so each is filled in twice; after that the
    // two fields are independent.
    Edit10->setText(werte.beraterNummer);
    Edit3->setText(werte.beraterName);
    Edit4->setText(werte.namenskuerzel);
    Edit5->setText(werte.mandantenNummer);
    Edit11->setText(werte.mandantenNummer);
    Edit6->setText(werte.abrechnungsNummer);
    // The proposed period can differ from the stored one: with the open fiscal year starting on
    // 1.1.2027 and today still in 2026, the whole of 2026 is proposed.
    const DatevZeitraum z = datevZeitraumVorschlag(werte.von, werte.bis, int(c1.getwjstart()));
    for (QLineEdit *e : {Edit7, Edit12})
        e->setText(routines::datumtext(z.von));
    for (QLineEdit *e : {Edit8, Edit13})
        e->setText(routines::datumtext(z.bis));
    Edit15->setText(werte.verzeichnis);
    // The cursor starts in the first number still missing, or in the start date when both are
    // there.
    if (Edit10->text().isEmpty())
        Edit10->setFocus();
    else if (Edit11->text().isEmpty())
        Edit11->setFocus();
    else
        Edit12->setFocus();
    resize(620, 420);
}

// Creates the fields and their form without filling in client data; the page has no parent until
// addTab takes it.
QWidget *TD_X1::proSeite()
{
    auto *seite = new QWidget;
    seite->setObjectName(u"TabSheet1"_s);
    Edit10 = zahlfeld(seite, u"Edit10"_s);
    // The length limits stand in for a range check while typing: seven digits here, five for the
    // client number.
    Edit10->setMaxLength(7);
    Edit11 = zahlfeld(seite, u"Edit11"_s);
    Edit11->setMaxLength(5);
    Edit12 = datumsfeld(seite, u"Edit12"_s);
    Edit13 = datumsfeld(seite, u"Edit13"_s);
    Edit14 = zahlfeld(seite, u"Edit14"_s);
    Edit14->setText(u"0"_s);
    CheckBox2 = kasten(seite, u"CheckBox2"_s, u"Separate Dateien für jeden Monat"_s);
    CheckBox4 = kasten(seite, u"CheckBox4"_s, u"auch Kontenbeschriftungen exportieren"_s);
    CheckBox5 = kasten(seite, u"CheckBox5"_s, u"Debitoren/ Kreditoren exportieren"_s);
    CheckBox6 = kasten(seite, u"CheckBox6"_s, u"Festschreibungskennung setzen"_s);
    CheckBox6->setEnabled(false);
    CheckBox7 = kasten(seite, u"CheckBox7"_s, u"älteres DATEV-Format (Version 510)"_s);
    CheckBox7->setToolTip(u"Nur für DATEV-Programme, die das heutige Format (Version 700) noch "
                          u"nicht einlesen."_s);

    auto *form = new QFormLayout(seite);
    form->addRow(u"Berater-Nummer (max. 7stellig; numerisch)"_s, Edit10);
    form->addRow(u"Mandanten-Nummer (max 5stellig; numerisch)"_s, Edit11);
    form->addRow(u"Buchungen vom"_s, zeitraum(Edit12, Edit13));
    form->addRow(u"Konto \"0\" ersetzen durch Kto-Nr."_s, Edit14);
    form->addRow(CheckBox2);
    form->addRow(CheckBox4);
    form->addRow(CheckBox5);
    form->addRow(CheckBox6);
    form->addRow(CheckBox7);
    return seite;
}

QWidget *TD_X1::altSeite()
{
    auto *seite = new QWidget;
    seite->setObjectName(u"TabSheet2"_s);
    Edit1 = zahlfeld(seite, u"Edit1"_s);
    Edit1->setMaxLength(3);
    Edit2 = zahlfeld(seite, u"Edit2"_s);
    Edit2->setMaxLength(7);
    // These two fields take letters and are turned to upper case; the other numbers on this page
    // accept digits only.
    Edit3 = grossfeld(seite, u"Edit3"_s, 9);
    Edit4 = grossfeld(seite, u"Edit4"_s, 2);
    Edit5 = zahlfeld(seite, u"Edit5"_s);
    Edit5->setMaxLength(5);
    Edit6 = zahlfeld(seite, u"Edit6"_s);
    Edit6->setMaxLength(2);
    Edit7 = datumsfeld(seite, u"Edit7"_s);
    Edit8 = datumsfeld(seite, u"Edit8"_s);
    Edit9 = zahlfeld(seite, u"Edit9"_s);
    Edit9->setText(u"0"_s);
    ComboBox4 = new QComboBox(seite);
    ComboBox4->setObjectName(u"ComboBox4"_s);
    ComboBox4->setEnabled(false);
    CheckBox1 = kasten(seite, u"CheckBox1"_s, u"auch Kontenbeschriftungen exportieren"_s);

    auto *form = new QFormLayout(seite);
    form->addRow(u"Datenträger-Nummer (max. 3stellig; numerisch)"_s, Edit1);
    form->addRow(u"Berater-Nummer (max. 7stellig; numerisch)"_s, Edit2);
    form->addRow(u"Berater-Name (max. 9stellig)"_s, Edit3);
    form->addRow(u"Namenskürzel (2stellig)"_s, Edit4);
    form->addRow(u"Mandanten-Nummer (max 5stellig; numerisch)"_s, Edit5);
    form->addRow(u"AbrechnungsNummer (1-69)"_s, Edit6);
    form->addRow(u"Buchungen vom"_s, zeitraum(Edit7, Edit8));
    form->addRow(u"Konto \"0\" ersetzen durch Kto-Nr."_s, Edit9);
    form->addRow(u"Währung"_s, ComboBox4);
    form->addRow(CheckBox1);
    return seite;
}

void TD_X1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    // A dialog can be shown more than once. The currencies are read only while the list is empty,
    // so a later show keeps the user's choice. If no currency comes back, the factor stays at 1.
    if (waehrungen_.isEmpty()) {
        if (const auto w = accounts::waehrungenFuellen(*ComboBox4, waehrungen_)) {
            waehrung = w->name;
            waehrungsfaktor = w->faktor;
        }
    }
}

// The folder named is created first, so the picker can start in it.
void TD_X1::ordnerWaehlen()
{
    const QString start = Edit15->text();
    if (!start.isEmpty())
        QDir().mkpath(start);
    // A picker that was set takes precedence over the platform's. Either one gets the field's text
    // unchanged as its start.
    const Ordnerwahl &wahl = ordnerwahl();
    const std::optional<QString> ordner =
        wahl ? wahl(this, start) : plattformOrdnerwahl(this, start);
    if (ordner)
        Edit15->setText(*ordner);
}

// Turns the folder field and the checked period into `datevdir`. It must run only after the
// entries passed their check, as it empties the folder.
bool TD_X1::ordnerVorbereiten(int von, int bis)
{
    const QString ziel = Edit15->text().trimmed();
    if (ziel.isEmpty()) {
        ui::showError(u"Bitte geben Sie das Verzeichnis an, in das exportiert werden soll."_s);
        return false;
    }
    // "~" and a relative name are taken from the home folder, as a file manager would.
    QString pfad =
        ziel == u"~"_s || ziel.startsWith(u"~/"_s) ? QDir::homePath() + ziel.mid(1) : ziel;
    // An absolute path passes through unchanged, while "export" becomes a folder in the home
    // directory. Only "~" and "~/..." are expanded above; "~name" counts as a relative name.
    // cleanPath then resolves ".." and doubled slashes.
    pfad = QDir::cleanPath(QDir::home().absoluteFilePath(pfad));
    // The files go into a subfolder named after heading, period and day, for example "A_B
    // GmbH/07.23-06.24" and then today's date. Only this subfolder is emptied below, not the
    // folder the user named.
    datevdir = datevOrdner(pfad, c1_.getkopfzeile(), von, bis, routines::heute());
    // Emptying is tried only when creating succeeded, so the user sees the first error and not one
    // that follows from it.
    std::optional<QString> fehler = ordnerAnlegen(datevdir);
    if (!fehler)
        fehler = verzeichnisleeren(datevdir);
    if (fehler)
        ui::showError(*fehler);
    return !fehler;
}

bool TD_X1::exportierenPro()
{
    DatevEingaben e;
    e.von = Edit12->text();
    e.bis = Edit13->text();
    e.beraterNummer = Edit10->text();
    e.mandantenNummer = Edit11->text();
    const DatevPruefung p = pruefeDatevPro(e, int(c1_.getwjstart()));
    if (!p.ok()) {
        ui::showError(p.fehler);
        return false;
    }
    if (!ordnerVorbereiten(p.von, p.bis))
        return false;
    DatevProAuftrag a;
    a.ordner = datevdir;
    // Months are counted through from year 0, so a range can cross a year end: July 2023 is 2023 *
    // 12 + 7 = 24283 and June 2024 is 24294, twelve months in all. The day of the month is not
    // passed on.
    a.startMonat = routines::jahrvon(p.von) * 12 + routines::monatvon(p.von);
    a.endeMonat = routines::jahrvon(p.bis) * 12 + routines::monatvon(p.bis);
    a.monatlich = CheckBox2->isChecked();
    a.kontenbeschriftungen = CheckBox4->isChecked();
    a.debitorenKreditoren = CheckBox5->isChecked();
    a.nullsubstitut = zahl(Edit14);
    a.beraterNummer = Edit10->text();
    a.mandantenNummer = Edit11->text();
    a.aelteresFormat = CheckBox7->isChecked();
    const DatevProErgebnis r = writedatevpro(c1_, konten, a);
    // An error here ends the run before the settings are stored. Single rows that could not be
    // written are no such error; they are counted and mentioned in the message below.
    if (r.fehler) {
        ui::showError(*r.fehler);
        return false;
    }
    DatevEinstellungen s;
    s.beraterNummer = Edit10->text().trimmed();
    s.mandantenNummer = Edit11->text().trimmed();
    s.von = p.von;
    s.bis = p.bis;
    // The folder as typed is kept, not `datevdir`. Otherwise the next run would start inside this
    // run's dated folder and nest one level deeper.
    s.ordner = Edit15->text().trimmed();
    datevEinstellungenSpeichern(c1_, s);
    QString meldung = u"Der Datev-Export ist abgeschlossen. Die Dateien wurden im Ordner "_s +
                      datevdir + u" gespeichert."_s;
    if (r.nichtGeschrieben > 0)
        meldung += u"\n\n%1 Buchung(en) konnten nicht exportiert werden; sie sind in der Datei "
                   u"Fehlerhinweise.txt aufgeführt."_s.arg(r.nichtGeschrieben);
    // The folder opens with the desktop's program; without one the files are there all the
    // same, so that is only mentioned.
    QString fehler;
    // The opener runs before the message is shown, because its failure is added to that message.
    if (!elster::desktopOeffner().oeffnen(datevdir, fehler))
        meldung += u"\n\nHinweis: "_s + fehler;
    ui::showInformation(meldung);
    return true;
}

bool TD_X1::exportierenAlt()
{
    // The values are matched by position: from, to, adviser number, client number, data carrier
    // number, accounting number. Changing the order of the struct's fields would mix them up
    // without a compile error, since all are strings.
    const DatevEingaben e{Edit7->text(), Edit8->text(), Edit2->text(),
                          Edit5->text(), Edit1->text(), Edit6->text()};
    const DatevPruefung p = pruefeDatevAlt(e, int(c1_.getwjstart()));
    if (!p.ok()) {
        ui::showError(p.fehler);
        return false;
    }
    if (!ordnerVorbereiten(p.von, p.bis))
        return false;
    if (Edit1->text().size() < 3)
        Edit1->setText(Edit1->text().rightJustified(3, u'0'));
    DatevAltAuftrag a;
    a.ordner = datevdir;
    a.datentraegerNummer = Edit1->text();
    a.beraterNummer = Edit2->text();
    a.beraterName = Edit3->text();
    a.namenskuerzel = Edit4->text();
    a.mandantenNummer = Edit5->text();
    a.abrechnungsNummer = Edit6->text();
    a.von = p.von;
    a.bis = p.bis;
    a.nullsubstitut = zahl(Edit9);
    a.kontenbeschriftungen = CheckBox1->isChecked();
    a.waehrungsfaktor = waehrungsfaktor;
    const DatevAltErgebnis r = writedatevalt(c1_, a, dateischreiber);
    // This writer reports success with an empty string, where the other one uses an optional.
    if (!r.fehler.isEmpty()) {
        ui::showError(r.fehler);
        return false;
    }
    DatevEinstellungen s;
    // Records which of the two formats was used last; the other page leaves this flag at its
    // default.
    s.altesFormat = true;
    s.beraterNummer = Edit2->text().trimmed();
    s.mandantenNummer = Edit5->text().trimmed();
    s.namenskuerzel = Edit4->text();
    s.beraterName = Edit3->text();
    s.abrechnungsNummer = Edit6->text().trimmed();
    s.von = p.von;
    s.bis = p.bis;
    s.ordner = Edit15->text().trimmed();
    datevEinstellungenSpeichern(c1_, s);
    // No closing message on this page: the dialog simply closes.
    return true;
}

void TD_X1::exportieren()
{
    // An exception from the check, the writer or the settings store skips accept(), so the dialog
    // stays open with the entries intact.
    try {
        const bool fertig = PageControl1->currentIndex() == 0 ? exportierenPro() : exportierenAlt();
        if (fertig)
            accept();
    } catch (const db::Abort &) {
        // The settings store refused the row; the files stay, the dialog stays open.
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

} // namespace zelto::exchange
