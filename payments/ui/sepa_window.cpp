/*
 * Lets the user choose a kind of payment, an own bank and a message format, lists the matching
 * orders and writes them to a SEPA XML file. A bit mask of the usable banks decides which kinds
 * are offered, the kind decides which banks are, and the chosen bank fills the account values.
 * These and the date range feed makeDTA, which prepares the orders. Writing reads the orders from
 * the books, builds the document in memory, hands it to laufen() together with the orders it
 * carries, and refreshes the list.
 */
#include "payments/ui/sepa_window.h"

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
#include "payments/order_table.h"
#include "payments/payment_lists.h"
#include "payments/sepa_document.h"
#include "platform/db/day_number.h"
#include "platform/db/db_error.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

constexpr int listendruck = 0;
// Number of the remembered list of file names: showEvent() reads it and a successful run adds to
// it, so both must use the same number.
constexpr int dateiliste = 20010;
// The client's message version: the index of `SepaFormat` as text; none means the current one.
constexpr int formatEinstellung = 126;

} // namespace

// Returns a bit mask: 1 and 2 for a first and second bank with an IBAN, 256 and 512 for their
// admission to direct debits. Admission needs the bank's own switch and the common setting 82. Two
// banks of which only the second is admitted give 1 + 2 + 512 = 515; zero means no bank at all.
int sepaBankverfuegbarkeit(datamodule::TD_C1 &c1)
{
    const bool glaeubiger = !einstellung(c1, 82).isEmpty();
    int bkv = 0;
    if (!einstellung(c1, 39).isEmpty()) {
        bkv |= 1;
        if (einstellung(c1, 85) == u"TRUE"_s && glaeubiger)
            bkv |= 256;
    }
    if (!einstellung(c1, 79).isEmpty()) {
        bkv |= 2;
        if (einstellung(c1, 88) == u"TRUE"_s && glaeubiger)
            bkv |= 512;
    }
    return bkv;
}

// Offers five of the six columns of the window's grid for editing; the mandate reference is left
// out.
TSepaa::TSepaa(QWidget *parent)
    : ZahlungsauftragDialog(u"TSepaa"_s, u"SEPA - Einzelheiten"_s,
                            {{u"Kontoinhaber"_s, u"Inhaber"_s},
                             {u"IBAN"_s, u"IBAN"_s},
                             {u"BIC"_s, u"BIC"_s},
                             {u"Betrag"_s, u"Betrag"_s},
                             {u"Verwendungszweck"_s, u"Verwendung"_s}},
                            u"Fertig"_s, parent)
{}

