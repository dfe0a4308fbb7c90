// The internal voucher: every journal line that carries one document number and one document
// date, on landscape pages straight to the printer, under the head "Interner Beleg NR. " with the
// number. Amounts in the currency the caller names (stored amount × factor).
#pragma once

#include <QString>

namespace zelto::db {
class Database;
}
namespace zelto::report {
class TReportWorks;
}

namespace zelto::accounts {

// Prints the voucher of document `nr` dated `beldat` (a day number) from the journal `J` of
// `books`; nothing when no line carries both. Returns the number of lines printed.
int internenBelegDrucken(report::TReportWorks &rw, db::Database &books, const QString &nr,
                         int beldat, const QString &waehrung, double waehrungsfaktor);

} // namespace zelto::accounts
