/*
 * Drives the account window through its real widgets, found by object name, and checks the effect
 * in the controls and in the books database. The base fixture prepares chart, positions and helper
 * forms, puts the table K on an account and shows a window on it; two derived fixtures go on to
 * its second tab. A modal dialog blocks the click that opens it, so its answers are queued before
 * that click. Edits stay in the current row of K until something saves them: the tests read that
 * row for unsaved values and run a SELECT for saved ones.
 */
#include "accounts/ui/account_window.h"

#include "accounts/ui/account_dialogs_test_support.h"
#include "accounts/ui/account_number_dialog.h"
#include "accounts/ui/account_picker.h"
#include "accounts/ui/account_window_opening.h"
#include "accounts/ui/ebilanz_position_picker.h"
#include "core/datamodule/bank_code_file_fixture.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/ledger_test_fixture.h"
#include "core/ui/main_window_extensions.h"
#include "platform/db/table.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

// One pass may handle an event that posts the next, as the window does when it sends itself
// messages, so several passes are made. The number is fixed and nothing waits: a timer that is not
// yet due stays pending.
void pumpen()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The search goes down through all nested children and matches by type as well as by name, so T
// may be a base class: klick() asks for QAbstractButton and reaches push buttons, radio buttons
// and check boxes alike. A missing widget is reported under its name.
template <typename T> T &kind(QWidget &fenster, const QString &name)
{
    T *w = fenster.findChild<T *>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return *w;
}

// When the click opens a modal dialog, this call does not return before that dialog is closed.
// Whatever should operate the dialog must therefore be registered with imNaechstenModalen() or the
// scripted dialogs beforehand.
void klick(QWidget &fenster, const QString &name)
{
    QTest::mouseClick(&kind<QAbstractButton>(fenster, name), Qt::LeftButton);
    pumpen();
}

// The ledger fixture's accounts, chart 3 with a revenue and a bank account, the fully opened
// client, and the windows that live with it.
class AccountWindowTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        // umformen() returns without touching a control until the client selection reports
        // openfertig(), so without this line the windows would come up unfilled.
        client.setOpenfertig(true);
        db::Database &books = module->books();
        // Clearing the rows first leaves 4400 as the one account of chart 3 with Art 1, whatever
        // the ledger fixture put there. The test that creates 4400 compares the new account with
        // these columns, for instance BP 310101 and Klasse 44.
        books.exec(u"DELETE FROM Rahmen WHERE KR = 3 AND Art = 1"_s);
        books.exec(
            u"INSERT INTO Rahmen (KR, Art, Nr, Text, Akt, ABP, Pass, PBP, BP, Klasse, Ust, VG,"
            u" EA, NewBP, GF1, GF2, GF3, GF4) VALUES"
            u" (3, 1, 4400, 'Erlöse 19 % USt', 310101, 28, 0, 0, 310101, 44, 2, 1, 0,"
            u"  '3111120101', 1, 1, 1, 1)"_s);
        // Both positions carry Standard 22, the value that the capital account test hands to
        // getstandardkapitalkonto(). That test expects 210101 for its legal form, so the second
        // row shows that a choice is made.
        books.exec(u"INSERT INTO BIL (Bilpos, Standard) VALUES (210101, 22), (210102, 22)"_s);
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        picker = std::make_unique<TD_J4>();
        positionen = std::make_unique<TNewBilSelect>();
    }

    // Takes things down in the reverse order of their creation. The window goes first because it
    // works on the row of K, and b1 goes before the base class cleans up because it was built on
    // the module.
    void TearDown() override
    {
        fenster.reset();
        oeffnung.reset();
        positionen.reset();
        picker.reset();
        b1.reset();
        LedgerFixture::TearDown();
    }

    // The row is sought first because the window fills itself from the current row of K. Showing
    // it matters as well: umformen() does nothing for a hidden window. A window from an earlier
    // call still exists while the new one is constructed and is destroyed by the assignment; a
    // test that wants it gone sooner resets `fenster` itself.
    TD_I1 &zeigen(int konto)
    {
        b1->K.findKey({konto});
        fenster = std::make_unique<TD_I1>();
        fenster->resize(900, 700);
        fenster->show();
        pumpen();
        return *fenster;
    }

    // Asks the database and not the open table, so an edit shows up here after it has been posted
    // and not before. The result is an invalid QVariant when the account does not exist, which the
    // deletion test uses. The column name is joined into the statement because SQL cannot bind a
    // column as a parameter.
    QVariant feld(int konto, const QString &name)
    {
        return module->books().selectValue(u"SELECT "_s + name + u" FROM K WHERE Ktonr = ?"_s,
                                           QVariantList{konto});
    }
    int konten() { return module->books().selectValue(u"SELECT COUNT(*) FROM K"_s).toInt(); }

    // Setting the index in code does not make a combo box emit activated(), which Qt reserves for
    // a choice by the user, so the signal is emitted by hand. An unknown text fails the assertion
    // and leaves this helper, but the calling test goes on.
    void waehlen(const QString &liste, const QString &text)
    {
        auto &box = kind<QComboBox>(*fenster, liste);
        const int i = box.findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box.setCurrentIndex(i);
        Q_EMIT box.activated(i);
        pumpen();
    }

    std::unique_ptr<datamodule::TD_B1> b1;
    std::unique_ptr<TD_J4> picker;
    std::unique_ptr<TNewBilSelect> positionen;
    // Stays empty unless a test creates it. While it exists it is registered as the data module's
    // accountMaintenance, which is how calls on the module come to open an account window; its
    // destructor takes the registration back.
    std::unique_ptr<AccountWindowOpening> oeffnung;
    // Declared last so that even without TearDown() it would be destroyed before the table and the
    // pickers above it.
    std::unique_ptr<TD_I1> fenster;
};

