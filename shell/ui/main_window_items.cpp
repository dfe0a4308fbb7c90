// The items the main window runs itself: ending the session, the rebuilds, the integrity check,
// renumbering, the deletion of unused accounts, the manual, the about window, the calculator and
// the searches of the popup menu; and the frames it puts around registered windows (raw data,
// DATEV export, year-end closing, internal voucher, open-item choice).

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/unused_accounts.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "core/ui/about_window.h"
#include "core/ui/integrity_check_run.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/period_edits.h"
#include "platform/db/table.h"
#include "platform/os/program_folder.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"
#include "shell/close_codes.h"
#include "shell/ui/calculator.h"
#include "shell/ui/main_window.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

using namespace coreui::menu;
using S = JournalGridModel;

datamodule::TD_C1 &c1()
{
    return *datamodule::D_C1;
}

db::Table &J()
{
    return datamodule::D_B1->J;
}

// The account sheet as a window, when it exists and is shown.
QWidget *sichtbaresKontoblatt()
{
    datamodule::AccountSheetWindow *blatt = datamodule::accountSheetWindow();
    return blatt && blatt->sichtbar() ? qobject_cast<QWidget *>(blatt->messageTarget()) : nullptr;
}

} // namespace

void TD_A1::eigenePunkte()
{
    const auto registriert = [](QLatin1StringView name) {
        return [name] { return coreui::hasMenuHandler(name); };
    };
    const auto journalbereich = [] { return bool(coreui::journalRange()); };
    const auto punkt = [this](QLatin1StringView name, std::function<void()> ausfuehren,
                              std::function<bool()> vorhanden = {}) {
        eigene_.insert(name, {std::move(ausfuehren), std::move(vorhanden)});
    };
    punkt(coreui::menu::Beendenundspeichern1, [this] { beenden(codeNormal); });
    punkt(coreui::menu::Speichernundneustarten1, [this] { speichernUndNeuStarten(); });
    punkt(coreui::menu::Abbrechenohnezuspeichern1, [this] { abbrechenOhneSpeichern(); });
    punkt(SaldenneuAufbauen1, [this] { neuAufbauen(true); });
    punkt(OPListeneuAufbauen1, [this] { neuAufbauen(false); });
    punkt(Integritaetscheck1, [] { coreui::integritaetscheck(c1(), true); });
    punkt(nachBelegdatum1, [] { c1().neunumerieren(1); });
    punkt(nachBuchungsreihenfolge1, [] { c1().neunumerieren(3); });
    punkt(nachBeleg1, [] { c1().neunumerieren(2); });
    punkt(UnbenutzteKontenloeschen1, [this] { unbenutzteKontenLoeschen(); });
    punkt(FehlendeEBilanzpositionen1, [] {
        const datamodule::WaitCursor warten;
        c1().bp2ebp();
    });
    punkt(Taschenrechner1, [this] { rechnerZeigen(); });
    punkt(Eingabewaehrung1, [this] {
        const int c = DBGrid1->currentIndex().column();
        if (c >= 0 && (c == nettoindex || c == bruttoindex))
            einBetragWaehrung();
    });
    punkt(Handbuch1, [this] { handbuch(); });
    punkt(Info1, [this] {
        coreui::TD_Z1 info(this);
        info.exec();
    });
    punkt(Buchungsnummersuchen1, [this] { buchungsnummerSuchen(); });
    punkt(NeueBuchung1, [this] { neueBuchung(); });
    punkt(
        Datumsuchen1, [this] { datumSuchen(); }, journalbereich);
    punkt(
        Belegsuchen1, [this] { belegSuchen(); }, journalbereich);
    punkt(
        JournalRohdaten1, [this] { rohdaten(JournalRohdaten1, true); },
        registriert(JournalRohdaten1));
    punkt(
        KontenRohdaten1, [this] { rohdaten(KontenRohdaten1, false); },
        registriert(KontenRohdaten1));
    punkt(
        Datev1, [this] { datevExport(); }, registriert(Datev1));
    punkt(
        Jahresabschluss1, [this] { jahresabschluss(); }, registriert(Jahresabschluss1));
    punkt(
        Belegdrucken1, [this] { belegDrucken(); }, [] { return bool(coreui::voucherPrint()); });
    punkt(
        AuswahlOP1, [this] { offenePostenAuswahl(); },
        [] { return bool(coreui::openItemChoice()); });
    // The journal's counters change under the grid: it reads the journal again afterwards.
    for (const QLatin1StringView name :
         {nachBelegdatum1, nachBuchungsreihenfolge1, nachBeleg1, Integritaetscheck1}) {
        EigenerPunkt &eintrag = eigene_[name];
        eintrag.ausfuehren = [this, lauf = eintrag.ausfuehren] {
            if (J().state() == db::DataSetState::Insert)
                J().cancel();
            {
                const datamodule::WaitCursor warten;
                lauf();
            }
            J().refresh();
            WMNeueBuchung();
        };
    }
}

