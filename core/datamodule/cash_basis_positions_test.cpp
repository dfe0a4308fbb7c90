/*
 * Checks how opening the `BIL` table, and switching between its newer and older layout, adds,
 * rewrites, deletes and re-hangs rows, and how the same module stores values by year and looks up
 * accounts. The fixture reads `BIL` back as one string per row, so a test can compare a whole row,
 * one column by its index, or the full table before and after. Tests prepare a state by direct SQL
 * on `books()`, then reopen `BIL` or call `ea_new` or `ea_old`, and read the rows again.
 */
#include "core/datamodule/client_data_module.h"

#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

class CashBasisPositionsTest : public OpenClientTest {
protected:
    // Every row of `BIL` with the columns the routines write, one line each.
    QStringList positionen()
    {
        // The column order fixes the indexes the tests pass to `section`: 0 Bilpos, 1 Standard, 2
        // StehtUnter, 3 Ebene, 7 Kurz, 8 Text. The sort makes two snapshots comparable as lists.
        db::Query q(module->books(), u"SELECT Bilpos, Standard, StehtUnter, Ebene, Darstellung,"
                                     u" Fristen, Detailausweis, Kurz, Text FROM BIL"
                                     u" ORDER BY Bilpos"_s);
        q.open();
        QStringList zeilen;
        for (; !q.eof(); q.next()) {
            QStringList felder;
            for (int i = 0; i < q.fieldCount(); ++i)
                felder << q.field(i).asString();
            zeilen << felder.join(u'|');
        }
        return zeilen;
    }
    QString zeile(int bilpos)
    {
        // The bar belongs to the prefix, so that a shorter number cannot match a longer one: 5230
        // would otherwise find 523001.
        const QString start = QString::number(bilpos) + u'|';
        for (const QString &z : positionen()) {
            if (z.startsWith(start))
                return z;
        }
        return {};
    }
    // An existing row holds at least its separators, so an empty string can only mean that there
    // is no such row.
    bool vorhanden(int bilpos) { return !zeile(bilpos).isEmpty(); }
    void oeffnenBIL()
    {
        // The SQL edits bypass this data set. Closing and opening it makes the opening routines
        // work on the changed rows.
        module->BIL.close();
        module->BIL.open();
    }
    void setzen(int bilpos, const QString &zuweisungen)
    {
        // The assignments go into the statement as they are, so texts need their own quotes, as in
        // Kurz = 'anders'. Only the position number is bound.
        module->books().exec(u"UPDATE BIL SET "_s + zuweisungen + u" WHERE Bilpos = ?"_s,
                             QVariantList{bilpos});
    }
};

TEST_F(CashBasisPositionsTest, OpeningAddsTheMissingPositionsWritingWholeRows)
{
    // The test client's reference rows hold none of the cash-basis positions.
    for (int bilpos : {120210, 310703, 523000, 523001, 523003, 523751, 210117, 528501, 540000,
                       540101, 210110, 210115, 120307})
        EXPECT_TRUE(vorhanden(bilpos)) << bilpos;
    EXPECT_EQ(zeile(523001), u"523001|70|523000|3|0|False|False|Sonst. Kfz-,Fahrtkos|Sonstige"
                             u" Kfz-Kosten und andere Fahrtkosten"_s);
    // The empty short text shows as two adjacent bars, which keeps Text at index 8.
    EXPECT_EQ(zeile(540000),
              u"540000|0|500000|1|12|False|False||Wie Betriebseinnahmen anzusehende Erträge"_s);
    // Short texts are cut to 20 characters.
    EXPECT_EQ(zeile(523005).section(u'|', 7, 7), u"Kfz Steuern, Versich"_s);
    EXPECT_FALSE(vorhanden(517201));
    EXPECT_FALSE(vorhanden(210131));
}

TEST_F(CashBasisPositionsTest, ReopeningChangesOnly523001AndDeletesTheTwoOldRows)
{
    // While 310699 exists, the opening leaves the user's own text of 310703 alone. The next test
    // runs without that row and sees the text overwritten.
    module->books().exec(u"INSERT INTO BIL (Bilpos, Standard, Text) VALUES (310699, 48, 'Alt'),"
                         u" (517201, 67, 'Abzug'), (210131, 24, 'Kfz')"_s);
    setzen(523001, u"Kurz = 'anders', Fristen = 1"_s);
    setzen(310703, u"Text = 'selbst benannt'"_s);
    setzen(210110, u"Detailausweis = 1"_s);
    // Taken after the edits, so the expected list carries them along, such as the changed Text of
    // 310703 and Detailausweis of 210110.
    QStringList vorher = positionen();
    oeffnenBIL();
    const QStringList nachher = positionen();

    QStringList erwartet;
    for (const QString &z : vorher) {
        if (z.startsWith(u"517201|"_s) || z.startsWith(u"210131|"_s))
            continue;
        // Both edits of 523001, Kurz and Fristen, must be undone, because the opening writes the
        // whole row again.
        erwartet << (z.startsWith(u"523001|"_s)
                         ? u"523001|70|523000|3|0|False|False|Sonst. Kfz-,Fahrtkos|Sonstige"
                           u" Kfz-Kosten und andere Fahrtkosten"_s
                         : z);
    }
    // Comparing complete lists also catches a row that was added or changed without being named
    // here.
    EXPECT_EQ(nachher, erwartet);
}

