/*
 * Checks that the records and the cost names stored under the same numbers leave each other alone.
 * The tests put cost rows straight into the table, write records through the functions under test,
 * and then look from both sides: through the record readers and through the module's cost names or
 * cost views. Counting the rows of a number shows whether both kinds are still there. One test
 * covers the conversion between lines and text by itself.
 */
#include "core/datamodule/partner_records.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

class PartnerRecordsTest : public OpenClientTest {
protected:
    db::Database &books() { return module->books(); }
    // A cost type or cost centre as the views and the migration leave it: no date.
    void costRow(int art, const QString &name, const QString &descr = {})
    {
        books().exec(u"INSERT INTO EMD (Art, ab, texta, textb, descr) VALUES (?, 0, ?, ?, ?)"_s,
                     QVariantList{art, name.left(10), name, descr});
    }
    // Reads the stored text directly, so a test can see the raw line ends that `readPartnerRecord`
    // would split away.
    QString textbOf(int art, const QString &descr)
    {
        return books()
            .selectValue(u"SELECT textb FROM EMD WHERE Art = ? AND descr = ?"_s,
                         QVariantList{art, descr})
            .toString();
    }
    // Collects the numbers in the order the view delivers them; the walk leaves the view at its
    // end.
    static QList<int> arts(db::DataSet &view)
    {
        QList<int> values;
        for (view.first(); !view.eof(); view.next())
            values.append(view.fieldByName(u"Art"_s).asInteger());
        return values;
    }
};

