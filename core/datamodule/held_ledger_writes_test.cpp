#include "core/datamodule/held_ledger_writes.h"

#include "core/datamodule/booking_test_support.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/change_watch.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// Rows of every kind the posting knows, from several months, some on the same accounts many
// times over: sales with tax on a bank account inside a summary account, reversals, closing
// entries, opening values, rows of 9000 against itself, an account the ledger lacks, a row of day
// 0, and amounts whose sums round differently in another order.
std::vector<TJournalsatz> gemischteZeilen()
{
    std::vector<TJournalsatz> zeilen;
    const int januar = routines::sicheresdatum(2025, 1, 1);
    for (int i = 0; i < 400; ++i) {
        TJournalsatz js;
        js.zaehler = i + 1;
        js.belegdatum = januar + (i * 37) % 120;
        js.netto = 0.1 * (i % 13) + 1.0 / 3.0 + i;
        js.brutto = js.netto;
        js.Kommentar = u"RE "_s + QString::number(i / 3);
        switch (i % 8) {
        case 0: // a sale on the bank, a member of 1999
            js.soll = 1200;
            js.haben = 8400;
            js.sollvkto = 1999;
            js.ustsoll = 1200;
            js.usthaben = 3806;
            js.steuerbetrag = 0.19 * js.netto;
            break;
        case 1: // its reversal
            js.soll = 8400;
            js.haben = 1200;
            js.habenvkto = 1999;
            js.ustsoll = 3806;
            js.usthaben = 1200;
            js.steuerbetrag = 0.19 * (js.netto - 1);
            js.art = art::umkehrung;
            break;
        case 2: // a customer invoice and its open item
            js.soll = 10000;
            js.haben = 8400;
            break;
        case 3:
            js.soll = 9999;
            js.haben = 4000;
            js.art = art::abschluss;
            break;
        case 4:
            js.soll = 10000;
            js.haben = 9000;
            break;
        case 5:
            js.soll = 9000;
            js.haben = 9000;
            break;
        case 6: // the payment, on a new account every 40 rows
            js.soll = i % 40 == 6 ? 5000 + i : 1210;
            js.haben = 10000;
            js.habenvkto = 0;
            js.sollvkto = js.soll == 1210 ? 1999 : 0;
            break;
        default:
            js.soll = 4000;
            js.haben = 1300;
            if (i % 80 == 7)
                js.belegdatum = 0;
            break;
        }
        zeilen.push_back(js);
    }
    return zeilen;
}

class HeldLedgerWritesTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        leeren();
    }

    void leeren()
    {
        db::Database &books = module->books();
        db::Transaction tx(books);
        books.exec(u"DELETE FROM K"_s);
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Vkto, Isvkto) VALUES"
                   u" (10000, 3, 0, 0), (1200, 1, 1999, 0), (1210, 1, 1999, 0), (1300, 1, 0, 0),"
                   u" (1999, 1, 0, 1), (8400, 2, 0, 0), (3806, 1, 0, 0), (4000, 2, 0, 0),"
                   u" (9000, 0, 0, 0), (9999, 0, 0, 0)"_s);
        for (const QString &table : {u"OP"_s, u"MAHN"_s, u"KUMSATZ"_s, u"BILDAT"_s})
            books.exec(u"DELETE FROM "_s + table);
        tx.commit();
    }

    // Each row posted in a transaction of its own: every account written by the row's own
    // statements, as the posting always did.
    QStringList einzeln(const std::vector<TJournalsatz> &zeilen)
    {
        for (const TJournalsatz &js : zeilen)
            module->WriteKtn(js, 1);
        return ledgerBits(module->books());
    }
};

