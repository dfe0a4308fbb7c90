// Real windows through the form-geometry store: first sight, fixed size, fitting onto the screen,
// the Tag, and every window stored when the store is freed.
#include "core/ui/window_geometry.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/form_sizes.h"
#include "core/datamodule/test_client.h"

#include <QDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <gtest/gtest.h>

#include <memory>

namespace zelto::coreui {
namespace {

using namespace Qt::Literals::StringLiterals;
using datamodule::FormGeometry;

// Gives each test an opened data module but no store; tests create the store themselves, at the
// moment that suits them.
class WindowGeometryTest : public datamodule::DataModuleTest {
protected:
    void SetUp() override
    {
        module = std::make_unique<datamodule::TD_C1>();
        module->oeffnen();
    }
    void TearDown() override
    {
        // The store works on the module's user database, so it goes first. A test that made no
        // store is fine, as an empty pointer is ignored.
        SizesDestroy(sizes);
        module->schliessen();
        module->schliessen2();
        module.reset();
        datamodule::DataModuleTest::TearDown();
    }
    FormGeometry storedRow(const QString &name)
    {
        // The -1 values make it visible whether the numbers came from the store, and the huge
        // screen keeps the fitting from altering them.
        FormGeometry form{name, -1, -1, -1, -1, -1};
        datamodule::Sizes->sset(form, QSize(100000, 100000));
        return form;
    }

    std::unique_ptr<datamodule::TD_C1> module;
    std::unique_ptr<datamodule::TSizes> sizes;
};

std::unique_ptr<QDialog> dialog(const QString &name, QRect geometry)
{
    auto window = std::make_unique<QDialog>();
    window->setObjectName(name);
    window->move(geometry.topLeft());
    window->resize(geometry.size());
    return window;
}

TEST_F(WindowGeometryTest, ADialogKeepsItsFirstGeometryAndReopensWhereItWasLeft)
{
    sizes = SizesCreate();
    auto first = dialog(u"D_K1"_s, QRect(30, 40, 320, 240));
    setFormTag(*first, 3);
    sset(*first);
    EXPECT_EQ(first->pos(), QPoint(30, 40));
    EXPECT_EQ(first->size(), QSize(320, 240));

    first->move(50, 60);
    first->resize(360, 280);
    setFormTag(*first, 4);
    sstore(*first);
    first.reset();

    // Opened at another place and size than those stored, so that matching values can only come
    // from the store.
    auto again = dialog(u"D_K1"_s, QRect(0, 0, 320, 240));
    sset(*again);
    EXPECT_EQ(again->pos(), QPoint(50, 60));
    EXPECT_EQ(again->size(), QSize(360, 280));
    EXPECT_EQ(formTag(*again), 4);
}

TEST_F(WindowGeometryTest, ADialogThatWasNeverSizedOpensAtItsNaturalSize)
{
    sizes = SizesCreate();
    QWidget owner;
    // With an owner and no resize() call the dialog has only Qt's placeholder size, which is the
    // case under test.
    QDialog window(&owner);
    window.setObjectName(u"D_K4"_s);
    auto *layout = new QFormLayout(&window);
    for (int i = 0; i < 8; ++i)
        layout->addRow(u"Eine recht lange Beschriftung %1"_s.arg(i), new QLineEdit(&window));
    sset(window);
    EXPECT_GE(window.width(), window.sizeHint().width());
    EXPECT_GE(window.height(), window.sizeHint().height());
    // The natural size must also be what was stored, or the next opening would bring back the
    // small one.
    EXPECT_EQ(storedRow(u"D_K4"_s).height, window.height());
}

TEST_F(WindowGeometryTest, AFixedSizeDialogMovesButKeepsItsDesignSize)
{
    sizes = SizesCreate();
    datamodule::Sizes->sstore(FormGeometry{u"D_X1"_s, 70, 80, 600, 500, 0});
    // No fixed size is set on this widget, so it is the store that hands back 300 x 200 in place
    // of the stored 600 x 500; only the position is taken over.
    auto window = dialog(u"D_X1"_s, QRect(0, 0, 300, 200));
    sset(*window);
    EXPECT_EQ(window->pos(), QPoint(70, 80));
    EXPECT_EQ(window->size(), QSize(300, 200));
}

TEST_F(WindowGeometryTest, AWindowStoredOffTheScreenIsMovedBackIntoView)
{
    sizes = SizesCreate();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // This window would stick out 300 pixels on the right. On a screen 1920 wide it is stored at
    // 1820 and must come back at 1520.
    datamodule::Sizes->sstore(FormGeometry{u"D_K2"_s, screen.width() - 100, 10, 400, 300, 0});
    // Wider than the screen, so moving is not enough: it must start at 0 and be cut to the
    // screen's width.
    datamodule::Sizes->sstore(FormGeometry{u"D_K3"_s, 20, 10, screen.width() + 256, 300, 0});

    auto moved = dialog(u"D_K2"_s, QRect(0, 0, 200, 200));
    sset(*moved);
    EXPECT_EQ(moved->pos(), QPoint(screen.width() - 400, 10));
    auto cut = dialog(u"D_K3"_s, QRect(0, 0, 200, 200));
    sset(*cut);
    EXPECT_EQ(cut->x(), 0);
    EXPECT_EQ(cut->width(), screen.width());
}

TEST_F(WindowGeometryTest, FreeingTheStoreStoresEveryOpenWindow)
{
    auto window = dialog(u"D_B1"_s, QRect(15, 25, 400, 300));
    sizes = SizesCreate();
    // The window was open before the store, so SizesCreate() itself must have recorded it.
    EXPECT_EQ(storedRow(u"D_B1"_s), (FormGeometry{u"D_B1"_s, 15, 25, 400, 300, 0}));

    window->move(35, 45);
    window->resize(420, 320);
    SizesDestroy(sizes);
    EXPECT_EQ(datamodule::Sizes, nullptr);
    // Without a store, windows are left as they are.
    sset(*window);
    EXPECT_EQ(window->pos(), QPoint(35, 45));

    // A fresh store on the same database shows that the last geometry was written there and not
    // just held in memory.
    sizes = std::make_unique<datamodule::TSizes>(module->userBooks());
    EXPECT_EQ(storedRow(u"D_B1"_s), (FormGeometry{u"D_B1"_s, 35, 45, 420, 320, 0}));
}

} // namespace
} // namespace zelto::coreui
