// The splash, the about window and the view-only warning.
#include "core/datamodule/program_info.h"
#include "core/ui/about_window.h"
#include "core/ui/progress_splash_window.h"
#include "core/ui/warnung.h"
#include "core/ui/web_label.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace zelto::coreui {
namespace {

using namespace Qt::Literals::StringLiterals;

// Bevel1 is compared with the whole splash because the bevel must cover the client area exactly,
// so the frame runs along the window's edge.
TEST(SmallWindowsTest, SplashShowsVersionAndMakerInItsBevel)
{
    TD_Z4 splash;
    EXPECT_EQ(splash.objectName(), u"D_Z4"_s);
    EXPECT_EQ(splash.Label2->text(), u"Version "_s + datamodule::versionstext());
    EXPECT_EQ(splash.Label3->text(), datamodule::herstellerCopyright());
    EXPECT_EQ(splash.Label4->text(), datamodule::herstellerWebadresse());
    EXPECT_EQ(splash.size(), splash.Bevel1->size());
    EXPECT_EQ(splash.findChild<QProgressBar *>(u"ProgressBar1"_s), splash.ProgressBar1);
}

// Label1 must end two pixels left of Label2, whatever width its text takes. Escape is sent only
// once the window is exposed, so the final check sees a visible window being closed and not one
// that never appeared.
TEST(SmallWindowsTest, AboutWindowPlacesTheProductNameBesideItsSubtitle)
{
    TD_Z1 about;
    EXPECT_EQ(about.objectName(), u"D_Z1"_s);
    EXPECT_EQ(about.windowTitle(), u"Produktinformation"_s);
    EXPECT_EQ(about.Label1->text(), u"ZELTO"_s);
    EXPECT_EQ(about.Label1->x() + about.Label1->width(), about.Label2->x() - 2);
    EXPECT_EQ(about.Label3->text(), u"Version "_s + datamodule::versionstext());
    EXPECT_TRUE(about.Label8->text().isEmpty());
    EXPECT_EQ(about.size(), about.Bevel1->size());
    EXPECT_EQ(about.Label4->cursor().shape(), Qt::PointingHandCursor);

    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

// In this role the label loses its address and the hand cursor together, so nothing on the window
// looks clickable while the merge runs.
TEST(SmallWindowsTest, AboutWindowServesAsWaitWindowWithoutALink)
{
    TD_Z1 about;
    about.alsWartefenster(u"Mandanten werden zusammengeführt"_s);
    EXPECT_TRUE(about.isVisible());
    EXPECT_EQ(about.windowTitle(), u"Mandanten werden zusammengeführt"_s);
    EXPECT_TRUE(about.Label4->text().isEmpty());
    EXPECT_EQ(about.Label4->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(Qt::white));
}

TEST(SmallWindowsTest, WaitWindowShowsTheMergeProgressAndIsFreedAtItsEnd)
{
    // The window lives on the heap because beenden() ends in a deferred delete; the QPointer turns
    // null when that happens.
    QPointer<TD_Z1> wait = new TD_Z1;
    EXPECT_EQ(datamodule::consolidationProgress(), nullptr);
    wait->alsWartefenster(u"Mandanten werden zusammengeführt"_s);
    // alsWartefenster itself registers the window as the progress receiver; constructing a TD_Z1
    // does not, as the nullptr check above shows.
    ASSERT_EQ(datamodule::consolidationProgress(), wait.data());

    datamodule::consolidationProgress()->zeigeFortschritt(u"Lese Buchhaltung 2 ..."_s);
    EXPECT_EQ(wait->Label4->text(), u"Lese Buchhaltung 2 ..."_s);

    datamodule::setConsolidationProgress(nullptr);
    wait->beenden();
    EXPECT_FALSE(wait->isVisible());
    // Deferred deletes are not handled without an event loop, so they are flushed by hand here.
    // Until then the window is hidden but still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(wait.isNull());
}

// Leaving the inner scope destroys a window that is still registered. The pointer must be cleared
// by that, or the next progress text would be written to a dead object.
TEST(SmallWindowsTest, AFreedWaitWindowIsNoLongerTheProgressWindow)
{
    {
        TD_Z1 wait;
        wait.alsWartefenster(u"Mandanten werden zusammengeführt"_s);
        EXPECT_EQ(datamodule::consolidationProgress(), &wait);
    }
    EXPECT_EQ(datamodule::consolidationProgress(), nullptr);
}

TEST(SmallWindowsTest, WarningIsCentredOnTheMainWindowAndClosesItself)
{
    QWidget main;
    main.setGeometry(100, 50, 800, 600);
    Twarnung warnung;
    EXPECT_EQ(warnung.objectName(), u"warnung"_s);
    EXPECT_EQ(warnung.size(), QSize(307, 123));
    EXPECT_EQ(warnung.Timer1->interval(), 6000);
    EXPECT_FALSE(warnung.Timer1->isActive());
    EXPECT_TRUE(warnung.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(warnung.windowFlags().testFlag(Qt::FramelessWindowHint));

    // The test shortens the six seconds.
    warnung.Timer1->setInterval(50);
    warnung.zeigen(main, u"Der Mandant ist nur zur Ansicht geöffnet."_s);
    EXPECT_TRUE(warnung.isVisible());
    // For the main window at (100, 50) with 800 x 600 this is (350, 278).
    EXPECT_EQ(warnung.pos(), QPoint(100 + 400 - 150, 50 + 300 - 72));
    EXPECT_EQ(warnung.Label1->text(), u"Der Mandant ist nur zur Ansicht geöffnet."_s);
    // The 2000 ms limit leaves ample room for the 50 ms timer. Afterwards the timer must be
    // inactive, since it would otherwise fire again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !warnung.isVisible(); }, 2000));
    EXPECT_FALSE(warnung.Timer1->isActive());
}

} // namespace
} // namespace zelto::coreui