TEST_F(HeldLedgerWritesTest, ABatchGivesTheBooksOfTheRowsPostedOneByOneToTheLastBit)
{
    const std::vector<TJournalsatz> zeilen = gemischteZeilen();
    const QStringList erwartet = einzeln(zeilen);
    leeren();
    {
        db::Database &books = module->books();
        db::Transaction batch(books);
        for (const TJournalsatz &js : zeilen) {
            db::Transaction zeile(books);
            module->WriteKtn(js, 1);
            zeile.commit();
        }
        batch.commit();
    }
    EXPECT_EQ(ledgerBits(module->books()), erwartet);
    EXPECT_FALSE(HeldLedgerWrites::of(module->books()).pending());
}

// Whoever reads the ledger in the middle of a batch sees every row posted so far; a row taken
// back inside the batch leaves no amount, whether its amounts went out before or not.
TEST_F(HeldLedgerWritesTest, ReadsAndRowsTakenBackInsideABatch)
{
    const std::vector<TJournalsatz> zeilen = gemischteZeilen();
    // Every tenth row is taken back; the books after row `bis` are those of the others.
    const auto behalten = [&zeilen](size_t bis) {
        std::vector<TJournalsatz> result;
        for (size_t i = 0; i <= bis; ++i) {
            if (i % 10 != 9)
                result.push_back(zeilen[i]);
        }
        return result;
    };
    std::vector<QStringList> zwischenstaende;
    for (size_t i = 49; i < zeilen.size(); i += 50) {
        zwischenstaende.push_back(einzeln(behalten(i)));
        leeren();
    }

    db::Database &books = module->books();
    db::Transaction batch(books);
    size_t stand = 0;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        db::Transaction zeile(books);
        module->WriteKtn(zeilen[i], 1);
        if (i % 20 == 9) // read before it is taken back: its amounts go out first
            ledgerBits(books);
        if (i % 10 == 9)
            zeile.rollback();
        else
            zeile.commit();
        if (i % 50 == 49) {
            EXPECT_EQ(ledgerBits(books), zwischenstaende[stand++]) << i;
        }
    }
    batch.commit();
    EXPECT_EQ(ledgerBits(books), zwischenstaende.back());
}

TEST_F(HeldLedgerWritesTest, AnAccountTheLedgerLacksIsThereForTheNextRow)
{
    db::Database &books = module->books();
    db::Transaction batch(books);
    TJournalsatz js;
    js.zaehler = 1;
    js.belegdatum = routines::sicheresdatum(2025, 3, 10);
    js.soll = 4711;
    js.haben = 8400;
    js.netto = js.brutto = 25;
    module->WriteKtn(js, 1);
    ASSERT_NE(module->kontodaten(4711), nullptr);
    // Not in the chart: a balance account with a name that says where it came from.
    EXPECT_EQ(module->kontodaten(4711)->ktoart, 1);
    EXPECT_EQ(books.selectValue(u"SELECT Bezeichnung FROM K WHERE Ktonr = 4711"_s).toString(),
              u"Konto 4711 (automatisch angelegt)"_s);
    batch.commit();
    EXPECT_EQ(books.selectValue(u"SELECT Saldo FROM K WHERE Ktonr = 4711"_s).toDouble(), 25.0);
}

// A cache of balances learns of a posting when it is made, not when its amounts go out.
TEST_F(HeldLedgerWritesTest, WatchesOfBalancesHearOfARowAtOnce)
{
    db::Database &books = module->books();
    db::ChangeWatch salden(books, {u"K"_s});
    db::ChangeWatch umsaetze(books, {u"KUMSATZ"_s});
    db::ChangeWatch namen(books, {u"K"_s},
                          {u"Saldo"_s, u"Ebwert"_s, u"Erstebuchung"_s, u"Letztebuchung"_s});
    for (db::ChangeWatch *w : {&salden, &umsaetze, &namen})
        w->changed();
    db::Transaction batch(books);
    TJournalsatz js = gemischteZeilen().at(7);
    module->WriteKtn(js, 1);
    EXPECT_TRUE(HeldLedgerWrites::of(books).pending());
    EXPECT_TRUE(salden.changed());
    EXPECT_TRUE(umsaetze.changed());
    EXPECT_FALSE(namen.changed());
    batch.commit();
}

} // namespace
} // namespace zelto::datamodule
