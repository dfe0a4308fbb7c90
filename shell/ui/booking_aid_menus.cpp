/*
 * Ties the main window's menu items for booking aids to their actions by registering one handler
 * per item. Most handlers hand over to a dialog; the import of macro files and the question before
 * a reversal are worked out here. A reversal first drops what is being typed, then builds its
 * question from the stored journal rows, and changes the books after a yes. Where no question
 * applies the command still runs, since it handles those cases itself.
 */
#include "shell/ui/booking_aid_menus.h"

#include "core/datamodule/change_log.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_row.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/message_box.h"
#include "shell/booking_macros.h"
#include "shell/booking_reversal.h"
#include "shell/compound_range.h"
#include "shell/ui/autosave_interval_dialog.h"
#include "shell/ui/booking_macro_editor.h"
#include "shell/ui/cost_object_dialog.h"
#include "shell/ui/macro_recording_dialog.h"
#include "shell/ui/main_window.h"
#include "shell/ui/text_macro_picker.h"

#include <QDir>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

using namespace coreui::menu;

// Handlers receive the main window as a plain widget; the cast relies on their being called with
// nothing else.
TD_A1 &hauptfenster(QWidget &w)
{
    return static_cast<TD_A1 &>(w);
}

// "Buchungsbausteine...": a macro file into the working folder; the next opening takes it in.
void makrodateiImportieren(QWidget &)
{
    const std::optional<QString> datei = ui::openFileName(
        {u"ZELTO Buchungsmakros"_s, QDir::homePath(), u"Buchungsmakros (*.BM *.bm)"_s});
    if (!datei)
        return;
    const QString fehler = makrodateienKopieren({*datei}, datamodule::D_C1->getaliaspath());
    if (!fehler.isEmpty()) {
        ui::showError(fehler);
        return;
    }
    ui::showInformation(u"Damit die importierten Makros verwendet werden können, muss der "
                        u"Mandant neu gestartet werden."_s);
}

// One line per journal row of the booking: counter, date, document, accounts, amount (the
// amount before the reversal for a reversed row), in the display currency.
QString buchungszeilen(datamodule::TD_B1 &b1, const QList<int> &zaehler, double faktor)
{
    QStringList zeilen;
    for (const int z : zaehler) {
        // Each counter gets its own query, and one without a row is skipped, so gaps in a range do
        // no harm.
        db::Query q(b1.c1().books(),
                    u"SELECT Belegdatum, Beleg, Soll, Haben, Nettobetrag, Bruttobetrag,"
                    u" Steuerbetrag, Art, Data FROM J WHERE Zaehler = :z"_s);
        q.setParam(u"z"_s, z);
        q.open();
        if (q.eof())
            continue;
        double netto = q.field(4).asFloat();
        double brutto = q.field(5).asFloat();
        double steuer = q.field(6).asFloat();
        if (q.field(7).asInteger() & datamodule::art::storniert)
            datamodule::protokollbetraege(q.field(8).asString(), netto, brutto, steuer);
        // Gross is preferred; a row without it shows net plus tax, so net 100 and tax 19 give 119.
        const double betrag = brutto != 0 ? brutto : netto + steuer;
        // The five texts go into one `arg` call, which replaces them in a single pass. A document
        // number containing "%4" is therefore printed as it is and not taken as a placeholder.
        zeilen << u"Buchung %1 vom %2, Beleg %3: %4 an %5, Betrag %6"_s.arg(z).arg(
            routines::datumttmmjjjj(q.field(0).asDate()), q.field(1).asString().trimmed(),
            q.field(2).asString(), q.field(3).asString(), routines::betragtext(betrag * faktor));
    }
    return zeilen.join(u'\n');
}

