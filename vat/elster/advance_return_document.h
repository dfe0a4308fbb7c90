// The ELSTER document of the VAT advance return (`erzeugeUStVAxml`): the frame with the data type
// "UStVA" and the payload `Anmeldungssteuern`.
//
// The Kennzahlen come from the advance-return field table (vat/forms/advance_return_fields.h):
// every field it marks as written, in ascending order, the ticked options among them; bases as
// whole amounts, taxes with two decimals and a decimal point. `Kz09` always comes first with the
// manufacturer ID (and the adviser when asked), `Kz83` always holds the remaining payment.
#pragma once

#include "vat/elster/client_filing_data.h"

#include <QString>
#include <QStringList>

namespace zelto::datamodule {
class TD_C1;
}
namespace zelto::vatforms {
struct Voranmeldungswerte;
}
namespace zelto::vat {
class GeteilteUstMatrix;
}

namespace zelto::elster {

// The inputs of the advance-return tab.
struct UStVAEingaben {
    int jahr = 0;                  // 0: this year
    int zeitraum = 0;              // months 1..12, quarters 41..44; 0 is filed as 19
    bool berichtigt = false;       // "KZ10 Berichtigte Anmeldung"
    bool belegeUebersandt = false; // "KZ22 Belege werden übersandt"
    bool verrechnung = false;      // "KZ29 Verrechnung erwünscht"
    bool widerrufEZE = false;      // "KZ26 Einmaliger Widerruf der EZE"
    bool berater = false;          // "Berater soll angegeben werden"
};

// The year and period code as filed: an unreadable year is this year, period 0 is 19.
int ustvaJahr(const UStVAEingaben &e);
int ustvaZeitraum(const UStVAEingaben &e);

// The name of a transmission and of its proof: "UStVA2024M5", "UStVA2024Q3".
QString ustvaSendename(int jahr, int zeitraum);

// The document text; `heute` (a day number) is its creation date.
QString ustvaDokument(const UStVAEingaben &e, const Mandantenangaben &m,
                      const vatforms::Voranmeldungswerte &werte, int heute,
                      const QString &versionstext);

// Builds the document of the period, writes it to "XMLs/USTVA<year><period>T.XML" and shows its
// lines in `protokoll` (cleared first). The matrix is loaded for the period unless it holds it;
// the figures are in the currency valid today. With `nurzeigen` the file is deleted again and
// the result is empty; otherwise the result is the file. Empty as well, after a message, when the
// client has no name or the file cannot be written.
QString erzeugeUStVAxml(bool nurzeigen, const UStVAEingaben &e, datamodule::TD_C1 &c1,
                        vat::GeteilteUstMatrix &matrix, QStringList &protokoll);

} // namespace zelto::elster