// With no row in K, angezeigteNummer() falls back to the window's preset number, which is -1 here,
// and freigeben(-1) disables the tab, the list and the deletion. The 0 passed to zeigen() finds
// nothing and has no further effect.
TEST_F(AccountWindowTest, AnEmptyAccountTableOffersOnlyEinrichten)
{
    module->books().exec(u"DELETE FROM K"_s);
    b1->K.refresh();
    zeigen(0);
    EXPECT_FALSE(kind<QTabWidget>(*fenster, u"PageControl1"_s).isEnabled());
    EXPECT_FALSE(kind<QPushButton>(*fenster, u"Loeschen"_s).isEnabled());
    EXPECT_FALSE(kind<QPushButton>(*fenster, u"Liste"_s).isEnabled());
    EXPECT_TRUE(kind<QPushButton>(*fenster, u"Einrichten"_s).isEnabled());
    QStringList gesehen;
    // Notes each text together with "+" or "-" for whether the OK button is enabled. The first
    // entry is the proposal: no account is shown, so the search for an unused number starts at 0
    // and yields 1. An empty field and the nine-digit 100000000 are refused, while 99999999 is
    // still accepted.
    zelto::testing::imNaechstenModalen<TD_I4>([&gesehen](TD_I4 &d) {
        auto &feld = kind<QLineEdit>(d, u"Edit1"_s);
        auto &ok = kind<QPushButton>(d, u"Button1"_s);
        gesehen << feld.text() + (ok.isEnabled() ? u"+"_s : u"-"_s);
        for (const QString &t : {u""_s, u"100000000"_s, u"99999999"_s}) {
            feld.setText(t);
            gesehen << t + (ok.isEnabled() ? u"+"_s : u"-"_s);
        }
        // Stepping down from 1 does not reach 0 but goes round to 900000, which is far below the
        // largest number that can be typed.
        feld.setText(u"1"_s);
        klick(d, u"UpDown1Down"_s);
        gesehen << feld.text();
        // Escape makes the dialog return no number, and einrichten() then leaves before it appends
        // a row. This is why the count of accounts is still 0 afterwards.
        QTest::keyClick(&feld, Qt::Key_Escape);
    });
    klick(*fenster, u"Einrichten"_s);
    EXPECT_EQ(gesehen,
              (QStringList{u"1+"_s, u"-"_s, u"100000000-"_s, u"99999999+"_s, u"900000"_s}));
    EXPECT_EQ(konten(), 0);
}

// The new row is saved, sought and shown in one go by einrichten(), so the SELECTs and the
// controls can both be checked right after the click. The chart's Ust 2 appears as "Umsatzsteuer"
// and its VG 1 as "Allgemeiner Satz".
TEST_F(AccountWindowTest, EinrichtenFromTheChartAndAUsedNumberIsRefused)
{
    zeigen(1000);
    bool benutztGesperrt = false;
    zelto::testing::imNaechstenModalen<TD_I4>([&](TD_I4 &d) {
        kind<QLineEdit>(d, u"Edit1"_s).setText(u"8400"_s); // the client has it
        // Has to be read while the dialog is open, since the next steps enter another number and
        // close it. The expectation follows after the click has returned.
        benutztGesperrt = !kind<QPushButton>(d, u"Button1"_s).isEnabled();
        kind<QLineEdit>(d, u"Edit1"_s).setText(u"4400"_s);
        klick(d, u"Button1"_s);
    });
    klick(*fenster, u"Einrichten"_s);
    EXPECT_TRUE(benutztGesperrt);
    EXPECT_EQ(feld(4400, u"Ktoart"_s).toInt(), 2);
    EXPECT_EQ(feld(4400, u"Bilpos"_s).toInt(), 310101);
    EXPECT_EQ(feld(4400, u"NewBilpos"_s).toString(), u"3111120101"_s);
    EXPECT_EQ(feld(4400, u"Klasse"_s).toInt(), 44);
    EXPECT_EQ(kind<QComboBox>(*fenster, u"Kontoart"_s).currentText(), u"Erfolg"_s);
    EXPECT_EQ(kind<QComboBox>(*fenster, u"Ustart"_s).currentText(), u"Umsatzsteuer"_s);
    EXPECT_EQ(kind<QComboBox>(*fenster, u"Ustvorgabe"_s).currentText(), u"Allgemeiner Satz"_s);
    EXPECT_EQ(kind<QTabWidget>(*fenster, u"PageControl1"_s).tabText(1), u"Angaben Erfolgskonto"_s);
}

// Account 1200 starts with two position lists and no second tab, which is the shape of kind 1.
// Choosing a kind writes it into the row and reshapes the window at once, without saving.
TEST_F(AccountWindowTest, ReshapingByKindAndThePositionInForce)
{
    zeigen(1200);
    EXPECT_TRUE(kind<QComboBox>(*fenster, u"PassivBilpos"_s).isVisible());
    EXPECT_FALSE(kind<QTabWidget>(*fenster, u"PageControl1"_s).isTabVisible(1));
    waehlen(u"Kontoart"_s, u"Erfolg"_s);
    EXPECT_EQ(kind<QTabWidget>(*fenster, u"PageControl1"_s).tabText(1), u"Angaben Erfolgskonto"_s);
    EXPECT_FALSE(kind<QComboBox>(*fenster, u"PassivBilpos"_s).isVisible());
    EXPECT_FALSE(kind<QRadioButton>(*fenster, u"Passiv"_s).isVisible());
    waehlen(u"Kontoart"_s, u"Kontokorrent"_s);
    EXPECT_EQ(kind<QTabWidget>(*fenster, u"PageControl1"_s).tabText(1),
              u"Angaben Kontokorrentkonto"_s);
    auto &passiv = kind<QComboBox>(*fenster, u"PassivBilpos"_s);
    ASSERT_GT(passiv.count(), 0);
    // Picking an entry writes Passivbilpos, and the click on "Passiv" then makes
    // positionGewaehlt() copy that value into Bilpos. The last entry is taken because it is sure
    // to exist once the list is not empty.
    passiv.setCurrentIndex(passiv.count() - 1);
    Q_EMIT passiv.activated(passiv.count() - 1);
    kind<QRadioButton>(*fenster, u"Passiv"_s).click();
    pumpen();
    klick(*fenster, u"Schliessen"_s);
    EXPECT_EQ(feld(1200, u"Ktoart"_s).toInt(), 3);
    EXPECT_NE(feld(1200, u"Passivbilpos"_s).toInt(), 0);
    // Comparing the two columns with each other keeps the test independent of which position
    // happens to be last in the list.
    EXPECT_EQ(feld(1200, u"Bilpos"_s), feld(1200, u"Passivbilpos"_s));
}

// The list order differs from the stored codes: code 4 stands at index 2 of landstatusCodes, so
// the expected 4 proves that the code was saved and not the index. The chosen country goes into
// Ustidnr as its prefix, "AT" for "AT Österreich", and werteZeigen() later finds the entry again
// by that prefix and a blank.
TEST_F(AccountWindowTest, StatusFourWithVatShowsTheEuCountries)
{
    zeigen(10000);
    auto &land = kind<QComboBox>(*fenster, u"EULand"_s);
    waehlen(u"Ustart"_s, u"Zugelassen"_s);
    waehlen(u"Landstatus"_s, u"EU (im EU-Land steuerpfl.)"_s);
    EXPECT_TRUE(land.isVisible());
    // Entry 0 is the one shown when no country is set, so the 29 entries are 28 countries, the
    // last of them at index 28.
    EXPECT_EQ(land.count(), 29);
    EXPECT_EQ(land.itemText(28), u"UK Vereinigtes Königreich"_s);
    waehlen(u"EULand"_s, u"AT Österreich"_s);
    klick(*fenster, u"Schliessen"_s);
    EXPECT_EQ(feld(10000, u"Ustidnr"_s).toString(), u"AT"_s);
    EXPECT_EQ(feld(10000, u"Landstatus"_s).toInt(), 4);
}