TEST_F(CashBasisPositionsTest, WithoutTheTestedRowThePoolReleaseIsRewrittenAtEveryOpening)
{
    setzen(310703, u"Text = 'selbst benannt', Fristen = 1"_s);
    oeffnenBIL();
    EXPECT_EQ(zeile(310703), u"310703|48|310700|3|0|False|False|Aufl.Sammelposten|Auflösung des"
                             u" Sammelpostens für geringwertige Wirtschaftsgüter"_s);
}

TEST_F(CashBasisPositionsTest, PrivateAccountRowsOnlyWhen210115IsMissing)
{
    // 210115 stays, and that alone keeps the next opening from restoring the deleted rows.
    module->books().exec(u"DELETE FROM BIL WHERE Bilpos IN (210110, 210120, 120307)"_s);
    oeffnenBIL();
    EXPECT_FALSE(vorhanden(210110));
    EXPECT_FALSE(vorhanden(120307));

    // With 210115 gone too, the opening creates the group again, but still without the old row
    // 210131.
    module->books().exec(u"DELETE FROM BIL WHERE Bilpos = 210115"_s);
    oeffnenBIL();
    EXPECT_TRUE(vorhanden(210110));
    EXPECT_TRUE(vorhanden(120307));
    EXPECT_FALSE(vorhanden(210131));
}

TEST_F(CashBasisPositionsTest, OlderLayoutAndBack)
{
    module->ea_new();
    // Headings that belong to the newer layout only: present after `ea_new`, gone after `ea_old`,
    // and created again by the second `ea_new`.
    const QList<int> gruppen = {510100, 511000, 516001, 520100, 521000,
                                522000, 516101, 516201, 522201, 522301};
    for (int bilpos : gruppen)
        EXPECT_TRUE(vorhanden(bilpos)) << bilpos;
    EXPECT_FALSE(vorhanden(210131));

    module->ea_old();
    for (int bilpos : gruppen)
        EXPECT_FALSE(vorhanden(bilpos)) << bilpos;
    EXPECT_FALSE(vorhanden(517201));
    // The same number moves with the layout: level 2 under 520000 here, level 3 under 523000 with
    // other texts after an opening.
    EXPECT_EQ(zeile(523001),
              u"523001|70|520000|2|0|False|False|Kfz-, Fahrtkosten|Kfz-Kosten und andere"
              u" Fahrtkosten"_s);
    EXPECT_EQ(zeile(520501), u"520501|70|520000|2|0|False|False|Steuern, Vers.|Steuern,"
                             u" Vers.icherungen, Beiträge"_s);
    EXPECT_EQ(zeile(511501), u"511501|67|510000|2|0|False|False|[frei]|[frei]"_s);
    EXPECT_EQ(zeile(510501), u"510501|67|510000|2|0|False|False|Eigenverbrauch|Sach-,"
                             u" Leistungs- oder Nutzungsentnahmen"_s);
    EXPECT_EQ(zeile(527000).section(u'|', 1, 1), u"70"_s);

    // The older layout has no vehicle heading; the next opening brings it back and hangs 523001
    // under it.
    module->books().exec(u"DELETE FROM BIL WHERE Bilpos = 523000"_s);
    oeffnenBIL();
    EXPECT_EQ(zeile(523000).section(u'|', 0, 3), u"523000|0|520000|2"_s);
    EXPECT_EQ(zeile(523001).section(u'|', 0, 3), u"523001|70|523000|3"_s);

    module->ea_new();
    for (int bilpos : gruppen)
        EXPECT_TRUE(vorhanden(bilpos)) << bilpos;
    // In the older layout this row was a free one under 510000; the switch back gives it its
    // parent 511000, level 3 and its texts again.
    EXPECT_EQ(zeile(511501), u"511501|67|511000|3|0|False|False|Kapitalerträge|Zins- und andere"
                             u" Kapitalerträge"_s);
}

