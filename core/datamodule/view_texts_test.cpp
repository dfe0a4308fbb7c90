/*
 * Checks the display and entry texts against real data sets of an open client's books. The tests
 * open a table or query, attach the handlers and then work through the fields: `setText` stands
 * for typed input, `asInteger` and `asFloat` give the stored value, `displayText` what the user
 * would see. The order matters: handlers go on after opening because they attach to the fields of
 * an open data set, while the row hiding of the cost views and the calculated fields are set up
 * before it. Rows appended only to try a field are cancelled, whereas `exec` writes to the books
 * directly.
 */
#include "core/datamodule/view_texts.h"

#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

class ViewTextsTest : public OpenClientTest {
protected:
    // A view of `EMD` over `filter`, its texts attached.
    std::unique_ptr<db::Table> view(const QString &filter, SettingsView kind)
    {
        auto t = std::make_unique<db::Table>(module->books(), u"EMD"_s);
        t->setFilter(filter);
        t->setFiltered(true);
        // Only the two cost views share their numbers with rows of other kinds, and the hiding
        // must be in place before `open`.
        if (kind == SettingsView::KS || kind == SettingsView::KA)
            hideSharedNumberRows(*t);
        t->open();
        wireSettingsViewTexts(*t, kind);
        return t;
    }
};

