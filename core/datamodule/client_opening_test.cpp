/*
 * Tests how opening a client creates, seeds, upgrades and refreshes its tables against a real set
 * of client files. A test sets properties on a module, opens it, queries the result through SQL or
 * the data sets, and closes it in two steps. The files outlive the module within a test, so a
 * second session on the same client shows what is kept, what is rebuilt and what must not be added
 * twice. Some tests put older table layouts, altered reference files or macro files in place
 * first, because the opening is the step that reacts to them.
 */
#include "core/datamodule/client_data_module.h"

#include "core/datamodule/ledger_schema.h"
#include "core/datamodule/test_client.h"
#include "platform/os/code_page.h"
#include "platform/os/program_folder.h"
#include "platform/testing/test_days.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

using zelto::testing::day;

// Adds a complete open-check-close cycle to the data module fixture, plus two short readers for
// single SQL values. Each call of session() uses a new module object, so only what reached the
// files carries over from one call to the next.
class ClientOpeningTest : public DataModuleTest {
protected:
    // Opens a client with chart 3, runs `check` on it and closes it again.
    void session(const std::function<void(TD_C1 &)> &check, qint16 chart = 3,
                 const QString &kopfzeile = {})
    {
        // The properties must be set before oeffnen(), because a new client's first settings are
        // seeded from them during the opening: the start 1 January 2024, for instance, comes back
        // as setting 122.
        TD_C1 module;
        module.kopfzeile = kopfzeile;
        module.kontenrahmen = chart;
        module.gesellschaftsform = 310;
        module.laenderkennung = 1;
        module.abrechnung = 1;
        module.wjbeginn = day(2024, 1, 1);
        module.oeffnen();
        // A failed ASSERT inside the check returns only from the callable, so both closing steps
        // still run and the next session can open the same files.
        check(module);
        module.schliessen();
        module.schliessen2();
    }

    // Returns the first value of the result as a number, whatever the SQL selects. Most callers
    // pass COUNT(*), but some read a single numeric column this way. A null value becomes 0, so an
    // expected 0 does not tell null from zero.
    static int count(TD_C1 &module, const QString &sql, const QVariantMap &params = {})
    {
        return module.books().selectValue(sql, params).toInt();
    }

    // Same access as count(), but as a string. A null value reads as an empty string.
    static QString text(TD_C1 &module, const QString &sql, const QVariantMap &params = {})
    {
        return module.books().selectValue(sql, params).toString();
    }
};

TEST_F(ClientOpeningTest, EveryTableExistsAndOnlyTheWorkingTablesStayClosed)
{
    session([](TD_C1 &module) {
        const QStringList books = {u"J"_s,        u"K"_s,         u"KUMSATZ"_s,
                                   u"OP"_s,       u"MAHN"_s,      u"DTA"_s,
                                   u"ktoblatt"_s, u"DKZiTi"_s,    u"BILDAT"_s,
                                   u"FATexte"_s,  u"USTBMKTN"_s,  u"ustsaktn"_s,
                                   u"BM"_s,       u"IBK"_s,       u"Rahmen"_s,
                                   u"Laender"_s,  u"ustcases"_s,  u"USTST"_s,
                                   u"BIL"_s,      u"Taxonomie"_s, u"Unternehmensangaben"_s,
                                   u"EMD"_s};
        // Names are looked up in the database itself, not in the module's data sets, so this holds
        // for tables whose data set is closed as well.
        for (const QString &table : books) {
            SCOPED_TRACE(table.toStdString());
            EXPECT_TRUE(module.zeltov23->tableExists(table));
        }
        // EUD belongs to the separate user database, the one that userBooks() reads. JNEU has a
        // data set in the module but no table after a normal opening, which is why it also appears
        // in the closed list below.
        EXPECT_TRUE(module.zeltov23u->tableExists(u"EUD"_s));
        EXPECT_FALSE(module.zeltov23->tableExists(u"abschtab"_s));
        EXPECT_FALSE(module.zeltov23->tableExists(u"JNEU"_s));

        const std::vector<const db::DataSet *> closed = {
            &module.Rahmen, &module.Laender, &module.KTOBLATT, &module.JNEU, &module.USTQuery};
        // Compares both ways: a listed data set that is open fails, and so does an unlisted one
        // that is closed. A data set newly added to dataSets() must therefore be open after the
        // first opening or be entered in the list.
        for (db::DataSet *dataSet : module.dataSets()) {
            const bool shouldBeClosed =
                std::find(closed.begin(), closed.end(), dataSet) != closed.end();
            EXPECT_EQ(dataSet->active(), !shouldBeClosed);
        }
        // The field order of the journal and the accounts is binding.
        EXPECT_EQ(module.J.field(13).fieldName(), u"Erfolgsrechnung"_s);
        // Field numbers count from 0, so 38 is the 39th and last but one of the 40 fields.
        EXPECT_EQ(module.K.field(38).fieldName(), u"NewBilpos"_s);
        EXPECT_EQ(module.K.fieldCount(), 40);
    });
}

