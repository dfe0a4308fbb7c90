/*
 * Posts entries through the booking fixture and checks the VAT rate, VAT case, tax accounts and
 * tax amount that the journal record then holds. Where a posting has to ask for an acquisition
 * rate, the answer is queued beforehand, and asked() shows afterwards how many questions were put.
 * Stored postings are also edited and deleted, and ledger() is compared with neuaufbau() to show
 * that both give the same result. The closing entry skips the posting and goes straight to
 * ustautomatik().
 */
#include "core/datamodule/booking_test_support.h"

#include "core/datamodule/client_data_module.h"
#include "platform/testing/test_seams.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

class VatAutomaticTest : public BookingTest {};

TEST_F(VatAutomaticTest, IntraEuAcquisitionWithDeductionTaxesOnTop)
{
    const struct {
        const char *name;
        QString satz;
        double ustsatz;
        double steuer;
    } cases[] = {
        {"standard rate", u"19"_s, -0.19, 190},
        // A rate of 5 % on top (second half of 2020) is a rate like any other.
        {"five percent", u"5"_s, -0.05, 50},
    };
    // Raised only after a successful posting, so it is the number of the record just written: 1
    // for the first case, 2 for the second.
    int zaehler = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        queries.answer(ErwerbAntwort{.satzErwerb = c.satz});
        ASSERT_TRUE(buchen({.soll = 3400, .haben = 70000, .brutto = 1000}));
        ++zaehler;
        // The answer is a percentage as text, the stored rate a fraction. Its minus sign goes with
        // tax added on top: "19" becomes -0.19, and 1000 gives 190.
        EXPECT_DOUBLE_EQ(j(zaehler, u"Ustsatz"_s).toDouble(), c.ustsatz);
        EXPECT_EQ(j(zaehler, u"Ustart"_s).toInt(), 16);
        // Input tax on the account of case 30, acquisition tax on the one of case 16.
        EXPECT_EQ(j(zaehler, u"UStSollkonto"_s).toInt(), 1407);
        EXPECT_EQ(j(zaehler, u"USthabenkonto"_s).toInt(), 3837);
        EXPECT_DOUBLE_EQ(j(zaehler, u"Nettobetrag"_s).toDouble(), 1000);
        EXPECT_DOUBLE_EQ(j(zaehler, u"Steuerbetrag"_s).toDouble(), c.steuer);
    }
    EXPECT_EQ(queries.asked(), (QStringList{u"D_C2"_s, u"D_C2"_s}));
    // Both postings add up, 190 + 50 = 240, and the other tax account carries the same sum with
    // the opposite sign.
    EXPECT_DOUBLE_EQ(k(1407), 240);
    EXPECT_DOUBLE_EQ(k(3837), -240);
    EXPECT_EQ(ledger(), neuaufbau());
}

TEST_F(VatAutomaticTest, ReversalOfAnAcquisitionAsksNothing)
{
    queries.answer(ErwerbAntwort{.satzErwerb = u"19"_s});
    ASSERT_TRUE(buchen({.soll = 3400, .haben = 70000, .brutto = 1000}));
    // deleteRecord() works on the current record, so the cursor has to stand on record 1 first.
    ASSERT_TRUE(b1->J.findKey({1}));
    b1->J.deleteRecord();
    EXPECT_EQ(queries.asked(), QStringList{u"D_C2"_s});
    // An empty list means that the tax accounts are cleared along with the two accounts booked.
    EXPECT_EQ(ledger(), QStringList());
}