// The question before the reversal of the current row or its compound booking, or before its
// undoing; none for a closing entry, whose reversal asks its own question, and none where the
// command changes nothing.
std::optional<QString> stornoFrage(datamodule::TD_B1 &b1, double faktor)
{
    db::Table &J = b1.J;
    // A row still being inserted has no booking behind it yet.
    if (!J.active() || J.isEmpty() || J.state() == db::DataSetState::Insert)
        return std::nullopt;
    const int zaehler = J.fieldByName(u"Zaehler"_s).asInteger();
    const int bits = J.fieldByName(u"Art"_s).asInteger();
    if (zaehler <= 0 || (bits & datamodule::art::abschluss))
        return std::nullopt;
    QList<int> bereich;
    // Both accounts set makes the row a booking of its own, so it is asked about alone, whatever
    // its other bits say. A row with one account needs its partners, and the compound bits lead to
    // them.
    if (J.fieldByName(u"Soll"_s).asInteger() != 0 && J.fieldByName(u"Haben"_s).asInteger() != 0) {
        bereich << zaehler;
    } else if (bits & (datamodule::art::sammelanfang | datamodule::art::sammelfolge)) {
        // Any row of the compound booking will do as a start: the range is looked up from its
        // counter and then listed from first to last.
        const auto [erster, letzter] = sammelbereich(b1.c1().books(), zaehler);
        bereich = zaehlerZwischen(b1.c1().books(), erster, letzter);
    } else {
        return std::nullopt;
    }
    // The same command works both ways; the bit of the current row decides which question is
    // asked.
    const bool rueckgaengig = bits & datamodule::art::storniert;
    const QString was =
        bereich.size() > 1 ? u"diese zusammengesetzte Buchung"_s : u"diese Buchung"_s;
    const QString frage = rueckgaengig
                              ? u"Wollen Sie das Storno für %1 rückgängig machen?"_s.arg(was)
                              : u"Wollen Sie %1 stornieren?"_s.arg(was);
    return buchungszeilen(b1, bereich, faktor) + u"\n\n"_s + frage;
}

} // namespace

// The handlers capture nothing and look up the data modules when called, so they can be registered
// before a client is open.
void registerBookingAidMenus()
{
    // The reversal and its undoing change the books at once: the user confirms which booking.
    coreui::registerMenuHandler(Buchungstornieren1, [](QWidget &w) {
        TD_A1 &fenster = hauptfenster(w);
        // Cell first, then the record: the typed text is discarded and an edited row goes back to
        // its stored values, so the question shows what the reversal will work on. A new row is
        // left alone.
        fenster.zelleVerwerfen();
        datamodule::TD_B1 &b1 = *datamodule::D_B1;
        if (b1.J.state() == db::DataSetState::Edit)
            b1.J.cancel();
        const std::optional<QString> frage = stornoFrage(b1, fenster.AWaehrungsfaktor);
        // No is the preset button. A missing question is no refusal; the reversal is then called
        // directly.
        if (frage && !ui::confirm(*frage, ui::Button::No))
            return;
        buchungStornieren(b1);
    });
    coreui::registerMenuHandler(AuswahlErfolgsrechnung1, [](QWidget &w) {
        // Unlike the reversal, this keeps the typed cell, because the dialog goes on working with
        // the same row.
        hauptfenster(w).zelleUebernehmen();
        kostenobjektWaehlen(w);
    });
    coreui::registerMenuHandler(Textmakro1, textmakroWaehlen);
    // Two menu items open the same editor.
    coreui::registerMenuHandler(Makrobearbeiten1, buchungsmakrosBearbeiten);
    coreui::registerMenuHandler(Buchungsmakros1, buchungsmakrosBearbeiten);
    coreui::registerMenuHandler(Makroaufzeichnen1, makroAufzeichnenBeginnen);
    coreui::registerMenuHandler(Buchungsbausteine1, makrodateiImportieren);
    coreui::registerMenuHandler(Intervall1,
                                [](QWidget &w) { intervallEinstellen(hauptfenster(w)); });
}

} // namespace zelto::shell
