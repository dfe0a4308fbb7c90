/*
 * Converts between QDate/QDateTime, serial numbers and German text. The date functions count days
 * from `epoch`, and the date-time functions add the time of day as a fraction. The text functions
 * go through these conversions, so 0 becomes an empty date text and parsing an empty text gives 0
 * again.
 */
#include "platform/db/day_number.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::db {

namespace {
// 30.12.1899, constant-initialised so that static initialisers of other files can convert too.
constexpr QDate epoch = QDate::fromJulianDay(2415019);
constexpr double msPerDay = 86400000.0;
} // namespace

int dayNumber(const QDate &date)
{
    return date.isValid() ? int(epoch.daysTo(date)) : 0;
}

QDate dateOfDayNumber(int day)
{
    return day == 0 ? QDate() : epoch.addDays(day);
}

double dateTimeNumber(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0;
    return dayNumber(dateTime.date()) + dateTime.time().msecsSinceStartOfDay() / msPerDay;
}

QDateTime dateTimeOfNumber(double value)
{
    // Floor, not truncation, keeps the fraction positive before the epoch: -0.25 is day -1 plus
    // 0.75, 18:00.
    const double days = std::floor(value);
    const qint64 ms = std::llround((value - days) * msPerDay);
    return QDateTime(epoch.addDays(qint64(days)), QTime(0, 0)).addMSecs(ms);
}

QString dayNumberText(int day)
{
    return day == 0 ? QString() : dateOfDayNumber(day).toString(u"dd.MM.yyyy"_s);
}

QString timeNumberText(double value)
{
    return dateTimeOfNumber(value).time().toString(u"hh:mm:ss"_s);
}

QString dateTimeNumberText(double value)
{
    // Only here does 0 mean "not set"; timeNumberText shows it as midnight.
    if (value == 0)
        return {};
    return dateTimeOfNumber(value).toString(u"dd.MM.yyyy hh:mm:ss"_s);
}

std::optional<int> parseDayNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    static const QRegularExpression re(u"^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"_s);
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(3).toInt();
    // The length decides, not the value: "24" becomes 2024 and "50" becomes 1950, but "0024" stays
    // year 24.
    if (m.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return dayNumber(d);
}

} // namespace zelto::db
