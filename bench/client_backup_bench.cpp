// Speed of the backup that closing a client ("Beenden und speichern") writes: the books of a year
// of 100,000 journal rows and 2,000 accounts, checkpointed into their single file, packed into the
// backup archive as the close packs them. Goal: under 1 s. After the runs the archive is unpacked
// and compared with the books byte for byte (counter restores: 1 when it gives them back).
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/zip/archive_extract.h"
#include "platform/zip/archive_writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

constexpr int konten = 2000;
constexpr int zeilen = 100000;

datamodule::TD_C1 *module = nullptr;

// Invoices, payments and expenses over a year with texts, as a client's journal holds them.
void buchungen(datamodule::TD_C1 &c1)
{
    db::Database &books = c1.books();
    books.exec(u"DELETE FROM J"_s);
    books.exec(u"DELETE FROM K"_s);
    db::Transaction tx(books);
    for (int i = 0; i < konten; ++i)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (?, ?, ?)"_s,
                   QVariantList{10000 + i, i < 1000 ? 3 : 2, u"Konto %1"_s.arg(i)});
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0.19, 19, 0, 1776, ?, 'A0S0', 0, ?, 0, '')"_s;
    for (int i = 0; i < zeilen; ++i) {
        const int datum = 45658 + i * 365 / zeilen; // 2025
        const double netto = 100 + i % 997;
        const double steuer = std::round(netto * 19) / 100;
        books.exec(insert, QVariantList{i + 1, datum, datum, QString::number(i % 999999),
                                        10000 + i % konten, 8400, netto, netto + steuer, steuer,
                                        u"Rechnung %1 vom Kunden %2"_s.arg(i).arg(i % 1000)});
    }
    tx.commit();
    books.exec(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
}

void sicherungPacken(benchmark::State &state)
{
    const QString buecher = module->books().fileName();
    QTemporaryDir ordner;
    const QString archiv = ordner.filePath(u"ZLT00001.ZIP"_s);
    for (auto _ : state) {
        zip::ArchiveWriter writer(archiv, zip::ArchiveWriter::Compression::Fast);
        if (!writer.addFile(u"zeltov23.abs"_s, buecher) || !writer.commit())
            state.SkipWithError("the archive could not be written");
    }
    QTemporaryDir zurueck;
    const bool entpackt = zip::extractAll(archiv, zurueck.path()).ok();
    QFile original(buecher);
    QFile kopie(zurueck.filePath(u"zeltov23.abs"_s));
    const bool gleich = entpackt && original.open(QIODevice::ReadOnly) &&
                        kopie.open(QIODevice::ReadOnly) && original.readAll() == kopie.readAll();
    state.counters["restores"] = gleich ? 1 : 0;
    state.counters["books_MB"] = double(QFileInfo(buecher).size()) / (1024.0 * 1024.0);
    state.counters["archive_MB"] = double(QFileInfo(archiv).size()) / (1024.0 * 1024.0);
}
BENCHMARK(sicherungPacken)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    const bench::BenchFolders ordner;
    QCoreApplication app(argc, argv);
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_DATAMODULE_FIXTURES),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), module,
                                    buchungen);
}
