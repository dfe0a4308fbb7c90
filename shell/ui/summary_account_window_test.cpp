/*
 * Drives the summary account dialog through its widgets against a test ledger and checks the
 * result in the database tables. `SetUp` builds two customers with opposite balances and a
 * supplier, then shows the dialog; `waehlen` and `klick` act as the user, and `zugewiesen` reads
 * back which accounts point to 10900. The parameterised test runs assignment and removal once for
 * each balance rule, and the remaining tests cover the menu entry, the kinds with one list and an
 * unusable account text.
 */
#include "shell/ui/summary_account_dialog.h"

#include "core/datamodule/ledger_test_fixture.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/testing/test_seams.h"
#include "shell/ui/list_and_reorganisation_menus.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;

// Customers 10000 (debit balance) and 10001 (credit balance) and supplier 70000 on the positions
// of the lists; 10900 sums up customers.
class SummaryAccountTest : public datamodule::LedgerFixture {
protected:
    // The dialog reads its lists when it is shown, so positions, accounts and postings have to be
    // in place, and `refresh` called, before it is created.
    void SetUp() override
    {
        LedgerFixture::SetUp();
        db::Database &books = module->books();
        // Clears the positions the fixture brought along, so the lists hold known entries and a
        // test can count them.
        books.exec(u"DELETE FROM BIL"_s);
        books.exec(u"INSERT INTO BIL (Bilpos, Standard, Kurz) VALUES (130201, 13, 'Forderungen'),"
                   u" (130206, 16, 'Sonstige'), (240005, 36, 'Lieferanten'),"
                   u" (240009, 40, 'Kreditorische Debitoren'), (310101, 42, 'Erlöse')"_s);
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Vkto, Isvkto, Bezeichnung) VALUES"
                   u" (10900, 1, 0, 3, 'Kunden')"_s);
        books.exec(u"UPDATE K SET Aktivbilpos = 130201, Passivbilpos = 240009"
                   u" WHERE Ktonr IN (10000, 10001)"_s);
        // Different positions from the customers', so the supplier must stay out of an assignment
        // made for 130201 and 240009.
        books.exec(
            u"UPDATE K SET Aktivbilpos = 130206, Passivbilpos = 240005 WHERE Ktonr = 70000"_s);
        // Puts 100 on the debit side of 10000, and the next posting 30 on the credit side of
        // 10001. The balances are thus 100 and -30, from which the expected sums of the rule test
        // follow.
        buche({.datum = tag(2025, 3, 1), .soll = 10000, .haben = 8400, .netto = 100});
        buche({.datum = tag(2025, 3, 2), .soll = 1000, .haben = 10001, .netto = 30});
        refresh();
        dialog = std::make_unique<TD_S1>();
        dialog->show();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        // The dialog goes first, while the data module it works on still exists.
        dialog.reset();
        LedgerFixture::TearDown();
    }

    // Dereferences the result of the lookup directly, so a misspelt name crashes the test instead
    // of failing it.
    QComboBox &box(const QString &name) { return *dialog->findChild<QComboBox *>(name); }
    // Chooses the first entry starting with `anfang`. `setCurrentIndex` alone does not emit
    // `activated`, so the signal is sent by hand; without it, choosing a "Kontoart" would not
    // refill the lists.
    void waehlen(const QString &name, const QString &anfang)
    {
        QComboBox &b = box(name);
        const int i = b.findText(anfang, Qt::MatchStartsWith);
        // A failed assertion leaves this helper only; the calling test carries on with the old
        // choice.
        ASSERT_GE(i, 0) << name.toStdString() << " " << anfang.toStdString();
        b.setCurrentIndex(i);
        Q_EMIT b.activated(i);
    }
    void klick(const QString &name)
    {
        QTest::mouseClick(dialog->findChild<QPushButton *>(name), Qt::LeftButton);
    }
    QStringList zugewiesen()
    {
        return zeilen(u"SELECT Ktonr FROM K WHERE Vkto = 10900 ORDER BY Ktonr"_s);
    }

    std::unique_ptr<TD_S1> dialog;
};

// One case: the "Saldo" entry to choose, the accounts that must then be assigned, and the
// resulting balance of 10900 as the query returns it.
struct Regel {
    const char *saldo;
    QStringList konten;
    const char *summe;
};

class SummaryAccountRuleTest : public SummaryAccountTest,
                               public ::testing::WithParamInterface<Regel> {};

