// `formulardruck`: one rendering of the official Anlage EÜR form of the year, preview or print.
//
// Every rendering first computes the interest-deduction values (they go into the year values,
// where the pages and the ELSTER document read them), then lays out the pages of the year's
// layout in one portrait document, and after the document has ended keeps the entries
// (`storeformwerte`), so a preview already stores them.
#pragma once

#include "report/report_types.h"

#include <functional>
#include <vector>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::euer {

struct Jahreswerte;
struct Formulardaten;

// One form page: draws on the current page of the started document (centimetres, top margin
// −0.5 cm) from the year values, the tax number and the legal form.
using Formularseite = std::function<void(report::TReportWorks &, const Formulardaten &)>;

// The form pages in their order (page 1, page 2, page 3(4), the interest-deduction page); a new
// page is started between two of them.
const std::vector<Formularseite> &formularseiten();

void formulardruck(report::TReportWorks &rw, datamodule::TD_C1 &c1, Jahreswerte &w,
                   report::TDestination ziel);

} // namespace zelto::euer
