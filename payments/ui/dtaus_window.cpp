/*
 * Lets the user pick bank, kind of payment and medium, then writes the DTAUS file and books its
 * orders. The radio groups set `art`, `eigKTONR` and `eigBLZ`, and `fuellen` has `makeDTA` prepare
 * the rows from `art`, `von` and `bis`. `BitBtn2Click` later reads the orders from the books,
 * builds the file and hands it to `laufen`; prints and remembered entries follow only when that
 * succeeded. Changing the kind therefore always needs a new `fuellen`.
 */
#include "payments/ui/dtaus_window.h"

#include "accounts/ui/field_columns_model.h"
#include "accounts/ui/list_window_parts.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "core/ui/integrity_check_run.h"
#include "core/ui/print_button.h"
#include "core/ui/radio_group.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "payments/dtaus_file.h"
#include "payments/payment_lists.h"
#include "platform/db/db_error.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

constexpr int listendruck = 0;
// Numbers of the remembered lists. Reading and saving must use the same one, or an entry saved
// after a run is not offered again.
constexpr int dateiliste = 20010;
constexpr int lastschriftkonten = 20011;
constexpr int ueberweisungskonten = 20012;
const QString diskettenname = u"DTAUS0"_s;
const QString erzeugungsfehler = u"Fehler beim Erzeugen der DTAUS-Datei!"_s;

// Editable, so that a value not yet remembered can be typed. The parent owns the box.
QComboBox *liste(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    return box;
}

// Replaces the entries and selects the last one. With none the index becomes -1, which Qt takes as
// no selection.
void fuellenAus(QComboBox &box, const QStringList &eintraege)
{
    box.clear();
    box.addItems(eintraege);
    box.setCurrentIndex(box.count() - 1);
}

} // namespace

TD_Y5A::TD_Y5A(QWidget *parent)
    : ZahlungsauftragDialog(u"TD_Y5A"_s, u"DTA - Einzelheiten"_s,
                            {{u"Kontoinhaber"_s, u"Inhaber"_s},
                             {u"Kontonummer"_s, u"Konto"_s},
                             {u"Bankleitzahl"_s, u"BLZ"_s},
                             {u"Betrag"_s, u"Betrag"_s},
                             {u"Verwendungszweck"_s, u"Verwendung"_s}},
                            u"Schließen"_s, parent)
{}

