/*
 * Posts, changes, cancels and deletes journal rows through the fixture, then checks the stored
 * row, the account balances, the monthly turnovers and the open items. A new row goes through
 * buchen; a change needs bearbeiten first, then edits on the fields of b1->J, then speichern.
 * ledger() gives the resulting state as text lines, usually compared with neuaufbau() or with a
 * list taken before the step. The flags einlesen and stornierenbuchung sit on b1 and stay set
 * until the test clears them, so each is switched on just around the steps that need it.
 */
#include "core/datamodule/booking_test_support.h"

#include "core/datamodule/change_log.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/testing/test_seams.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

class PostingRulesTest : public BookingTest {
protected:
    // The month is fixed at 1, so the expected turnover lines hold only while the rows are booked
    // in January of the year of datum.
    QString monat() const { return u"%1/1"_s.arg(routines::jahrvon(datum)); }
    // The texts accumulate during a test, so callers look at the last one or at those added since
    // a remembered count.
    QStringList fehler() { return testing::scriptedDialogs().messageTexts(); }
};

TEST_F(PostingRulesTest, SaleAtNineteenPercentReachesJournalAccountsTurnoversAndOpenItems)
{
    ASSERT_TRUE(buchen(
        {.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19, .kommentar = u"RE 4711"_s}));
    // Only the gross amount and the rate were entered: 119 / 1.19 gives net 100, which leaves 19
    // of tax.
    EXPECT_DOUBLE_EQ(j(1, u"Nettobetrag"_s).toDouble(), 100);
    EXPECT_DOUBLE_EQ(j(1, u"Steuerbetrag"_s).toDouble(), 19);
    EXPECT_EQ(j(1, u"Ustart"_s).toInt(), 19);
    EXPECT_EQ(j(1, u"UStSollkonto"_s).toInt(), 10000);
    EXPECT_EQ(j(1, u"USthabenkonto"_s).toInt(), 3806);
    // Balances carry the sign of the side, so credits are negative and the three add up to 0 (119
    // - 100 - 19). Turnovers keep debit and credit as positive amounts in separate columns. The
    // comparison also checks the order of the lines.
    const QStringList expected = {
        u"K 3806 -19.00 0.00"_s,
        u"K 8400 -100.00 0.00"_s,
        u"K 10000 119.00 0.00"_s,
        u"U 3806 %1 0.00 19.00 0.00"_s.arg(monat()),
        u"U 8400 %1 0.00 100.00 0.00"_s.arg(monat()),
        u"U 10000 %1 119.00 0.00 0.00"_s.arg(monat()),
        u"OP 10000 119.00"_s,
    };
    EXPECT_EQ(ledger(), expected);
    EXPECT_EQ(ledger(), neuaufbau());
}

TEST_F(PostingRulesTest, ChangedAmountReplacesThePostingAndIsLogged)
{
    ASSERT_TRUE(buchen(
        {.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19, .kommentar = u"RE 4711"_s}));
    ASSERT_TRUE(bearbeiten(1));
    // Only the gross amount is edited; net and tax have to follow from it: 238 / 1.19 = 200, tax
    // 38.
    b1->J.fieldByName(u"Bruttobetrag"_s).setAsFloat(238);
    ASSERT_TRUE(speichern());

    // The old amounts must be taken back before the new ones are posted; otherwise this account
    // would stand at 119 + 238 = 357.
    EXPECT_DOUBLE_EQ(k(10000), 238);
    EXPECT_DOUBLE_EQ(k(8400), -200);
    EXPECT_DOUBLE_EQ(k(3806), -38);
    EXPECT_EQ(ledger(), neuaufbau());
    EXPECT_TRUE(ledger().contains(u"OP 10000 238.00"_s));

    const QString data = j(1, u"Data"_s).toString();
    const QStringList zeilen = data.split(u'\n', Qt::SkipEmptyParts);
    // One change writes two log lines, the debit side first and the credit side second. The size
    // is asserted because the lines are indexed below.
    ASSERT_EQ(zeilen.size(), 2);
    const QString heute = routines::datumttmmjjjj(routines::heute());
    EXPECT_EQ(protokollfeld(zeilen[0], 0), u"[O"_s + heute + u']');
    EXPECT_TRUE(zeilen[1].startsWith(u"[S"_s + heute + u']'));
    EXPECT_EQ(protokollfeld(zeilen[0], 4), u"10000"_s);
    EXPECT_EQ(protokollfeld(zeilen[1], 4), u"8400"_s);
    // The log holds the values from before the change (119 gross), not the new 238. Restoring a
    // cancelled row depends on this.
    double netto = 0, brutto = 0, steuer = 0;
    protokollbetraege(data, netto, brutto, steuer);
    EXPECT_DOUBLE_EQ(netto, 100);
    EXPECT_DOUBLE_EQ(brutto, 119);
    EXPECT_DOUBLE_EQ(steuer, 19);
}

