// Speed of the year-end closing of a sole trader: 2,000 accounts (customers, suppliers, 200
// revenue and 200 expense accounts, ten private accounts, one capital account) and 100,000
// journal rows in 2025, closed at 31 December 2025 with scripted answers. Each run is rolled back
// afterwards, so every iteration closes the same year.
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "statements/year_end_closing.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Builds a sole trader's books for 2025 and times the year-end closing on them. buchen creates the
// accounts and the journal, KeineFragen answers the closing's questions without a user, and the
// benchmark wraps each closing in a transaction that it rolls back. State held in memory is reset
// by hand as well, since the next iteration must find the year open again.
datamodule::TD_C1 *modul = nullptr;

constexpr int konten = 2000;
constexpr int buchungen = 100000;

// The only capital account is evident; no question is asked.
class KeineFragen : public statements::ClosingQuestions {
public:
    // front() needs at least one candidate; buchen supplies the single capital account 2010.
    std::optional<int> kapitalkontoWaehlen(const statements::Unterkonto &,
                                           const QList<statements::Kapitalkandidat> &k) override
    {
        return k.front().konto;
    }
    // Returns the proposed rows unchanged, which accepts the suggested distribution.
    std::optional<QList<statements::Ergebnisanteil>>
    ergebnisVerteilen(const statements::Verteilungsfrage &f) override
    {
        return f.zeilen;
    }
    void fortschritt(int) override {}
};

void buchen(datamodule::TD_C1 &td)
{
    db::Database &books = td.books();
    td.setgsform(100);
    db::Transaction tx(books);
    // A table name cannot be bound as a parameter, so it is joined into the statement.
    for (const char16_t *tabelle : {u"K", u"J", u"KUMSATZ", u"OP"})
        books.exec(u"DELETE FROM "_s + QString::fromUtf16(tabelle));
    const QString konto = u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung, Abp, Pbp, NewBilpos)"
                          u" VALUES (?, ?, ?, ?, ?, ?)"_s;
    books.exec(konto, {1800, 1, u"Bank"_s, 20, 20, u"1440000401"_s});
    books.exec(konto, {2010, 1, u"Kapital"_s, 22, 22, u"2113000171"_s});
    books.exec(konto, {9000, 0, u"Saldenvorträge"_s, 0, 0, QString()});
    books.exec(konto, {9999, 0, u"GuV"_s, 0, 0, QString()});
    // Collects the accounts that receive journal rows. Bank, capital, 9000 and 9999 stay out of
    // it, hence the konten - 4 below.
    QList<int> bewegt;
    for (int i = 0; i < 10; ++i) {
        books.exec(konto, {2100 + i, 1, u"Privat"_s, 24, 24, u"2113000501"_s});
        bewegt << 2100 + i;
    }
    for (int i = 0; i < 200; ++i) {
        books.exec(konto, {4000 + i, 2, u"Erlöse"_s, 42, 42, u"3111120101"_s});
        books.exec(konto, {6000 + i, 2, u"Aufwand"_s, 49, 49, u"3114002901"_s});
        bewegt << 4000 + i << 6000 + i;
    }
    // Customers fill up what is left: 410 accounts are in the list already, so 1,586 follow, 10000
    // to 11585, and K ends up with 2,000.
    for (int i = 0; bewegt.size() < konten - 4; ++i) {
        books.exec(konto, {10000 + i, 3, u"Kunde"_s, 13, 13, u"1421000001"_s});
        bewegt << 10000 + i;
    }
    const QString zeile =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, '', ?, ?, ?, ?, 0, 0, 0, 0, 0, '', 0, '', 0, '')"_s;
    const int start = routines::sicheresdatum(2025, 1, 1);
    for (int i = 0; i < buchungen; ++i) {
        // Cycles through 1,996 accounts, which gives each of them 50 or 51 rows.
        const int k = bewegt[i % bewegt.size()];
        const int datum = start + i % 365;
        const double betrag = 10 + i % 997;
        // Revenue accounts are always credited, the others in every third row: row 10 credits
        // 4000, row 11 debits 6000. The bank, 1800, takes the opposite side.
        const bool haben = (k >= 4000 && k < 4200) || i % 3 == 0;
        books.exec(zeile,
                   {i + 1, datum, datum, haben ? 1800 : k, haben ? k : 1800, betrag, betrag});
    }
    tx.commit();
    // Runs on the committed journal, before K and J are refreshed.
    td.saldenneubuchen();
    td.K.refresh();
    td.J.refresh();
}

void makejahresabschluss(benchmark::State &state)
{
    datamodule::TD_B1 journal(*modul);
    KeineFragen fragen;
    const int datum = routines::sicheresdatum(2025, 12, 31);
    int zeilen = 0;
    for (auto _ : state) {
        // Opened before the closing so that everything it writes to the database can be undone.
        db::Transaction zurueck(modul->books());
        if (!statements::makejahresabschluss(*modul, journal, datum, fragen))
            state.SkipWithError("closing refused");
        state.PauseTiming();
        // Must be read before the rollback, which removes the closing rows again.
        zeilen = modul->books().selectValue(u"SELECT COUNT(*) FROM J WHERE Art = 1024"_s).toInt();
        zurueck.rollback();
        // The rollback restores the database only; this field and the open journal table would
        // otherwise keep the state after the closing.
        modul->Fwjstart = 0;
        journal.J.refresh();
        state.ResumeTiming();
    }
    state.counters["closing rows"] = zeilen;
}
BENCHMARK(makejahresabschluss)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Declared first, so it is destroyed after app.
    const bench::BenchFolders ordner;
    QGuiApplication app(argc, argv);
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_DATAMODULE_FIXTURES),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), modul, buchen);
}