TSEPA::TSEPA(QWidget *parent)
    : Zahlungsdateifenster(u"TSEPA"_s, u"SEPA Zahlungsverkehr "_s,
                           {{u"Inhaber"_s, u"Inhaber"_s},
                            {u"IBAN"_s, u"IBAN"_s},
                            {u"BIC"_s, u"BIC"_s},
                            {u"MRef"_s, u"Mandat"_s},
                            {u"Betrag"_s, u"Betrag"_s},
                            {u"Verwendung"_s, u"Verwendung"_s}},
                           {12, 12, 6, 7, 7, 9}, u"BitBtn1"_s, u"Bearbeiten"_s, parent)
{
    BitBtn1 = bearbeitenKnopf;
    // Has to be known before the kinds are offered and before bankenAnbieten() selects the banks
    // by it.
    bkv = sepaBankverfuegbarkeit(c1_);

    bankHalter_ = new QWidget(this);
    auto *bankLayout = new QVBoxLayout(bankHalter_);
    bankLayout->setContentsMargins(0, 0, 0, 0);
    const bool lastschriftenMoeglich = ((bkv & 1) && (bkv & 256)) || ((bkv & 2) && (bkv & 512));
    RadioGroup3 = new coreui::RadioGroup(u"Art"_s,
                                         lastschriftenMoeglich
                                             ? QStringList{u"Lastschriften"_s, u"Überweisungen"_s}
                                             : QStringList{u"Überweisungen"_s},
                                         this);
    RadioGroup3->setObjectName(u"RadioGroup3"_s);
    RadioGroup3->setItemIndex(0);
    // Must agree with item 0 chosen above. It is set before bankenAnbieten(), which asks
    // lastschriften() and so depends on it.
    art = lastschriftenMoeglich ? u"05"_s : u"51"_s;

    auto *dateiBox = new QGroupBox(u"SEPA XML-Datei"_s, this);
    ComboBox1->setMinimumWidth(360);
    auto *dLayout = new QVBoxLayout(dateiBox);
    dLayout->addWidget(new QLabel(u"Dateiname (mit vollständigem Pfad)"_s, dateiBox));
    dLayout->addWidget(ComboBox1);
    ComboBoxFormat = new QComboBox(dateiBox);
    ComboBoxFormat->setObjectName(u"ComboBoxFormat"_s);
    ComboBoxFormat->addItems(sepaFormatTexte());
    // A setting that is empty, no number or outside the list falls back to entry 0, so the box
    // always starts on an offered format.
    bool ganz = false;
    const int gemerkt = einstellung(c1_, formatEinstellung).toInt(&ganz);
    ComboBoxFormat->setCurrentIndex(
        ganz && gemerkt > 0 && gemerkt < ComboBoxFormat->count() ? gemerkt : 0);
    auto *formatZeile = new QFormLayout;
    formatZeile->addRow(u"Format"_s, ComboBoxFormat);
    dLayout->addLayout(formatZeile);
    // Both edits must exist before bankenAnbieten() runs, since it fills them through
    // bankGewaehlt().
    Edit1 = edit(this, u"Edit1"_s, 90);
    Edit2 = edit(this, u"Edit2"_s, 90);
    anordnen(bankHalter_, {dateiBox}, buchenGruppe(Edit1, Edit2));

    // Step 1: the own bank (the currency valid today is chosen by the frame).
    bankenAnbieten();
    setphase = false;
    // Step 3: a year back and two weeks ahead.
    const int heute = routines::heute();
    Edit5->setText(routines::datumttmmjjjj(heute - 366));
    Edit6->setText(routines::datumttmmjjjj(heute + 14));
    // The same day numbers as in the two boxes: fuellen() works with von and bis, not with the
    // texts.
    von = heute - 366;
    bis = heute + 14;

    // idClicked comes from clicks only; choices made by code have to call their handler
    // themselves, as bankenAnbieten() does.
    connect(RadioGroup3->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this,
            [this] { artGewaehlt(); });
    connect(ComboBoxFormat, &QComboBox::activated, this, &TSEPA::formatGewaehlt);
    resize(1100, 640);
}

bool TSEPA::lastschriften() const
{
    return art == u"05"_s;
}

// The banks of the kind: for direct debits those admitted for them, for transfers every bank
// with an IBAN. The chosen bank stays chosen while it is offered.
void TSEPA::bankenAnbieten()
{
    // Kept before the rebuild, because bankGewaehlt() overwrites eigIBAN at the end.
    const QString vorher = eigIBAN;
    banken_.clear();
    const QString iban1 = einstellung(c1_, 39);
    const QString iban2 = einstellung(c1_, 79);
    if (lastschriften() ? (bkv & 1) && (bkv & 256) : (bkv & 1))
        banken_.append(iban1);
    if (lastschriften() ? (bkv & 2) && (bkv & 512) : (bkv & 2))
        banken_.append(iban2);
    // Deleting the old group also removes it from the layout and drops its connection, so the new
    // one needs both again.
    delete RadioGroup2;
    RadioGroup2 = new coreui::RadioGroup(u"Bank"_s, banken_, bankHalter_);
    RadioGroup2->setObjectName(u"RadioGroup2"_s);
    bankHalter_->layout()->addWidget(RadioGroup2);
    connect(RadioGroup2->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this,
            [this] { bankGewaehlt(); });
    // A bank that is no longer offered, or none on the first call, gives -1 and leads to the first
    // item.
    const qsizetype index = banken_.indexOf(vorher);
    RadioGroup2->setItemIndex(index >= 0 ? int(index) : 0);
    bankGewaehlt();
}