// Account, kind and chart stay the same in both halves, so the difference can come from nothing
// but the answer of isEA(). The group box remains visible and is disabled, whereas the check box
// "Gesellschafter" disappears altogether.
TEST_F(AccountWindowTest, CashBasisClientsCannotEditEBilanzPositions)
{
    zeigen(1200);
    EXPECT_TRUE(kind<QGroupBox>(*fenster, u"EBilanzpositionen"_s).isEnabled());
    // The old window goes before the client's setting changes, so that the second one is built and
    // shaped entirely under the new setting.
    fenster.reset();
    module->books().exec(u"DELETE FROM emd WHERE art = 121"_s);
    module->books().exec(u"INSERT INTO emd (art, ab, texta) VALUES (121, 0, '1')"_s);
    module->Fea = 0;
    zeigen(1200);
    EXPECT_FALSE(kind<QGroupBox>(*fenster, u"EBilanzpositionen"_s).isEnabled());
    EXPECT_FALSE(kind<QCheckBox>(*fenster, u"Gesellschafter"_s).isVisible());
}

TEST_F(AccountWindowTest, ThePositionPickerOffersTheKindsPositionsAndAHeadingGivesItsChild)
{
    module->setgsform(300);
    db::Database &books = module->books();
    books.exec(u"DELETE FROM Taxonomie"_s);
    books.exec(u"INSERT INTO Taxonomie (BilPos, Name, Standard, StehtUnter, Darstellung,"
               u" standardDe, BpFlag) VALUES"
               u" ('1420000000', 'a', 0, '', 0, 'Forderungen', 7),"
               u" ('1421000001', 'b', 13, '1420000000', 1, 'aus L+L', 4),"
               u" ('1431000001', 'c', 13, '1420000000', 1, 'Wertpapiere', 4)"_s);
    zeigen(10000);
    QStringList angeboten;
    zelto::testing::imNaechstenModalen<TNewBilSelect>([&angeboten](TNewBilSelect &d) {
        QTreeWidget &baum = *d.baum();
        // The iterator walks the whole tree, parents before their children, and not just the top
        // level. An item's text begins with the ten-digit position, which left(10) cuts out.
        for (QTreeWidgetItemIterator it(&baum); *it; ++it)
            angeboten << (*it)->text(0).left(10);
        baum.setCurrentItem(baum.topLevelItem(0)); // the heading
        klick(d, u"Button1"_s);
    });
    klick(*fenster, u"NewAktivButton"_s);
    // The heading is offered together with its child 1421000001, while 1431000001 under the same
    // heading is missing for this customer account. Confirming the heading must therefore store
    // 1421000001 in both columns checked below.
    EXPECT_EQ(angeboten, (QStringList{u"1420000000"_s, u"1421000001"_s}));
    klick(*fenster, u"Schliessen"_s);
    EXPECT_EQ(feld(10000, u"NewAktivbilpos"_s).toString(), u"1421000001"_s);
    EXPECT_EQ(feld(10000, u"NewBilpos"_s).toString(), u"1421000001"_s);
}

// Whatever the kind of an account, a journal row on it keeps it: also a nameless system account
// whose only booking lies after today.
TEST_F(AccountWindowTest, AnAccountWithBookingsOfAnyKindCannotBeDeleted)
{
    // Kind 0 and an empty name make this an account for which no turnover may be kept. The
    // deletion must be stopped by the direct search of the journal for the number, which
    // freigeben() makes without any limit on the date.
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (4832, 0, '')"_s);
    // The row was inserted by SQL past the open table, so K has to be read again before zeigen()
    // can find it. The same goes for the later tests that add or change accounts this way.
    b1->K.refresh();
    buche({.datum = tag(2099, 12, 31), .soll = 4832, .haben = 1000, .netto = 4166.67});
    zeigen(4832);
    EXPECT_FALSE(kind<QPushButton>(*fenster, u"Loeschen"_s).isEnabled());
}

TEST_F(AccountWindowTest, DeletingAsksAndTakesTheLoanRowsAlong)
{
    buche({.datum = tag(2024, 5, 2), .soll = 1000, .haben = 8400, .netto = 10});
    // Three accounts, two reasons: 9000 and 9999 are excluded by their numbers, 1000 by the
    // booking just made.
    for (const int konto : {9000, 9999, 1000}) {
        zeigen(konto);
        EXPECT_FALSE(kind<QPushButton>(*fenster, u"Loeschen"_s).isEnabled()) << konto;
    }
    module->books().exec(
        u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (3000, 4, 'Darlehen')"_s);
    b1->K.refresh();
    zeigen(3000);
    b1->K.edit();
    b1->K.post(); // a loan account gets its loan row when it is saved
    ASSERT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM DK WHERE Ktonr = 3000"_s).toInt(),
              1);
    fenster.reset();
    zeigen(3000);
    ASSERT_TRUE(kind<QPushButton>(*fenster, u"Loeschen"_s).isEnabled());
    // Checks the wording, with number and name of the account, and answers No first: the row must
    // survive that. The second click is answered with Yes and must remove both the account and its
    // row in DK.
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation,
                                             u"Konto 3000 Darlehen löschen?"_s, ui::Button::No);
    klick(*fenster, u"Loeschen"_s);
    EXPECT_TRUE(feld(3000, u"Ktonr"_s).isValid());
    testing::scriptedDialogs().answer(ui::Button::Yes);
    klick(*fenster, u"Loeschen"_s);
    EXPECT_FALSE(feld(3000, u"Ktonr"_s).isValid());
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM DK WHERE Ktonr = 3000"_s).toInt(),
              0);
    // Fails if a prepared answer was left over, so it proves that the question really was asked
    // both times.
    testing::scriptedDialogs().verifyAllAnswersUsed();
}