TEST_F(PartnerRecordsTest, LinesEndInCrLfAndReadBackWhateverTheLineEnd)
{
    // The empty middle line must survive, since the readers find values by their position in the
    // list.
    EXPECT_EQ(recordText({u"a"_s, QString(), u"c"_s}), u"a\r\n\r\nc\r\n"_s);
    const struct {
        const char *name;
        QString text;
        QStringList lines;
    } cases[] = {
        {"CR LF", u"a\r\n\r\nc\r\n"_s, {u"a"_s, QString(), u"c"_s}},
        {"no end after the last line", u"a\r\nb"_s, {u"a"_s, u"b"_s}},
        {"LF", u"a\nb\n"_s, {u"a"_s, u"b"_s}},
        {"empty", QString(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recordLines(c.text), c.lines);
    }
}

TEST_F(PartnerRecordsTest, PartnerParentAndBusinessIdKeepToTheirOwnRows)
{
    // Cost type 1, cost type 0 and cost centre 40 are there first.
    costRow(501, u"Vertrieb"_s, u"Kostenart"_s);
    // This row has an empty description, so the parent record under 500 must be told apart from a
    // cost type without any label.
    costRow(500, u"Allgemein"_s);
    costRow(240, u"Lager"_s, u"Kostenstelle"_s);
    // Rows with these numbers exist already, but none has a record's description, so the readers
    // find nothing.
    EXPECT_FALSE(readPartnerRecord(books(), 1));
    EXPECT_FALSE(readParentRecord(books()));
    EXPECT_EQ(readBusinessId(books()), QString());

    writePartnerRecord(books(), 1, {u"01.01.2020"_s, QString(), u"Anna Berg"_s});
    // The second write must replace the first; the row count of 501 below would otherwise be 3
    // instead of 2, one cost type and one partner.
    writePartnerRecord(books(), 1, {u"01.01.2020"_s, QString(), u"Anna Berg-Maier"_s});
    writeParentRecord(books(), {u"Holding AG"_s});
    writeBusinessId(books(), u"DE123456789-00001"_s);

    EXPECT_EQ(readPartnerRecord(books(), 1),
              (QStringList{u"01.01.2020"_s, QString(), u"Anna Berg-Maier"_s}));
    EXPECT_EQ(readParentRecord(books()), QStringList{u"Holding AG"_s});
    EXPECT_EQ(readBusinessId(books()), u"DE123456789-00001"_s);
    EXPECT_EQ(partnerNumbers(books()), QList<int>{1});
    EXPECT_EQ(rowsOf(501), 2);
    // The cost names are untouched and still read as names.
    EXPECT_EQ(module->getkostenartkontenname(1), u"Vertrieb"_s);
    EXPECT_EQ(module->getkostenartkontenname(0), u"Allgemein"_s);
    EXPECT_EQ(module->getkostenstellekontenname(40, false), u"Lager"_s);

    // Naming the cost types and the cost centre again leaves the records as they are.
    module->setkaks(500, 1, u"Vertrieb Nord"_s);
    // Cost type 0 shares number 500 with the parent record, so this renaming is the one that could
    // hit it.
    module->setkaks(500, 0, u"Verwaltung"_s);
    module->setkaks(200, 40, u"Lager Süd"_s);
    EXPECT_EQ(readPartnerRecord(books(), 1)->value(2), u"Anna Berg-Maier"_s);
    EXPECT_EQ(readParentRecord(books()), QStringList{u"Holding AG"_s});
    EXPECT_EQ(readBusinessId(books()), u"DE123456789-00001"_s);
    EXPECT_EQ(module->getkostenartkontenname(1), u"Vertrieb Nord"_s);
    EXPECT_EQ(module->getkostenstellekontenname(40, false), u"Lager Süd"_s);
}

TEST_F(PartnerRecordsTest, AFileWithBothKindsUnderOneNumberKeepsBothWhenOpened)
{
    costRow(502, u"Vertrieb"_s);
    costRow(240, u"Lager"_s);
    writePartnerRecord(books(), 2, {u"x"_s});
    writeBusinessId(books(), u"W-1"_s);
    // A second row of a plain number is dropped at the opening, as before.
    books().exec(u"INSERT INTO EMD (Art, ab, texta) VALUES (64, 45000, 'alt')"_s);
    // Number 64 is no record number, so its two rows are real duplicates, unlike the pairs under
    // 502 and 240.
    books().exec(u"INSERT INTO EMD (Art, ab, texta) VALUES (64, 0, 'neu')"_s);
    reopen();
    // Partner 2 and cost type 2 both sit under 502 and have to survive the clean-up at opening.
    EXPECT_EQ(rowsOf(502), 2);
    EXPECT_EQ(rowsOf(240), 2);
    EXPECT_EQ(rowsOf(64), 1);
    EXPECT_EQ(readPartnerRecord(books(), 2), QStringList{u"x"_s});
    EXPECT_EQ(module->getkostenartkontenname(2), u"Vertrieb"_s);
    EXPECT_EQ(readBusinessId(books()), u"W-1"_s);
}

TEST_F(PartnerRecordsTest, CostViewsNeitherListNorNumberOverTheRecords)
{
    // Starting from an empty table makes the lists and the next free number below predictable.
    books().exec(u"DELETE FROM EMD"_s);
    costRow(500, u"Allgemein"_s);
    writeParentRecord(books(), {u"Holding AG"_s});
    writePartnerRecord(books(), 1, {u"Anna"_s});
    writePartnerRecord(books(), 2, {u"Bert"_s});
    writeBusinessId(books(), u"W-1"_s);
    costRow(241, u"Lager"_s);
    TD_B1 b1(*module);
    b1.KA.open();
    // The parent row also has number 500, yet the view shows 500 once and leaves out 501 and 502.
    EXPECT_EQ(arts(b1.KA), QList<int>{500});
    b1.KS.open();
    EXPECT_EQ(arts(b1.KS), QList<int>{241});

    // A new cost type takes a number that no record holds.
    b1.KA.append();
    ASSERT_EQ(b1.KA.state(), db::DataSetState::Edit);
    // The view itself shows only 500, but 501 and 502 belong to partners 1 and 2, so the new cost
    // type must get 503. The number is already set before the post.
    EXPECT_EQ(b1.KA.fieldByName(u"Art"_s).asInteger(), 503);
    b1.KA.fieldByName(u"textb"_s).setAsString(u"Werkstatt"_s);
    b1.KA.post();
    EXPECT_EQ(arts(b1.KA), (QList<int>{500, 503}));
    EXPECT_EQ(readPartnerRecord(books(), 1), QStringList{u"Anna"_s});
    // Partner 2 holds the highest record number, right below the new cost type; its text must be
    // unchanged down to the line end.
    EXPECT_EQ(textbOf(502, partnerRecordDescription), u"Bert\r\n"_s);
}

} // namespace
} // namespace zelto::datamodule