// Changing only the cost object or the comment of an acquisition leaves its VAT as stored: no
// question is asked again (the scripted queries fail on any), the tax accounts stay.
TEST_F(VatAutomaticTest, ACostObjectChangeKeepsTheStoredVat)
{
    queries.answer(ErwerbAntwort{.satzErwerb = u"19"_s});
    ASSERT_TRUE(buchen({.soll = 3400, .haben = 70000, .brutto = 1000}));
    const QStringList vorher = ledger();
    ASSERT_TRUE(bearbeiten(1));
    b1->J.fieldByName(u"Erfolgsrechnung"_s).setAsString(u"A1S2"_s);
    b1->J.fieldByName(u"Kommentar"_s).setAsString(u"Lieferung Wien"_s);
    ASSERT_TRUE(speichern());
    EXPECT_EQ(queries.asked(), QStringList{u"D_C2"_s});
    EXPECT_EQ(j(1, u"Erfolgsrechnung"_s).toString(), u"A1S2"_s);
    EXPECT_EQ(j(1, u"Ustart"_s).toInt(), 16);
    EXPECT_EQ(j(1, u"UStSollkonto"_s).toInt(), 1407);
    EXPECT_EQ(j(1, u"USthabenkonto"_s).toInt(), 3837);
    EXPECT_DOUBLE_EQ(j(1, u"Steuerbetrag"_s).toDouble(), 190);
    EXPECT_EQ(ledger(), vorher);
    EXPECT_EQ(ledger(), neuaufbau());

    // A changed amount still asks, as a new posting does.
    queries.answer(ErwerbAntwort{.satzErwerb = u"19"_s});
    ASSERT_TRUE(bearbeiten(1));
    // Doubling the amount doubles the tax: 2000 * 0.19 = 380.
    b1->J.fieldByName(u"Bruttobetrag"_s).setAsFloat(2000);
    ASSERT_TRUE(speichern());
    EXPECT_EQ(queries.asked(), (QStringList{u"D_C2"_s, u"D_C2"_s}));
    EXPECT_DOUBLE_EQ(j(1, u"Steuerbetrag"_s).toDouble(), 380);
    EXPECT_EQ(ledger(), neuaufbau());
}

TEST_F(VatAutomaticTest, VatFieldsByKey)
{
    // With a positive rate the tax is contained in the gross amount: 119 / 1.19 = 100, which
    // leaves 19. A tax account booked directly keeps its VAT case but gets no further tax, and -1
    // stands where no VAT case applies, even if a rate was given.
    const struct {
        const char *name;
        Eingabe eingabe;
        int ustart, ustsoll, usthaben;
        double steuer;
    } cases[] = {
        {"sale at 19 %",
         {.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19},
         19,
         10000,
         3806,
         19},
        {"purchase at 19 %",
         {.soll = 3400, .haben = 1200, .brutto = 119, .satz = 0.19},
         29,
         1406,
         1200,
         19},
        {"input-tax account booked directly",
         {.soll = 1406, .haben = 1200, .brutto = 19},
         29,
         0,
         0,
         0},
        {"profit-and-loss account",
         {.soll = 9999, .haben = 1200, .brutto = 10, .satz = 0.19},
         -1,
         0,
         0,
         0},
        {"between balance accounts", {.soll = 1200, .haben = 1776, .brutto = 10}, -1, 0, 0, 0},
    };
    int zaehler = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(buchen(c.eingabe));
        ++zaehler;
        EXPECT_EQ(j(zaehler, u"Ustart"_s).toInt(), c.ustart);
        EXPECT_EQ(j(zaehler, u"UStSollkonto"_s).toInt(), c.ustsoll);
        EXPECT_EQ(j(zaehler, u"USthabenkonto"_s).toInt(), c.usthaben);
        EXPECT_DOUBLE_EQ(j(zaehler, u"Steuerbetrag"_s).toDouble(), c.steuer);
    }
    EXPECT_EQ(ledger(), neuaufbau());
}

TEST_F(VatAutomaticTest, ClosingEntryKeepsItsVatFields)
{
    TJournalsatz js;
    js.belegdatum = datum;
    js.soll = 10000;
    js.haben = 8400;
    js.brutto = js.netto = 100;
    js.ustsatz = 0.19;
    // Deliberately not what the automatic would find: the same accounts and rate give 19, 10000
    // and 3806 in VatFieldsByKey, so an overwritten field shows up.
    js.ustart = 7;
    js.ustsoll = 1;
    js.usthaben = 2;
    js.steuerbetrag = 3;
    js.art = art::abschluss;
    const TJournalsatz vorher = js;
    b1->ustautomatik(js, 0, 1);
    EXPECT_EQ(js.ustart, vorher.ustart);
    EXPECT_EQ(js.ustsoll, vorher.ustsoll);
    EXPECT_EQ(js.usthaben, vorher.usthaben);
    EXPECT_EQ(js.steuerbetrag, vorher.steuerbetrag);
}

} // namespace
} // namespace zelto::datamodule
