/*
 * Account sheets are checked in two ways. The first two tests book a handful of rows, let
 * `MakeKontoblattDatei` fill the table `ktoblatt` and compare its lines with sheets written out by
 * hand. The last test fills the journal with 60,000 rows and compares `kontoblattzeilen`, and then
 * the table, with `alteZeilen`, a second and simpler implementation of the same rules that serves
 * as the reference. A change to the rules of the sheet therefore has to be made in `alteZeilen` as
 * well, or the large test fails.
 */
#include "core/datamodule/ledger_test_fixture.h"

#include "platform/db/transaction.h"

#include <QHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace zelto::datamodule {
namespace {

// The sheets of this helper cover May 2025, so bookings meant to show up as lines must be dated in
// that month.
class AccountSheetTableTest : public LedgerFixture {
protected:
    // The sheet as "counter|ZUS|counter account|debit|credit|balance|text" lines.
    QStringList blatt(int konto, bool ustextra, bool stornos = false)
    {
        // The four figures are output arguments the call requires; the helper drops them, and the
        // opening value is checked through the balance of the first line.
        double a = 0;
        double e = 0;
        double s = 0;
        double h = 0;
        module->MakeKontoblattDatei(konto, tag(2025, 5, 1), tag(2025, 5, 31), ustextra, a, e, s, h,
                                    stornos);
        // Ordering by date, number and ZUS puts the opening line (number 0) ahead of the bookings
        // of the first day and a tax line right after its booking.
        return zeilen(u"SELECT Nummer, ZUS, Gegenkonto, Soll, Haben, Saldo, Kommentar"
                      u" FROM ktoblatt ORDER BY Datum, Nummer, ZUS"_s);
    }
};

TEST_F(AccountSheetTableTest, GrossInvoiceWithAndWithoutSeparateTaxLines)
{
    // Gives the account an opening balance of 10, from which the running balances below start.
    module->books().exec(u"UPDATE K SET Ebwert = 10, Saldo = 10 WHERE Ktonr = 10000"_s);
    // The customer side carries the tax too (ustsoll equals soll), so 10000 is booked gross with
    // 119, while 8400 gets the net 100 and 1776 the tax 19.
    buche({.datum = tag(2025, 5, 2),
           .soll = 10000,
           .haben = 8400,
           .netto = 100,
           .steuer = 19,
           .ustsoll = 10000,
           .usthaben = 1776,
           .kommentar = u"RE 4711"_s});
    buche({.datum = tag(2025, 5, 2),
           .soll = 1200,
           .haben = 10000,
           .netto = 50,
           .kommentar = u"Zahlung"_s});
    // Haben 0 means no single counter account, which the sheet shows as "diverse".
    buche({.datum = tag(2025, 5, 3), .soll = 10000, .haben = 0, .netto = 5});

    const QString opening = u"0|0||0.00|0.00|10.00|Anfangssaldo am 01.05.2025"_s;
    // The balance runs 10 + 119 = 129, 129 - 50 = 79, 79 + 5 = 84.
    EXPECT_EQ(
        blatt(10000, false),
        (QStringList{opening, u"1|0|8400;1776|119.00|0.00|129.00|RE 4711"_s,
                     u"2|0|1200|0.00|50.00|79.00|Zahlung"_s, u"3|0|diverse|5.00|0.00|84.00|"_s}));
    // Split into 100 and 19, the invoice passes through 110 and reaches the same 129 on its tax
    // line, so the later balances do not change.
    EXPECT_EQ(blatt(10000, true), (QStringList{opening, u"1|0|8400|100.00|0.00|110.00|RE 4711"_s,
                                               u"1|1|1776|19.00|0.00|129.00|Steuerbuchung"_s,
                                               u"2|0|1200|0.00|50.00|79.00|Zahlung"_s,
                                               u"3|0|diverse|5.00|0.00|84.00|"_s}));
    // 1776 appears in the row as the tax account of the credit side alone; its line takes the tax
    // amount, and its counter account is the tax account of the debit side.
    EXPECT_EQ(blatt(1776, false).value(1), u"1|0|10000|0.00|19.00|-19.00|RE 4711"_s);
    EXPECT_EQ(blatt(8400, true).value(1), u"1|0|10000|0.00|100.00|-100.00|RE 4711"_s);
}

TEST_F(AccountSheetTableTest, EmptyLinesOpeningRowsAndSummaryAccounts)
{
    buche({.datum = tag(2025, 5, 1), .soll = 1200, .haben = 9000, .netto = 300});
    // Booking number 2 has no amounts, so it is listed only when `stornos` is true: four lines for
    // 1200 instead of three.
    buche({.datum = tag(2025, 5, 4),
           .soll = 1000,
           .haben = 1200,
           .netto = 0,
           .kommentar = u"STORNIERT Abhebung"_s,
           .art = art::storniert});
    buche({.datum = tag(2025, 5, 5), .soll = 1210, .haben = 1200, .netto = 40});
    buche({.datum = tag(2025, 5, 6), .soll = 1200, .haben = 8400, .netto = 60});

    // The opening value is in the opening line; the row against 9000 is not listed.
    EXPECT_EQ(blatt(1200, false),
              (QStringList{u"0|0||0.00|0.00|300.00|Anfangssaldo am 01.05.2025"_s,
                           u"3|0|1210|0.00|40.00|260.00|"_s, u"4|0|8400|60.00|0.00|320.00|"_s}));
    EXPECT_EQ(blatt(1200, false, true).size(), 4);
    // The transfer between two members stays off the summary account.
    EXPECT_EQ(blatt(1999, false),
              (QStringList{u"0|0||0.00|0.00|300.00|Anfangssaldo am 01.05.2025"_s,
                           u"4|0|8400|60.00|0.00|360.00|"_s}));
    // On its own sheet 9000 lists the opening row, but the balance is held at 0 instead of running
    // to -300.
    EXPECT_EQ(blatt(9000, false), (QStringList{u"0|0||0.00|0.00|0.00|Anfangssaldo am 01.05.2025"_s,
                                               u"1|0|1200|0.00|300.00|0.00|"_s}));
    // The opening line is added before the account is looked up, so a sheet with nothing to list
    // still has one line.
    EXPECT_EQ(blatt(4711, false).size(), 1);
}

// The sheet as it was built before the lines were read without a dataset and shown without the
// table: every journal row through a query's fields, the summary account of each account
// looked up by a statement of its own, the lines sorted, the balance run over them.
std::vector<Kontoblattzeile> alteZeilen(TD_C1 &c1, int konto, double von, double bis, bool ustextra,
                                        bool stornos)
{
    db::Database &database = c1.books();
    std::vector<Kontoblattzeile> zeilen;
    Kontoblattzeile eroeffnung;
    eroeffnung.datum = int(von);
    eroeffnung.kommentar = u"Anfangssaldo am "_s + routines::datumtext(int(von));
    zeilen.push_back(eroeffnung);
    const bool verdichtung =
        database.selectValue(u"SELECT Isvkto FROM K WHERE Ktonr = ?"_s, QVariantList{konto})
            .toInt() != 0;
    // Maps an account of a row to the account it counts as on this sheet: a member of the summary
    // account becomes `konto`, others stay as they are. An empty side becomes -1, so that it
    // matches no account. The summary account is read anew on each call, where `kontoblattzeilen`
    // keeps it in a hash.
    const auto refa = [&](int k2) {
        if (k2 == 0)
            return -1;
        if (!verdichtung)
            return k2;
        const int v =
            database.selectValue(u"SELECT Vkto FROM K WHERE Ktonr = ?"_s, QVariantList{k2}).toInt();
        return v == konto ? konto : k2;
    };
    // Rows against 9000 are excluded without exception and the balance is not held at 0 further
    // down, so this reference does not fit the sheet of 9000 and the cases must leave that account
    // out.
    QString auswahl = u"Soll <> 9000 AND Haben <> 9000 AND (Soll = :k OR Haben = :k"
                      u" OR UStSollkonto = :k OR USthabenkonto = :k"_s;
    // A summary account also takes the rows of its members, but only of those with an entry in
    // KUMSATZ within the months of the period.
    if (verdichtung) {
        const QString mitglieder =
            u"(SELECT Ktonr FROM K WHERE Vkto = :k AND EXISTS (SELECT 1 FROM KUMSATZ u"
            u" WHERE u.Ktonr = K.Ktonr AND u.Jahr * 12 + u.Monat BETWEEN :mv AND :mb))"_s;
        auswahl += u" OR Soll IN "_s + mitglieder + u" OR Haben IN "_s + mitglieder;
    }
    auswahl += u')';
    db::Query journal(database, u"SELECT Belegdatum, Zaehler, Beleg, Kommentar, Erfolgsrechnung,"
                                u" Ustsatz, Soll, Haben, UStSollkonto, USthabenkonto,"
                                u" Nettobetrag, Steuerbetrag FROM J WHERE Belegdatum BETWEEN :a"
                                u" AND :b AND "_s +
                                    auswahl + u" ORDER BY Belegdatum, Zaehler"_s);
    journal.setParam(u"a"_s, int(von));
    journal.setParam(u"b"_s, bis);
    journal.setParam(u"k"_s, konto);
    if (verdichtung) {
        // Months are compared as year * 12 + month, which keeps them consecutive across a year's
        // end: January 2025 is 24301 and December 2025 is 24312.
        journal.setParam(u"mv"_s, routines::jahrvon(int(von)) * 12 + routines::monatvon(int(von)));
        journal.setParam(u"mb"_s, routines::jahrvon(int(bis)) * 12 + routines::monatvon(int(bis)));
    }
    journal.open();
    const auto text = [](int kto) { return kto == 0 ? u"diverse"_s : QString::number(kto); };
    for (; !journal.eof(); journal.next()) {
        Kontoblattzeile z;
        z.datum = journal.field(0).asInteger();
        z.nummer = journal.field(1).asInteger();
        z.beleg = journal.field(2).asString();
        z.kommentar = journal.field(3).asString();
        z.erfolgsrechnung = journal.field(4).asString();
        z.ust = journal.field(5).asFloat();
        const int s = journal.field(6).asInteger();
        const int h = journal.field(7).asInteger();
        const int us = journal.field(8).asInteger();
        const int uh = journal.field(9).asInteger();
        const double netto = journal.field(10).asFloat();
        const double steuer = journal.field(11).asFloat();
        // When the tax account equals the account of its side, the mapped value is reused. For the
        // member 1200 against 8400 on the sheet of 1999, d becomes 1999 and c stays 8400.
        const int d = refa(s);
        const int dt = us == s ? d : refa(us);
        const int c = refa(h);
        const int ct = uh == h ? c : refa(uh);
        std::optional<Kontoblattzeile> steuerzeile;
        // Copies date, number and voucher from `z`, so it may be called only after these are set;
        // ZUS 1 makes the key differ from that of the booking line.
        const auto mitSteuerzeile = [&](int gegen, double soll, double haben) {
            Kontoblattzeile t;
            t.datum = z.datum;
            t.nummer = z.nummer;
            t.zus = 1;
            t.beleg = z.beleg;
            t.kommentar = u"Steuerbuchung"_s;
            t.gegenkonto = text(gegen);
            t.soll = soll;
            t.haben = haben;
            steuerzeile = t;
        };
        // The first matching branch wins, debit before credit and the main accounts before the tax
        // accounts. If the tax account of the side is `konto` too, the side is gross; otherwise
        // the line takes the net amount alone.
        if (konto == d && konto != dt) {
            z.gegenkonto = text(h);
            z.soll = netto;
        } else if (konto == d) {
            z.gegenkonto =
                ustextra || h == 0 ? text(h) : QString::number(h) + u';' + QString::number(uh);
            z.soll = ustextra ? netto : netto + steuer;
            if (ustextra)
                mitSteuerzeile(uh, steuer, 0);
        } else if (konto == c && konto != ct) {
            z.gegenkonto = text(s);
            z.haben = netto;
        } else if (konto == c) {
            z.gegenkonto =
                ustextra || s == 0 ? text(s) : QString::number(s) + u';' + QString::number(us);
            z.haben = ustextra ? netto : netto + steuer;
            if (ustextra)
                mitSteuerzeile(us, 0, steuer);
        } else if (konto == dt) {
            // Here `konto` is on the tax side only: the amount is the tax itself, so the line
            // carries no tax rate.
            z.gegenkonto = text(uh);
            z.soll = steuer;
            z.ust = 0;
        } else if (konto == ct) {
            z.gegenkonto = text(us);
            z.haben = steuer;
            z.ust = 0;
        }
        // `kontoblattzeilen` cuts the text to 13 characters as well. Tax lines need no cut here,
        // since one account number has at most 11 characters.
        z.gegenkonto.truncate(13);
        if (z.soll == 0.0 && z.haben == 0.0 && !stornos)
            continue;
        if (verdichtung && d == konto && c == konto)
            continue;
        zeilen.push_back(z);
        if (steuerzeile)
            zeilen.push_back(*steuerzeile);
    }
    // The date, number and ZUS form a unique key, so the order is fixed whatever way the rows were
    // found. Both implementations then add the amounts in the same sequence, without which the
    // balances could differ in their last digits.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const auto &a, const auto &b) {
        return std::tie(a.datum, a.nummer, a.zus) < std::tie(b.datum, b.nummer, b.zus);
    });
    double a = 0;
    double e = 0;
    double so = 0;
    double ha = 0;
    // `getumsdata` returns opening balance, debit, credit, closing balance, whereas
    // `kontoblattzeilen` has the closing balance second. Only the opening balance is used here, as
    // the start of the running balance.
    c1.getumsdata(konto, von, bis, a, so, ha, e, true, false);
    for (Kontoblattzeile &z : zeilen) {
        a += z.soll - z.haben;
        z.saldo = a;
    }
    return zeilen;
}