TEST_F(AccountWindowTest, TheCapitalAccountIsCreatedWithThePositionOfItsGroup)
{
    // The module reaches the window through this registration; the window itself is a local
    // variable in kapitalkonto() and not the fixture's `fenster`.
    oeffnung = std::make_unique<AccountWindowOpening>();
    module->setgsform(100);
    QString name;
    // The number dialog comes up on the window as soon as that is shown.
    zelto::testing::imNaechstenModalen<TD_I4>([&name](TD_I4 &d) {
        // The dialog is created with the account window as its parent, and this is the way to get
        // hold of that window from the test.
        auto *fenster = qobject_cast<TD_I1 *>(d.parentWidget());
        name = kind<QLabel>(d, u"Label2"_s).text();
        klick(d, u"Button1"_s);
        // The close has to wait until the number dialog has returned and the new row has been
        // filled, hence a timer and no direct click. Naming the window as the timer's context
        // drops the call if the window is already gone.
        QTimer::singleShot(20, fenster, [fenster] { klick(*fenster, u"Schliessen"_s); });
    });
    const int nr = module->getstandardkapitalkonto(3, 22, {});
    EXPECT_EQ(name, u"Kapitalkonto Unternehmer"_s);
    ASSERT_EQ(nr, 2); // the smallest unused number from 2 upward
    for (const QString &f : {u"Aktivbilpos"_s, u"Passivbilpos"_s, u"Bilpos"_s})
        EXPECT_EQ(feld(nr, f).toInt(), 210101) << f.toStdString();

    // Counted after the first account was saved, so an unchanged count at the end means that the
    // second, appended row was discarded. The call reports this with 0 in place of a number.
    const int vorher = konten();
    zelto::testing::imNaechstenModalen<TD_I4>([](TD_I4 &d) {
        auto *fenster = qobject_cast<TD_I1 *>(d.parentWidget());
        klick(d, u"Button1"_s);
        // The window manager's close.
        QTimer::singleShot(20, fenster, [fenster] { fenster->close(); });
    });
    EXPECT_EQ(module->getstandardkapitalkonto(3, 22, {}), 0);
    EXPECT_EQ(konten(), vorher);
}

// In this mode the row is saved as soon as the window opens, before the user has entered anything.
// Kind and name are then ordinary edits of an existing account, and closing saves them.
TEST_F(AccountWindowTest, ANumberTheChartLacksOpensTheWindowInPresetNumberMode)
{
    oeffnung = std::make_unique<AccountWindowOpening>();
    zelto::testing::imNaechstenModalen<TD_I1>([](TD_I1 &f) {
        TD_I1 *fenster = &f;
        // The opening step must be through before the window is inspected, because it is the step
        // that hides "Einrichten". The timer lets the window's event loop get that far.
        QTimer::singleShot(20, fenster, [fenster] {
            TD_I1 &f = *fenster;
            EXPECT_FALSE(kind<QPushButton>(f, u"Einrichten"_s).isVisible());
            auto &art = kind<QComboBox>(f, u"Kontoart"_s);
            // Index 3 is the kind "Kontokorrent". The row starts out with other values, so the two
            // positions expected at the end, 130401 and 240003, come with the change of kind.
            art.setCurrentIndex(3);
            Q_EMIT art.activated(3);
            pumpen();
            auto &name = kind<QLineEdit>(f, u"Bezeichnung"_s);
            name.setFocus();
            QTest::keyClicks(&name, u"Neukunde"_s);
            klick(f, u"Schliessen"_s);
        });
    });
    module->ktonew(20000, false);
    EXPECT_TRUE(module->Ktoexists(20000));
    EXPECT_EQ(feld(20000, u"Ktoart"_s).toInt(), 3);
    EXPECT_EQ(feld(20000, u"Bezeichnung"_s).toString(), u"Neukunde"_s);
    EXPECT_EQ(feld(20000, u"Aktivbilpos"_s).toInt(), 130401);
    EXPECT_EQ(feld(20000, u"Passivbilpos"_s).toInt(), 240003);
}

TEST_F(AccountWindowTest, AssigningASummaryAccountRebuildsTheBalancesOnClosing)
{
    module->books().exec(
        u"INSERT INTO K (Ktonr, Ktoart, Isvkto, Bezeichnung) VALUES (2999, 2, 2, 'Erfolge')"_s);
    buche({.datum = tag(2025, 5, 2), .soll = 4000, .haben = 1000, .netto = 50});
    buche({.datum = tag(2025, 5, 3), .soll = 1000, .haben = 8400, .netto = 70});
    refresh();
    b1->K.refresh();
    zeigen(4000);
    waehlen(u"Vkto"_s, u"2999  Erfolge"_s);
    // Moving to the next account also saves the one being left: the final balance of 2999 contains
    // the amount of 4000, which was assigned before this click.
    klick(*fenster, u"Naechster"_s); // 8400
    ASSERT_EQ(kind<QLabel>(*fenster, u"Kontonummer"_s).text(), u"8400"_s);
    waehlen(u"Vkto"_s, u"2999  Erfolge"_s);
    klick(*fenster, u"Schliessen"_s);
    EXPECT_EQ(feld(8400, u"Vkto"_s).toInt(), 2999);
    EXPECT_DOUBLE_EQ(feld(2999, u"Saldo"_s).toDouble(),
                     feld(4000, u"Saldo"_s).toDouble() + feld(8400, u"Saldo"_s).toDouble());
    // A debit counts as positive and a credit as negative: 50 on account 4000 and -70 on 8400 give
    // -20. The fixed number is needed because the comparison above would also hold if all three
    // balances were 0.
    EXPECT_DOUBLE_EQ(feld(2999, u"Saldo"_s).toDouble(), -20);
}

// The second tab of customer 10000.
class AccountAddressTabTest : public AccountWindowTest {
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        // The bank table is changed through its own database handle and not through the client's
        // books. Its single row gives the BIC that belongs to bank code 37040044.
        db::Table &ibk = module->IBK;
        ibk.database().exec(u"DELETE FROM "_s + ibk.tableName());
        ibk.database().exec(u"INSERT INTO "_s + ibk.tableName() +
                            u" (BLZ, BIC) VALUES ('37040044', 'COBADEFFXXX')"_s);
    }

    // Call it before the window is shown, since the tab takes the record over when the window
    // fills itself.
    void datenSetzen(const QString &data)
    {
        module->books().exec(u"UPDATE K SET Data = ? WHERE Ktonr = 10000"_s, QVariantList{data});
        b1->K.refresh();
    }
    // Despite its name this reads the current row of the open table, including edits not yet
    // posted. Use feld() to learn what has reached the database; the test of "Konditionen" shows
    // the two apart.
    QString gespeichert() { return b1->K.fieldByName(u"Data"_s).asString(); }
    QLineEdit &zeile(const QString &name) { return kind<QLineEdit>(*fenster, name); }
    void zweiteSeite(int konto)
    {
        zeigen(konto);
        kind<QTabWidget>(*fenster, u"PageControl1"_s).setCurrentIndex(1);
        pumpen();
    }
    // Sends real key presses, so input rules and the signals for user edits take effect, which
    // setText() would not achieve. The text is added to what the field already holds; clear the
    // field first to replace it.
    void tippen(const QString &name, const QString &text)
    {
        QTest::keyClicks(&zeile(name), text);
        pumpen();
    }
    void doppelklick(const QString &name)
    {
        QTest::mouseDClick(&zeile(name), Qt::LeftButton);
        pumpen();
    }
};

