// Speed of the two waits around a client's session, as the bookkeeper has them in the client
// selection: "Starten" until the client's main window is shown and idle (the copy into the working
// folder, the client module, the journal and the main window), and "Beenden und speichern" until
// the selection is back (the main window and the modules closed, the books copied back and
// checked, the backup archive written). The client: a year of 100,000 journal rows over 2,000
// accounts, in file mode. Goals: opening under 0.1 s, closing under 1 s. After the runs the newest
// backup is unpacked and compared with the client's books byte for byte (counter restores: 1 when
// it gives them back). The subsystems hang their windows into the main window's menus and the
// printers and dialogs are the program's own, as the program starts them.
#include "app/menu_registration.h"
#include "core/datamodule/bank_code_file.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/vat_queries.h"
#include "core/routines/files.h"
#include "core/ui/qt_vat_queries.h"
#include "platform/db/database.h"
#include "platform/db/file_check.h"
#include "platform/db/transaction.h"
#include "platform/os/program_folder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/printers.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/qt_printers.h"
#include "platform/zip/archive_extract.h"
#include "report/report_printer.h"
#include "report/ui/selected_printer.h"
#include "shell/close_codes.h"
#include "shell/data_module_bridge.h"
#include "shell/ui/client_selection_window.h"
#include "shell/ui/main_window.h"
#include "vat/elster/ui/elster_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

constexpr int konten = 2000;
constexpr int zeilen = 100000;

shell::TD_O1 *auswahlfenster = nullptr;

// Runs `handler` on the next modal dialog once it is shown and the event loop has nothing else to
// do; polled by a zero timer, so the moment is when the window would take the first key.
void naechsterDialog(const std::function<void(QDialog *)> &handler)
{
    auto *timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, handler] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // A new client's window that restarts it at once is not the one waited for; the system
        // currencies it shows after seeding the euro are taken as they are.
        if (auto *fenster = qobject_cast<shell::TD_A1 *>(dialog);
            fenster && fenster->schliesstSich())
            return;
        if (dialog->objectName() == u"TD_H4"_s) {
            dialog->accept();
            return;
        }
        timer->stop();
        timer->deleteLater();
        handler(dialog);
    });
    timer->start();
}

QPushButton *startknopf()
{
    return auswahlfenster->findChild<QPushButton *>(u"Button5"_s);
}

// Invoices of customers at 19 % over a year with texts, as a client's journal holds them; the
// balances rebuilt.
void buchen(datamodule::TD_C1 &c1)
{
    db::Database &books = c1.books();
    db::Transaction tx(books);
    for (int i = 0; i < konten; ++i)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (?, ?, ?)"_s,
                   QVariantList{10000 + i, 3, u"Kunde %1"_s.arg(i)});
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, ?, ?, 8400, ?, ?, 0.19, 19, 0, 1776, ?, 'A0S0', 0, ?, 0, '')"_s;
    for (int i = 0; i < zeilen; ++i) {
        const int datum = 45658 + i * 365 / zeilen; // 2025
        const double netto = 100 + i % 997;
        const double steuer = std::round(netto * 19) / 100;
        books.exec(insert, QVariantList{i + 1, datum, datum, QString::number(i % 999999),
                                        10000 + i % konten, netto, netto + steuer, steuer,
                                        u"Rechnung %1 vom Kunden %2"_s.arg(i).arg(i % 1000)});
    }
    tx.commit();
    c1.saldenneubuchen();
}

// Slot 1 set up through "Einrichten" as "Muster GmbH" (SKR04); its first session fills the books
// and ends with "Beenden und speichern".
void einrichten()
{
    auswahlfenster->waehle(1);
    naechsterDialog([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(u"Edit1"_s)->setText(u"Muster GmbH"_s);
        dialog->findChild<QComboBox *>(u"ComboBox1"_s)->setCurrentIndex(3);
        naechsterDialog([](QDialog *fenster) {
            buchen(*datamodule::D_C1);
            qobject_cast<shell::TD_A1 *>(fenster)->beenden(shell::codeNormal);
        });
        dialog->findChild<QPushButton *>(u"Button1"_s)->click();
    });
    startknopf()->click();
}

