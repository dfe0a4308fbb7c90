#include "shell/slot_table.h"

#include "platform/os/ini_file.h"
#include "platform/secrets/secret_box.h"
#include "shell/shell_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

using testsupport::programFolder;
using testsupport::readFile;

class SlotTableTest : public testsupport::ShellTest {
protected:
    QString iniPath() const { return programFolder() + u"/DEZUDADIDOD.INI"_s; }
};

TEST(StatustextTest, EveryStatusAndOthers)
{
    const struct {
        int status;
        QString text;
    } cases[] = {
        {0, u"Frei (unbenutzt)"_s},     {1, u"Eingerichtet"_s},       {2, u"Wird bearbeitet"_s},
        {3, u"Datenverarbeitung"_s},    {4, u"Frei (freigegeben)"_s}, {5, u"Gesperrt"_s},
        {6, u"Konsolidierungskonf."_s}, {7, u"Wird bearbeitet"_s},    {8, u"Sonstiger"_s},
        {-1, u"Sonstiger"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(statustext(c.status), c.text);
    }
}

TEST_F(SlotTableTest, MissingFileGivesOneFreeSlot)
{
    const os::IniFile ini(iniPath());
    const TMandanten mandanten = leseplaetze(ini, nullptr);
    ASSERT_EQ(mandanten.size(), 2);
    EXPECT_EQ(mandanten[1].nr, 1);
    EXPECT_EQ(mandanten[1].status, 0);
    EXPECT_EQ(mandanten[1].bezeichnung, u"NN"_s);
    EXPECT_FALSE(mandanten[1].hatKennwort());
}

TEST_F(SlotTableTest, WrittenSlotsReadBackTheSame)
{
    const auto box = secrets::SecretBox::forCurrentUser();
    ASSERT_TRUE(box);
    TMandanten mandanten(4);
    mandanten[1] = {1, 1, u"Müller & Söhne GmbH, Straße 5"_s, u"geheim"_s, {}, {}};
    mandanten[2] = {2, 5, u"Ärzte=Gemeinschaft; Öhringen"_s, {}, {}, {}};
    mandanten[3] = {3, 0, u"NN"_s, {}, {}, {}};
    os::IniFile ini(iniPath());
    ASSERT_TRUE(speichereplaetze(ini, mandanten, 1, 3, &*box));

    const TMandanten gelesen = leseplaetze(os::IniFile(iniPath()), &*box);
    ASSERT_EQ(gelesen.size(), 4);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gelesen[i].nr, i);
        EXPECT_EQ(gelesen[i].status, mandanten[i].status);
        EXPECT_EQ(gelesen[i].bezeichnung, mandanten[i].bezeichnung);
        EXPECT_EQ(gelesen[i].pw, mandanten[i].pw);
        EXPECT_TRUE(gelesen[i].pwUnlesbar.isEmpty());
    }
    EXPECT_TRUE(ini.valueExists(u"1"_s, u"User"_s));
}

TEST_F(SlotTableTest, PartialWriteKeepsOtherSlotsAndUpdatesTheCount)
{
    TMandanten mandanten(3);
    mandanten[1] = {1, 1, u"Erster"_s, {}, {}, {}};
    mandanten[2] = {2, 0, u"NN"_s, {}, {}, {}};
    os::IniFile ini(iniPath());
    ASSERT_TRUE(speichereplaetze(ini, mandanten, 1, 2, nullptr));
    mandanten.append({3, 4, u"Dritter"_s, {}, {}, {}});
    ASSERT_TRUE(speichereplaetze(ini, mandanten, 3, 3, nullptr));

    const TMandanten gelesen = leseplaetze(ini, nullptr);
    ASSERT_EQ(gelesen.size(), 4);
    EXPECT_EQ(gelesen[1].bezeichnung, u"Erster"_s);
    EXPECT_EQ(gelesen[3].status, 4);
}

TEST_F(SlotTableTest, PasswordsAreSealedInTheFile)
{
    const auto box = secrets::SecretBox::forCurrentUser();
    ASSERT_TRUE(box);
    TMandanten mandanten(2);
    mandanten[1] = {1, 1, u"Kunde"_s, u"Sesam öffne dich"_s, {}, {}};
    os::IniFile ini(iniPath());
    ASSERT_TRUE(speichereplaetze(ini, mandanten, 1, 1, &*box));

    const QByteArray file = readFile(iniPath());
    EXPECT_FALSE(file.contains("Sesam"));
    EXPECT_TRUE(ini.readString(u"1"_s, u"PW"_s, {}).startsWith(u"SB1:"_s));
}

