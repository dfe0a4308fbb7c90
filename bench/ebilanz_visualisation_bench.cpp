// Speed of the E-Bilanz visualisation: the whole document of a partnership with a value on every
// position of the 2025 taxonomy, 20 partners, a parent company and 1,000 accounts in the account
// proofs, drawn into a PDF file. Goal: under 2 s.
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/partner_records.h"
#include "core/routines/dates.h"
#include "ebilanz/ui/ebilanz_visualisation.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/os/program_folder.h"
#include "report/report_works.h"

#include <QApplication>
#include <QFileInfo>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Still null when main hands it to runOnOpenedClient; visualisierung dereferences it without a
// check, so the benchmark can only run through that call.
datamodule::TD_C1 *module = nullptr;

// A mask with one bit set (2 to the power of 13), tested against Taxoversions. The query for the
// proofs below has the same 8192 written into its text, so both must change together.
constexpr int version2025 = 8192;
constexpr int konten = 1000;

// Works in three steps: values on the positions and the accounts in one transaction, then the
// partner and parent records, then a refresh of the account data set.
void buecherFuellen(datamodule::TD_C1 &c1)
{
    db::Database &books = c1.books();
    c1.setgsform(210);
    db::Transaction tx(books);
    // Positions that sort below '2' get the positive amount and the others the negative one. Rows
    // without bit 2 in BpFlag keep their Summe.
    books.exec(u"UPDATE Taxonomie SET Summe = CASE WHEN BilPos < '2' THEN 1234.56 ELSE -1234.56"
               u" END WHERE (Taxoversions & ?) <> 0 AND (BpFlag & 2) <> 0"_s,
               QVariantList{version2025});
    // The accounts on the positions that want proofs, each with an opening value.
    db::Query proofs(books, u"SELECT BilPos FROM Taxonomie WHERE (BpFlag & 64) <> 0 AND"
                            u" BilPos < '2' AND (Taxoversions & 8192) <> 0"_s);
    proofs.open();
    QStringList positionen;
    for (proofs.first(); !proofs.eof(); proofs.next())
        positionen << proofs.field(0).asString();
    // The accounts are dealt out in turn: with 3 positions, accounts 10000, 10001 and 10002 take
    // one each and 10003 starts again at the first. An empty list ends the loop before the modulo
    // could divide by zero.
    for (int i = 0; i < konten && !positionen.isEmpty(); ++i)
        books.exec(
            u"INSERT INTO K (Ktonr, Ktoart, Vkto, Isvkto, Bezeichnung, Ebwert, Aende,"
            u" NewAktivbilpos) VALUES (?, 1, 0, 0, ?, 500, 500, ?)"_s,
            QVariantList{10000 + i, u"Konto %1"_s.arg(i), positionen[i % positionen.size()]});
    tx.commit();
    // Odd partner numbers get "0" and even ones "1" in the seventh field, so both cases occur ten
    // times. The fields are told apart by position alone, so their order matters.
    for (int n = 1; n <= 20; ++n)
        datamodule::writePartnerRecord(books, n,
                                       {u"01.01.2015"_s, QString(), u"Gesellschafter %1"_s.arg(n),
                                        u"1198012345678"_s, u"12345678901"_s, QString(),
                                        n % 2 ? u"0"_s : u"1"_s, u"0"_s, u"1"_s, u"20"_s, u"1"_s,
                                        u"20"_s, QString::number(n), QString::number(n)});
    datamodule::writeParentRecord(books, {u"01.01.2000"_s, QString(), u"Holding AG"_s, u"AG"_s,
                                          u"1198098765432"_s, QString(), u"1198"_s});
    // The accounts were inserted by plain SQL, past this data set, so it has to be refreshed to
    // show them.
    c1.K.refresh();
}

void visualisierung(benchmark::State &state)
{
    ebilanz::Visualisierungsauftrag a;
    a.von = routines::sicheresdatum(2025, 1, 1);
    a.bis = routines::sicheresdatum(2025, 12, 31);
    a.edit1 = u"01.01.2025"_s;
    a.edit2 = u"31.12.2025"_s;
    a.waehrung = u"EUR"_s;
    const QString datei = os::programFolder() + u"/bilanz.pdf"_s;
    int seiten = 0;
    for (auto _ : state) {
        // A new report object for each pass, so its setup is part of the measured time, and each
        // pass writes to the same file name.
        report::TReportWorks rw;
        rw.setDestination(report::dFile);
        rw.SetFilename(datei);
        ebilanz::printbilanz(rw, *module, a);
        seiten = rw.PageTotal();
    }
    // Both counters describe the last pass only; they are not summed over the iterations.
    state.counters["pages"] = seiten;
    state.counters["bytes"] = double(QFileInfo(datei).size());
}
BENCHMARK(visualisierung)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Declared before the application object, so it is set up first and destroyed last.
    const bench::BenchFolders ordner;
    QApplication app(argc, argv);
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_RESERVE_FOLDER),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), module,
                                    &buecherFuellen);
}
