/*
 * Runs `makeDTA` on the fixture's ledger and compares the rows it leaves in `DTA` with expected
 * text; the record parser `bankdatenlesen` is tested on its own at the end. A selection test gives
 * accounts their address-tag records, adds open items and selects with "05" for direct debits or
 * "51" for transfers. Mode 0 is SEPA, where orders are merged and dated by banking days; mode 1
 * stands for DTAUS, where each item stays its own order. The clock is fixed before a selection,
 * because SEPA execution dates are counted from it.
 */
#include "core/datamodule/ledger_test_fixture.h"
#include "core/datamodule/payment_orders.h"
#include "core/routines/dates.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

class PaymentOrdersTest : public LedgerFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first: `konto` below writes through `module` into its books.
        LedgerFixture::SetUp();
        // Monday 3 March 2025, a banking day, at noon.
        uhr(12, 0);
        konto(10000, u"[N1]Kunde[N2]A[KTO]12345[BLZ]10000000[IBAN]DE89370400440532013000"
                     u"[BIC]COBADEFFXXX[MREF]FREF-A[MU]01.01.2024"_s);
        // No account number, bank code or BIC, so this account passes only the SEPA tests; the "E"
        // mandate gets the longer lead time.
        konto(10001, u"[N1]Kunde[N2]B[IBAN]DE89370400440532013000[MREF]EREF-B[MU]01.01.2024"_s);
        konto(70000, u"[N1]Lieferant[N2]GmbH[KTO]999[BLZ]20000000[IBAN]AT611904300234573201"
                     u"[BIC]BKAUATWWXXX"_s);
    }
    void TearDown() override
    {
        // The test clock is set outside the fixture object, so it is cleared here lest it carry
        // over into later tests.
        routines::setTestuhr(std::nullopt);
        LedgerFixture::TearDown();
    }

    static void uhr(int stunde, int minute)
    {
        // The time of day is the fraction of a day number: 12:00 gives 720 / 1440 = 0.5.
        routines::setTestuhr(montag + (stunde * 60 + minute) / 1440.0);
    }
    void konto(int nr, const QString &data)
    {
        // Only updates: the account must already have a row in `K`, otherwise nothing is stored.
        module->books().exec(u"UPDATE K SET Data = ? WHERE Ktonr = ?"_s, QVariantList{data, nr});
    }
    // A positive `offen` is a claim on the account, a negative one a debt to it, which `makeDTA`
    // turns into a positive transfer amount.
    void posten(int kunde, int re, int verzug, double offen, const QString &ref)
    {
        module->books().exec(u"INSERT INTO OP (Kunde, Re, Verzug, Offen, Ref, bunr)"
                             u" VALUES (?, ?, ?, ?, ?, 0)"_s,
                             QVariantList{kunde, re, verzug, offen, ref});
    }
    QStringList auftraege()
    {
        // An empty `Unterschrift` shows as nothing between two bars, as in the mode 1 rows, where
        // no mandate date is set.
        return zeilen(u"SELECT Nummer, Referenz, Inhaber, Betrag, Verwendung, Faellig,"
                      u" Unterschrift, MRef FROM DTA ORDER BY Nummer, Faellig,"
                      u" Referenz"_s);
    }
    static QString d(int tag) { return routines::datumttmmjjjj(tag); }

    static inline const int montag = routines::sicheresdatum(2025, 3, 3);
    // With `ende`, a window wide enough that no item is left out for its due date.
    const int jahr = tag(2024, 1, 1);
    const int ende = tag(2026, 1, 1);
};

TEST_F(PaymentOrdersTest, DirectDebitsFromNinetyCentsTransfersBelow)
{
    posten(10000, 1, montag, 0.90, u"R1"_s);
    posten(10000, 2, montag, 0.89, u"R2"_s);
    posten(10000, -1, montag, 50, u"lfd"_s);
    // Invoice number -1 is skipped whatever its amount and due date.
    posten(70000, 3, montag, -0.50, u"ER3"_s);
    posten(70000, 4, montag, 0.50, u"ER4"_s);
    posten(70000, 5, montag - 10, -30, u"zu früh"_s);
    EXPECT_EQ(module->makeDTA(u"05"_s, montag, montag, false, 1, {}), 1);
    EXPECT_EQ(auftraege(),
              QStringList{u"10000|0|Kunde A|0.90|KU 10000 REF R1|"_s + d(montag) + u"||FREF-A"_s});
    // Everything below 0.90 is a transfer: the receivable of 0.89 as one of -0.89.
    EXPECT_EQ(module->makeDTA(u"51"_s, montag, montag, false, 1, {}), 3);
    EXPECT_EQ(auftraege(),
              (QStringList{u"10000|0|Kunde A|-0.89|REF R2|"_s + d(montag) + u"||FREF-A"_s,
                           u"70000|1|Lieferant GmbH|0.50|REF ER3|"_s + d(montag) + u"||"_s,
                           u"70000|2|Lieferant GmbH|-0.50|REF ER4|"_s + d(montag) + u"||"_s}));
    // An unknown code selects nothing, but `DTA` is still emptied first, so the three transfers
    // are gone.
    EXPECT_EQ(module->makeDTA(u"99"_s, jahr, ende, false, 1, {}), 0);
    EXPECT_TRUE(auftraege().isEmpty());
}

