/*
 * Exercises the VAT table handlers through live data sets over a test client's books. Each test
 * sets up a fresh module with known accounts for cases 3 and 4, then types rates as text, so
 * values pass through text parsing, the checks before storing, the index calculation and the
 * seeding of tax accounts. Results are read partly from the data sets, which show one rate key,
 * and partly by direct SQL, which sees the stored rows whatever the filter. The remaining tests
 * cover calculated fields, refused inserts and the display texts.
 */
#include "core/datamodule/vat_table_rules.h"

#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// The rules as the journal data module carries them over its own VAT data sets.
class VatTableRulesTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        db::Database &books = module->books();
        // Seeding looks up the accounts of cases 3 and 4 by `Schl` and takes one row, so existing
        // rows go first to leave 3806 and 1406 as the sole answers.
        books.exec(u"DELETE FROM ustcases WHERE Schl IN (3, 4)"_s);
        books.exec(u"INSERT INTO ustcases (Schl, UStFall, Satz, UStKonto, Nr) VALUES"
                   " (3, 'Umsatzsteuer', 1, 3806, 3), (4, 'Vorsteuer', 1, 1406, 4)"_s);
        b1 = std::make_unique<TD_B1>(*module);
        ustst = &b1->USTST;
        ustcases = &b1->USTCASES;
        ustbmktn = &b1->USTBMKTN;
        ustsaktn = &b1->USTSAKTN;
        rules = &b1->vatTables();
        // Opening comes after the rules are attached, because the calculated fields are added to
        // closed tables and the `afterOpen` handlers set the field texts.
        for (db::Table *t : {ustst, ustcases, ustbmktn, ustsaktn})
            t->open();
    }
    void TearDown() override
    {
        // The module object goes before the client it was built on; the table pointers and `rules`
        // point into it and must not be used afterwards.
        b1.reset();
        OpenClientTest::TearDown();
    }

    // Types a rate valid from 1 January of `jahr` into a new row of the key shown.
    void neuerSatz(const QString &text, int jahr)
    {
        ustst->append();
        ustst->fieldByName(u"Ab"_s).setAsDate(routines::sicheresdatum(jahr, 1, 1));
        // `setText` runs the percent parser, so "19" is stored as 0.19; `setAsFloat` would bypass
        // that rule.
        ustst->fieldByName(u"Satz"_s).setText(text);
        try {
            ustst->post();
        } catch (const db::Abort &) {
            // A discarded rate stops the post silently.
        }
    }

    int satzzeilen(int art)
    {
        return module->books()
            .selectValue(u"SELECT COUNT(*) FROM USTST WHERE Art = ?"_s, QVariantList{art})
            .toInt();
    }
    // The tax-account rows of a rate index as "case:account", in case order.
    QStringList steuerkonten(int satzindex)
    {
        db::Query q(module->books(), u"SELECT Fall, Konto FROM ustsaktn WHERE Satzindex = :s"
                                     " ORDER BY Fall"_s);
        q.setParam(u"s"_s, satzindex);
        q.open();
        QStringList result;
        for (; !q.eof(); q.next())
            result << q.field(0).asString() + u':' + q.field(1).asString();
        return result;
    }

    std::unique_ptr<TD_B1> b1;
    db::Table *ustst = nullptr;
    db::Table *ustcases = nullptr;
    db::Table *ustbmktn = nullptr;
    db::Table *ustsaktn = nullptr;
    VatTableRules *rules = nullptr;
};

TEST_F(VatTableRulesTest, NewStandardRateGetsItsIndexAndTaxAccounts)
{
    neuerSatz(u"19"_s, 2031);
    EXPECT_DOUBLE_EQ(ustst->fieldByName(u"Satz"_s).asFloat(), 0.19);
    EXPECT_EQ(ustst->fieldByName(u"Satz"_s).displayText(), u"19"_s);
    // 0.19 * 1000000 = 190000, plus rate key 1, the default `Tag`.
    EXPECT_EQ(ustst->fieldByName(u"Schl"_s).asInteger(), 190001);

    // Default rows are seeded only for an index that has none, so leftovers under 210001 would
    // keep the expected rows from being written.
    module->books().exec(u"DELETE FROM ustsaktn WHERE Satzindex = 210001"_s);
    neuerSatz(u"21"_s, 2032);
    // Output-tax cases carry the account of case 3, input-tax cases that of case 4, and 41, 42, 53
    // and 55 carry 0. Case 72 stands last in the seeding table but sorts before 73 here.
    const QStringList expected = {u"16:3806"_s, u"17:3806"_s, u"18:3806"_s, u"19:3806"_s,
                                  u"24:3806"_s, u"29:1406"_s, u"30:1406"_s, u"31:1406"_s,
                                  u"41:0"_s,    u"42:0"_s,    u"53:0"_s,    u"55:0"_s,
                                  u"62:1406"_s, u"63:3806"_s, u"72:1406"_s, u"73:3806"_s,
                                  u"74:3806"_s, u"76:3806"_s, u"79:3806"_s};
    EXPECT_EQ(steuerkonten(210001), expected);
    // A second row of the same rate adds none.
    neuerSatz(u"21"_s, 2033);
    EXPECT_EQ(steuerkonten(210001).size(), 19);
}