// The tags stand in the order in which the tab writes them, so the text can serve as the expected
// result too. The first letter after [MREF] is the status and the rest the reference: "FABC-1" is
// shown as F and ABC-1.
const QString meier = u"[ANREDE]3[N1]Meier[N2]Hans[STR]Hauptstr. 1[ORT]12345 Berlin[TEL][FAX][@]"
                      u"[EOSEARCHDATA][IBAN]DE89370400440532013000[MREF]FABC-1"
                      u"[BEM]Bitte vorher anrufen"_s;

TEST_F(AccountAddressTabTest, TheRecordIsShownAndWrittenBackUnchanged)
{
    datenSetzen(meier + u"[XY]1"_s);
    zweiteSeite(10000);
    EXPECT_TRUE(kind<QTabWidget>(*fenster, u"PageControl1"_s).isTabVisible(1));
    EXPECT_EQ(kind<QComboBox>(*fenster, u"Anrede"_s).currentText(), u"Herr"_s);
    EXPECT_EQ(zeile(u"Mandatsstatus"_s).text(), u"F"_s);
    EXPECT_EQ(zeile(u"Mandatsref"_s).text(), u"ABC-1"_s);
    // The unknown tag was at the end: the remark read up to it.
    EXPECT_EQ(kind<QPlainTextEdit>(*fenster, u"Bemerkung"_s).toPlainText(),
              u"Bitte vorher anrufen"_s);
    // Typing a letter and deleting it again leaves the name as it was but makes the tab write the
    // record. The unknown tag survives and moves in front of [BEM], since the remark is written
    // last.
    tippen(u"Name1"_s, u"x"_s);
    QTest::keyClick(&zeile(u"Name1"_s), Qt::Key_Backspace);
    pumpen();
    EXPECT_EQ(gespeichert(), QString(meier).replace(u"[BEM]"_s, u"[XY]1[BEM]"_s));
    klick(*fenster, u"Schliessen"_s);
    EXPECT_TRUE(feld(10000, u"Data"_s).toString().contains(u"[XY]1"_s));
}

// The first double click on the empty reference enters the account's number with status E, and the
// following ones lead to F and then A. The confirmation button is offered for A without a date.
// Once a date is typed it disappears, and the next double click returns to E.
TEST_F(AccountAddressTabTest, DoubleClicksSetTheReferenceAndMoveTheStatus)
{
    zweiteSeite(10000);
    QPushButton &bestaetigung = kind<QPushButton>(*fenster, u"Mandatsbestaetigung"_s);
    doppelklick(u"Mandatsref"_s);
    EXPECT_EQ(zeile(u"Mandatsref"_s).text(), u"10000"_s);
    EXPECT_EQ(zeile(u"Mandatsstatus"_s).text(), u"E"_s);
    EXPECT_FALSE(bestaetigung.isVisible());
    for (const QString &status : {u"F"_s, u"A"_s}) {
        doppelklick(u"Mandatsref"_s);
        EXPECT_EQ(zeile(u"Mandatsstatus"_s).text(), status);
    }
    EXPECT_TRUE(bestaetigung.isVisible());
    EXPECT_TRUE(gespeichert().contains(u"[MREF]A10000"_s));
    tippen(u"Mandatsdatum"_s, u"01.02.2024"_s);
    EXPECT_FALSE(bestaetigung.isVisible());
    doppelklick(u"Mandatsref"_s);
    EXPECT_EQ(zeile(u"Mandatsstatus"_s).text(), u"E"_s);
    EXPECT_TRUE(gespeichert().endsWith(u"[MREF]E10000[MU]01.02.2024"_s));
}

TEST_F(AccountAddressTabTest, ATypedReferenceWithoutStatusIsAFirstCollection)
{
    zweiteSeite(10000);
    tippen(u"Mandatsref"_s, u"K-1"_s);
    EXPECT_EQ(zeile(u"Mandatsstatus"_s).text(), u"E"_s);
    // The added status E stands directly before the typed text, so "K-1" is stored as "EK-1"; the
    // K belongs to the reference.
    EXPECT_TRUE(gespeichert().endsWith(u"[MREF]EK-1"_s));
}

TEST_F(AccountAddressTabTest, BankShortcutsAndInputRules)
{
    zweiteSeite(10000);
    tippen(u"Konto"_s, u"5320a13000"_s);
    tippen(u"BLZ"_s, u"37040044"_s);
    // The letter typed in the middle was dropped. The IBAN below then consists of DE, the check
    // digits 89, the bank code 37040044 and the account number filled up to ten digits,
    // 0532013000.
    EXPECT_EQ(zeile(u"Konto"_s).text(), u"532013000"_s);
    doppelklick(u"IBAN"_s);
    EXPECT_EQ(zeile(u"IBAN"_s).text(), u"DE89370400440532013000"_s);
    EXPECT_EQ(zeile(u"BIC"_s).text(), u"COBADEFFXXX"_s);
    EXPECT_TRUE(gespeichert().contains(u"[KTO]532013000[BLZ]37040044[IBAN]DE89370400440532013000"
                                       u"[BIC]COBADEFFXXX"_s));

    // Lower-case letters into IBAN and BIC, brackets into any field: nothing arrives.
    for (const auto &[name, text] : {std::pair{u"IBAN"_s, u"de[]"_s}, std::pair{u"BIC"_s, u"c"_s},
                                     std::pair{u"Name1"_s, u"[]"_s}}) {
        zeile(name).clear();
        tippen(name, text);
        EXPECT_EQ(zeile(name).text(), QString()) << name.toStdString();
    }
    // Pasted text with a bracket is refused as a whole.
    zeile(u"Name1"_s).clear();
    // insert() passes the result through the field's validator just as pasting does. The remark
    // below behaves differently: it drops the brackets and keeps the other characters, so "a[b]c"
    // becomes "abc".
    zeile(u"Name1"_s).insert(u"Meier [alt]"_s);
    EXPECT_EQ(zeile(u"Name1"_s).text(), QString());
    auto &bemerkung = kind<QPlainTextEdit>(*fenster, u"Bemerkung"_s);
    bemerkung.insertPlainText(u"a[b]c"_s);
    pumpen();
    EXPECT_EQ(bemerkung.toPlainText(), u"abc"_s);

    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Information,
        u"Die IBAN DE89370400440532013001 ist ungültig (Prüfziffer falsch)."_s);
    // The BIC is emptied beforehand so that the last check can tell that a wrong IBAN fills in
    // nothing. The number differs from the valid one in its last digit, which no longer fits the
    // check digits 89; it stays in the field for correction.
    zeile(u"BIC"_s).clear();
    zeile(u"IBAN"_s).clear();
    tippen(u"IBAN"_s, u"DE89370400440532013001"_s);
    QTest::keyClick(&zeile(u"IBAN"_s), Qt::Key_Return);
    pumpen();
    EXPECT_EQ(zeile(u"IBAN"_s).text(), u"DE89370400440532013001"_s);
    EXPECT_TRUE(zeile(u"BIC"_s).text().isEmpty());
}

