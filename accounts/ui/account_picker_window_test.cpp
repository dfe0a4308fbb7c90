#include "accounts/ui/account_picker.h"

#include "accounts/ui/account_sheet_window.h"
#include "accounts/ui/stand_in_windows.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/ledger_test_fixture.h"
#include "core/ui/window_geometry.h"
#include "platform/db/table.h"
#include "platform/ui/window_messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

using testing::tasten;

using testing::StandInAccountWindow;
using testing::StandInMainWindow;

// The ledger fixture's accounts with matchcodes and positions, and a few more.
class AccountPickerTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        db::Database &books = module->books();
        // 20000 and 20001 differ only after "MUELLER", which makes the search for that prefix
        // meaningful. 11 and 13 share position 0, and the gap at 12 serves the nearest-key search.
        books.exec(
            u"INSERT INTO K (Ktonr, Ktoart, Matchcode, Bilpos, Saldo) VALUES"
            u" (11, 1, 'ELF', 0, 0), (13, 1, 'DREIZEHN', 0, 0),"
            u" (20000, 3, 'MUELLER GMBH', 130201, -250.5), (20001, 3, 'MUELLERS', 130201, 0),"
            u" (20002, 3, 'MAYER', 130201, 0), (20003, 3, 'NEUMANN', 130201, 0)"_s);
        // Touches only rows with an empty matchcode, so the six accounts above keep their values.
        // Account 70000, for example, gets position 170000.
        books.exec(u"UPDATE K SET Matchcode = UPPER(Bezeichnung), Bilpos = 100000 + Ktonr"
                   u" WHERE Matchcode = ''"_s);
        refresh();
        // Has to exist before a test creates a picker: the constructor of TD_J4 dereferences
        // datamodule::D_B1.
        b1 = std::make_unique<datamodule::TD_B1>(*module);
    }

    // The windows go before b1 because the picker's destructor still works on KLISTE. Leaving this
    // to the members' own destruction would be too late, as the fixture's TearDown() would already
    // have run.
    void TearDown() override
    {
        blatt.reset();
        picker.reset();
        b1.reset();
        LedgerFixture::TearDown();
    }

    static void pumpen()
    {
        // Several rounds, because handling one event can post another, such as an activation or
        // the message to the main window.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    TD_J4 &zeigen()
    {
        // A picker the test has already made is kept, so a test can prepare its Tag before the
        // first show.
        if (!picker)
            picker = std::make_unique<TD_J4>();
        picker->resize(800, 400);
        picker->show();
        picker->activateWindow();
        pumpen();
        return *picker;
    }

    // Finds widgets by object name, so the names set in the windows' code are part of what these
    // tests rely on.
    template <typename T> T &kind(QWidget &fenster, const QString &name)
    {
        T *w = fenster.findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return *w;
    }
    QLineEdit &suche() { return kind<QLineEdit>(*picker, u"Edit1"_s); }
    QPushButton &knopf(const QString &name) { return kind<QPushButton>(*picker, name); }
    // The table's current record and the grid's current row are read separately, so a test can
    // tell whether the two stay together.
    int aktuellesKonto() { return b1->KLISTE.fieldByName(u"Ktonr"_s).asInteger(); }
    int gridZeile() { return kind<QTableView>(*picker, u"DBGrid1"_s).currentIndex().row(); }

    // Adds to whatever the field holds. Real key input makes the search run on the prefixes too:
    // "12" searches for 1 first, then for 12.
    void tippen(const QString &text)
    {
        suche().setFocus();
        tasten(&suche(), text);
        pumpen();
    }

    std::unique_ptr<datamodule::TD_B1> b1;
    std::unique_ptr<TD_J4> picker;
    std::unique_ptr<TD_K1> blatt;
};

TEST_F(AccountPickerTest, TypingANumberSwitchesToNumberOrder)
{
    zeigen();
    QTest::mouseClick(&knopf(u"SpeedButton3"_s), Qt::LeftButton); // "Bilanzposition"
    pumpen();
    tippen(u"12"_s);
    EXPECT_TRUE(knopf(u"SpeedButton2"_s).isChecked()); // "Numerisch"
    // There is no account 12, so the nearest-key search stops at the next higher one.
    EXPECT_EQ(aktuellesKonto(), 13);
    // The switch of order calls setindex(false); with true, the first digit would be wiped as soon
    // as it changed the order.
    EXPECT_EQ(suche().text(), u"12"_s);
}

TEST_F(AccountPickerTest, TypingANameSwitchesToMatchcodeAndSearchesTransliterated)
{
    zeigen();
    QTest::mouseClick(&knopf(u"SpeedButton2"_s), Qt::LeftButton);
    pumpen();
    tippen(u"müller"_s);
    EXPECT_TRUE(knopf(u"SpeedButton1"_s).isChecked()); // "Matchcode"
    // "müller" is searched as "MUELLER". Both 20000 and 20001 begin with it, and "MUELLER GMBH"
    // sorts first because a space comes before "S".
    EXPECT_EQ(aktuellesKonto(), 20000);
    EXPECT_EQ(b1->KLISTE.fieldByName(u"Matchcode"_s).asString(), u"MUELLER GMBH"_s);
}

