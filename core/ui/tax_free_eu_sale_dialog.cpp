/*
 * Asks on what ground a tax-free EU sale rests and returns the answer as a zero-based index. The
 * constructor puts a single radio group into the shared frame, and antwort() reads the group
 * directly, however the dialog was closed. The position of a text in the list is the value callers
 * get, so new texts can't be inserted in between without changing the later ones.
 */
#include "core/ui/tax_free_eu_sale_dialog.h"

#include "core/ui/radio_group.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::coreui {

TD_C5::TD_C5()
    : VatQueryDialog(u"D_C5"_s, u"Nachfrage zu einem steuerfreien Umsatz"_s),
      RadioGroup1(new RadioGroup(
          u"Grundlage dieser Buchung ist"_s,
          {u"eine steuerfreie innergemeinschaftliche Lieferung neuer Fahrzeuge an Abnehmer ohne "
           "UStIdNr."_s,
           u"eine steuerfreie innergemeinschaftliche Lieferung neuer Fahrzeuge außerhalb eines "
           "Unternehmens"_s,
           u"in einem anderen EG Land zu versteuernde sonstige Leistungen (hier mit "
           "Vorsteuerabzug)"_s,
           u"in einem anderen EG Land zu versteuernde sonstige Leistungen (hier ohne "
           "Vorsteuerabzug)"_s,
           u"in einem anderen EG Land zu versteuernde Transportleistungen (hier mit "
           "Vorsteuerabzug)"_s,
           u"in einem anderen EG Land zu versteuernde Transportleistungen (hier ohne "
           "Vorsteuerabzug)"_s,
           u"Umsätze aus grenzüberschreitender Personenbef. im Luftverkehr (§26(3) UStG)"_s},
          Bevel1))
{
    RadioGroup1->setObjectName(u"RadioGroup1"_s);
    questions()->addWidget(RadioGroup1);
    RadioGroup1->setItemIndex(0);
    fitToBevel();
    // All seven answers have a key: "1" gives index 0, "7" gives index 6.
    chooseWithDigitKeys(*this, *RadioGroup1, 7);
}

int TD_C5::antwort() const
{
    return RadioGroup1->itemIndex();
}

} // namespace zelto::coreui
