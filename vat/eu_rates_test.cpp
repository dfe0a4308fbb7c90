/*
 * Checks the EU rates against the settings table of an opened test client. The tests save grids
 * through `euSaetzeSpeichern` and compare the raw rows, as listed by `zeilen`, with what the grid
 * should have produced. They rely on the rates the test client already contains.
 */
#include "vat/eu_rates.h"

#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace zelto::vat {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;

class EuRatesTest : public datamodule::OpenClientTest {
protected:
    // The stored rate rows of number `art` as "date werta texta descr".
    QStringList zeilen(int art)
    {
        // Selects by number alone, without the rate row condition, so a cost centre of that number
        // is listed too.
        db::Query q(module->books(), u"SELECT ab, werta, texta, descr FROM emd WHERE art = :art"
                                     u" ORDER BY ab, texta"_s);
        q.setParam(u"art"_s, art);
        q.open();
        QStringList result;
        for (; !q.eof(); q.next())
            result << u"%1 %2 %3 %4"_s.arg(routines::datumttmmjjjj(q.field(0).asInteger()))
                          .arg(q.field(1).asFloat())
                          .arg(q.field(2).asString(), q.field(3).asString());
        return result;
    }
};

TEST_F(EuRatesTest, TheListKeepsTheIndexOrderAndTheUnitedKingdom)
{
    ASSERT_EQ(euLaender().size(), 28);
    // Ties list and index together: position 0 must give 1 and position 27 must give 28.
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(euLandindex(euLaender()[i]), i + 1) << euLaender()[i].toStdString();
    EXPECT_EQ(euLaender()[19], u"AT Österreich"_s);
    EXPECT_EQ(euLaender()[27], u"UK Vereinigtes Königreich"_s);
    EXPECT_EQ(euLandindex(u"XX irgendwo"_s), 0);
}

TEST_F(EuRatesTest, ANewDateAddsARowAndAnExistingDateIsOverwritten)
{
    const QStringList vorher = zeilen(220);
    // The stored text "0,10" has a trailing zero that the code itself would not write, which shows
    // below whether a row was rewritten.
    ASSERT_EQ(vorher, QStringList({u"01.01.2015 0.2 0,10 AT"_s}));
    const std::vector<EuSatzzeile> gelesen = euSaetzeLesen(*module, 20);
    ASSERT_EQ(gelesen.size(), 1u);
    EXPECT_EQ(gelesen[0].ab, u"01.01.2015"_s);
    EXPECT_EQ(gelesen[0].allgemein, u"20"_s);
    EXPECT_EQ(gelesen[0].ermaessigt, u"10"_s);

    std::vector<EuSatzzeile> grid = gelesen;
    grid.push_back({u"01.07.2025"_s, u"20"_s, u"8"_s});
    // An empty grid row is passed over, not reported.
    grid.push_back({});
    EXPECT_FALSE(euSaetzeSpeichern(*module, 20, grid));
    // The unchanged row keeps "0,10", and 8 percent is stored as "0,08".
    EXPECT_EQ(zeilen(220), QStringList({u"01.01.2015 0.2 0,10 AT"_s, u"01.07.2025 0.2 0,08 AT"_s}));
    // 1 August 2025 lies after the new date, so the reduced rate is the new 0.08 and no longer
    // 0.1.
    EXPECT_DOUBLE_EQ(module->geteusteuersatz(sicheresdatum(2025, 8, 1), 20, 2), 0.08);

    // New rates for the same date overwrite it; a changed date adds a row and keeps the old one.
    grid = {{u"01.07.2025"_s, u"21"_s, u"5,5"_s}, {u"02.01.2015"_s, u"20"_s, u"10"_s}};
    EXPECT_FALSE(euSaetzeSpeichern(*module, 20, grid));
    EXPECT_EQ(zeilen(220), QStringList({u"01.01.2015 0.2 0,10 AT"_s, u"02.01.2015 0.2 0,1 AT"_s,
                                        u"01.07.2025 0.21 0,055 AT"_s}));
}

TEST_F(EuRatesTest, ARowWithADateNeedsBothRatesAndAFaultStoresNothing)
{
    const QStringList vorher = zeilen(201);
    struct Fall {
        const char *name;
        EuSatzzeile zeile;
        EuSatzfehler::Art art;
        QString text;
    };
    // For a missing or unreadable rate the fault's text is the row's date, for a bad date it is
    // the text as entered.
    const Fall faelle[] = {
        {"no reduced rate",
         {u"01.01.2026"_s, u"21"_s, u""_s},
         EuSatzfehler::KeinSatz,
         u"01.01.2026"_s},
        {"unreadable rate",
         {u"01.01.2026"_s, u"abc"_s, u"6"_s},
         EuSatzfehler::KeinSatz,
         u"01.01.2026"_s},
        {"no date", {u"31.02.2026"_s, u"21"_s, u"6"_s}, EuSatzfehler::KeinDatum, u"31.02.2026"_s},
        {"rates without a date", {u""_s, u"21"_s, u"6"_s}, EuSatzfehler::KeinDatum, u""_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The first row is valid and would change the table to 22 percent if rows were written
        // before all of them had been checked.
        const std::vector<EuSatzzeile> grid = {{u"01.01.2025"_s, u"22"_s, u"6"_s}, f.zeile};
        const std::optional<EuSatzfehler> fehler = euSaetzeSpeichern(*module, 1, grid);
        ASSERT_TRUE(fehler);
        EXPECT_EQ(fehler->art, f.art);
        // Rows count from 0, so the faulty second row is 1.
        EXPECT_EQ(fehler->zeile, 1);
        EXPECT_EQ(fehler->text, f.text);
        EXPECT_EQ(zeilen(201), vorher);
    }
}

TEST_F(EuRatesTest, ACostCentreOfTheSameNumberIsNeitherReadNorWritten)
{
    // Number 210 is also that of the state with index 10. With date 0 this row would come first if
    // it were read as a rate.
    module->books().exec(u"INSERT INTO emd (art, ab, texta, textb, descr)"
                         u" VALUES (210, 0, 'Werkstatt', 'Werkstatt', 'Kostenstelle')"_s);
    const std::vector<EuSatzzeile> gelesen = euSaetzeLesen(*module, 10);
    ASSERT_EQ(gelesen.size(), 1u);
    EXPECT_EQ(gelesen[0].allgemein, u"25"_s);
    std::vector<EuSatzzeile> grid = gelesen;
    grid.push_back({u"01.01.2026"_s, u"25"_s, u"13"_s});
    EXPECT_FALSE(euSaetzeSpeichern(*module, 10, grid));
    EXPECT_EQ(module->books().selectValue(u"SELECT texta FROM emd WHERE art = 210 AND"
                                          u" descr = 'Kostenstelle'"_s),
              u"Werkstatt"_s);
    // The original rate, the cost centre and the rate added for 2026.
    EXPECT_EQ(zeilen(210).size(), 3);
}

} // namespace
} // namespace zelto::vat
