#include "exchange/datev/datev_tax_keys.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"

#include <cmath>

namespace zelto::exchange {

using routines::betraggleich;

const DatevSaetze &DatevSatzCache::operator()(int datum)
{
    const auto jahr = quint16(routines::jahrvon(datum));
    const auto monat = quint16(routines::monatvon(datum));
    auto it = saetze_.find(jahr * 12 + monat);
    if (it == saetze_.end())
        it = saetze_.insert(jahr * 12 + monat, DatevSaetze{c1_.GetUStSatz(1, jahr, monat, 0),
                                                           c1_.GetUStSatz(2, jahr, monat, 0),
                                                           c1_.GetUStSatz(1, jahr, monat, 1)});
    return *it;
}

int satzklasse(double r, const DatevSaetze &s)
{
    if (betraggleich(std::abs(r), s.regel))
        return 1;
    if (betraggleich(std::abs(r), s.ermaessigt))
        return 2;
    // Without a previous rate (0) a rate of 0 is no previous rate.
    if (s.vorherRegel > 0 && betraggleich(r, s.vorherRegel))
        return 3;
    return r > 0 ? 4 : 0;
}

namespace {

bool umsatzsteuerfall(int t)
{
    return (t >= 19 && t <= 23) || t == 41 || t == 44 || t == 70 || t == 71;
}

int ausgangssteuer(int t, int c)
{
    if (t >= 9 && t <= 11)
        return 1;
    if (t == 99)
        return 44;
    static constexpr int regel[] = {1, 3, 2, 5, 0};
    static constexpr int zusatz[] = {11, 13, 12, 13, 0};
    if (umsatzsteuerfall(t))
        return regel[c];
    if (t == 24 || t == 42)
        return zusatz[c];
    return 0;
}

// Input-tax side. 16 and 58 are intra-EU acquisitions with input tax (DATEV books acquisition tax
// and input tax from the one key: 19 at the standard rate, 18 at the reduced one); the cases whose
// tax the recipient owes under § 13b UStG take DATEV's key 94 with input-tax deduction and 95
// without (DATEV's chart, footnote on the § 13b accounts). DATEV names no key here for other
// rates of those cases; such a row gets none and a note.
int vorsteuer(int t, int c)
{
    static constexpr int k16[] = {0, 19, 18, 19, 0};
    static constexpr int k29[] = {0, 9, 8, 7, 0};
    if (t == 16 || t == 58)
        return k16[c];
    if (t == 29)
        return k29[c];
    if (c != 1)
        return 0;
    switch (t) {
    case 55: // mobile phones and circuits, § 13b Abs. 2 Nr. 10
    case 73: // services of foreign businesses, § 13b Abs. 2 Nr. 1 and 5
    case 74: // transferred collateral and real estate, § 13b Abs. 2 Nr. 2 and 3
    case 76: // construction, buildings cleaning, gold, § 13b Abs. 2 Nr. 4, 6 to 9
    case 79: // services of EU businesses, § 13b Abs. 1
        return 94;
    case 39:
    case 53:
    case 54:
    case 56:
    case 80: // the same cases without input-tax deduction
        return 95;
    default:
        return 0;
    }
}

} // namespace

int buSchluessel(bool automatik, int p, int q, int t, int c)
{
    if (automatik || t < 6 || (p > 1) == (q > 1))
        return 0;
    if ((p == 4 && q < 2) || (q == 4 && p < 2))
        return ausgangssteuer(t, c);
    if ((p == 2 && q < 2) || (q == 2 && p < 2))
        return vorsteuer(t, c);
    return 0;
}

int alterSteuerschluessel(bool automatik, int klasse, int t, double r, const DatevSaetze &s)
{
    if (t <= 0 || automatik)
        return 0;
    if (t >= 9 && t <= 11)
        return 1;
    const bool regelfall = (t >= 19 && t <= 23) || t == 41 || t == 44;
    const bool zusatzfall = t == 24 || t == 42;
    if (klasse & 4) {
        if (betraggleich(r, s.regel))
            return regelfall ? 3 : zusatzfall ? 13 : 0;
        if (betraggleich(r, s.ermaessigt))
            return regelfall ? 2 : zusatzfall ? 12 : 0;
        if (betraggleich(r, s.vorherRegel))
            return regelfall ? 5 : zusatzfall ? 13 : 0;
        if (betraggleich(r, 0))
            return t == 6 ? 11 : 0;
        return 0;
    }
    if (klasse & 2) {
        if (betraggleich(r, s.regel))
            return 9;
        if (betraggleich(r, s.ermaessigt))
            return 8;
        if (betraggleich(r, s.vorherRegel))
            return 7;
        if (betraggleich(-r, s.regel) || betraggleich(-r, s.vorherRegel))
            return 19;
        if (betraggleich(-r, s.ermaessigt))
            return 18;
    }
    return 0;
}

} // namespace zelto::exchange
