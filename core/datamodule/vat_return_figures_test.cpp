#include "core/datamodule/client_data_module.h"

#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <utility>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;

class VatReturnFiguresTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        books().exec(u"DELETE FROM J"_s);
        // 3806 is the output-tax account of the client.
        books().exec(u"UPDATE ustcases SET UStKonto = 3806 WHERE Schl = 3"_s);
        module->holeglobalwerte();
    }

    db::Database &books() { return module->books(); }

    // Journal rows, one a line: "dd.mm.yyyy debit credit net gross rate key bmih".
    void journal(const QString &rows)
    {
        int zaehler = books().selectValue(u"SELECT COALESCE(MAX(Zaehler), 0) FROM J"_s).toInt();
        for (const QString &line : rows.split(u'\n')) {
            if (line.simplified().isEmpty())
                continue;
            const QStringList f = line.simplified().split(u' ');
            ASSERT_EQ(f.size(), 8) << line.toStdString();
            const QStringList d = f[0].split(u'.');
            const int datum = sicheresdatum(d[2].toInt(), d[1].toInt(), d[0].toInt());
            const double netto = f[3].toDouble();
            const double brutto = f[4].toDouble();
            books().exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben,"
                         " Nettobetrag, Bruttobetrag, Ustsatz, Ustart, UStSollkonto,"
                         " USthabenkonto, Steuerbetrag, Art, Bmih)"
                         " VALUES (?, ?, ?, '1', ?, ?, ?, ?, ?, ?, 0, 0, ?, 0, ?)"_s,
                         QVariantList{++zaehler, datum, datum, f[1].toInt(), f[2].toInt(), netto,
                                      brutto, f[5].toDouble(), f[6].toInt(), brutto - netto,
                                      f[7].toInt()});
        }
    }

    void account(int nr, int ktoart, const QString &name, int landstatus = 0,
                 const QString &ustidnr = {})
    {
        books().exec(u"DELETE FROM K WHERE Ktonr = ?"_s, QVariantList{nr});
        books().exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung, Landstatus, Ustidnr)"
                     " VALUES (?, ?, ?, ?, ?)"_s,
                     QVariantList{nr, ktoart, name, landstatus, ustidnr});
    }

    // Every non-empty cell of the matrix as "key/slot bm st", in key and slot order.
    QStringList cells(int nachkommastellen = 2) const
    {
        QStringList result;
        for (int key = 1; key <= ustSchlMax; ++key) {
            for (int slot = 1; slot <= ustSlotMax; ++slot) {
                const TUSTRECORD &r = module->ustmatrix[key][slot];
                if (r.bm != 0 || r.st != 0)
                    result << u"%1/%2 %3 %4"_s.arg(key)
                                  .arg(slot)
                                  .arg(r.bm, 0, 'f', nachkommastellen)
                                  .arg(r.st, 0, 'f', nachkommastellen);
            }
        }
        return result;
    }

    // The EC sales list as "uid art sum" lines.
    QStringList zmLines()
    {
        QStringList result;
        db::Query &q = module->USTQuery;
        for (q.first(); !q.eof(); q.next())
            result << u"%1 %2 %3"_s.arg(q.field(0).asString())
                          .arg(q.field(1).asInteger())
                          .arg(q.field(2).asFloat(), 0, 'f', 2);
        return result;
    }
};

