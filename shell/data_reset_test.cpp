#include "shell/data_reset.h"

#include "core/datamodule/journal_row.h"
#include "core/datamodule/ledger_test_fixture.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;

// Opening balances and bookings of 2024 and 2025; 880 is the capital account.
class DataResetTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Vkto, Isvkto, Bezeichnung) VALUES"
                             u" (880, 1, 0, 0, 'Kapital')"_s);
        refresh();
        buche({.datum = tag(2024, 1, 1), .soll = 1000, .haben = 9000, .netto = 500});
        buche({.datum = tag(2024, 3, 1), .soll = 1000, .haben = 8400, .netto = 300});
        buche({.datum = tag(2024, 4, 1), .soll = 4000, .haben = 1000, .netto = 120.004});
        buche({.datum = tag(2024, 5, 1), .soll = 10000, .haben = 8400, .netto = 200});
        buche({.datum = tag(2025, 2, 1), .soll = 1000, .haben = 8400, .netto = 50});
        buche({.datum = tag(2025, 3, 1), .soll = 4000, .haben = 1200, .netto = 30});
        buche({.datum = tag(2025, 3, 2), .soll = 1200, .haben = 10000, .netto = 80});
        refresh();
    }

    QString reset(const Datareset &auftrag, int kapital = 880)
    {
        return dataresetDurchfuehren(*module, auftrag, [kapital](double) { return kapital; });
    }

    double wert(int konto, const QString &feld)
    {
        return module->books()
            .selectValue(u"SELECT "_s + feld + u" FROM K WHERE Ktonr = ?"_s, QVariantList{konto})
            .toDouble();
    }

    // Every row of the ledger and the journal, to see that nothing changed.
    QStringList buecher()
    {
        QStringList alles;
        for (const QString &t : {u"K"_s, u"J"_s, u"KUMSATZ"_s, u"OP"_s})
            alles << zeilen(u"SELECT * FROM "_s + t + u" ORDER BY 1, 2"_s);
        return alles;
    }
};

TEST_F(DataResetTest, UpToTheYearEndWithTheBalancesAsOpeningValues)
{
    const int d = tag(2024, 12, 31);
    QHash<int, double> vorher;
    QHash<int, double> ende;
    for (int k : {1000, 1200, 10000, 8400, 4000})
        vorher[k] = module->getsaldo(k, d, false), ende[k] = wert(k, u"Saldo"_s);

    EXPECT_EQ(reset({.journal = Journalloeschung::BisBelegdatum,
                     .eroeffnung = Eroeffnungswerte::SaldoAm,
                     .datum = d,
                     .saldoAm = d}),
              QString());

    EXPECT_EQ(zeilen(u"SELECT COUNT(*) FROM J WHERE Belegdatum <= "_s + QString::number(d) +
                     u" OR 9000 IN (Soll, Haben)"_s),
              QStringList{u"0"_s});
    EXPECT_EQ(zeilen(u"SELECT COUNT(*) FROM J"_s), QStringList{u"3"_s});
    // Balance accounts open at their balance of the day, rounded, and end as before.
    EXPECT_DOUBLE_EQ(wert(1000, u"Ebwert"_s), 680);
    for (int k : {1200, 10000}) {
        EXPECT_DOUBLE_EQ(wert(k, u"Ebwert"_s), vorher[k]) << k;
        EXPECT_NEAR(wert(k, u"Saldo"_s), ende[k], 0.001) << k;
    }
    EXPECT_NEAR(wert(1000, u"Saldo"_s), ende[1000] + 0.004, 0.0001); // the rounding
    // Profit and loss accounts open at 0; the capital account takes their result of 2024 and
    // the rounding difference of 1000.
    for (int k : {8400, 4000}) {
        EXPECT_DOUBLE_EQ(wert(k, u"Ebwert"_s), 0) << k;
        EXPECT_NEAR(wert(k, u"Saldo"_s), ende[k] - vorher[k], 0.001) << k;
    }
    EXPECT_NEAR(wert(880, u"Ebwert"_s), -(500 - 120.004) - 0.004, 0.001);
    EXPECT_EQ(zeilen(u"SELECT COUNT(*) FROM KUMSATZ WHERE Jahr <= 2024"_s), QStringList{u"0"_s});
    // 2025's turnovers and open items are those of the journal left: the customer's opening
    // value of 200 less the payment.
    EXPECT_EQ(zeilen(u"SELECT Soll, Haben FROM KUMSATZ WHERE Ktonr = 1000 AND Jahr = 2025"_s),
              QStringList{u"50.00|0.00"_s});
    EXPECT_EQ(zeilen(u"SELECT ROUND(SUM(Offen), 2) FROM OP WHERE Kunde = 10000"_s),
              QStringList{u"120.00"_s});
}

