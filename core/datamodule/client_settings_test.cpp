/*
 * Runs the typed settings accessors against an opened client and checks defaults, stored values,
 * caching and sealing. Values reach the `emd` rows in two ways: through the module's own setters,
 * or by direct SQL that goes past the module. The start dates and switches are cached in the
 * module, so a direct change to them shows only after `reopen()` or after the cache field is set
 * back to 0. Several tests build on the rows left by their own earlier steps, so the order of
 * statements inside a test matters.
 */
#include "core/datamodule/client_data_module.h"

#include "core/datamodule/test_client.h"
#include "platform/testing/test_days.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

using zelto::testing::day;

// Computes the same date that the start-date getters fall back to when no dated row exists.
int firstOfThisYear()
{
    return day(QDate::currentDate().year(), 1, 1);
}

class ClientSettingsTest : public OpenClientTest {
protected:
    // Leaves exactly one row for `art`, without giving an `ab`, and neither refreshes `EMD` nor
    // resets a cache. Use it for numbers that are read afresh, or follow it with `reopen()`.
    void setText(int art, const QString &texta, const QVariant &textb = {})
    {
        module->books().exec(u"DELETE FROM emd WHERE art = :a"_s, QVariantMap{{u"a"_s, art}});
        module->books().exec(u"INSERT INTO emd (art, texta, textb) VALUES (:a, :ta, :tb)"_s,
                             QVariantMap{{u"a"_s, art}, {u"ta"_s, texta}, {u"tb"_s, textb}});
    }
};

TEST_F(ClientSettingsTest, EveryAccessorHasItsDefaultOnANewClient)
{
    struct TextCase {
        const char *name;
        QString (TD_C1::*get)();
        QString expected;
    };
    // Only two entries are not empty. The header stays at its placeholder because name 1 is empty
    // too, and the chart name is "04" because `getkr` gives 3.
    const TextCase texts[] = {
        {"Steuernummer", &TD_C1::getsteuernummer, {}},
        {"Kopfzeile", &TD_C1::getkopfzeile, u"NEUER BETRIEB"_s},
        {"Name 1", &TD_C1::getname1, {}},
        {"Name 2", &TD_C1::getname2, {}},
        {"Straße", &TD_C1::getstrasse, {}},
        {"PLZ", &TD_C1::getplz, {}},
        {"Ort", &TD_C1::getort, {}},
        {"Telefon", &TD_C1::gettel, {}},
        {"E-Mail", &TD_C1::getemail, {}},
        {"USt-IdNr", &TD_C1::geteigeneustidnr, {}},
        {"Finanzamt", &TD_C1::getfa, {}},
        {"FA Straße", &TD_C1::getfa_str, {}},
        {"FA Ort", &TD_C1::getfa_ort, {}},
        {"StB Name 1", &TD_C1::getstb_n1, {}},
        {"StB Name 2", &TD_C1::getstb_n2, {}},
        {"StB Straße", &TD_C1::getstb_str, {}},
        {"StB Ort", &TD_C1::getstb_ort, {}},
        {"StB Telefon", &TD_C1::getstb_tel, {}},
        {"Steuer-Id", &TD_C1::GetStIdNummer, {}},
        {"FA Nr", &TD_C1::getfanr, {}},
        {"Kontenrahmen", &TD_C1::getkrname, u"04"_s},
        {"Trevo-Betrieb", &TD_C1::getTrevokorrmandant, {}},
    };
    for (const TextCase &c : texts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((module.get()->*c.get)(), c.expected);
    }

    EXPECT_EQ(module->getbundesland(), 0);
    EXPECT_EQ(module->getkr(), 3);
    EXPECT_EQ(module->getlkennung(), 0);
    EXPECT_EQ(module->getgsform(), 0);
    EXPECT_FALSE(module->isEA());
    EXPECT_TRUE(module->getis13b4()); // seeded
    // Without a row for number 2 the answer would be 0, so the 1 shows that a new client already
    // has a procedure in force on this day.
    EXPECT_EQ(module->getUStVerfahren(day(2024, 1, 1)), 1);
    EXPECT_EQ(module->getTrevopn(), 0);
    // The index is added to a base: cost centre 100 looks up number 300, and cost type 300 looks
    // up number 800.
    EXPECT_EQ(module->getkostenstellekontenname(100, true), u"nicht benannt"_s);
    EXPECT_EQ(module->getkostenartkontenname(300), u"nicht benannt"_s);
    EXPECT_EQ(module->gettextmakro(u'Q'), QString());

    // A start without date would put every period into 1899: 1 January of this year is stored.
    EXPECT_EQ(module->getgtstart(), firstOfThisYear());
    // These getters also write: finding no dated row, they call their setter, which stores the row
    // and fills the cache.
    EXPECT_EQ(module->getwjstart(), firstOfThisYear());
    EXPECT_EQ(module->geteinstellungdatum(122), firstOfThisYear());
    EXPECT_EQ(module->geteinstellungdatum(8), firstOfThisYear());

    // All six outputs start with values that differ from the defaults, so an output left untouched
    // when the rows are missing would show up.
    QString file = u"x"_s, password = u"x"_s;
    int type = 9, subtype = 9;
    bool cb1 = true, cb2 = true;
    module->SignaturdatenHolen(file, type, subtype, password, cb1, cb2);
    EXPECT_EQ(file, QString());
    EXPECT_EQ(type, 0);
    EXPECT_EQ(subtype, 0);
    EXPECT_EQ(password, QString());
    EXPECT_FALSE(cb1);
    EXPECT_FALSE(cb2);
}

