#include "core/datamodule/ledger_test_fixture.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

class RebuildsTest : public LedgerFixture {
protected:
    // Balances, dates and opening values of the accounts, the monthly turnovers and the open
    // items.
    QStringList ledger()
    {
        return zeilen(u"SELECT 'K', Ktonr, Saldo, Ebwert, Erstebuchung, Letztebuchung FROM K"
                      u" ORDER BY Ktonr"_s) +
               zeilen(u"SELECT 'U', Ktonr, Jahr, Monat, Soll, Haben, Abschluss FROM KUMSATZ"
                      u" ORDER BY Ktonr, Jahr, Monat"_s) +
               zeilen(u"SELECT 'O', Kunde, Re, Verzug, Offen, Ref, bunr FROM OP"
                      u" ORDER BY Kunde, Re, Verzug"_s);
    }
};

// 500 random bookings posted one by one give the same ledger as the rebuild from the journal,
// and a second rebuild changes nothing.
TEST_F(RebuildsTest, RebuildEqualsIncrementalPosting)
{
    std::mt19937 zufall(4711);
    const auto wahl = [&](int n) { return int(zufall() % unsigned(n)); };
    const int kunden[] = {10000, 10001};
    // Opening values first, on the running account (no invoice number in the text).
    buche({.datum = tag(2025, 1, 1),
           .soll = 10000,
           .haben = 9000,
           .netto = 500,
           .kommentar = u"Vortrag"_s});
    buche({.datum = tag(2025, 1, 1), .soll = 1200, .haben = 9000, .netto = 1000});
    buche({.datum = tag(2025, 1, 1),
           .soll = 9000,
           .haben = 70000,
           .netto = 80,
           .kommentar = u"Vortrag"_s});
    for (int i = 0; i < 500; ++i) {
        const int datum = tag(2025, 1 + wahl(12), 1 + wahl(28));
        const double betrag = (1 + wahl(50000)) / 100.0;
        const QString re = u"RE "_s + QString::number(1 + wahl(40));
        const int kunde = kunden[wahl(2)];
        switch (wahl(8)) {
        case 0: // invoice with output tax on the gross side
            buche({.datum = datum,
                   .soll = kunde,
                   .haben = 8400,
                   .netto = betrag,
                   .steuer = std::round(betrag * 19) / 100,
                   .ustsoll = kunde,
                   .usthaben = 1776,
                   .kommentar = re});
            break;
        case 1: // payment of an invoice
            buche({.datum = datum,
                   .soll = 1200 + 10 * wahl(2),
                   .haben = kunde,
                   .netto = betrag,
                   .kommentar = u"Zahlung "_s + re});
            break;
        case 2: // supplier invoice with input tax
            buche({.datum = datum,
                   .soll = 4000,
                   .haben = 70000,
                   .netto = betrag,
                   .steuer = std::round(betrag * 7) / 100,
                   .ustsoll = 1576,
                   .usthaben = 70000,
                   .kommentar = re});
            break;
        case 3: // transfer between two members of one summary account
            buche({.datum = datum, .soll = 1200, .haben = 1210, .netto = betrag});
            break;
        case 4: // closing entry
            buche({.datum = datum,
                   .soll = 8400,
                   .haben = 9999,
                   .netto = betrag,
                   .art = art::abschluss});
            break;
        case 5: // payment without invoice number: running account
            buche({.datum = datum,
                   .soll = 70000,
                   .haben = 1000,
                   .netto = betrag,
                   .kommentar = u"Abschlag"_s});
            break;
        case 6: // an account the ledger does not know yet
            buche({.datum = datum, .soll = 4100 + wahl(3), .haben = 1000, .netto = betrag});
            break;
        default: // cancelled booking
            buche({.datum = datum,
                   .soll = 4000,
                   .haben = 1200,
                   .netto = 0,
                   .kommentar = u"STORNIERT"_s,
                   .art = art::storniert});
            break;
        }
    }
    const QStringList inkrementell = ledger();
    ASSERT_GT(inkrementell.filter(u"O|"_s).size(), 3);

    EXPECT_TRUE(module->saldenneubuchen().isEmpty());
    module->OPOSneubuchen();
    EXPECT_EQ(ledger(), inkrementell);

    module->saldenneubuchen();
    module->OPOSneubuchen();
    EXPECT_EQ(ledger(), inkrementell);
}

// One customer with many open items on both sides: payments that miss their invoice by a
// little or a lot, advance payments and refunds without invoice number spill over into the items
// of the other side, leaving items that are nearly settled. The rebuild settles them as the
// posting did.
TEST_F(RebuildsTest, RebuildOfManyOpenItemsOnBothSidesEqualsThePosting)
{
    std::mt19937 zufall(815);
    const auto wahl = [&](int n) { return int(zufall() % unsigned(n)); };
    const double abweichung[] = {0, 0.004, -0.004, 0.0045, 10, -10, 250};
    for (int i = 0; i < 600; ++i) {
        const int datum = tag(2025, 1 + wahl(12), 1 + wahl(28));
        const double betrag = (100 + wahl(100000)) / 100.0;
        const QString re = u"RE "_s + QString::number(1 + wahl(150));
        switch (wahl(4)) {
        case 0:
        case 1:
            buche({.datum = datum, .soll = 10000, .haben = 8400, .netto = betrag, .kommentar = re});
            break;
        case 2:
            buche({.datum = datum,
                   .soll = 1200,
                   .haben = 10000,
                   .netto = betrag + abweichung[wahl(int(std::size(abweichung)))],
                   .kommentar = u"Zahlung "_s + re});
            break;
        default:
            buche({.datum = datum,
                   .soll = wahl(2) ? 1200 : 10000,
                   .haben = wahl(2) ? 10000 : 1200,
                   .netto = betrag,
                   .kommentar = wahl(2) ? u"Abschlag"_s : u"Erstattung"_s});
            break;
        }
    }
    const QStringList gebucht = ledger();
    ASSERT_GT(gebucht.filter(u"O|"_s).size(), 20);

    module->OPOSneubuchen();
    EXPECT_EQ(ledger(), gebucht);
}