TEST_F(ClientOpeningTest, ASecondOpeningKeepsTheBooksAndRebuildsTheWorkingTables)
{
    // Appends one row and sets only the named fields. The row is written by post(); without it the
    // next append or the closing would meet an unfinished edit.
    const auto add = [](db::Table &table, const QVariantMap &values) {
        table.append();
        for (auto it = values.begin(); it != values.end(); ++it)
            table.fieldByName(it.key()).setValue(it.value());
        table.post();
    };
    session([&](TD_C1 &module) {
        add(module.K, {{u"Ktonr"_s, 1200}});
        add(module.J, {{u"Zaehler"_s, 1}, {u"Soll"_s, 1200}, {u"Haben"_s, 8400}});
        add(module.KUMSATZ, {{u"Ktonr"_s, 1200}, {u"Jahr"_s, 2024}, {u"Monat"_s, 1}});
        add(module.OP, {{u"Kunde"_s, 10000}, {u"Re"_s, 1}});
        add(module.DTA, {{u"Nummer"_s, 1}});
        // KTOBLATT stays closed after an opening, so it has to be opened before a row can be
        // appended. The other tables filled here are already active.
        module.KTOBLATT.open();
        add(module.KTOBLATT, {{u"Nummer"_s, 1}});
        // Chart 9 does not come from the shipped file. If the row is gone after the next opening,
        // the table was really loaded again and not merely left alone.
        module.books().exec(u"INSERT INTO rahmen (kr, art, nr) VALUES (9, 1, 1)"_s);
    });
    session([&](TD_C1 &module) {
        // Accounts, journal, monthly totals and open items survive with their one row each. DTA
        // and ktoblatt start empty again, and rahmen is back to its 11 shipped rows.
        EXPECT_EQ(module.K.recordCount(), 1);
        EXPECT_EQ(module.J.recordCount(), 1);
        EXPECT_EQ(module.KUMSATZ.recordCount(), 1);
        EXPECT_EQ(module.OP.recordCount(), 1);
        EXPECT_EQ(module.DTA.recordCount(), 0);
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM ktoblatt"_s), 0);
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM rahmen WHERE kr = 9"_s), 0);
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM rahmen"_s), 11);
        // An existing loan schedule waits closed for the loan register.
        EXPECT_FALSE(module.DKZiTi.active());
        EXPECT_FALSE(module.bankCodesCreated());
    });
}

TEST_F(ClientOpeningTest, VatCasesArePatchedAtEveryOpening)
{
    // A column name cannot be bound as a parameter, so it is joined into the SQL text, while the
    // case number is bound. A name with an umlaut must arrive already in double quotes, as for
    // Erläuterung below. The QVariant is returned unconverted so that callers can test for null.
    const auto caseValue = [](TD_C1 &module, int schl, const QString &field) {
        return module.books().selectValue(u"SELECT "_s + field +
                                              u" FROM ustcases WHERE schl = :s"_s,
                                          QVariantMap{{u"s"_s, schl}});
    };
    session([&](TD_C1 &module) {
        EXPECT_EQ(caseValue(module, 3, u"UStKonto"_s).toInt(), 1776);
        EXPECT_EQ(caseValue(module, 4, u"UStFall"_s).toString(), u"Vorsteuer abzugsfähig"_s);
        EXPECT_EQ(caseValue(module, 3, u"\"Erläuterung\""_s).toString(),
                  u"Umsatzsteuer nach §12 UStG\r\nzweite Zeile"_s);
        EXPECT_EQ(caseValue(module, 99, u"UStKonto"_s).toInt(), 1776);
        EXPECT_EQ(caseValue(module, 72, u"Nr"_s).toInt(), 1007);
        // isValid() is checked here because toInt() would turn a null into 0 and hide the
        // difference between no number and number 0.
        EXPECT_FALSE(caseValue(module, 36, u"Nr"_s).isValid());
        EXPECT_EQ(caseValue(module, 70, u"UStFall"_s).toString(),
                  u"Unentgeltliche Wertabgaben (§ 3 Abs.9a UStG)"_s);
        EXPECT_EQ(caseValue(module, 43, u"UStFall"_s).isValid(), false);
    });
    session([&](TD_C1 &module) {
        // The first opening leaves case 70 with the short wording and the second one replaces it
        // with the longer one. Expecting the long text in the first session would fail.
        EXPECT_EQ(caseValue(module, 70, u"UStFall"_s).toString(),
                  u"Unentgeltliche Wertabgaben (Sonstige Leistungen nach § 3 Abs.9a UStG)"_s);
        // These cases must still exist exactly once after two openings, so the patching may not
        // insert a row that is already there.
        for (int schl : {55, 72, 99, 80}) {
            SCOPED_TRACE(schl);
            EXPECT_EQ(
                count(module, u"SELECT COUNT(*) FROM ustcases WHERE schl = :s"_s, {{u"s"_s, schl}}),
                1);
        }
        struct Rate {
            int art;
            int ab;
            double satz;
        };
        // A row is identified by its art and its first day of validity. Four combinations are
        // tried, and a count of 1 after the second opening shows that none was inserted again.
        for (const Rate &rate : {Rate{1, day(2020, 7, 1), 0.16}, Rate{2, day(2020, 7, 1), 0.05},
                                 Rate{1, day(2021, 1, 1), 0.19}, Rate{2, day(2021, 1, 1), 0.07}}) {
            SCOPED_TRACE(rate.ab);
            EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM ustst WHERE art = :a AND ab = :ab"_s,
                            {{u"a"_s, rate.art}, {u"ab"_s, rate.ab}}),
                      1);
        }
    });
}

