// Easter and the public holidays of the German federal states, by year.
//
// The table holds, besides the nationwide holidays, the bank closing days 24 and 31 December,
// the state holidays with the year they were introduced (Reformationstag in the northern states
// since 2018, Frauentag in Berlin since 2019 and in Mecklenburg-Vorpommern since 2023,
// Weltkindertag in Thüringen since 2019, Ostersonntag and Pfingstsonntag in Brandenburg since
// 1991, Sundays that change no banking day), the one-off days (Reformationstag 2017 everywhere, the
// 8 May of 2020 and 2025 in Berlin) and Buß- und Bettag, the Wednesday before 23 November:
// nationwide until 1994, in Sachsen since. Holidays only some communities of a state keep
// (Fronleichnam in parts of Sachsen and Thüringen, Mariä Himmelfahrt in Bavarian communities)
// are not banking holidays and are left out.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zelto::routines {

// The code of the state numbers 1–16 ("BW", "BY", "BE", "BB", "HB", "HH", "HE", "MV", "NI",
// "NW", "RP", "SL", "SN", "ST", "SH", "TH"); empty for any other number.
QString bundeslandkuerzel(int state);
// Easter Sunday of the year (Gregorian calendar) as a day number.
int ostersonntag(int year);
// The day of the holiday `name` (compared exactly, e.g. "Fronleichnam", "Buß und Bettag") in
// the year and state, or 0 when it is no holiday there that year or the name is unknown.
int feiertag(int year, const QString &name, const QString &state);
// The names `feiertag` knows.
QStringList feiertagsnamen();
// Every holiday of the state in the year, ascending (a holiday on a Sunday included).
QList<int> feiertage(int year, const QString &state);

} // namespace zelto::routines
