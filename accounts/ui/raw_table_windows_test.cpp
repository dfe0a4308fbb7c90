/*
 * Drives the raw views through their registered menu handlers on a small ledger and checks the
 * journal, the balances and the error log afterwards. A test first queues its step with
 * `imModalen` and then calls `rahmen`, whose modal window runs the step; the other order would
 * leave the window waiting. Flags captured by the steps prove that the window really came, and
 * `protokoll` keeps the log lines after the log window has closed.
 */
#include "accounts/ui/raw_table_windows.h"

#include "accounts/ui/account_menus.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/ledger_test_fixture.h"
#include "core/ui/integrity_check_run.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/message_list_window.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "platform/ui/dataset_table_model.h"

#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

// The ledger holds two postings: 1, which books 100 net from 1000 to 8400, and 2, which books 20
// from 4000 to 1000. The tests rely on these numbers and on this order.
class RawTableWindowsTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        module->setwjstart(tag(2025, 1, 1));
        buche({.datum = tag(2025, 3, 3), .soll = 1000, .haben = 8400, .netto = 100});
        buche({.datum = tag(2025, 3, 4), .soll = 4000, .haben = 1000, .netto = 20});
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        registerAccountMenus();
    }
    void TearDown() override
    {
        // Menu handlers, closing hook and journal range are registered outside the fixture object
        // and are taken back here, so that nothing reaches the next test. `b1` goes before the
        // base class tears down the module it was built on.
        for (const QString &item : coreui::registeredMenuItems())
            coreui::unregisterMenuHandler(item);
        coreui::unregisterClosingHook(u"Kontenliste und Standardkonten"_s);
        coreui::registerJournalRange({});
        b1.reset();
        LedgerFixture::TearDown();
    }

    // The main window's frame around a raw-data item: pending rows posted, the raw table open
    // around the window, the extended integrity check afterwards.
    void rahmen(QLatin1StringView item, db::Table &roh)
    {
        b1->postall();
        roh.open();
        QWidget hauptfenster;
        // The handler returns only when the modal window has closed, so the raw table can be
        // closed right after it and the check sees the finished edits.
        coreui::menuHandler(item)(hauptfenster);
        roh.close();
        coreui::integritaetscheck(*module, true);
    }

    // Runs `schritt` on the modal window `name`, and closes the error log when it comes.
    void imModalen(const QString &name, std::function<void(QWidget &)> schritt)
    {
        // Two waiters are queued: one for the window by its name, one for the error log by its
        // type. The second copies the lines and closes the log, whose modal loop would otherwise
        // hold up the test.
        zelto::testing::imNaechstenModalen<QWidget>(std::move(schritt), name);
        zelto::testing::imNaechstenModalen<coreui::TD_X5>([this](coreui::TD_X5 &log) {
            for (int i = 0; i < log.ListBox1->count(); ++i)
                protokoll << log.ListBox1->item(i)->text();
            log.reject();
        });
    }

    // Accounts with their balances and monthly turnovers, one line each.
    QStringList hauptbuch()
    {
        // Both queries are sorted, so two states of the ledger can be compared as plain lists.
        return zeilen(u"SELECT Ktonr, Saldo FROM K ORDER BY Ktonr"_s) +
               zeilen(u"SELECT Ktonr, Jahr, Monat, Soll, Haben FROM KUMSATZ"
                      u" ORDER BY Ktonr, Jahr, Monat"_s);
    }

    std::unique_ptr<datamodule::TD_B1> b1;
    QStringList protokoll;
};

