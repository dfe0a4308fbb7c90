// What the benchmarks that work on a client's books share: the client they open and the run of
// the benchmarks named on the command line.
#pragma once

#include "core/datamodule/client_selection.h"

#include <QTemporaryDir>

#include <functional>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::db {
class Database;
}

namespace zelto::bench {

// Client 1 with its working folder "Arbeit" in the program folder; never completely open.
class BenchClient : public datamodule::ClientSelection {
public:
    QString tempvz() const override;
    int aktuell() const override { return 1; }
    bool openfertig() const override { return false; }
};

// Copies the shipped reference files of `shippedFolder` into the client's "reserve" folder, where
// `TD_C1::hole` reads them.
void copyReferenceFiles(const QString &shippedFolder);

// The ledger tables (accounts, journal, turnovers, open items, dunning, balance data) created
// empty, whatever they held.
void leereBuecher(db::Database &books);

// The program folder (ZELTO_HOME) and the configuration folder of a benchmark run, temporary
// folders of their own, set for as long as the object lives; windows draw offscreen.
class BenchFolders {
public:
    BenchFolders();

private:
    QTemporaryDir home_;
    QTemporaryDir config_;
};

// Runs the registered benchmarks; 1 when the command line has arguments they do not know.
int runBenchmarks(int argc, char **argv);

// Runs the registered benchmarks in folders of their own (`BenchFolders`) with a client selection
// that knows one client: the reference files of `referenceFolder` and the shipped bank-code file
// are in place and `prepare` has filled the client before they run.
int runOnSelectedClient(int argc, char **argv, const QString &referenceFolder,
                        const std::function<void()> &prepare);

// Runs the registered benchmarks on a fresh, empty client database in a home folder of its own.
// `prepare` fills the books first; `module` points to the client module while they run.
int runOnFreshBooks(int argc, char **argv, datamodule::TD_C1 *&module,
                    const std::function<void(datamodule::TD_C1 &)> &prepare);

// Runs the registered benchmarks on a client of chart "04" opened from the reference files in
// the folder `fixtures` and the bank-code file `bankCodeFile`, its fiscal year from 1 January
// 2025, once `prepare` filled its books. The caller made the application within `BenchFolders`;
// `module` points to the client module while the benchmarks run.
int runOnOpenedClient(int argc, char **argv, const QString &fixtures, const QString &bankCodeFile,
                      datamodule::TD_C1 *&module,
                      const std::function<void(datamodule::TD_C1 &)> &prepare);

} // namespace zelto::bench
