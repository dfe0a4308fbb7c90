/*
 * Drives the dialog by keys and clicks on a test client and reads the stored rows straight from
 * the table. The helpers tippen and land type into a cell and choose a state; zeilen shows what
 * the grid holds, gespeichert what the books hold. Comparing the two tells shown rows from stored
 * ones. Expected messages are registered before the action that raises them, because a message is
 * modal.
 */
#include "vat/ui/eu_rates_window.h"

#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "vat/ui/menu_registration.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::vat {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;

class EuRatesWindowTest : public datamodule::OpenClientTest {
protected:
    void TearDown() override
    {
        // The dialog refers to the client module, so it goes before the base class tears down.
        fenster.reset();
        OpenClientTest::TearDown();
    }

    TEUSteuer &zeigen()
    {
        fenster = std::make_unique<TEUSteuer>(*module);
        fenster->show();
        fenster->activateWindow();
        // The keys need a focus widget, which exists once the window is active.
        EXPECT_TRUE(QTest::qWaitFor([this] { return fenster->isActiveWindow(); }));
        return *fenster;
    }

    // F2, the text, Enter in a cell of the grid.
    void tippen(int zeile, int spalte, const QString &text)
    {
        QTableWidget &grid = *fenster->Grid1;
        grid.setFocus();
        grid.setCurrentCell(zeile, spalte);
        // F2 opens the cell's editor, which then has the focus and is found through it.
        QTest::keyClick(&grid, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // Typing replaces the selected text; without this it could be added to the old one.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The cell takes the text after the key.
        QCoreApplication::processEvents();
    }
    // The state chosen in the list by keys.
    void land(const QString &text)
    {
        // Steps one state per key, and each step stores the rows left and loads the next state.
        // The rows shown must be storable: a refused change puts the list back, and the loop would
        // not end.
        QComboBox &liste = *fenster->ComboBox1;
        liste.setFocus();
        const int ziel = liste.findText(text);
        ASSERT_GE(ziel, 0);
        while (liste.currentIndex() != ziel)
            QTest::keyClick(&liste, liste.currentIndex() < ziel ? Qt::Key_Down : Qt::Key_Up);
    }
    QStringList zeilen() const
    {
        QStringList result;
        const QTableWidget &grid = *fenster->Grid1;
        for (int z = 0; z < grid.rowCount(); ++z) {
            QStringList zellen;
            // A cell without an item counts as empty, so the empty last row reads "||".
            for (int s = 0; s < 3; ++s)
                zellen << (grid.item(z, s) ? grid.item(z, s)->text() : QString());
            result << zellen.join(u'|');
        }
        return result;
    }
    // The rates of a state are stored under 200 plus its number: 201 for Belgium, 220 for Austria.
    // The general rate is read as a number and the reduced one as text, both as fractions.
    QStringList gespeichert(int art)
    {
        db::Query q(module->books(), u"SELECT ab, werta, texta FROM emd WHERE art = :art"
                                     u" ORDER BY ab"_s);
        q.setParam(u"art"_s, art);
        q.open();
        QStringList result;
        for (; !q.eof(); q.next())
            result << u"%1 %2 %3"_s.arg(routines::datumttmmjjjj(q.field(0).asInteger()))
                          .arg(q.field(1).asFloat())
                          .arg(q.field(2).asString());
        return result;
    }

    std::unique_ptr<TEUSteuer> fenster;
};

TEST_F(EuRatesWindowTest, NewRatesForAustriaAreStoredByOk)
{
    TEUSteuer &f = zeigen();
    EXPECT_EQ(f.windowTitle(), u"MWSt-Sätze in der EU"_s);
    EXPECT_EQ(f.ComboBox1->currentText(), u"BE Belgien"_s);
    EXPECT_EQ(f.ComboBox1->count(), 28);
    EXPECT_EQ(f.ComboBox1->itemText(27), u"UK Vereinigtes Königreich"_s);
    land(u"AT Österreich"_s);
    EXPECT_EQ(zeilen(), QStringList({u"01.01.2015|20|10"_s, u"||"_s}));
    tippen(1, 0, u"01.07.2025"_s);
    tippen(1, 1, u"20"_s);
    tippen(1, 2, u"8"_s);
    // The date typed into row 1 has added a new empty row; the two rates add no further one.
    EXPECT_EQ(f.Grid1->rowCount(), 3);
    f.Button1->click();
    EXPECT_FALSE(f.isVisible());
    // Percents become fractions: 20 is stored as 0.2 and 8 as "0,08".
    EXPECT_EQ(gespeichert(220), QStringList({u"01.01.2015 0.2 0,10"_s, u"01.07.2025 0.2 0,08"_s}));
}

TEST_F(EuRatesWindowTest, SwitchingStatesStoresTheRowsLeftAndTheCloseBoxDiscards)
{
    TEUSteuer &f = zeigen();
    EXPECT_EQ(zeilen(), QStringList({u"01.01.2015|21|6"_s, u"||"_s}));
    // A changed date adds a row and keeps the old one; new rates of a date overwrite it.
    tippen(0, 0, u"01.01.2016"_s);
    // Row 0 now carries the date 2016, so the old date is typed again below it, with 12 in place
    // of 6. The query sorts by date, which reverses the order in the grid.
    tippen(1, 0, u"01.01.2015"_s);
    tippen(1, 1, u"21"_s);
    tippen(1, 2, u"12"_s);
    land(u"BG Bulgarien"_s);
    EXPECT_EQ(zeilen(), QStringList({u"01.01.2015|20|9"_s, u"||"_s}));
    EXPECT_EQ(gespeichert(201),
              QStringList({u"01.01.2015 0.21 0,12"_s, u"01.01.2016 0.21 0,06"_s}));

    tippen(1, 0, u"01.01.2026"_s);
    tippen(1, 1, u"22"_s);
    tippen(1, 2, u"9"_s);
    // The row for 2026 was complete and could have been stored, yet the books keep just the old
    // one.
    f.reject();
    EXPECT_EQ(gespeichert(202), QStringList{u"01.01.2015 0.2 0,09"_s});
}

TEST_F(EuRatesWindowTest, ARowWithADateButNoRateIsNamedAndKeepsTheDialog)
{
    TEUSteuer &f = zeigen();
    tippen(1, 0, u"01.01.2026"_s);
    // The reduced rate is left empty, which is what the message complains about.
    tippen(1, 1, u"22"_s);
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"Für den 01.01.2026 fehlt ein gültiger Steuersatz. Bitte geben Sie "
        u"den allgemeinen und den ermäßigten Satz in Prozent an."_s);
    f.Button1->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Grid1->currentRow(), 1);
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"Für den 01.01.2026 fehlt ein gültiger Steuersatz. Bitte geben Sie "
        u"den allgemeinen und den ermäßigten Satz in Prozent an."_s);
    f.ComboBox1->setFocus();
    // A single key instead of land, because this change is meant to be refused.
    QTest::keyClick(f.ComboBox1, Qt::Key_Down);
    // The list is back on the state whose row is at fault, so the missing rate can be filled in
    // below.
    EXPECT_EQ(f.ComboBox1->currentText(), u"BE Belgien"_s);
    tippen(1, 2, u"6"_s);
    f.Button1->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(gespeichert(201),
              QStringList({u"01.01.2015 0.21 0,06"_s, u"01.01.2026 0.22 0,06"_s}));
}