TEST_F(ClientOpeningTest, AClientWithoutChartTakesTheTaxAccountsOfChart2)
{
    session(
        [&](TD_C1 &module) {
            // With chart 3 the same case 3 leads to account 1776. With chart 0 it leads to 3806,
            // both in the case table and in the account table derived for rate index 190001.
            EXPECT_EQ(text(module, u"SELECT UStKonto FROM ustcases WHERE schl = 3"_s), u"3806"_s);
            EXPECT_EQ(count(module,
                            u"SELECT konto FROM ustsaktn WHERE satzindex = 190001 AND fall = 3"_s),
                      3806);
            // Groups and classes are looked up under chart 0: only the fixed ones exist.
            EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM emd WHERE art BETWEEN 900 AND 999"_s),
                      0);
            // Setting 1000 is seeded whatever the chart. Setting 1101 depends on it: chart 3 gives
            // "Anlage- und Kapitalkonten", chart 0 finds nothing, and the getter then returns an
            // empty string.
            EXPECT_EQ(module.geteinstellungstr(1000, 0, 0), u"Debitoren"_s);
            EXPECT_EQ(module.geteinstellungstr(1101, 0, 0), QString());
        },
        0);
}

// The designation typed in "Neuer Mandant" heads the new client's prints, not the placeholder.
TEST_F(ClientOpeningTest, ANewClientIsHeadedByTheDesignationTypedForIt)
{
    // The heading is passed with a blank on either side and comes back without them, so " Muster
    // GmbH " is stored or read as "Muster GmbH".
    session([](TD_C1 &module) { EXPECT_EQ(module.getkopfzeile(), u"Muster GmbH"_s); }, 3,
            u" Muster GmbH "_s);
}

TEST_F(ClientOpeningTest, ANewClientGetsItsFirstSettings)
{
    session([&](TD_C1 &module) {
        struct Case {
            int art;
            QString value;
        };
        // Values are compared as text, with a decimal comma as in "0,06". Settings 4 and 5 equal
        // the chart 3 and the legal form 310 that session() sets. The empty value for 204 is met
        // by a missing setting as well as by an empty one.
        const Case cases[] = {
            {2, u"1"_s},
            {3, u"EUR"_s},
            {4, u"3"_s},
            {5, u"310"_s},
            {124, u"1"_s},
            {60, u"1"_s},
            {121, u"1"_s},
            {910, u"Finanzkonten"_s},
            {1001, u"Kreditoren"_s},
            {1101, u"Anlage- und Kapitalkonten"_s},
            {1108, u"Erlöskonten"_s},
            {1111, u"Langfriste Ford. und Verb."_s},
            {63, u"NEUER BETRIEB"_s},
            {207, u"0,06"_s},
            {204, QString()},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.art);
            EXPECT_EQ(module.geteinstellungstr(c.art, 0, 0), c.value);
        }
        // The dunning texts are long, so only the beginning of one and the end of the other are
        // compared. The line breaks before the closing formula are part of the stored text.
        EXPECT_TRUE(module.geteinstellungstr(32, 0, 0).startsWith(
            u"nach unseren Buchungsunterlagen haben Sie bisher unsere Rechnung Nr. "_s));
        EXPECT_TRUE(module.geteinstellungstr(34, 0, 0).endsWith(u"\r\n\r\nHochachtungsvoll"_s));
        EXPECT_EQ(module.geteinstellungdatum(122), day(2024, 1, 1));
        EXPECT_EQ(module.geteinstellungdatum(3), day(2002, 1, 1));
        // The EU rates of 2015 and the 17 changes since.
        EXPECT_EQ(module.geteinstellungstr(207, 0, day(2015, 6, 30)), u"0,065"_s);
        // One starting row for each of the 28 settings 201 to 228 plus 17 later changes makes 45
        // rows. The second session below expects the same 45, so a repeated seeding would show up
        // as a higher number.
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM emd WHERE art BETWEEN 201 AND 228"_s),
                  28 + 17);
        EXPECT_DOUBLE_EQ(
            module.books().selectValue(u"SELECT werta FROM emd WHERE art = 217"_s).toDouble(),
            0.27);
        EXPECT_EQ(module.userBooks().selectValue(u"SELECT texta FROM eud WHERE art = 1"_s),
                  QVariant(u"2"_s));
        EXPECT_EQ(module.gsfk, 3);
    });
    // A client that has its settings gets none a second time.
    session([&](TD_C1 &module) {
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM emd WHERE art = 1000"_s), 1);
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM emd WHERE art BETWEEN 201 AND 228"_s),
                  28 + 17);
    });
}

