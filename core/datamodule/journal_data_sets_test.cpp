/*
 * Checks the further data sets of `TD_B1` on the books of a test client: which ones open with the
 * module, which rows each view shows and in what order, what happens to new, refused and deleted
 * rows, and how the VAT tables follow each other. A test that needs known rows writes them by SQL
 * first, then builds the module and opens the data sets it looks at, because their texts attach on
 * opening. Results are compared with fixed values or with a separate SQL query on the same books,
 * so that a data set is not its own witness.
 */
#include "core/datamodule/journal_data_module.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/test_client.h"
#include "core/datamodule/vat_table_rules.h"
#include "core/datamodule/view_texts.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"

#include <QDate>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

class JournalDataSetsTest : public OpenClientTest {
protected:
    // Replaces the settings store by rows of the numbers `arts` (texta "t<art>").
    void settings(const QList<int> &arts)
    {
        // The client's own settings must go, as they would show up in the views and occupy numbers
        // that a test expects to be free.
        module->books().exec(u"DELETE FROM EMD"_s);
        for (int art : arts)
            addSetting(art, u"t"_s + QString::number(art));
    }
    void addSetting(int art, const QString &texta)
    {
        // `ab` stays 0 because a valid-from date is what sets an EU rate apart from a cost centre
        // of the same number.
        module->books().exec(u"INSERT INTO EMD (Art, ab, texta) VALUES (?, 0, ?)"_s,
                             QVariantList{art, texta});
    }
    int rows(const QString &sql) { return module->books().selectValue(sql).toInt(); }
    QList<int> sqlColumn(const QString &sql)
    {
        // A query of its own, so no cursor of the modules moves. The values come in the order the
        // SQL asks for.
        db::Query q(module->books(), sql);
        q.open();
        QList<int> values;
        for (; !q.eof(); q.next())
            values.append(q.field(0).asInteger());
        return values;
    }

    static QList<int> column(db::DataSet &ds, const QString &field)
    {
        QList<int> values;
        // Walks the data set itself, so filter, range and index order all show in the result. The
        // cursor ends behind the last row; a caller that needs a certain row has to move there
        // again.
        for (ds.first(); !ds.eof(); ds.next())
            values.append(ds.fieldByName(field).asInteger());
        return values;
    }
};

TEST_F(JournalDataSetsTest, OpensThePickerPaymentsAndMacrosAndLeavesTheRestToTheWindows)
{
    TD_B1 b1(*module);
    for (db::DataSet *ds :
         {(db::DataSet *)&b1.KLISTE, (db::DataSet *)&b1.DTA, (db::DataSet *)&b1.BM})
        EXPECT_TRUE(ds->active());
    for (db::DataSet *ds :
         {(db::DataSet *)&b1.JA, (db::DataSet *)&b1.J2, (db::DataSet *)&b1.TM,
          (db::DataSet *)&b1.KS, (db::DataSet *)&b1.BIL, (db::DataSet *)&b1.USTST})
        EXPECT_FALSE(ds->active());
}

TEST_F(JournalDataSetsTest, ClientWithoutPaymentOrdersAndMacrosStillGetsItsModule)
{
    // Both tables are dropped before `TD_B1` is built, so its constructor meets books without
    // them. Their absence may leave only these two data sets closed, not stop the others from
    // opening.
    module->DTA.close();
    module->BM.close();
    module->books().deleteTable(u"DTA"_s);
    module->books().deleteTable(u"BM"_s);
    TD_B1 b1(*module);
    EXPECT_FALSE(b1.DTA.active());
    EXPECT_FALSE(b1.BM.active());
    EXPECT_TRUE(b1.J.active());
    EXPECT_TRUE(b1.KLISTE.active());
}

