// Dates as day numbers, the program's date representation: the Delphi serial (0 = 30.12.1899,
// 1 = 31.12.1899, 45292 = 01.01.2024). In a date field 0 means "not set"; a date-time is a double
// whose integral part is the day number and whose fraction is the time of day. Conversion to
// QDate/QDateTime happens only at the edges (display, parsing, files).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace zelto::db {

// Invalid QDate gives 0.
int dayNumber(const QDate &date);
// 0 gives an invalid QDate ("not set").
QDate dateOfDayNumber(int day);
double dateTimeNumber(const QDateTime &dateTime);
QDateTime dateTimeOfNumber(double value);

// German display forms: "dd.MM.yyyy" (empty for 0), "hh:mm:ss", "dd.MM.yyyy hh:mm:ss".
QString dayNumberText(int day);
QString timeNumberText(double value);
QString dateTimeNumberText(double value);
// Parses "d.M.yyyy" / "d.M.yy"; an empty text gives 0; nothing when the text is no date.
std::optional<int> parseDayNumber(const QString &text);

} // namespace zelto::db
