/*
 * Runs the merge of numbered client copies into the open client's books and checks the accounts,
 * journal rows, balances and progress texts it leaves. The fixture fills the open client,
 * `copyClientTo` duplicates its file into numbered folders, and `changeCopy` can then alter a
 * single copy. A test sets `konsolidierung` to the highest client number before it calls
 * `konsolidiere`, then reads the result back through `module->books()`. Account numbers of client
 * i are expected to move up by (i - 1) × 100,000,000, while 9000 and 9999 stay shared.
 */
#include "core/datamodule/client_data_module.h"

#include "core/datamodule/consolidation_progress.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// Stands in for the wait window and keeps what it is told. The tests create it on the stack, so
// `beenden` must not delete it, although the interface has it free the window.
class RecordedProgress : public ConsolidationProgress {
public:
    void zeigeFortschritt(const QString &text) override { texts << text; }
    void beenden() override { ended = true; }

    // In call order, because the order of the texts is checked as well.
    QStringList texts;
    bool ended = false;
};

// The columns of `K` that the tests compare. The balance is left out, as it is checked through
// separate queries.
struct Account {
    qint64 ktonr;
    qint64 vkto;
    QString bezeichnung;
};

// The columns of `J` that the merge is expected to renumber, plus the comment, which must come
// through unchanged.
struct JournalRow {
    qint64 zaehler;
    qint64 soll;
    qint64 haben;
    qint64 ustSoll;
    qint64 ustHaben;
    QString kommentar;
};

// The client that is copied: a summary account 1000 over 1200, accounts without summary account
// (0 and -1), the two special accounts and three bookings, each with a change log.
const std::vector<Account> clientAccounts = {
    {1000, 0, u"Kasse gesamt"_s}, {1200, 1000, u"Bank"_s},        {1776, -1, u"Umsatzsteuer"_s},
    {8400, 0, u"Erlöse"_s},       {9000, 0, u"Saldenvorträge"_s}, {9999, 0, u"Gewinn"_s},
};

// Row 1 is an ordinary booking with a tax account on the credit side, row 2 posts against 9000,
// and row 3 has no debit account. Its tax account 1576 is missing from `clientAccounts`, so the
// row also shows that a number is shifted without an account behind it.
const std::vector<JournalRow> clientJournal = {
    {1, 1200, 8400, 0, 1776, u"Verkauf"_s},
    {2, 9000, 1200, 0, 0, u"Vortrag"_s},
    {3, 0, 9999, 1576, 0, u"Abschluss"_s},
};

class ConsolidationTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        // The base class comes first because `fill` needs the open books.
        OpenClientTest::SetUp();
        fill(module->books(), clientAccounts, clientJournal);
    }

    void TearDown() override
    {
        // The recorder of a finished test is already destroyed here. A test whose merge never ends
        // the window, such as `NoRunMeansNoChange`, would otherwise leave a dangling pointer for
        // the next one.
        setConsolidationProgress(nullptr);
        OpenClientTest::TearDown();
    }

    // Writes marker values beside the listed columns, so that a test can tell whether the merge
    // touched them.
    static void fill(db::Database &books, const std::vector<Account> &accounts,
                     const std::vector<JournalRow> &journal)
    {
        for (const Account &a : accounts) {
            // 12.5 can't result from bookings of 100, so a balance that still has this value was
            // not rebuilt.
            books.exec(u"INSERT INTO K (Ktonr, Vkto, Bezeichnung, Saldo) VALUES (?, ?, ?, ?)"_s,
                       QVariantList{a.ktonr, a.vkto, a.bezeichnung, 12.5});
        }
        for (const JournalRow &r : journal) {
            // The text in `Data` is the change log, which a merge is expected to empty. The net
            // amount of 100 must survive it.
            books.exec(u"INSERT INTO J (Zaehler, Soll, Haben, UStSollkonto, USthabenkonto, "
                       "Kommentar, Nettobetrag, Data) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                       QVariantList{r.zaehler, r.soll, r.haben, r.ustSoll, r.ustHaben, r.kommentar,
                                    100.0, u"geändert"_s});
        }
    }

    // The number is appended directly to `tempvz()`; each folder holds a file of the same name,
    // `zeltov23.abs`.
    QString copyFolder(int i) const { return client.tempvz() + QString::number(i); }

    // The open client's file as the copy of client i of the run.
    void copyClientTo(std::initializer_list<int> clients)
    {
        // The client is closed while its file is copied and opened again afterwards, so the tests
        // go on with a usable `module`.
        close();
        for (const int i : clients) {
            ASSERT_TRUE(QDir().mkpath(copyFolder(i)));
            ASSERT_TRUE(QFile::copy(client.clientFile(), copyFolder(i) + u"/zeltov23.abs"_s));
        }
        open();
    }

    // Works on the file in the copy's folder, not on the open client, so `copyClientTo` must have
    // created that copy before.
    void changeCopy(int i, const QString &sql)
    {
        prepareFile(copyFolder(i) + u"/zeltov23.abs"_s,
                    [&](db::Database &database) { database.exec(sql); });
    }

    // Reads the table anew at each call. The order by `Ktonr` makes `back()` the account with the
    // highest number.
    std::vector<Account> accounts()
    {
        std::vector<Account> result;
        db::Query q(module->books(), u"SELECT Ktonr, Vkto, Bezeichnung FROM K ORDER BY Ktonr"_s);
        q.open();
        for (q.first(); !q.eof(); q.next())
            result.push_back(
                {q.field(0).asLargeInt(), q.field(1).asLargeInt(), q.field(2).asString()});
        return result;
    }

    // Ordered by `Zaehler`, so `back()` is the last row of the last client merged.
    std::vector<JournalRow> journal()
    {
        std::vector<JournalRow> result;
        db::Query q(module->books(), u"SELECT Zaehler, Soll, Haben, UStSollkonto, USthabenkonto, "
                                     "Kommentar FROM J ORDER BY Zaehler"_s);
        q.open();
        for (q.first(); !q.eof(); q.next())
            result.push_back({q.field(0).asLargeInt(), q.field(1).asLargeInt(),
                              q.field(2).asLargeInt(), q.field(3).asLargeInt(),
                              q.field(4).asLargeInt(), q.field(5).asString()});
        return result;
    }

    int count(const QString &sql) { return module->books().selectValue(sql).toInt(); }
};

// The empty description lets gmock build the failure text from the matcher's name and parameters.
MATCHER_P3(IsAccount, ktonr, vkto, bezeichnung, "")
{
    return arg.ktonr == ktonr && arg.vkto == vkto && arg.bezeichnung == bezeichnung;
}

// Leaves the comment out; the first test counts the comments with a query instead.
MATCHER_P5(IsRow, zaehler, soll, haben, ustSoll, ustHaben, "")
{
    return arg.zaehler == zaehler && arg.soll == soll && arg.haben == haben &&
           arg.ustSoll == ustSoll && arg.ustHaben == ustHaben;
}