TD_Y5::TD_Y5(QWidget *parent)
    : Zahlungsdateifenster(u"TD_Y5"_s, u"Zahlungsverkehr - Datenträgeraustausch"_s,
                           {{u"Inhaber"_s, u"Inhaber"_s},
                            {u"Konto"_s, u"Konto"_s},
                            {u"BLZ"_s, u"BLZ"_s},
                            {u"Betrag"_s, u"Betrag"_s},
                            {u"Verwendung"_s, u"Verwendung"_s}},
                           {15, 8, 6, 8, 12}, u"Button1"_s, u"<-- Bearbeiten"_s, parent)
{
    Button1 = bearbeitenKnopf;
    // "05" stands for direct debits and "51" for transfers; the value must agree with the preset
    // index 0 of `RadioGroup3`.
    art = u"05"_s;
    RadioGroup1 =
        new coreui::RadioGroup(u"Medium"_s, {u"Diskette (A:\\DTAUS0)"_s, u"DTAUS-Datei"_s}, this);
    RadioGroup1->setObjectName(u"RadioGroup1"_s);
    RadioGroup1->setItemIndex(1);
    GroupBox1 = new QGroupBox(u"Diskette (DTAUS0)"_s, this);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    Edit1 = edit(GroupBox1, u"Edit1"_s, 110);
    Edit2 = edit(GroupBox1, u"Edit2"_s, 60);
    Edit8 = new QLineEdit(GroupBox1);
    Edit8->setObjectName(u"Edit8"_s);
    Edit8->setToolTip(u"Ordner des eingelegten Datenträgers; die Datei heißt DTAUS0"_s);
    auto *d1 = new QFormLayout(GroupBox1);
    d1->addRow(u"Datum"_s, Edit1);
    d1->addRow(u"Volume Nr."_s, Edit2);
    d1->addRow(u"Laufwerk (Ordner)"_s, Edit8);
    GroupBox2 = new QGroupBox(u"DTAUS-Datei"_s, this);
    GroupBox2->setObjectName(u"GroupBox2"_s);
    ComboBox1->setMinimumWidth(300);
    auto *d2 = new QVBoxLayout(GroupBox2);
    d2->addWidget(new QLabel(u"Dateiname (mit vollständigem Pfad)"_s, GroupBox2));
    d2->addWidget(ComboBox1);

    // The second bank is offered only when setting 76 is filled. Positions 0 and 1 must keep the
    // meaning `bankGewaehlt` gives them: settings 36 and 37, or 76 and 77.
    QStringList banken{einstellung(c1_, 36) + u" ("_s + einstellung(c1_, 37) + u")"_s};
    if (!einstellung(c1_, 76).isEmpty())
        banken.append(einstellung(c1_, 76) + u" ("_s + einstellung(c1_, 77) + u")"_s);
    RadioGroup2 = new coreui::RadioGroup(u"Bank"_s, banken, this);
    RadioGroup2->setObjectName(u"RadioGroup2"_s);
    RadioGroup2->setItemIndex(0);
    RadioGroup3 = new coreui::RadioGroup(u"Art"_s, {u"Lastschriften"_s, u"Überweisungen"_s}, this);
    RadioGroup3->setObjectName(u"RadioGroup3"_s);
    RadioGroup3->setItemIndex(0);

    ComboBox2 = liste(this, u"ComboBox2"_s);
    ComboBox3 = liste(this, u"ComboBox3"_s);
    QGroupBox *buchenBox = buchenGruppe(ComboBox2, ComboBox3);
    buchenBox->setObjectName(u"GroupBox4"_s);
    anordnen(RadioGroup2, {RadioGroup1, GroupBox1, GroupBox2}, buchenBox);

    const QString heute = routines::datumttmmjjjj(routines::heute());
    Edit5->setText(heute);
    Edit6->setText(heute);
    // Called directly because the connections are made further down: without it `eigKTONR` and
    // `eigBLZ` would not match the preset bank until the user clicked.
    bankGewaehlt();
    setphase = false;

    connect(RadioGroup1->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this,
            [this] { mediumGewaehlt(); });
    connect(RadioGroup2->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this,
            [this] { bankGewaehlt(); });
    // `art` has to change before the reload, since `fuellen` passes it on.
    connect(RadioGroup3->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this, [this] {
        art = RadioGroup3->itemIndex() == 0 ? u"05"_s : u"51"_s;
        fuellen();
    });
    resize(1100, 660);
}

bool TD_Y5::diskette() const
{
    return RadioGroup1->itemIndex() == 0;
}

// Shows the box of the chosen medium and hides the other. Choosing the file reloads the remembered
// names, which replaces the entries in the list.
void TD_Y5::mediumGewaehlt()
{
    GroupBox1->setVisible(diskette());
    GroupBox2->setVisible(!diskette());
    if (!diskette())
        fuellenAus(*ComboBox1, gemerkteEintraege(c1_, dateiliste));
}

// Index 1 means the second bank, anything else the first. `drucken` and `BitBtn2Click` do not ask
// the index again but compare `eigKTONR` with setting 36.
void TD_Y5::bankGewaehlt()
{
    const bool bank2 = RadioGroup2->itemIndex() == 1;
    eigKTONR = einstellung(c1_, bank2 ? 76 : 36);
    eigBLZ = einstellung(c1_, bank2 ? 77 : 37);
}

