/*
 * Checks the journal's counter and document number lookups and the renumbering against a small
 * journal in the test client. Rows are written by SQL with a comment that names their original
 * counter, so after neunumerieren the comments show which row went where. The renumbering tests
 * also follow the open items that point at a row through bunr, and the entry row the journal
 * module is left on. That row is unsaved and is cancelled before the test ends.
 */
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/ledger_schema.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// A journal row as the tests write it: counter, document date, entry date, document number.
struct Row {
    int zaehler;
    int belegdatum;
    int buchungsdatum;
    QString beleg;
};

class JournalNumberingTest : public OpenClientTest {
protected:
    void addRows(const QList<Row> &rows)
    {
        for (const Row &r : rows) {
            // Amount and comment both derive from the counter: row 5 holds 50.0 and "Zeile 5".
            // Renumbering changes the counter but leaves these two alone, so they identify the row
            // afterwards.
            module->books().exec(
                u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben,"
                u" Nettobetrag, Kommentar) VALUES (?, ?, ?, ?, 1200, 8400, ?, ?)"_s,
                QVariantList{r.zaehler, r.belegdatum, r.buchungsdatum, r.beleg, r.zaehler * 10.0,
                             QString(u"Zeile "_s + QString::number(r.zaehler))});
        }
        module->J.refresh();
    }

    // The comments in counter order, which name each row's old counter.
    QStringList commentsInOrder()
    {
        QStringList result;
        // Walks every counter from 1 to the highest. A gap would add an empty string, so comparing
        // the list also proves that the numbering has no holes.
        for (int z = 1; z <= module->getlastjsql(); ++z) {
            result << module->books()
                          .selectValue(u"SELECT Kommentar FROM J WHERE Zaehler = ?"_s,
                                       QVariantList{z})
                          .toString();
        }
        return result;
    }

    static int d(int day, int month, int year = 2025)
    {
        return routines::sicheresdatum(year, month, day);
    }
};

TEST_F(JournalNumberingTest, EmptyJournal)
{
    EXPECT_EQ(module->getlastj(), 0);
    EXPECT_EQ(module->getlastjsql(), 0);
    EXPECT_EQ(module->getlastbeleg(), QString());
    EXPECT_EQ(module->gethighestbeleg(d(1, 3)), u"      "_s);
    EXPECT_EQ(module->getbeleg(1), u"     "_s);
    // Start values differ from the expected ones, so the checks fail if an output is left
    // untouched when the row is not found.
    int soll = -1, haben = -1, stsoll = -1, sthaben = -1, art = -1;
    QString erf = u"x"_s, kom = u"x"_s;
    module->getlastsollhaben(1, soll, haben, stsoll, sthaben, art, erf, kom);
    EXPECT_EQ(soll + haben + stsoll + sthaben + art, 0);
    EXPECT_TRUE(erf.isEmpty() && kom.isEmpty());
}

TEST_F(JournalNumberingTest, LastAndHighestDocumentNumbers)
{
    // Row 3 was entered in 2025 but its document date lies in 2024, and the document date decides
    // the year. Counters 4 to 6 are left free for the failed lookup below. Row 7 is last by
    // counter, yet its leading blanks sort its number below "9" and "10".
    addRows({{1, d(5, 1), d(5, 1), u"9"_s},
             {2, d(6, 1), d(6, 1), u"10"_s},
             {3, d(1, 1, 2024), d(6, 1), u"99"_s},
             {7, d(7, 1), d(7, 1), u"    12"_s}});
    EXPECT_EQ(module->getlastj(), 7);
    EXPECT_EQ(module->getlastjsql(), 7);
    EXPECT_EQ(module->getlastbeleg(), u"    12"_s);
    // Text order: "9" is above "10"; the row of 2024 does not count.
    EXPECT_EQ(module->gethighestbeleg(d(31, 12)), u"9"_s);
    EXPECT_EQ(module->gethighestbeleg(d(1, 1, 2023)), u"      "_s);
    EXPECT_EQ(module->getbeleg(2), u"10"_s);
    EXPECT_EQ(module->getbeleg(4), u"     "_s);
}

