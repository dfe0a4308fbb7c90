#include "core/routines/banking_days.h"

#include "core/routines/holidays.h"
#include "platform/db/day_number.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace zelto::routines {

namespace {

int calendarDay(double date)
{
    return int(std::floor(date));
}

bool isBankingDay(const QString &state, int day)
{
    const QDate d = db::dateOfDayNumber(day);
    if (d.dayOfWeek() > 5)
        return false;
    return !feiertage(d.year(), state).contains(day);
}

int nextBankingDay(const QString &state, int day)
{
    do {
        ++day;
    } while (!isBankingDay(state, day));
    return day;
}

} // namespace

bool istbanktag(const QString &state, double date)
{
    return isBankingDay(state, calendarDay(date));
}

// The execution date:
//   1. the first banking day from the start day on;
//   2. when that is today and the clock shows 15:02 or later, the next banking day (at 15:01
//      the day still counts);
//   3. `count` banking days further (none when count <= 0);
//   4. with the time of day of the start value.
double naechsterbanktag(int count, const QString &state, double start, const QDateTime &now)
{
    // Step 1:
    int day = calendarDay(start);
    while (!isBankingDay(state, day))
        ++day;
    // Step 2:
    if (day == db::dayNumber(now.date()) && now.time() >= QTime(15, 2))
        day = nextBankingDay(state, day);
    // Step 3:
    for (int i = 0; i < count; ++i)
        day = nextBankingDay(state, day);
    // Step 4:
    return day + (start - std::floor(start));
}

double naechsterbanktag(int count, const QString &state, double start)
{
    return naechsterbanktag(count, state, start, QDateTime::currentDateTime());
}

} // namespace zelto::routines
