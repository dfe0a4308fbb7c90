// Banking days and the execution date of payment orders.
//
// A banking day is Monday to Friday and none of the holidays of the state (holidays.h), which
// include the days TARGET is closed (New Year, Good Friday, Easter Monday, 1 May, 25 and 26
// December) and the bank closing days 24 and 31 December. Dates are date-times: only the
// calendar day counts, and `naechsterbanktag` keeps the time of day of its start value.
#pragma once

#include <QDateTime>
#include <QString>

namespace zelto::routines {

bool istbanktag(const QString &state, double date);
// The execution date of a payment order given at `start`: the first banking day from `start`
// on, moved to the next banking day when that day is today and `now` shows 15:02 or later (the
// banks' cut-off), then `count` banking days further.
double naechsterbanktag(int count, const QString &state, double start, const QDateTime &now);
double naechsterbanktag(int count, const QString &state, double start);

} // namespace zelto::routines
