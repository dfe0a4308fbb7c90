/*
 * Sets up a client for the benchmarks, runs them and takes it down again. The three `runOn...`
 * functions share one course: put the folders and files in place, register a `BenchClient` as the
 * client selection, prepare the books, run, and unregister it. Two of them open a client module
 * themselves and hand it to `aufModul`, which publishes it through the caller's pointer during the
 * run; `runOnSelectedClient` leaves opening to its callbacks. The selection is a pointer to a
 * local object, so it must be reset before that object goes.
 */
#include "bench/bench_client.h"

#include "core/datamodule/bank_code_file.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/ledger_schema.h"
#include "platform/db/database.h"
#include "platform/os/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace zelto::bench {

using namespace Qt::Literals::StringLiterals;

QString BenchClient::tempvz() const
{
    return os::programFolder() + u"/Arbeit"_s;
}

void copyReferenceFiles(const QString &shippedFolder)
{
    BenchClient client;
    const QString reserve = client.tempvz() + u"/reserve"_s;
    QDir().mkpath(reserve);
    const QDir shipped(shippedFolder);
    // Only files directly in the folder are taken, not subfolders. `QFile::copy` does not
    // overwrite, so a file already in "reserve" stays as it is.
    for (const QString &name : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(name), reserve + u'/' + name);
}

void leereBuecher(db::Database &books)
{
    for (const db::TableDef *def :
         {&datamodule::schema::K(), &datamodule::schema::J(), &datamodule::schema::KUMSATZ(),
          &datamodule::schema::OP(), &datamodule::schema::MAHN(), &datamodule::schema::BILDAT()}) {
        // Dropping and recreating gives the table the layout of its definition, which deleting the
        // rows would not.
        if (books.tableExists(def->name))
            books.deleteTable(def->name);
        books.createTable(*def);
    }
}

BenchFolders::BenchFolders()
{
    // Qt picks its platform plugin when the application is constructed, so this object has to
    // exist before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZELTO_HOME", home_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
}

namespace {

// Runs the benchmarks on the open module `td` once `prepare` filled its books, then closes it.
int aufModul(int argc, char **argv, datamodule::TD_C1 &td, datamodule::TD_C1 *&module,
             const std::function<void(datamodule::TD_C1 &)> &prepare)
{
    // `prepare` runs while `module` still has its old value, so it must work on its argument. The
    // pointer is cleared before the module closes.
    prepare(td);
    module = &td;
    const int result = runBenchmarks(argc, argv);
    module = nullptr;
    td.schliessen();
    td.schliessen2();
    return result;
}

} // namespace

int runBenchmarks(int argc, char **argv)
{
    // Initialize removes the flags it knows from `argv`; whatever is left is reported as
    // unrecognised and ends the run before a benchmark starts.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

int runOnFreshBooks(int argc, char **argv, datamodule::TD_C1 *&module,
                    const std::function<void(datamodule::TD_C1 &)> &prepare)
{
    QTemporaryDir home;
    qputenv("ZELTO_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);

    BenchClient client;
    QDir().mkpath(client.tempvz());
    datamodule::setClientSelection(&client);

    int result = 0;
    {
        // The inner block destroys the module while the client selection is still registered.
        datamodule::TD_C1 td;
        td.zeltov23->createFile();
        td.zeltov23->open();
        result = aufModul(argc, argv, td, module, prepare);
    }
    datamodule::setClientSelection(nullptr);
    return result;
}

int runOnSelectedClient(int argc, char **argv, const QString &referenceFolder,
                        const std::function<void()> &prepare)
{
    const BenchFolders ordner;
    QCoreApplication app(argc, argv);
    BenchClient client;
    copyReferenceFiles(referenceFolder);
    QFile::copy(QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE),
                os::programFolder() + u'/' + datamodule::bankCodeFileName());
    datamodule::setClientSelection(&client);
    // No module is open here: `prepare` and the benchmarks open their own through the registered
    // selection.
    prepare();
    const int result = runBenchmarks(argc, argv);
    datamodule::setClientSelection(nullptr);
    return result;
}

int runOnOpenedClient(int argc, char **argv, const QString &fixtures, const QString &bankCodeFile,
                      datamodule::TD_C1 *&module,
                      const std::function<void(datamodule::TD_C1 &)> &prepare)
{
    BenchClient client;
    copyReferenceFiles(fixtures);
    QFile::copy(bankCodeFile, os::programFolder() + u'/' + datamodule::bankCodeFileName());
    datamodule::setClientSelection(&client);

    int result = 0;
    {
        datamodule::TD_C1 td;
        // The chart is chosen before opening and the fiscal year set after it, both before
        // `prepare` sees the books.
        td.kontenrahmen = 3;
        td.oeffnen();
        td.setwjstart(45658); // 1 January 2025
        result = aufModul(argc, argv, td, module, prepare);
    }
    datamodule::setClientSelection(nullptr);
    return result;
}

} // namespace zelto::bench