// The own-bank values of the chosen item: bank 1 when it is bank 1's IBAN, else bank 2.
void TSEPA::bankGewaehlt()
{
    const int i = RadioGroup2->itemIndex();
    // Without a valid choice the account values are emptied, so those of an earlier bank cannot
    // stay behind.
    if (i < 0 || i >= banken_.size()) {
        eigIBAN.clear();
        eigBIC.clear();
        eigBula.clear();
        return;
    }
    // The position does not tell the bank: if only the second one is offered, it is item 0. The
    // IBAN decides instead.
    const bool bank1 = banken_[i] == einstellung(c1_, 39);
    const QString inhaber = einstellung(c1_, bank1 ? 83 : 86);
    // Without a holder of its own the bank uses the client's name.
    Edit4->setText(inhaber.isEmpty() ? c1_.getname1() : inhaber);
    // Edit2 depends on the bank, while Edit1 has one setting for both; the writing step uses Edit1
    // for direct debits and Edit2 for transfers.
    Edit2->setText(einstellung(c1_, bank1 ? 89 : 92));
    Edit1->setText(einstellung(c1_, 93));
    eigBIC = einstellung(c1_, bank1 ? 40 : 69);
    eigIBAN = einstellung(c1_, bank1 ? 39 : 79);
    eigBula = einstellung(c1_, bank1 ? 84 : 87);
}

