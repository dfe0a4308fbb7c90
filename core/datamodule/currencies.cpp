// The client's system currencies: the in-memory table `wfarray` (a base entry and the first three
// rows of setting 3), the factor and name valid at a date (`wf`), and the lists of currencies for
// the choice boxes. A factor converts a stored amount into the currency (amount × factor).
//
// `wfarray` is loaded when the settings tables open and read by every rounding, so `wf` never
// touches the database; a change to setting 3 reaches it at the next opening. Loading it also
// makes the open client the factor source of the rounding by date (core/routines/amounts); the
// source asks `D_C1`, so it stays safe after the module is gone (factor 1).

#include "core/datamodule/client_data_module.h"

#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"

#include <QDate>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

double today()
{
    return routines::heute();
}

double openClientFactor(double datum)
{
    return D_C1 ? D_C1->wf(datum) : 1.0;
}

} // namespace

// Entry 0 is the base (factor 1 from the earliest date, no name); entries 1 to 3 take the first
// three rows of setting 3 in key order. An entry without a row lies in December 2099.
void TD_C1::waehrungenladen()
{
    wfarray[0] = {0, 1, {}};
    for (int i = 1; i < 4; ++i)
        wfarray[i] = {double(db::dayNumber(QDate(2099, 12, 28 + i))), 1, {}};

    db::Query q(books(), u"SELECT ab, texta, werta FROM emd WHERE art = 3 "
                         "ORDER BY ab, texta LIMIT 3"_s);
    q.open();
    int i = 1;
    for (q.first(); !q.eof(); q.next(), ++i) {
        // A row without a factor would turn every amount to 0 and stop rounding: it counts as 1.
        const double factor = q.field(2).asFloat();
        wfarray[i] = {q.field(0).asFloat(), factor > 0 ? factor : 1.0,
                      q.field(1).asString().left(5)};
    }
    routines::setCurrencyFactorSource(&openClientFactor);
}

double TD_C1::wf(double d, QString &wname) const
{
    if (d < 1)
        d = today();
    double result = 1;
    for (const Twf &entry : wfarray) {
        if (entry.dat <= d) {
            result = entry.wert;
            wname = entry.bez;
        }
    }
    return result;
}

double TD_C1::wf(double d) const
{
    QString name;
    return wf(d, name);
}

double TD_C1::wf() const
{
    return wf(today());
}

double TD_C1::eurodatum(double f) const
{
    double result = 0;
    for (int i = 1; i < 4; ++i) {
        if (wfarray[i].wert == f)
            result = wfarray[i].dat;
    }
    return result;
}

// The full name of the system currency at `dat`: the first row of setting 3 whatever its date,
// then every following row valid by then; "DM" without rows.
QString TD_C1::getsystemwaehrung(double dat)
{
    db::Query q(books(), u"SELECT ab, texta FROM emd WHERE art = 3 ORDER BY ab, texta"_s);
    q.open();
    QString name = u"DM"_s;
    for (q.first(); !q.eof(); q.next()) {
        if (q.recNo() > 1 && q.field(0).asFloat() > dat)
            break;
        name = q.field(1).asString();
    }
    return name;
}

// The system currencies in date order, with the foreign currencies of setting 123 after them
// when `ext` is set; the result is the index of the system currency valid now (-1 when every
// row lies in the future). Without rows the list holds "DM" with factor 1.
int TD_C1::setwaehrungsliste(QList<Waehrung> &liste, bool ext)
{
    liste.clear();
    int result = -1;
    db::Query q(books(), u"SELECT ab, texta, werta FROM emd WHERE art = 3 ORDER BY ab"_s);
    q.open();
    if (q.isEmpty()) {
        liste.append({u"DM"_s, 1});
        result = 0;
    } else {
        const double now = routines::jetzt();
        for (q.first(); !q.eof(); q.next()) {
            liste.append({q.field(1).asString(), q.field(2).asFloat()});
            if (q.field(0).asFloat() <= now)
                ++result;
        }
    }
    if (ext) {
        db::Query foreign(books(), u"SELECT texta, werta FROM emd WHERE art = 123"_s);
        foreign.open();
        for (foreign.first(); !foreign.eof(); foreign.next())
            liste.append({foreign.field(0).asString(), foreign.field(1).asFloat()});
    }
    return result;
}

} // namespace zelto::datamodule