// The placeholder header of a new client gives way to the client's name on the prints; a header
// the user wrote stays.
TEST_F(ClientSettingsTest, TheHeaderIsTheClientsNameUntilTheUserWritesOne)
{
    ASSERT_EQ(module->getkopfzeile(), u"NEUER BETRIEB"_s);
    // The stored header is still the placeholder here; `getkopfzeile` swaps in the name when
    // reading and does not change the row.
    module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name 1"_s);
    EXPECT_EQ(module->getkopfzeile(), u"Muster GmbH"_s);
    module->seteinstellung(63, 0, u"Muster GmbH - Buchhaltung"_s, u"Kopfzeile"_s);
    EXPECT_EQ(module->getkopfzeile(), u"Muster GmbH - Buchhaltung"_s);
}

TEST_F(ClientSettingsTest, MissingOrDamagedNumbersGiveTheCatalogueDefaults)
{
    module->books().exec(u"DELETE FROM emd WHERE art IN (2, 4, 60, 121, 124)"_s);
    // The row exists but its text is no integer, so `getTrevopn` must fall back to 0 just as it
    // does for a missing row.
    setText(81, u"keine Zahl"_s);
    reopen();
    EXPECT_EQ(module->getkr(), 3);
    EXPECT_EQ(module->getkrname(), u"04"_s);
    EXPECT_EQ(module->getlkennung(), 0);
    EXPECT_FALSE(module->getis13b4());
    EXPECT_FALSE(module->isEA());
    EXPECT_EQ(module->getUStVerfahren(day(2024, 1, 1)), 0);
    EXPECT_EQ(module->getTrevopn(), 0);

    // `getkr` reads the row on each call, so no reopening is needed: 12 maps to "81", while 5 has
    // no case in `getkrname` and gives an empty name.
    setText(4, u"12"_s);
    EXPECT_EQ(module->getkrname(), u"81"_s);
    setText(4, u"5"_s);
    EXPECT_EQ(module->getkrname(), QString());
}

TEST_F(ClientSettingsTest, TheMasterDataFormsTextsAreReadBack)
{
    struct Case {
        int art;
        QString (TD_C1::*get)();
    };
    const Case cases[] = {
        {28, &TD_C1::getsteuernummer},  {63, &TD_C1::getkopfzeile}, {64, &TD_C1::getname1},
        {65, &TD_C1::getname2},         {66, &TD_C1::getstrasse},   {67, &TD_C1::getplz},
        {68, &TD_C1::getort},           {22, &TD_C1::gettel},       {24, &TD_C1::getemail},
        {25, &TD_C1::geteigeneustidnr}, {29, &TD_C1::getfa},        {30, &TD_C1::getfa_str},
        {31, &TD_C1::getfa_ort},        {70, &TD_C1::getstb_n1},    {71, &TD_C1::getstb_n2},
        {72, &TD_C1::getstb_str},       {73, &TD_C1::getstb_ort},   {74, &TD_C1::getstb_tel},
        {6, &TD_C1::GetStIdNummer},     {75, &TD_C1::getfanr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.art);
        // The number is part of the text, so a getter that reads another setting's row fails.
        // `GetStIdNummer` reads `textb` and `getfanr` reads `texta`, so the value must arrive
        // where each one looks.
        const QString value = u"Wert "_s + QString::number(c.art) + u" äöü"_s;
        module->seteinstellung(c.art, 0, value, u"Test"_s);
        EXPECT_EQ((module.get()->*c.get)(), value);
    }
    module->seteinstellung(35, 0, u"9"_s, u"Bundesland"_s);
    EXPECT_EQ(module->getbundesland(), 9);
}

