#include "shell/consolidation.h"

#include "core/routines/files.h"
#include "shell/client_selection.h"
#include "shell/shell_test_support.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

using testsupport::programFolder;
using testsupport::writeFile;

TEST(Consolidation, DesignationListsTheSlotsInTheOrderChosen)
{
    EXPECT_EQ(konsolidierungsbezeichnung({12, 3}), u"Konsolidiere 12 + 3"_s);
    EXPECT_TRUE(istKonsolidierung(u"Konsolidiere 12 + 3"_s));
    EXPECT_FALSE(istKonsolidierung(u"Konsolidierung"_s));
    const struct {
        QString bezeichnung;
        QList<int> plaetze;
    } faelle[] = {
        {u"Konsolidiere 12 + 3"_s, {12, 3}},
        {u"Konsolidiere 2 + 5 + 14"_s, {2, 5, 14}},
        {u"Konsolidiere 7+08 (Holding 2024)"_s, {7, 8, 2024}},
        {u"Konsolidiere "_s, {}},
        {u"Konsolidiere 99999999999999 + 1"_s, {0, 1}},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(konsolidierteMandanten(fall.bezeichnung), fall.plaetze)
            << fall.bezeichnung.toStdString();
}

class ConsolidationSlots : public testsupport::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        auswahl_.konfigurationlesen();
        auswahl_.tempvz = programFolder() + u"/Arbeit"_s;
        QDir().mkpath(auswahl_.tempvz);
        while (auswahl_.datensaetze() < 5)
            auswahl_.neuerplatz();
        auswahl_.belegeplatz(1, SlotStatus::Eingerichtet, {}, u"Eins"_s);
        auswahl_.belegeplatz(2, SlotStatus::WirdBearbeitet, {}, u"Zwei"_s);
        auswahl_.belegeplatz(3, SlotStatus::Gesperrt, {}, u"Drei"_s);
        auswahl_.belegeplatz(4, SlotStatus::Eingerichtet, {}, u"Vier"_s);
        for (const int r : {1, 2, 3})
            EXPECT_TRUE(writeFile(auswahl_.mandantenordner(r) + u"/zeltov23.abs"_s,
                                  testsupport::smallBooks("Mandant " + QByteArray::number(r))));
        EXPECT_TRUE(writeFile(auswahl_.mandantenordner(1) + u"/makro.bm"_s, "Makro"));
    }

    ClientSelection auswahl_{programFolder()};
};

TEST_F(ConsolidationSlots, OnlySetUpSlotsMayBeMerged)
{
    const struct {
        QList<int> plaetze;
        QString fehler; // part of the message; empty: allowed
    } faelle[] = {
        {{1, 2}, {}},
        {{2, 1, 4}, {}},
        {{1}, u"nicht mindestens zwei verschiedene"_s},
        {{1, 1}, u"nicht mindestens zwei verschiedene"_s},
        {{1, 3}, u"Der Mandant 3 ist nicht eingerichtet (Status \"Gesperrt\")"_s},
        {{5, 1}, u"Der Mandant 5 ist nicht eingerichtet (Status \"Frei (unbenutzt)\")"_s},
        {{1, 9}, u"Den Mandanten 9 gibt es nicht."_s},
        {{0, 1}, u"Den Mandanten 0 gibt es nicht."_s},
    };
    for (const auto &fall : faelle) {
        const QString fehler = konsolidierungPruefen(auswahl_, fall.plaetze);
        if (fall.fehler.isEmpty())
            EXPECT_EQ(fehler, QString());
        else
            EXPECT_TRUE(fehler.contains(fall.fehler)) << fehler.toStdString();
    }
}

TEST_F(ConsolidationSlots, CopiesEachClientIntoItsFolderAndRemovesThemAfterwards)
{
    const QString arbeit = auswahl_.tempvz;
    // A folder left by a run that ended abnormally is emptied first.
    ASSERT_TRUE(writeFile(arbeit + u"2/zeltov23.abs"_s, "veraltet"));
    {
        Konsolidierungsordner ordner(arbeit, 2);
        QList<int> gezeigt;
        EXPECT_EQ(konsolidierungHolen(auswahl_, {2, 1}, [&gezeigt](int k) { gezeigt << k; }),
                  QString());
        EXPECT_EQ(gezeigt, QList<int>({1, 2}));
        EXPECT_EQ(testsupport::readFile(arbeit + u"1/zeltov23.abs"_s),
                  testsupport::smallBooks("Mandant 2"));
        EXPECT_EQ(testsupport::readFile(arbeit + u"2/zeltov23.abs"_s),
                  testsupport::smallBooks("Mandant 1"));
        // Nothing leaves a listed client's folder.
        EXPECT_TRUE(QFileInfo::exists(auswahl_.mandantenordner(1) + u"/makro.bm"_s));
    }
    EXPECT_FALSE(QFileInfo::exists(arbeit + u"1"_s));
    EXPECT_FALSE(QFileInfo::exists(arbeit + u"2"_s));
}

TEST_F(ConsolidationSlots, ACopyWithoutTheDatabaseStopsTheRunNamingTheSlot)
{
    const QString fehler = [this] {
        Konsolidierungsordner ordner(auswahl_.tempvz, 2);
        return konsolidierungHolen(auswahl_, {1, 4}, {});
    }();
    EXPECT_TRUE(fehler.contains(u"Die Buchhaltung des Mandanten 4 (Vier)"_s))
        << fehler.toStdString();
    EXPECT_FALSE(QFileInfo::exists(auswahl_.tempvz + u"1"_s));
}

TEST_F(ConsolidationSlots, SetUpCopiesTheFirstClientOnly)
{
    ASSERT_TRUE(konsolidierungEinrichten(auswahl_, 5, {2, 1}));
    const TMandant &m = auswahl_.mandanten[5];
    EXPECT_EQ(m.status, SlotStatus::Konsolidierungskonf);
    EXPECT_EQ(m.bezeichnung, u"Konsolidiere 2 + 1"_s);
    EXPECT_FALSE(m.hatKennwort());
    EXPECT_EQ(testsupport::readFile(auswahl_.mandantenordner(5) + u"/zeltov23.abs"_s),
              testsupport::smallBooks("Mandant 2"));
    EXPECT_EQ(QDir(auswahl_.tempvz).entryList(QDir::Files), QStringList());

    // A first client without a database leaves the slot free.
    EXPECT_FALSE(konsolidierungEinrichten(auswahl_, 5, {4, 1}));
    EXPECT_EQ(auswahl_.mandanten[5].status, SlotStatus::FreiUnbenutzt);
    EXPECT_EQ(auswahl_.mandanten[5].bezeichnung, u"NN"_s);
}

} // namespace
} // namespace zelto::shell
