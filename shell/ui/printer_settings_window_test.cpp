/*
 * Drives the printer settings dialog mostly the way a user reaches it, through druckerauswahl or
 * the menu handler, with fake printers and a fake report printer. Because the dialog is modal,
 * each action on it is arranged beforehand and runs while it is open. Stored choices are then read
 * back from the user's books and compared with what the fixture had saved.
 */
#include "shell/ui/printer_settings_dialog.h"

#include "core/datamodule/test_client.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/db/database.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "shell/ui/main_window_test_support.h"
#include "shell/ui/settings_menus.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;

// The index is the print kind, 0 to 4. Neighbouring kinds differ, so a page that used the kind
// next to its own would be noticed.
const QStringList gespeichert{u"Laser"_s, u"PDF"_s, u"Fax Büro"_s, u"Laser"_s, u"PDF"_s};

class PrinterSettingsTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the storeprinter calls below need its module.
        OpenClientTest::SetUp();
        zelto::testing::fakePrinters().setPrinterNames({u"Laser"_s, u"PDF"_s, u"Fax Büro"_s});
        report::setReportPrinter(&fake);
        for (int art = 0; art < 5; ++art)
            module->storeprinter(art, gespeichert[art]);
    }
    void TearDown() override
    {
        // The fake is a member of this fixture, so it is unregistered before it is destroyed;
        // otherwise the global pointer would dangle.
        report::setReportPrinter(nullptr);
        OpenClientTest::TearDown();
    }
    QString drucker(int art)
    {
        // Reads the table directly instead of asking the module, so the test sees what was really
        // saved; kind 4, for example, is the row with art 21004.
        return module->userBooks()
            .selectValue(u"SELECT textb FROM eud WHERE art = ?"_s, QVariantList{21000 + art})
            .toString();
    }
    // The menu's printer selection; `tun` acts on the dialog while it is shown.
    bool auswahl(const std::function<void(TDrucker &)> &tun)
    {
        // Stays false when druckerauswahl returns without opening the dialog, which is how callers
        // tell the two cases apart.
        bool gezeigt = false;
        const QPointer<QTimer> wache =
            zelto::testing::imNaechstenModalen<TDrucker>([&](TDrucker &dialog) {
                gezeigt = true;
                tun(dialog);
                // Without this click the modal dialog would stay open and druckerauswahl would not
                // return.
                dialog.findChild<QPushButton *>(u"BitBtn1"_s)->click();
            });
        druckerauswahl(nullptr);
        // Removes a timer still waiting for a dialog, as its callback refers to locals of this
        // function. If the timer is already gone, the QPointer is null and the delete does
        // nothing.
        delete wache.data();
        return gezeigt;
    }

    report::testing::FakeReportPrinter fake;
};