// The stored number is the start of the kind's range plus the number typed: 200 for cost centres,
// 500 for cost types, 900 for account groups, 1100 for account classes. So 12 becomes 212 and is
// shown as 12 again. A group or class that is too large is cut to the last one: 250 to 199, stored
// as 1099, and 25 to 19, stored as 1119. Text that is no number counts as 0 for a cost centre but
// is refused for an account group.
TEST_F(ViewTextsTest, NumbersOfTheSettingsViews)
{
    struct Case {
        const char *name;
        SettingsView kind;
        QString getippt;
        int gespeichert; // -1: refused
        QString gezeigt;
    };
    const Case cases[] = {
        {"cost centre", SettingsView::KS, u"12"_s, 212, u"12"_s},
        {"cost centre from no number", SettingsView::KS, u"x"_s, 200, u"0"_s},
        {"cost type", SettingsView::KA, u"3"_s, 503, u"3"_s},
        {"account group above 199", SettingsView::KtoGr, u"250"_s, 1099, u"199"_s},
        {"account group no number", SettingsView::KtoGr, u"x"_s, -1, {}},
        {"account group negative", SettingsView::KtoGr, u"-3"_s, -1, {}},
        {"account class above 19", SettingsView::KtoKl, u"25"_s, 1119, u"19"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto t = view(u"Art >= 0"_s, c.kind);
        t->append();
        db::Field &art = t->fieldByName(u"Art"_s);
        // A refused entry must throw instead of storing a substitute, so there is no number or
        // text to compare.
        if (c.gespeichert < 0) {
            EXPECT_THROW(art.setText(c.getippt), db::DbError);
        } else {
            art.setText(c.getippt);
            EXPECT_EQ(art.asInteger(), c.gespeichert);
            EXPECT_EQ(art.displayText(), c.gezeigt);
        }
        // Drops the appended row, after a refusal too, so that the next case starts without a
        // pending one.
        t->cancel();
    }
}

TEST_F(ViewTextsTest, TextMacroLettersAndCostCentresWithoutRates)
{
    // Offset 25 from 800 must show as the capital Z and offset 50 as the small a.
    module->books().exec(u"INSERT INTO emd (art, ab, textb) VALUES (825, 0, 'z'), (850, 0, 'a')"_s);
    auto tm = view(u"(Art>=800) AND (Art<900)"_s, SettingsView::TM);
    ASSERT_TRUE(tm->locate(u"Art"_s, {825}));
    EXPECT_EQ(tm->fieldByName(u"Art"_s).displayText(), u"Z"_s);
    ASSERT_TRUE(tm->locate(u"Art"_s, {850}));
    EXPECT_EQ(tm->fieldByName(u"Art"_s).displayText(), u"a"_s);

    module->setkaks(200, 5, u"Lager"_s);
    auto ks = view(u"(Art>=200)AND(Art<500)"_s, SettingsView::KS);
    QStringList shown;
    for (ks->first(); !ks->eof(); ks->next())
        shown << ks->fieldByName(u"Art"_s).displayText() + u' ' +
                     ks->fieldByName(u"textb"_s).asString();
    // The view spans 200 to 499, so a rate row left visible there would appear as a further entry
    // and fail the comparison. The cost centre itself is stored as 205 and shown as 5.
    EXPECT_EQ(shown, QStringList{u"5 Lager"_s});
}

TEST_F(ViewTextsTest, CurrencyStatementAndFilingTexts)
{
    auto waehrungen = std::make_unique<db::Table>(module->books(), u"EMD"_s);
    waehrungen->open();
    wireCurrencyTexts(*waehrungen, *module, true);
    waehrungen->append();
    db::Field &wert = waehrungen->fieldByName(u"WertA"_s);
    // The system currency is shown as the inverse of what is stored, so typing 1,95583 stores
    // about 0.5113, and a stored 0.5 further down reads as 2.
    wert.setText(u"1,95583"_s);
    EXPECT_NEAR(wert.asFloat(), 1 / 1.95583, 1e-12);
    // Text that is no number falls back to the neutral rate 1.
    wert.setText(u"abc"_s);
    EXPECT_DOUBLE_EQ(wert.asFloat(), 1);
    wert.setAsFloat(0.5);
    EXPECT_EQ(wert.displayText(), u"2"_s);
    waehrungen->cancel();

    EXPECT_EQ(standardgruppenname(0), u"---"_s);
    EXPECT_EQ(standardgruppenname(20), u"Barvermögen"_s);
    EXPECT_EQ(standardgruppenname(72), u"Abgeführte Umsatzsteuer"_s);
    EXPECT_EQ(standardgruppenname(73), QString());

    auto fa = std::make_unique<db::Table>(module->books(), u"FATexte"_s);
    fa->open();
    wireFaTexteTexts(*fa);
    fa->append();
    fa->fieldByName(u"Art"_s).setAsInteger(2);
    fa->fieldByName(u"Belegart"_s).setAsInteger(2);
    EXPECT_EQ(fa->fieldByName(u"Art"_s).displayText(), u"EÜR"_s);
    EXPECT_EQ(fa->fieldByName(u"Belegart"_s).displayText(), u"Elster Pdf Bestätigung"_s);
    // A code without a name gives an empty text, not the bare number.
    fa->fieldByName(u"Art"_s).setAsInteger(9);
    EXPECT_EQ(fa->fieldByName(u"Art"_s).displayText(), QString());
    fa->cancel();
}

TEST_F(ViewTextsTest, OpenItemListShowsBalanceTextsAndDailyRunningAccount)
{
    module->books().exec(u"DELETE FROM OP"_s);
    // The running account's row carries day number 2 as its due date, far before 1980, which makes
    // it "täglich". Its `Re` of -1 also puts it first in the query's order.
    module->books().exec(u"INSERT INTO OP (Kunde, Re, Verzug, Offen, Ref, bunr) VALUES"
                         " (10000, -1, 2, -12.5, 'lfd. Verrechnung', 0),"
                         " (10000, 7, ?, 60, 'RE7', 1)"_s,
                         QVariantList{routines::sicheresdatum(2025, 3, 1)});
    db::Query q(module->books(), u"SELECT kunde, verzug, offen, ref FROM op ORDER BY re"_s);
    q.open();
    // The factor 2 makes the conversion visible: -12.5 becomes 25,00 with H for the negative side,
    // and 60 becomes 120,00 with S.
    wireOplisteTexts(q, [] { return 2.0; });
    EXPECT_EQ(q.fieldByName(u"verzug"_s).displayText(), u"täglich"_s);
    EXPECT_EQ(q.fieldByName(u"offen"_s).displayText(), u"25,00 H"_s);
    q.next();
    EXPECT_EQ(q.fieldByName(u"verzug"_s).displayText(), u"01.03.2025"_s);
    EXPECT_EQ(q.fieldByName(u"offen"_s).displayText(), u"120,00 S"_s);
}

TEST_F(ViewTextsTest, DunningStageOfARow)
{
    auto mahn = std::make_unique<db::Table>(module->books(), u"MAHN"_s);
    // Calculated fields have to exist before the table opens; the handlers attached afterwards
    // fill them.
    for (const QString &name : {u"Kundenname"_s, u"mahndatum"_s})
        mahn->addCalculatedField(
            name, name == u"Kundenname"_s ? db::FieldType::String : db::FieldType::Date, 60);
    mahn->addCalculatedField(u"Tage"_s, db::FieldType::Integer);
    mahn->addCalculatedField(u"Mahnbetrag"_s, db::FieldType::Float);
    mahn->addCalculatedField(u"Mahnart"_s, db::FieldType::Integer);
    const int heute = routines::heute();
    module->books().exec(u"DELETE FROM MAHN"_s);
    // The first reminder has a date and the amount 10, the next stage an amount of 20 but the date
    // 0. The row therefore stands at stage 1M: the amount is 20, neither 10 nor the sum 30, and
    // today stands in for the missing date.
    module->books().exec(u"INSERT INTO MAHN (Kunde, Re, Verzug, Edat, Ebetr, \"1Mdat\", \"1Mbetr\")"
                         " VALUES (10000, 1, ?, ?, 10, 0, 20)"_s,
                         QVariantList{heute - 30, heute - 20});
    mahn->open();
    wireMahnTexts(*mahn, *module);
    mahn->first();
    EXPECT_EQ(mahn->fieldByName(u"Tage"_s).asInteger(), 30);
    EXPECT_DOUBLE_EQ(mahn->fieldByName(u"Mahnbetrag"_s).asFloat(), 20);
    EXPECT_EQ(mahn->fieldByName(u"Mahnart"_s).displayText(), u"1M"_s);
    EXPECT_EQ(mahn->fieldByName(u"mahndatum"_s).asDate(), heute);
}

} // namespace
} // namespace zelto::datamodule