// The rebuilds run with the account sheet out of view; shown again, it reads the new figures.
void TD_A1::neuAufbauen(bool salden)
{
    QWidget *blatt = sichtbaresKontoblatt();
    if (blatt)
        blatt->hide();
    const auto zurueck = qScopeGuard([blatt] {
        if (blatt)
            blatt->show();
    });
    QStringList fehler;
    {
        const datamodule::WaitCursor warten;
        if (salden)
            fehler = c1().saldenneubuchen();
        else
            c1().OPOSneubuchen();
    }
    coreui::zeigeFehlerprotokoll(datamodule::pruefprotokollTitel, fehler);
}

void TD_A1::unbenutzteKontenLoeschen()
{
    datamodule::unbenutzteKontenLoeschen(c1());
}

// The manual "Dokumentation/zelto.pdf" in the program folder, in the desktop's viewer.
void TD_A1::handbuch()
{
    const QString datei = os::programFolder() + u"/Dokumentation/zelto.pdf"_s;
    if (!QFileInfo::exists(datei)) {
        ui::showError(u"Das Handbuch "_s + datei + u" wurde nicht gefunden."_s);
        return;
    }
    // The desktop's opener tells only by its exit code that no program for PDF files is set up
    // (as on a bare virtual screen): without a message the item would seem to do nothing. The
    // viewer's output goes where the program's goes, so it never waits on a full pipe.
    auto *oeffner = new QProcess(this);
    oeffner->setProcessChannelMode(QProcess::ForwardedChannels);
    oeffner->setStandardInputFile(QProcess::nullDevice());
    connect(oeffner, &QProcess::finished, this,
            [oeffner, datei](int code, QProcess::ExitStatus status) {
                oeffner->deleteLater();
                if (status == QProcess::NormalExit && code != 0)
                    ui::showError(u"Das Handbuch "_s + datei +
                                  u" konnte nicht angezeigt werden: auf diesem Rechner ist kein "
                                  u"Programm für PDF-Dateien eingerichtet. Installieren Sie einen "
                                  u"PDF-Betrachter (zum Beispiel das Paket \"evince\")."_s);
            });
    connect(oeffner, &QProcess::errorOccurred, this, [oeffner, datei](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        oeffner->deleteLater();
        ui::showError(u"\""_s + datei +
                      u"\" konnte nicht geöffnet werden: das Programm xdg-open fehlt."_s);
    });
    oeffner->start(u"xdg-open"_s, {datei});
}

// In an amount cell the calculator starts from the amount in the entry currency, in the rate cell
// from the rate in percent, and hands its result back; elsewhere it starts from 0 for no one.
void TD_A1::rechnerZeigen()
{
    const int c = DBGrid1->currentIndex().column();
    const S::Spalte spalte = c >= 0 ? gridModel_->spalteAn(c) : S::Zaehler;
    QObject *ziel = nullptr;
    double wert = 0;
    if (J().active() && (spalte == S::Nettobetrag || spalte == S::Bruttobetrag)) {
        const QString feld = spalte == S::Nettobetrag ? u"Nettobetrag"_s : u"Bruttobetrag"_s;
        wert = J().fieldByName(feld).asFloat() * Ewaehrungsfaktor;
        ziel = this;
    } else if (J().active() && spalte == S::UStSatz) {
        wert = J().fieldByName(u"Ustsatz"_s).asFloat() * 100;
        ziel = this;
    }
    rechner_->updatebereich(ziel, wert);
    rechner_->show();
    rechner_->raise();
    rechner_->activateWindow();
}