TEST_F(PaymentOrdersTest, AtMostNinetyOrders)
{
    for (int i = 1; i <= 200; ++i)
        posten(10000, i, montag, 10, u"R"_s + QString::number(i));
    EXPECT_EQ(module->makeDTA(u"05"_s, jahr, ende, true, 1, {}), 90);
    EXPECT_EQ(auftraege().size(), 90);
    // The second run offers the first 90 items again, since only `geschriebenMerken` holds items
    // back and it was not called.
    EXPECT_EQ(module->makeDTA(u"05"_s, jahr, ende, false, 1, {}), 200);
}

TEST_F(PaymentOrdersTest, BankDataTestsOfEachMode)
{
    // SEPA mode takes an IBAN without a BIC (the payment file checks it); DTAUS needs the bank
    // code.
    posten(10001, 1, montag, 20, u"B"_s);
    EXPECT_EQ(module->makeDTA(u"05"_s, jahr, ende, false, 0, u"BE"_s), 1);
    // A German IBAN replaces the bank code for transfers only, so this direct debit fails for want
    // of an eight-character code.
    EXPECT_EQ(module->makeDTA(u"05"_s, jahr, ende, false, 1, {}), 0);
    konto(10001, u"[N1]Kunde B[IBAN]AT611904300234573201[MREF]EREF-B[MU]01.01.2024"_s);
    EXPECT_EQ(module->makeDTA(u"05"_s, jahr, ende, false, 0, u"BE"_s), 1);
    konto(10001, u"[N1]Kunde B[MREF]EREF-B[MU]01.01.2024"_s);
    EXPECT_EQ(module->makeDTA(u"05"_s, jahr, ende, false, 0, u"BE"_s), 0);
    // No mandate text, or a mandate date that is no date: no direct debit.
    konto(10001, u"[N1]Kunde B[IBAN]DE89370400440532013000[MU]01.01.2024"_s);
    EXPECT_EQ(module->makeDTA(u"05"_s, jahr, ende, false, 0, u"BE"_s), 0);
    konto(10001, u"[N1]Kunde B[IBAN]DE89370400440532013000[MREF]EREF-B[MU]irgendwann"_s);
    // The unreadable date counts as 1 January 2060, which lies after the execution date.
    EXPECT_EQ(module->makeDTA(u"05"_s, jahr, ende, false, 0, u"BE"_s), 0);
    // Neither name: the holder is a single blank.
    konto(10001, u"[IBAN]DE89370400440532013000[MREF]EREF-B[MU]01.01.2024"_s);
    EXPECT_EQ(module->makeDTA(u"05"_s, jahr, ende, false, 0, u"BE"_s), 0);
    // SEPA transfers need an IBAN, a German supplier no BIC.
    posten(70000, 2, montag, -40, u"E"_s);
    EXPECT_EQ(module->makeDTA(u"51"_s, jahr, ende, false, 0, u"BE"_s), 1);
    konto(70000, u"[N1]Lieferant[IBAN]DE89370400440532013000"_s);
    EXPECT_EQ(module->makeDTA(u"51"_s, jahr, ende, false, 0, u"BE"_s), 1);
    konto(70000, u"[N1]Lieferant[BIC]COBADEFFXXX"_s);
    EXPECT_EQ(module->makeDTA(u"51"_s, jahr, ende, false, 0, u"BE"_s), 0);
    // An account missing from K gives no order.
    posten(12345, 3, montag, 20, u"X"_s);
    // The claim on 10001 is still open too, but gives no order because its record has no bank
    // code.
    EXPECT_EQ(module->makeDTA(u"05"_s, jahr, ende, false, 1, {}), 0);
}

TEST_F(PaymentOrdersTest, LongIbanAndMandateReferenceAreNotCut)
{
    // A French IBAN has 27 characters, a mandate reference may have 35 after the status letter.
    const QString referenz = u"E"_s + QString(35, u'R');
    konto(10001, u"[N1]Kunde B[IBAN]FR14 2004 1010 0505 0001 3M02 606[BIC]BNPAFRPPXXX[MREF]"_s +
                     referenz + u"[MU]01.01.2024"_s);
    posten(10001, 1, montag, 20, u"B"_s);
    EXPECT_EQ(module->makeDTA(u"05"_s, jahr, ende, false, 0, u"BE"_s), 1);
    // The blanks are removed from the IBAN, and the status letter stays part of the 36-character
    // reference.
    EXPECT_EQ(zeilen(u"SELECT IBAN, MRef FROM DTA"_s),
              QStringList{u"FR1420041010050500013M02606|"_s + referenz});
}

