/*
 * Carries geometry between live widgets and the store behind datamodule::Sizes. sset() sends the
 * current geometry in and applies what comes back, while sstore() only sends it. SizesCreate() and
 * SizesDestroy() do this for all named top-level windows at the start and end of the store's life.
 */
#include "core/ui/window_geometry.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/form_sizes.h"

#include <QApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace zelto::coreui {

namespace {

constexpr char tagProperty[] = "Tag";

bool programsMayPlaceWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QSize screenSizeOf(const QWidget &F)
{
    // Without any screen a size of 1024 x 768 is assumed.
    const QScreen *screen = F.screen() ? F.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

datamodule::FormGeometry geometryOf(const QWidget &F)
{
    return {F.objectName(), F.x(), F.y(), F.width(), F.height(), formTag(F)};
}

} // namespace

int formTag(const QWidget &F)
{
    return F.property(tagProperty).toInt();
}

void setFormTag(QWidget &F, int tag)
{
    F.setProperty(tagProperty, tag);
}

void sset(QWidget &F)
{
    if (!datamodule::Sizes)
        return;
    // A window that never got a size would open at Qt's placeholder size (100 x 30 for a dialog
    // with an owner) squeezed to its minimum, and be stored so: it opens at its natural size.
    if (!F.testAttribute(Qt::WA_Resized))
        F.resize(F.sizeHint().expandedTo(F.minimumSizeHint()));
    datamodule::FormGeometry form = geometryOf(F);
    // The store changes form in place, so the lines below apply its result.
    datamodule::Sizes->sset(form, screenSizeOf(F));
    if (programsMayPlaceWindows())
        F.move(form.left, form.top);
    F.resize(form.width, form.height);
    setFormTag(F, form.tag);
}

void sstore(QWidget &F)
{
    if (datamodule::Sizes)
        datamodule::Sizes->sstore(geometryOf(F));
}

void openall()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // The object name is the key in the store, so unnamed windows are left out.
        if (!window->objectName().isEmpty())
            sset(*window);
    }
}

void closeall()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->objectName().isEmpty())
            sstore(*window);
    }
}

// Requires an open client, since D_C1 is used without a check.
std::unique_ptr<datamodule::TSizes> SizesCreate()
{
    auto sizes = std::make_unique<datamodule::TSizes>(datamodule::D_C1->userBooks());
    // openall() reaches the store through datamodule::Sizes, so the store must exist by now.
    openall();
    return sizes;
}

void SizesDestroy(std::unique_ptr<datamodule::TSizes> &sizes)
{
    if (!sizes)
        return;
    // Must come before reset(), after which sstore() would do nothing.
    closeall();
    sizes.reset();
}

} // namespace zelto::coreui
