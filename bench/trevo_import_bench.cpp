// Speed of posting a Trevo booking batch: 1,000 generated lines (customers' invoices with 19 % and
// 7 %, their payments, expenses with input tax) posted by `buchetrevo` through the booking rules,
// VAT split and postings included, with the account automation of the main window run for both
// sides of every line (goal: under 3 s).
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Generates a batch of semicolon-separated booking lines and times buchetrevo while it posts them.
// konten creates the accounts that stapel names in its lines, and Hauptfenster stands in for the
// main window, writing the VAT type into the same TD_B1 that the batch is posted through. That
// window has to be registered before posting starts and removed before the TD_B1 goes. The journal
// is emptied ahead of each timed run, so all runs do the same work.
constexpr int kunden = 100;
constexpr int zeilen = 1000;

datamodule::TD_C1 *module = nullptr;

// Customers 10000 to 10099 and the four fixed accounts are exactly those used by stapel; an
// account added there must be created here too. J needs no refresh at the end, because the
// benchmark clears and refreshes it before each run.
void konten(datamodule::TD_C1 &c1)
{
    db::Database &books = c1.books();
    db::Transaction tx(books);
    books.exec(u"DELETE FROM J"_s);
    for (int i = 0; i < kunden; ++i)
        books.exec(u"INSERT OR REPLACE INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (?, 3, ?)"_s,
                   QVariantList{10000 + i, u"Kunde %1"_s.arg(i)});
    books.exec(u"INSERT OR REPLACE INTO K (Ktonr, Ktoart, Ustart, Ustvorgabe, Bezeichnung)"
               u" VALUES (4400, 2, 2, 1, 'Erlöse 19'), (4300, 2, 2, 2, 'Erlöse 7'),"
               u" (6300, 2, 1, 1, 'Aufwand'), (1800, 1, 1, 0, 'Bank')"_s);
    tx.commit();
    c1.K.refresh();
}

// The main window's account automation as far as the posting needs it: the VAT type of the pair.
class Hauptfenster : public QObject, public datamodule::JournalMainWindow {
public:
    explicit Hauptfenster(datamodule::TD_B1 &b1) : b1_(b1)
    {
        datamodule::setJournalMainWindow(this);
    }
    // Unregisters the window so that no pointer to a destroyed object remains.
    ~Hauptfenster() override { datamodule::setJournalMainWindow(nullptr); }
    QObject *messageTarget() override { return this; }
    void setBelegSpaltenEditierbar(bool) override {}
    int markierterZaehler() override { return 0; }
    int angezeigteZeilen() override { return 0; }
    // The argument is ignored because the VAT type depends on the pair: a call for either side
    // reads Soll and Haben from the current record of J, which must therefore already hold both
    // accounts and the date.
    void buchungskontoPruefen(int) override
    {
        db::Table &J = b1_.J;
        datamodule::TD_C1 &c1 = b1_.c1();
        const double datum = J.fieldByName(u"Belegdatum"_s).asDateTime();
        b1_.kombiustart = c1.getkombiustart(
            datum, J.fieldByName(u"Soll"_s).asInteger(), J.fieldByName(u"Haben"_s).asInteger(),
            c1.getUStVerfahren(datum), b1_.vg, b1_.bmih, b1_.erfart, b1_.erfvg);
    }

private:
    // Not owned; the TD_B1 must outlive this window.
    datamodule::TD_B1 &b1_;
};

QStringList stapel()
{
    QStringList sl;
    for (int i = 0; i < zeilen; ++i) {
        // Days stop at 28, so every combination with a month is a real date: i = 30 gives
        // 3.7.2025.
        const QString datum = u"%1.%2.2025"_s.arg(1 + i % 28).arg(1 + i % 12);
        const QString kunde = QString::number(10000 + i % kunden);
        // Decimal comma with the cents padded to two digits: i = 905 gives 105,05.
        const QString betrag = u"%1,%2"_s.arg(100 + i % 900).arg(i % 100, 2, 10, QChar(u'0'));
        switch (i % 4) {
        case 0:
            // For i = 0 the line reads 1.1.2025;R0;10000;4400;100,00;19;;Rechnung;;
            sl << datum + u";R"_s + QString::number(i) + u";"_s + kunde + u";4400;"_s + betrag +
                      u";19;;Rechnung;;"_s;
            break;
        case 1:
            sl << datum + u";R"_s + QString::number(i) + u";"_s + kunde + u";4300;"_s + betrag +
                      u";7;;Rechnung ermäßigt;;"_s;
            break;
        case 2:
            sl << datum + u";Z"_s + QString::number(i) + u";1800;"_s + kunde + u";"_s + betrag +
                      u";0;;Zahlung;;"_s;
            break;
        default:
            // Here the rate is a fraction, 0.19, while the other lines give a percentage, so the
            // batch runs both spellings through the posting.
            sl << datum + u";E"_s + QString::number(i) + u";6300;1800;"_s + betrag +
                      u";0.19;;Einkauf;;"_s;
            break;
        }
    }
    return sl;
}

void trevoStapelBuchen(benchmark::State &state)
{
    datamodule::TD_B1 b1(*module);
    // Not used by name again, but its constructor registers it for the posting. Declared after b1,
    // it is destroyed first.
    const Hauptfenster fenster(b1);
    const QStringList sl = stapel();
    datamodule::TrevoUebernahme u;
    for (auto _ : state) {
        // Emptying the journal stays out of the measured time; the refresh is needed because the
        // DELETE bypasses b1.J.
        state.PauseTiming();
        module->books().exec(u"DELETE FROM J"_s);
        b1.J.refresh();
        state.ResumeTiming();
        u = module->buchetrevo(b1, sl, 1);
    }
    state.counters["posted"] = u.gebucht;
    state.counters["refused"] = double(u.abgewiesen.size());
}
BENCHMARK(trevoStapelBuchen)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    const bench::BenchFolders ordner;
    QCoreApplication app(argc, argv);
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_DATAMODULE_FIXTURES),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), module, konten);
}
