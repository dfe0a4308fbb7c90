#include "core/routines/holidays.h"

#include "platform/db/day_number.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <vector>

namespace zelto::routines {

using namespace Qt::Literals::StringLiterals;

namespace {

// The states and years in which a holiday is kept: `states` lists codes separated by blanks,
// empty for every state.
struct Observance {
    QStringView states;
    int fromYear;
    int toYear;
};

enum class DateRule {
    Fixed,        // `month`.`day`
    EasterOffset, // Easter Sunday + `day`
    Penance,      // the Wednesday before 23 November
};

struct Holiday {
    QStringView name;
    DateRule rule;
    int month;
    int day;
    std::vector<Observance> observances;
};

constexpr int anyYear = 9999;
constexpr int reunification = 1990;
// Brandenburg's holiday law of 1991 names Easter Sunday and Whit Sunday as public holidays.
constexpr int brandenburgLaw = 1991;

const std::vector<Holiday> &holidayTable()
{
    static const std::vector<Holiday> table = {
        {u"Neujahr", DateRule::Fixed, 1, 1, {{u"", 0, anyYear}}},
        {u"Drei Könige", DateRule::Fixed, 1, 6, {{u"BW BY", 0, anyYear}, {u"ST", 1991, anyYear}}},
        {u"Frauentag", DateRule::Fixed, 3, 8, {{u"BE", 2019, anyYear}, {u"MV", 2023, anyYear}}},
        {u"Karfreitag", DateRule::EasterOffset, 0, -2, {{u"", 0, anyYear}}},
        {u"Ostersonntag", DateRule::EasterOffset, 0, 0, {{u"BB", brandenburgLaw, anyYear}}},
        {u"Ostermontag", DateRule::EasterOffset, 0, 1, {{u"", 0, anyYear}}},
        {u"1.Mai", DateRule::Fixed, 5, 1, {{u"", 0, anyYear}}},
        {u"Tag der Befreiung", DateRule::Fixed, 5, 8, {{u"BE", 2020, 2020}, {u"BE", 2025, 2025}}},
        {u"Himmelfahrt", DateRule::EasterOffset, 0, 39, {{u"", 0, anyYear}}},
        {u"Pfingstsonntag", DateRule::EasterOffset, 0, 49, {{u"BB", brandenburgLaw, anyYear}}},
        {u"Pfingstmontag", DateRule::EasterOffset, 0, 50, {{u"", 0, anyYear}}},
        {u"Fronleichnam", DateRule::EasterOffset, 0, 60, {{u"BW BY HE NW RP SL", 0, anyYear}}},
        {u"Mariä Himmelfahrt", DateRule::Fixed, 8, 15, {{u"SL", 0, anyYear}}},
        {u"Weltkindertag", DateRule::Fixed, 9, 20, {{u"TH", 2019, anyYear}}},
        {u"3.Oktober", DateRule::Fixed, 10, 3, {{u"", reunification, anyYear}}},
        {u"Reformation",
         DateRule::Fixed,
         10,
         31,
         {{u"BB MV SN ST TH", reunification, anyYear},
          {u"", 2017, 2017},
          {u"HB HH NI SH", 2018, anyYear}}},
        {u"Allerheiligen", DateRule::Fixed, 11, 1, {{u"BW BY NW RP SL", 0, anyYear}}},
        {u"Buß und Bettag", DateRule::Penance, 0, 0, {{u"", 0, 1994}, {u"SN", 1995, anyYear}}},
        {u"Heiligabend", DateRule::Fixed, 12, 24, {{u"", 0, anyYear}}},
        {u"1.Weihnachtstag", DateRule::Fixed, 12, 25, {{u"", 0, anyYear}}},
        {u"2.Weihnachtstag", DateRule::Fixed, 12, 26, {{u"", 0, anyYear}}},
        {u"Silvester", DateRule::Fixed, 12, 31, {{u"", 0, anyYear}}},
    };
    return table;
}

bool isKept(const Holiday &holiday, int year, const QString &state)
{
    return std::any_of(holiday.observances.begin(), holiday.observances.end(),
                       [&](const Observance &o) {
                           if (year < o.fromYear || year > o.toYear)
                               return false;
                           if (o.states.isEmpty())
                               return true;
                           const auto codes = o.states.split(u' ');
                           return std::find(codes.begin(), codes.end(), state) != codes.end();
                       });
}

int dateOf(const Holiday &holiday, int year)
{
    switch (holiday.rule) {
    case DateRule::Fixed:
        return db::dayNumber(QDate(year, holiday.month, holiday.day));
    case DateRule::EasterOffset:
        return ostersonntag(year) + holiday.day;
    case DateRule::Penance: {
        // 23 November minus 1 to 7 days, landing on a Wednesday (Qt: Monday = 1).
        const QDate limit(year, 11, 23);
        const int back = (limit.dayOfWeek() - 3 + 7) % 7;
        return db::dayNumber(limit.addDays(back == 0 ? -7 : -back));
    }
    }
    return 0;
}

} // namespace

QString bundeslandkuerzel(int state)
{
    static const std::array<QString, 16> codes = {
        u"BW"_s, u"BY"_s, u"BE"_s, u"BB"_s, u"HB"_s, u"HH"_s, u"HE"_s, u"MV"_s,
        u"NI"_s, u"NW"_s, u"RP"_s, u"SL"_s, u"SN"_s, u"ST"_s, u"SH"_s, u"TH"_s};
    return state >= 1 && state <= 16 ? codes[std::size_t(state - 1)] : QString();
}

// Oudin's algorithm in integer arithmetic (division truncates).
int ostersonntag(int year)
{
    const int c = year / 100;
    const int n = year % 19;
    const int k = (c - 17) / 25;
    int i = (c - c / 4 - (c - k) / 3 + 19 * n + 15) % 30;
    i = i - (i / 28) * (1 - (i / 28) * (29 / (i + 1)) * ((21 - n) / 11));
    const int j = (year + year / 4 + i + 2 - c + c / 4) % 7;
    const int l = i - j;
    const int month = 3 + (l + 40) / 44;
    const int day = l + 28 - 31 * (month / 4);
    return db::dayNumber(QDate(year, month, day));
}

int feiertag(int year, const QString &name, const QString &state)
{
    for (const Holiday &holiday : holidayTable()) {
        if (holiday.name == name)
            return isKept(holiday, year, state) ? dateOf(holiday, year) : 0;
    }
    return 0;
}

QStringList feiertagsnamen()
{
    QStringList names;
    for (const Holiday &holiday : holidayTable())
        names << holiday.name.toString();
    return names;
}

QList<int> feiertage(int year, const QString &state)
{
    QList<int> days;
    for (const Holiday &holiday : holidayTable()) {
        if (isKept(holiday, year, state))
            days << dateOf(holiday, year);
    }
    std::sort(days.begin(), days.end());
    return days;
}

} // namespace zelto::routines
