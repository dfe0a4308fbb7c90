#include "shell/client_selection.h"

#include "platform/os/ini_file.h"
#include "shell/shell_test_support.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

using testsupport::programFolder;
using testsupport::readFile;
using testsupport::writeFile;

// A selection with slots 1 … 4 as given, read back from the file as the program would.
class SlotOperationsTest : public testsupport::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        auswahl_ = std::make_unique<ClientSelection>(programFolder());
        auswahl_->konfigurationlesen();
    }
    ClientSelection &auswahl() { return *auswahl_; }
    void slots(const QList<TMandant> &belegung)
    {
        auswahl().mandanten = TMandanten{TMandant{}} + belegung;
        for (int i = 1; i < auswahl().mandanten.size(); ++i)
            auswahl().mandanten[i].nr = i;
        ASSERT_TRUE(auswahl().speichereplaetze(1, auswahl().datensaetze()));
    }
    QString datenbank(int r) const { return auswahl_->mandantenordner(r) + u"/zeltov23.abs"_s; }
    os::IniFile ini() const { return os::IniFile(programFolder() + u"/DEZUDADIDOD.INI"_s); }
    TMandant gelesen(int r)
    {
        ClientSelection neu(programFolder());
        neu.konfigurationlesen();
        return r < neu.mandanten.size() ? neu.mandanten[r] : TMandant{};
    }

    std::unique_ptr<ClientSelection> auswahl_;
};

TEST_F(SlotOperationsTest, AddAndRemoveTheLastSlot)
{
    slots({{0, 5, u"Gesperrt"_s, u"pw"_s, {}, {}}});
    auswahl().neuerplatz();
    ASSERT_EQ(auswahl().datensaetze(), 2);
    EXPECT_EQ(gelesen(2).bezeichnung, u"NN"_s);
    EXPECT_EQ(ini().readInteger(u"Anzahl"_s, u"Datensätze"_s, 0), 2);

    auswahl().letztenplatzentfernen();
    EXPECT_EQ(auswahl().datensaetze(), 1);
    EXPECT_EQ(ini().readInteger(u"Anzahl"_s, u"Datensätze"_s, 0), 1);
    EXPECT_FALSE(ini().sectionExists(u"2"_s));
    // The slot before it is unchanged, whatever its status.
    EXPECT_EQ(gelesen(1).status, 5);
    EXPECT_EQ(gelesen(1).pw, u"pw"_s);

    auswahl().letztenplatzentfernen(); // the only slot stays
    EXPECT_EQ(auswahl().datensaetze(), 1);
}

TEST_F(SlotOperationsTest, DeleteAClientDatabase)
{
    slots({{0, 4, u"Alt"_s, u"pw"_s, {}, {}}, {0, 4, u"Ohne Datei"_s, {}, {}, {}}});
    ASSERT_TRUE(writeFile(datenbank(1), "db"));
    ASSERT_TRUE(writeFile(auswahl().mandantenordner(1) + u"/anderes.txt"_s, "bleibt"));

    EXPECT_TRUE(auswahl().mandantloeschen(1));
    EXPECT_FALSE(QFileInfo::exists(datenbank(1)));
    EXPECT_TRUE(QFileInfo::exists(auswahl().mandantenordner(1) + u"/anderes.txt"_s));
    EXPECT_EQ(gelesen(1).status, 0);
    EXPECT_EQ(gelesen(1).bezeichnung, u"NN"_s);
    EXPECT_FALSE(gelesen(1).hatKennwort());

    EXPECT_FALSE(auswahl().mandantloeschen(2));
    EXPECT_EQ(gelesen(2).status, 4);
    EXPECT_EQ(gelesen(2).bezeichnung, u"Ohne Datei"_s);
}

TEST_F(SlotOperationsTest, CopyAndMove)
{
    const struct {
        const char *name;
        bool verschieben;
        int quellstatus;
        bool dateiDa;
        bool ok;
        int quelleDanach;
        QString quellbezeichnungDanach;
    } cases[] = {
        {"copy", false, 1, true, true, 1, u"Kunde"_s},
        {"copy of a locked client", false, 5, true, true, 1, u"Kunde"_s},
        {"copy without database", false, 1, false, false, 1, u"Kunde"_s},
        {"move", true, 1, true, true, 0, u"NN"_s},
        {"move without database", true, 1, false, false, 1, u"Kunde"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        slots({{0, c.quellstatus, u"Kunde"_s, u"pw"_s, {}, {}}, {0, 4, u"Frei"_s, {}, {}, {}}});
        QFile::remove(datenbank(1));
        ASSERT_TRUE(writeFile(datenbank(2), "alt"));
        if (c.dateiDa) {
            ASSERT_TRUE(writeFile(datenbank(1), "buchungen"));
        }

        const bool ok =
            c.verschieben ? auswahl().mandantverschieben(1, 2) : auswahl().mandantkopieren(1, 2);
        EXPECT_EQ(ok, c.ok);
        const TMandant quelle = gelesen(1);
        const TMandant ziel = gelesen(2);
        EXPECT_EQ(quelle.status, c.quelleDanach);
        EXPECT_EQ(quelle.bezeichnung, c.quellbezeichnungDanach);
        if (c.ok) {
            EXPECT_EQ(ziel.status, 1);
            EXPECT_EQ(ziel.bezeichnung, u"Kunde"_s);
            EXPECT_EQ(ziel.pw, u"pw"_s);
            EXPECT_EQ(readFile(datenbank(2)), "buchungen");
            EXPECT_EQ(QFileInfo::exists(datenbank(1)), !c.verschieben);
        } else {
            EXPECT_EQ(ziel.status, 0);
        }
    }
}

TEST_F(SlotOperationsTest, CopyRefusesSlotsInUse)
{
    const struct {
        const char *name;
        int quelle;
        int ziel;
    } cases[] = {
        {"target set up", 1, 1},      {"target open", 1, 2},       {"target processing", 1, 3},
        {"source open", 2, 0},        {"source processing", 3, 0}, {"source free", 0, 0},
        {"consolidation open", 7, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        slots({{0, c.quelle, u"A"_s, {}, {}, {}}, {0, c.ziel, u"B"_s, {}, {}, {}}});
        ASSERT_TRUE(writeFile(datenbank(1), "a"));
        ASSERT_TRUE(writeFile(datenbank(2), "b"));
        EXPECT_FALSE(auswahl().mandantkopieren(1, 2));
        EXPECT_FALSE(auswahl().mandantverschieben(1, 2));
        EXPECT_EQ(readFile(datenbank(2)), "b");
        EXPECT_EQ(gelesen(1).status, c.quelle);
        EXPECT_EQ(gelesen(2).status, c.ziel);
    }
}

TEST_F(SlotOperationsTest, ResetStatus)
{
    const struct {
        int status;
        QString bezeichnung;
        bool ok;
        int danach;
    } cases[] = {
        {2, u"Kunde"_s, true, 1},
        {3, u"Kunde"_s, true, 1},
        {7, u"Konsolidiere A+B"_s, true, 6},
        {3, u"Konsolidiere A"_s, true, 6},
        {3, u"Konsolidierer"_s, true, 1},
        {1, u"Kunde"_s, false, 1},
        {5, u"Kunde"_s, false, 5},
        {0, u"NN"_s, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bezeichnung.toStdString() + " " + std::to_string(c.status));
        slots({{0, c.status, c.bezeichnung, {}, {}, {}}});
        EXPECT_EQ(auswahl().statuszuruecksetzen(1), c.ok);
        EXPECT_EQ(gelesen(1).status, c.danach);
    }
}

} // namespace
} // namespace zelto::shell
