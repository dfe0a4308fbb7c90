// The official page "Anlage AVEÜR" (asset list and special current assets of the Anlage EÜR),
// landscape, in centimetres from the sheet's corner. Drawn for statement years after 2011; the
// page of an earlier year stays empty. Every rendering keeps the four manual amounts of the
// page (Kz 600, 602, 605, 606) for the year.
#pragma once

#include "report/report_types.h"

namespace zelto::report {
class TReportWorks;
}

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::euer {

struct Jahreswerte;

// Draws the page (frame, texts, Kz numbers, values) on the current page of a started document.
void anlvzseite(report::TReportWorks &rw, const Jahreswerte &w, const QString &steuernummer);

// `anlvzdruck`: the page as a document of its own on `ziel` (the preview, the selected printer,
// or the file `rw` names), then the manual amounts kept.
void anlvzdruck(report::TReportWorks &rw, datamodule::TD_C1 &c1, const Jahreswerte &w,
                report::TDestination ziel);

} // namespace zelto::euer
