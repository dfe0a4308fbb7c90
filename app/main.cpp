// zeltov2: the accounting program's composition root.
//
// Installs the real desktop seams (Qt dialogs, the CUPS printer list, the report engine's
// printer, the VAT query dialogs) before any window opens;
// they live as long as the event loop. Then the start-up runs in its fixed order: the recorder
// probe and the printer check, the single-instance guard, the shipped data in the program folder,
// the client-selection window (the main form), the message loop. The program takes no
// command-line arguments; ZELTO_START_CHECK=1 runs the start check (app/start_check.h).

#include "app/german_qt_texts.h"
#include "app/menu_registration.h"
#include "app/start_check.h"
#include "core/datamodule/vat_queries.h"
#include "core/ui/qt_vat_queries.h"
#include "platform/disc/burn_recorder_probe.h"
#include "platform/net/curl_net_client.h"
#include "platform/os/file_modes.h"
#include "platform/os/program_folder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/printers.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/qt_printers.h"
#include "report/report_printer.h"
#include "report/ui/selected_printer.h"
#include "shell/data_module_bridge.h"
#include "shell/instance_guard.h"
#include "shell/previous_generation.h"
#include "shell/shipped_data.h"
#include "shell/trevo_link.h"
#include "shell/ui/client_selection_window.h"
#include "shell/ui/printer_check.h"
#include "shell/ui/trevo_menu.h"
#include "vat/elster/ui/elster_dialogs.h"

#include <QApplication>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Steps:
//   1. the disc recorder probe (it enables the burn entry) and the printer check; without a
//      printer the message is shown and the program ends once start-up has run through;
//   2. the single-instance guard: a second instance of the same user ends at once, silently;
//   3. the program folder gets the shipped data from the installation beside the executable;
//      without it the program cannot run; folders an earlier version left open to others are
//      closed (new files and folders are private from the start);
//   4. the client-selection window is created and runs the message loop, unless start-up asked
//      for an end.
int run(QApplication &app, zelto::app::StartCheck *startCheck)
{
    zelto::os::keepNewFilesPrivate();
    // Step 1.
    zelto::disc::BurnRecorderProbe probe;
    const bool brennervorhanden = probe.recorderExists();
    const bool druckerVorhanden = zelto::shell::druckerpruefen();

    // Step 2.
    const zelto::shell::InstanceGuard guard;
    if (guard.anotherInstanceRuns())
        return 0;

    // Step 3.
    const QString programFolder = zelto::os::programFolder();
    zelto::os::narrowFolders(programFolder);
    const QString fehler =
        zelto::shell::installShippedData(programFolder, QCoreApplication::applicationDirPath());
    if (!fehler.isEmpty()) {
        zelto::ui::showError(fehler);
        return 1;
    }

    // Step 4. The subsystems hang their windows into the main window's menus first.
    zelto::app::registerSubsystemMenus(brennervorhanden);
    zelto::shell::TD_O1 window(programFolder, brennervorhanden);
    // The data module of an open client reads the working folder and the open slot from here.
    zelto::shell::DataModuleBridge bridge(window.auswahl());
    zelto::datamodule::setClientSelection(&bridge);
    // The account services and "Buchungen abholen (Trevo)" reach the Trevo server through the
    // link.
    zelto::net::CurlNetClient netz;
    zelto::shell::TrevoLink trevo(netz);
    zelto::datamodule::trevoServer = &trevo;
    zelto::shell::registerTrevoMenu(trevo);
    const struct Unregister {
        ~Unregister()
        {
            zelto::datamodule::trevoServer = nullptr;
            zelto::datamodule::setClientSelection(nullptr);
        }
    } unregister;
    // The first start looks for the previous program generation and takes its clients over. The
    // start check runs without it: its question would be a message, and the search is left for
    // the next start.
    std::optional<zelto::shell::Altdatenuebernahme> altdaten;
    if (!startCheck) {
        altdaten.emplace(window.auswahl());
        window.auswahl().altdaten = &*altdaten;
    }
    switch (window.erzeugen()) {
    case zelto::shell::TD_O1::Ende::Sofort:
        return 1;
    case zelto::shell::TD_O1::Ende::NachStart:
        return 0;
    case zelto::shell::TD_O1::Ende::Nein:
        break;
    }
    if (!druckerVorhanden)
        return 0;
    window.show();
    if (startCheck)
        startCheck->closeWhenShown(window);
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The client-selection window hides while a client is open, so closing the client's window
    // closes the last visible one; the program ends only when the selection window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(u"zeltov2"_s);
    QApplication::setApplicationDisplayName(u"ZELTO - Finanzbuchhaltung"_s);
    // Qt's own dialogs (print, file, colour) and standard buttons speak German like the program.
    const zelto::app::GermanQtTexts germanQtTexts;

    zelto::ui::QtDialogs dialogs;
    std::optional<zelto::app::StartCheck> startCheck;
    if (zelto::app::StartCheck::requested())
        startCheck.emplace();
    zelto::ui::QtPrinters printers;
    zelto::ui::setDialogs(startCheck ? static_cast<zelto::ui::Dialogs *>(&*startCheck) : &dialogs);
    zelto::ui::setPrinters(&printers);
    // The report engine prints on the printer chosen from that list.
    zelto::report::SelectedPrinter reportPrinter;
    zelto::report::setReportPrinter(&reportPrinter);
    // The tax-key rules ask the VAT query dialogs through this.
    zelto::coreui::QtVatQueries vatQueries;
    zelto::datamodule::setVatQueries(&vatQueries);
    // The signature and proxy dialogs of the filings live for the whole run.
    zelto::elsterui::ElsterDialoge elsterDialoge;

    const int exitCode = run(app, startCheck ? &*startCheck : nullptr);

    zelto::datamodule::setVatQueries(nullptr);
    zelto::report::setReportPrinter(nullptr);
    zelto::ui::setDialogs(nullptr);
    zelto::ui::setPrinters(nullptr);
    return startCheck ? startCheck->result(exitCode) : exitCode;
}