// Leaving the account number or the bank code, in either order, fills IBAN, BIC and the bank's
// name from the bank-code file; a field left unchanged fills nothing.
TEST_F(AccountAddressTabTest, LeavingAccountNumberOrBankCodeFillsTheBankData)
{
    const datamodule::CommerzbankKoelnBankCodeFile bankleitzahlen;
    ASSERT_TRUE(bankleitzahlen.geschrieben());
    for (const auto &[erstes, zweites] :
         {std::pair{u"Konto"_s, u"BLZ"_s}, {u"BLZ"_s, u"Konto"_s}}) {
        zweiteSeite(10000);
        // The second pass works on the same account, so the values filled in by the first one have
        // to go before an empty IBAN can mean anything.
        for (const QString &name : {u"IBAN"_s, u"BIC"_s, u"Bank"_s, u"Konto"_s, u"BLZ"_s})
            zeile(name).clear();
        // Tab is part of the entry because the bank data is filled in when the field is left, not
        // while typing. After the first of the two fields the IBAN must still be empty, as one
        // half is missing.
        const auto eingeben = [&](const QString &name) {
            zeile(name).setFocus();
            tippen(name, name == u"BLZ"_s ? u"37040044"_s : u"532013000"_s);
            QTest::keyClick(&zeile(name), Qt::Key_Tab);
            pumpen();
        };
        eingeben(erstes);
        EXPECT_EQ(zeile(u"IBAN"_s).text(), QString()) << erstes.toStdString();
        eingeben(zweites);
        EXPECT_EQ(zeile(u"IBAN"_s).text(), u"DE89370400440532013000"_s) << erstes.toStdString();
        EXPECT_EQ(zeile(u"BIC"_s).text(), u"COBADEFFXXX"_s) << erstes.toStdString();
        EXPECT_EQ(zeile(u"Bank"_s).text(), u"Commerzbank Köln"_s) << erstes.toStdString();
        EXPECT_TRUE(gespeichert().contains(u"[IBAN]DE89370400440532013000[BIC]COBADEFFXXX"_s));
        // Passing through without a change keeps an IBAN typed since.
        zeile(u"IBAN"_s).setText(u"DE02120300000000202051"_s);
        zeile(u"Konto"_s).setFocus();
        QTest::keyClick(&zeile(u"Konto"_s), Qt::Key_Tab);
        pumpen();
        EXPECT_EQ(zeile(u"IBAN"_s).text(), u"DE02120300000000202051"_s);
    }
}

// The mandate group is hidden for a loan, yet [MREF]EX must not get lost when another field
// changes. The edit also completes the record: missing address tags are added empty, [ANREDE] as
// 0, and [ZI] takes its place between [KK] and [MREF].
TEST_F(AccountAddressTabTest, ALoanAccountKeepsTheMandateOnAChange)
{
    module->books().exec(
        u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung, Data) VALUES (3000, 4, 'Darlehen',"
        u" '[N1]Bank[EOSEARCHDATA][MREF]EX[KK]1200[BEM]alt')"_s);
    b1->K.refresh();
    zweiteSeite(3000);
    EXPECT_EQ(kind<QTabWidget>(*fenster, u"PageControl1"_s).tabText(1), u"Angaben Darlehen"_s);
    EXPECT_FALSE(kind<QGroupBox>(*fenster, u"Mandat"_s).isVisible());
    EXPECT_EQ(zeile(u"Kontokorrent"_s).text(), u"1200"_s);
    tippen(u"Zinsen"_s, u"2100"_s);
    EXPECT_EQ(gespeichert(), u"[ANREDE]0[N1]Bank[N2][STR][ORT][TEL][FAX][@][EOSEARCHDATA]"
                             u"[KK]1200[ZI]2100[MREF]EX[BEM]alt"_s);
}

TEST_F(AccountAddressTabTest, KonditionenSavesTheAccountAndOpensItsLoan)
{
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung, Data) VALUES (3000, 4,"
                         u" 'Darlehen', '[N1]Bank[EOSEARCHDATA][KK]1200')"_s);
    b1->K.refresh();
    // Without the loan register the button is not offered.
    zweiteSeite(3000);
    EXPECT_FALSE(kind<QPushButton>(*fenster, u"Konditionen"_s).isVisible());

    QString gespeichertBeimOeffnen;
    QList<int> geoeffnet;
    // Reads the account from the database inside the call, at the moment when a real loan window
    // would do so. A check after the click could not tell whether the save came before or after
    // the opening.
    coreui::registerLoanTermsOpener([&](QWidget &parent, int konto) {
        EXPECT_EQ(&parent, fenster.get());
        geoeffnet.append(konto);
        gespeichertBeimOeffnen = feld(konto, u"Data"_s).toString();
    });
    // The registered function holds references to local variables of this test, so it must be
    // taken out again however the test ends.
    const auto abmelden = qScopeGuard([] { coreui::registerLoanTermsOpener({}); });
    zweiteSeite(3000);
    QPushButton &knopf = kind<QPushButton>(*fenster, u"Konditionen"_s);
    ASSERT_TRUE(knopf.isVisible());
    EXPECT_EQ(knopf.text(), u"Konditionen ..."_s);
    // A change not yet saved reaches the database before the loan window reads the account.
    tippen(u"Zinsen"_s, u"2100"_s);
    EXPECT_FALSE(feld(3000, u"Data"_s).toString().contains(u"[ZI]2100"_s));
    QTest::mouseClick(&knopf, Qt::LeftButton);
    pumpen();
    EXPECT_EQ(geoeffnet, QList<int>{3000});
    EXPECT_TRUE(gespeichertBeimOeffnen.contains(u"[ZI]2100"_s))
        << gespeichertBeimOeffnen.toStdString();
}