TEST_F(EuRatesWindowTest, ACostCentreOfNumber210NeverShowsAsARate)
{
    // Cost centre 10 and state 10, Croatia, share the number 210. The cost centre has 0 in ab,
    // while rates carry a date there.
    module->books().exec(u"INSERT INTO emd (art, ab, texta, textb, descr)"
                         u" VALUES (210, 0, 'Werkstatt', 'Werkstatt', 'Kostenstelle')"_s);
    TEUSteuer &f = zeigen();
    land(u"HR Kroatien"_s);
    EXPECT_EQ(zeilen(), QStringList({u"01.01.2015|25|5"_s, u"||"_s}));
    tippen(1, 0, u"01.01.2026"_s);
    tippen(1, 1, u"25"_s);
    tippen(1, 2, u"13"_s);
    f.Button1->click();
    // Storing the rates has left the cost centre and its name in place.
    EXPECT_EQ(module->getkostenstellekontenname(10, false), u"Werkstatt"_s);
    // With ab above 0 the cost centre is not counted: the row of 2015 and the new one of 2026
    // remain.
    EXPECT_EQ(module->books()
                  .selectValue(u"SELECT COUNT(*) FROM emd WHERE art = 210 AND ab > 0"_s)
                  .toInt(),
              2);
}

TEST_F(EuRatesWindowTest, TheMenuEntryShowsTheDialog)
{
    registerVatMenus();
    QWidget hauptfenster;
    QString gesehen;
    // Set up before the menu call, which does not return while the modal dialog is open. The name
    // is noted while the dialog exists and compared after it has closed.
    zelto::testing::erwarteModalen<QDialog>([&](QDialog &dialog) {
        gesehen = dialog.objectName();
        dialog.reject();
    });
    coreui::menuHandler(coreui::menu::EUSteuersaetze1)(hauptfenster);
    EXPECT_EQ(gesehen, u"TEUSteuer"_s);
}

} // namespace
} // namespace zelto::vat