TEST_F(PostingRulesTest, ChangingOnlyTheCommentOfNonPersonalAccountsIsNotLogged)
{
    ASSERT_TRUE(buchen({.soll = 1200, .haben = 1776, .brutto = 50}));
    ASSERT_TRUE(bearbeiten(1));
    b1->J.fieldByName(u"Kommentar"_s).setAsString(u"Umbuchung"_s);
    ASSERT_TRUE(speichern());
    // A changed amount would have written two log lines here; this change leaves the field empty.
    EXPECT_EQ(j(1, u"Data"_s).toString(), QString());
    EXPECT_DOUBLE_EQ(k(1200), 50);
    EXPECT_EQ(ledger(), neuaufbau());
}

TEST_F(PostingRulesTest, SignsAndAmounts)
{
    // Traced: net -100 swaps the accounts and becomes 100, gross 100 * 1.19 = 119. With both
    // amounts given, net 100 is ignored and 119.5 / 1.19 gives 100.42 after rounding. With the
    // negative rate, net and gross both stay 80.
    const struct {
        const char *name;
        Eingabe eingabe;
        int soll, haben;
        double netto, brutto;
    } cases[] = {
        {"a negative net amount books the other way round",
         {.soll = 3400, .haben = 1200, .satz = 0.19, .netto = -100},
         1200,
         3400,
         100,
         119},
        {"the gross amount wins",
         {.soll = 3400, .haben = 1200, .brutto = 119.5, .satz = 0.19, .netto = 100},
         3400,
         1200,
         100.42,
         119.5},
        {"a rate on top leaves the amount without tax",
         {.soll = 1200, .haben = 1776, .brutto = 80, .satz = -0.19},
         1200,
         1776,
         80,
         80},
    };
    // Follows the counter of the journal rows, which starts at 1. A failed booking ends the test,
    // since later cases would otherwise read the wrong row.
    int zaehler = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(buchen(c.eingabe));
        ++zaehler;
        EXPECT_EQ(j(zaehler, u"Soll"_s).toInt(), c.soll);
        EXPECT_EQ(j(zaehler, u"Haben"_s).toInt(), c.haben);
        EXPECT_DOUBLE_EQ(j(zaehler, u"Nettobetrag"_s).toDouble(), c.netto);
        EXPECT_DOUBLE_EQ(j(zaehler, u"Bruttobetrag"_s).toDouble(), c.brutto);
    }
    EXPECT_EQ(ledger(), neuaufbau());
}

TEST_F(PostingRulesTest, RefusedRowsReachNeitherJournalNorLedger)
{
    const struct {
        const char *name;
        Eingabe eingabe;
        QString meldung; // empty: dropped silently
    } cases[] = {
        {"opening-balance account in a compound row",
         {.soll = 9000, .brutto = 10},
         u"Das Konto 9000 darf in zusammengesetzten Buchungssätzen nicht verwendet werden!"_s},
        {"imputed account in a compound row",
         {.haben = 4991, .brutto = 10},
         u"Kalkulatorische Konten dürfen nicht in zusammengesetzten Buchungssätzen verwendet "
         u"werden!"_s},
        {"imputed account against a normal one",
         {.soll = 4990, .haben = 1200, .brutto = 10},
         u"Falsches Gegenkonto zu einem Konto mit kalkulatorischer Funktion. Die Buchung darf "
         u"nur kalkulatorische Konten enthalten!"_s},
        {"tax account against a bank",
         {.soll = 1200, .haben = 3806, .brutto = 10},
         u"Das direkte Buchen auf Steuerkonten wird in diesem Fall nicht zugelassen, weil das "
         u"Programm die Bemessungsgrundlage für den Steuerbetrag nicht ermitteln kann!"_s},
        {"no accounts", {.brutto = 10}, QString()},
        {"no amounts", {.soll = 1200, .haben = 1776}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Messages of earlier cases are still in the list, so only those added after this count
        // belong to the current case.
        const qsizetype vorher = fehler().size();
        EXPECT_FALSE(buchen(c.eingabe));
        const QStringList neu = fehler().mid(vorher);
        // Compares the whole list: a silent refusal must add no message, and the others exactly
        // one.
        EXPECT_EQ(neu, c.meldung.isEmpty() ? QStringList() : QStringList{c.meldung});
    }
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(), 0);
    EXPECT_EQ(ledger(), QStringList());
}