TEST_F(JournalDataSetsTest, SettingsViewsShowExactlyTheirNumberRange)
{
    // The numbers sit on both sides of each range limit: 199 and 200 at the start of the cost
    // centres, 499 and 500 at their end, 1119 and 1120 behind the account classes. Numbers such as
    // 4, 122 and 1000001 belong to none of the views and must not appear anywhere.
    settings({2,   3,   4,   122, 123, 124, 199,  200,  213,  499,  500,
              501, 799, 800, 825, 899, 900, 1099, 1100, 1119, 1120, 1000001});
    TD_B1 b1(*module);
    const struct {
        const char *what;
        db::Table &view;
        QList<int> arts;
    } cases[] = {
        {"text macros", b1.TM, {800, 825, 899}},     {"foreign currencies", b1.WAEHRUNGEN, {123}},
        {"system currency", b1.SYSWAEHRUNG, {3}},    {"cost centres", b1.KS, {200, 213, 499}},
        {"cost types", b1.KA, {500, 501, 799}},      {"account groups", b1.KtoGr, {900, 1099}},
        {"account classes", b1.KtoKl, {1100, 1119}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.view.open();
        EXPECT_EQ(column(c.view, u"Art"_s), c.arts);
    }
}

TEST_F(JournalDataSetsTest, NewCurrencyRowsGetTheirDefaults)
{
    settings({});
    TD_B1 b1(*module);
    b1.WAEHRUNGEN.open();
    // The append runs `onNewRecord`, which fills the defaults before any value is entered.
    b1.WAEHRUNGEN.append();
    EXPECT_EQ(b1.WAEHRUNGEN.fieldByName(u"Art"_s).asInteger(), 123);
    EXPECT_EQ(b1.WAEHRUNGEN.fieldByName(u"ab"_s).asDate(), db::dayNumber(QDate(1950, 1, 1)));
    EXPECT_EQ(b1.WAEHRUNGEN.fieldByName(u"texta"_s).asString(), u"xxx"_s);
    EXPECT_EQ(b1.WAEHRUNGEN.fieldByName(u"werta"_s).asFloat(), 10000.0);
    b1.WAEHRUNGEN.fieldByName(u"descr"_s).setAsString(u"US-Dollar"_s);
    b1.WAEHRUNGEN.post();
    // Counting by SQL shows that the defaults reached the table and not only the row buffer.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM EMD WHERE Art = 123 AND texta = 'xxx'"_s), 1);

    b1.SYSWAEHRUNG.open();
    b1.SYSWAEHRUNG.append();
    EXPECT_EQ(b1.SYSWAEHRUNG.fieldByName(u"Art"_s).asInteger(), 3);
}

TEST_F(JournalDataSetsTest, TextMacrosAndPositionsAreOnlyEdited)
{
    settings({800});
    TD_B1 b1(*module);
    b1.TM.open();
    EXPECT_TRUE(b1.TM.fieldByName(u"Art"_s).readOnly);
    // `afterInsert` cancels the new row at once, so the view is back in browse state and the one
    // setting stays alone.
    b1.TM.append();
    EXPECT_EQ(b1.TM.state(), db::DataSetState::Browse);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM EMD"_s), 1);

    b1.BIL.open();
    const int positions = rows(u"SELECT COUNT(*) FROM BIL"_s);
    // The delete below needs a current row, and the order check would prove nothing on an empty
    // table.
    ASSERT_GT(positions, 0);
    EXPECT_EQ(column(b1.BIL, u"Bilpos"_s), sqlColumn(u"SELECT Bilpos FROM BIL ORDER BY Bilpos"_s));
    b1.BIL.append();
    EXPECT_EQ(b1.BIL.state(), db::DataSetState::Browse);
    b1.BIL.first();
    // `beforeDelete` throws the abort, which reaches the caller. The table keeps its rows and the
    // cursor stays on the lowest position, as the two checks after it show.
    EXPECT_THROW(b1.BIL.deleteRecord(), db::Abort);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM BIL"_s), positions);
    EXPECT_EQ(b1.BIL.fieldByName(u"Bilpos"_s).asInteger(), rows(u"SELECT MIN(Bilpos) FROM BIL"_s));
}

TEST_F(JournalDataSetsTest, NewCostCentreOrCostTypeTakesTheLowestFreeNumber)
{
    QList<int> all;
    for (int art = 200; art <= 499; ++art)
        all.append(art);
    QList<int> first13;
    for (int art = 200; art <= 212; ++art)
        first13.append(art);
    // The search counts up from the start of the range until a stored number differs. With 200,
    // 201, 203 and 204 in use it stands at 202 when it reads 203, so 202 is free. Rows 500, 500
    // and 501 are read as 500 and 501, which gives 502; if the repeated 500 were read twice, the
    // search would stop at 501, a number already in use. With all of 200 to 499 taken it ends at
    // 500, past the range, and the row is dropped.
    const struct {
        const char *what;
        QList<int> used;
        bool kostenart;
        int expected; // 0: the new row is dropped
    } cases[] = {
        {"none used", {}, false, 200},
        {"200..212 used", first13, false, 213},
        {"a gap", {200, 201, 203, 204}, false, 202},
        {"numbers of other ranges do not count", {199, 500, 501}, false, 200},
        {"all used", all, false, 0},
        {"cost types", {500, 501, 502}, true, 503},
        {"cost types: two rows of one number", {500, 500, 501}, true, 502},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        module->books().exec(u"DELETE FROM EMD"_s);
        // The text carries the index and not the number, so that the two rows numbered 500 still
        // differ.
        for (int i = 0; i < c.used.size(); ++i)
            addSetting(c.used[i], u"t"_s + QString::number(i));
        const int before = rows(u"SELECT COUNT(*) FROM EMD"_s);
        // A new module for each case, so that its views open on the rows of this case.
        TD_B1 b1(*module);
        db::Table &view = c.kostenart ? b1.KA : b1.KS;
        view.open();
        // `afterInsert` does all the work here: it picks the number, posts the row and puts it
        // back into edit state, or cancels it.
        view.append();
        if (c.expected == 0) {
            EXPECT_EQ(view.state(), db::DataSetState::Browse);
            EXPECT_EQ(rows(u"SELECT COUNT(*) FROM EMD"_s), before);
            continue;
        }
        // Stored under its number at once and back in edit state for its texts.
        EXPECT_EQ(view.state(), db::DataSetState::Edit);
        EXPECT_EQ(view.fieldByName(u"Art"_s).asInteger(), c.expected);
        // The row is found by SQL before the test has posted anything itself, so the first store
        // must have come from the append.
        EXPECT_EQ(rows(u"SELECT COUNT(*) FROM EMD WHERE Art = "_s + QString::number(c.expected)),
                  1);
        view.fieldByName(u"texta"_s).setAsString(u"Vertrieb"_s);
        view.post();
        EXPECT_EQ(
            module->books()
                .selectValue(u"SELECT texta FROM EMD WHERE Art = ?"_s, QVariantList{c.expected})
                .toString(),
            u"Vertrieb"_s);
    }
}

TEST_F(JournalDataSetsTest, CostCentresNeverShowOrTakeTheNumbersOfEuRates)
{
    settings({200, 204});
    // EU rates of Belgium, Bulgaria and Czechia: valid-from date, no cost-centre description.
    for (int art : {201, 202, 203})
        module->books().exec(
            u"INSERT INTO EMD (Art, ab, descr, werta) VALUES (?, 42005, 'x', 21)"_s,
            QVariantList{art});
    // A cost centre of a rate's number, named by the cost-type routine.
    module->setkaks(200, 2, u"Lager"_s);
    TD_B1 b1(*module);
    b1.KS.open();
    // Number 202 is stored twice, as a rate and as a cost centre. It shows once, so the rate stays
    // hidden behind the shared number.
    EXPECT_EQ(column(b1.KS, u"Art"_s), (QList<int>{200, 202, 204}));

    // The free number is looked up in the table and not in the view. The hidden rates 201 and 203
    // therefore count as used, and the first gap after 200 to 204 is 205.
    b1.KS.append();
    ASSERT_EQ(b1.KS.state(), db::DataSetState::Edit);
    EXPECT_EQ(b1.KS.fieldByName(u"Art"_s).asInteger(), 205);
    EXPECT_EQ(b1.KS.fieldByName(u"descr"_s).asString(), u"Kostenstelle"_s);
    // Even with a date the new row stays a cost centre.
    b1.KS.fieldByName(u"ab"_s).setAsFloat(45000);
    b1.KS.post();
    EXPECT_EQ(column(b1.KS, u"Art"_s), (QList<int>{200, 202, 204, 205}));
    // The rates still hold their value, so neither the naming of 202 nor the new row has
    // overwritten one.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM EMD WHERE Art BETWEEN 201 AND 203 AND werta = 21"_s), 3);
}

TEST_F(JournalDataSetsTest, DataSetsShowTheirTextsOnceOpen)
{
    // Each view shows a number relative to its range: 205 as 5 from 200, 950 as 50 from 900, 1103
    // as 3 from 1100. 825 lies 25 past 800 and shows Z, 25 letters past A.
    settings({825, 205, 950, 1103});
    module->books().exec(
        u"INSERT INTO MAHN (Re, Kunde, Faellig, Erledigt) VALUES (1, 1200, 1, 0)"_s);
    // Any account 1200 of the client is removed first, so that the dunning row finds exactly the
    // name inserted next.
    module->books().exec(u"DELETE FROM K WHERE Ktonr = 1200"_s);
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (1200, 1, 'Bank')"_s);
    TD_B1 b1(*module);
    const struct {
        const char *what;
        db::Table &view;
        QString field;
        QString shown;
    } cases[] = {
        {"text macro letter", b1.TM, u"Art"_s, u"Z"_s},
        {"cost centre number", b1.KS, u"Art"_s, u"5"_s},
        {"account group number", b1.KtoGr, u"Art"_s, u"50"_s},
        {"account class number", b1.KtoKl, u"Art"_s, u"3"_s},
        {"customer of a dunning row", b1.MAHN, u"Kundenname"_s, u"Bank"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.view.open();
        c.view.first();
        EXPECT_EQ(c.view.fieldByName(c.field).displayText(), c.shown);
    }
    b1.BIL.open();
    b1.BIL.first();
    EXPECT_EQ(b1.BIL.fieldByName(u"Standard"_s).displayText(),
              standardgruppenname(b1.BIL.fieldByName(u"Standard"_s).asInteger()));
    b1.FATexte.open();
    // The appended row only carries the value to be shown; the cancel below drops it unstored.
    b1.FATexte.append();
    b1.FATexte.fieldByName(u"Art"_s).setAsInteger(3);
    EXPECT_EQ(b1.FATexte.fieldByName(u"Art"_s).displayText(), u"UStVA"_s);
    b1.FATexte.cancel();
    b1.SYSWAEHRUNG.open();
    b1.SYSWAEHRUNG.append();
    // `setText` takes the value as it is typed, and the rate is entered the other way round from
    // how it is kept: 2 becomes 1 / 2 = 0.5.
    b1.SYSWAEHRUNG.fieldByName(u"WertA"_s).setText(u"2"_s);
    EXPECT_DOUBLE_EQ(b1.SYSWAEHRUNG.fieldByName(u"WertA"_s).asFloat(), 0.5);
    b1.SYSWAEHRUNG.cancel();
}

TEST_F(JournalDataSetsTest, RefusedStoreOfACostCentreEndsSilentlyWithoutStoring)
{
    settings({205});
    module->books().exec(u"UPDATE EMD SET texta = 'Lager'"_s);
    TD_B1 b1(*module);
    b1.KS.open();
    b1.KS.append(); // takes 200
    // The row already stored as 200 is renumbered so that it matches the existing 205 in number
    // and text, which the table must refuse.
    b1.KS.fieldByName(u"Art"_s).setAsInteger(205);
    b1.KS.fieldByName(u"texta"_s).setAsString(u"Lager"_s);
    // `onPostError` turns the database error into an abort, so the caller gets `db::Abort` and no
    // `db::DbError`.
    EXPECT_THROW(b1.KS.post(), db::Abort);
    EXPECT_EQ(b1.KS.state(), db::DataSetState::Browse);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM EMD WHERE Art = 205"_s), 1);
    // Only the pending change is lost. The row the append had stored under 200 remains.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM EMD WHERE Art = 200"_s), 1);
}

TEST_F(JournalDataSetsTest, ListsAndSheetsKeepTheirOrder)
{
    // The rows go in unsorted, here and in the two tables below, so that the expected order can
    // only come from the index.
    module->books().exec(u"INSERT INTO ktoblatt (Datum, Nummer, ZUS) VALUES"
                         u" (45001, 2, 0), (45000, 9, 1), (45001, 1, 1), (45000, 9, 0)"_s);
    // One row is due and open, one is not yet due and one is due but settled. With the filter on,
    // only the first may remain.
    module->books().exec(u"INSERT INTO MAHN (Re, Kunde, Faellig, Erledigt) VALUES"
                         u" (1, 10002, 1, 0), (2, 10001, 0, 0), (3, 10000, 1, 1)"_s);
    module->books().exec(u"INSERT INTO DTA (Nummer, Faellig, Referenz) VALUES"
                         u" (2, 45000, 1), (1, 45001, 1), (1, 45000, 2), (1, 45000, 1)"_s);
    TD_B1 b1(*module);
    b1.KTOBLATT.open();
    QStringList blatt;
    for (b1.KTOBLATT.first(); !b1.KTOBLATT.eof(); b1.KTOBLATT.next())
        blatt.append(b1.KTOBLATT.fieldByName(u"Datum"_s).asString() + u'/' +
                     b1.KTOBLATT.fieldByName(u"Nummer"_s).asString() + u'/' +
                     b1.KTOBLATT.fieldByName(u"ZUS"_s).asString());
    // Day 45000 reads as 15.03.2023. Rows of one day sort by `Nummer`, and those of one number by
    // `ZUS`, so 9/0 comes before 9/1.
    EXPECT_EQ(blatt, (QStringList{u"15.03.2023/9/0"_s, u"15.03.2023/9/1"_s, u"16.03.2023/1/1"_s,
                                  u"16.03.2023/2/0"_s}));

    // The due-and-open filter is kept, not switched on.
    b1.MAHN.open();
    EXPECT_EQ(column(b1.MAHN, u"Kunde"_s), (QList<int>{10000, 10001, 10002}));
    EXPECT_EQ(b1.MAHN.filter(), u"FAELLIG AND NOT ERLEDIGT"_s);
    EXPECT_FALSE(b1.MAHN.filtered());
    b1.MAHN.setFiltered(true);
    EXPECT_EQ(column(b1.MAHN, u"Re"_s), (QList<int>{1}));
    for (const QString &calc :
         {u"Kundenname"_s, u"Tage"_s, u"Mahnbetrag"_s, u"Mahnart"_s, u"mahndatum"_s})
        EXPECT_TRUE(b1.MAHN.fieldByName(calc).isCalculated()) << calc.toStdString();

    QStringList dta;
    for (b1.DTA.first(); !b1.DTA.eof(); b1.DTA.next())
        dta.append(b1.DTA.fieldByName(u"Nummer"_s).asString() + u'/' +
                   b1.DTA.fieldByName(u"Faellig"_s).asString() + u'/' +
                   b1.DTA.fieldByName(u"Referenz"_s).asString());
    // `Nummer` counts first: order 2 comes last although its day is earlier than that of
    // 1/16.03.2023.
    EXPECT_EQ(dta, (QStringList{u"1/15.03.2023/1"_s, u"1/15.03.2023/2"_s, u"1/16.03.2023/1"_s,
                                u"2/15.03.2023/1"_s}));
}

TEST_F(JournalDataSetsTest, AccountListQueries)
{
    module->books().exec(u"DELETE FROM K"_s);
    module->books().exec(
        u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung, Saldo) VALUES"
        u" (10000, 3, 'Müller', 0), (10001, 3, 'Schulz', 0), (1200, 1, 'Bank', 0)"_s);
    // The second item belongs to account 4711, which is not in `K`; the join on the account number
    // leaves it out.
    module->books().exec(u"INSERT INTO OP (Kunde, Re, Verzug, Offen, Ref) VALUES"
                         u" (10001, 7, 45000, 119, 'RE 7'), (4711, 8, 45000, 5, 'ohne Konto')"_s);
    TD_B1 b1(*module);
    b1.KTNANZAHL.open();
    EXPECT_EQ(b1.KTNANZAHL.fieldByName(u"anzahl"_s).asInteger(), 3);
    b1.KTNLISTE.open();
    EXPECT_EQ(b1.KTNLISTE.fieldNames().join(u',').toLower(),
              (QStringList{u"ktonr"_s, u"bezeichnung"_s, u"bilpos"_s, u"letztebuchung"_s,
                           u"saldo"_s, u"matchcode"_s})
                  .join(u','));
    EXPECT_EQ(b1.KTNLISTE.recordCount(), 3);
    // Open items of accounts that exist, with the account's name.
    b1.OPLISTE.open();
    ASSERT_EQ(b1.OPLISTE.recordCount(), 1);
    EXPECT_EQ(b1.OPLISTE.fieldByName(u"kunde"_s).asInteger(), 10001);
    EXPECT_EQ(b1.OPLISTE.fieldByName(u"bezeichnung"_s).asString(), u"Schulz"_s);
    EXPECT_EQ(b1.OPLISTE.fieldByName(u"ref"_s).asString(), u"RE 7"_s);
}

TEST_F(JournalDataSetsTest, VatRatesShowTheChosenRateKey)
{
    TD_B1 b1(*module);
    b1.USTST.open();
    EXPECT_EQ(column(b1.USTST, u"Schl"_s),
              sqlColumn(u"SELECT Schl FROM USTST WHERE Art = 1 ORDER BY Ab, rowid"_s));
    // Two empty lists would also be equal, so a known rate has to be in the result.
    EXPECT_TRUE(column(b1.USTST, u"Schl"_s).contains(190001));
    // The new key must take effect on the data set while it is open, without reopening it.
    b1.vatTables().setTag(2);
    EXPECT_EQ(column(b1.USTST, u"Schl"_s),
              sqlColumn(u"SELECT Schl FROM USTST WHERE Art = 2 ORDER BY Ab, rowid"_s));
    EXPECT_TRUE(column(b1.USTST, u"Schl"_s).contains(70002));
}

TEST_F(JournalDataSetsTest, BaseAmountAccountsFollowTheCurrentVatCase)
{
    module->books().exec(u"DELETE FROM USTBMKTN"_s);
    // Two accounts share case 3, and 8400 stands before 8300, so the check below also covers their
    // order within a case. Key 36 makes sure that the range for 3 takes whole keys and not leading
    // digits.
    module->books().exec(u"INSERT INTO USTBMKTN (Konto, Schl) VALUES"
                         u" (8400, 3), (8300, 3), (1571, 4), (9999, 36)"_s);
    // Without a list position the case falls out through the filter `Nr>0`.
    module->books().exec(u"UPDATE ustcases SET Nr = 0 WHERE Schl = 69"_s);
    TD_B1 b1(*module);
    b1.USTCASES.open();
    b1.USTBMKTN.open();
    // Cases with a list position only, in list order.
    const QList<int> faelle = column(b1.USTCASES, u"Schl"_s);
    EXPECT_EQ(faelle, sqlColumn(u"SELECT Schl FROM ustcases WHERE Nr > 0 ORDER BY Nr, rowid"_s));
    EXPECT_TRUE(faelle.contains(3));
    EXPECT_FALSE(faelle.contains(69));
    // Moving the cursor fires `afterScroll`, which sets the range of the accounts to the case now
    // current. If the case were not found, the account check would test the wrong row.
    ASSERT_TRUE(b1.USTCASES.locate(u"Schl"_s, {3}));
    EXPECT_EQ(column(b1.USTBMKTN, u"Konto"_s), (QList<int>{8400, 8300}));
    ASSERT_TRUE(b1.USTCASES.locate(u"Schl"_s, {4}));
    EXPECT_EQ(column(b1.USTBMKTN, u"Konto"_s), (QList<int>{1571}));
    // `afterClose` sets the range from 1 to 0, which no key can meet. The accounts stay open but
    // empty instead of keeping those of the last case.
    b1.USTCASES.close();
    EXPECT_TRUE(b1.USTBMKTN.isEmpty());
}

} // namespace
} // namespace zelto::datamodule
