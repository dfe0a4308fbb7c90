/*
 * Saves settings into an open test client and reads them back through the module's getters, in
 * some cases after reopening the client. The cases start from one sample run for the first quarter
 * of 2024. They cover the stored values, a repeated run, the older format, the number shared with
 * the dunning fee and the period proposed next.
 */
#include "exchange/datev/datev_settings.h"

#include "core/datamodule/menu_prefills.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {
namespace {

using routines::sicheresdatum;

class DatevEinstellungenTest : public datamodule::OpenClientTest {
protected:
    DatevEinstellungen pro()
    {
        DatevEinstellungen e;
        e.beraterNummer = u"1234567"_s;
        e.mandantenNummer = u"12345"_s;
        e.von = sicheresdatum(2024, 1, 1);
        e.bis = sicheresdatum(2024, 3, 31);
        e.ordner = u"/daten/datev/"_s;
        return e;
    }
    QString text(int art) { return module->geteinstellungstr(art, 0, 0); }
};

TEST_F(DatevEinstellungenTest, ARunKeepsItsNumbersPeriodAndFolder)
{
    datevEinstellungenSpeichern(*module, pro());
    EXPECT_EQ(text(55), u"1234567"_s);
    EXPECT_EQ(text(57), u"12345"_s);
    // The closing slash of the sample folder is gone after saving.
    EXPECT_EQ(text(11), u"/daten/datev"_s);
    EXPECT_EQ(module->geteinstellungdatum(59), sicheresdatum(2024, 1, 1));
    EXPECT_EQ(module->geteinstellungdatum(61), sicheresdatum(2024, 3, 31));

    // The next run keeps one row each for its period.
    DatevEinstellungen zweiter = pro();
    // Another period must replace the stored dates; an added row would turn the counts of 59 and
    // 61 into 2.
    zweiter.von = sicheresdatum(2024, 4, 1);
    zweiter.bis = sicheresdatum(2024, 4, 30);
    datevEinstellungenSpeichern(*module, zweiter);
    EXPECT_EQ(rowsOf(59), 1);
    EXPECT_EQ(rowsOf(61), 1);
    EXPECT_EQ(rowsOf(55), 1);
    EXPECT_EQ(module->geteinstellungdatum(59), sicheresdatum(2024, 4, 1));
}

TEST_F(DatevEinstellungenTest, TheOlderFormatAlsoKeepsNameInitialsAndAccountingNumber)
{
    DatevEinstellungen e = pro();
    e.altesFormat = true;
    e.namenskuerzel = u"AB"_s;
    e.beraterName = u"MUSTER"_s;
    e.abrechnungsNummer = u"7"_s;
    datevEinstellungenSpeichern(*module, e);
    EXPECT_EQ(text(54), u"AB"_s);
    EXPECT_EQ(text(56), u"MUSTER"_s);
    // Saved as the text "7", read back through the numeric getter.
    EXPECT_EQ(module->geteinstellung(62, 0), 7);
}

TEST_F(DatevEinstellungenTest, TheDunningFeeAndTheDatevFolderShareNumber11)
{
    // With the fee set first, the export meets an existing row 11 and must leave its number alone.
    module->setmg(1, 7.5);
    datevEinstellungenSpeichern(*module, pro());
    EXPECT_DOUBLE_EQ(module->getmg(1), 7.5);
    reopen();
    EXPECT_DOUBLE_EQ(module->getmg(1), 7.5);
    EXPECT_EQ(text(11), u"/daten/datev"_s);

    // The opposite order: a fee set after the export must keep the folder text, still in a single
    // row.
    module->setmg(1, 9);
    reopen();
    EXPECT_EQ(text(11), u"/daten/datev"_s);
    EXPECT_DOUBLE_EQ(module->getmg(1), 9);
    EXPECT_EQ(rowsOf(11), 1);
}

TEST_F(DatevEinstellungenTest, TheNextOpeningProposesTheDayAfterTheLastExport)
{
    module->setwjstart(sicheresdatum(2024, 1, 1));
    DatevEinstellungen e = pro();
    datevEinstellungenSpeichern(*module, e);
    reopen();
    const int heute = sicheresdatum(2024, 6, 10);
    // The saved period ends on 31 March, so the proposal begins on 1 April although today is 10
    // June.
    EXPECT_EQ(datamodule::datevVorbelegung(*module, heute, u"/p"_s).von, sicheresdatum(2024, 4, 1));
}

} // namespace
} // namespace zelto::exchange
