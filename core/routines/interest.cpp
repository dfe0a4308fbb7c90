#include "core/routines/interest.h"

#include "platform/db/day_number.h"

#include <QDate>

namespace zelto::routines {

namespace {

QChar rhythmOf(const QString &rhythm)
{
    return rhythm.isEmpty() ? QChar() : rhythm.front();
}

bool isLastOfMonth(const QDate &d)
{
    return d.day() == d.daysInMonth();
}

int monthIndex(const QDate &d)
{
    return d.year() * 12 + d.month() - 1;
}

} // namespace

double zinsbetrag(bool actualDays, double ratePercent, double amount, int from, int to)
{
    if (actualDays)
        return amount * ratePercent / 100 * (to - from + 1) / 365;
    return amount * ratePercent / 100 * tage360(from - 1, to) / 360;
}

int tage360(int from, int to)
{
    const QDate a = db::dateOfDayNumber(from);
    const QDate b = db::dateOfDayNumber(to);
    const int dayA = isLastOfMonth(a) ? 30 : a.day();
    const int dayB = isLastOfMonth(b) ? 30 : b.day();
    return (b.year() - a.year()) * 360 + (b.month() - a.month()) * 30 + (dayB - dayA);
}

bool istfaelligkeit(const QString &rhythm, int date, int firstDue)
{
    if (date < firstDue)
        return false;
    const QDate d = db::dateOfDayNumber(date);
    const QDate first = db::dateOfDayNumber(firstDue);
    const bool dayMatches =
        isLastOfMonth(first)
            ? isLastOfMonth(d)
            : d.day() == first.day() || (d.daysInMonth() < first.day() && isLastOfMonth(d));
    if (!dayMatches)
        return false;
    const int months = monthIndex(d) - monthIndex(first);
    switch (rhythmOf(rhythm).unicode()) {
    case u'M':
        return true;
    case u'V':
        return months % 3 == 0;
    case u'H':
        return months % 6 == 0;
    case u'J':
        return months % 12 == 0;
    default:
        return false;
    }
}

int naechsteperiode(const QString &rhythm, int date)
{
    const QDate d = db::dateOfDayNumber(date);
    const QDate monthStart(d.year(), d.month(), 1);
    int length = 0;
    switch (rhythmOf(rhythm).unicode()) {
    case u'M':
        length = 1;
        break;
    case u'V':
        length = 3;
        break;
    case u'H':
        length = 6;
        break;
    default:
        return db::dayNumber(monthStart);
    }
    // The next period boundary of that length counted from January.
    const int nextStart = ((d.month() - 1) / length + 1) * length;
    return db::dayNumber(QDate(d.year(), 1, 1).addMonths(nextStart));
}

int zahlungenjeperiode(const QString &payment, const QString &period, int months)
{
    const QChar p = rhythmOf(payment);
    const QChar q = rhythmOf(period);
    if (p == u'M' && (q == u'V' || q == u'H' || q == u'J'))
        return months;
    if (p == u'V' && q == u'J')
        return 4 - (12 - months) / 3;
    if (p == u'H' && q == u'J')
        return 2 - (12 - months) / 6;
    if (p == u'V' && q == u'H')
        return 2 - (6 - months) / 3;
    return 1;
}

int periodenbeginn(const QString &alignment, const QString &step, int date)
{
    const QDate d = db::dateOfDayNumber(date);
    const QDate monthStart(d.year(), d.month(), 1);
    QDate month;
    switch (rhythmOf(step).unicode()) {
    case u'M':
        month = monthStart;
        break;
    case u'H':
        month = monthStart.addMonths(1 - 6);
        break;
    case u'V':
        month = monthStart.addMonths(1 - 3);
        break;
    case u'J':
        month = monthStart.addMonths(1 - 12);
        break;
    default:
        month = monthStart.addYears(-1);
        break;
    }
    const QChar a = rhythmOf(alignment);
    const int alignTo = a == u'H' ? 6 : a == u'V' ? 3 : 1;
    while ((month.month() - 1) % alignTo != 0)
        month = month.addMonths(-1);
    return db::dayNumber(month);
}

} // namespace zelto::routines
