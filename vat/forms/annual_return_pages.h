// The four pages of the official annual VAT return form "USt 2 A", drawn on the current page of
// a report component for one year: the form itself (page 1 pale green, pages 2 to 4 grey, with
// white entry boxes, unless the component's `Tag` is 1), filled with the client's data, the
// year's figures (annual_return_figures.h) and the inputs of the VAT workbench.
//
// Page 1: case header, master data, small-business turnovers, the Anlage UR mark, adviser and
// date. Page 2: section C, the taxable turnovers. Page 3: section D, the input taxes, and
// section E, the § 15a corrections. Page 4: section F, the closing calculation.
//
// The wordings follow the form of the year up to 2016; later years print the form of 2016 but
// for the small-business limit of line 23, which follows the year.
#pragma once

#include "vat/forms/annual_return_inputs.h"

#include <QString>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::report {
class TReportWorks;
}

namespace zelto::vatforms {

class FormFigures;

struct Erklaerungsseite {
    report::TReportWorks &rw;
    datamodule::TD_C1 &c1;
    const FormFigures &figures;
    int jahr = 0;
    const Erklaerungseingaben &eingaben;
    const Paragraph15aWerte &p15a;
    // Whether the Anlage UR is attached (page 1).
    bool urBei = false;
};

// Page 1, with the transfer ticket `ticket` of a transmission (empty for an ordinary print).
void printUStESeite1(const Erklaerungsseite &s, const QString &ticket);
void printUStESeite2(const Erklaerungsseite &s);
void printUStESeite3(const Erklaerungsseite &s);
void printUStESeite4(const Erklaerungsseite &s);

// The small-business limit of the year before the return's year, in euros, as line 23 names it.
int kleinunternehmergrenze(int jahr);

} // namespace zelto::vatforms
