// The two pages of the official VAT advance return form "USt 1 A", drawn on the current page of
// a report component for one period: the form itself (the grey page with white entry boxes
// unless the component's `Tag` is 1, frame, row numbers, labels, Kennzahl numbers) filled with
// the client's data and the figures of the period.
//
// The form has three generations (up to 2011, 2012 to 2018, from 2019; advance_return_fields.h)
// with wordings by year. Both pages take their figures from the one field table
// (`voranmeldungswerte`), so a page drawn alone is right: page 2 computes its carry-over, the
// acquisition tax that limits Kennzahl 61 and the § 13b tax that limits Kennzahl 67 itself.
//
// Flags of the workbench's transmission tab: bit 0 Kennzahl 10 (corrected return) and bit 1
// Kennzahl 22 (documents enclosed) on page 1; bit 2 Kennzahl 29 (offsetting wished), bit 3
// Kennzahl 26 (direct debit revoked) and bit 4 (no adviser) on page 2.
#pragma once

#include <QString>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::report {
class TReportWorks;
}

namespace zelto::vatforms {

class FormFigures;

// The period: year `jahr`, period code `zeitraum` (months 1 to 12, quarters 41 to 44).
struct Voranmeldungsseite {
    report::TReportWorks &rw;
    datamodule::TD_C1 &c1;
    const FormFigures &figures;
    int jahr = 0;
    int zeitraum = 0;
    int flags = 0;
};

// Page 1, with the transfer ticket `ticket` of a transmission (empty for an ordinary print). A
// tax number shorter than 10 characters and a missing federal state are reported at every
// drawing; the page is drawn to its end. The page's "Übertrag".
double printUStVASeite1(const Voranmeldungsseite &s, const QString &ticket);

// Page 2.
void printUStVASeite2(const Voranmeldungsseite &s);

} // namespace zelto::vatforms
