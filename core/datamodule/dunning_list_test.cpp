#include "core/datamodule/ledger_test_fixture.h"
#include "platform/testing/test_seams.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

class DunningListTest : public LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        module->books().exec(u"UPDATE K SET Data = '[N1]Kunde A[M]TRUE' WHERE Ktonr = 10000"_s);
        module->setmahnkarenz(21);
        module->setmahnabstand(21);
    }

    // An invoice of `betrag` to `kunde` dated (and due) on `datum`.
    void rechnung(int kunde, int datum, double betrag, const QString &kommentar)
    {
        buche({.datum = datum,
               .soll = kunde,
               .haben = 8400,
               .netto = betrag,
               .kommentar = kommentar});
    }

    QStringList mahnzeilen()
    {
        return zeilen(
            u"SELECT Kunde, Re, Ebetr, \"1Mbetr\", Faellig FROM MAHN ORDER BY Kunde, Re"_s);
    }

    static double um(int tag, int stunde) { return tag + stunde / 24.0; }
};

TEST_F(DunningListTest, ReminderBecomesDueAfterTheGracePeriodAtAnyTimeOfDay)
{
    rechnung(10000, tag(2025, 3, 1), 119, u"RE4711"_s);
    EXPECT_TRUE(module->makemahnliste(um(tag(2025, 3, 21), 23)) == false);
    EXPECT_TRUE(mahnzeilen().isEmpty());
    EXPECT_TRUE(module->makemahnliste(um(tag(2025, 3, 22), 0)));
    EXPECT_EQ(mahnzeilen(), QStringList{u"10000|4711|119.00|0.00|True"_s});
}

TEST_F(DunningListTest, NextStageIsDueOnlyWhenMoreThanTheIntervalHasPassed)
{
    rechnung(10000, tag(2025, 3, 1), 119, u"RE4711"_s);
    ASSERT_TRUE(module->makemahnliste(um(tag(2025, 3, 22), 0)));
    module->books().exec(u"UPDATE MAHN SET Edat = ?, Faellig = 0"_s, QVariantList{tag(2025, 4, 1)});
    module->makemahnliste(um(tag(2025, 4, 22), 0));
    EXPECT_EQ(mahnzeilen(), QStringList{u"10000|4711|119.00|0.00|False"_s});
    module->makemahnliste(um(tag(2025, 4, 22), 9));
    EXPECT_EQ(mahnzeilen(), QStringList{u"10000|4711|119.00|119.00|True"_s});
}

TEST_F(DunningListTest, SmallItemsTheRunningAccountAndUnmarkedAccountsGetNoRow)
{
    const struct {
        const char *name;
        int kunde;
        double betrag;
        QString kommentar;
    } faelle[] = {
        {"item of 0.50", 10000, 0.5, u"RE1"_s},
        {"running account", 10000, 50, u"ohne Nummer"_s},
        {"account without the dunning mark", 10001, 50, u"RE2"_s},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        module->books().exec(u"DELETE FROM J"_s);
        module->books().exec(u"DELETE FROM MAHN"_s);
        rechnung(f.kunde, tag(2025, 1, 1), f.betrag, f.kommentar);
        EXPECT_FALSE(module->makemahnliste(um(tag(2025, 6, 1), 12)));
        EXPECT_TRUE(mahnzeilen().isEmpty());
    }
}

TEST_F(DunningListTest, PaidInvoiceLeavesTheListAtTheNextRun)
{
    rechnung(10000, tag(2025, 1, 1), 119, u"RE4711"_s);
    rechnung(10000, tag(2025, 1, 1), 50, u"RE4712"_s);
    ASSERT_TRUE(module->makemahnliste(um(tag(2025, 3, 1), 12)));
    ASSERT_EQ(mahnzeilen().size(), 2);
    buche({.datum = tag(2025, 3, 2),
           .soll = 1200,
           .haben = 10000,
           .netto = 119,
           .kommentar = u"RE4711"_s});
    EXPECT_TRUE(module->makemahnliste(um(tag(2025, 3, 3), 12)));
    EXPECT_EQ(mahnzeilen(), QStringList{u"10000|4712|50.00|0.00|True"_s});
}

