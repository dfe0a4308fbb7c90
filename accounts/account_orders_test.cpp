/*
 * Checks that each order sorts an open list over K and that missing position indexes are added on
 * demand, then the key made from typed text. The fixture replaces the accounts with four rows
 * whose insertion order matches none of the expected orders, so an unsorted list cannot pass by
 * chance.
 */
#include "accounts/account_orders.h"

#include "core/datamodule/test_client.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

class AccountOrdersTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        db::Database &books = module->books();
        books.exec(u"DELETE FROM K"_s);
        // Two pairs share a Bilpos, so the second index field, the account number, has to decide
        // between them.
        books.exec(
            u"INSERT INTO K (Ktonr, Bilpos, NewBilpos, Matchcode) VALUES"
            u" (1200, 130101, '1431000001', 'BANK'), (8400, 310101, '3111120101', 'ERLOESE'),"
            u" (1000, 130101, '1431000001', 'KASSE'), (4400, 310101, '1000000000', 'AUFWAND')"_s);
        // The rows were written by SQL past the open table K, which is therefore refreshed.
        module->K.refresh();
    }

    // The account numbers of `liste` in its order.
    static QList<int> nummern(db::Table &liste)
    {
        // Walks the list with its own cursor and leaves it at the end.
        QList<int> result;
        for (liste.first(); !liste.eof(); liste.next())
            result << liste.fieldByName(u"Ktonr"_s).asInteger();
        return result;
    }

    bool hatIndex(const QString &name)
    {
        // Searches by index name, while ordnungSetzen decides by fields; this also confirms the
        // name an added index receives.
        return module->books().tableDef(u"K"_s).findIndex(name) != nullptr;
    }
};

TEST_F(AccountOrdersTest, EachOrderSortsTheList)
{
    db::Table liste(module->books(), u"K"_s);
    liste.open();
    const struct {
        Kontenordnung ordnung;
        QList<int> erwartet;
    } faelle[] = {
        {Kontenordnung::Numerisch, {1000, 1200, 4400, 8400}},
        {Kontenordnung::Matchcode, {4400, 1200, 8400, 1000}},
        {Kontenordnung::Bilanzposition, {1000, 1200, 4400, 8400}},
        {Kontenordnung::EBilanz, {4400, 1000, 1200, 8400}},
    };
    for (const auto &fall : faelle) {
        // The same list goes through all orders, so each switch starts from the one before.
        ordnungSetzen(liste, module->K, fall.ordnung);
        EXPECT_TRUE(liste.active());
        EXPECT_EQ(nummern(liste), fall.erwartet) << indexfeldnamen(fall.ordnung).toStdString();
    }
}

// A client file of an older version without the two position indexes gains them when the order
// is chosen, and the list is sorted by them.
TEST_F(AccountOrdersTest, AMissingPositionIndexIsAddedToTheTable)
{
    db::Database &books = module->books();
    for (const db::IndexDef &index : books.tableDef(u"K"_s).indexes) {
        // Two checks are needed, since a name starting with NewBilpos does not start with Bilpos.
        if (index.fields.startsWith(u"Bilpos"_s, Qt::CaseInsensitive) ||
            index.fields.startsWith(u"NewBilpos"_s, Qt::CaseInsensitive))
            books.deleteIndex(u"K"_s, index.name);
    }
    // Without this the later check would prove nothing, as the index might have been there from
    // the start.
    ASSERT_FALSE(hatIndex(u"Kbilpos"_s));
    db::Table liste(books, u"K"_s);
    liste.open();
    ordnungSetzen(liste, module->K, Kontenordnung::Bilanzposition);
    EXPECT_TRUE(hatIndex(u"Kbilpos"_s));
    // The list was open before the index was added, so it must be open again afterwards.
    EXPECT_TRUE(liste.active());
    EXPECT_EQ(nummern(liste), (QList<int>{1000, 1200, 4400, 8400}));
    ordnungSetzen(liste, module->K, Kontenordnung::EBilanz);
    EXPECT_TRUE(hatIndex(u"Knewbilpos"_s));
    EXPECT_EQ(nummern(liste), (QList<int>{4400, 1000, 1200, 8400}));
    // Chosen again, nothing more is added.
    ordnungSetzen(liste, module->K, Kontenordnung::Bilanzposition);
    EXPECT_EQ(nummern(liste), (QList<int>{1000, 1200, 4400, 8400}));
}

TEST(MatchcodeKeyTest, TypedTextBecomesTheStoredForm)
{
    const struct {
        QString getippt;
        QString schluessel;
    } faelle[] = {
        {u"müller"_s, u"MUELLER"_s},
        {u"  Öl und Äpfel "_s, u"OEL UND AEPFEL"_s},
        {u"Straße"_s, u"STRASSE"_s},
        {u"Übertrag"_s, u"UEBERTRAG"_s},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(matchcodeSchluessel(fall.getippt), fall.schluessel);
}

} // namespace
} // namespace zelto::accounts
