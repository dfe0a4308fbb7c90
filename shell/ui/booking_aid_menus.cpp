#include "shell/ui/booking_aid_menus.h"

#include "core/datamodule/td_b1.h"
#include "core/datamodule/td_c1.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/ui/message_box.h"
#include "shell/booking_macros.h"
#include "shell/booking_reversal.h"
#include "shell/ui/autosave_interval_dialog.h"
#include "shell/ui/booking_macro_editor.h"
#include "shell/ui/cost_object_dialog.h"
#include "shell/ui/macro_recording_dialog.h"
#include "shell/ui/main_window.h"
#include "shell/ui/text_macro_picker.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

using namespace coreui::menu;

TD_A1 &hauptfenster(QWidget &w)
{
    return static_cast<TD_A1 &>(w);
}

// "Buchungsbausteine...": a macro file into the working folder; the next opening takes it in.
void makrodateiImportieren(QWidget &)
{
    const std::optional<QString> datei = ui::openFileName(
        {u"ZELTO Buchungsmakros"_s, QDir::homePath(), u"Buchungsmakros (*.BM *.bm)"_s});
    if (!datei)
        return;
    const QString fehler = makrodateienKopieren({*datei}, datamodule::D_C1->getaliaspath());
    if (!fehler.isEmpty()) {
        ui::showError(fehler);
        return;
    }
    ui::showInformation(u"Damit die importierten Makros verwendet werden können, muss der "
                        u"Mandant neu gestartet werden."_s);
}

} // namespace

void registerBookingAidMenus()
{
    coreui::registerMenuHandler(Buchungstornieren1, [](QWidget &w) {
        hauptfenster(w).zelleVerwerfen();
        buchungStornieren(*datamodule::D_B1);
    });
    coreui::registerMenuHandler(AuswahlErfolgsrechnung1, [](QWidget &w) {
        hauptfenster(w).zelleUebernehmen();
        kostenobjektWaehlen(w);
    });
    coreui::registerMenuHandler(Textmakro1, textmakroWaehlen);
    coreui::registerMenuHandler(Makrobearbeiten1, buchungsmakrosBearbeiten);
    coreui::registerMenuHandler(Buchungsmakros1, buchungsmakrosBearbeiten);
    coreui::registerMenuHandler(Makroaufzeichnen1, makroAufzeichnenBeginnen);
    coreui::registerMenuHandler(Buchungsbausteine1, makrodateiImportieren);
    coreui::registerMenuHandler(Intervall1,
                                [](QWidget &w) { intervallEinstellen(hauptfenster(w)); });
}

} // namespace zelto::shell
