// The ELSTER document of the annual VAT return (`erzeugeUStExml`): the frame with the data type
// "USt", then for 2012 to 2020 the field format (`Jahressteuererklaerung` with `Vorsatz` and one
// `Feld` per value) and from 2021 the element format (`E50` with `USt2A` and `Vorsatz`). Values
// come from annual_return_values.h, the fields and groups of a year from annual_return_layouts.h.
//
// Texts pass into the XML builder raw: it escapes element texts and attribute values once.
#pragma once

#include "vat/elster/annual_return_values.h"

#include <QString>
#include <QStringList>

namespace zelto::datamodule {
class TD_C1;
}
namespace zelto::vat {
class GeteilteUstMatrix;
}

namespace zelto::elster {

// The message for a year before 2012 (also when no year is chosen).
inline constexpr char16_t usteVor2012[] =
    u"Mit ZELTO ist die elektronische Übermittlung der Umsatzsteuererklärung erst für VZ ab "
    u"2012 möglich.";

// The namespace of the element format of a year.
QString usteNamespace(int jahr);

// The transmission's data type "USt_<year>" and name "UStE<year>".
QString usteDatenart(int jahr);
QString usteSendename(int jahr);

// The document text of a year from 2012.
QString usteDokument(const UStEAngaben &a, const vatforms::FormFigures &f);

// The client's part of the inputs, read today: its data, the VAT procedure on 31 December of
// the year, and the prepayments of the year (which, for a cash-basis client, may ask for a
// missing tax account).
void usteMandantLesen(UStEAngaben &a, datamodule::TD_C1 &c1, const vatforms::FormFigures &f);

// Builds the year's document, writes it to "XMLs/UStE<year>T.XML" and shows its lines in
// `protokoll` (cleared first). The matrix is loaded for the year unless it holds it; the figures
// are in the currency of `waehrungsfaktor`. With `nurzeigen` the file is deleted again and the
// result is empty; otherwise the result is the file. Empty as well, after a message, when the
// client has no name, the year is before 2012 or the file cannot be written.
QString erzeugeUStExml(bool nurzeigen, UStEAngaben a, datamodule::TD_C1 &c1,
                       vat::GeteilteUstMatrix &matrix, double waehrungsfaktor,
                       QStringList &protokoll);

} // namespace zelto::elster
