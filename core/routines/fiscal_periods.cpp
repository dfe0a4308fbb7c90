#include "core/routines/fiscal_periods.h"

#include "platform/db/day_number.h"

#include <QDate>

namespace zelto::routines {

using namespace Qt::Literals::StringLiterals;

qint16 monatsnummer(int date, int wjstart)
{
    const QDate d = db::dateOfDayNumber(date);
    const QDate start = db::dateOfDayNumber(wjstart);
    int n = (d.year() - start.year()) * 12 + d.month() - start.month() + 1;
    // No date yields 0: the month before the start is -1.
    if (n < 1)
        --n;
    if (n < -36)
        n = 0;
    return qint16(n);
}

QString monatsperiode(int n, int wjstart)
{
    const QDate start = db::dateOfDayNumber(wjstart);
    const int offset = n >= 1 ? n - 1 : n;
    const QDate month = QDate(start.year(), start.month(), 1).addMonths(offset);
    return u"%1/%2"_s.arg(month.month(), 2, 10, QLatin1Char('0'))
        .arg(month.year() % 100, 2, 10, QLatin1Char('0'));
}

QString jahresperiode(int k, int wjstart)
{
    if (k > 0)
        return monatsperiode(12 * k - 11, wjstart) + u'-' + monatsperiode(12 * k, wjstart);
    if (k < 0)
        return monatsperiode(12 * k, wjstart) + u'-' + monatsperiode(12 * k + 11, wjstart);
    return u"bis "_s + monatsperiode(-37, wjstart);
}

int wirtschaftsjahrnr(int date, int wjstart)
{
    const QDate d = db::dateOfDayNumber(date);
    const int startMonth = db::dateOfDayNumber(wjstart).month();
    if (startMonth == 1)
        return d.year();
    return 10000 + (d.month() < startMonth ? d.year() - 1 : d.year());
}

std::pair<int, int> offenerZeitraum(int wjstart, int bis)
{
    if (bis >= wjstart)
        return {wjstart, bis};
    const QDate start = db::dateOfDayNumber(wjstart);
    return {wjstart, db::dayNumber(QDate(start.year(), start.month(), start.daysInMonth()))};
}

} // namespace zelto::routines