TEST_F(PostingRulesTest, ImputedAccountsBookAgainstEachOtherAndProfitAndLoss)
{
    EXPECT_TRUE(buchen({.soll = 4990, .haben = 4991, .brutto = 10}));
    EXPECT_TRUE(buchen({.soll = 4990, .haben = 9999, .brutto = 10}));
    // Account 9000 is accepted here because both sides are filled; alone in a compound row it is
    // refused. saldenneubuchen does not replay such rows but starts each balance from Ebwert.
    EXPECT_TRUE(buchen({.soll = 9000, .haben = 1200, .brutto = 10}));
    EXPECT_EQ(ledger(), neuaufbau());
}

TEST_F(PostingRulesTest, RefusedChangeLeavesRowAndLedgerAsBefore)
{
    ASSERT_TRUE(buchen(
        {.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19, .kommentar = u"RE 1"_s}));
    const QStringList vorher = ledger();

    // An account that is not admitted to the VAT automatic, with a rate.
    ASSERT_TRUE(bearbeiten(1));
    b1->J.fieldByName(u"Haben"_s).setAsInteger(4500);
    kontenautomatik();
    // The result is not checked here; the message, the stored row and the ledger show that the
    // change was refused.
    speichern();
    EXPECT_EQ(fehler().last(), u"Die Änderung dieser Buchung ist unzulässig da eines der Konten "
                               u"nicht für die Umsatzsteuerautomatik zugelassen ist."_s);
    EXPECT_EQ(j(1, u"Haben"_s).toInt(), 8400);
    // A refused change must leave no trace in the change log either.
    EXPECT_EQ(j(1, u"Data"_s).toString(), QString());
    EXPECT_EQ(ledger(), vorher);
    EXPECT_EQ(ledger(), neuaufbau());

    // Both amounts removed outside the cancel command: the previous values stay.
    ASSERT_TRUE(bearbeiten(1));
    b1->J.fieldByName(u"Bruttobetrag"_s).setAsFloat(0);
    b1->J.fieldByName(u"Nettobetrag"_s).setAsFloat(0);
    // Returns true although the zero amounts are discarded, so success does not prove that the
    // entered values were stored.
    EXPECT_TRUE(speichern());
    EXPECT_DOUBLE_EQ(j(1, u"Bruttobetrag"_s).toDouble(), 119);
    EXPECT_EQ(ledger(), vorher);

    // A change the VAT automatic refuses (a tax account against a bank): nothing of the
    // reversal of the previous version remains, the row stays in the entry.
    ASSERT_TRUE(bearbeiten(1));
    b1->J.fieldByName(u"Soll"_s).setAsInteger(1200);
    b1->J.fieldByName(u"Haben"_s).setAsInteger(3806);
    b1->J.fieldByName(u"Ustsatz"_s).setAsFloat(0);
    kontenautomatik();
    EXPECT_FALSE(speichern());
    // The row is still being edited after this refusal, so the correction below continues without
    // another call of bearbeiten.
    EXPECT_EQ(b1->J.state(), db::DataSetState::Edit);
    EXPECT_EQ(ledger(), vorher);
    // Corrected, it goes through as a change of the posted row.
    b1->J.fieldByName(u"Haben"_s).setAsInteger(8400);
    b1->J.fieldByName(u"Ustsatz"_s).setAsFloat(0.19);
    kontenautomatik();
    ASSERT_TRUE(speichern());
    EXPECT_EQ(ledger(), neuaufbau());
    EXPECT_DOUBLE_EQ(k(1200), 119);
    // The debit moved to 1200, so the reversal must have cleared the former debit account
    // completely.
    EXPECT_DOUBLE_EQ(k(10000), 0);
}