// A line with every field; amounts exactly as stored.
QString zeile(const Kontoblattzeile &z)
{
    // 17 significant digits identify a double uniquely, so two equal texts mean equal amounts and
    // not merely equal cents.
    const auto zahl = [](double v) { return QString::number(v, 'g', 17); };
    return QStringList{QString::number(z.datum),
                       QString::number(z.nummer),
                       QString::number(z.zus),
                       z.beleg,
                       z.kommentar,
                       z.gegenkonto,
                       z.erfolgsrechnung,
                       zahl(z.ust),
                       zahl(z.soll),
                       zahl(z.haben),
                       zahl(z.saldo)}
        .join(u'|');
}

QStringList zeilenText(const std::vector<Kontoblattzeile> &zeilen)
{
    QStringList result;
    for (const Kontoblattzeile &z : zeilen)
        result << zeile(z);
    return result;
}

// An account with 50,000 bookings in a year: gross invoices, payments from two members of a
// summary account, cancelled rows, rows without counter account, transfers between the members.
// Its sheet is built the way it was and the way it is now; every line, every balance and the
// four figures agree, in the window's lines and in the table.
TEST_F(AccountSheetTableTest, ALargeSheetIsTheSameAsBuiltTheOldWay)
{
    db::Database &books = module->books();
    {
        // One transaction around all inserts spares a commit for each of the 60,000 rows.
        db::Transaction tx(books);
        const QString insert =
            u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
            u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
            u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
            u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 0, '')"_s;
        for (int i = 0; i < 60000; ++i) {
            // Spreads the rows evenly over the 365 days, about 164 a day, with dates rising along
            // with the numbers. The product stays below 22 million and fits an int; the last row
            // gets offset 364, 31 December.
            const int datum = tag(2025, 1, 1) + i * 365 / 60000;
            // Amounts run from 10 to 378.52. Most have no exact binary form, so the running
            // balance picks up rounding that both implementations must reproduce.
            const double netto = 10 + (i % 997) * 0.37;
            int soll = 10000;
            int haben = 8400;
            double steuer = 0;
            int ustsoll = 0;
            int usthaben = 0;
            int art = 0;
            // Six kinds of 10,000 rows each. All but the default touch 10000, which makes its
            // 50,000 bookings; the default is a transfer between 1200 and 1210 that the summary
            // account 1999 must leave out.
            switch (i % 6) {
            case 0:
                // 19 percent rounded to whole cents: 10 gives 190 / 100 = 1.90.
                steuer = std::round(netto * 19) / 100;
                ustsoll = 10000;
                usthaben = 1776;
                break;
            case 1:
                soll = 1200;
                haben = 10000;
                break;
            case 2:
                art = art::storniert;
                break;
            case 3:
                haben = 0;
                break;
            case 4:
                soll = 1210;
                haben = 10000;
                break;
            default:
                soll = 1200;
                haben = 1210;
                break;
            }
            const bool storniert = art == art::storniert;
            books.exec(insert,
                       QVariantList{i + 1, datum, datum, QString::number(i % 999999), soll, haben,
                                    storniert ? 0.0 : netto, storniert ? 0.0 : netto + steuer,
                                    steuer > 0 ? 0.19 : 0.0, ustsoll, usthaben, steuer,
                                    QString(u"A0S"_s + QString::number(i % 7)), art,
                                    QString(u"Buchung "_s + QString::number(i))});
        }
        tx.commit();
    }
    // Runs after the commit and before the first sheet: the insert above names only J, while the
    // summary account's selection also reads KUMSATZ.
    module->saldenneubuchen();

    const struct {
        const char *name;
        int konto;
        int von;
        int bis;
        bool ustextra;
        bool stornos;
    } cases[] = {
        {"the year as the window shows it", 10000, tag(2025, 1, 1), tag(2025, 12, 31), false, true},
        {"tax lines, partial months", 10000, tag(2025, 3, 15), tag(2025, 11, 20), true, false},
        {"summary account", 1999, tag(2025, 1, 1), tag(2025, 12, 31), false, false},
        {"tax account", 1776, tag(2025, 2, 10), tag(2025, 12, 31), false, false},
        // A month holds a twelfth of the journal: its rows are found through the date index;
        // the year's in one pass over the table.
        {"a month", 10000, tag(2025, 6, 1), tag(2025, 6, 30), true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        double a = 0;
        double e = 0;
        double s = 0;
        double h = 0;
        const QStringList neu = zeilenText(
            module->kontoblattzeilen(c.konto, c.von, c.bis, c.ustextra, a, e, s, h, c.stornos));
        const QStringList alt =
            zeilenText(alteZeilen(*module, c.konto, c.von, c.bis, c.ustextra, c.stornos));
        // Must hold before the loop, which indexes both lists up to the size of the first.
        ASSERT_EQ(neu.size(), alt.size());
        // Keeps the comparison from passing on nearly empty sheets. The month is the smallest
        // case: about 4,930 rows in June, five sixths of them on 10000, plus some 820 tax lines.
        EXPECT_GT(neu.size(), 4000);
        // Stops at the first difference, since one wrong amount would shift the balance of every
        // line after it.
        for (qsizetype i = 0; i < neu.size(); ++i)
            ASSERT_EQ(neu[i], alt[i]) << "line " << i;
        double a2 = 0;
        double e2 = 0;
        double s2 = 0;
        double h2 = 0;
        module->getumsdata(c.konto, c.von, c.bis, a2, s2, h2, e2, true, false);
        // The figures handed out by the sheet must be exactly those of `getumsdata`; the sum below
        // is calculated separately and may differ by rounding.
        EXPECT_EQ(std::tie(a, e, s, h), std::tie(a2, e2, s2, h2));
        EXPECT_DOUBLE_EQ(e, a + s - h);
    }
    // The table holds the same lines.
    double a = 0;
    double e = 0;
    double s = 0;
    double h = 0;
    module->MakeKontoblattDatei(10000, tag(2025, 1, 1), tag(2025, 12, 31), false, a, e, s, h, true);
    QStringList tabelle;
    db::Query q(books, u"SELECT Datum, Nummer, ZUS, Beleg, Kommentar, Gegenkonto,"
                       u" Erfolgsrechnung, USt, Soll, Haben, Saldo FROM ktoblatt"
                       u" ORDER BY Datum, Nummer, ZUS"_s);
    q.open();
    for (; !q.eof(); q.next()) {
        // The fields are filled by position, so the SELECT list has to keep the order of the
        // members of `Kontoblattzeile`.
        tabelle << zeile(
            Kontoblattzeile{q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asInteger(),
                            q.field(3).asString(), q.field(4).asString(), q.field(5).asString(),
                            q.field(6).asString(), q.field(7).asFloat(), q.field(8).asFloat(),
                            q.field(9).asFloat(), q.field(10).asFloat()});
    }
    // 50,000 bookings, cancelled ones included because `stornos` is true, plus the opening line;
    // no tax lines, as `ustextra` is false.
    EXPECT_EQ(tabelle.size(), 50001);
    EXPECT_EQ(tabelle, zeilenText(alteZeilen(*module, 10000, tag(2025, 1, 1), tag(2025, 12, 31),
                                             false, true)));
}

} // namespace
} // namespace zelto::datamodule
