#include "core/datamodule/generated_bookings.h"

#include "core/datamodule/booking_test_support.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <optional>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

class GeneratedBookingsTest : public BookingTest {
protected:
    void SetUp() override
    {
        BookingTest::SetUp();
        jahr = routines::jahrvon(datum);
        generated::kontenplan(*module, jahr);
    }

    // Imports rows 0 .. `rows` - 1 with `proTransaktion` rows to a transaction (1: each row on
    // its own); the number of rows the booking rules refused.
    int importieren(int rows, int proTransaktion)
    {
        int abgelehnt = 0;
        for (int start = 0; start < rows; start += proTransaktion) {
            std::optional<db::Transaction> tx;
            if (proTransaktion > 1)
                tx.emplace(module->books());
            for (int i = start; i < std::min(rows, start + proTransaktion); ++i)
                abgelehnt += generated::einlesen(*b1, i, jahr) ? 0 : 1;
            if (tx)
                tx->commit();
        }
        return abgelehnt;
    }

    int zahl(const QString &sql) { return module->books().selectValue(sql).toInt(); }

    int jahr = 0;
};

// The full import of the benchmark holds 100,000 rows; these are enough to pass every kind of
// row through many open items of every customer and supplier.
TEST_F(GeneratedBookingsTest, AnImportInBatchesLeavesTheLedgerAsTheRebuildMakesIt)
{
    ASSERT_EQ(importieren(3000, 1000), 0);
    EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM J"_s), 3000);
    // Invoices at 19 % and 7 % with output tax, purchases with input tax, open items left.
    EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM J WHERE Ustart = 19 AND USthabenkonto = 3806"_s), 1000);
    EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM J WHERE Ustart = 29 AND UStSollkonto = 1406"_s), 500);
    EXPECT_GT(zahl(u"SELECT COUNT(*) FROM OP"_s), 400);
    EXPECT_EQ(buecher(), neugebucht());
}

// Batches hold the balances and turnovers of their rows and write them together; the books are
// those of the rows posted one by one, to the last bit.
TEST_F(GeneratedBookingsTest, AnImportInBatchesGivesTheBooksOfOneRowAtATime)
{
    ASSERT_EQ(importieren(3000, 1), 0);
    const QStringList einzeln = ledgerBits(module->books());
    generated::leeren(*module);
    ASSERT_EQ(importieren(3000, 1000), 0);
    EXPECT_EQ(ledgerBits(module->books()), einzeln);
}

TEST_F(GeneratedBookingsTest, AnImportRowByRowLeavesTheLedgerAsTheRebuildMakesIt)
{
    ASSERT_EQ(importieren(600, 1), 0);
    EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM J"_s), 600);
    EXPECT_EQ(buecher(), neugebucht());
}

// A batch that fails is taken back whole, its rows and their postings; the batches before it
// stay, and the ledger is still what the journal gives.
TEST_F(GeneratedBookingsTest, AFailedBatchLeavesNoneOfItsRowsOrPostings)
{
    ASSERT_EQ(importieren(600, 300), 0);
    const QStringList vorher = buecher();
    {
        db::Transaction tx(module->books());
        for (int i = 600; i < 900; ++i)
            ASSERT_TRUE(generated::einlesen(*b1, i, jahr));
    }
    b1->J.refresh();
    EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM J"_s), 600);
    EXPECT_EQ(buecher(), vorher);
    ASSERT_EQ(importieren(300, 300), 0);
    EXPECT_EQ(buecher(), neugebucht());
}

} // namespace
} // namespace zelto::datamodule
