/*
 * Checks the texts and lists that are offered for accounts, cost types and cost centres. The
 * cost-object texts are split by static methods and need no client; the other tests run on an open
 * client. Each of those first removes the rows it depends on and inserts its own, so exact lists,
 * numbers and fallback texts can be expected. Names are written through setkaks or by SQL and read
 * back through the module's lookups.
 */
#include "core/datamodule/client_data_module.h"

#include "core/datamodule/test_client.h"
#include "platform/db/database.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// `A` opens the cost types and `S` the cost centres. An entry without a share takes what is left
// of 100: in "A3(60)7S5" entry 7 gets 100 - 60 = 40, and 5, alone in its half, gets 100. The blank
// after each entry is part of the result.
TEST(CostObjectText, Halves)
{
    const struct {
        QString text;
        QString ka;
        QString ks;
    } cases[] = {
        {u""_s, u""_s, u""_s},
        {u"A0S0"_s, u"0(100%) "_s, u"0(100%) "_s},
        {u"A3(60)7(40)S12"_s, u"3(60%) 7(40%) "_s, u"12(100%) "_s},
        {u"A3(60)7S5"_s, u"3(60%) 7(40%) "_s, u"5(100%) "_s},
        // Every entry with its share closed: the slot after the last one is left with 0 %.
        {u"A1(50)2(50)S3"_s, u"1(50%) 2(50%) "_s, u"3(100%) "_s},
        {u"A1(20)2(20)3(20)4(20)5S7(50)8"_s, u"1(20%) 2(20%) 3(20%) 4(20%) 5(20%) "_s,
         u"7(50%) 8(50%) "_s},
        {u"A3(100)S1"_s, u"3(100%) "_s, u"1(100%) "_s},
        // Shares above 100 leave nothing for the last entry instead of wrapping round.
        {u"A3(60)4(60)5S1"_s, u"3(60%) 4(60%) "_s, u"1(100%) "_s},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TD_C1::getka(c.text), c.ka) << c.text.toStdString();
        EXPECT_EQ(TD_C1::getks(c.text), c.ks) << c.text.toStdString();
    }
}

class AccountListsTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        accounts().exec(u"DELETE FROM K"_s);
    }
    db::Database &accounts() { return module->K.database(); }
    // Ktoart is 2 for all accounts, even for the summary account of kind 3, so a list that
    // filtered by Ktoart instead of Isvkto would fail.
    void addAccount(int nr, int isvkto = 0, const QString &name = {})
    {
        accounts().exec(
            u"INSERT INTO K (Ktonr, Ktoart, Isvkto, Bezeichnung) VALUES (:nr, 2, :v, :b)"_s,
            QVariantMap{{u"nr"_s, nr}, {u"v"_s, isvkto}, {u"b"_s, name}});
    }
};

TEST_F(AccountListsTest, SummaryAccountLists)
{
    // Inserted out of order to prove the sorting by number; 4400 is no summary account and must
    // not appear in any list.
    addAccount(9300, 3, u"Debitoren"_s);
    addAccount(9100, 2, u"Erlöse"_s);
    addAccount(9200, 2, u"Aufwand"_s);
    addAccount(4400);

    // The old entry shows that the list is emptied first, not appended to.
    QStringList liste{u"alt"_s};
    module->getvktnlist(2, liste);
    EXPECT_EQ(liste, (QStringList{u"9100  Erlöse"_s, u"9200  Aufwand"_s}));
    module->getvktnlist(1, liste);
    EXPECT_TRUE(liste.isEmpty());

    module->getvktolist(3, false, liste);
    EXPECT_EQ(liste, (QStringList{u"keine Verdichtung"_s, u"9300  Debitoren"_s}));
    // A summary account is offered no further summary account, and kind 1 has none either; just
    // the fixed first entry remains.
    module->getvktolist(3, true, liste);
    EXPECT_EQ(liste, QStringList{u"keine Verdichtung"_s});
    module->getvktolist(1, false, liste);
    EXPECT_EQ(liste, QStringList{u"keine Verdichtung"_s});

    module->getvktoliste(liste);
    EXPECT_EQ(liste, (QStringList{u"gleichgültig"_s, u"9100 Erlöse"_s, u"9200 Aufwand"_s,
                                  u"9300 Debitoren"_s}));
}

