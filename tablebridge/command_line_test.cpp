#include "tablebridge/command_line.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::tablebridge;

TEST(CommandLine, FewerThanTwoArgumentsMeanTheWizard)
{
    EXPECT_FALSE(parseCommandLine({}, u"/start"_s));
    EXPECT_FALSE(parseCommandLine({u"/daten"_s}, u"/start"_s));
}

TEST(CommandLine, OptionsAreWholeWordsInAnyCaseAndOrder)
{
    struct Case {
        QString text;
        bool noDelete, noLog, noMessage, noScreen;
    };
    const Case cases[] = {
        {u"NoLogfile NoDeleteTable NoMessage NoScreen"_s, true, true, true, true},
        {u"NOSCREEN NOMESSAGE"_s, false, false, true, true},
        {u"nologfile"_s, false, true, false, false},
        {u"NOMESSAGE.DB NoScreenX"_s, false, false, false, false},
        {u"NoDeleteTable NoLogFile NoMessage NoScreen Kk.DB KADR.DB IL.db"_s, true, true, true,
         true},
        {QString(), false, false, false, false},
    };
    for (const Case &c : cases) {
        const Options o = parseOptions(c.text);
        EXPECT_EQ(o.noDeleteTable, c.noDelete) << qPrintable(c.text);
        EXPECT_EQ(o.noLogfile, c.noLog) << qPrintable(c.text);
        EXPECT_EQ(o.noMessage, c.noMessage) << qPrintable(c.text);
        EXPECT_EQ(o.noScreen, c.noScreen) << qPrintable(c.text);
    }
}

TEST(CommandLine, TheCallersArgumentsAreUnderstood)
{
    // The client copy-in: folder, database in it, no options.
    const auto copyIn = parseCommandLine({u"/arbeit"_s, u"/arbeit/zeltov23.abs"_s}, u"/p"_s);
    ASSERT_TRUE(copyIn);
    EXPECT_EQ(copyIn->target, u"/arbeit/zeltov23.abs"_s);
    EXPECT_FALSE(copyIn->options.noDeleteTable);
    EXPECT_TRUE(copyIn->tableWords.isEmpty());
    // The account services: alias, relative target, table words; a fourth argument is ignored.
    const auto trevo = parseCommandLine(
        {u"Trevo"_s, u"trevo.abs"_s,
         u"NoDeleteTable NoLogFile NoMessage NoScreen Kk.DB KADR.DB KBK.DB KTEL.DB IL.db"_s,
         u"NoMessage"_s},
        u"/programm"_s);
    ASSERT_TRUE(trevo);
    EXPECT_EQ(trevo->target, u"/programm/trevo.abs"_s);
    EXPECT_EQ(trevo->tableWords,
              QStringList({u"Kk.DB"_s, u"KADR.DB"_s, u"KBK.DB"_s, u"KTEL.DB"_s, u"IL.db"_s}));
    EXPECT_TRUE(trevo->options.noScreen);
}

TEST(CommandLine, FoldersAreAbsoluteOrHaveADriveLetter)
{
    EXPECT_TRUE(isFolderSource(u"/home/daten"_s));
    EXPECT_TRUE(isFolderSource(u"C:\\Daten"_s));
    EXPECT_FALSE(isFolderSource(u"Trevo"_s));
    EXPECT_FALSE(isFolderSource(u"\\\\server\\daten"_s));
}