TEST_F(ConsolidationTest, TwoCopiesOfAClientKeepTheirAccountsApart)
{
    copyClientTo({1, 2});
    // The special accounts of the second client differ, to show whose are taken.
    changeCopy(2, u"UPDATE K SET Bezeichnung = 'zweiter' WHERE Ktonr IN (9000, 9999)"_s);
    RecordedProgress progress;
    setConsolidationProgress(&progress);

    module->konsolidierung = 2;
    module->konsolidiere();

    // Client 1 has offset 0 and keeps its numbers. Client 2 adds 100,000,000, so 1200 under 1000
    // becomes 100001200 under 100001000. A summary account of 0 or -1 means none and ends up as 0
    // without a shift. 9000 and 9999 appear once, with the names from client 1.
    EXPECT_THAT(
        accounts(),
        ::testing::ElementsAre(
            IsAccount(1000, 0, u"Kasse gesamt"_s), IsAccount(1200, 1000, u"Bank"_s),
            IsAccount(1776, 0, u"Umsatzsteuer"_s), IsAccount(8400, 0, u"Erlöse"_s),
            IsAccount(9000, 0, u"Saldenvorträge"_s), IsAccount(9999, 0, u"Gewinn"_s),
            IsAccount(100001000, 0, u"Kasse gesamt"_s), IsAccount(100001200, 100001000, u"Bank"_s),
            IsAccount(100001776, 0, u"Umsatzsteuer"_s), IsAccount(100008400, 0, u"Erlöse"_s)));
    // The second client's rows continue the numbering at 4. An account of 0 stays 0, and 9000 and
    // 9999 are not shifted, but 1576 becomes 100001576.
    EXPECT_THAT(journal(),
                ::testing::ElementsAre(
                    IsRow(1, 1200, 8400, 0, 1776), IsRow(2, 9000, 1200, 0, 0),
                    IsRow(3, 0, 9999, 1576, 0), IsRow(4, 100001200, 100008400, 0, 100001776),
                    IsRow(5, 9000, 100001200, 0, 0), IsRow(6, 0, 9999, 100001576, 0)));
    // Zero hits mean that the change logs are gone and the amounts are unchanged. SQL would not
    // count a NULL in `Data` either.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM J WHERE Data <> '' OR Nettobetrag <> 100"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM J WHERE Kommentar = 'Verkauf'"_s), 2);
    // The balances the clients brought along were replaced by the rebuild.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM K WHERE Saldo = 12.5"_s), 0);

    // One text per client read and one for the processing; the blank at the end of the last text
    // belongs to it.
    EXPECT_THAT(progress.texts,
                ::testing::ElementsAre(u"Lese Buchhaltung 1 ..."_s, u"Lese Buchhaltung 2 ..."_s,
                                       u"Verarbeite konsolidierte Buchhaltung ... "_s));
    EXPECT_TRUE(progress.ended);
    EXPECT_EQ(consolidationProgress(), nullptr);
    // The data sets of the books are open on the merged rows.
    EXPECT_TRUE(module->J.active());
    EXPECT_TRUE(module->K.findKey({100001200}));
}

TEST_F(ConsolidationTest, RebuiltBalancesEqualTheSum)
{
    // No window is registered here, so this also runs the merge without a progress display.
    copyClientTo({1, 2});
    module->konsolidierung = 2;
    module->konsolidiere();

    // Each client's rows post 100 on their own accounts (1200 also on its summary account
    // 1000); 9999 is shared and takes both clients' rows; rows against 9000 are opening values
    // and not replayed.
    std::vector<QString> salden;
    db::Query q(module->books(), u"SELECT Ktonr, Saldo FROM K ORDER BY Ktonr"_s);
    q.open();
    for (; !q.eof(); q.next())
        salden.push_back(q.field(0).asString() + u'|' + QString::number(q.field(1).asFloat()));
    // Debits count as positive and credits as negative. 1200 keeps the 100 of row 1; if row 2 were
    // replayed too, its credit would bring the account to 0.
    EXPECT_THAT(salden,
                ::testing::ElementsAre(u"1000|100"_s, u"1200|100"_s, u"1776|0"_s, u"8400|-100"_s,
                                       u"9000|0"_s, u"9999|-200"_s, u"100001000|100"_s,
                                       u"100001200|100"_s, u"100001776|0"_s, u"100008400|-100"_s));
    // The turnover table holds the credit as a positive sum, 2 × 100, where the balance shows
    // -200.
    EXPECT_EQ(count(u"SELECT SUM(Haben) FROM KUMSATZ WHERE Ktonr = 9999"_s), 200);
}

TEST_F(ConsolidationTest, AMissingClientKeepsItsOffset)
{
    copyClientTo({1, 3});
    // 3 is the highest client number, not the number of copies. Folder 2 doesn't exist and has to
    // be skipped.
    module->konsolidierung = 3;
    module->konsolidiere();

    EXPECT_EQ(count(u"SELECT COUNT(*) FROM J"_s), 6);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM K WHERE Ktonr BETWEEN 100000000 AND 199999999"_s), 0);
    // The offset follows the client number, not the position among the copies found: client 3 gets
    // 200,000,000 although it is the second one read.
    EXPECT_THAT(accounts().back(), IsAccount(200008400, 0, u"Erlöse"_s));
    EXPECT_THAT(journal().back(), IsRow(6, 0, 9999, 200001576, 0));
}

