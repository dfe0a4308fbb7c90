/*
 * Checks how WriteKtn posts one journal row: to balances in K, monthly turnovers in KUMSATZ, open
 * items in OP, dunning rows in MAHN and key figures in BILDAT. The fixture refills these tables by
 * direct SQL; the tests post rows built by small helpers and read the result back. The second
 * argument of WriteKtn picks the steps: 1 runs them all, 0 leaves out open items and key figures,
 * 2 touches open items alone. Further tests cover the caller's transaction, the reload of an
 * account sheet and the lookups on OP and MAHN.
 */
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// Dates are integer day numbers, so tests shift this one by plain arithmetic: minus 5 is 5 March,
// minus 20 is 18 February. It must stay in March 2025, because umsatz() names that month
// literally.
const int maerz = routines::sicheresdatum(2025, 3, 10);

class LedgerPostingTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        db::Database &books = module->books();
        books.exec(u"DELETE FROM K"_s);
        // 1200 and 1210 name 1999 as their Vkto, which gives the summary account cases their
        // members. Only 10000 and 70000, with Ktoart 3, receive open items in the tests below.
        // 4711 must stay out of this list, because one test posts to it as a missing account.
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Vkto, Isvkto) VALUES"
                   u" (10000, 3, 0, 0), (70000, 3, 0, 0), (1200, 1, 1999, 0), (1210, 1, 1999, 0),"
                   u" (1300, 1, 0, 0), (1999, 1, 0, 1), (8400, 2, 0, 0), (3806, 1, 0, 0),"
                   u" (4000, 2, 0, 0), (9000, 0, 0, 0), (9999, 0, 0, 0)"_s);
        books.exec(u"DELETE FROM OP"_s);
        books.exec(u"DELETE FROM MAHN"_s);
        books.exec(u"DELETE FROM KUMSATZ"_s);
        books.exec(u"DELETE FROM BILDAT"_s);
        // The rows above were written past the module's own K dataset, which has to be read again
        // to show them.
        module->K.refresh();
    }

    // Builds a row without tax, so net and gross are equal. The counter 5 comes back as the last
    // part of an item in items(), while items seeded by addItem() carry 1, which tells posted
    // items from untouched ones.
    static TJournalsatz row(int soll, int haben, double netto, const QString &kommentar = {})
    {
        TJournalsatz js;
        js.zaehler = 5;
        js.belegdatum = maerz;
        js.soll = soll;
        js.haben = haben;
        js.netto = netto;
        js.brutto = netto;
        js.Kommentar = kommentar;
        return js;
    }

    // A row of a compound booking with document number `beleg`.
    static TJournalsatz sammelzeile(int soll, int haben, double netto, quint16 art,
                                    const QString &beleg, const QString &kommentar = {})
    {
        TJournalsatz js = row(soll, haben, netto, kommentar);
        js.art = art;
        js.beleg = beleg;
        return js;
    }

    // The column name goes into the SQL text because a placeholder can stand only for a value. A
    // missing account reads as 0, so an expected 0 alone does not prove that its row exists.
    double k(int kto, const QString &feld)
    {
        return module->books()
            .selectValue(u"SELECT "_s + feld + u" FROM K WHERE Ktonr = ?"_s, QVariantList{kto})
            .toDouble();
    }

    // "Soll/Haben/Abschluss" of the March row of `kto`, or "-" without a row.
    QString umsatz(int kto)
    {
        // The sums arrive as text with a decimal, so a row of zeros reads 0.0/0.0/0.0 and stays
        // distinct from no row, which gives the dash.
        const QVariant v = module->books().selectValue(
            u"SELECT Soll || '/' || Haben || '/' || Abschluss FROM KUMSATZ"
            u" WHERE Ktonr = ? AND Jahr = 2025 AND Monat = 3"_s,
            QVariantList{kto});
        return v.isValid() ? v.toString() : u"-"_s;
    }

    // The open items as "account|invoice|open|reference|counter", in key order.
    QStringList items()
    {
        db::Query q(module->books(),
                    u"SELECT Kunde, Re, Offen, Ref, bunr FROM OP ORDER BY Kunde, Re, Verzug"_s);
        q.open();
        QStringList result;
        for (; !q.eof(); q.next()) {
            // Two decimals hide smaller differences: a leftover of 0.006 shows as 0.01 and 9.9959
            // as 10.00.
            result << QStringList{q.field(0).asString(), q.field(1).asString(),
                                  QString::number(q.field(2).asFloat(), 'f', 2),
                                  q.field(3).asString(), q.field(4).asString()}
                          .join(u'|');
        }
        return result;
    }