// A client whose books begin after 2001 is kept in euros from the start: one system currency,
// the euro, factor 1 at every date of its years. One whose fiscal years reach before 2002 keeps
// the mark, to which the euro is added when the client is shown.
TEST_F(ClientOpeningTest, ANewClientKeepsItsBooksInEurosUnlessTheyBeginBefore2002)
{
    struct Fall {
        int wjbeginn;
        QString waehrung;
        int ab;
    };
    // The middle case is the boundary: a start on 1 January 2002 itself already counts as euro.
    // Only the start on 1 July 1999 gives DM, valid from 18 July 1948.
    const Fall faelle[] = {{day(2026, 1, 1), u"EUR"_s, day(2002, 1, 1)},
                           {day(2002, 1, 1), u"EUR"_s, day(2002, 1, 1)},
                           {day(1999, 7, 1), u"DM"_s, day(1948, 7, 18)}};
    // All passes work on the same client files. Each therefore deletes setting 3 before closing;
    // otherwise the second and third pass would find the currency of the pass before and seed
    // nothing.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wjbeginn);
        // The module is set up by hand because session() fixes the fiscal year start at 2024, and
        // the start date is what varies here.
        TD_C1 module;
        module.kontenrahmen = 2;
        module.gesellschaftsform = 310;
        module.laenderkennung = 1;
        module.abrechnung = 1;
        module.wjbeginn = f.wjbeginn;
        module.oeffnen();
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM emd WHERE art = 3"_s), 1);
        EXPECT_EQ(module.geteinstellungstr(3, 0, 0), f.waehrung);
        EXPECT_EQ(module.geteinstellungdatum(3), f.ab);
        QString name;
        // wf() returns the factor and writes the currency's name into its second argument. The day
        // asked for is 40 days into the fiscal year, for example 10 February 2026 for a start on 1
        // January 2026.
        EXPECT_DOUBLE_EQ(module.wf(f.wjbeginn + 40, name), 1.0);
        EXPECT_EQ(name, f.waehrung);
        // The next opening seeds the currency again, as for a new client.
        module.books().exec(u"DELETE FROM emd WHERE art = 3"_s);
        module.schliessen();
        module.schliessen2();
    }
}

// Setting 3 missing brings back the first settings; those the client still has are kept and the
// opening goes on instead of stopping at the first taken key.
TEST_F(ClientOpeningTest, AClientThatLostItsCurrencyStillOpens)
{
    session([&](TD_C1 &module) {
        // The seeded text is "Debitoren". Changing it to "Kunden" makes a kept setting
        // distinguishable from one that was seeded again.
        module.seteinstellung(1000, 0, u"Kunden"_s, {});
        module.books().exec(u"DELETE FROM emd WHERE art = 3"_s);
    });
    session([&](TD_C1 &module) {
        EXPECT_EQ(module.geteinstellungstr(3, 0, 0), u"EUR"_s);
        EXPECT_EQ(module.geteinstellungstr(1000, 0, 0), u"Kunden"_s);
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM emd WHERE art = 32"_s), 1);
        // An active BM shows that the opening went on to its booking macros after the settings
        // were filled in.
        EXPECT_TRUE(module.BM.active());
    });
}