TEST_F(PostingRulesTest, FailedStoreRollsBackThePosting)
{
    ASSERT_TRUE(buchen(
        {.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19, .kommentar = u"RE 1"_s}));
    const QStringList vorher = ledger();
    // The store of a row commented "X" fails as a full disk or a locked file would.
    module->books().exec(u"CREATE TRIGGER fehler_i BEFORE INSERT ON J WHEN NEW.Kommentar = 'X'"
                         u" BEGIN SELECT RAISE(ABORT, 'Speicherfehler'); END"_s);
    // Inserts and updates need a trigger each, as a new and a changed row are stored by different
    // statements. ABORT undoes only the failing statement; earlier ledger writes in the same
    // transaction disappear only when the transaction is rolled back.
    module->books().exec(u"CREATE TRIGGER fehler_u BEFORE UPDATE ON J WHEN NEW.Kommentar = 'X'"
                         u" BEGIN SELECT RAISE(ABORT, 'Speicherfehler'); END"_s);

    EXPECT_FALSE(
        buchen({.soll = 10000, .haben = 8400, .brutto = 50, .satz = 0.19, .kommentar = u"X"_s}));
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(), 1);
    EXPECT_EQ(ledger(), vorher);

    ASSERT_TRUE(bearbeiten(1));
    b1->J.fieldByName(u"Bruttobetrag"_s).setAsFloat(238);
    b1->J.fieldByName(u"Kommentar"_s).setAsString(u"X"_s);
    EXPECT_FALSE(speichern());
    // Unlike a refusal by the VAT automatic, a failed store ends the editing of the row.
    EXPECT_EQ(b1->J.state(), db::DataSetState::Browse);
    EXPECT_DOUBLE_EQ(j(1, u"Bruttobetrag"_s).toDouble(), 119);
    EXPECT_EQ(ledger(), vorher);
    EXPECT_EQ(ledger(), neuaufbau());
}

TEST_F(PostingRulesTest, BulkWriterReportsRefusedRows)
{
    b1->einlesen = true;
    EXPECT_FALSE(buchen({.soll = 1200, .haben = 3806, .brutto = 10}));
    // A typed row without amounts is dropped silently; during a bulk writer the same row leaves an
    // entry in einlesefehler.
    EXPECT_FALSE(buchen({.soll = 1200, .haben = 1776}));
    EXPECT_TRUE(buchen({.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19}));
    b1->einlesen = false;
    // The tax-account refusal is not shown during a bulk writer, only reported.
    EXPECT_EQ(fehler(), QStringList());
    ASSERT_EQ(b1->einlesefehler.size(), 2);
    EXPECT_TRUE(b1->einlesefehler[0].endsWith(u"nicht ermitteln kann!"_s));
    // The entry names the accounts and the amount, with a decimal comma, so the row can be found
    // in the source; the reason stands at the end.
    EXPECT_TRUE(b1->einlesefehler[0].contains(u"1200 an 3806, 10,00"_s));
    EXPECT_TRUE(b1->einlesefehler[1].endsWith(u"Die Buchung hat keinen Betrag."_s));
    // The bulk writer's row got its VAT from the accounts.
    EXPECT_EQ(j(1, u"USthabenkonto"_s).toInt(), 3806);
    EXPECT_EQ(ledger(), neuaufbau());
}

// After a year-end closing the open fiscal year starts the day after it: a row of the closed
// year is refused, by a typed row with the message, by a bulk writer in its report; moving the
// start back (the reversal of the closing) lets it in again.
TEST_F(PostingRulesTest, RowsOfAClosedYearAreRefusedUntilTheClosingIsReversed)
{
    const int jahr = routines::jahrvon(datum);
    // 18 December of the year before datum, so moving the start of the fiscal year by one year
    // opens or closes this date.
    const int dezember = routines::sicheresdatum(jahr - 1, 12, 18);
    const QString meldung = u"Diese Buchung fällt in einen bereits abgeschlossenen Zeitraum. Sie "
                            u"können den Jahresabschluss stornieren und dann zu diesem Termin "
                            u"buchen."_s;
    const Eingabe zeile{
        .soll = 1200, .haben = 8400, .brutto = 11.9, .satz = 0.19, .datum = dezember};

    // A row typed while the year was open and stored after its closing.
    module->setwjstart(routines::sicheresdatum(jahr - 1, 1, 1));
    b1->J.append();
    setzen(zeile);
    // Moved only after the fields are filled, so the refusal has to come from the check at
    // storing, not from one at entry.
    module->setwjstart(routines::sicheresdatum(jahr, 1, 1));
    EXPECT_FALSE(speichern());
    // Discards the refused entry before the next row is begun.
    b1->J.cancel();
    EXPECT_EQ(fehler(), QStringList{meldung});
    // A bulk writer's row is reported.
    b1->einlesen = true;
    EXPECT_FALSE(buchen(zeile));
    b1->einlesen = false;
    ASSERT_EQ(b1->einlesefehler.size(), 1);
    EXPECT_TRUE(b1->einlesefehler[0].endsWith(meldung));
    // Still the single message from the typed row: the bulk refusal opened no dialog.
    EXPECT_EQ(fehler(), QStringList{meldung});
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(), 0);
    EXPECT_EQ(ledger(), QStringList());

    module->setwjstart(routines::sicheresdatum(jahr - 1, 1, 1));
    EXPECT_TRUE(buchen(zeile));
    // 11.9 / 1.19 = 10 net and 1.9 tax. The row has counter 1, so the refused attempts used up no
    // number.
    EXPECT_DOUBLE_EQ(j(1, u"Steuerbetrag"_s).toDouble(), 1.9);
}

