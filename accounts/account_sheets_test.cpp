/*
 * Checks which accounts a text selects, which sheets a run leaves out and how the lines come back
 * from the work table. The tests book on the fixture's chart of accounts, call refresh() and run
 * kontoblaetter() over May 2025. Where lines matter they are read inside the callback, while the
 * table still holds that sheet.
 */
#include "accounts/account_sheets.h"

#include "accounts/accounts_test_fixture.h"

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

class AccountSheetsTest : public AccountsFixture {
protected:
    // The accounts whose sheets a run over May 2025 hands out.
    QList<int> blaetter(const QString &konten, bool nurBebucht, bool ohneVerdichtung)
    {
        Kontoblattauswahl a;
        a.konten = konten;
        a.von = tag(2025, 5, 1);
        a.bis = tag(2025, 5, 31);
        a.nurBebucht = nurBebucht;
        a.ohneVerdichtung = ohneVerdichtung;
        QList<int> konten_;
        kontoblaetter(*module, a, [&](const Kontoblatt &b) {
            konten_ << b.konto;
            // Returning true keeps the run going, so the list holds each account that passes the
            // filters.
            return true;
        });
        return konten_;
    }
};

TEST_F(AccountSheetsTest, AccountsNamedByTheText)
{
    const struct {
        const char *name;
        QString text;
        QList<int> expected;
    } faelle[] = {
        {"one number, existing or not", u" 4711 "_s, {4711}},
        {"a range of existing accounts in order",
         u"1000-1999"_s,
         {1000, 1200, 1210, 1576, 1776, 1999}},
        {"numbers and a range", u"8400;1000.1200"_s, {8400, 1000, 1200}},
        {"alle",
         u"alle"_s,
         {1000, 1200, 1210, 1576, 1776, 1999, 4000, 8400, 9000, 9999, 10000, 10001, 70000}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(kontenDerAuswahl(*module, f.text), f.expected);
    }
}

TEST_F(AccountSheetsTest, SheetsLeftOutWithoutBookingsAndBalance)
{
    // 1000 booked in May; 1210 carries 0,03 from April, 4000 0,05 from April; 1200 and 1776
    // moved in April only by amounts that cancel out.
    ohneSteuer(tag(2025, 5, 3), 1000, 8400, 50, u"Kasse"_s);
    ohneSteuer(tag(2025, 4, 3), 1210, 8400, 0.03, u"Rest"_s);
    ohneSteuer(tag(2025, 4, 3), 4000, 1200, 0.05, u"Gebühr"_s);
    // Reverses the booking before it, so 1200 and 4000 both enter May with a balance of 0.
    ohneSteuer(tag(2025, 4, 4), 1200, 4000, 0.05, u"Erstattung"_s);
    refresh();

    const struct {
        const char *name;
        bool nurBebucht;
        bool ohneVerdichtung;
        QList<int> expected;
    } faelle[] = {
        {"booked or balance over 0,04", true, true, {1000}},
        {"every account", false, true, {1000, 1200, 1210, 1576, 1776}},
        {"every account and the summary account",
         false,
         false,
         {1000, 1200, 1210, 1576, 1776, 1999}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(blaetter(u"1000-1999"_s, f.nurBebucht, f.ohneVerdichtung), f.expected);
    }
    // 4000 keeps 0,00 after its two lines in April; 1210 0,03: neither has a May line.
    EXPECT_EQ(blaetter(u"1210,4000,8400"_s, true, true), QList<int>{8400});
}

TEST_F(AccountSheetsTest, LinesReadBackInKeyOrderWithTheFourFigures)
{
    barverkauf(tag(2025, 5, 2), u"RE 1"_s, u"     7"_s);
    refresh();
    Kontoblattauswahl a;
    a.konten = u"1200"_s;
    a.von = tag(2025, 5, 1);
    a.bis = tag(2025, 5, 31);
    // Puts the tax on a line of its own, so the sale of 100 net and 19 tax shows as two lines with
    // balances of 100 and 119.
    a.ustextra = true;
    QList<Kontoblatt> gelesen;
    QList<Kontoblattzeile> blattzeilen;
    kontoblaetter(*module, a, [&](const Kontoblatt &b) {
        gelesen << b;
        // Has to happen before the callback returns, because the table is refilled for the next
        // account.
        blattzeilen = kontoblattLesen(*module);
        return true;
    });
    ASSERT_EQ(gelesen.size(), 1);
    const Kontoblatt &b = gelesen.front();
    EXPECT_DOUBLE_EQ(b.endsaldo, 119);
    EXPECT_DOUBLE_EQ(b.sollumsatz, 119);
    EXPECT_TRUE(b.bebucht);
    QStringList zeilen;
    for (const Kontoblattzeile &z : blattzeilen)
        zeilen << u"%1|%2|%3|%4|%5|%6|%7"_s.arg(z.nummer)
                      .arg(z.zus)
                      .arg(z.beleg, z.kommentar, z.gegenkonto)
                      .arg(z.soll)
                      .arg(z.saldo);
    // The tax line shares the counter 1 with its booking and follows it through the second key
    // part, 0 before 1. The blanks in front of the 7 survive the round trip.
    EXPECT_EQ(zeilen, (QStringList{u"0|0||Anfangssaldo am 01.05.2025||0|0"_s,
                                   u"1|0|     7|RE 1|8400|100|100"_s,
                                   u"1|1|     7|Steuerbuchung|1776|19|119"_s}));
}

TEST_F(AccountSheetsTest, TheReaderGoesOnPastEveryChunk)
{
    // With the opening line this makes 1202 lines, read as 500, 500 and 202, so the reader crosses
    // two chunk borders. The remainder spreads the bookings over 1 to 30 May, so the date order
    // differs from the booking order.
    for (int i = 0; i < 1201; ++i)
        ohneSteuer(tag(2025, 5, 1) + i % 30, 1000, 8400, 1, u"Zeile %1"_s.arg(i));
    refresh();
    Kontoblattauswahl a;
    a.konten = u"1000"_s;
    a.von = tag(2025, 5, 1);
    a.bis = tag(2025, 5, 31);
    kontoblaetter(*module, a, [&](const Kontoblatt &) {
        const QList<Kontoblattzeile> zeilen = kontoblattLesen(*module);
        // EXPECT is used because the lambda returns a bool, which ASSERT does not allow.
        EXPECT_EQ(zeilen.size(), 1202);
        for (qsizetype i = 1; i < zeilen.size(); ++i) {
            const auto &v = zeilen[i - 1];
            const auto &z = zeilen[i];
            // Strictly rising keys rule out a line that is repeated or out of order at a chunk
            // border; the count above rules out a lost one.
            EXPECT_TRUE(std::tie(v.datum, v.nummer, v.zus) < std::tie(z.datum, z.nummer, z.zus));
        }
        // 1201 debits of 1 add up to the running balance on the last line.
        EXPECT_DOUBLE_EQ(zeilen.constLast().saldo, 1201);
        return true;
    });
}

} // namespace
} // namespace zelto::accounts