// The result goes into the cell the user is in, when it takes input: an amount in the entry
// currency (the other amount becomes 0), a rate in percent strictly between 0 and 90.
void TD_A1::WMRechnerergebnis()
{
    const int c = DBGrid1->currentIndex().column();
    if (c < 0 || !gridModel_->editierbar(c) || !J().active())
        return;
    const S::Spalte spalte = gridModel_->spalteAn(c);
    const double ergebnis = rechner_->aktuellergebnis;
    try {
        if (spalte == S::Nettobetrag || spalte == S::Bruttobetrag) {
            if (J().state() == db::DataSetState::Browse)
                J().edit();
            const bool netto = spalte == S::Nettobetrag;
            J().fieldByName(netto ? u"Nettobetrag"_s : u"Bruttobetrag"_s)
                .setAsFloat(ergebnis / Ewaehrungsfaktor);
            J().fieldByName(netto ? u"Bruttobetrag"_s : u"Nettobetrag"_s).setAsFloat(0);
        } else if (spalte == S::UStSatz && ergebnis > 0 && ergebnis < 90) {
            if (J().state() == db::DataSetState::Browse)
                J().edit();
            J().fieldByName(u"Ustsatz"_s).setAsFloat(ergebnis / 100);
        }
    } catch (const std::exception &) {
        // A refused edit leaves the row as it was.
    }
    DBGrid1->viewport()->update();
}

void TD_A1::buchungsnummerSuchen()
{
    const std::optional<QString> text = ui::dialogs().inputText(
        u"Gesuchte Buchungsnummer"_s, u"Gesucht wird Buchungsnummer"_s, QString());
    bool zahl = false;
    const int zaehler = text ? text->trimmed().toInt(&zahl) : 0;
    if (!zahl)
        return;
    // The row being entered is left first, as the grid leaves it: stored, or dropped by the rules
    // when it holds no booking yet; a row the rules keep keeps the cursor.
    try {
        J().checkBrowseMode();
    } catch (const db::Abort &) {
        if (J().state() != db::DataSetState::Browse)
            return;
    }
    if (J().findKey({zaehler}))
        zeileBehalten_ = zaehler;
}

// Cancelling keeps the default, today, and the journal shows that day.
void TD_A1::datumSuchen()
{
    const QString heute = routines::datumtext(routines::heute());
    const QString text =
        ui::dialogs()
            .inputText(u"Gesuchtes Belegdatum"_s, u"Gesucht wird Belegdatum"_s, heute)
            .value_or(heute);
    try {
        routines::textdatum(text);
    } catch (const routines::DateError &) {
        ui::showError(coreui::keinDatumText(text));
        return;
    }
    coreui::journalRange()(*this, text, coreui::JournalOrder::Belegdatum);
}

// Document numbers are stored right-aligned in six characters.
void TD_A1::belegSuchen()
{
    const std::optional<QString> text =
        ui::dialogs().inputText(u"Gesuchter Beleg"_s, u"Gesucht wird Beleg"_s, QString());
    if (!text)
        return;
    coreui::journalRange()(*this, text->rightJustified(6, u' '), coreui::JournalOrder::Beleg);
}

void TD_A1::neueBuchung()
{
    WMNeueBuchung();
}

// Pending rows are stored first; the raw data set is open while its window is, and the extended
// integrity check follows whatever was changed in it.
void TD_A1::rohdaten(QLatin1StringView name, bool journal)
{
    datamodule::TD_B1 &b1 = *datamodule::D_B1;
    b1.postall();
    db::Table &roh = journal ? b1.J2 : b1.K2;
    roh.open();
    {
        const auto schliessen = qScopeGuard([&roh] { roh.close(); });
        coreui::menuHandler(name)(*this);
    }
    coreui::integritaetscheck(c1(), true);
    J().refresh();
}

void TD_A1::datevExport()
{
    if (c1().getlastjsql() == 0) {
        ui::ask(ui::MessageKind::Confirmation, u"Das Journal ist leer. Abbruch!"_s,
                {ui::Button::Ok}, ui::Button::Ok);
        return;
    }
    coreui::menuHandler(Datev1)(*this);
}

// The closing appends its rows as a bulk writer.
void TD_A1::jahresabschluss()
{
    datamodule::TD_B1 &b1 = *datamodule::D_B1;
    b1.einlesen = true;
    const auto zurueck = qScopeGuard([&b1, this] {
        b1.einlesen = false;
        DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    });
    coreui::menuHandler(Jahresabschluss1)(*this);
}

} // namespace zelto::shell