TEST_F(VatTableRulesTest, ZeroRateIsStoredAndNonsenseIsRefused)
{
    const int vorher = satzzeilen(1);
    neuerSatz(u"0"_s, 2031);
    EXPECT_EQ(satzzeilen(1), vorher + 1);
    // A rate of 0 contributes nothing, so the index is just the rate key: 0 + 1.
    EXPECT_EQ(ustst->fieldByName(u"Schl"_s).asInteger(), 1);
    EXPECT_EQ(steuerkonten(1).size(), 19);

    // Below 1 % (other than 0): refused with a message, the new row stays to be corrected.
    ustst->append();
    ustst->fieldByName(u"Ab"_s).setAsDate(routines::sicheresdatum(2032, 1, 1));
    ustst->fieldByName(u"Satz"_s).setText(u"0,5"_s);
    try {
        ustst->post();
        ADD_FAILURE() << "0,5 % stored";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), u"Ein Steuersatz von 0,5 % wird nicht gespeichert: ein Satz "
                               u"beträgt 0 % oder mindestens 1 %."_s);
    }
    EXPECT_EQ(satzzeilen(1), vorher + 1);
    // The refusal is thrown before the row is written, so the insert is still pending and has to
    // be cancelled before the next step.
    EXPECT_EQ(ustst->state(), db::DataSetState::Insert);
    ustst->cancel();

    // A text that is no number is refused with a message; the value stays.
    ustst->edit();
    EXPECT_THROW(ustst->fieldByName(u"Satz"_s).setText(u"abc"_s), db::DbError);
    EXPECT_DOUBLE_EQ(ustst->fieldByName(u"Satz"_s).asFloat(), 0);
    ustst->cancel();

    // A second rate of the same kind and date is refused with a message, also when a stored
    // row is moved onto the date of another.
    ustst->append();
    // This date already belongs to the 0 % row. For an insert the remembered row id is 0, so the
    // duplicate query passes over no stored row.
    ustst->fieldByName(u"Ab"_s).setAsDate(routines::sicheresdatum(2031, 1, 1));
    ustst->fieldByName(u"Satz"_s).setText(u"20"_s);
    EXPECT_THROW(ustst->post(), db::DbError);
    ustst->cancel();
    neuerSatz(u"21"_s, 2033);
    ustst->edit();
    ustst->fieldByName(u"Ab"_s).setAsDate(routines::sicheresdatum(2031, 1, 1));
    // The query skips the edited row by its row id but still finds the 0 % row of 2031.
    EXPECT_THROW(ustst->post(), db::DbError);
    ustst->cancel();
    EXPECT_EQ(satzzeilen(1), vorher + 2);
    // Changing the rate of a stored row keeps its date.
    ustst->edit();
    ustst->fieldByName(u"Satz"_s).setText(u"22"_s);
    // The sole row with this date is the edited one, which the duplicate test passes over. The
    // index is recomputed on each post: 220000 + 1.
    ustst->post();
    EXPECT_EQ(ustst->fieldByName(u"Schl"_s).asInteger(), 220001);
}

TEST_F(VatTableRulesTest, OtherKeysGetNoTaxAccountsAndTheViewShowsOneKey)
{
    // The key must be set before the row is appended, since a new row copies `Tag` into `Art`.
    rules->setTag(3);
    // The whole table is counted, so a row seeded under any index would show up.
    const int vorher = module->books().selectValue(u"SELECT COUNT(*) FROM ustsaktn"_s).toInt();
    neuerSatz(u"10,7"_s, 2031);
    EXPECT_EQ(ustst->fieldByName(u"Art"_s).asInteger(), 3);
    EXPECT_EQ(ustst->fieldByName(u"Schl"_s).asInteger(), 107003);
    EXPECT_EQ(ustst->fieldByName(u"Satz"_s).displayText(), u"10,7"_s);
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM ustsaktn"_s).toInt(), vorher);
    int shown = 0;
    for (ustst->first(); !ustst->eof(); ustst->next()) {
        EXPECT_EQ(ustst->fieldByName(u"Art"_s).asInteger(), 3);
        ++shown;
    }
    // The SQL count ignores the filter, so equality shows that the view drops no row of key 3.
    EXPECT_EQ(shown, satzzeilen(3));
}