TEST_F(ClientOpeningTest, TheChartFillsTheTaxAndBaseAmountAccounts)
{
    // Returns the raw QVariant because two outcomes must be told apart: an account 0, which is a
    // valid value, and no account at all.
    const auto konto = [](TD_C1 &module, int satzindex, int fall) {
        return module.books().selectValue(
            u"SELECT konto FROM ustsaktn WHERE satzindex = :s AND fall = :f"_s,
            QVariantMap{{u"s"_s, satzindex}, {u"f"_s, fall}});
    };
    const auto check = [&](TD_C1 &module) {
        EXPECT_EQ(konto(module, 190001, 3).toInt(), 1776);
        struct Case {
            int satzindex;
            int fall;
            QVariant konto;
        };
        // An empty QVariant stands for "no account expected". {50002, 41, 0} thus demands a value
        // that is 0, whereas {190001, 20, {}} demands that there is none.
        const Case cases[] = {
            {190001, 16, 1776}, {190001, 63, 1776}, {70002, 29, 1576}, {160001, 72, 1576},
            {50002, 41, 0},     {190001, 20, {}},   {3, 16, {}},
        };
        for (const Case &c : cases) {
            // Joins both keys into one number for the failure output: rate index 190001 and case
            // 16 appear as 19000116.
            SCOPED_TRACE(c.satzindex * 100 + c.fall);
            EXPECT_EQ(konto(module, c.satzindex, c.fall).isValid(), c.konto.isValid());
            if (c.konto.isValid()) {
                EXPECT_EQ(konto(module, c.satzindex, c.fall).toInt(), c.konto.toInt());
            }
        }
        // Fourteen default cases per rate index of the rate keys 1 and 2, plus the chart's row.
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM ustsaktn WHERE satzindex = 190001"_s), 15);
        // Index 190001 has 15 rows and the other three have 14 each: 15 + 3 * 14 = 57.
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM ustsaktn"_s), 4 * 14 + 1);
        // This reads the column schl and not a number of rows: account 8400 carries the key 3.
        EXPECT_EQ(count(module, u"SELECT schl FROM ustbmktn WHERE konto = 8400"_s), 3);
        // The two reference rows, 210701, and the 26 cash-basis rows the opening's upgrade adds.
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM bil"_s), 3 + 26);
        EXPECT_EQ(text(module, u"SELECT text FROM bil WHERE bilpos = 210701"_s),
                  u"davon xx.xx.xxxx - xx.xx.xxxx"_s);
    };
    session(check);
    // The second run opens the existing client, so the same totals of 57 and 29 rows prove that
    // filling the tables again adds no duplicates.
    session(check);
}