TEST_F(AccountAddressTabTest, AssetAccountOpensTheAssetRegister)
{
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (420, 5,"
                         u" 'Technische Anlagen')"_s);
    b1->K.refresh();
    // Without the asset register the button is not offered.
    zweiteSeite(420);
    EXPECT_EQ(kind<QTabWidget>(*fenster, u"PageControl1"_s).tabText(1), u"Angaben Anlagenkonto"_s);
    EXPECT_FALSE(kind<QPushButton>(*fenster, u"Anlagenverwaltung"_s).isVisible());

    int geoeffnet = 0;
    coreui::registerAssetRegisterOpener([&](QWidget &parent) {
        EXPECT_EQ(&parent, fenster.get());
        ++geoeffnet;
    });
    // As with the loan terms, the function refers to a local variable. An empty function also
    // makes the button disappear again, since zweiteSeiteFuellen() shows it when an opener is set.
    const auto abmelden = qScopeGuard([] { coreui::registerAssetRegisterOpener({}); });
    // A new window is needed because the button's visibility is decided while the tab is being
    // filled; the window opened before the registration would keep it hidden.
    zweiteSeite(420);
    QPushButton &knopf = kind<QPushButton>(*fenster, u"Anlagenverwaltung"_s);
    ASSERT_TRUE(knopf.isVisible());
    EXPECT_EQ(knopf.text(), u"Anlagen-\nverwaltung"_s);
    QTest::mouseClick(&knopf, Qt::LeftButton);
    pumpen();
    EXPECT_EQ(geoeffnet, 1);
}

// The second tab of expense account 4000.
class AccountResultTabTest : public AccountWindowTest {
protected:
    void zweiteSeite(const QString &kostenstelle, const QString &data)
    {
        module->books().exec(u"UPDATE K SET Kostenstelle = ?, Data = ? WHERE Ktonr = 4000"_s,
                             QVariantList{kostenstelle, data});
        b1->K.refresh();
        zeigen(4000);
        kind<QTabWidget>(*fenster, u"PageControl1"_s).setCurrentIndex(1);
        pumpen();
    }
    QLineEdit &zeile(const QString &name) { return kind<QLineEdit>(*fenster, name); }
    QString text(const QString &name) { return zeile(name).text(); }
    // The button shows "H" for a credit budget, stored with a minus sign, and "S" otherwise. The
    // argument is a year or "Allgemein", whichever ends the button's name.
    QString seite(const QString &jahr)
    {
        return kind<QPushButton>(*fenster, u"Seite"_s + jahr).text();
    }
    // Selecting everything first makes the typed text replace the old value. The page reacts to
    // every key, so a value such as 100 passes through 1 and 10 on its way.
    void eintippen(const QString &name, const QString &text)
    {
        zeile(name).selectAll();
        QTest::keyClicks(&zeile(name), text);
        pumpen();
    }
    void nummer(const QString &liste, int n)
    {
        auto &box = kind<QComboBox>(*fenster, liste);
        box.setCurrentIndex(n);
        Q_EMIT box.activated(n);
        pumpen();
    }
    QString gespeichert(const QString &name) { return b1->K.fieldByName(name).asString(); }
};

TEST_F(AccountResultTabTest, CostAllocationBalancesToAHundred)
{
    zweiteSeite(QString(), QString());
    EXPECT_EQ(kind<QTabWidget>(*fenster, u"PageControl1"_s).tabText(1), u"Angaben Erfolgskonto"_s);
    EXPECT_EQ(text(u"Eintrag"_s), u"A0S0"_s);
    EXPECT_TRUE(kind<QComboBox>(*fenster, u"Art1"_s).currentText().startsWith(u"000"_s));
    EXPECT_EQ(text(u"ArtProzent1"_s), u"100"_s);
    EXPECT_EQ(text(u"StelleProzent1"_s), u"100"_s);
    EXPECT_EQ(text(u"ArtProzent2"_s), u"0"_s);

    nummer(u"Art1"_s, 3);
    nummer(u"Art2"_s, 7);
    eintippen(u"ArtProzent1"_s, u"60"_s);
    EXPECT_EQ(text(u"ArtProzent2"_s), u"40"_s);
    // The indexes 3 and 7 are stored as the numbers, each followed by its share: the typed 60
    // leaves 40 for the second row. The untouched second part is written with its single row 0 at
    // 100.
    EXPECT_EQ(gespeichert(u"Kostenstelle"_s), u"A3(60)7(40)S0(100)"_s);
    EXPECT_EQ(text(u"Eintrag"_s), u"A3(60)7(40)S0(100)"_s);

    // Five positive rows short of 100: the fifth takes the rest.
    const QStringList werte{u"10"_s, u"20"_s, u"30"_s, u"20"_s, u"10"_s};
    for (int i = 0; i < 5; ++i)
        zeile(u"ArtProzent"_s + QString::number(i + 1)).setText(werte[i]);
    // Filling the fields with setText() does not count as an edit, so nothing is balanced until
    // this signal. The five rows then add up to 90, and the missing 10 raises the fifth from 10 to
    // 20.
    Q_EMIT zeile(u"ArtProzent5"_s).textEdited(u"10"_s);
    pumpen();
    EXPECT_EQ(text(u"ArtProzent5"_s), u"20"_s);

    // A row after a full first row goes back to 0.
    eintippen(u"ArtProzent1"_s, u"100"_s);
    eintippen(u"ArtProzent2"_s, u"60"_s);
    EXPECT_EQ(text(u"ArtProzent1"_s), u"100"_s);
    EXPECT_EQ(text(u"ArtProzent2"_s), u"0"_s);
    // The rows that went back to 0 are left out of the stored text.
    EXPECT_EQ(gespeichert(u"Kostenstelle"_s), u"A3(100)S0(100)"_s);
}

TEST_F(AccountResultTabTest, ACreditBudgetAndTheDisplayCurrency)
{
    db::Database &books = module->books();
    books.exec(u"DELETE FROM emd WHERE art = 3"_s);
    books.exec(u"INSERT INTO emd (art, ab, texta, werta) VALUES (3, 0, 'EUR', 1),"
               u" (3, 999999, 'ZWEI', 2)"_s);
    zweiteSeite(QString(), u"[ETAT2015]-500"_s);
    EXPECT_EQ(text(u"Etat2015"_s), u"500"_s);
    EXPECT_EQ(seite(u"2015"_s), u"H"_s);
    EXPECT_EQ(seite(u"2016"_s), u"S"_s);
    EXPECT_EQ(kind<QComboBox>(*fenster, u"Waehrung"_s).currentText(), u"EUR"_s);
    waehlen(u"Waehrung"_s, u"ZWEI"_s);
    // The second currency has the factor 2, so the stored 500 is displayed as 1000. The sign is
    // not part of the field; it is shown by the button beside it.
    EXPECT_EQ(text(u"Etat2015"_s), u"1000"_s);
    // Only the display changed.
    EXPECT_EQ(b1->K.state(), db::DataSetState::Browse);
    EXPECT_EQ(gespeichert(u"Data"_s), u"[ETAT2015]-500"_s);
    // 1001 shown at factor 2 is 500.5, stored as the even neighbour.
    eintippen(u"Etat2015"_s, u"1001"_s);
    EXPECT_EQ(gespeichert(u"Data"_s), u"[ETAT2015]-500"_s);
    // The previous result equalled the old record, so this second entry is the one that proves
    // that typing is stored: 1004 divided by 2 is 502, and the credit side keeps its minus sign.
    eintippen(u"Etat2015"_s, u"1004"_s);
    EXPECT_EQ(gespeichert(u"Data"_s), u"[ETAT2015]-502"_s);
}

