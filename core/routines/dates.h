// Free-standing date routines: parts and boundaries of a date, the fixed date texts of query
// texts, XML files, exports and printouts, the tolerant parser of the imports, and the due date
// written into a booking comment.
//
// A date is a day number (platform/db/day_number.h: the Delphi serial, 0 = not set); a date-time
// is a double whose fraction is the time of day. Routines that only look at the calendar day
// take an int; those that keep or return a time of day (`jetzt`, `datumlesen`, `zeithhmmss`) take
// or give a double. Texts are German whatever the process locale: the "short date" of the
// program is "dd.MM.yyyy".
#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace zelto::routines {

// A date that cannot exist (a month outside 1–12, a text that is no date). Carries a German
// message for the user.
class DateError : public std::exception {
public:
    explicit DateError(QString message) : m_message(std::move(message)) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return "DateError"; }

private:
    QString m_message;
};

// Date parts and boundaries. The arguments are valid day numbers (not 0).
int jahrvon(int date);
int monatvon(int date);
int tagvon(int date);
int monatsanfang(int date);
int monatsende(int date);
int jahresanfang(int date);
// Days of the month (1–12) of the year; 0 for a month outside 1–12.
int tageimmonat(int year, int month);
// The date; a day beyond the month's end gives the day before, tried once (31 April gives 30
// April, but 31 February stays invalid). Raises DateError when the date still does not exist.
int sicheresdatum(int year, int month, int day);
int spaeteresdatum(int a, int b);
int frueheresdatum(int a, int b);
// Number of 29 Februaries from `from` to `to`, both included; 0 when `to` lies before `from`.
int schalttage(int from, int to);
// 1 January 1990: the start of ranges that cover all bookings.
int fruehestesdatum();
// Now as a date-time; `heute` is today without time. Both follow the clock of the system unless a
// test set its own.
double jetzt();
int heute();
// Tests only: from now on `jetzt` answers `dateTime` (a date-time number); none: the system clock
// again. The program never sets it.
void setTestuhr(std::optional<double> dateTime);

// Date texts; day, month and year always zero-padded.
QString datumttmmjjjj(int date); // 05.03.2025: query texts, XML, printouts
QString datumjjjjmmtt(int date); // 20250305: ELSTER date fields
QString datumiso(int date);      // 2025-03-05: SEPA files
QString datumttmm(int date);     // 05.03.
QString datumttmmjj(int date);   // 05.03.25: text export
// Time of day of a date-time as hhmmss, 24-hour clock.
QString zeithhmmss(double dateTime);
// The short date, or "unbenutzt" when the date is not positive.
QString datumoderunbenutzt(int date);
// The short date with a four-digit year.
QString datumtext(int date);
// "Januar" … "Dezember" for 1–12, "I. Kalendervierteljahr" … "IV. Kalendervierteljahr" for 41–44;
// empty for any other number.
QString monatsname(int month);

// Reads a short date ("d.M.yyyy", or "d.M.yy" with the years 00–49 in this century); raises
// DateError when the text is no date.
int textdatum(const QString &text);
// The date of an import field: "." or "/" separate day, month, year, "-" year, month, day; a
// two-digit year below 80 lies in this century. `now` when the text cannot be read.
double datumlesen(const QString &text, double now);
double datumlesen(const QString &text);
// 1 January 1900 for a value below 2 (an unset date), otherwise the value as a date-time. Raises
// DateError outside the date range.
double datumoder1900(float value);
// The due date written into a booking comment: "F" followed by ddmmyy, or else "Z" followed by a
// number of days added to `defaultDate`; `defaultDate` when the comment names neither.
int faelligkeitaustext(const QString &text, int defaultDate);

} // namespace zelto::routines