TEST_F(VatTableRulesTest, DeletingARateRemovesOnlyItsRows)
{
    rules->setTag(2);
    module->books().exec(u"DELETE FROM ustsaktn WHERE Satzindex IN (60002, 80002)"_s);
    neuerSatz(u"6"_s, 2031);
    neuerSatz(u"6"_s, 2032);
    neuerSatz(u"8"_s, 2033);
    ASSERT_EQ(steuerkonten(60002).size(), 19);
    const auto deleteRow = [&](int jahr) {
        // A failed `ASSERT_TRUE` leaves just this lambda, so the delete is skipped while the test
        // itself runs on.
        ASSERT_TRUE(ustst->locate(u"Art;Ab"_s, {2, routines::sicheresdatum(jahr, 1, 1)}));
        ustst->deleteRecord();
    };
    // The index still serves the other 6 % row.
    deleteRow(2031);
    // The count is taken before the row goes: two rows share 60002, so its accounts stay. The next
    // delete counts one and removes them.
    EXPECT_EQ(steuerkonten(60002).size(), 19);
    deleteRow(2032);
    EXPECT_TRUE(steuerkonten(60002).isEmpty());
    EXPECT_EQ(steuerkonten(80002).size(), 19);
}

TEST_F(VatTableRulesTest, TaxAccountViewRefusesNewRowsAndShowsRates)
{
    const int vorher = module->books().selectValue(u"SELECT COUNT(*) FROM ustsaktn"_s).toInt();
    EXPECT_THROW(ustsaktn->append(), db::Abort);
    EXPECT_EQ(ustsaktn->state(), db::DataSetState::Browse);
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM ustsaktn"_s).toInt(), vorher);
    // The rate shown is not stored in this row; it is calculated from `Satzindex` and formatted as
    // percent.
    ASSERT_TRUE(ustsaktn->locate(u"Satzindex"_s, {190001}));
    EXPECT_EQ(ustsaktn->fieldByName(u"satz"_s).displayText(), u"19"_s);
}

TEST_F(VatTableRulesTest, CaseAccountAndProcedureTexts)
{
    module->books().exec(u"UPDATE ustcases SET UStKonto = -19 WHERE Schl = 4"_s);
    // The update went straight to the database, so the open table must reread it.
    ustcases->refresh();
    ASSERT_TRUE(ustcases->locate(u"Schl"_s, {4}));
    EXPECT_EQ(ustcases->fieldByName(u"UStKonto"_s).displayText(), u"entfällt"_s);
    // The edit text keeps the number, while the display text replaces any account not above 0 with
    // a word.
    EXPECT_EQ(ustcases->fieldByName(u"UStKonto"_s).text(), u"-19"_s);

    // A new base-amount account belongs to the current case.
    ustbmktn->append();
    EXPECT_EQ(ustbmktn->fieldByName(u"Schl"_s).asInteger(), 4);
    ustbmktn->cancel();

    struct Case {
        int code;
        QString text;
    };
    // Code 5 is not in the procedure list, so the field falls back to its own text.
    const Case cases[] = {{0, u"Keine"_s},
                          {2, u"Ist (Standard)"_s},
                          {3, u"Pauschal (§24 UStG)"_s},
                          {17, u"Ist (§23a UStG)"_s},
                          {5, u"5"_s}};
    // `Satz` merely serves as a numeric field to carry the procedure handlers; the final cancel
    // discards the values written to it.
    db::Field &feld = ustcases->fieldByName(u"Satz"_s);
    feld.onGetText = VatTableRules::USTVERFWertAGetText;
    feld.onSetText = VatTableRules::USTVERFWertASetText;
    ustcases->edit();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        feld.setAsInteger(c.code);
        EXPECT_EQ(feld.displayText(), c.text);
    }
    feld.setText(u"Soll (§23 UStG)"_s);
    EXPECT_EQ(feld.asInteger(), 6);
    feld.setText(u"irgendwas"_s);
    // A text without a code becomes 0, the code of "Keine", whereas the rate field throws on text
    // it cannot parse.
    EXPECT_EQ(feld.asInteger(), 0);
    ustcases->cancel();
}

} // namespace
} // namespace zelto::datamodule