void TSEPA::formatGewaehlt(int index)
{
    try {
        // Stores the index as text, the form the constructor reads back.
        c1_.seteinstellung(formatEinstellung, 0, QString::number(index), u"SEPA-Format"_s);
    } catch (const db::Abort &) {
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

void TSEPA::artGewaehlt()
{
    // With a single entry, item 0 means transfers, so the index alone is not enough.
    const bool zweiArten = RadioGroup3->count() == 2;
    art = zweiArten && RadioGroup3->itemIndex() == 0 ? u"05"_s : u"51"_s;
    // Comes before fuellen(), which passes on the eigBula of the bank chosen here.
    bankenAnbieten();
    fuellen();
}

// A database error is shown and goes no further, so the window stays open.
void TSEPA::fuellen()
{
    const datamodule::WaitCursor warten;
    try {
        c1_.makeDTA(art, von, bis, CheckBox2->isChecked(), 0, eigBula);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

void TSEPA::showEvent(QShowEvent *event)
{
    Zahlungsdateifenster::showEvent(event);
    Edit3->setText(routines::datumttmmjjjj(routines::heute()));
    ComboBox1->clear();
    ComboBox1->addItems(gemerkteEintraege(c1_, dateiliste));
    // Preselects the last entry; an empty list gives -1, which means no selection.
    ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
    fuellen();
}

std::unique_ptr<QDialog> TSEPA::auftragsdialog()
{
    return std::make_unique<TSepaa>(this);
}

void TSEPA::drucken(const QList<Zahlungsauftrag> &auftraege)
{
    // A false answer ends the printing here, after the file and the bookings are already done.
    if (!coreui::druckvorbereiten(*CheckBox1, listendruck))
        return;
    ReportWorks1.setDestination(report::dPrinter);
    sepaListeDrucken(ReportWorks1, c1_.getname1(), lastschriften(), Edit4->text(),
                     RadioGroup3->button(RadioGroup3->itemIndex())->text(), auftraege,
                     {waehrungsfaktor, waehrung}, routines::heute());
}

// Writing: a row being typed in the journal settled first, the orders checked against what a
// bank accepts, then the file, the booking of the carried orders and the mandate step of the
// carried direct debits as one run, the list, and the remembered file name.
void TSEPA::BitBtn2Click()
{
    // The guard holds a reference and so sees the value journalzeileKlaeren() sets later. It is
    // declared outside the try block and therefore runs on every way out, on the normal path after
    // fuellen().
    bool neueZeile = false;
    const auto eingabezeile = qScopeGuard([&neueZeile] { journalzeileNeu(neueZeile); });
    try {
        // Comes before the orders are read, so that an edit still in progress is finished first.
        bearbeitungAbschliessen();
        const QList<Zahlungsauftrag> auftraege = zahlungsauftraege(c1_.books());
        // Step 1:
        if (auftraege.isEmpty()) {
            ui::showError(u"Es gibt nichts zu tun."_s);
            return;
        }
        const QString datei = ComboBox1->currentText().trimmed();
        if (datei.isEmpty())
            return;
        SepaAuftraggeber a;
        a.inhaber = Edit4->text();
        a.iban = eigIBAN;
        a.bic = eigBIC;
        a.glaeubigerId = einstellung(c1_, 82);
        a.bundesland = eigBula;
        // Step 3: one moment for the stamp, the creation time and the execution date.
        a.moment = db::dateTimeOfNumber(routines::jetzt());
        a.faktor = c1_.wf(routines::heute());
        // The cast relies on the box listing its entries in the order of SepaFormat.
        a.format = SepaFormat(ComboBoxFormat->currentIndex());
        // The client's own data is checked before the journal row is touched and before a document
        // is built.
        if (const QString fehler = sepaAuftraggeberFehler(a, lastschriften()); !fehler.isEmpty()) {
            ui::showError(fehler);
            return;
        }
        if (!journalzeileKlaeren(neueZeile))
            return;
        SepaDatei ergebnis;
        {
            // The inner block ends the wait cursor before any message is shown.
            const datamodule::WaitCursor warten;
            ergebnis = lastschriften() ? sepaLastschriften(a, auftraege)
                                       : sepaUeberweisungen(a, auftraege);
        }
        QStringList ausgelassen;
        for (const Ausgelassen &x : std::as_const(ergebnis.ausgelassen))
            ausgelassen.append(ausgelassenZeile(x));
        // Empty content means no order could be carried. The reasons come first, then the error,
        // and nothing is written or booked.
        if (ergebnis.inhalt.isEmpty()) {
            coreui::zeigeFehlerprotokoll(u"Fehlerprotokoll"_s, ausgelassen);
            ui::showError(u"Keine der Zahlungen kann in die Datei geschrieben werden."_s);
            return;
        }
        // Steps 5 to 7 and 9:
        const Laufergebnis lauf =
            laufen(lastschriften(), (lastschriften() ? Edit1 : Edit2)->text(), datei,
                   ergebnis.inhalt, ergebnis.geschrieben, lastschriften());
        // A file error has its own fixed text and is asked for first; other failures bring their
        // message along. Both return early, so the file name is not remembered.
        if (lauf.dateifehler) {
            ui::showError(u"Datei konnte nicht erzeugt werden!"_s);
            return;
        }
        if (!lauf.ok) {
            ui::showError(lauf.meldung);
            return;
        }
        ui::showInformation(u"Datei wurde korrekt erzeugt!"_s);
        // Orders left out do not stop the run: they are listed after the success message, while
        // the carried ones went into the file.
        coreui::zeigeFehlerprotokoll(u"Fehlerprotokoll"_s, ausgelassen);
        // Step 8:
        if (CheckBox1->isChecked())
            drucken(ergebnis.geschrieben);
        // A successful run can bring a message too, which is then shown as information.
        if (!lauf.meldung.isEmpty())
            ui::showInformation(lauf.meldung);
        // Step 10:
        eintragMerken(c1_, dateiliste, datei);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    // Also reached after a DbError, so the list is prepared anew then as well; the early returns
    // above skip it.
    fuellen();
}

} // namespace zelto::payments