TEST_F(ClientSettingsTest, TheVatProcedureFollowsItsDatesAlsoForACashBasisClient)
{
    const QString from1950 = QString::number(day(1950, 1, 1));
    const QString from2021 = QString::number(day(2021, 1, 1));
    // Four lines give two rows: the third repeats the day of the second and is skipped, so code 2
    // wins over 6, and the fourth has no semicolon.
    module->setUStVerfahren(
        {from1950 + u";1"_s, from2021 + u";2"_s, from2021 + u";6"_s, u"ohne Trenner"_s});
    EXPECT_EQ(rowsOf(2), 2);
    // The latest row starting on or before the day counts: 31 December 2020 sees only the 1950
    // row, and the start day itself already belongs to the new code.
    EXPECT_EQ(module->getUStVerfahren(day(2020, 12, 31)), 1);
    EXPECT_EQ(module->getUStVerfahren(day(2021, 1, 1)), 2);
    // An early date is not "now" here.
    EXPECT_EQ(module->getUStVerfahren(day(1949, 12, 31)), 0);

    QStringList lines;
    // The list comes back sorted by day in the same "day;code" form that `setUStVerfahren` takes.
    EXPECT_EQ(module->getustverfahrenlist(lines), 2);
    EXPECT_EQ(lines, QStringList({from1950 + u";1"_s, from2021 + u";2"_s}));

    // A cash-basis client taxing on receipts does so: the code stays as stored.
    setText(121, u"1"_s);
    // 0 means not read yet (1 is false, 2 is true), so the next `isEA` call would read the row
    // just written.
    module->Fea = 0;
    EXPECT_EQ(module->getUStVerfahren(day(2021, 1, 1)), 2);
    module->getustverfahrenlist(lines);
    EXPECT_EQ(lines, QStringList({from1950 + u";1"_s, from2021 + u";2"_s}));

    // A day number below 2 means 1 January 1900.
    module->setUStVerfahren({u"0;17"_s});
    EXPECT_EQ(module->getUStVerfahren(day(1900, 1, 1)), 17);
    EXPECT_EQ(module->geteinstellungdatum(2), day(1900, 1, 1));
}

TEST_F(ClientSettingsTest, CachedSettingsAreReadOnceAndReplacedWhole)
{
    module->setwjstart(day(2024, 7, 1));
    module->setgtstart(day(2010, 3, 1));
    module->setis13B4(false);
    // The setters delete every row of the number before inserting, so one row remains even where a
    // new client was seeded with one.
    EXPECT_EQ(rowsOf(122), 1);
    EXPECT_EQ(rowsOf(60), 1);
    EXPECT_EQ(module->getwjstart(), day(2024, 7, 1));
    EXPECT_EQ(module->getgtstart(), day(2010, 3, 1));
    EXPECT_FALSE(module->getis13b4());
    EXPECT_EQ(module->books().selectValue(u"SELECT descr FROM emd WHERE art = 122"_s),
              QVariant(u"Beginn des Wirtschaftsjahres"_s));

    // A change behind the setters' back is seen after the client is opened again.
    module->books().exec(u"UPDATE emd SET ab = :ab WHERE art = 122"_s,
                         QVariantMap{{u"ab"_s, day(2025, 7, 1)}});
    setText(60, u"1"_s);
    setText(121, u"1"_s);
    // The setters filled both caches, so the getters answer from them and don't see the rows
    // changed above.
    EXPECT_EQ(module->getwjstart(), day(2024, 7, 1));
    EXPECT_FALSE(module->getis13b4());
    reopen();
    EXPECT_EQ(module->getwjstart(), day(2025, 7, 1));
    EXPECT_TRUE(module->getis13b4());
    EXPECT_TRUE(module->isEA());
}

TEST_F(ClientSettingsTest, UpsertedSettings)
{
    module->setgsform(213);
    EXPECT_EQ(module->gsfk, 3); // the KGaA is a corporation
    module->setgsform(310);
    EXPECT_EQ(module->getgsform(), 310);
    // `setgsform` derives `gsfk` from the legal form on each call; 213 and 310 fall into the same
    // group.
    EXPECT_EQ(module->gsfk, 3);
    module->setTrevokorrmandant(u"17"_s);
    module->setTrevopn(4711);
    module->setTrevopn(4712);
    EXPECT_EQ(rowsOf(81), 1);
    EXPECT_EQ(module->getTrevopn(), 4712);
    EXPECT_EQ(module->getTrevokorrmandant(), u"17"_s);
    // `setgsform` also sets the member directly, so only a reopened client shows that the value
    // was stored and is loaded again.
    reopen();
    EXPECT_EQ(module->gesellschaftsform, 310);
    EXPECT_EQ(module->getTrevopn(), 4712);
}

