/*
 * Builds the evaluations menu and ties each item to the function that opens its window. The
 * register window is both the owner of the connections and the parent passed to these functions.
 */
#include "assets/ui/asset_prints_menu.h"

#include "assets/ui/asset_card_window.h"
#include "assets/ui/asset_list_window.h"
#include "assets/ui/imputed_depreciation_window.h"
#include "assets/ui/input_tax_report_window.h"
#include "assets/ui/posting_list_window.h"
#include "assets/ui/schedule_print_window.h"

#include <QMenu>
#include <QMenuBar>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

void auswertungenAnhaengen(QMenuBar &menue, QWidget &fenster)
{
    QMenu *auswertungen = menue.addMenu(u"&Auswertungen"_s);
    auswertungen->setObjectName(u"Auswertungen1"_s);
    // The function pointer is captured by value because it is a parameter that ends with this
    // call, while the action is triggered later. fenster refers to the window itself, whose
    // destruction also ends the connection. The object name lets an item be found without its
    // caption.
    const auto punkt = [&](const QString &text, const QString &name, void (*zeigen)(QWidget *)) {
        auswertungen->addAction(text, &fenster, [&fenster, zeigen] { zeigen(&fenster); })
            ->setObjectName(name);
    };
    punkt(u"&Liste..."_s, u"Liste1"_s, &anlagenlisteZeigen);
    punkt(u"&Anlagenverzeichnis..."_s, u"Anlagenverzeichnis1"_s, &anlagenverzeichnisZeigen);
    punkt(u"Anlagen&spiegel..."_s, u"Anlagenspiegel1"_s, &anlagenspiegelZeigen);
    punkt(u"&Vorsteuerberichtigungen..."_s, u"Vorsteuerberichtigungen1"_s,
          &vorsteuerberichtigungenZeigen);
    punkt(u"&Buchungsliste (Standard)..."_s, u"BuchungslisteStandard1"_s, &buchungslisteZeigen);
    punkt(u"Buchungsliste (&Kalkulatorisch)..."_s, u"BuchungslisteKalkulatorisch1"_s,
          &kalkulatorischeBuchungslisteZeigen);
}

} // namespace zelto::assets
