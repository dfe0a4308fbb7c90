#include "assets/ui/asset_register.h"

#include "assets/asset_data_module.h"
#include "assets/depreciation_module.h"
#include "assets/ui/asset_picker.h"
#include "assets/ui/register_window.h"
#include "core/datamodule/journal_windows.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_geometry.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QPointer>
#include <QTimer>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

struct Register {
    std::unique_ptr<TC1> c1;
    std::unique_ptr<TB1> b1;
    QPointer<TA1> a1;
    QPointer<TF1> f1;
    bool aktiv = false;
};

Register &offen()
{
    static Register r;
    return r;
}

// The main window's auto-save timer (its component `Timer1`).
QTimer *autosave()
{
    datamodule::JournalMainWindow *haupt = datamodule::journalMainWindow();
    QObject *ziel = haupt ? haupt->messageTarget() : nullptr;
    return ziel ? ziel->findChild<QTimer *>(u"Timer1"_s, Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

bool anlagenverwaltungaktiv()
{
    return offen().aktiv;
}

TA1 *registerfenster()
{
    return offen().a1;
}

TF1 *anlagenauswahl()
{
    return offen().f1;
}

TA1 *anlagenverwaltungOeffnen(QWidget &owner)
{
    Register &r = offen();
    if (!datamodule::D_C1)
        return nullptr;
    try {
        if (!r.aktiv) {
            if (!r.c1)
                r.c1 = std::make_unique<TC1>();
            if (!r.b1)
                r.b1 = std::make_unique<TB1>();
            if (!r.a1)
                r.a1 = new TA1(&owner);
            if (!r.f1)
                r.f1 = new TF1(*r.b1, r.a1);
            coreui::sset(*r.a1);
            coreui::sset(*r.f1);
            r.aktiv = true;
        }
        return r.a1;
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        r.aktiv = false;
        anlagenverwaltungFreigeben();
        return nullptr;
    }
}

void anlagenverwaltung(QWidget &owner)
{
    Register &r = offen();
    const QPointer<QTimer> timer = autosave();
    const bool lief = timer && timer->isActive();
    if (timer)
        timer->stop();
    if (TA1 *fenster = anlagenverwaltungOeffnen(owner))
        fenster->exec();
    // Without a main window to post the release to (none, or it closed meanwhile), the register
    // goes now.
    datamodule::JournalMainWindow *haupt = datamodule::journalMainWindow();
    if (!r.aktiv && (!haupt || !haupt->messageTarget()))
        anlagenverwaltungFreigeben();
    if (timer && lief)
        timer->start();
}

void registerSchliesst()
{
    offen().aktiv = false;
    if (datamodule::JournalMainWindow *haupt = datamodule::journalMainWindow())
        ui::postWindowMessage(haupt->messageTarget(), WM_ANLAGENFREIGEBEN);
}

void anlagenverwaltungFreigeben()
{
    Register &r = offen();
    if (r.aktiv)
        return;
    if (r.f1) {
        coreui::sstore(*r.f1);
        delete r.f1;
    }
    if (r.a1) {
        coreui::sstore(*r.a1);
        delete r.a1;
    }
    r.b1.reset();
    r.c1.reset();
}

void registerAssetMenus()
{
    coreui::registerMenuHandler(coreui::menu::Anlagenverwaltung1,
                                [](QWidget &hauptfenster) { anlagenverwaltung(hauptfenster); });
    coreui::registerAssetRegisterOpener(
        [](QWidget &kontenfenster) { anlagenverwaltung(kontenfenster); });
    coreui::registerMessageHandler(WM_ANLAGENFREIGEBEN, [](QWidget &, const ui::WindowMessage &) {
        anlagenverwaltungFreigeben();
    });
    // The main window closes: every window's geometry is stored, the register window closed and
    // every asset table closed.
    coreui::registerClosingHook(u"Anlagen"_s, [] {
        Register &r = offen();
        if (!r.a1)
            return;
        coreui::closeall();
        r.a1->beenden();
        if (r.b1)
            r.b1->closeall();
        if (r.c1)
            r.c1->closeall();
    });
}

} // namespace zelto::assets