TEST_F(AccountResultTabTest, TheGeneralSideGoesToEveryYear)
{
    zweiteSeite(QString(), u"[ETAT]100[ETAT2015]-500[ETAT2016]300"_s);
    // The general button sets its new side for all years and does not flip each of them: 300 for
    // 2016 becomes -300, while -500 for 2015 stays negative. 1995 shows "H" as well but gets no
    // tag, as it has no amount.
    klick(*fenster, u"SeiteAllgemein"_s);
    for (const QString &jahr : {u"Allgemein"_s, u"1995"_s, u"2015"_s, u"2016"_s})
        EXPECT_EQ(seite(jahr), u"H"_s) << jahr.toStdString();
    EXPECT_EQ(gespeichert(u"Data"_s), u"[ETAT]-100[ETAT2015]-500[ETAT2016]-300"_s);
    klick(*fenster, u"Seite2016"_s);
    EXPECT_EQ(seite(u"2016"_s), u"S"_s);
    EXPECT_EQ(seite(u"2015"_s), u"H"_s);
    EXPECT_EQ(gespeichert(u"Data"_s), u"[ETAT]-100[ETAT2015]-500[ETAT2016]300"_s);
}

TEST_F(AccountResultTabTest, NextYearsBudgetIsKeptAndShownAgain)
{
    // Taken from the clock because the page must offer a field for the coming year whenever the
    // test runs.
    const QString naechstes = QString::number(QDate::currentDate().year() + 1);
    zweiteSeite(QString(), QString());
    eintippen(u"Etat"_s + naechstes, u"750"_s);
    klick(*fenster, u"Schliessen"_s);
    EXPECT_EQ(feld(4000, u"Data"_s).toString(), u"[ETAT"_s + naechstes + u"]750"_s);
    fenster.reset();
    zweiteSeite(QString(), feld(4000, u"Data"_s).toString());
    EXPECT_EQ(text(u"Etat"_s + naechstes), u"750"_s);
}

TEST_F(AccountAddressTabTest, TheConfirmationLetterMovesTheStatusToFollowUp)
{
    ScriptedPrintSetup druckdialog;
    coreui::setPrintSetupDialog(&druckdialog);
    report::testing::ScopedFakePrinter drucker;
    QTemporaryDir dir;
    drucker.printer.outputFile = dir.filePath(u"brief.pdf"_s);
    module->setpromptvordemdruck(true);
    module->seteinstellung(27, 0, u"die Muster GmbH"_s, QString());
    module->seteinstellung(76, 0, u"999"_s, QString());
    module->seteinstellung(78, 0, u"Volksbank"_s, QString());
    module->seteinstellung(79, 0, u"DE02120300000000202051"_s, QString());
    // The button for the letter is offered for status A, so the prepared record is changed from F
    // to A.
    datenSetzen(QString(meier).replace(u"[MREF]FABC-1"_s, u"[MREF]AABC-1"_s));
    zweiteSeite(10000);
    QPushButton &bestaetigung = kind<QPushButton>(*fenster, u"Mandatsbestaetigung"_s);
    ASSERT_TRUE(bestaetigung.isVisible());

    // A cancelled print setup must leave no trace: no sheet, the same status and a row that was
    // not even put into edit mode.
    druckdialog.accept = false;
    klick(*fenster, u"Mandatsbestaetigung"_s);
    EXPECT_EQ(drucker.printer.sheets, 0);
    EXPECT_EQ(zeile(u"Mandatsstatus"_s).text(), u"A"_s);
    EXPECT_EQ(b1->K.state(), db::DataSetState::Browse);

    druckdialog.accept = true;
    klick(*fenster, u"Mandatsbestaetigung"_s);
    EXPECT_EQ(drucker.printer.sheets, 1);
    EXPECT_EQ(report::testing::qpdfCheck(drucker.printer.outputFile), QString());
    // Joining the lines and collapsing the blanks lets a phrase match even where the letter breaks
    // it over two lines.
    const QString brief =
        report::testing::readPdfLayout(drucker.printer.outputFile).join(u' ').simplified();
    EXPECT_TRUE(brief.contains(u"IBAN: DE89 37040044 0532013000"_s)) << brief.toStdString();
    EXPECT_TRUE(brief.contains(u"Bankverbindung Volksbank"_s));
    EXPECT_TRUE(brief.contains(u"Mit freundlichen Grüßen die Muster GmbH"_s));
    EXPECT_EQ(zeile(u"Mandatsstatus"_s).text(), u"F"_s);
    EXPECT_FALSE(bestaetigung.isVisible());
    klick(*fenster, u"Schliessen"_s);
    EXPECT_TRUE(feld(10000, u"Data"_s).toString().contains(u"[MREF]FABC-1"_s));
    // The registered pointer refers to a local variable of this test, so it must not outlive it.
    coreui::setPrintSetupDialog(nullptr);
}

TEST_F(AccountAddressTabTest, TheMandateFormPrintsWithoutAReference)
{
    report::testing::ScopedFakePrinter drucker;
    QTemporaryDir dir;
    drucker.printer.outputFile = dir.filePath(u"formular.pdf"_s);
    // With the prompt switched off the form goes straight to the printer, so no scripted print
    // setup is needed here. No reference has been entered, and the form says so in words in its
    // place.
    module->setpromptvordemdruck(false);
    zweiteSeite(10000);
    tippen(u"Name1"_s, u"Meier"_s);
    klick(*fenster, u"Mandatserteilung"_s);
    EXPECT_EQ(drucker.printer.sheets, 1);
    const QString formular =
        report::testing::readPdfLayout(drucker.printer.outputFile).join(u' ').simplified();
    EXPECT_TRUE(formular.contains(u"Mandatsreferenz WIRD SEPARAT MITGETEILT"_s))
        << formular.toStdString();
    EXPECT_TRUE(formular.contains(u"SEPA-Lastschriftmandat"_s));
}

TEST_F(AccountAddressTabTest, BothSecondTabsFitTheSmallScreen)
{
    for (const int konto : {10000, 4000}) {
        zweiteSeite(konto);
        // The minimum size hint is the least space the layout asks for, so it shows whether the
        // window can be made small enough, whatever size it has at the moment. It is taken with
        // the second tab in front, once for a customer and once for an expense account.
        const QSize noetig = fenster->minimumSizeHint();
        EXPECT_LE(noetig.width(), 1366) << konto;
        EXPECT_LE(noetig.height(), 740) << konto;
        fenster.reset();
    }
}

} // namespace
} // namespace zelto::accounts