TEST_F(SlotTableTest, PasswordOfAnotherKeyUnlocksNothing)
{
    const auto box = secrets::SecretBox::forCurrentUser();
    const auto otherMachine = secrets::SecretBox::fromKey(QByteArray(32, '\x11'));
    ASSERT_TRUE(box && otherMachine);
    os::IniFile ini(iniPath());
    const QString sealed = otherMachine->seal(u"geheim"_s);
    ini.writeInteger(u"Anzahl"_s, u"Datensätze"_s, 1);
    ini.writeString(u"1"_s, u"Bezeichnung"_s, u"Fremd"_s);
    ini.writeString(u"1"_s, u"PW"_s, sealed);

    TMandanten gelesen = leseplaetze(ini, &*box);
    ASSERT_EQ(gelesen.size(), 2);
    const TMandant &m = gelesen[1];
    EXPECT_TRUE(m.hatKennwort());
    for (const QString &eingabe : {u"geheim"_s, u""_s, sealed}) {
        SCOPED_TRACE(eingabe.toStdString());
        EXPECT_FALSE(m.kennwortPasst(eingabe));
    }
    // Writing the slot again keeps the sealed value for the machine that can open it.
    gelesen[1].status = 5;
    ASSERT_TRUE(speichereplaetze(ini, gelesen, 1, 1, &*box));
    EXPECT_EQ(ini.readString(u"1"_s, u"PW"_s, {}), sealed);
    EXPECT_EQ(leseplaetze(ini, &*otherMachine)[1].pw, u"geheim"_s);
}

// A password an older program wrote in clear is the slot's password; the next write of the slot
// seals it, and no write leaves it in clear.
TEST_F(SlotTableTest, ClearTextOfAnOldFileIsSealedAtTheNextWrite)
{
    os::IniFile ini(iniPath());
    ini.writeInteger(u"Anzahl"_s, u"Datensätze"_s, 1);
    ini.writeString(u"1"_s, u"PW"_s, u"klartext"_s);
    const auto box = secrets::SecretBox::forCurrentUser();
    ASSERT_TRUE(box);
    TMandanten gelesen = leseplaetze(ini, &*box);
    ASSERT_EQ(gelesen.size(), 2);
    EXPECT_TRUE(gelesen[1].hatKennwort());
    EXPECT_FALSE(gelesen[1].kennwortPasst(u"anders"_s));
    EXPECT_TRUE(gelesen[1].kennwortPasst(u"klartext"_s));

    gelesen[1].status = 2;
    ASSERT_TRUE(speichereplaetze(ini, gelesen, 1, 1, &*box));
    EXPECT_FALSE(readFile(iniPath()).contains("klartext"));
    EXPECT_TRUE(ini.readString(u"1"_s, u"PW"_s, {}).startsWith(u"SB1:"_s));
    EXPECT_TRUE(leseplaetze(ini, &*box)[1].kennwortPasst(u"klartext"_s));

    // Without a key the slot keeps the old value rather than being written in clear again by
    // this program; the write reports the failure.
    ini.writeString(u"1"_s, u"PW"_s, u"klartext"_s);
    gelesen = leseplaetze(ini, nullptr);
    EXPECT_FALSE(speichereplaetze(ini, gelesen, 1, 1, nullptr));
}

TEST_F(SlotTableTest, WithoutKeyAPasswordIsNeverWrittenInClear)
{
    TMandanten mandanten(2);
    mandanten[1] = {1, 1, u"Kunde"_s, u"geheim"_s, {}, {}};
    os::IniFile ini(iniPath());
    EXPECT_FALSE(speichereplaetze(ini, mandanten, 1, 1, nullptr));
    EXPECT_FALSE(readFile(iniPath()).contains("geheim"));
    EXPECT_EQ(ini.readString(u"1"_s, u"Bezeichnung"_s, {}), u"Kunde"_s);
}

TEST(TMandantTest, PasswordRules)
{
    TMandant ohne;
    EXPECT_FALSE(ohne.hatKennwort());
    EXPECT_FALSE(ohne.kennwortPasst(QString())); // no password: nothing to match

    TMandant mit;
    mit.setzeKennwort(u"abc"_s);
    EXPECT_TRUE(mit.kennwortPasst(u"abc"_s));
    EXPECT_FALSE(mit.kennwortPasst(u"ABC"_s));
    EXPECT_FALSE(mit.kennwortPasst(QString()));

    mit.leeren();
    EXPECT_EQ(mit.bezeichnung, u"NN"_s);
    EXPECT_FALSE(mit.hatKennwort());
}

} // namespace
} // namespace zelto::shell