// The chart frames are loaded again when the shipped file changed since the last opening, and
// when their rows were changed (the test above).
TEST_F(ClientOpeningTest, AChangedChartFileIsLoadedAtTheNextOpening)
{
    session([&](TD_C1 &module) { EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM rahmen"_s), 11); });
    // A repeated opening with an unchanged file keeps 11 rows. This gives the baseline against
    // which the twelfth row below can be put down to the changed file.
    session([&](TD_C1 &module) { EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM rahmen"_s), 11); });
    // The opening reads its reference data from the reserve folder below the client's working
    // folder, so the test changes the file there. It must be closed before the next session, or
    // the new line could still sit in the buffer.
    QFile datei(client.tempvz() + u"/reserve/Rahmen.txt"_s);
    ASSERT_TRUE(datei.open(QIODevice::Append));
    datei.write("3;1;1001;Kasse 2;0;0;0;0;0;1;0;0;Wahr;Wahr;Wahr;Wahr;;0;0\r\n");
    datei.close();
    session([&](TD_C1 &module) {
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM rahmen"_s), 12);
        EXPECT_EQ(text(module, u"SELECT text FROM rahmen WHERE nr = 1001"_s), u"Kasse 2"_s);
    });
}

// The taxonomy carries the values of the last E-Bilanz run: every opening starts from the shipped
// rows, whether a run wrote into them or the shipped file changed.
TEST_F(ClientOpeningTest, TheTaxonomyStartsFromTheShippedRowsAtEveryOpening)
{
    // Counts the rows in which either value differs from 0. After the UPDATE that is both shipped
    // rows, after the next opening none.
    const QString summen = u"SELECT COUNT(*) FROM taxonomie WHERE summe <> 0 OR vergleich <> 0"_s;
    session([&](TD_C1 &module) {
        module.books().exec(u"UPDATE taxonomie SET summe = 1234.5, vergleich = 99"_s);
        EXPECT_EQ(count(module, summen), 2);
    });
    session([&](TD_C1 &module) {
        EXPECT_EQ(count(module, summen), 0);
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM taxonomie"_s), 2);
    });
    // Here neither the rows nor the file were touched since the last opening, which must leave the
    // values at 0 too.
    session([&](TD_C1 &module) { EXPECT_EQ(count(module, summen), 0); });
    QFile datei(client.tempvz() + u"/reserve/Taxonomie.txt"_s);
    ASSERT_TRUE(datei.open(QIODevice::Append));
    // The first field is the key bilpos and the eleventh, "Sonstige", is the name read back below.
    // The line makes three rows out of two.
    datei.write("3111310205;1;x;3111300000;0;4;12;0;1;0;Sonstige;Sonstige Forderungen;Sonst.;"
                "Falsch;6;;\r\n");
    datei.close();
    session([&](TD_C1 &module) {
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM taxonomie"_s), 3);
        EXPECT_EQ(text(module, u"SELECT name FROM taxonomie WHERE bilpos = '3111310205'"_s),
                  u"Sonstige"_s);
    });
}

TEST_F(ClientOpeningTest, ReferenceTablesFollowTheirRules)
{
    session([&](TD_C1 &module) {
        EXPECT_DOUBLE_EQ(module.books()
                             .selectValue(u"SELECT mwstsatz FROM laender WHERE kfz = 'D'"_s)
                             .toDouble(),
                         0.19);
        EXPECT_EQ(text(module, u"SELECT land FROM laender WHERE kfz = ' '"_s), u"Unbekannt"_s);
        // Account 8400 is given a taxonomy position and has bpflag 1, while account 1000 keeps an
        // empty position.
        EXPECT_EQ(text(module, u"SELECT newbp FROM rahmen WHERE nr = 8400 AND art = 1"_s),
                  u"3111310204"_s);
        EXPECT_EQ(count(module, u"SELECT bpflag FROM rahmen WHERE nr = 8400 AND art = 1"_s), 1);
        EXPECT_EQ(text(module, u"SELECT newbp FROM rahmen WHERE nr = 1000 AND art = 1"_s),
                  QString());
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM taxonomie"_s), 2);
        EXPECT_EQ(count(module, u"SELECT darstellung FROM taxonomie WHERE bilpos = '3111310204'"_s),
                  1);
        EXPECT_EQ(count(module, u"SELECT darstellung FROM taxonomie WHERE bilpos = '3111300000'"_s),
                  10);
        EXPECT_EQ(count(module, u"SELECT nillable FROM taxonomie WHERE bilpos = '3111300000'"_s),
                  1);
        EXPECT_EQ(count(module, u"SELECT req FROM unternehmensangaben WHERE nr = '1'"_s), 1);
        EXPECT_EQ(text(module, u"SELECT alternativenr FROM unternehmensangaben WHERE nr = '2'"_s),
                  u"A2"_s);
    });
}

TEST_F(ClientOpeningTest, BankCodesComeFromTheBundesbankFile)
{
    session([&](TD_C1 &module) {
        EXPECT_TRUE(module.bankCodesCreated());
        EXPECT_EQ(module.IBK.recordCount(), 1);
        EXPECT_EQ(text(module, u"SELECT bic FROM ibk WHERE blz = '10000000'"_s), u"MARKDEF1100"_s);
    });
    QFile derived(os::programFolder() + u"/BLZ.txt"_s);
    ASSERT_TRUE(derived.open(QIODevice::ReadOnly));
    // Each line is the eight-digit bank code followed directly by the eleven-character BIC. Both
    // lines belong to bank code 10000000, yet the table holds one row, with the BIC of the first
    // line.
    EXPECT_EQ(derived.readAll(), QByteArray("10000000MARKDEF1100\r\n10000000MARKDEF1XXX\r\n"));
}

TEST_F(ClientOpeningTest, AMissingReferenceFileEndsTheOpeningWithItsName)
{
    ASSERT_TRUE(QFile::remove(client.tempvz() + u"/reserve/Taxonomie.txt"_s));
    TD_C1 module;
    try {
        module.oeffnen();
        // ADD_FAILURE records the failure without leaving the test, so the module is still closed
        // below. The same pattern is used for the bad date.
        ADD_FAILURE() << "opened without the taxonomy";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(u"Taxonomie.txt"_s)) << e.message().toStdString();
    }
    // The steps before stay done; the table of the failed step exists, empty.
    EXPECT_TRUE(module.zeltov23->tableExists(u"Unternehmensangaben"_s));
    EXPECT_TRUE(module.zeltov23->tableExists(u"Taxonomie"_s));
    EXPECT_FALSE(module.zeltov23->tableExists(u"ustsaktn"_s));
    // A module whose opening broke off is closed with the same two calls as a fully opened one.
    module.schliessen();
    module.schliessen2();
}

TEST_F(ClientOpeningTest, ABadLineNamesFileAndLine)
{
    QFile file(client.tempvz() + u"/reserve/USTST.txt"_s);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("1;31.02.2021;0,19;190001\n");
    file.close();
    TD_C1 module;
    try {
        module.oeffnen();
        ADD_FAILURE() << "opened with a bad date";
    } catch (const db::DbError &e) {
        // Only the end is compared, because the message begins with text and a path that depend on
        // where the test runs.
        EXPECT_TRUE(e.message().endsWith(u"USTST.txt\" ist in Zeile 4 fehlerhaft: '31.02.2021' "
                                         "ist kein gültiges Datum."_s))
            << e.message().toStdString();
    }
    module.schliessen();
    module.schliessen2();
}

TEST_F(ClientOpeningTest, AnOldAccountTableGainsTheEBilanzFields)
{
    // The file is prepared before any module opens it, so the opening meets a table in the older
    // layout and has to upgrade it in place.
    prepareFile(client.clientFile(), [](db::Database &database) {
        db::TableDef old = schema::K();
        // Dropping the last four of the 40 fields leaves 36. The opening must bring the table back
        // to 40 and keep account 1200 with its matchcode.
        old.fields.resize(old.fields.size() - 4);
        old.indexes.removeLast();
        database.createTable(old);
        database.exec(u"INSERT INTO K (ktonr, matchcode) VALUES (1200, 'Bank')"_s);
    });
    session([&](TD_C1 &module) {
        EXPECT_TRUE(module.eBilanzFieldsAdded());
        EXPECT_EQ(module.K.fieldCount(), 40);
        ASSERT_TRUE(module.K.findKey({1200}));
        EXPECT_EQ(module.K.fieldByName(u"Matchcode"_s).asString(), u"Bank"_s);
        module.K.edit();
        // This value is meant to be overwritten: the next opening sets all three position fields
        // of account 1200 to 3111310204, so a different value has to be there first.
        module.K.fieldByName(u"NewBilpos"_s).setValue(u"3111300090"_s);
        module.K.post();
    });
    session([&](TD_C1 &module) {
        // The flag describes the current opening only. The fields exist by now, so it is false
        // although the first session reported true.
        EXPECT_FALSE(module.eBilanzFieldsAdded());
        ASSERT_TRUE(module.K.findKey({1200}));
        for (const QString &field : {u"NewAktivbilpos"_s, u"NewPassivbilpos"_s, u"NewBilpos"_s}) {
            EXPECT_EQ(module.K.fieldByName(field).asString(), u"3111310204"_s);
        }
    });
}

TEST_F(ClientOpeningTest, ACountriesTableWithoutTheEuColumnsIsReloaded)
{
    prepareFile(client.clientFile(), [](db::Database &database) {
        db::TableDef old = schema::Laender();
        // The first seven columns remain, without MWStSatz. Unlike the account table, this one is
        // not extended but replaced: Austria, inserted by hand, disappears and the three shipped
        // rows take its place.
        old.fields.resize(7);
        database.createTable(old);
        database.exec(u"INSERT INTO Laender (kfz, land) VALUES ('A', 'Österreich')"_s);
    });
    session([&](TD_C1 &module) {
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM laender"_s), 3);
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM laender WHERE kfz = 'A'"_s), 0);
        EXPECT_TRUE(module.zeltov23->tableDef(u"Laender"_s).findField(u"MWStSatz"_s));
    });
}

TEST_F(ClientOpeningTest, OpenItemsOfAnOlderFileGetTheAmountIndex)
{
    prepareFile(client.clientFile(), [](db::Database &database) {
        db::TableDef old = schema::OP();
        // Only the first index is kept. The opening must add OPOffen without losing the open item,
        // since this table holds the client's own data.
        old.indexes.resize(1);
        database.createTable(old);
        database.exec(u"INSERT INTO OP (Kunde, Re, Verzug, Offen) VALUES (10000, 1, 45000, 5)"_s);
    });
    session([&](TD_C1 &module) {
        EXPECT_TRUE(module.zeltov23->tableDef(u"OP"_s).findIndex(u"OPOffen"_s));
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM OP"_s), 1);
    });
}

TEST_F(ClientOpeningTest, AJournalOfAnOlderFileGetsTheAccountIndexes)
{
    prepareFile(client.clientFile(), [](db::Database &database) {
        db::TableDef old = schema::J();
        // Keeps the first two indexes, so the four account indexes checked below can only come
        // from the opening.
        old.indexes.resize(2);
        database.createTable(old);
        database.exec(
            u"INSERT INTO J (Zaehler, Belegdatum, Soll, Haben) VALUES (1, 45292, 1200, 8400)"_s);
    });
    session([&](TD_C1 &module) {
        const db::TableDef j = module.zeltov23->tableDef(u"J"_s);
        for (const QString &index : {u"JSoll"_s, u"JHaben"_s, u"JUStSoll"_s, u"JUStHaben"_s})
            EXPECT_TRUE(j.findIndex(index)) << index.toStdString();
        EXPECT_EQ(count(module, u"SELECT COUNT(*) FROM J WHERE Haben = 8400"_s), 1);
    });
}

TEST_F(ClientOpeningTest, AnOldJournalIsRewrittenRowByRow)
{
    prepareFile(client.clientFile(), [](db::Database &database) {
        db::TableDef old = schema::J();
        // Field 13 is a String in the current layout. Declaring it as Memo is what marks this
        // journal as old and leads to the rewriting.
        old.fields[13] = {u"Erfolgsrechnung"_s, db::FieldType::Memo, 0, false};
        database.createTable(old);
        database.exec(u"INSERT INTO J (zaehler, belegdatum, soll, haben, erfolgsrechnung, "
                      "kommentar) VALUES (1, 45292, 1200, 8400, 'KST 10', 'gut')"_s);
        database.exec(u"INSERT INTO J (zaehler, belegdatum, soll, haben, kommentar) "
                      "VALUES (2, 45293, 1000, 1200, 'kaputt')"_s);
        // A value of the wrong kind, as a damaged old file may hold.
        database.exec(u"UPDATE J SET soll = 'abc' WHERE zaehler = 2"_s);
    });
    session([&](TD_C1 &module) {
        EXPECT_EQ(module.J.field(13).dataType(), db::FieldType::String);
        // JNEU exists only while the rows are being copied; after the opening the table must be
        // gone and J must hold both rows.
        EXPECT_FALSE(module.zeltov23->tableExists(u"JNEU"_s));
        ASSERT_EQ(module.J.recordCount(), 2);
        ASSERT_TRUE(module.J.findKey({1}));
        EXPECT_EQ(module.J.fieldByName(u"Erfolgsrechnung"_s).asString(), u"KST 10"_s);
        EXPECT_EQ(module.J.fieldByName(u"Soll"_s).asInteger(), 1200);
        ASSERT_TRUE(module.J.findKey({2}));
        // The unreadable 'abc' becomes account 99995 and the row is kept. Its other values, Haben
        // 1200 and the comment, come through unchanged.
        EXPECT_EQ(module.J.fieldByName(u"Soll"_s).asInteger(), 99995);
        EXPECT_EQ(module.J.fieldByName(u"Haben"_s).asInteger(), 1200);
        EXPECT_EQ(module.J.fieldByName(u"Kommentar"_s).asString(), u"kaputt"_s);
    });
}

// A macro file in the working folder, in the code page of the old program.
void writeMacroFile(const QString &folder, const QString &name, const QString &content)
{
    // The file is closed when the function returns, so its content is on disk before a session
    // starts. A failed ASSERT ends only this helper, not the calling test.
    QFile file(folder + u'/' + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(os::toWindows1252(content));
}

TEST_F(ClientOpeningTest, OldMacroFilesBecomeBookingMacros)
{
    const auto write = [&](const QString &name, const QString &content) {
        writeMacroFile(client.tempvz(), name, content);
    };
    // The first line is the macro's name and every further line is one booking. The extension is
    // accepted in upper and lower case, as the second file shows.
    write(u"Miete.BM"_s, u"Miete Büro\r\n4210*1200*800*0**Miete\r\n1576*1200*0*0**\r\n"_s);
    write(u"leer.bm"_s, u"Nur Name\r\n"_s);
    session([&](TD_C1 &module) {
        ASSERT_EQ(module.BM.recordCount(), 2);
        ASSERT_TRUE(module.BM.findKey({u"Miete Büro"_s}));
        // The shortcut is the first letter of the file name with its case kept: M from Miete.BM, l
        // from leer.bm. It does not come from the macro's name, which would give N for the second
        // one.
        EXPECT_EQ(module.BM.fieldByName(u"BMShortCut"_s).asString(), u"M"_s);
        // Each booking ends with a single carriage return in the table, although the file
        // separates lines with CR and LF. A file with a name only gives an empty text.
        EXPECT_EQ(module.BM.fieldByName(u"BMBuchungen"_s).asString(),
                  u"4210*1200*800*0**Miete\r1576*1200*0*0**\r"_s);
        ASSERT_TRUE(module.BM.findKey({u"Nur Name"_s}));
        EXPECT_EQ(module.BM.fieldByName(u"BMShortCut"_s).asString(), u"l"_s);
        EXPECT_EQ(module.BM.fieldByName(u"BMBuchungen"_s).asString(), QString());
    });
    // A file is removed once it has been taken in, so the next opening does not import it again.
    EXPECT_FALSE(QFile::exists(client.tempvz() + u"/Miete.BM"_s));
    EXPECT_FALSE(QFile::exists(client.tempvz() + u"/leer.bm"_s));
}

// Files the user imported reach an existing table at the next opening; a file naming a macro
// that exists replaces it.
TEST_F(ClientOpeningTest, MacroFilesOfLaterOpeningsAreTakenIn)
{
    const auto write = [&](const QString &name, const QString &content) {
        writeMacroFile(client.tempvz(), name, content);
    };
    write(u"Miete.BM"_s, u"Miete\r\n4210*1200*800*0**Miete\r\n"_s);
    session([&](TD_C1 &module) { EXPECT_EQ(module.BM.recordCount(), 1); });
    // The name in the first line is the key, not the file name. Neu.BM therefore replaces the
    // macro Miete, with shortcut N instead of M and 900 instead of 800, and together with Strom
    // there are two rows, not three.
    write(u"Neu.BM"_s, u"Miete\r\n4210*1200*900*0**Miete neu\r\n"_s);
    write(u"Strom.BM"_s, u"Strom\r\n4240*1200*50*0,19**Strom\r\n"_s);
    session([&](TD_C1 &module) {
        ASSERT_EQ(module.BM.recordCount(), 2);
        ASSERT_TRUE(module.BM.findKey({u"Miete"_s}));
        EXPECT_EQ(module.BM.fieldByName(u"BMShortCut"_s).asString(), u"N"_s);
        EXPECT_EQ(module.BM.fieldByName(u"BMBuchungen"_s).asString(),
                  u"4210*1200*900*0**Miete neu\r"_s);
        ASSERT_TRUE(module.BM.findKey({u"Strom"_s}));
    });
    EXPECT_FALSE(QFile::exists(client.tempvz() + u"/Neu.BM"_s));
}

} // namespace
} // namespace zelto::datamodule