TEST_F(PostingRulesTest, CancelledAndRestoredRowGetsItsAmountsBack)
{
    ASSERT_TRUE(buchen(
        {.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19, .kommentar = u"RE 5"_s}));
    const QStringList vorher = ledger();
    // The cancel command: bit 4, amounts 0, the comment prefixed.
    b1->stornierenbuchung = true;
    ASSERT_TRUE(bearbeiten(1));
    // Sets the bit with OR, so the other bits of Art survive; the restore below clears it with &
    // ~4 for the same reason.
    b1->J.fieldByName(u"Art"_s).setAsInteger(b1->J.fieldByName(u"Art"_s).asInteger() | 4);
    b1->J.fieldByName(u"Nettobetrag"_s).setAsFloat(0);
    b1->J.fieldByName(u"Bruttobetrag"_s).setAsFloat(0);
    b1->J.fieldByName(u"Steuerbetrag"_s).setAsFloat(0);
    b1->J.fieldByName(u"Kommentar"_s).setAsString(u"STORNIERT RE 5"_s);
    // With stornierenbuchung set the zero amounts are really stored; without it they would be
    // discarded and the previous ones kept.
    ASSERT_TRUE(speichern());
    b1->stornierenbuchung = false;
    // Accounts whose amounts were taken back to 0 no longer appear in the list, so it is empty
    // again.
    EXPECT_EQ(ledger(), QStringList());
    EXPECT_EQ(ledger(), neuaufbau());

    // A cancelled row cannot be edited by the user.
    EXPECT_FALSE(bearbeiten(1));
    EXPECT_EQ(fehler().last(),
              u"Dies ist eine stornierte Buchung die nicht geändert werden darf!"_s);

    // Cancelled again: the amounts come back from the change log.
    b1->stornierenbuchung = true;
    ASSERT_TRUE(bearbeiten(1));
    double netto = 0, brutto = 0, steuer = 0;
    // Storing the cancellation logged the previous amounts, so net 100, gross 119 and tax 19 can
    // be read back from the row itself.
    protokollbetraege(b1->J.fieldByName(u"Data"_s).asString(), netto, brutto, steuer);
    b1->J.fieldByName(u"Art"_s).setAsInteger(b1->J.fieldByName(u"Art"_s).asInteger() & ~4);
    b1->J.fieldByName(u"Nettobetrag"_s).setAsFloat(netto);
    b1->J.fieldByName(u"Bruttobetrag"_s).setAsFloat(brutto);
    b1->J.fieldByName(u"Steuerbetrag"_s).setAsFloat(steuer);
    b1->J.fieldByName(u"Kommentar"_s).setAsString(u"RE 5"_s);
    ASSERT_TRUE(speichern());
    b1->stornierenbuchung = false;
    EXPECT_EQ(ledger(), vorher);
    EXPECT_EQ(ledger(), neuaufbau());
}

TEST_F(PostingRulesTest, DeletingReversesTheRow)
{
    ASSERT_TRUE(buchen(
        {.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19, .kommentar = u"RE 5"_s}));
    ASSERT_TRUE(buchen({.soll = 1200, .haben = 10000, .brutto = 50, .kommentar = u"RE 5"_s}));
    ASSERT_TRUE(b1->J.findKey({1}));
    // Deletes the record findKey has positioned on, and must also take back its posting.
    b1->J.deleteRecord();
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(), 1);
    EXPECT_DOUBLE_EQ(k(8400), 0);
    EXPECT_DOUBLE_EQ(k(3806), 0);
    // 119 - 50 left 69; without the invoice's 119 only the payment of -50 remains. Its open item
    // must now stand alone, as a replay of the journal would give it.
    EXPECT_DOUBLE_EQ(k(10000), -50);
    EXPECT_EQ(ledger(), neuaufbau());
}

} // namespace
} // namespace zelto::datamodule
