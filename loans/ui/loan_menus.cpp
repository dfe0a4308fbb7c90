/*
 * Runs the loan window as a modal dialog and hooks it into the main window's menu, the account
 * window and the closing of the program. The two entry points differ just in the account number
 * they pass on. While the dialog's own event loop runs, `offen` lets the closing hook reach it.
 */
#include "loans/ui/loan_menus.h"

#include "core/datamodule/client_data_module.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_geometry.h"
#include "loans/loan_data.h"
#include "loans/loan_plan.h"
#include "loans/ui/loan_window.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace zelto::loans {

namespace {

// The loan window while it is shown; the main window closes it when it closes itself.
QPointer<TD_N1> offen;

} // namespace

QString keineDarlehenskonten()
{
    return u"Es sind keine Darlehenskonten vorhanden!\r\rEin Darlehenskonto ist ein Konto der "
           "Kontoart „Darlehen“: in der Kontenverwaltung beim Konto die Kontoart „Darlehen“ "
           "wählen und speichern. Danach erscheint es hier, und „Konditionen ...“ öffnet dort "
           "seine Darlehensdaten."_s;
}

// The window refers to n2 and n2 is built on n3, so the order of these locals matters: they are
// destroyed in reverse, the window first.
void darlehensverwaltung(QWidget &parent, int konto)
{
    datamodule::TD_C1 *c1 = datamodule::D_C1;
    if (!c1)
        return;
    try {
        TD_N3 n3(*c1);
        TD_N2 n2(*c1, n3);
        if (konto != 0) {
            if (!n2.zeigeKonto(konto))
                return;
        } else if (n2.DK.isEmpty()) {
            ui::showInformation(keineDarlehenskonten());
            return;
        }
        TD_N1 fenster(*c1, n2, &parent);
        // The pointer clears itself when the window is destroyed, also when an exception leaves
        // the block.
        offen = &fenster;
        coreui::sset(fenster);
        fenster.exec();
        coreui::sstore(fenster);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
}

void registerLoanMenus()
{
    coreui::registerMenuHandler(coreui::menu::Darlehensverwaltung1,
                                [](QWidget &hauptfenster) { darlehensverwaltung(hauptfenster); });
    coreui::registerLoanTermsOpener(
        [](QWidget &kontenfenster, int konto) { darlehensverwaltung(kontenfenster, konto); });
    coreui::registerClosingHook(u"Darlehen"_s, [] {
        // beenden() is used because an ordinary close can be refused by a row that does not post.
        if (offen)
            offen->beenden();
    });
}

} // namespace zelto::loans