TEST_F(AccountPickerTest, ZeroCountsAsText)
{
    zeigen();
    QTest::mouseClick(&knopf(u"SpeedButton2"_s), Qt::LeftButton);
    pumpen();
    tippen(u"0"_s);
    // "0" does parse as a number, but suchen() chooses by the value, and 0 takes the same branch
    // as text.
    EXPECT_TRUE(knopf(u"SpeedButton1"_s).isChecked());
}

TEST_F(AccountPickerTest, ArrowAndPageKeysMoveTheGridNeverPastTheEnds)
{
    zeigen();
    QTest::mouseClick(&knopf(u"SpeedButton2"_s), Qt::LeftButton);
    pumpen();
    tippen(u"20003"_s); // the fourth row from the end
    ASSERT_EQ(aktuellesKonto(), 20003);
    const int letzte = b1->KLISTE.recordCount() - 1;
    // A page is ten rows and only three follow, so this move has to be cut off at the last row.
    QTest::keyClick(&suche(), Qt::Key_PageDown);
    pumpen();
    EXPECT_EQ(aktuellesKonto(), 70000);
    EXPECT_EQ(gridZeile(), letzte);
    // The previous key gave the focus to the grid. Taking it back lets the later hasFocus() check
    // prove that the next key moves it again.
    suche().setFocus();
    QTest::keyClick(&suche(), Qt::Key_PageDown);
    pumpen();
    EXPECT_EQ(aktuellesKonto(), 70000);
    EXPECT_EQ(gridZeile(), letzte);
    EXPECT_TRUE(kind<QTableView>(*picker, u"DBGrid1"_s).hasFocus());
    suche().setFocus();
    QTest::keyClick(&suche(), Qt::Key_Up);
    pumpen();
    EXPECT_EQ(gridZeile(), letzte - 1);
    // Without this, "11" would be appended to "20003". Emptying the field does not move the list,
    // since suchen() returns at once on empty text.
    suche().clear();
    tippen(u"11"_s);
    ASSERT_EQ(aktuellesKonto(), 11);
    suche().setFocus();
    QTest::keyClick(&suche(), Qt::Key_PageUp);
    pumpen();
    EXPECT_EQ(aktuellesKonto(), 11);
    EXPECT_EQ(gridZeile(), 0);
}

TEST_F(AccountPickerTest, BalanceAndLastBookingShownByTheirRules)
{
    zeigen();
    tippen(u"20000"_s);
    auto &grid = kind<QTableView>(*picker, u"DBGrid1"_s);
    const int zeile = gridZeile();
    QStringList zellen;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        zellen << grid.model()->index(zeile, c).data().toString();
    // In the order of the grid's columns: the E-Bilanz position and the name were never filled in,
    // no last booking reads "nicht benutzt", and the balance -250.5 appears without its sign,
    // marked "H".
    EXPECT_EQ(zellen, (QStringList{u"20000"_s, u"130201"_s, u""_s, u""_s, u"nicht benutzt"_s,
                                   u"250,50 H"_s}));
}

// A client file without the position indexes: choosing the orders adds them and sorts by them;
// "E-Bilanz" at closing stores no order bit, and a picker created again opens by matchcode.
TEST_F(AccountPickerTest, MissingPositionIndexesAreCreatedAndEBilanzIsNotKept)
{
    db::Database &books = module->books();
    for (const db::IndexDef &index : books.tableDef(u"K"_s).indexes) {
        // Matched by leading field, so the indexes go whatever they are called.
        if (index.fields.startsWith(u"Bilpos"_s, Qt::CaseInsensitive) ||
            index.fields.startsWith(u"NewBilpos"_s, Qt::CaseInsensitive))
            books.deleteIndex(u"K"_s, index.name);
    }
    zeigen();
    QTest::mouseClick(&knopf(u"SpeedButton3"_s), Qt::LeftButton);
    pumpen();
    EXPECT_NE(books.tableDef(u"K"_s).findIndex(u"Kbilpos"_s), nullptr);
    b1->KLISTE.first();
    // 13 has position 0 as well; the lower account number comes first.
    EXPECT_EQ(aktuellesKonto(), 11); // position 0 first
    b1->KLISTE.last();
    EXPECT_EQ(aktuellesKonto(), 70000); // position 170000 last
    QTest::mouseClick(&knopf(u"SpeedButton4"_s), Qt::LeftButton);
    pumpen();
    EXPECT_NE(books.tableDef(u"K"_s).findIndex(u"Knewbilpos"_s), nullptr);
    EXPECT_EQ(b1->KLISTE.indexFields(), (QStringList{u"NewBilpos"_s, u"Ktonr"_s}));
    QTest::mouseClick(&knopf(u"Button2"_s), Qt::LeftButton); // "Schließen"
    pumpen();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(coreui::formTag(*picker), 0);

    picker = std::make_unique<TD_J4>();
    // The constructor writes TagNumerisch. Without this line the show handler would press
    // "Numerisch" instead of leaving the initial "Matchcode" button down.
    coreui::setFormTag(*picker, 0); // as the form-geometry store restores it
    zeigen();
    EXPECT_TRUE(knopf(u"SpeedButton1"_s).isChecked());
    EXPECT_EQ(b1->KLISTE.indexFields(), (QStringList{u"Matchcode"_s}));
}