TEST_F(JournalNumberingTest, RenumberingOrders)
{
    struct Case {
        int art;
        QStringList expected;
    };
    // Ties fall back to the old counter: in order 1, row 7 of 28.2. comes first, then 2 before 5,
    // which share 1.3. Order 2 sorts the numbers A, B, C and order 3 the entry dates 2.3., 5.3.,
    // 9.3.
    const Case cases[] = {
        {0, {u"Zeile 2"_s, u"Zeile 5"_s, u"Zeile 7"_s}},
        {1, {u"Zeile 7"_s, u"Zeile 2"_s, u"Zeile 5"_s}},
        {2, {u"Zeile 5"_s, u"Zeile 7"_s, u"Zeile 2"_s}},
        {3, {u"Zeile 2"_s, u"Zeile 7"_s, u"Zeile 5"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.art);
        // The previous case left its rows under counters 1 to 3, which would mix with the new
        // ones.
        module->books().exec(u"DELETE FROM J"_s);
        // Counters 5 (1.3.), 2 (1.3.), 7 (28.2.) with gaps.
        addRows({{5, d(1, 3), d(9, 3), u"     A"_s},
                 {2, d(1, 3), d(2, 3), u"     C"_s},
                 {7, d(28, 2), d(5, 3), u"     B"_s}});
        module->neunumerieren(c.art);
        EXPECT_EQ(commentsInOrder(), c.expected);
        EXPECT_EQ(module->getlastjsql(), 3);
    }
}

TEST_F(JournalNumberingTest, RenumberingKeepsEveryFieldAndMovesTheOpenItems)
{
    // By document date row 7 becomes 1 and row 5 becomes 2, so the two counters swap their order
    // and the items must follow.
    addRows({{5, d(1, 3), d(1, 3), u"    17"_s}, {7, d(28, 2), d(28, 2), u"    16"_s}});
    module->books().exec(u"UPDATE J SET Ustsatz = 0.19, Art = 512, Data = 'Protokoll'"
                         u" WHERE Zaehler = 5"_s);
    // The third item has bunr -1 and names no booking; only values above 0 are moved.
    module->books().exec(u"INSERT INTO OP (Kunde, Re, Verzug, Offen, Ref, bunr) VALUES"
                         u" (10000, 1, 45000, 10, 'A', 5), (10000, 2, 45000, 20, 'B', 7),"
                         u" (10000, -1, 2, 30, 'lfd. Verrechnung', -1)"_s);
    // Has to exist before the renumbering, which closes and reopens its journal and appends the
    // entry row there.
    TD_B1 b1(*module);
    module->neunumerieren(1);

    db::Database &books = module->books();
    EXPECT_EQ(books.selectValue(u"SELECT bunr FROM OP WHERE Re = 1"_s).toInt(), 2);
    EXPECT_EQ(books.selectValue(u"SELECT bunr FROM OP WHERE Re = 2"_s).toInt(), 1);
    EXPECT_EQ(books.selectValue(u"SELECT bunr FROM OP WHERE Re = -1"_s).toInt(), -1);
    // In SQL one NULL operand makes the whole concatenation NULL, so a single lost field fails the
    // comparison.
    EXPECT_EQ(books
                  .selectValue(u"SELECT Beleg || '|' || Nettobetrag || '|' || Ustsatz || '|' ||"
                               u" Art || '|' || Data FROM J WHERE Zaehler = 2"_s)
                  .toString(),
              u"    17|50.0|0.19|512|Protokoll"_s);
    // The table keeps its indexes.
    EXPECT_EQ(module->J.tableDef().indexes.size(), schema::J().indexes.size());
    // The journal module stands on a new entry row.
    EXPECT_EQ(b1.J.state(), db::DataSetState::Insert);
    EXPECT_EQ(b1.J.fieldByName(u"Zaehler"_s).asInteger(), 3);
    b1.J.cancel();
}

TEST_F(JournalNumberingTest, EmptyJournalStillStartsANewEntryRow)
{
    TD_B1 b1(*module);
    module->neunumerieren(0);
    EXPECT_EQ(b1.J.state(), db::DataSetState::Insert);
    EXPECT_EQ(b1.J.fieldByName(u"Zaehler"_s).asInteger(), 1);
    b1.J.cancel();
    // The entry row took counter 1 only in memory; after the cancel the table is still empty.
    EXPECT_EQ(module->getlastjsql(), 0);
}

} // namespace
} // namespace zelto::datamodule
