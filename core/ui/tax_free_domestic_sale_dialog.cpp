/*
 * Asks on what ground a domestic sale carries no tax and returns the answer as a zero-based index.
 * The constructor hangs one radio group into the frame of VatQueryDialog, and antwort() reads the
 * index straight from that group, so it works before, during and after the dialog is shown. The
 * order of the texts is therefore the meaning of the result: moving one changes what callers
 * receive.
 */
#include "core/ui/tax_free_domestic_sale_dialog.h"

#include "core/ui/radio_group.h"
#include "core/ui/window_colour.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::coreui {

TD_C4::TD_C4()
    : VatQueryDialog(u"D_C4"_s, u"Nachfrage zu einem steuerfreien Umsatz"_s),
      RadioGroup1(new RadioGroup(
          u"Grundlage dieser Buchung sind"_s,
          {u"bereits versteuerte Umsätze (z.B. Anzahlungen)"_s,
           u"nicht steuerbare Umsätze z.B. nach §25a UStG (Differenzbesteuerung)"_s,
           u"Exportumsätze (§4 Nr.1a UStG)"_s,
           u"Umsätze nach §4 Nr.1c, 2 bis 7 UStG mit Vorsteuerabzug"_s,
           u"Reiseleistungen nach §25 Abs.2 UStG"_s,
           u"Umsätze i.S. des Offshore-Abkommens etc. mit Vorsteuerabzug"_s,
           u"Umsätze aus Vermietung und Verpachtung (§4 Nr.12 UStG) nicht zum Gesamtumsatz "
           "(§19(3) UStG) gehörig"_s,
           u"Umsätze nach §4 Nr.8-11, 13-28 UStG ohne Vorsteuerabzug nicht zum Gesamtumsatz "
           "(§19(3) UStG) gehörig"_s,
           u"Umsätze nach §4 Nr.8-28 UStG ohne Vorsteuerabzug zum Gesamtumsatz (§19(3) UStG) "
           "gehörig"_s,
           u"nicht steuerbare Umsätze (Zeile 51 der USt-VA)"_s,
           u"Umsatzerlöse im Sinne des §13b (2, 10) UStG"_s,
           u"Umsatzerlöse im Sinne des §13b (2, 2-4,6-9) UStG"_s},
          Bevel1))
{
    RadioGroup1->setObjectName(u"RadioGroup1"_s);
    questions()->addWidget(RadioGroup1);
    RadioGroup1->setItemIndex(0);
    // Must follow addWidget, because the size is measured once and then fixed.
    fitToBevel();
    chooseWithDigitKeys(*this, *RadioGroup1, 6);
}

int TD_C4::antwort() const
{
    return RadioGroup1->itemIndex();
}

void TD_C4::showEvent(QShowEvent *event)
{
    // Read again at each show, so a colour changed in between is picked up.
    applyFensterfarbe(*this);
    VatQueryDialog::showEvent(event);
}

} // namespace zelto::coreui