// Every unassigned customer account with the two positions and a balance the rule admits gets
// the summary account, whose balance is then rebuilt as the sum of its members.
TEST_P(SummaryAccountRuleTest, AssignsTheCustomersTheBalanceRuleAdmits)
{
    // The kind is not chosen here: the test relies on the dialog starting with "Kontokorrent",
    // which offers both position lists and the rule.
    EXPECT_EQ(box(u"Kontoart"_s).currentText(), u"Kontokorrent"_s);
    waehlen(u"Saldo"_s, QString::fromUtf8(GetParam().saldo));
    waehlen(u"Aktiv"_s, u"130201"_s);
    waehlen(u"Passiv"_s, u"240009"_s);
    waehlen(u"Verdichtungskonto"_s, u"10900  Kunden"_s);
    klick(u"Zuweisen"_s);
    EXPECT_EQ(zugewiesen(), GetParam().konten);
    // "egal" takes both customers, 100 - 30 = 70.00; the debit rule leaves 100.00 and the credit
    // rule -30.00.
    EXPECT_EQ(zeilen(u"SELECT Saldo FROM K WHERE Ktonr = 10900"_s),
              QStringList{QString::fromUtf8(GetParam().summe)});

    klick(u"Aufheben"_s);
    EXPECT_TRUE(zugewiesen().isEmpty());
    // No box may have appeared, neither for the assignment nor for the removal.
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Saldoregeln, SummaryAccountRuleTest,
    ::testing::Values(Regel{"egal", {u"10000"_s, u"10001"_s}, "70.00"},
                      Regel{"nur wenn Sollsaldo oder 0", {u"10000"_s}, "100.00"},
                      Regel{"nur wenn Habensaldo oder 0", {u"10001"_s}, "-30.00"}));

TEST_F(SummaryAccountTest, OpensFromTheMenuAndFitsTheScreen)
{
    registerListAndReorganisationMenus();
    EXPECT_TRUE(coreui::hasMenuHandler(coreui::menu::Verdichtungskontenzuweisen1));
    // Handlers are registered globally, so this one is taken out again to keep it from reaching
    // later tests.
    coreui::unregisterMenuHandler(coreui::menu::Verdichtungskontenzuweisen1);
    EXPECT_EQ(dialog->windowTitle(), u"Verdichtungskonten zuweisen..."_s);
    EXPECT_LE(dialog->height(), 768);
    EXPECT_LE(dialog->width(), 1366);
}

TEST_F(SummaryAccountTest, ResultAccountsHaveOneListAndNoBalanceRule)
{
    EXPECT_TRUE(box(u"Passiv"_s).isVisible());
    EXPECT_TRUE(box(u"Saldo"_s).isVisible());
    // Sets a rule other than the first beforehand; otherwise the check for index 0 below would
    // pass even if the switch of kind did not reset it.
    waehlen(u"Saldo"_s, u"nur wenn Sollsaldo oder 0"_s);
    waehlen(u"Kontoart"_s, u"Erfolg"_s);
    EXPECT_FALSE(box(u"Passiv"_s).isVisible());
    EXPECT_FALSE(box(u"Saldo"_s).isVisible());
    EXPECT_EQ(box(u"Saldo"_s).currentIndex(), 0);
    EXPECT_EQ(box(u"Aktiv"_s).itemText(0), u"310101 Erlöse"_s);
    EXPECT_EQ(box(u"Aktiv"_s).count(), 1);
    EXPECT_EQ(box(u"Verdichtungskonto"_s).count(), 0); // 10900 sums up customers only
}

TEST_F(SummaryAccountTest, ASummaryAccountTextWithoutANumberDoesNothing)
{
    // One account is assigned directly in the table, so a removal would show as a missing 10001
    // and an assignment as an additional account.
    module->books().exec(u"UPDATE K SET Vkto = 10900 WHERE Ktonr = 10001"_s);
    // The list offers numbered entries, so the box is made editable to bring in a text without a
    // number; `currentText` then returns the typed text.
    box(u"Verdichtungskonto"_s).setEditable(true);
    box(u"Verdichtungskonto"_s).setEditText(u"Kunden"_s);
    klick(u"Zuweisen"_s);
    klick(u"Aufheben"_s);
    EXPECT_EQ(zugewiesen(), QStringList{u"10001"_s});
}

} // namespace
} // namespace zelto::shell