TEST_F(AccountListsTest, NextFreeAccountNumber)
{
    // With no accounts and start 0 there is no smallest number to begin from, so both directions
    // answer 1.
    EXPECT_EQ(module->nextfreek(true, 0), 1);
    EXPECT_EQ(module->nextfreek(false, 0), 1);
    for (int nr : {1, 1000, 1001, 1003, 900000})
        addAccount(nr);
    // Start 0 stands for the smallest number, here 1, so the next free one is 2. The start itself
    // is never the answer: 5000 is free, yet 5001 comes back. Downwards from 2, 1 is taken, the
    // count wraps to 900000, which is taken too, and ends at 899999.
    const struct {
        bool up;
        int start;
        int next;
    } cases[] = {
        {true, 0, 2},       {true, 1000, 1002}, {true, 1003, 1004}, {false, 1003, 1002},
        {false, 1001, 999}, {false, 1, 899999}, {false, 2, 899999}, {true, 5000, 5001},
    };
    for (const auto &c : cases)
        EXPECT_EQ(module->nextfreek(c.up, c.start), c.next) << c.up << ' ' << c.start;
}

TEST_F(AccountListsTest, CostNamesAndCombos)
{
    // Covers both number ranges, 200 + n and 500 + n for n from 0 to 255.
    module->books().exec(u"DELETE FROM emd WHERE art BETWEEN 200 AND 755"_s);
    module->setkaks(500, 3, u"Material"_s);
    module->setkaks(200, 12, u"Verwaltung Hauptsitz"_s);
    // The second write for the same number must update the row, not add one.
    module->setkaks(500, 3, u"Material und Waren"_s);
    EXPECT_EQ(rowsOf(503), 1);
    EXPECT_EQ(module->books().selectValue(u"SELECT descr FROM emd WHERE art = 212"_s),
              u"Kostenart, -stelle"_s);
    EXPECT_EQ(module->getkostenstellekontenname(12, false), u"Verwaltung Hauptsitz"_s);

    // Cost centres show the short name, the first 10 characters: "Verwaltung Hauptsitz" becomes
    // "Verwaltung". Cost types keep the full text.
    EXPECT_EQ(module->kaformat(3), u"003 Material und Waren"_s);
    EXPECT_EQ(module->ksformat(12), u"012 Verwaltung"_s);

    QStringList liste;
    // Values up to 5 list cost types, higher ones cost centres. The list index equals the number,
    // so entry 3 belongs to cost type 3.
    module->fillkakscombos(1, liste);
    ASSERT_EQ(liste.size(), 256);
    EXPECT_EQ(liste[3], u"003 Material und Waren"_s);
    EXPECT_EQ(liste[255], u"255 " + module->getkostenartkontenname(255));
    module->fillkakscombos(6, liste);
    ASSERT_EQ(liste.size(), 256);
    EXPECT_EQ(liste[12], u"012 Verwaltung"_s);
    EXPECT_EQ(liste[0], u"000 " + module->getkostenstellekontenname(0, true));
}

TEST_F(AccountListsTest, GroupClassAndChartNames)
{
    // Groups are stored at 900 + n and classes at 1100 + n. The rows for 5 are removed so that the
    // fallback, a single blank, can be seen.
    module->books().exec(u"DELETE FROM emd WHERE art IN (904, 1104, 905, 1105)"_s);
    module->books().exec(u"INSERT INTO emd (art, texta, textb) VALUES "
                         "(904, '', 'Gruppe vier'), (1104, '', 'Klasse vier')"_s);
    EXPECT_EQ(module->getgruppennamen(4), u"Gruppe vier"_s);
    EXPECT_EQ(module->getklassennamen(4), u"Klasse vier"_s);
    EXPECT_EQ(module->getgruppennamen(5), u" "_s);
    EXPECT_EQ(module->getklassennamen(5), u" "_s);

    db::Database &chart = module->Rahmen.database();
    chart.exec(u"DELETE FROM Rahmen WHERE KR = 77"_s);
    chart.exec(u"INSERT INTO Rahmen (KR, Art, Nr, Text, Akt) VALUES "
               "(77, 3, 4, 'Betriebliche Erträge', 0), (77, 2, 4, 'Umsatzerlöse', 0)"_s);
    EXPECT_EQ(module->getk1text(77, 4), u"Betriebliche Erträge"_s);
    EXPECT_EQ(module->getk2text(77, 4), u"Umsatzerlöse"_s);
    // A missing chart heading gives an empty text, unlike the blank for groups and classes.
    EXPECT_EQ(module->getk1text(77, 5), u""_s);
    EXPECT_EQ(module->getk2text(78, 4), u""_s);
}

} // namespace
} // namespace zelto::datamodule
