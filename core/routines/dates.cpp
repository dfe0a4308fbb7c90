#include "core/routines/dates.h"

#include "platform/db/day_number.h"

#include <QDate>
#include <QDateTime>

#include <array>
#include <cmath>
#include <optional>

namespace zelto::routines {

using namespace Qt::Literals::StringLiterals;

namespace {

QDate toDate(int date)
{
    return db::dateOfDayNumber(date);
}

int fromDate(const QDate &date)
{
    return db::dayNumber(date);
}

QString twoDigits(int value)
{
    return u"%1"_s.arg(value, 2, 10, QLatin1Char('0'));
}

QString fourDigits(int value)
{
    return u"%1"_s.arg(value, 4, 10, QLatin1Char('0'));
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A two-digit year of the imports and of due dates: below `pivot` in this century.
int fullYear(int year, int pivot)
{
    if (year >= 100)
        return year;
    return year < pivot ? 2000 + year : 1900 + year;
}

// A run of digits as a number; nothing for an empty run, a non-digit or a value beyond int.
std::optional<int> digitsValue(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

int jahrvon(int date)
{
    return toDate(date).year();
}

int monatvon(int date)
{
    return toDate(date).month();
}

int tagvon(int date)
{
    return toDate(date).day();
}

int monatsanfang(int date)
{
    const QDate d = toDate(date);
    return fromDate(QDate(d.year(), d.month(), 1));
}

int monatsende(int date)
{
    const QDate d = toDate(date);
    return sicheresdatum(d.year(), d.month(), tageimmonat(d.year(), d.month()));
}

int jahresanfang(int date)
{
    return fromDate(QDate(toDate(date).year(), 1, 1));
}

int tageimmonat(int year, int month)
{
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return isLeapYear(year) ? 29 : 28;
    default:
        return 0;
    }
}

int sicheresdatum(int year, int month, int day)
{
    QDate d(year, month, day);
    if (!d.isValid())
        d = QDate(year, month, day - 1);
    if (!d.isValid())
        throw DateError(u"Der %1.%2.%3 ist kein gültiges Datum."_s.arg(
            twoDigits(day), twoDigits(month), fourDigits(year)));
    return fromDate(d);
}

int spaeteresdatum(int a, int b)
{
    return a > b ? a : b;
}

int frueheresdatum(int a, int b)
{
    return a < b ? a : b;
}

int schalttage(int from, int to)
{
    if (to < from)
        return 0;
    int count = 0;
    for (int year = jahrvon(from); year <= jahrvon(to); ++year) {
        if (!isLeapYear(year))
            continue;
        const int leapDay = fromDate(QDate(year, 2, 29));
        if (leapDay >= from && leapDay <= to)
            ++count;
    }
    return count;
}

int fruehestesdatum()
{
    return fromDate(QDate(1990, 1, 1));
}

namespace {

std::optional<double> testuhr;

} // namespace

void setTestuhr(std::optional<double> dateTime)
{
    testuhr = dateTime;
}

double jetzt()
{
    return testuhr ? *testuhr : db::dateTimeNumber(QDateTime::currentDateTime());
}

int heute()
{
    return testuhr ? int(*testuhr) : fromDate(QDate::currentDate());
}

QString datumttmmjjjj(int date)
{
    const QDate d = toDate(date);
    return twoDigits(d.day()) + u'.' + twoDigits(d.month()) + u'.' + fourDigits(d.year());
}

QString datumjjjjmmtt(int date)
{
    const QDate d = toDate(date);
    return fourDigits(d.year()) + twoDigits(d.month()) + twoDigits(d.day());
}

QString datumiso(int date)
{
    const QDate d = toDate(date);
    return fourDigits(d.year()) + u'-' + twoDigits(d.month()) + u'-' + twoDigits(d.day());
}

QString datumttmm(int date)
{
    const QDate d = toDate(date);
    return twoDigits(d.day()) + u'.' + twoDigits(d.month()) + u'.';
}

QString datumttmmjj(int date)
{
    const QDate d = toDate(date);
    return twoDigits(d.day()) + u'.' + twoDigits(d.month()) + u'.' + twoDigits(d.year() % 100);
}

QString zeithhmmss(double dateTime)
{
    return db::dateTimeOfNumber(dateTime).time().toString(u"HHmmss"_s);
}

QString datumoderunbenutzt(int date)
{
    return date > 0 ? datumttmmjjjj(date) : u"unbenutzt"_s;
}

QString datumtext(int date)
{
    return datumttmmjjjj(date);
}

QString monatsname(int month)
{
    static const QString months[] = {u"Januar"_s,    u"Februar"_s, u"März"_s,     u"April"_s,
                                     u"Mai"_s,       u"Juni"_s,    u"Juli"_s,     u"August"_s,
                                     u"September"_s, u"Oktober"_s, u"November"_s, u"Dezember"_s};
    static const QString quarters[] = {u"I. Kalendervierteljahr"_s, u"II. Kalendervierteljahr"_s,
                                       u"III. Kalendervierteljahr"_s, u"IV. Kalendervierteljahr"_s};
    if (month >= 1 && month <= 12)
        return months[month - 1];
    if (month >= 41 && month <= 44)
        return quarters[month - 41];
    return {};
}

int textdatum(const QString &text)
{
    const std::optional<int> date = db::parseDayNumber(text);
    if (!date || *date == 0)
        throw DateError(u"\"%1\" ist kein gültiges Datum."_s.arg(text));
    return *date;
}

// The import parser:
//   1. the separator is "." when the text holds one, else "/" when it holds one, else "-";
//   2. "." and "/" give day, month, year; "-" gives year, month, day; the text is split at the
//      first and the second separator;
//   3. each part is a number; a year below 100 lies in 2000–2079 or 1980–1999;
//   4. the date comes from `sicheresdatum`; any failure gives `now`.
double datumlesen(const QString &text, double now)
{
    // Step 1:
    const QChar separator = text.contains(u'.') ? u'.' : text.contains(u'/') ? u'/' : u'-';
    // Step 2:
    const qsizetype first = text.indexOf(separator);
    const qsizetype second = first < 0 ? -1 : text.indexOf(separator, first + 1);
    if (second < 0)
        return now;
    const QStringView all(text);
    const std::array<QStringView, 3> parts = {all.left(first).trimmed(),
                                              all.mid(first + 1, second - first - 1).trimmed(),
                                              all.mid(second + 1).trimmed()};
    // Step 3:
    std::array<int, 3> values{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::optional<int> value = digitsValue(parts[i]);
        if (!value)
            return now;
        values[i] = *value;
    }
    const bool yearFirst = separator == u'-';
    const int year = fullYear(yearFirst ? values[0] : values[2], 80);
    const int day = yearFirst ? values[2] : values[0];
    // Step 4:
    try {
        return sicheresdatum(year, values[1], day);
    } catch (const DateError &) {
        return now;
    }
}

double datumlesen(const QString &text)
{
    return datumlesen(text, jetzt());
}

double datumoder1900(float value)
{
    if (value < 2)
        return fromDate(QDate(1900, 1, 1));
    // The range of the day numbers: 1 January 0001 to 31 December 9999.
    constexpr double lowest = -693593;
    constexpr double highest = 2958466;
    if (!std::isfinite(value) || value < lowest || value >= highest)
        throw DateError(u"Der Wert %1 ist kein gültiges Datum."_s.arg(double(value)));
    return value;
}

// The due date of a booking comment:
//   1. an "F" followed by six digits ddmmyy (yy below 80 in this century) gives that date, or
//      the default when it is no date; an "F" followed by fewer than six characters ends this
//      search; an "F" followed by a non-digit lets the search go on after it;
//   2. only when step 1 found nothing: a "Z" followed by a run of digits (up to a blank, or
//      without a blank up to a ";") gives the default plus that many days; otherwise the search
//      goes on after this "Z";
//   3. otherwise the default.
int faelligkeitaustext(const QString &text, int defaultDate)
{
    // Step 1:
    for (qsizetype f = text.indexOf(u'F'); f >= 0; f = text.indexOf(u'F', f + 1)) {
        if (text.size() - f - 1 < 6)
            break;
        const QStringView digits = QStringView(text).mid(f + 1, 6);
        if (!digitsValue(digits))
            continue;
        try {
            return sicheresdatum(fullYear(digits.mid(4, 2).toInt(), 80), digits.mid(2, 2).toInt(),
                                 digits.mid(0, 2).toInt());
        } catch (const DateError &) {
            return defaultDate;
        }
    }
    // Step 2:
    for (qsizetype z = text.indexOf(u'Z'); z >= 0; z = text.indexOf(u'Z', z + 1)) {
        const QStringView rest = QStringView(text).mid(z + 1);
        qsizetype end = rest.indexOf(u' ');
        if (end < 0)
            end = rest.indexOf(u';');
        const std::optional<int> days = digitsValue(end < 0 ? rest : rest.left(end));
        if (days && toDate(defaultDate).addDays(*days).isValid())
            return defaultDate + *days;
    }
    // Step 3:
    return defaultDate;
}

} // namespace zelto::routines
