// The settings items of the main window open their dialogs as a user first sees them: with the
// form-geometry store in place, at their natural size, whole on a 1366 x 768 screen.
#include "shell/ui/settings_menus.h"

#include "core/datamodule/form_sizes.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/small_screen.h"
#include "platform/testing/test_seams.h"
#include "shell/ui/main_window_test_support.h"

#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;

using zelto::testing::laptop;

class SettingsMenusTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        registerSettingsMenus();
        groessen = std::make_unique<datamodule::TSizes>(module->userBooks());
    }
    void TearDown() override
    {
        groessen.reset();
        for (const QLatin1StringView name :
             {coreui::menu::Mandant1, coreui::menu::Benutzung1, coreui::menu::Wirtschaftsjahr1,
              coreui::menu::Druckerauswahl1})
            coreui::unregisterMenuHandler(name);
        MainWindowTest::TearDown();
    }

    std::unique_ptr<datamodule::TSizes> groessen;
};

// Every page of the dialog (a dialog without pages is its own page) is whole and its OK button
// can be reached.
void pruefen(QDialog &dialog)
{
    dialog.move(0, 0);
    QList<QWidget *> seiten{nullptr};
    QTabWidget *reiter = dialog.findChild<QTabWidget *>(u"PageControl1"_s);
    for (int i = 0; reiter && i < reiter->count(); ++i) {
        if (reiter->isTabVisible(i))
            seiten << reiter->widget(i);
    }
    for (QWidget *seite : seiten) {
        if (seite)
            reiter->setCurrentWidget(seite);
        QApplication::processEvents();
        SCOPED_TRACE(reiter && seite ? reiter->tabText(reiter->indexOf(seite)).toStdString() : "");
        // The test screen is smaller than a laptop's: there the dialog is fitted onto it.
        const QSize natuerlich = dialog.sizeHint()
                                     .boundedTo(dialog.screen()->geometry().size())
                                     .expandedTo(dialog.minimumSizeHint());
        EXPECT_GE(dialog.width(), natuerlich.width());
        EXPECT_GE(dialog.height(), natuerlich.height());
        EXPECT_TRUE(laptop.contains(dialog.frameGeometry()))
            << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height();
        auto *ok = dialog.findChild<QPushButton *>(u"BitBtn1"_s);
        ASSERT_TRUE(ok);
        EXPECT_TRUE(ok->isVisible());
        EXPECT_TRUE(laptop.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    }
}

TEST_F(SettingsMenusTest, EveryDialogOpensWholeAtItsNaturalSize)
{
    zelto::testing::fakePrinters().setPrinterNames({u"Laser"_s, u"PDF"_s, u"Fax Büro"_s});
    module->setgsform(210);
    zeigen();
    const struct {
        const char *name;
        std::function<void()> oeffnen;
        const char *dialog;
    } faelle[] = {
        {"Mandant...", [this] { fenster->ausfuehren(coreui::menu::Mandant1); }, "TD_V1"},
        {"Benutzung...", [this] { fenster->ausfuehren(coreui::menu::Benutzung1); }, "TD_H9"},
        {"Wirtschaftsjahr etc....", [this] { fenster->ausfuehren(coreui::menu::Wirtschaftsjahr1); },
         "TD_H10"},
        {"&Druckerauswahl...", [this] { fenster->ausfuehren(coreui::menu::Druckerauswahl1); },
         "TDrucker"},
        {"Ctrl+D", [this] { taste(Qt::Key_D, Qt::ControlModifier); }, "TDrucker"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Keys reach the main window only while it is active.
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        QString gezeigt;
        const QPointer<QTimer> wache =
            zelto::testing::imNaechstenModalen<QDialog>([&](QDialog &dialog) {
                gezeigt = dialog.objectName();
                pruefen(dialog);
                dialog.findChild<QPushButton *>(u"BitBtn1"_s)->click();
            });
        fall.oeffnen();
        pumpen();
        delete wache.data();
        EXPECT_EQ(gezeigt, QLatin1StringView(fall.dialog));
    }
}

} // namespace
} // namespace zelto::shell