void TD_Y5::fuellen()
{
    const datamodule::WaitCursor warten;
    // Database errors are shown here and go no further, so the click handlers and `showEvent` can
    // call this without a try of their own.
    try {
        c1_.makeDTA(art, von, bis, CheckBox2->isChecked(), 1, {});
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// Qt calls this at each showing, not just the first, so kind, dates and volume number return to
// their defaults each time. The folder in `Edit8` is kept once filled, and bank and medium stay as
// chosen.
void TD_Y5::showEvent(QShowEvent *event)
{
    Zahlungsdateifenster::showEvent(event);
    Edit4->setText(c1_.getname1());
    const QString heute = routines::datumttmmjjjj(routines::heute());
    Edit1->setText(heute);
    Edit3->setText(heute);
    Edit2->setText(u"001"_s);
    if (Edit8->text().isEmpty())
        Edit8->setText(QDir::homePath());
    fuellenAus(*ComboBox2, gemerkteEintraege(c1_, lastschriftkonten));
    fuellenAus(*ComboBox3, gemerkteEintraege(c1_, ueberweisungskonten));
    // Index and `art` are set together so that they agree before `fuellen` reads `art`.
    RadioGroup3->setItemIndex(0);
    art = u"05"_s;
    mediumGewaehlt();
    // The period must be set before the reload: each showing starts with today alone.
    von = bis = routines::heute();
    fuellen();
}

std::unique_ptr<QDialog> TD_Y5::auftragsdialog()
{
    // The caller owns the dialog although this window is its parent; a child deleted first removes
    // itself from the parent, so it is not deleted twice.
    return std::make_unique<TD_Y5A>(this);
}

// The cover sheet for the diskette, the list when asked for; each after its own print dialog.
void TD_Y5::drucken(const DtausDatei &datei, const QString &bankname)
{
    // Finds the bank by its account number, so that number and bank code on the cover sheet come
    // from the same pair of settings.
    const bool bank1 = eigKTONR == einstellung(c1_, 36);
    // The medium is tested first, so with a plain file no print dialog appears for the cover
    // sheet.
    if (diskette() && coreui::druckvorbereiten(*CheckBox1, listendruck)) {
        Begleitzettel b;
        b.name1 = c1_.getname1();
        b.bankname = bankname;
        b.volume = Edit2->text();
        b.erstellungsdatum = Edit1->text();
        b.blz = einstellung(c1_, bank1 ? 37 : 77);
        b.konto = einstellung(c1_, bank1 ? 36 : 76);
        b.inhaber = Edit4->text();
        b.ort = einstellung(c1_, 68);
        b.lastschriften = art == u"05"_s;
        // The factor is a double, so a threshold is used and not equality: 1 sets the flag, 0.5
        // does not.
        b.dm = waehrungsfaktor > 0.99;
        b.summen = datei.summen;
        b.heute = routines::heute();
        ReportWorks1.setDestination(report::dPrinter);
        dtausBegleitzettelDrucken(ReportWorks1, b);
    }
    // The list takes the orders written, so those left out do not appear on paper. The check box
    // is asked before the dialog opens.
    if (CheckBox1->isChecked() && coreui::druckvorbereiten(*CheckBox1, listendruck)) {
        ReportWorks1.setDestination(report::dPrinter);
        dtausListeDrucken(ReportWorks1, c1_.getname1(), c1_.getname2(), datei.geschrieben,
                          {waehrungsfaktor, waehrung}, routines::heute());
    }
}

// Writing: the own bank checked first, a row being typed in the journal settled, then the file
// and the booking of the orders it carries as one run, the prints and the remembered entries.
void TD_Y5::BitBtn2Click()
{
    // Declared before the guard, which holds it by reference and runs `journalzeileNeu` on every
    // way out: the early returns, an exception and the normal end. Moving it below would not
    // compile, and into the try block it would be out of reach.
    bool neueZeile = false;
    const auto eingabezeile = qScopeGuard([&neueZeile] { journalzeileNeu(neueZeile); });
    try {
        // Comes first, so that an edit still open is finished before the orders are read from the
        // books.
        bearbeitungAbschliessen();
        const bool bank1 = eigKTONR == einstellung(c1_, 36);
        DtausAuftraggeber a;
        a.blz = eigBLZ;
        a.konto = eigKTONR;
        a.inhaber = Edit4->text();
        a.bankname = einstellung(c1_, bank1 ? 38 : 78);
        a.lastschriften = art == u"05"_s;
        a.faktor = waehrungsfaktor;
        a.datum = routines::heute();
        // Tested before the journal is touched and before a file name is formed, so a faulty own
        // side ends the run with nothing written or booked.
        if (const QString fehler = dtausAuftraggeberFehler(a); !fehler.isEmpty()) {
            ui::showError(fehler);
            return;
        }
        // A false result ends the run without a message from here.
        if (!journalzeileKlaeren(neueZeile))
            return;
        // Step 2:
        QString datei;
        // Cancelling the request for a diskette counts as a failed creation and shows the same
        // message.
        if (diskette()) {
            if (ui::ask(ui::MessageKind::Confirmation,
                        u"Legen Sie bitte eine leere und formatierte Diskette in das Laufwerk A:"_s,
                        {ui::Button::Ok, ui::Button::Cancel}, ui::Button::Ok) != ui::Button::Ok) {
                ui::showError(erzeugungsfehler);
                return;
            }
            // An empty folder gives an empty path on purpose: `QDir` would read an empty name as
            // the current directory and the file would land there.
            const QString ordner = Edit8->text().trimmed();
            datei = ordner.isEmpty() ? QString() : QDir(ordner).filePath(diskettenname);
        } else {
            datei = ComboBox1->currentText().trimmed();
        }
        // Steps 3 to 5 and 8:
        const DtausDatei ergebnis = dtausDatei(a, zahlungsauftraege(c1_.books()));
        // The account text comes from the box that belongs to the kind: `ComboBox2` for direct
        // debits, `ComboBox3` for transfers. Only the orders in `geschrieben` are handed over, so
        // the ones left out are not part of the run.
        const Laufergebnis lauf =
            laufen(a.lastschriften, (a.lastschriften ? ComboBox2 : ComboBox3)->currentText(), datei,
                   ergebnis.inhalt, ergebnis.geschrieben, false);
        // Asked before `ok`, because a file error gets the general message while other failures
        // bring their own text in `meldung`.
        if (lauf.dateifehler) {
            ui::showError(erzeugungsfehler);
            return;
        }
        if (!lauf.ok) {
            ui::showError(lauf.meldung);
            return;
        }
        // Step 6:
        drucken(ergebnis, a.bankname);
        // Step 7:
        ui::showInformation((diskette() ? datei : ComboBox1->currentText()) +
                            u" wurde erfolgreich erzeugt."_s);
        // Orders left out do not stop the run; they are listed after the success message.
        QStringList ausgelassen;
        for (const Ausgelassen &x : ergebnis.ausgelassen)
            ausgelassen.append(ausgelassenZeile(x));
        coreui::zeigeFehlerprotokoll(u"Fehlerprotokoll"_s, ausgelassen);
        // `meldung` can also be filled after a successful run, and is then shown as information.
        if (!lauf.meldung.isEmpty())
            ui::showInformation(lauf.meldung);
        // Step 9:
        if (!diskette())
            eintragMerken(c1_, dateiliste, datei);
        // Both boxes are saved, whichever kind was run. Only a whole number is remembered: "1200"
        // is, while "1200 Bank" or an empty box fails `toInt` and is passed over.
        for (QComboBox *box : {ComboBox2, ComboBox3}) {
            bool ganz = false;
            box->currentText().trimmed().toInt(&ganz);
            if (ganz)
                eintragMerken(c1_, box == ComboBox2 ? lastschriftkonten : ueberweisungskonten,
                              box->currentText());
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    // Reached after success and after a database error, so the rows are prepared afresh; the early
    // returns above leave them as they were.
    fuellen();
}

} // namespace zelto::payments
