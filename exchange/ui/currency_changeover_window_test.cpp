/*
 * Runs the changeover dialog, its two menu entries and the progress window against a small test
 * client and checks what they show, book and post. The fixture books three rows whose balances are
 * known, so the tests can compare labels and journal with worked numbers. Dialog tests either show
 * the window without blocking and click its buttons, or queue a step that runs once a menu handler
 * has opened the dialog modally. Menu handlers are registered for the whole process, so the tests
 * that register them take them out again at their end.
 */
#include "exchange/ui/changeover_menus.h"
#include "exchange/ui/changeover_progress_window.h"
#include "exchange/ui/currency_changeover_dialog.h"

#include "exchange/changeover/changeover_test_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/db/database.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "platform/ui/window_messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::testing {
namespace {

// The main window as the menu handlers see it: it records the messages posted to it.
class Hauptfenster : public QWidget, public ui::WindowMessageReceiver {
public:
    // Keeps the ids in the order of arrival, so a test can check both which messages came and that
    // no further one did.
    void windowMessage(const ui::WindowMessage &message) override { nachrichten << message.id; }
    QList<int> nachrichten;
};

class UmstellungFensterTest : public ChangeoverTest {
protected:
    void SetUp() override
    {
        ChangeoverTest::SetUp();
        dmUndEuro();
        // 2001 in DM: 8400 at -1.00, 4500 at 4.00, 1200 at -3.00; the capital account booked
        // against 9999 in 2002.
        zeile({tag(2001, 6, 15), 1200, 8400, 1.00, 1.00});
        // Account 1200 was debited 1.00 by the row before and is credited 4.00 here, which leaves
        // its -3.00; the three balances of 2001 add up to zero.
        zeile({tag(2001, 6, 16), 4500, 1200, 4.00, 4.00});
        zeile({tag(2002, 3, 17), 9999, kapitalkonto, 5.00, 5.00});
        neuBuchen();
    }
    // Runs `schritt` on the changeover dialog once it is shown modally.
    void imDialog(std::function<void(TUMSTELL &)> schritt)
    {
        // Only queues the step. It has to be called before the code that opens the dialog, because
        // that call does not return until the dialog is closed.
        zelto::testing::imNaechstenModalen<TUMSTELL>(std::move(schritt));
    }

