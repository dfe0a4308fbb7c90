/*
 * Checks which parts of a journal row can be edited: first through the lock value that
 * checkreadonly gives for an account pair, then through the debit and credit columns that
 * sollhabenvalidate and sollhaben open or close. The fixture stores accounts and three rows on top
 * of the open test client, and the stub window keeps the last state set for each column. Rows
 * appended through TD_B1 stay unsaved and are cancelled at the end of their test.
 */
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/td_b1.h"
#include "core/datamodule/td_c1.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// Records the column locks the journal module asks of the grid.
class LockingMainWindow : public QObject, public JournalMainWindow {
public:
    LockingMainWindow() { setJournalMainWindow(this); }
    // Clears the registration, so the global window pointer does not outlive this stack object and
    // reach into the next test.
    ~LockingMainWindow() override { setJournalMainWindow(nullptr); }
    QObject *messageTarget() override { return this; }
    void setBelegSpaltenEditierbar(bool) override {}
    int markierterZaehler() override { return 0; }
    int angezeigteZeilen() override { return 0; }
    void setKontoSpalteEditierbar(int seite, bool editierbar) override
    {
        (seite == 1 ? soll : haben) = editierbar;
    }
    bool kontoSpalteEditierbar(int seite) override { return seite == 1 ? soll : haben; }

    bool soll = true;
    bool haben = true;
};

class JournalGridLocksTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        db::Database &books = module->books();
        books.exec(u"DELETE FROM K"_s);
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Ustart, Ustvorgabe, Zahlung) VALUES"
                   u" (10000, 3, 1, 0, 1), (8400, 2, 2, 1, 0), (4400, 2, 1, 2, 0),"
                   u" (1000, 1, 1, 0, 1)"_s);
        // The accounts were written by SQL, past the table object, so it has to read them again.
        module->K.refresh();
        const int datum = routines::sicheresdatum(2025, 3, 10);
        int zaehler = 0;
        // Gives counters 1 to 3 in this order; the cases below refer to the rows by these numbers.
        for (const auto &[soll, haben] :
             {std::pair{10000, 8400}, std::pair{4400, 8400}, std::pair{4400, 1000}}) {
            books.exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Soll, Haben)"
                       u" VALUES (?, ?, ?, ?, ?)"_s,
                       QVariantList{++zaehler, datum, datum, soll, haben});
        }
    }
};

TEST_F(JournalGridLocksTest, RowsAreClassifiedByTheirAccountPair)
{
    // Together the cases read as two bits: 1 locks VAT and 2 locks the cost object, so 3 locks
    // both.
    const struct {
        const char *what;
        int zaehler;
        int locks;
    } cases[] = {
        {"sale to a customer: VAT and cost object open", 1, 0},
        {"two profit-and-loss accounts: both locked", 2, 3},
        {"expense paid in cash: VAT open, no cost object", 3, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(module->checkreadonly(c.zaehler), c.locks);
    }
}

TEST_F(JournalGridLocksTest, AMissingRowIsTheJournalsCurrentRow)
{
    TD_B1 b1(*module);
    b1.J.append();
    b1.J.fieldByName(u"Soll"_s).setAsInteger(10000);
    b1.J.fieldByName(u"Haben"_s).setAsInteger(8400);
    // No stored row has counter 99, so the pair typed into the unsaved row decides: 10000/8400
    // gives 0 like row 1, and 4400/8400 below gives 3 like row 2.
    EXPECT_EQ(module->checkreadonly(99), 0);
    b1.J.fieldByName(u"Soll"_s).setAsInteger(4400);
    EXPECT_EQ(module->checkreadonly(99), 3);
    b1.J.cancel();
}

TEST_F(JournalGridLocksTest, InsideACompoundBookingADebitRowLosesItsCreditSide)
{
    // Declared before b1 and so destroyed after it: the window stays registered for as long as b1
    // exists.
    LockingMainWindow fenster;
    TD_B1 b1(*module);
    b1.J.append();
    b1.J.fieldByName(u"Soll"_s).setAsInteger(10000);
    b1.J.fieldByName(u"Haben"_s).setAsInteger(8400);
    b1.sollhabenvalidate();
    EXPECT_EQ(b1.J.fieldByName(u"Haben"_s).asInteger(), 0);
    EXPECT_TRUE(fenster.soll);
    EXPECT_FALSE(fenster.haben);

    // A credit-only row with the debit column locked: the debit column is opened again rather
    // than leaving no side to type.
    b1.J.fieldByName(u"Soll"_s).setAsInteger(0);
    fenster.soll = false;
    b1.sollhabenvalidate();
    EXPECT_TRUE(fenster.soll);
    EXPECT_FALSE(fenster.haben);

    b1.sollhaben();
    EXPECT_TRUE(fenster.soll);
    EXPECT_TRUE(fenster.haben);
    b1.J.cancel();
}

} // namespace
} // namespace zelto::datamodule