TEST_F(VatReturnFiguresTest, MatrixOfAPeriod)
{
    struct Case {
        const char *name;
        QString rows;
        QStringList expected;
    };
    const Case cases[] = {
        {"a sale of 119 gross at 19 %",
         u"10.03.2025 10000 4400 100 119 0.19 19 1"_s,
         {u"19/3 100.00 19.00"_s}},
        {"a credit note subtracts",
         u"10.03.2025 4400 10000 100 119 0.19 19 -1"_s,
         {u"19/3 -100.00 -19.00"_s}},
        {"key 3 is reported under 19, key 4 under 29",
         u"10.03.2025 10000 4400 100 119 0.19 3 1\n10.03.2025 6300 70000 100 119 0.19 4 -1"_s,
         {u"19/3 100.00 19.00"_s, u"29/3 0.00 19.00"_s}},
        {"an intra-EU acquisition of 1000 at -19 %",
         u"10.03.2025 5425 70000 1000 1000 -0.19 16 -1"_s,
         {u"16/3 1000.00 190.00"_s, u"30/3 0.00 190.00"_s}},
        {"a rate of 7.5 % goes to slot 1",
         u"10.03.2025 10000 4400 100 107.5 0.075 19 1"_s,
         {u"19/1 100.00 7.50"_s}},
        {"without a rate the effective rate decides",
         u"10.03.2025 10000 4400 100 116 0 19 1"_s,
         {u"19/2 100.00 16.00"_s}},
        {"a one-stop-shop row stays out of the matrix",
         u"10.03.2025 10000 4400 100 120 0.20 99 1"_s,
         {}},
        {"rows outside the period stay out", u"10.04.2025 10000 4400 100 119 0.19 19 1"_s, {}},
        {"a delivery of the first buyer in a triangular deal (Kennzahl 42)",
         u"10.03.2025 10000 8125 1000 1000 0 61 1"_s,
         {u"61/1 1000.00 0.00"_s}},
        {"a withdrawal of goods at 19 % and its reversal",
         u"10.03.2025 1800 8910 100 119 0.19 71 1\n11.03.2025 8910 1800 10 11.9 0.19 71 -1"_s,
         {u"71/3 90.00 17.10"_s}},
        {"passenger air transport across borders (Kennzahl 45)",
         u"10.03.2025 10000 8338 500 500 0 49 1"_s,
         {u"49/1 500.00 0.00"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        books().exec(u"DELETE FROM J"_s);
        journal(c.rows);
        module->getustwerte(sicheresdatum(2025, 3, 1), sicheresdatum(2025, 3, 31));
        EXPECT_EQ(cells(), c.expected);
    }
}

TEST_F(VatReturnFiguresTest, OldKeyTwentyMovesToSeventyInApril1999)
{
    journal(u"31.03.1999 10000 4400 100 116 0.16 20 1\n01.04.1999 10000 4400 200 232 0.16 20 1"_s);
    module->getustwerte(sicheresdatum(1999, 3, 1), sicheresdatum(1999, 4, 30));
    EXPECT_EQ(cells(), (QStringList{u"20/2 100.00 16.00"_s, u"70/2 200.00 32.00"_s}));
}

TEST_F(VatReturnFiguresTest, KeyFortyCountsOverTheWholeYear)
{
    // The tax of key 40 is booked on the tax account directly.
    journal(u"15.03.2025 3806 1800 19 19 0.19 40 0\n15.03.2026 3806 1800 7 7 0.19 40 0"_s);
    module->getustwerte(sicheresdatum(2025, 1, 1), sicheresdatum(2025, 1, 31));
    EXPECT_EQ(cells(), QStringList{u"40/3 0.00 19.00"_s});
}

TEST_F(VatReturnFiguresTest, RecomputingClearsTheMatrix)
{
    journal(u"10.03.2025 10000 4400 100 119 0.19 19 1"_s);
    module->getustwerte(sicheresdatum(2025, 3, 1), sicheresdatum(2025, 3, 31));
    module->getustwerte(sicheresdatum(2025, 3, 1), sicheresdatum(2025, 3, 31));
    EXPECT_EQ(cells(), QStringList{u"19/3 100.00 19.00"_s});
}

TEST_F(VatReturnFiguresTest, FlatRateSlots)
{
    module->setUStwerte(66, 0.055, 100, 5.5);
    module->setUStwerte(67, 0.065, 100, 6.5);
    module->setUStwerte(67, 0.06, 100, 6);
    module->setUStwerte(66, 0.107, 100, 10.7);
    module->setUStwerte(83, 0.19, 100, 19); // outside the matrix
    EXPECT_EQ(cells(), (QStringList{u"66/1 100.00 10.70"_s, u"66/2 100.00 5.50"_s,
                                    u"67/3 100.00 6.50"_s, u"67/4 100.00 6.00"_s}));
}

TEST_F(VatReturnFiguresTest, EcSalesList)
{
    account(10000, 3, u"Kunde Wien"_s, 2, u"ATU12345678"_s);
    account(10001, 3, u"Filiale Wien"_s, 2, u"ATU12345678"_s);
    account(10002, 3, u"Kunde Paris"_s, 2, u"FR12345678901"_s);
    account(10003, 3, u"Kunde Rom"_s, 2, u"IT12345678901"_s);
    account(10004, 3, u"Ohne UStID"_s, 0);
    account(4125, 2, u"Steuerfreie innergem. Lieferungen"_s);
    account(4336, 2, u"Erlöse sonstige Leistung EU"_s);
    account(4337, 2, u"Erlöse Download EU"_s);
    journal(uR"(
        05.03.2025 10000 4125 1000 1000 0 6 1
        06.03.2025 10001 4125 500 500 0 6 1
        07.03.2025 10000 4336 300 300 0 6 1
        08.03.2025 10002 4125 200 200 0 6 1
        09.03.2025 10002 4337 150 150 0 6 1
        10.03.2025 4125 10002 100 100 0 6 -1
        11.03.2025 4337 10002 50 50 0 6 -1
        12.03.2025 10003 4125 400 400 0 6 1
        13.03.2025 4125 10003 400 400 0 6 -1
        14.03.2025 10004 4125 999 999 0 6 1
        15.03.2025 10001 4125 70 70 0 61 1
    )"_s);
    EXPECT_EQ(module->erzeugeZMdata(sicheresdatum(2025, 3, 1), sicheresdatum(2025, 3, 31)), 5);
    // Two customers of one VAT ID give one line per kind; a customer whose credit notes lie on
    // another revenue account than some of its invoices is counted once; one whose credit note
    // cancels its invoice gives none.
    EXPECT_EQ(zmLines(), (QStringList{u"ATU12345678 0 1500.00"_s, u"ATU12345678 1 300.00"_s,
                                      u"ATU12345678 2 70.00"_s, u"FR12345678901 0 100.00"_s,
                                      u"FR12345678901 1 100.00"_s}));
    EXPECT_FALSE(books().tableExists(u"answer3"_s));
}

TEST_F(VatReturnFiguresTest, EcSalesListOfAnEmptyPeriod)
{
    EXPECT_EQ(module->erzeugeZMdata(sicheresdatum(2025, 3, 1), sicheresdatum(2025, 3, 31)), 0);
    EXPECT_TRUE(zmLines().isEmpty());
}

TEST_F(VatReturnFiguresTest, OneStopShop)
{
    // Austria (20): 20 % and 10 % from the seeded rates.
    account(10000, 3, u"Verbraucher Österreich"_s, 4, u"AT"_s);
    account(10001, 3, u"Verbraucher Frankreich"_s, 4, u"FR"_s);
    account(10002, 3, u"Verbraucher Schweiz"_s, 4, u"CH"_s);
    journal(uR"(
        10.03.2025 10000 4400 100 120 0.20 99 1
        11.03.2025 4400 10000 30 36 0.20 99 -1
        12.03.2025 10000 4400 50 55 0.10 99 1
        13.03.2025 10000 4400 40 45.2 0.13 99 1
        14.03.2025 10000 4400 20 21 0.05 99 1
        15.03.2025 10001 4400 10 12 0.20 99 1
        16.03.2025 10002 4400 10 10.8 0.08 99 1
        17.03.2025 10000 4400 70 84 0.20 19 1
    )"_s);
    TMossData moss;
    EXPECT_EQ(module->erzeugemossdata(sicheresdatum(2025, 3, 1), sicheresdatum(2025, 3, 31), moss),
              7);
    const TMossRecord &at = moss[20 - 1];
    EXPECT_EQ(at.land, 20);
    EXPECT_DOUBLE_EQ(at.satz1, 20);
    EXPECT_DOUBLE_EQ(at.bm1, 70);
    EXPECT_DOUBLE_EQ(at.satz2, 10);
    EXPECT_DOUBLE_EQ(at.bm2, 50);
    EXPECT_DOUBLE_EQ(at.satz3, 13);
    EXPECT_DOUBLE_EQ(at.bm3, 40);
    EXPECT_DOUBLE_EQ(at.bmsonst, 20);
    EXPECT_NEAR(at.stsonst, 1, 1e-9);
    EXPECT_EQ(moss[9 - 1].land, 9);
    EXPECT_DOUBLE_EQ(moss[9 - 1].bm1, 10);
    // Member states without rows keep their rates but no index; a country outside the list is
    // passed over.
    EXPECT_EQ(moss[5 - 1].land, 0);
    EXPECT_DOUBLE_EQ(moss[5 - 1].satz1, 19);
    EXPECT_EQ(moss[29 - 1].land, 0);
}

// The matrix of a year asks whether a row books a tax account once per pair of accounts; it must
// equal the matrix of the same rows taken one by one, each asking on its own.
TEST_F(VatReturnFiguresTest, MatrixOfAYearEqualsTheRowsTakenOneByOne)
{
    struct Art {
        int soll, haben, key, bmih;
        double satz;
    };
    const Art arten[] = {
        {10000, 4400, 19, 1, 0.19},   {10000, 4300, 19, 1, 0.07},   {4400, 10000, 19, -1, 0.19},
        {10000, 4400, 3, 1, 0.19},    {6300, 70000, 4, -1, 0.19},   {6300, 70000, 29, -1, 0.07},
        {5425, 70001, 16, -1, -0.19}, {5425, 70001, 17, -1, -0.19}, {5425, 70001, 18, -1, -0.07},
        {5425, 70001, 15, -1, 0},     {5425, 70001, 39, -1, -0.19}, {5425, 70001, 55, -1, -0.19},
        {5425, 70001, 63, -1, -0.19}, {5425, 70001, 79, -1, -0.19}, {5425, 70001, 80, -1, -0.19},
        {10002, 4125, 6, 1, 0},       {10000, 4400, 43, 1, 0.19},   {10000, 4400, 60, 1, 0.19},
        {10000, 4400, 20, 1, 0.16},   {3806, 1800, 40, 0, 0.19},    {1800, 3806, 40, 0, 0.19},
        {3806, 1800, 69, 0, 0.19},    {1800, 3806, 29, 0, 0.19},    {10000, 4400, 99, 1, 0.20},
        {10000, 4400, 116, 1, 0.19},  {10000, 4400, 19, 1, 0},
    };
    const int start = sicheresdatum(2024, 12, 1);
    int zaehler = 0;
    for (int i = 0; i < 3000; ++i) {
        const Art &a = arten[i % std::size(arten)];
        const double netto = 100 + (i * 37) % 991 + (i % 7) / 100.0;
        const double brutto = a.satz > 0 ? std::round(netto * (100 + a.satz * 100)) / 100 : netto;
        const int datum = start + (i * 13) % 430;
        books().exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben,"
                     " Nettobetrag, Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto,"
                     " Steuerbetrag, Art, Bmih) VALUES (?, ?, ?, '1', ?, ?, ?, ?, ?, ?, 0, 0, ?, 0,"
                     " ?)"_s,
                     QVariantList{++zaehler, datum, datum, a.soll, a.haben, netto, brutto, a.satz,
                                  a.key, brutto - netto, a.bmih});
    }

    // The calendar year 2025 holds most rows of the journal: its year and a month of it are read
    // in one pass for both steps; 2024 holds few, and its December is read through the date
    // index. The rows were entered out of date order.
    for (const auto &[von, bis] :
         {std::pair{sicheresdatum(2025, 1, 1), sicheresdatum(2025, 12, 31)},
          std::pair{sicheresdatum(2025, 3, 1), sicheresdatum(2025, 3, 31)},
          std::pair{sicheresdatum(2024, 12, 1), sicheresdatum(2024, 12, 31)}}) {
        SCOPED_TRACE(von);
        module->getustwerte(von, bis);
        // To the last digit: every sum adds its amounts in the same order.
        const QStringList schnell = cells(12);

        module->ustmatrix = TUSTMATRIX{};
        const QString spalten =
            u"SELECT Belegdatum, Soll, Haben, Nettobetrag, Bruttobetrag, Ustsatz,"
            " Ustart, Steuerbetrag, Bmih FROM J WHERE "_s;
        // Key 40 counts over the whole calendar year.
        for (const auto &[auswahl, ab, bis2] :
             {std::tuple{u"Ustart > 0 AND Ustart <> 40"_s, von, bis},
              std::tuple{u"Ustart = 40"_s, sicheresdatum(routines::jahrvon(von), 1, 1),
                         sicheresdatum(routines::jahrvon(von), 12, 31)}}) {
            db::Rows zeilen(books(),
                            spalten + auswahl +
                                u" AND Belegdatum >= ? AND Belegdatum <= ?"
                                u" ORDER BY Belegdatum, Zaehler"_s,
                            {ab, bis2});
            while (zeilen.next()) {
                TJournalsatz z;
                z.belegdatum = zeilen.number(0);
                z.soll = zeilen.integer(1);
                z.haben = zeilen.integer(2);
                z.netto = zeilen.number(3);
                z.brutto = zeilen.number(4);
                z.ustsatz = zeilen.number(5);
                z.ustart = zeilen.integer(6);
                z.steuerbetrag = zeilen.number(7);
                z.bmimhaben = qint16(zeilen.integer(8));
                module->ustbehandlung(z);
            }
        }
        const QStringList einzeln = cells(12);
        EXPECT_GT(schnell.size(), 20);
        EXPECT_EQ(schnell, einzeln);
    }
}

} // namespace
} // namespace zelto::datamodule