    ui::ScriptedDialogs &dialoge = zelto::testing::scriptedDialogs();
};

TEST_F(UmstellungFensterTest, TestRunShowsTheSumAndEnablesTheChangeoverForAProfitAndLossAccount)
{
    TUMSTELL dialog(nullptr, *module);
    dialog.show();
    EXPECT_EQ(dialog.ComboBox4->currentText(), u"EUR"_s);
    EXPECT_EQ(dialog.Edit1->text(), routines::datumtext(tag(2002, 1, 1)));
    EXPECT_EQ(dialog.Label6->text(), u"Differenz (in EUR)"_s);
    EXPECT_FALSE(dialog.Button1->isEnabled());
    // Taken before the click, so that the comparison below proves the test run books nothing.
    const QStringList vorher = journal();

    dialog.Button2->click();
    EXPECT_EQ(dialog.StaticText1->text(), u"Alle"_s);
    // At 1.95583 DM to the euro the balances -1.00, 4.00 and -3.00 round to -0.51, 2.05 and -1.53.
    // Their sum is 0.01, where the DM amounts cancelled out.
    EXPECT_EQ(dialog.StaticText2->text(), u"0.0100000000"_s);
    EXPECT_EQ(dialog.Label8->text(), u"Ertragskonto für Umstellung"_s);
    EXPECT_EQ(journal(), vorher);

    const struct {
        QString konto;
        bool umstellung;
    } faelle[] = {{u"2480"_s, true}, {u"1200"_s, false}, {u"4711"_s, false}, {u""_s, false}};
    // The accepted account comes first, so the entries after it must also switch the button off
    // again.
    for (const auto &f : faelle) {
        dialog.Edit2->setText(f.konto);
        EXPECT_EQ(dialog.Button1->isEnabled(), f.umstellung) << f.konto.toStdString();
    }
    EXPECT_LE(dialog.width(), 1366);
    EXPECT_LE(dialog.height(), 768);
}

TEST_F(UmstellungFensterTest, AnInvalidDateChangesNothingNotEvenTheOpeningValues)
{
    // Sets an opening value directly in the table. A run that got past the date check could change
    // it without leaving a trace in the journal.
    module->books().exec(u"UPDATE K SET Ebwert = 1.0 WHERE Ktonr = 1200"_s);
    const QStringList vorher = journal();
    TUMSTELL dialog(nullptr, *module);
    dialog.show();
    // An accepted account is needed first: click() does nothing on a disabled button, and the date
    // would never be checked.
    dialog.Edit2->setText(u"2480"_s);
    dialog.Edit1->setText(u"32.13.2001"_s);
    dialoge.expectMessage(ui::MessageKind::Error, u"\"32.13.2001\" ist kein gültiges Datum"_s);
    dialog.Button1->click();
    EXPECT_EQ(dialog.Edit1->text(), routines::datumtext(routines::jahresanfang(routines::heute())));
    EXPECT_EQ(journal(), vorher);
    EXPECT_EQ(k(1200, u"Ebwert"_s), 1.0);
    EXPECT_FALSE(dialog.geaendert);
}

TEST_F(UmstellungFensterTest, TheChangeoverClosesTheDialogAndTheMainWindowReopensTheClient)
{
    registerChangeoverMenus();
    const int letzte = module->getlastj();
    // The step waits for the modal dialog that the menu handler opens below.
    imDialog([](TUMSTELL &d) {
        d.Edit2->setText(u"2480"_s);
        d.Button1->click();
    });
    Hauptfenster hauptfenster;
    coreui::menuHandler(coreui::menu::Waehrungsumstellung1)(hauptfenster);
    // Three rounding rows and the transfer row.
    EXPECT_EQ(module->getlastj(), letzte + 4);
    // The message to the main window is posted, not sent, so it arrives only when the event loop
    // runs.
    QCoreApplication::processEvents();
    EXPECT_EQ(hauptfenster.nachrichten, QList<int>{ui::WM_USER + 704});
    EXPECT_EQ(module->getwjstart(), tag(2001, 1, 1));
    coreui::unregisterMenuHandler(coreui::menu::Waehrungsumstellung1);
    coreui::unregisterMenuHandler(coreui::menu::Betraegeglaetten1);
}

TEST_F(UmstellungFensterTest, SmoothingShowsItsProgressWindowAndHidesTheAccountSheet)
{
    registerChangeoverMenus();
    StandInSheet sheet;
    // The amounts are stored divided by `euro`; multiplied back they are 10.004 net, 11.907 gross
    // and 1.903 tax, each with a fraction of a cent to smooth away.
    const int z = zeile(
        {tag(2024, 3, 1), 1200, 8400, 10.004 / euro, 11.907 / euro, 1.903 / euro, 1200, 3806});
    neuBuchen();
    Hauptfenster hauptfenster;
    coreui::menuHandler(coreui::menu::Betraegeglaetten1)(hauptfenster);
    EXPECT_NEAR(j(z, u"Nettobetrag"_s).toDouble() * euro, 10.00, 1e-9);
    EXPECT_NEAR(j(z, u"Bruttobetrag"_s).toDouble() * euro, 11.91, 1e-9);
    // Rounded alone, 1.903 would give 1.90. The expected 1.91 is the smoothed gross less the
    // smoothed net amount, 11.91 - 10.00.
    EXPECT_NEAR(j(z, u"Steuerbetrag"_s).toDouble() * euro, 1.91, 1e-9);
    EXPECT_TRUE(sheet.shown);
    // Unlike the changeover, smoothing does not ask the main window to open the client again.
    EXPECT_TRUE(hauptfenster.nachrichten.isEmpty());
    coreui::unregisterMenuHandler(coreui::menu::Waehrungsumstellung1);
    coreui::unregisterMenuHandler(coreui::menu::Betraegeglaetten1);
}

TEST_F(UmstellungFensterTest, ProgressWindowFollowsItsActions)
{
    QWidget owner;
    TWU fenster(&owner);
    fenster.fortschritt(0, 0);
    EXPECT_TRUE(fenster.isVisible());
    fenster.fortschritt(1, 4711);
    EXPECT_EQ(fenster.Label1->text(), u"Buchung"_s);
    EXPECT_EQ(fenster.Label2->text(), u"4711"_s);
    fenster.fortschritt(2, 0);
    EXPECT_EQ(fenster.Label1->text(), u"Journal wird intern neu gebucht..."_s);
    EXPECT_TRUE(fenster.Label2->text().isEmpty());
    // An action number the window does not know leaves the text of the last known one standing.
    fenster.fortschritt(7, 1);
    EXPECT_EQ(fenster.Label1->text(), u"Journal wird intern neu gebucht..."_s);
    fenster.fortschritt(3, 0);
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_EQ(fenster.size(), QSize(268, 168));
}

} // namespace
} // namespace zelto::exchange::testing