TEST_F(CashBasisPositionsTest, IncomeRowsAreRehungNotCreated)
{
    // BETWEEN includes both ends, so 510501 is deleted as well. It is the one row of this range
    // that `ea_new` creates again.
    module->books().exec(u"DELETE FROM BIL WHERE Bilpos BETWEEN 510101 AND 510901"_s);
    module->books().exec(u"INSERT INTO BIL (Bilpos, Standard, StehtUnter, Ebene, Kurz, Text)"
                         u" VALUES (510201, 1, 510000, 2, 'Erlöse 7', 'Erlöse ermäßigt')"_s);
    module->ea_new();
    // Standard goes from 1 to 67, the parent from 510000 to 510100 and the level from 2 to 3,
    // while the texts checked next stay as inserted.
    EXPECT_EQ(zeile(510201).section(u'|', 0, 3), u"510201|67|510100|3"_s);
    EXPECT_EQ(zeile(510201).section(u'|', 7), u"Erlöse 7|Erlöse ermäßigt"_s);
    EXPECT_TRUE(vorhanden(510501));
    for (int bilpos : {510101, 510301, 510401, 510601, 510701, 510801, 510901})
        EXPECT_FALSE(vorhanden(bilpos)) << bilpos;
}

TEST_F(CashBasisPositionsTest, AnlageEuerValuesByYear)
{
    module->storeeuerwerte(16, 0, QString(), u"Muster"_s, 0);
    // An empty text does not overwrite a stored one, unlike an amount of 0 further down.
    module->storeeuerwerte(16, 0, QString(), QString(), 0);
    EXPECT_EQ(module->geteuerstring(16, 0), u"Muster"_s);
    EXPECT_EQ(module->books().selectValue(u"SELECT Descr FROM EMD WHERE Art = 16"_s).toString(),
              u"Name in Anlage EÜR"_s);

    module->storeeuerwerte(15, 2024, QString(), QString(), 1250.5);
    module->storeeuerwerte(15, 2023, QString(), QString(), 300);
    EXPECT_DOUBLE_EQ(module->geteuerdouble(15, 2024), 1250.5);
    EXPECT_DOUBLE_EQ(module->geteuerdouble(15, 2023), 300);
    EXPECT_DOUBLE_EQ(module->geteuerdouble(15, 2022), 0);
    // Storing 0 overwrites the amount.
    module->storeeuerwerte(15, 2024, QString(), QString(), 0);
    EXPECT_DOUBLE_EQ(module->geteuerdouble(15, 2024), 0);
    // The year is stored as the date number of its 1 January. Descending order puts 2024 before
    // 2023.
    EXPECT_EQ(module->books()
                  .selectValue(u"SELECT Ab FROM EMD WHERE Art = 15 ORDER BY Ab DESC"_s)
                  .toInt(),
              routines::sicheresdatum(2024, 1, 1));

    // An undated value is no value of a year; the undated read takes the first row.
    module->storeeuerwerte(46, 0, u"4711"_s, QString(), 0);
    EXPECT_EQ(module->geteuerstring(46, 2020), QString());
    module->storeeuerwerte(46, 2020, u"12"_s, QString(), 0);
    EXPECT_EQ(module->geteuerstring(46, 0), u"4711"_s);
    EXPECT_EQ(module->geteuerstring(47, 0), QString());
    module->storeeuerwerte(41, 2021, u"1"_s, QString(), 0);
    // Art 41 has no undated row, so the undated read falls back to the row of 2021.
    EXPECT_EQ(module->geteuerstring(41, 0), u"1"_s);
}

TEST_F(CashBasisPositionsTest, AccountLookups)
{
    module->books().exec(u"INSERT INTO K (Ktonr, Bilpos, NewBilpos) VALUES (4711, 523901,"
                         u" '3114002901')"_s);
    EXPECT_EQ(module->getbilpos(4711), 523901);
    EXPECT_EQ(module->getbilpos(4712), 0);
    EXPECT_EQ(module->getebp(4711), u"3114002901"_s);
    EXPECT_EQ(module->getebp(0), QString());
    EXPECT_EQ(module->getebp(4712), QString());

    // Both rows carry 523201 and differ, apart from the number, only in KR. The one with 3 is
    // found, the one with 2 reads as 0.
    module->books().exec(u"INSERT INTO Rahmen (KR, Art, Nr, Text, Akt, EA) VALUES"
                         u" (3, 1, 4711, 'Porto', 0, 523201), (2, 1, 4712, 'Porto', 0, 523201)"_s);
    EXPECT_EQ(module->getstandardbilposea(4711), 523201);
    EXPECT_EQ(module->getstandardbilposea(4712), 0);
}

} // namespace
} // namespace zelto::datamodule