TEST_F(ClientSettingsTest, CostNamesAndTextMacros)
{
    setText(203, QString(), u"Vertrieb Norddeutschland"_s);
    setText(204, u"Verw"_s, u"Verwaltung"_s);
    setText(520, QString(), QString());
    // Number 203 has no short name, so the first ten characters of the long one stand in:
    // "Vertrieb" plus the space and "N".
    EXPECT_EQ(module->getkostenstellekontenname(3, true), u"Vertrieb N"_s);
    EXPECT_EQ(module->getkostenstellekontenname(3, false), u"Vertrieb Norddeutschland"_s);
    EXPECT_EQ(module->getkostenstellekontenname(4, true), u"Verw"_s);
    // Number 520 has a row with an empty name, which is returned as it is; "nicht benannt" is kept
    // for a missing row.
    EXPECT_EQ(module->getkostenartkontenname(20), QString());

    // Lower-case keys count from 850, so 'b' is 851; upper-case keys count from 800, so 'C' is
    // 802.
    setText(851, QString(), u"mit freundlichen Grüßen"_s);
    EXPECT_EQ(module->gettextmakro(u'b'), u"mit freundlichen Grüßen"_s);
    EXPECT_EQ(module->gettextmakro(u'C'), QString());
    // Asking for the unknown key 'C' added an empty row for it, whereas '1' is no letter and
    // returns before the table is touched.
    EXPECT_EQ(rowsOf(802), 1);
    const int before = module->books().selectValue(u"SELECT COUNT(*) FROM emd"_s).toInt();
    EXPECT_EQ(module->gettextmakro(u'1'), QString());
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM emd"_s).toInt(), before);
}

TEST_F(ClientSettingsTest, TheSignaturePasswordIsStoredSealedOnly)
{
    const QString secret = u"Geheim-4711"_s;
    // The result is false only if the password was to be remembered but could not be sealed, so
    // true means a sealed text was stored.
    ASSERT_TRUE(module->SignaturdatenSpeichern(u"/home/u/zert.pfx"_s, 2, 3, secret, true));
    EXPECT_NE(module->books().selectValue(u"SELECT textb FROM emd WHERE art = 131"_s).toString(),
              secret);

    QString file, password;
    int type = 0, subtype = 0;
    bool cb1 = false, cb2 = false;
    module->SignaturdatenHolen(file, type, subtype, password, cb1, cb2);
    EXPECT_EQ(file, u"/home/u/zert.pfx"_s);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(subtype, 3);
    EXPECT_EQ(password, secret);
    // The save call left out its last argument, so this also pins the default: the entries are
    // remembered.
    EXPECT_TRUE(cb1);
    EXPECT_TRUE(cb2);
    EXPECT_EQ(module->geteinstellungdatum(130), day(1950, 12, 31));

    close();
    QFile raw(client.clientFile());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // Searches the bytes of the whole client file, not just the one column, for the password in
    // UTF-8.
    EXPECT_FALSE(raw.readAll().contains(secret.toUtf8()));
    raw.close();
    open();

    // Another key (another user or machine): the password is not remembered.
    QTemporaryDir otherUser;
    // Points the key lookup at an empty folder. The sealed text then can't be opened, and
    // `SignaturdatenHolen` clears the password and `cb2` instead of reporting an error.
    setenv("XDG_CONFIG_HOME", QFile::encodeName(otherUser.path()).constData(), 1);
    module->SignaturdatenHolen(file, type, subtype, password, cb1, cb2);
    EXPECT_EQ(password, QString());
    EXPECT_FALSE(cb2);
    // The environment belongs to the whole process, so the fixture's folder must be put back
    // before the temporary one disappears.
    setenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()).constData(), 1);

    // Not remembering the password overwrites the earlier sealed text with an empty one. This
    // counts as success, and `cb1` stays true because it comes from its own row, 132.
    ASSERT_TRUE(module->SignaturdatenSpeichern(u"/home/u/zert.pfx"_s, 2, 3, secret, false));
    EXPECT_EQ(module->books().selectValue(u"SELECT textb FROM emd WHERE art = 131"_s).toString(),
              QString());
    module->SignaturdatenHolen(file, type, subtype, password, cb1, cb2);
    EXPECT_EQ(password, QString());
    EXPECT_FALSE(cb2);
    EXPECT_TRUE(cb1);

    // Empty data stored because the user did not want the entries kept: the next dialog shows
    // that choice again.
    ASSERT_TRUE(module->SignaturdatenSpeichern(QString(), 0, 0, QString(), false, false));
    module->SignaturdatenHolen(file, type, subtype, password, cb1, cb2);
    EXPECT_EQ(file, QString());
    EXPECT_FALSE(cb1);
}

} // namespace
} // namespace zelto::datamodule