public:
    // Public because the lambdas in the case table call it through a LedgerPostingTest reference,
    // and a derived test body cannot reach a protected member that way.
    void addItem(int kunde, int re, double offen, int verzug = maerz)
    {
        module->books().exec(u"INSERT INTO OP (Kunde, Re, Verzug, Offen, Ref, bunr)"
                             u" VALUES (?, ?, ?, ?, ?, 1)"_s,
                             QVariantList{kunde, re, verzug, offen, QString::number(re)});
    }
};

TEST_F(LedgerPostingTest, OpenItems)
{
    struct Case {
        const char *name;
        std::function<void(LedgerPostingTest &)> before;
        TJournalsatz js;
        qint16 opos;
        QStringList expected;
    };
    const auto none = [](LedgerPostingTest &) {};
    const Case cases[] = {
        {"an invoice opens an item",
         none,
         row(10000, 8400, 119, u"RE 4711"_s),
         1,
         {u"10000|4711|119.00|4711|5"_s}},
        {"a payment settles it",
         [](LedgerPostingTest &t) { t.addItem(10000, 4711, 119); },
         row(1200, 10000, 119, u"RE 4711"_s),
         1,
         {}},
        {"an overpayment settles further items and leaves a credit",
         [](LedgerPostingTest &t) {
             // 119 + 50 = 169 is open against a payment of 200. Both items go, and the remaining
             // 31 becomes a negative item under the invoice named in the text.
             t.addItem(10000, 4711, 119);
             t.addItem(10000, 4800, 50);
         },
         row(1200, 10000, 200, u"RE 4711"_s),
         1,
         {u"10000|4711|-31.00|4711|5"_s}},
        {"a text without digits books to the running account",
         none,
         row(10000, 8400, 50, u"Barverkauf"_s),
         1,
         {u"10000|-1|50.00|lfd. Verrechnung|-1"_s}},
        {"a residue below half a cent counts as settled",
         [](LedgerPostingTest &t) { t.addItem(10000, 4711, 119.003); },
         row(1200, 10000, 119, u"RE 4711"_s),
         1,
         {}},
        {"an open item of the same invoice merges",
         [](LedgerPostingTest &t) { t.addItem(10000, 4711, 50, maerz - 20); },
         row(10000, 8400, 119, u"RE 4711"_s),
         1,
         {u"10000|4711|169.00|4711|5"_s}},
        {"both sides personal",
         none,
         row(10000, 70000, 100, u"RE 12"_s),
         1,
         {u"10000|12|100.00|12|5"_s, u"70000|12|-100.00|12|5"_s}},
        {"an opening value opens an item",
         none,
         row(10000, 9000, 300, u"RE 7"_s),
         1,
         {u"10000|7|300.00|7|5"_s}},
        {"open items only leave opening values alone",
         none,
         row(10000, 9000, 300, u"RE 7"_s),
         2,
         {}},
        {"balances only make no item", none, row(10000, 8400, 119, u"RE 4711"_s), 0, {}},
        {"a credit leaves items of its own side and closes settled ones",
         [](LedgerPostingTest &t) {
             // The posting is a credit of 59.50. The item of -50 lies on the same side and stays,
             // while 0.004 and -0.0045 are below half a cent and go, whatever their sign.
             t.addItem(70000, 1, -50);
             t.addItem(70000, 2, 0.004);
             t.addItem(70000, 3, -0.0045);
         },
         row(4000, 70000, 59.5, u"ER 9"_s),
         1,
         {u"70000|1|-50.00|1|1"_s, u"70000|9|-59.50|9|5"_s}},
        {"a debit settles a credit item just beyond the threshold",
         [](LedgerPostingTest &t) {
             // Of the three leftovers -0.0041 and 0.0048 disappear. 0.006 is more than half a cent
             // and stays, printed as 0.01.
             t.addItem(10000, 1, -0.0041);
             t.addItem(10000, 2, 0.0048);
             t.addItem(10000, 3, 0.006);
         },
         row(10000, 8400, 10, u"RE 8"_s),
         1,
         {u"10000|3|0.01|3|1"_s, u"10000|8|10.00|8|5"_s}},
        // The supplier's row of a compound purchase without a text of its own: the invoice is
        // the document number, due on the document date, never the running account.
        {"the supplier's row of a compound booking opens the item of its document",
         none,
         sammelzeile(0, 70000, 357, art::sammelanfang, u"ER503"_s),
         1,
         {u"70000|503|-357.00|ER503|5"_s}},
        {"a following row of a compound booking too",
         none,
         sammelzeile(10000, 0, 119, art::sammelfolge, u" AR17"_s),
         1,
         {u"10000|17|119.00|AR17|5"_s}},
        {"its own text still names the invoice",
         none,
         sammelzeile(0, 70000, 357, art::sammelanfang, u"ER503"_s, u"Rechnung 77"_s),
         1,
         {u"70000|77|-357.00|77|5"_s}},
        {"a simple booking without a number in its text stays on the running account",
         none,
         sammelzeile(4000, 70000, 20, 0, u"ER504"_s),
         1,
         {u"70000|-1|-20.00|lfd. Verrechnung|-1"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so leftover items would settle or merge with the next
        // posting. Balances keep adding up in K, but only OP is compared here.
        module->books().exec(u"DELETE FROM OP"_s);
        c.before(*this);
        module->WriteKtn(c.js, c.opos);
        EXPECT_EQ(items(), c.expected);
    }
}

TEST_F(LedgerPostingTest, SettlingMarksTheDunningRowInNormalModeOnly)
{
    for (const qint16 opos : {qint16(1), qint16(2)}) {
        SCOPED_TRACE(opos);
        // The second round inserts the same key again, and the query below has no condition, so
        // just one MAHN row may exist. OP needs no clearing, as the settled item is gone.
        module->books().exec(u"DELETE FROM MAHN"_s);
        module->books().exec(u"INSERT INTO MAHN (Re, Kunde, Erledigt) VALUES (4711, 10000, 0)"_s);
        addItem(10000, 4711, 119);
        module->WriteKtn(row(1200, 10000, 119, u"RE 4711"_s), opos);
        EXPECT_TRUE(items().isEmpty());
        EXPECT_EQ(module->books().selectValue(u"SELECT Erledigt FROM MAHN"_s).toInt(),
                  opos == 1 ? 1 : 0);
    }
}

TEST_F(LedgerPostingTest, BalancesAndTurnovers)
{
    // Sale of 100 + 19 VAT on 1200, a member of summary account 1999.
    TJournalsatz js = row(1200, 8400, 100);
    // The tax is a second pair of accounts within the same row. 1200 stands on the debit side of
    // both pairs and so receives 100 + 19 = 119.
    js.ustsoll = 1200;
    js.usthaben = 3806;
    js.steuerbetrag = 19;
    js.sollvkto = 1999;
    module->WriteKtn(js, 1);
    // Debits count as plus and credits as minus: 119 - 100 - 19 = 0 over 1200, 8400 and 3806. 1999
    // repeats the balance of 1200 outside that sum.
    EXPECT_EQ(k(1200, u"Saldo"_s), 119);
    EXPECT_EQ(k(1999, u"Saldo"_s), 119);
    EXPECT_EQ(k(8400, u"Saldo"_s), -100);
    EXPECT_EQ(k(3806, u"Saldo"_s), -19);
    EXPECT_EQ(umsatz(1200), u"119.0/0.0/0.0"_s);
    EXPECT_EQ(umsatz(1999), u"119.0/0.0/0.0"_s);
    EXPECT_EQ(umsatz(8400), u"0.0/100.0/0.0"_s);
    EXPECT_EQ(umsatz(3806), u"0.0/19.0/0.0"_s);
    EXPECT_EQ(k(1200, u"Erstebuchung"_s), maerz);
    EXPECT_EQ(k(1200, u"Letztebuchung"_s), maerz);

    // Its reversal: sides, tax accounts and summary accounts swapped, bit 8 set.
    TJournalsatz storno = row(8400, 1200, 100);
    storno.ustsoll = 3806;
    storno.usthaben = 1200;
    storno.steuerbetrag = 19;
    storno.habenvkto = 1999;
    storno.art = art::umkehrung;
    module->WriteKtn(storno, 1);
    // A reversal takes the amounts back out of the side they were booked on. An ordinary posting
    // with swapped sides would also clear the balances, but leave 119.0/119.0 as the turnover of
    // 1200.
    for (int kto : {1200, 1999, 8400, 3806}) {
        SCOPED_TRACE(kto);
        EXPECT_EQ(k(kto, u"Saldo"_s), 0);
        EXPECT_EQ(umsatz(kto), u"0.0/0.0/0.0"_s);
    }
}

TEST_F(LedgerPostingTest, FirstAndLastBookingDates)
{
    module->WriteKtn(row(4000, 1300, 10), 0);
    TJournalsatz frueher = row(4000, 1300, 10);
    frueher.belegdatum = maerz - 5;
    module->WriteKtn(frueher, 0);
    EXPECT_EQ(k(4000, u"Erstebuchung"_s), maerz - 5);
    EXPECT_EQ(k(4000, u"Letztebuchung"_s), maerz);
}

TEST_F(LedgerPostingTest, SpecialRows)
{
    struct Case {
        const char *name;
        TJournalsatz js;
        QList<std::pair<int, double>> salden;
        QList<std::pair<int, QString>> umsaetze;
    };
    // This kind of row puts its amount into the third turnover field with a sign, +500 for debit
    // and -500 for credit, and leaves Soll and Haben at 0.
    TJournalsatz abschluss = row(9999, 4000, 500);
    abschluss.art = art::abschluss;
    TJournalsatz mitglieder = row(1200, 1210, 80); // the caller passes no summary account
    // 9000 on one side makes this an opening value, which changes both balances but creates no
    // turnover row. With 9000 on both sides, as in the next row, it is an ordinary booking of +10
    // and -10.
    TJournalsatz eroeffnung = row(10000, 9000, 10000);
    TJournalsatz beidseitig = row(9000, 9000, 10);
    const Case cases[] = {
        {"closing entry",
         abschluss,
         {{9999, 500}, {4000, -500}},
         {{9999, u"0.0/0.0/500.0"_s}, {4000, u"0.0/0.0/-500.0"_s}}},
        {"two members of one summary account",
         mitglieder,
         {{1200, 80}, {1210, -80}, {1999, 0}},
         {{1999, u"-"_s}}},
        {"opening value",
         eroeffnung,
         {{10000, 10000}, {9000, -10000}},
         {{10000, u"-"_s}, {9000, u"-"_s}}},
        {"9000 on both sides posts normally",
         beidseitig,
         {{9000, 0}},
         {{9000, u"10.0/10.0/0.0"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the -10000 that the opening value leaves on 9000 would still be there
        // in the last case, which expects 0.
        module->books().exec(u"UPDATE K SET Saldo = 0, Ebwert = 0"_s);
        module->books().exec(u"DELETE FROM KUMSATZ"_s);
        module->WriteKtn(c.js, 0);
        for (const auto &[kto, saldo] : c.salden)
            EXPECT_EQ(k(kto, u"Saldo"_s), saldo) << kto;
        for (const auto &[kto, text] : c.umsaetze)
            EXPECT_EQ(umsatz(kto), text) << kto;
    }
    // The opening value went into the opening balance and set no booking dates.
    module->books().exec(u"UPDATE K SET Saldo = 0, Ebwert = 0"_s);
    module->WriteKtn(eroeffnung, 0);
    EXPECT_EQ(k(10000, u"Ebwert"_s), 10000);
    EXPECT_EQ(k(9000, u"Ebwert"_s), -10000);
    // The resets above clear amounts but no dates. The check holds because 10000 appears in no
    // other row of this test.
    EXPECT_EQ(k(10000, u"Letztebuchung"_s), 0);
}

TEST_F(LedgerPostingTest, AMissingAccountIsCreatedFirst)
{
    module->WriteKtn(row(4711, 8400, 25), 1);
    EXPECT_EQ(k(4711, u"Saldo"_s), 25);
    EXPECT_EQ(umsatz(4711), u"25.0/0.0/0.0"_s);
}

TEST_F(LedgerPostingTest, ModesRunOnlyTheirSteps)
{
    db::Database &books = module->books();
    books.exec(u"INSERT INTO BILDAT (Jahr, Monat, Aktuell) VALUES"
               u" (2025, 2, 1), (2025, 3, 1), (2025, 5, 1), (2026, 1, 1)"_s);
    const auto aktuell = [&books] {
        return books
            .selectValue(u"SELECT group_concat(Aktuell, '') FROM"
                         u" (SELECT Aktuell FROM BILDAT ORDER BY Jahr, Monat)"_s)
            .toString();
    };
    module->WriteKtn(row(10000, 8400, 119, u"RE 4711"_s), 2);
    EXPECT_EQ(k(10000, u"Saldo"_s), 0);
    EXPECT_EQ(umsatz(10000), u"-"_s);
    EXPECT_EQ(aktuell(), u"1111"_s);
    EXPECT_EQ(items().size(), 1);

    // Mode 0 adds the balance but no item. 119 rather than 238 shows that the earlier posting in
    // mode 2 left the balance alone.
    module->WriteKtn(row(10000, 8400, 119, u"RE 4712"_s), 0);
    EXPECT_EQ(k(10000, u"Saldo"_s), 119);
    EXPECT_EQ(aktuell(), u"1111"_s);
    EXPECT_EQ(items().size(), 1);

    // Normal mode marks the month of the row and every later one stale.
    module->WriteKtn(row(10000, 8400, 119, u"RE 4713"_s), 1);
    // Only February 2025 keeps its 1. January 2026 turns stale although its month number is below
    // 3, so year and month have to be compared together.
    EXPECT_EQ(aktuell(), u"1000"_s);
    EXPECT_EQ(items().size(), 2);
}

// BILDAT has a row for May but none for March, the month of the posting. May then stays current,
// whereas later months go stale when March has a row.
TEST_F(LedgerPostingTest, KeyFiguresStayWhenTheMonthHasNoRow)
{
    module->books().exec(u"INSERT INTO BILDAT (Jahr, Monat, Aktuell) VALUES (2025, 5, 1)"_s);
    module->WriteKtn(row(4000, 1300, 10), 1);
    EXPECT_EQ(module->books().selectValue(u"SELECT Aktuell FROM BILDAT"_s).toInt(), 1);
}

TEST_F(LedgerPostingTest, PostingJoinsTheCallersTransaction)
{
    {
        // Nothing commits tx, so leaving the block rolls back what WriteKtn wrote. That holds only
        // while WriteKtn does not commit past its caller.
        db::Transaction tx(module->books());
        module->WriteKtn(row(10000, 8400, 119, u"RE 4711"_s), 1);
        EXPECT_EQ(k(10000, u"Saldo"_s), 119);
        // The journal row could not be stored: everything goes.
    }
    EXPECT_EQ(k(10000, u"Saldo"_s), 0);
    EXPECT_EQ(umsatz(10000), u"-"_s);
    EXPECT_TRUE(items().isEmpty());
}

// An account sheet that counts its reloads.
class StandInAccountSheet : public QObject,
                            public AccountSheetWindow,
                            public ui::WindowMessageReceiver {
public:
    // The sheet is registered just for its own lifetime, so no pointer to a dead object stays
    // behind. Create one at a time, since the destructor clears the entry whichever sheet set it.
    explicit StandInAccountSheet(int konto) : m_konto(konto) { setAccountSheetWindow(this); }
    ~StandInAccountSheet() override { setAccountSheetWindow(nullptr); }
    QObject *messageTarget() override { return this; }
    bool sichtbar() const override { return true; }
    int kontonummer() const override { return m_konto; }
    void ausblenden() override {}
    void einblenden() override {}
    void windowMessage(const ui::WindowMessage &message) override
    {
        if (message.id == WM_KONTOBLATTNEU)
            ++reloads;
    }
    int reloads = 0;

private:
    int m_konto;
};

TEST_F(LedgerPostingTest, AccountSheetShowingATouchedAccountReloads)
{
    struct Case {
        int konto;
        qint16 opos;
        int reloads;
    };
    // The posting names 1200 and 8400. 1999 reloads as well because it is the Vkto of 1200. 1300
    // is not touched, and mode 2 changes no balance, so those two sheets stay as they are.
    const Case cases[] = {{1999, 1, 1}, {1200, 0, 1}, {1300, 1, 0}, {1200, 2, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.konto);
        StandInAccountSheet sheet(c.konto);
        module->WriteKtn(row(1200, 8400, 10), c.opos);
        EXPECT_EQ(sheet.reloads, 0); // posted, not sent
        QCoreApplication::processEvents();
        EXPECT_EQ(sheet.reloads, c.reloads);
    }
}

TEST_F(LedgerPostingTest, OpenItemLookups)
{
    EXPECT_FALSE(module->mahnvorhanden(4711, 10000));
    // Two due dates of one invoice. 45000 is the earlier one but is inserted last, so the expected
    // A shows that the due date decides, not the order of insertion.
    module->books().exec(
        u"INSERT INTO OP (Kunde, Re, Verzug, Offen, Ref, bunr) VALUES"
        u" (10000, 17, 45001, 1, 'RE/2023:17', 1), (10000, 17, 45000, 1, 'A', 2)"_s);
    module->books().exec(u"INSERT INTO MAHN (Re, Kunde) VALUES (4711, 10000)"_s);
    module->MAHN.refresh();
    EXPECT_EQ(module->getklartext(10000, 17), u"A"_s);
    module->books().exec(u"DELETE FROM OP WHERE Ref = 'A'"_s);
    // Slash and colon each come back as a hyphen.
    EXPECT_EQ(module->getklartext(10000, 17), u"RE-2023-17"_s);
    EXPECT_EQ(module->getklartext(10000, 18), QString());
    EXPECT_TRUE(module->mahnvorhanden(4711, 10000));
    // -1 as the customer finds the invoice without regard to whose it is.
    EXPECT_TRUE(module->mahnvorhanden(4711, -1));
    EXPECT_FALSE(module->mahnvorhanden(4711, 70000));
    EXPECT_EQ(module->MAHN.fieldByName(u"Kunde"_s).asInteger(), 10000);
}

} // namespace
} // namespace zelto::datamodule
