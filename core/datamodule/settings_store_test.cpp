/*
 * Checks the settings store on an opened client by writing through its setters or plain SQL and
 * reading back through its getters or the tables themselves. The fixture supplies `module`, counts
 * rows with `rowsOf` and runs the work done on opening again with `reopen`. Tests that change the
 * per-user switch by SQL must also set `Fnus` to 0, because the getter otherwise answers from that
 * cached value.
 */
#include "core/datamodule/client_data_module.h"

#include "core/datamodule/test_client.h"
#include "platform/testing/test_days.h"

#include <QDate>
#include <QImage>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

using zelto::testing::day;

using SettingsStoreTest = OpenClientTest;

TEST_F(SettingsStoreTest, ADatedReadTakesTheRowValidAtTheDate)
{
    // Each real date is looked up exactly, so the second write adds a row instead of changing the
    // first: "erste" holds from 1 January 2020, "zweite" from 1 July 2021.
    module->seteinstellung(700, day(2020, 1, 1), u"erste"_s, u"Test"_s);
    module->seteinstellung(700, day(2021, 7, 1), u"zweite"_s, u"Test"_s);
    module->seteinstellung(701, db::dayNumber(QDate::currentDate()), u"ab heute"_s, {});
    module->seteinstellung(702, day(2020, 1, 1), u"12"_s, {});
    // The integer reader gives 0 for text it can't parse, the same result as for a missing number;
    // the string reader tells the two apart.
    module->seteinstellung(703, day(2020, 1, 1), u"zwölf"_s, {});
    struct Case {
        const char *name;
        int art;
        double ab;
        QString text;
        int number;
    };
    // The valid-from date itself counts: 1 July 2021 already reads "zweite", while 15 March 2021
    // still reads "erste". 31 December 1949 lies one day below the limit and so reads as now,
    // whereas 31 December 2019 is taken literally and finds nothing.
    const Case cases[] = {
        {"inside the first period", 700, double(day(2021, 3, 15)), u"erste"_s, 0},
        {"on the second valid-from date", 700, double(day(2021, 7, 1)), u"zweite"_s, 0},
        {"before every row", 700, double(day(2019, 12, 31)), QString(), 0},
        {"date 0 is now", 700, 0, u"zweite"_s, 0},
        {"before 1950 is now", 700, double(day(1949, 12, 31)), u"zweite"_s, 0},
        {"a row valid from today counts for now", 701, 0, u"ab heute"_s, 0},
        {"a number", 702, 0, u"12"_s, 12},
        {"a text is no number", 703, 0, u"zwölf"_s, 0},
        {"a missing number", 704, 0, QString(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(module->geteinstellungstr(c.art, 0, c.ab), c.text);
        EXPECT_EQ(module->geteinstellung(c.art, c.ab), c.number);
    }
}

TEST_F(SettingsStoreTest, ALongValueIsReadBackWhole)
{
    // At 61 characters this is too long for `texta`. The setter writes it to both text fields and
    // the reader prefers `textb`, so the whole value returns.
    const QString address = u"Musterfirma GmbH & Co. KG, Hauptstraße 1, 12345 Beispielstadt"_s;
    module->seteinstellung(701, 0, address, u"Adresse"_s);
    EXPECT_EQ(module->geteinstellungstr(701, 0, 0), address);
    // The short text keeps its 40 characters.
    EXPECT_EQ(module->books().selectValue(u"SELECT texta FROM emd WHERE art = 701"_s).toString(),
              address.left(40));
}

TEST_F(SettingsStoreTest, WritingWithoutDateEditsTheEarliestRow)
{
    for (int year : {2019, 2020, 2021})
        module->seteinstellung(710, day(year, 1, 1), QString::number(year), u"Reihe"_s);
    // Date 0 searches by number alone and lands on the 2019 row. Only its text changes; its
    // valid-from date stays, so the later periods are unaffected.
    module->seteinstellung(710, 0, u"neu"_s, {});
    EXPECT_EQ(rowsOf(710), 3);
    EXPECT_EQ(module->geteinstellungstr(710, 0, day(2019, 6, 1)), u"neu"_s);
    EXPECT_EQ(module->geteinstellungstr(710, 0, day(2020, 6, 1)), u"2020"_s);
    EXPECT_EQ(module->geteinstellungdatum(710), day(2019, 1, 1));
    // The description stays when the writer gives none.
    EXPECT_EQ(module->books().selectValue(u"SELECT descr FROM emd WHERE art = 710 AND ab = :ab"_s,
                                          QVariantMap{{u"ab"_s, day(2019, 1, 1)}}),
              QVariant(u"Reihe"_s));

    // A number without rows gets one valid from today.
    module->seteinstellung(711, 0, u"x"_s, u"Neu"_s);
    EXPECT_EQ(module->geteinstellungdatum(711), db::dayNumber(QDate::currentDate()));
}

TEST_F(SettingsStoreTest, ReopeningKeepsOnlyTheFirstRowOfAPlainSetting)
{
    // 123 and 45 are on the list of dated series, 500 is not; all three get the same rows so that
    // only the list can make the difference.
    for (int art : {500, 123, 45}) {
        for (int year : {2019, 2020, 2021})
            module->seteinstellung(art, day(year, 1, 1), QString::number(year), {});
    }
    // The surplus rows are deleted after the table opens, not when they are written, so the counts
    // below need this step.
    reopen();
    struct Case {
        int art;
        int rows;
    };
    // 207 (Greece) holds the EU rates of 2015 and its two changes of 2016.
    const Case cases[] = {{500, 1}, {123, 3}, {45, 3}, {201, 1}, {207, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.art);
        EXPECT_EQ(rowsOf(c.art), c.rows);
    }
    // Read as of now, the 2021 row would win if it still existed; "2019" shows that the earliest
    // row is the one kept.
    EXPECT_EQ(module->geteinstellungstr(500, 0, 0), u"2019"_s);
}

TEST_F(SettingsStoreTest, ThePerUserSwitchReadsTrueOnly)
{
    struct Case {
        const char *name;
        std::optional<QString> stored;
        bool on;
    };
    const Case cases[] = {
        {"no row", std::nullopt, false},
        {"TRUE", u"TRUE"_s, true},
        {"FALSE", u"FALSE"_s, false},
        {"another text", u"ja"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without a switch row, so that "no row" is real and the other cases hold
        // just the text inserted here.
        module->books().exec(u"DELETE FROM emd WHERE art = 1000000"_s);
        if (c.stored) {
            module->books().exec(u"INSERT INTO emd (art, texta) VALUES (1000000, :t)"_s,
                                 QVariantMap{{u"t"_s, *c.stored}});
        }
        // 0 means not yet read; 1 and 2 cache off and on. Without the reset, the second case would
        // repeat the answer of the first.
        module->Fnus = 0;
        EXPECT_EQ(module->getnachuserspeichern(), c.on);
    }

    module->books().exec(u"DELETE FROM emd WHERE art = 1000000"_s);
    module->setNachUserSpeichern(true);
    EXPECT_EQ(module->books().selectValue(u"SELECT descr FROM emd WHERE art = 1000000"_s),
              QVariant(u"Nach User speichern"_s));
    // The row exists by now, so this call updates it rather than inserting a second one.
    module->setNachUserSpeichern(false);
    EXPECT_EQ(rowsOf(1000000), 1);
    // The setter has already cached the new state; clearing it makes the getter prove that the
    // stored text changed too.
    module->Fnus = 0;
    EXPECT_FALSE(module->getnachuserspeichern());
}

TEST_F(SettingsStoreTest, APerUserNumberIsWrittenTwiceAndReadByTheSwitch)
{
    module->writeUserSetting(7, u"server.example.de"_s, std::nullopt, u"Host Trevo-Server"_s);
    // The write put the same text into `EUD` under 7 and into `EMD` under 1000007. Changing one
    // copy reveals which table a read used.
    module->books().exec(u"UPDATE emd SET texta = 'mandant.example.de' WHERE art = 1000007"_s);
    struct Case {
        const char *name;
        bool perUser;
        QString texta;
    };
    const Case cases[] = {
        {"per client", false, u"mandant.example.de"_s},
        {"per user", true, u"server.example.de"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        module->setNachUserSpeichern(c.perUser);
        const std::optional<TD_C1::UserSetting> read = module->readUserSetting(7);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->texta, c.texta);
        // Nothing was written under 8 in either table, so the result is empty whichever way the
        // switch stands.
        EXPECT_FALSE(module->readUserSetting(8));
    }
    EXPECT_EQ(module->userBooks().selectValue(u"SELECT descr FROM eud WHERE art = 7"_s),
              QVariant(u"Host Trevo-Server"_s));

    // A second write edits the rows instead of adding; the short text of EUD holds 20
    // characters.
    module->writeUserSetting(7, u"ein-sehr-langer-hostname.example.de"_s, u"lang"_s, {});
    EXPECT_EQ(module->userBooks().selectValue(u"SELECT COUNT(*) FROM eud WHERE art = 7"_s),
              QVariant(1));
    EXPECT_EQ(module->readUserSetting(7)->texta, u"ein-sehr-langer-host"_s);
    EXPECT_EQ(module->readUserSetting(7)->textb, u"lang"_s);
    EXPECT_EQ(rowsOf(1000007), 1);
}

TEST_F(SettingsStoreTest, APictureIsStoredAndReadBack)
{
    QImage logo(4, 2, QImage::Format_RGB32);
    logo.fill(Qt::red);
    module->seteinstellungGraphic(94, 0, logo, u"Briefkopf"_s);
    // A null picture and an empty description leave their fields alone; this second write edits
    // the same row and must not erase the logo.
    module->seteinstellungGraphic(94, 0, QImage(), {});

    QImage read;
    module->geteinstellunggraphic(94, 0, read);
    EXPECT_EQ(read.size(), logo.size());
    // PNG is lossless, so the pixel can be compared exactly.
    EXPECT_EQ(read.pixel(0, 0), logo.pixel(0, 0));

    // With no row for 99 the reader doesn't touch the image passed in, so the caller's 1 by 1
    // picture survives as a default.
    QImage unchanged(1, 1, QImage::Format_RGB32);
    module->geteinstellunggraphic(99, 0, unchanged);
    EXPECT_EQ(unchanged.size(), QSize(1, 1));
}

TEST_F(SettingsStoreTest, TheLegalFormIsReadWhenTheSettingsOpen)
{
    module->seteinstellung(5, 0, u"210"_s, u"Gesellschaftsform"_s);
    // Writing number 5 doesn't touch the members; the legal form and its group are derived from it
    // only on opening.
    reopen();
    EXPECT_EQ(module->gesellschaftsform, 210);
    EXPECT_EQ(module->gsfk, 2);
}

} // namespace
} // namespace zelto::datamodule