TEST_F(PaymentOrdersTest, ExecutionDateByBankingDaysAndTheCutOff)
{
    posten(10000, 1, montag, 10, u"A"_s);
    struct Fall {
        int stunde, minute;
        const char16_t *mref;
        int tage; // calendar days after Monday
    };
    // Follow-up mandates three banking days, first ones six; from 15:02 the day has passed.
    for (const Fall &f : {Fall{15, 1, u"FREF-A", 3}, Fall{15, 2, u"FREF-A", 4},
                          Fall{15, 1, u"AREF-A", 3}, Fall{15, 1, u"EREF-A", 8}}) {
        konto(10000, u"[N1]Kunde[N2]A[IBAN]DE89370400440532013000[MREF]"_s +
                         QString::fromUtf16(f.mref) + u"[MU]01.01.2024"_s);
        uhr(f.stunde, f.minute);
        module->makeDTA(u"05"_s, jahr, ende, false, 0, u"BE"_s);
        // Six banking days from Monday 3 March skip one weekend and end on Tuesday 11 March, hence
        // 8 calendar days; three end on Thursday, or on Friday after the cut-off.
        const int erwartet = montag + f.tage;
        EXPECT_EQ(auftraege(),
                  QStringList{u"10000|1|Kunde A|10.00|KU 10000 REF A|"_s + d(erwartet) +
                              u"|01.01.2024|"_s + QString::fromUtf16(f.mref)})
            << f.stunde << ':' << f.minute << ' ' << QString::fromUtf16(f.mref).toStdString();
    }
    // An item due later is collected on its own due date (the next banking day from it).
    posten(10000, 2, tag(2025, 3, 15), 10, u"B"_s);
    module->makeDTA(u"05"_s, jahr, ende, false, 0, u"BE"_s);
    // 15 March 2025 is a Saturday, later than the execution date of 11 March, so collection moves
    // to Monday 17 March.
    EXPECT_EQ(auftraege().last().section(u'|', 5, 5), d(tag(2025, 3, 17)));
}

TEST_F(PaymentOrdersTest, MandateDateAfterTheExecutionDateHoldsTheOrderBack)
{
    posten(10000, 1, montag, 10, u"A"_s);
    konto(10000, u"[N1]Kunde A[IBAN]DE89370400440532013000[MREF]FREF-A[MU]07.03.2025"_s);
    // At noon on Monday an "F" mandate is executed on Thursday 6 March, one day before this
    // mandate date; a mandate dated that same day passes.
    EXPECT_EQ(module->makeDTA(u"05"_s, jahr, ende, false, 0, u"BE"_s), 0);
    konto(10000, u"[N1]Kunde A[IBAN]DE89370400440532013000[MREF]FREF-A[MU]06.03.2025"_s);
    EXPECT_EQ(module->makeDTA(u"05"_s, jahr, ende, false, 0, u"BE"_s), 1);
}

TEST_F(PaymentOrdersTest, OrdersOfOneAccountAndDateAreMerged)
{
    posten(10001, 1, montag, 10, u"A"_s);
    posten(10001, 2, montag + 1, 20, u"B"_s);
    posten(10001, 3, montag, 30, u"C"_s);
    posten(10001, 4, montag, 40, u"D"_s);
    posten(10001, 5, tag(2025, 4, 1), 5, u"SPAETER"_s);
    // The result counts the selected items, not the merged orders: five items, two rows in `DTA`.
    EXPECT_EQ(module->makeDTA(u"05"_s, jahr, ende, false, 0, u"BE"_s), 5);
    const QString ausfuehrung = d(montag + 8);
    // Each short purpose has 14 characters: two joined make 30, a third would make 46 and pass the
    // limit of 40, so " ..." is added once and the fourth changes only the sum, 10 + 20 + 30 + 40
    // = 100.
    EXPECT_EQ(auftraege(),
              (QStringList{u"10001|1|Kunde B|100.00|KU 10001 REF A, KU 10001 REF B ...|"_s +
                               ausfuehrung + u"|01.01.2024|EREF-B"_s,
                           u"10001|2|Kunde B|5.00|KU 10001 REF SPAETER|"_s + d(tag(2025, 4, 1)) +
                               u"|01.01.2024|EREF-B"_s}));
}

TEST_F(PaymentOrdersTest, BankDataOfTheRecord)
{
    const Bankdaten b = bankdatenlesen(
        u"[N1] Müller & Söhne [N2]GmbH[IBAN]DE89 [BIC]COBADEFFXXX[MREF]EMANDAT-1[MU]01.01.2024 "_s);
    // Both names are trimmed before they are joined, so exactly one blank separates them.
    EXPECT_EQ(b.inhaber(), u"Müller & Söhne GmbH"_s);
    EXPECT_EQ(b.iban, u"DE89"_s);
    EXPECT_EQ(b.mref, u"EMANDAT-1"_s);
    // The last value runs to the end of the record, untrimmed.
    EXPECT_EQ(b.mu, u"01.01.2024 "_s);
    EXPECT_EQ(b.kto, QString());
}

} // namespace
} // namespace zelto::datamodule