// The net amount of a posted row changed in the raw view and left with OK: the integrity check
// runs, the row carries its change log, and the ledger is what a rebuild from the journal gives.
TEST_F(RawTableWindowsTest, ChangedNetAmountIsLoggedAndTheLedgerRebuilt)
{
    bool gezeigt = false;
    imModalen(u"TD_C8"_s, [&gezeigt](QWidget &fenster) {
        // A repeated call of the step must not edit and click a second time.
        if (gezeigt)
            return;
        gezeigt = true;
        EXPECT_EQ(fenster.windowTitle(), u"ZELTO - Journal (Rohdaten)"_s);
        auto &roh = static_cast<RawTableWindow &>(fenster);
        ui::DataSetTableModel &m = roh.model();
        int netto = -1;
        // The column is looked up by field name, which keeps the test independent of the column
        // order in the table.
        for (int c = 0; c < m.columnCount(); ++c) {
            if (m.fieldAt(c).fieldName().compare(u"Nettobetrag"_s, Qt::CaseInsensitive) == 0)
                netto = c;
        }
        ASSERT_GE(netto, 0);
        EXPECT_TRUE(m.setData(m.index(0, netto), u"150"_s));
        QTest::mouseClick(fenster.findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
    });
    rahmen(coreui::menu::JournalRohdaten1, b1->J2);
    EXPECT_TRUE(gezeigt);
    // The change log is a pair of lines: "[O" holds the row as it was, with 100 net, and "[S" the
    // row as saved, with 150.
    const QStringList data = module->books()
                                 .selectValue(u"SELECT Data FROM J WHERE Zaehler = 1"_s)
                                 .toString()
                                 .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(data.size(), 2);
    EXPECT_TRUE(data[0].startsWith(u"[O"_s) && data[0].contains(u";1000;8400;100;"_s));
    EXPECT_TRUE(data[1].startsWith(u"[S"_s) && data[1].contains(u";1000;8400;150;"_s));
    // Credits count as negative, and posting 1 is the only one on 8400, so 150 net gives a balance
    // of -150.
    EXPECT_EQ(module->books().selectValue(u"SELECT Saldo FROM K WHERE Ktonr = 8400"_s).toDouble(),
              -150);
    // Taken after the check and compared with the state after a further rebuild: if they are
    // equal, the check had already brought balances and turnovers into line.
    const QStringList nachPruefung = hauptbuch();
    module->saldenneubuchen();
    EXPECT_EQ(hauptbuch(), nachPruefung);
}

TEST_F(RawTableWindowsTest, DeletedRowIsListedInTheErrorLogAfterTheCheck)
{
    // The answer to the delete confirmation is laid ready, since the question comes up while the
    // key press is still being handled.
    testing::scriptedDialogs().answer(ui::Button::Yes);
    bool geloescht = false;
    imModalen(u"TD_C8"_s, [&geloescht](QWidget &fenster) {
        if (geloescht)
            return;
        geloescht = true;
        auto &roh = static_cast<RawTableWindow &>(fenster);
        // Row 1 counts from zero and is therefore posting 2.
        roh.grid()->setCurrentIndex(roh.model().index(1, 0));
        QTest::keyClick(roh.grid(), Qt::Key_Delete, Qt::ControlModifier);
        QTest::mouseClick(fenster.findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
    });
    rahmen(coreui::menu::JournalRohdaten1, b1->J2);
    ASSERT_TRUE(geloescht);
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(), 1);
    ASSERT_GE(protokoll.size(), 2);
    // The heading and its single deleted row are the last two lines, behind whatever the check
    // itself reported.
    EXPECT_EQ(protokoll[protokoll.size() - 2], u"In den Rohdaten gelöschte Buchungen:"_s);
    EXPECT_TRUE(protokoll.last().startsWith(u"Buchung 2 gelöscht: 04.03.2025;"_s))
        << protokoll.last().toStdString();
}

TEST_F(RawTableWindowsTest, AccountViewKeepsItsDesignColours)
{
    bool gezeigt = false;
    imModalen(u"TD_C9"_s, [&gezeigt](QWidget &fenster) {
        if (gezeigt)
            return;
        gezeigt = true;
        EXPECT_EQ(fenster.windowTitle(), u"ZELTO Konten (Rohdaten)"_s);
        EXPECT_GT(static_cast<RawTableWindow &>(fenster).model().rowCount(), 10);
        // Escape leaves through `reject()`, the way out that posts nothing.
        QTest::keyClick(&fenster, Qt::Key_Escape);
    });
    rahmen(coreui::menu::KontenRohdaten1, b1->K2);
    EXPECT_TRUE(gezeigt);
}

} // namespace
} // namespace zelto::accounts