TEST(PrinterCapabilities, SeveralCopiesOnlyOnRealPrinters)
{
    // The match is case-sensitive: "cups-pdf" contains "pdf", but "Pdf-Drucker" and "Tiff" contain
    // none of the listed spellings and therefore count as real printers.
    const struct {
        QString name;
        bool kopien;
    } cases[] = {
        {u"HP LaserJet"_s, true},   {u"Microsoft XPS Document Writer"_s, false},
        {u"Brother fax"_s, false},  {u"Fax Büro"_s, false},
        {u"FAX"_s, false},          {u"OneNote"_s, false},
        {u"TIFF-Drucker"_s, false}, {u"cups-pdf"_s, false},
        {u"Pdf-Drucker"_s, true},   {u"Tiff"_s, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mehrereKopien(c.name), c.kopien) << c.name.toStdString();
}

TEST_F(PrinterSettingsTest, EveryPageShowsThePrinterOfItsKindAndAClickStoresIt)
{
    const bool gezeigt = auswahl([](TDrucker &d) {
        EXPECT_EQ(d.seiten()->currentIndex(), 4);
        EXPECT_EQ(d.seiten()->tabText(4), u"Listen"_s);
        for (int art = 0; art < 5; ++art) {
            // A failed ASSERT leaves only this lambda; auswahl still presses OK afterwards, so the
            // dialog closes.
            ASSERT_TRUE(d.liste(art)->currentItem()) << art;
            EXPECT_EQ(d.liste(art)->currentItem()->text(), gespeichert[art]) << art;
        }
        // Kind 4 holds "PDF", which makes no copies itself; kind 3 holds "Laser", which does.
        EXPECT_FALSE(d.kopien(4)->isChecked());
        d.seiten()->setCurrentIndex(3);
        EXPECT_TRUE(d.kopien(3)->isChecked());
        // The box only shows: a click puts it back.
        d.kopien(3)->click();
        EXPECT_TRUE(d.kopien(3)->isChecked());

        d.seiten()->setCurrentIndex(1);
        QListWidget *formulare = d.liste(1);
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the list. Row 2 is "Fax Büro", while this page started on "PDF".
        const QRect zeile = formulare->visualItemRect(formulare->item(2));
        QTest::mouseClick(formulare->viewport(), Qt::LeftButton, {}, zeile.center());
        EXPECT_FALSE(d.kopien(1)->isChecked());
        EXPECT_EQ(d.aktuellerDrucker(), u"Fax Büro"_s);
    });
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(drucker(1), u"Fax Büro"_s);
    EXPECT_EQ(fake.printerName(), u"Fax Büro"_s);
    // The printer current when the dialog closes is the general one.
    EXPECT_EQ(drucker(0), u"Fax Büro"_s);
    // Kinds 2 and 4 keep their values from SetUp; kind 2 held "Fax Büro" before the click.
    EXPECT_EQ(drucker(2), u"Fax Büro"_s);
    EXPECT_EQ(drucker(4), u"PDF"_s);
}

TEST_F(PrinterSettingsTest, ClosingWithoutAChoiceLeavesEveryKindAsItWas)
{
    // Closing stores kind 0 even without a choice, so this holds only as long as the dialog starts
    // with the general printer as the current one.
    EXPECT_TRUE(auswahl([](TDrucker &) {}));
    for (int art = 0; art < 5; ++art)
        EXPECT_EQ(drucker(art), gespeichert[art]) << art;
}

TEST_F(PrinterSettingsTest, APrinterAddedInFrontLeavesEveryKindOnItsPrinter)
{
    // The new name shifts the others down a row, "Laser" from 0 to 1; a choice remembered by row
    // instead of by name would now show the wrong printer.
    zelto::testing::fakePrinters().setPrinterNames({u"Neu"_s, u"Laser"_s, u"PDF"_s, u"Fax Büro"_s});
    EXPECT_TRUE(auswahl([](TDrucker &d) {
        for (int art = 0; art < 5; ++art)
            EXPECT_EQ(d.liste(art)->currentItem()->text(), gespeichert[art]) << art;
    }));
    for (int art = 0; art < 5; ++art)
        EXPECT_EQ(drucker(art), gespeichert[art]) << art;
}

TEST_F(PrinterSettingsTest, WithoutAPrinterOnlyTheMessage)
{
    zelto::testing::fakePrinters().setPrinterNames({});
    zelto::testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Information,
        u"Richten Sie bitte unter Windows einen beliebigen Drucker ein!"_s);
    // druckerauswahl returns after the message, before it creates a TDrucker.
    EXPECT_FALSE(auswahl([](TDrucker &) {}));
}

TEST_F(PrinterSettingsTest, ManyPrintersStillFitALaptopScreen)
{
    QStringList viele;
    // Forty names are twice the 20 rows the dialog reserves at most, so the height limit takes
    // effect.
    for (int i = 0; i < 40; ++i)
        viele << u"Drucker %1"_s.arg(i);
    zelto::testing::fakePrinters().setPrinterNames(viele);
    for (const QStringList &liste : {QStringList{u"Laser"_s}, viele}) {
        zelto::testing::fakePrinters().setPrinterNames(liste);
        TDrucker dialog;
        dialog.show();
        dialog.move(0, 0);
        // Lets the layout and the window frame settle before they are measured.
        QApplication::processEvents();
        EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(dialog.frameGeometry()))
            << dialog.frameGeometry().height();
        auto *ok = dialog.findChild<QPushButton *>(u"BitBtn1"_s);
        EXPECT_TRUE(ok->isVisible());
        // Checks the lower edge of the button in screen coordinates, as OK has to remain
        // reachable.
        EXPECT_LE(ok->mapToGlobal(QPoint(0, ok->height())).y(), 768);
        if (liste.size() == 1) {
            EXPECT_FALSE(dialog.liste(0)->verticalScrollBar()->isVisible());
        }
    }
}

TEST_F(PrinterSettingsTest, TheMenuItemOpensTheDialog)
{
    registerSettingsMenus();
    EXPECT_TRUE(coreui::hasMenuHandler(coreui::menu::Druckerauswahl1));
    QWidget hauptfenster;
    // Arranged before the handler is called, because the handler blocks until the dialog closes.
    zelto::testing::erwarteModalen<TDrucker>([](TDrucker &dialog) { dialog.close(); });
    coreui::menuHandler(coreui::menu::Druckerauswahl1)(hauptfenster);
}

class GeneralPrinterTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        // As above, the registered pointer must not outlive the fixture's fake.
        report::setReportPrinter(nullptr);
        MainWindowTest::TearDown();
    }
    report::testing::FakeReportPrinter fake;
};

TEST_F(GeneralPrinterTest, TheMainWindowSelectsTheGeneralPrinterWhenShown)
{
    zelto::testing::fakePrinters().setPrinterNames({u"Laser"_s, u"PDF"_s});
    report::setReportPrinter(&fake);
    module->storeprinter(0, u"Laser"_s);
    module->storeprinter(4, u"PDF"_s);
    // The fake starts on "PDF", so finding "Laser" afterwards shows that opening the window made
    // the selection.
    fake.name = u"PDF"_s;
    zeigen();
    EXPECT_EQ(fake.printerName(), u"Laser"_s);
}

} // namespace
} // namespace zelto::shell
