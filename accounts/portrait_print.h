// How the account prints begin their document: A4 portrait, centimetres, no top margin (their
// boxes place themselves on the sheet), transparent text and shapes without fill.
#pragma once

#include <QString>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::accounts {

// Starts the document with the left margin, the title and Arial of `schrift` points.
void hochformatBeginnen(report::TReportWorks &rw, double linkerRand, const QString &titel,
                        int schrift);

} // namespace zelto::accounts
