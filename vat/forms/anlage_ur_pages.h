// The two pages of the Anlage UR, the supplement of the annual VAT return with the intra-Community
// acquisitions, triangular trade, the turnovers whose tax the recipient owes, the tax-free
// turnovers and the complementary turnover data. They are pages 5 and 6 of the annual print, each
// a facsimile of the official form of the year drawn on the current page of a report component:
// grey form background with white entry boxes when the component's `Tag` is 0, a white page
// otherwise; bars, lines, texts and values always.
//
// Page 1 (form lines 1 to 30, sections A to D) has the layouts from 2011 (wordings changed from
// 2014), of 2010 and before 2010; page 2 (lines 31 to 60) the layouts from 2011, of 2010 and one
// before 2010 whose headings and rows follow the year back to 1997. A year after the newest layout
// prints the one from 2011 with the wordings of 2014. The pages only read: the figures, the
// client's tax number and names, and the supplement "Ergänzungen zur Anlage UR" (page 2 from 2011).
#pragma once

#include "vat/forms/annual_return_inputs.h"

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::report {
class TReportWorks;
}

namespace zelto::vatforms {

class FormFigures;

struct AnlageURSeite {
    report::TReportWorks &rw;
    datamodule::TD_C1 &c1;
    const FormFigures &figures;
    int jahr = 0;
    const AnlageURWerte &ergaenzungen;
};

void printAnlageUR1(const AnlageURSeite &s);
void printAnlageUR2(const AnlageURSeite &s);

} // namespace zelto::vatforms