TEST_F(RebuildsTest, OldTurnoversRoundingRowsAndAccountsWithoutNumber)
{
    db::Database &books = module->books();
    books.exec(u"INSERT INTO KUMSATZ (Ktonr, Jahr, Monat, Soll, Haben, Abschluss)"
               u" VALUES (1000, 2024, 6, 70, 0, 0), (1000, 2025, 3, 999, 0, 0)"_s);
    books.exec(u"INSERT INTO K (Ktonr, Bezeichnung, Ebwert) VALUES (0, 'Ohne Nummer', 5)"_s);
    buche({.datum = tag(2024, 12, 1), .soll = 1000, .haben = 8400, .netto = 10.004});
    books.exec(u"INSERT INTO J (Zaehler, Belegdatum, Soll, Haben, Nettobetrag, Kommentar)"
               u" VALUES (2, ?, 1000, 8400, 0.01,"
               u" 'Rundungsdifferenz wegen Umstellung auf Euro')"_s,
               QVariantList{tag(2025, 1, 1)});

    EXPECT_EQ(module->saldenneubuchen(),
              QStringList{u"Konto ohne Kontonummer \"Ohne Nummer\" nicht neu gebucht; der"
                          u" Integritätscheck vergibt eine freie Nummer;"_s});
    EXPECT_EQ(zeilen(u"SELECT Belegdatum, Art FROM J WHERE Zaehler = 2"_s),
              QStringList{u"31.12.2024|2048"_s});
    EXPECT_EQ(zeilen(u"SELECT Jahr, Monat, Soll FROM KUMSATZ WHERE Ktonr = 1000"
                     u" ORDER BY Jahr, Monat"_s),
              (QStringList{u"2024|6|70.00"_s, u"2024|12|10.01"_s, u"2025|3|0.00"_s}));
    EXPECT_DOUBLE_EQ(module->getendsaldo(1000), 10.01);
    EXPECT_EQ(zeilen(u"SELECT Ebwert FROM K WHERE Ktonr = 0"_s), QStringList{u"5.00"_s});
}

// The last booking date comes from the journal: a date before its first row is a booking no
// longer in it and stays; a later one whose rows are gone goes, and an account never booked
// gets none.
TEST_F(RebuildsTest, LastBookingDatesFollowTheJournal)
{
    db::Database &books = module->books();
    buche({.datum = tag(2025, 3, 1), .soll = 1000, .haben = 8400, .netto = 10});
    books.exec(u"UPDATE K SET Letztebuchung = ? WHERE Ktonr = 1200"_s,
               QVariantList{tag(2024, 11, 30)});
    books.exec(u"UPDATE K SET Letztebuchung = ? WHERE Ktonr = 1210"_s,
               QVariantList{tag(2025, 5, 2)});
    module->saldenneubuchen();
    EXPECT_EQ(zeilen(u"SELECT Ktonr, Letztebuchung FROM K WHERE Ktonr IN (1000, 1200, 1210, 4000)"
                     u" ORDER BY Ktonr"_s),
              (QStringList{u"1000|01.03.2025"_s, u"1200|30.11.2024"_s, u"1210|"_s, u"4000|"_s}));
}

TEST_F(RebuildsTest, SummaryAccountsAssignedAndDetached)
{
    db::Database &books = module->books();
    books.exec(u"UPDATE K SET Vkto = 0, Ebwert = 0 WHERE Ktonr IN (1200, 1210)"_s);
    books.exec(u"UPDATE K SET Aktivbilpos = 7, Passivbilpos = 8, Ebwert = 100"
               u" WHERE Ktonr IN (1200, 1210, 1000)"_s);
    books.exec(u"UPDATE K SET Saldo = -50 WHERE Ktonr = 1210"_s);
    buche({.datum = tag(2025, 2, 1), .soll = 1000, .haben = 8400, .netto = 40});

    module->VKTNzuweisen(1999, 7, 8, 1);
    EXPECT_EQ(zeilen(u"SELECT Ktonr FROM K WHERE Vkto = 1999 ORDER BY Ktonr"_s),
              (QStringList{u"1000"_s, u"1200"_s}));
    EXPECT_EQ(zeilen(u"SELECT Ebwert, Saldo FROM K WHERE Ktonr = 1999"_s),
              QStringList{u"200.00|240.00"_s});

    module->VKTNaufheben(1999);
    EXPECT_EQ(zeilen(u"SELECT COUNT(*) FROM K WHERE Vkto = 1999"_s), QStringList{u"0"_s});
    EXPECT_EQ(zeilen(u"SELECT Ebwert, Saldo, Isvkto FROM K WHERE Ktonr = 1999"_s),
              QStringList{u"0.00|0.00|1"_s});
}

} // namespace
} // namespace zelto::datamodule