TEST_F(ConsolidationTest, NoRunMeansNoChange)
{
    copyClientTo({1, 2});
    RecordedProgress progress;
    setConsolidationProgress(&progress);
    // With 0 or 1 there is nothing to merge, even though both copies are in place. The books keep
    // their change logs, and the window stays registered and open.
    for (const quint16 n : {0, 1}) {
        module->konsolidierung = n;
        module->konsolidiere();
        EXPECT_EQ(accounts().size(), clientAccounts.size()) << n;
        EXPECT_EQ(journal().size(), clientJournal.size()) << n;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM J WHERE Data = 'geändert'"_s), 3) << n;
    }
    EXPECT_TRUE(progress.texts.isEmpty());
    EXPECT_FALSE(progress.ended);
    EXPECT_EQ(consolidationProgress(), &progress);
}

// Client 22 shifts by 2,100,000,000: its small account numbers still fit the account fields, a
// number beyond 47,483,647 would not.
TEST_F(ConsolidationTest, TheTwentySecondClientStillFits)
{
    copyClientTo({1, 22});
    module->konsolidierung = 22;
    module->konsolidiere();

    EXPECT_THAT(accounts().back(), IsAccount(2100008400, 0, u"Erlöse"_s));
    EXPECT_THAT(journal().back(), IsRow(6, 0, 9999, 2100001576, 0));
    ASSERT_TRUE(module->K.findKey({2100001200}));
    // The reference to the summary account has to fit the field after the shift as well.
    EXPECT_EQ(module->K.fieldByName(u"Vkto"_s).asInteger(), 2100001000);
}

TEST_F(ConsolidationTest, AnAccountBeyondTheRangeEndsTheMergeAndChangesNothing)
{
    copyClientTo({1, 22});
    // 47,483,648 + 2,100,000,000 = 2,147,483,648, one more than a signed 32-bit number can hold.
    changeCopy(22, u"UPDATE K SET Ktonr = 47483648 WHERE Ktonr = 8400"_s);
    RecordedProgress progress;
    setConsolidationProgress(&progress);
    const std::vector<Account> accountsBefore = accounts();

    module->konsolidierung = 22;
    try {
        module->konsolidiere();
        // `FAIL` records the failure and returns from the test, so the handler below doesn't run
        // for it.
        FAIL() << "the merge went through";
    } catch (const db::DbError &e) {
        // The message names the account as it stands in the client's own books, and below also the
        // shifted number that doesn't fit.
        EXPECT_THAT(e.message().toStdString(),
                    ::testing::HasSubstr("Das Konto 47483648 der 22. Buchhaltung kann nicht "
                                         "übernommen werden"));
        EXPECT_THAT(e.message().toStdString(), ::testing::HasSubstr("2147483648"));
    }

    EXPECT_EQ(accounts().size(), accountsBefore.size());
    EXPECT_EQ(journal().size(), clientJournal.size());
    // The change logs are still there, so the failed merge did not clear them on the way.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM J WHERE Data = 'geändert'"_s), 3);
    EXPECT_TRUE(module->K.active());
    // The window has to be ended and unregistered on failure too, or it would stay open after the
    // error.
    EXPECT_TRUE(progress.ended);
    EXPECT_EQ(consolidationProgress(), nullptr);
}

TEST_F(ConsolidationTest, AClientFileThatCannotBeReadEndsTheMerge)
{
    copyClientTo({1});
    ASSERT_TRUE(QDir().mkpath(copyFolder(2)));
    QFile broken(copyFolder(2) + u"/zeltov23.abs"_s);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("Kein SQLite-Format");
    // Closing writes the buffered bytes to disk before the merge opens the file.
    broken.close();

    module->konsolidierung = 2;
    EXPECT_THROW(module->konsolidiere(), db::DbError);
    // Client 1 is readable, yet nothing of the run may remain in the open books.
    EXPECT_EQ(journal().size(), clientJournal.size());
    EXPECT_EQ(accounts().size(), clientAccounts.size());
}

} // namespace
} // namespace zelto::datamodule