TEST_F(DunningListTest, WithoutOpenItemsTheListIsLeftAlone)
{
    module->books().exec(u"INSERT INTO MAHN (Re, Kunde, Ebetr, Erledigt, Faellig)"
                         u" VALUES (4711, 10000, 10, 0, 1)"_s);
    EXPECT_FALSE(module->makemahnliste(um(tag(2025, 3, 3), 12)));
    EXPECT_EQ(mahnzeilen(), QStringList{u"10000|4711|10.00|0.00|True"_s});
}

TEST_F(DunningListTest, NegligibleItemsAreRemovedAndTheLimitsKept)
{
    module->books().exec(u"INSERT INTO OP (Kunde, Re, Verzug, Offen, Ref, bunr) VALUES"
                         u" (10000, 1, 1, 0.1, 'a', 0), (10000, 2, 1, -0.1, 'b', 0),"
                         u" (10000, 3, 1, 0.09, 'c', 0), (10000, 4, 1, -0.05, 'd', 0)"_s);
    module->checkop();
    EXPECT_EQ(zeilen(u"SELECT Re FROM OP ORDER BY Re"_s), (QStringList{u"1"_s, u"2"_s}));
}

TEST_F(DunningListTest, InvoiceDateAndInterest)
{
    rechnung(10000, tag(2025, 2, 10), 119, u"RE4711 F010325"_s);
    EXPECT_EQ(module->getrechnungsdat(10000, 4711), tag(2025, 2, 10));
    EXPECT_GE(module->getrechnungsdat(10000, 9999), routines::heute());
    double satz = 0;
    module->setmg(3, 0.05);
    EXPECT_NEAR(module->getzinsen(10000, 73, 1000, satz), 10, 1e-9);
    EXPECT_DOUBLE_EQ(satz, 0.05);
}

class DunningSettingsTest : public OpenClientTest {};

TEST_F(DunningSettingsTest, DefaultsWithoutRows)
{
    module->books().exec(u"DELETE FROM emd WHERE art IN (9, 10, 11, 12, 13, 14)"_s);
    EXPECT_EQ(module->getmahnkarenz(), 21);
    EXPECT_EQ(module->getmahnabstand(), 21);
    EXPECT_DOUBLE_EQ(module->getmg(1), 5);
    EXPECT_DOUBLE_EQ(module->getmg(2), 20);
    EXPECT_DOUBLE_EQ(module->getmg(3), 0.06);
    EXPECT_EQ(module->getformular(), 1);
}

TEST_F(DunningSettingsTest, FeeAndDatevFolderShareTheirRowAndSurviveAReopening)
{
    module->books().exec(u"DELETE FROM emd WHERE art = 11"_s);
    module->books().exec(
        u"INSERT INTO emd (art, ab, texta, textb, descr) VALUES (11, 0, '/export', '', 'DATEV')"_s);
    module->setmg(1, 7.5);
    module->setmahnkarenz(14);
    module->setformular(10);
    reopen();
    EXPECT_DOUBLE_EQ(module->getmg(1), 7.5);
    EXPECT_EQ(module->geteinstellungstr(11, 0, 0), u"/export"_s);
    EXPECT_EQ(rowsOf(11), 1);
    EXPECT_EQ(module->getmahnkarenz(), 14);
    EXPECT_EQ(module->getformular(), 10);
}

TEST_F(DunningSettingsTest, MissingLetterTextIsReportedOnlyToThePrint)
{
    module->books().exec(u"DELETE FROM emd WHERE art = 33"_s);
    EXPECT_EQ(module->getmahntext(2, 1), QString());
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"Der Textbaustein für 1.Mahnung ist nicht vorhanden. Bitte wählen Sie Einstellungen - "
        u"Mahnwesen und definieren einen Text für die 1.Mahnung!"_s);
    EXPECT_EQ(module->getmahntext(2, 0), u"(LEER)"_s);
    EXPECT_EQ(rowsOf(33), 1);
    module->setmahntext(2, u"Bitte zahlen Sie."_s);
    EXPECT_EQ(module->getmahntext(2, 0), u"Bitte zahlen Sie."_s);
    EXPECT_EQ(rowsOf(33), 1);
}

} // namespace
} // namespace zelto::datamodule
