/*
 * Tests the rules behind the VAT settings dialogs, first on plain values and then against an
 * opened test client. The plain tests cover which accounts a case shows, the rate labels, and the
 * conversion of the procedure grid into stored lines or a fault. The client test sends a history
 * through the database, the grid rows and back, to show that the codes survive the round trip. The
 * printed list is not exercised here.
 */
#include "vat/vat_settings.h"

#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"

#include <gtest/gtest.h>

namespace zelto::vat {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;

TEST(VatSettingsTest, WhichTaxAccountsACaseShows)
{
    EXPECT_EQ(steuerkontenFall(19, -1), 19);
    // The case's own number does not matter once ustkonto points to another case.
    EXPECT_EQ(steuerkontenFall(20, -19), 19);
    EXPECT_EQ(steuerkontenFall(7, -5), 5);
    // -2 lies between the two special ranges: it is neither "own accounts" like -1 nor a reference
    // like -5.
    for (const int einzeln : {0, -2, 1, 3806})
        EXPECT_FALSE(steuerkontenFall(3, einzeln)) << einzeln;
    for (const int satz : {0, 1, 2, 3})
        EXPECT_TRUE(hatSchluesselkonten(satz));
    // -1 and 4 are the neighbours of the valid slots 0 to 3.
    for (const int satz : {-1, 4, 5})
        EXPECT_FALSE(hatSchluesselkonten(satz));
}

TEST(VatSettingsTest, RateKindsAndTheirLabels)
{
    QStringList knoepfe;
    for (const Satzart &s : satzarten())
        knoepfe << s.knopf;
    // Compares captions and order together; kind 3 is absent from both the list and the labels.
    EXPECT_EQ(knoepfe, QStringList({u"Allgemein"_s, u"Ermäßigt"_s, u"§24(1)1."_s, u"§24(1)3."_s,
                                    u"§23"_s, u"§23a"_s}));
    EXPECT_EQ(satzartDruck(2), u"ermäßigter Satz"_s);
    EXPECT_EQ(satzartDruck(7), u"Satz nach § 23a UStG"_s);
    EXPECT_TRUE(satzartDruck(3).isEmpty());
}

TEST(VatSettingsTest, HistoryLinesCarryDayAndCodeAndNameTheirFaults)
{
    const QString tag2010 = QString::number(sicheresdatum(2010, 1, 1));
    const QString tag2021 = QString::number(sicheresdatum(2021, 7, 1));
    // `erwartet` holds either the lines or the fault, so good and bad input can share one table.
    struct Fall {
        const char *name;
        std::vector<Verfahrenszeile> zeilen;
        std::variant<QStringList, Verfahrensfehler> erwartet;
    };
    // Row numbers count from 0, so both faults name row 1, the second one. The unreadable date
    // comes back as typed, while the repeated "1.1.2010" comes back as "01.01.2010". An unknown
    // text such as "irgendwas" is no fault and is stored as code 0.
    const Fall faelle[] = {
        {"two rows",
         {{u"01.01.2010"_s, u"Soll (Standard)"_s}, {u"01.07.2021"_s, u"Ist (Standard)"_s}},
         QStringList{tag2010 + u";1"_s, tag2021 + u";2"_s}},
        {"Ist variants and an unknown text",
         {{u"1.1.2010"_s, u"Ist (§23a UStG)"_s}, {u"01.07.2021"_s, u"irgendwas"_s}},
         QStringList{tag2010 + u";17"_s, tag2021 + u";0"_s}},
        {"no date",
         {{u"01.01.2010"_s, u"Keine"_s}, {u"31.02.2021"_s, u"Keine"_s}},
         Verfahrensfehler{Verfahrensfehler::KeinDatum, 1, u"31.02.2021"_s}},
        {"same date twice",
         {{u"01.01.2010"_s, u"Keine"_s}, {u"1.1.2010"_s, u"Soll (Standard)"_s}},
         Verfahrensfehler{Verfahrensfehler::DoppeltesDatum, 1, u"01.01.2010"_s}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const auto ergebnis = verfahrenslinien(f.zeilen);
        // An ASSERT, because std::get below throws when the result holds the other alternative.
        ASSERT_EQ(ergebnis.index(), f.erwartet.index());
        if (const auto *linien = std::get_if<QStringList>(&ergebnis)) {
            EXPECT_EQ(*linien, std::get<QStringList>(f.erwartet));
        } else {
            const auto &fehler = std::get<Verfahrensfehler>(ergebnis);
            const auto &soll = std::get<Verfahrensfehler>(f.erwartet);
            EXPECT_EQ(fehler.art, soll.art);
            EXPECT_EQ(fehler.zeile, soll.zeile);
            EXPECT_EQ(fehler.datum, soll.datum);
        }
    }
}

// Adds nothing to the base fixture, which supplies the opened client as `module`; it only gives
// these tests a suite name of their own.
class VatSettingsClientTest : public datamodule::OpenClientTest {};

// A cash-basis client reads its "Ist" rows as stored, so the dialog writes them back unchanged.
TEST_F(VatSettingsClientTest, TheHistoryOfACashBasisClientKeepsItsIstRows)
{
    module->setUStVerfahren({QString::number(sicheresdatum(2010, 1, 1)) + u";1"_s,
                             QString::number(sicheresdatum(2021, 7, 1)) + u";2"_s});
    // Removes the existing rows of art 121 first, so that the inserted '1' is the only one. The
    // ASSERT on isEA() then stops the test if the client does not count as cash-basis, since the
    // checks after it would prove nothing.
    module->books().exec(u"DELETE FROM emd WHERE art = 121"_s);
    module->books().exec(u"INSERT INTO emd (art, texta) VALUES (121, '1')"_s);
    module->Fea = 0;
    ASSERT_TRUE(module->isEA());
    const std::vector<Verfahrenszeile> zeilen = verfahrenLesen(*module);
    // Has to stop the test on a wrong size, because the rows are indexed next.
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].datum, u"01.01.2010"_s);
    EXPECT_EQ(zeilen[0].verfahren, u"Soll (Standard)"_s);
    EXPECT_EQ(zeilen[1].verfahren, u"Ist (Standard)"_s);
    // Writes back exactly what was read, as the dialog does with an untouched grid. std::get
    // throws if the rows were reported as a fault.
    module->setUStVerfahren(std::get<QStringList>(verfahrenslinien(zeilen)));
    // Sorted newest first, so the value compared is the code of the 2021 row, which must still be
    // 2.
    EXPECT_EQ(
        module->books().selectValue(u"SELECT texta FROM emd WHERE art = 2 ORDER BY ab DESC"_s),
        u"2"_s);
}

} // namespace
} // namespace zelto::vat