TEST_F(DataResetTest, FromACounterKeepsTheRowsBeforeAndTheOpeningValues)
{
    module->books().exec(u"UPDATE K SET Ebwert = 7 WHERE Ktonr = 1200"_s);
    EXPECT_EQ(reset({.journal = Journalloeschung::AbBuchungsnummer,
                     .eroeffnung = Eroeffnungswerte::SaldoAm,
                     .buchungsnummer = 5,
                     .saldoAm = tag(2024, 12, 31)}),
              QString());
    EXPECT_EQ(zeilen(u"SELECT Zaehler FROM J ORDER BY Zaehler"_s),
              (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_DOUBLE_EQ(wert(1200, u"Ebwert"_s), 7);
    EXPECT_DOUBLE_EQ(wert(1200, u"Saldo"_s), 7);
    EXPECT_DOUBLE_EQ(wert(8400, u"Saldo"_s), -500);
}

TEST_F(DataResetTest, AllRowsWithOpeningValuesOfZero)
{
    EXPECT_EQ(reset({.journal = Journalloeschung::Alle, .eroeffnung = Eroeffnungswerte::Null}),
              QString());
    EXPECT_EQ(zeilen(u"SELECT COUNT(*) FROM J"_s), QStringList{u"0"_s});
    EXPECT_EQ(zeilen(u"SELECT COUNT(*) FROM KUMSATZ"_s), QStringList{u"0"_s});
    EXPECT_EQ(zeilen(u"SELECT COUNT(*) FROM K WHERE Ebwert <> 0 OR Saldo <> 0"_s),
              QStringList{u"0"_s});
}

// The closing of 2024 moved the fiscal year to 2025. A reset that deletes its entries opens 2024
// again, so the bookings that remain are in the open fiscal year; one that keeps them, or that
// deletes the years before the books kept, leaves the fiscal year alone.
TEST_F(DataResetTest, RemovingAClosingOpensItsYearAgain)
{
    const int abschluss = buche({.datum = tag(2024, 12, 31),
                                 .soll = 8400,
                                 .haben = 9999,
                                 .netto = 500,
                                 .art = datamodule::art::abschluss,
                                 .beleg = u"2024_1"_s});
    struct Fall {
        const char *was;
        Datareset auftrag;
        int wjstart;
    };
    const Fall faelle[] = {
        {"from the closing's date",
         {.journal = Journalloeschung::AbBelegdatum, .datum = tag(2024, 12, 1)},
         tag(2024, 1, 1)},
        {"from the closing's counter",
         {.journal = Journalloeschung::AbBuchungsnummer, .buchungsnummer = abschluss},
         tag(2024, 1, 1)},
        {"from a date after it",
         {.journal = Journalloeschung::AbBelegdatum, .datum = tag(2025, 3, 2)},
         tag(2025, 1, 1)},
        {"up to its date",
         {.journal = Journalloeschung::BisBelegdatum, .datum = tag(2024, 12, 31)},
         tag(2025, 1, 1)},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Rolled back after each case, so every case starts from the same books.
        db::Transaction zurueck(module->books());
        module->setwjstart(tag(2025, 1, 1));
        EXPECT_EQ(reset(f.auftrag), QString());
        EXPECT_EQ(module->getwjstart(), f.wjstart);
    }
}

// A fiscal year from July: the closing of 30 June 2025 removed, the year from 1 July 2024 is open.
TEST_F(DataResetTest, RemovingTheClosingOfAFiscalYearFromJulyOpensThatYear)
{
    buche({.datum = tag(2025, 6, 30),
           .soll = 8400,
           .haben = 9999,
           .netto = 550,
           .art = datamodule::art::abschluss,
           .beleg = u"2025_1"_s});
    module->setwjstart(tag(2025, 7, 1));
    EXPECT_EQ(reset({.journal = Journalloeschung::AbBelegdatum, .datum = tag(2025, 6, 30)}),
              QString());
    EXPECT_EQ(module->getwjstart(), tag(2024, 7, 1));
    EXPECT_EQ(zeilen(u"SELECT COUNT(*) FROM J WHERE Belegdatum >= "_s +
                     QString::number(tag(2025, 6, 30))),
              QStringList{u"0"_s});
}

// Without a capital account the result of the deleted years would have nowhere to go.
TEST_F(DataResetTest, WithoutACapitalAccountNothingChanges)
{
    const QStringList vorher = buecher();
    EXPECT_FALSE(reset({.journal = Journalloeschung::BisBelegdatum,
                        .eroeffnung = Eroeffnungswerte::SaldoAm,
                        .datum = tag(2024, 12, 31),
                        .saldoAm = tag(2024, 12, 31)},
                       0)
                     .isEmpty());
    EXPECT_EQ(buecher(), vorher);
}

TEST_F(DataResetTest, AFailureWhileDeletingJournalRowsLeavesTheBooksAsTheyWere)
{
    module->books().exec(u"CREATE TRIGGER kaputt BEFORE DELETE ON J WHEN OLD.Zaehler = 6"
                         u" BEGIN SELECT RAISE(ABORT, 'Platte voll'); END"_s);
    const QStringList vorher = buecher();
    EXPECT_THROW(reset({.journal = Journalloeschung::BisBelegdatum,
                        .eroeffnung = Eroeffnungswerte::SaldoAm,
                        .datum = tag(2025, 12, 31),
                        .saldoAm = tag(2025, 12, 31)}),
                 db::DbError);
    EXPECT_EQ(buecher(), vorher);
}

} // namespace
} // namespace zelto::shell
