// Creating accounts in the account maintenance window: the opening step of its three modes and
// the button "Einrichten".

#include "accounts/ui/account_window.h"

#include "accounts/account_creation_rules.h"
#include "accounts/ui/account_number_dialog.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "platform/db/table.h"
#include "platform/ui/message_box.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

// The opening step:
//   1. maintenance: nothing more;
//   2. a position mode: the number asked for, proposing the chart's account of the position
//      (none: the window closes with nothing created), a new row from the chart or with the
//      position, left for the user to complete; "Schließen" saves it;
//   3. preset number: the row from the chart (or with the default positions), saved;
//   4. the window reshaped once the step has settled.
void TD_I1::kontoeinrichten()
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    db::Table &k = K();
    try {
        if (positionsmodus(ktonr, standardbilpos, standardnewbilpos)) {
            // Step 2.
            positionsmodus_ = true;
            const std::optional<int> nr =
                TD_I4::frage(this, positionsVorschlag(c1, standardbilpos, standardnewbilpos),
                             neueskontoname, hinweis);
            if (!nr) {
                reject();
                return;
            }
            {
                const QScopedValueRollback still(automatik_, true);
                k.append();
                positionsmodusFelder(c1, k, *nr, standardbilpos, standardnewbilpos);
            }
            modusKnoepfeVerbergen();
        } else if (ktonr >= 0) {
            // Step 3.
            {
                const QScopedValueRollback still(automatik_, true);
                k.append();
                vorgabeFelder(c1, k, ktonr);
                k.post();
            }
            modusKnoepfeVerbergen();
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
    // Step 4.
    ui::postWindowMessage(this, datamodule::WM_KONTONEULADEN, 400);
    umformen();
}

// Of the number panel's and the bottom buttons only "Schließen" stays.
void TD_I1::modusKnoepfeVerbergen()
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{Einrichten, Loeschen, Liste, Verwerfen, Navigator})
        w->hide();
}

// "Einrichten":
//   1. an open edit posted;
//   2. the next unused number above the one shown proposed;
//   3. the number asked for: none, nothing is created and the account shown stays;
//   4. the row from the chart or as a plain balance account, saved and shown;
//   5. the name field focused.
void TD_I1::einrichten()
{
    // Step 1.
    if (!posten())
        return;
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    db::Table &k = K();
    // Step 2 and 3.
    const int gezeigt = angezeigteNummer();
    const std::optional<int> nr =
        TD_I4::frage(this, c1.nextfreek(true, gezeigt > 0 ? gezeigt : 0), neueskontoname, hinweis);
    if (!nr)
        return;
    // Step 4.
    try {
        {
            const QScopedValueRollback still(automatik_, true);
            k.append();
            einrichtenFelder(c1, k, *nr);
            k.post();
        }
        k.findKey({*nr});
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
    umformen();
    // Step 5.
    Bezeichnung->setFocus();
}

} // namespace zelto::accounts