// One session per iteration: "Starten" timed until the main window is idle, then "Beenden und
// speichern" timed until the selection is back. `oeffnen` picks which wait is reported.
void sitzung(benchmark::State &state, bool oeffnen)
{
    for (auto _ : state) {
        QElapsedTimer uhr;
        double bisZumFenster = 0;
        double beenden = 0;
        naechsterDialog([&](QDialog *fenster) {
            bisZumFenster = double(uhr.nsecsElapsed()) / 1e9;
            uhr.restart();
            qobject_cast<shell::TD_A1 *>(fenster)->beenden(shell::codeNormal);
        });
        auswahlfenster->waehle(1);
        uhr.start();
        startknopf()->click();
        beenden = double(uhr.nsecsElapsed()) / 1e9;
        state.SetIterationTime(oeffnen ? bisZumFenster : beenden);
    }
}

void starten(benchmark::State &state)
{
    sitzung(state, true);
}
BENCHMARK(starten)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

void beendenUndSpeichern(benchmark::State &state)
{
    sitzung(state, false);
    // The newest backup unpacked gives the client's books back, byte for byte, and they pass the
    // check the copy back makes.
    const QString ordner = os::programFolder() + u"/backups/00001"_s;
    const QStringList archive = QDir(ordner).entryList({u"ZLT*.ZIP"_s}, QDir::Files, QDir::Name);
    const QString buecher = os::programFolder() + u"/data/ZLT00001/zeltov23.abs"_s;
    QTemporaryDir zurueck;
    const bool entpackt =
        !archive.isEmpty() && zip::extractAll(ordner + u'/' + archive.last(), zurueck.path()).ok();
    QFile original(buecher);
    QFile kopie(zurueck.filePath(u"zeltov23.abs"_s));
    const bool gleich = entpackt && original.open(QIODevice::ReadOnly) &&
                        kopie.open(QIODevice::ReadOnly) && original.readAll() == kopie.readAll() &&
                        db::closedFileFault(kopie.fileName()).isEmpty();
    state.counters["restores"] = gleich ? 1 : 0;
    state.counters["books_MB"] = double(QFileInfo(buecher).size()) / (1024.0 * 1024.0);
}
BENCHMARK(beendenUndSpeichern)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

// The shipped "ZELTODATA.ZIP" and bank-code file in the program folder.
bool programmordner()
{
    return QFile::copy(QStringLiteral(ZELTO_SHIPPED_TEMPLATE),
                       os::programFolder() + u"/ZELTODATA.ZIP"_s) &&
           QFile::copy(QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE),
                       os::programFolder() + u'/' + datamodule::bankCodeFileName());
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    QTemporaryDir config;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZELTO_HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (!programmordner())
        return 1;
    ui::QtDialogs dialogs;
    ui::setDialogs(&dialogs);
    ui::QtPrinters printers;
    ui::setPrinters(&printers);
    report::SelectedPrinter reportPrinter;
    report::setReportPrinter(&reportPrinter);
    coreui::QtVatQueries vatQueries;
    datamodule::setVatQueries(&vatQueries);
    elsterui::ElsterDialoge elsterDialoge;
    app::registerSubsystemMenus(false);
    {
        shell::TD_O1 fenster(os::programFolder());
        shell::DataModuleBridge bridge(fenster.auswahl());
        datamodule::setClientSelection(&bridge);
        if (fenster.erzeugen() != shell::TD_O1::Ende::Nein)
            return 1;
        fenster.show();
        auswahlfenster = &fenster;
        einrichten();
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        auswahlfenster = nullptr;
        datamodule::setClientSelection(nullptr);
    }
    datamodule::setVatQueries(nullptr);
    report::setReportPrinter(nullptr);
    ui::setPrinters(nullptr);
    ui::setDialogs(nullptr);
    return 0;
}