TEST_F(AccountPickerTest, TakingOverIntoTheAccountSheet)
{
    // Created but not shown: the sheet's button has to bring it up and register the sheet as
    // caller.
    picker = std::make_unique<TD_J4>();
    blatt = std::make_unique<TD_K1>();
    blatt->resize(900, 600);
    blatt->show();
    pumpen();
    QTest::mouseClick(&kind<QPushButton>(*blatt, u"Button1"_s), Qt::LeftButton); // "Konto"
    pumpen();
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->aufrufer, blatt.get());
    tippen(u"1200"_s);
    QTest::mouseClick(&knopf(u"Button1"_s), Qt::LeftButton); // "Übernehmen"
    pumpen();
    EXPECT_TRUE(blatt->isVisible());
    // With no account maintenance window open, uebernehmen() goes on to the caller, recognises a
    // TD_K1 and calls its kontoZeigen().
    EXPECT_EQ(blatt->kontonummer(), 1200);
    EXPECT_EQ(kind<QLineEdit>(*blatt, u"Edit1"_s).text(), u"1200"_s);
    EXPECT_TRUE(picker->isVisible()); // open for further accounts
}

TEST_F(AccountPickerTest, AccountSheetKeysOpenThePickerInTheirOrder)
{
    picker = std::make_unique<TD_J4>();
    blatt = std::make_unique<TD_K1>();
    blatt->show();
    blatt->activateWindow();
    pumpen();
    const struct {
        QKeyCombination taste;
        QString knopf;
    } faelle[] = {
        {Qt::SHIFT | Qt::Key_F10, u"SpeedButton3"_s},
        {Qt::SHIFT | Qt::Key_F4, u"SpeedButton2"_s},
        {Qt::SHIFT | Qt::Key_F5, u"SpeedButton1"_s},
        {Qt::SHIFT | Qt::Key_F6, u"SpeedButton1"_s},
    };
    for (const auto &fall : faelle) {
        picker->hide();
        // Leftover text shows that opening clears the field. Setting it also runs suchen(), which
        // presses "Matchcode", so Shift+F10 and Shift+F4 must change the order themselves.
        suche().setText(u"xyz"_s);
        blatt->activateWindow();
        pumpen();
        QTest::keyClick(blatt.get(), fall.taste.key(), fall.taste.keyboardModifiers());
        pumpen();
        ASSERT_TRUE(picker->isVisible()) << fall.knopf.toStdString();
        EXPECT_TRUE(knopf(fall.knopf).isChecked()) << fall.knopf.toStdString();
        EXPECT_TRUE(suche().text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), &suche());
        EXPECT_EQ(picker->aufrufer, blatt.get());
    }
    picker->hide();
    blatt->activateWindow();
    pumpen();
    // For F4 without Shift only the opening is checked, not the order.
    QTest::keyClick(blatt.get(), Qt::Key_F4);
    pumpen();
    EXPECT_TRUE(picker->isVisible());
}

TEST_F(AccountPickerTest, TakingOverIntoTheMainWindowPostsTheAccount)
{
    // Dies before TearDown() frees the picker; aufrufer is a QPointer and becomes null by itself.
    StandInMainWindow hauptfenster;
    zeigen();
    picker->oeffnen(&hauptfenster, Kontenordnung::Numerisch, u"8400"_s);
    pumpen();
    QTest::mouseClick(&knopf(u"Button1"_s), Qt::LeftButton);
    pumpen();
    // The message is posted, not sent, so it arrives only during pumpen(). The values are the
    // account number and the fixed second parameter 0.
    EXPECT_EQ(hauptfenster.empfangen, (QStringList{u"8400/0"_s}));
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(b1->K.fieldByName(u"Ktonr"_s).asInteger(), 8400);
}

TEST_F(AccountPickerTest, AnOpenAccountWindowShowsTheAccountAndThePickerCloses)
{
    StandInAccountWindow kontofenster;
    zeigen();
    picker->oeffnen(&kontofenster, Kontenordnung::Numerisch, u"1210"_s);
    pumpen();
    QTest::keyClick(&suche(), Qt::Key_Return); // "Übernehmen" is the default button
    pumpen();
    // K is placed on the account before the window is told, so kontoGewaehlt() needs no argument.
    // The picker closes in that same step, unlike with the other two callers.
    EXPECT_EQ(kontofenster.gezeigt, 1);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(b1->K.fieldByName(u"Ktonr"_s).asInteger(), 1210);
}

} // namespace
} // namespace zelto::accounts
