/*
 * Maps the kind of an asset and its dates to the codes it may use: methods, start rules, and for
 * buildings the useful life and whether declining balance is open. The date windows sit in small
 * local predicates that the public functions share, so a changed window reaches its users
 * together. Nothing is stored between calls, and the results depend on the arguments alone, except
 * that a date before 1900 is replaced by the current day when methods are chosen. An unknown kind
 * gets an empty list of methods.
 */
#include "assets/asset_choices.h"

#include "core/routines/dates.h"

namespace zelto::assets {

namespace {

using routines::jahrvon;

int tag(int y, int m, int d)
{
    return routines::sicheresdatum(y, m, d);
}

bool zwischen(int datum, int von, int bis)
{
    return datum >= von && datum <= bis;
}

// Declining balance for movable assets: before 2008 and in the windows the economic stimulus
// laws opened since.
bool degressivFuerBewegliche(int datum)
{
    return datum < tag(2008, 1, 1) || zwischen(datum, tag(2009, 1, 1), tag(2010, 12, 31)) ||
           zwischen(datum, tag(2020, 1, 1), tag(2022, 12, 31)) ||
           zwischen(datum, tag(2024, 4, 1), tag(2024, 12, 31)) ||
           zwischen(datum, tag(2025, 7, 1), tag(2027, 12, 31));
}

bool gleichesJahr(int a, int b)
{
    return jahrvon(a) == jahrvon(b);
}

// A business building built by the owner with the application up to 1993.
bool wirtschaftsgebaeudeDegressiv(int fertig, int bauantrag, int anschaffung)
{
    return (fertig == anschaffung && bauantrag <= tag(1993, 12, 31)) ||
           (gleichesJahr(fertig, anschaffung) && anschaffung < tag(1993, 12, 31));
}

} // namespace

std::vector<int> verfahrenswahl(int wgart, int datum)
{
    if (datum < tag(1900, 1, 1))
        datum = routines::heute();
    switch (wgart) {
    case 0:
        return {1};
    case 1:
        // An acquisition on 01.05.2024 lies in a window and gets all four methods; one on
        // 01.05.2023 lies between two windows and gets 2 and 5.
        return degressivFuerBewegliche(datum) ? std::vector<int>{2, 3, 4, 5}
                                              : std::vector<int>{2, 5};
    case 2:
    case 5:
    case 6:
        return {2, 5};
    case 3:
        return {2, 3, 5};
    case 4:
    case 7:
    case 8:
        return {0};
    case 9:
        return {0, 2, 5};
    case 10:
        return {2};
    default:
        return {};
    }
}

std::vector<int> beginnwahl(int verfahren, int wgart, int datum, const QString &plz)
{
    const bool vor2004 = datum < tag(2004, 1, 1);
    switch (verfahren) {
    case 0:
        return {0};
    case 2:
    case 4:
        if (wgart == 1) {
            if (vor2004 || plz.contains(QLatin1String("A")) || plz.contains(QLatin1String("CH")))
                return {1, 2};
            return {1};
        }
        if (wgart == 10)
            return {3};
        return {1};
    // For buildings the date decides alone: up to and including 01.01.2006 rule 3, afterwards rule
    // 1.
    case 3:
        if (wgart == 2 || wgart == 3)
            return datum <= tag(2006, 1, 1) ? std::vector<int>{3} : std::vector<int>{1};
        if (wgart == 1 && vor2004)
            return {1, 2};
        return {1};
    default:
        return {1};
    }
}

int verfahrensartFuerAnzeige(int wgart, int fertig, int bauantrag, int anschaffung)
{
    if (wgart == 2)
        return wirtschaftsgebaeudeDegressiv(fertig, bauantrag, anschaffung) ? 3 : 2;
    if (wgart == 3) {
        if (!gleichesJahr(fertig, anschaffung))
            return 2;
        return bauantrag > tag(2005, 12, 31) && anschaffung > tag(2005, 12, 31) ? 2 : 3;
    }
    return wgart;
}

int verfahrensartFuerNeuberechnung(int wgart, int fertig, int bauantrag, int anschaffung)
{
    if (wgart == 2)
        return wirtschaftsgebaeudeDegressiv(fertig, bauantrag, anschaffung) ? 3 : 2;
    if (wgart == 3)
        return gleichesJahr(fertig, anschaffung) ? 3 : 2;
    return wgart;
}

Gebaeudeabschreibung gebaeudeabschreibung(int wgart, int fertig, int bauantrag, int anschaffung)
{
    Gebaeudeabschreibung g;
    // Completed and acquired on the same day, the application date counts; otherwise the
    // acquisition date does.
    const int q = fertig != anschaffung ? anschaffung : bauantrag;
    g.stichtag = q;
    if (wgart == 2) {
        // The first matching rule wins. Applied for in 1980, completed in 1982 and bought in 2005
        // gives 40 years; applied for in May 2001, completed and acquired on one day in 2003 gives
        // 33.
        if (bauantrag > tag(1985, 3, 31) && q < tag(1994, 1, 1))
            g.jahre = 25;
        else if (fertig > tag(1924, 12, 31) && bauantrag < tag(1985, 4, 1) && q > tag(2000, 12, 31))
            g.jahre = 40;
        else if (bauantrag <= tag(1985, 3, 31) && q < tag(1995, 1, 1))
            g.jahre = 50;
        else if (bauantrag > tag(1985, 3, 31) && q > tag(2000, 12, 31))
            g.jahre = 33;
        else
            g.jahre = 25;
        g.degressiv = wirtschaftsgebaeudeDegressiv(fertig, bauantrag, anschaffung);
    } else {
        if (q <= tag(1989, 2, 28))
            g.jahre = 50;
        else if (q <= tag(1995, 12, 31))
            g.jahre = 40;
        else if (zwischen(q, tag(2023, 10, 1), tag(2029, 9, 30)))
            g.jahre = 33;
        else
            g.jahre = 50;
        // Two conditions together: completion and acquisition in one calendar year, and a
        // reference date outside 01.03.2006 to 30.09.2023.
        g.degressiv =
            gleichesJahr(fertig, anschaffung) && !zwischen(q, tag(2006, 3, 1), tag(2023, 9, 30));
    }
    return g;
}

int gesetzlicheMonate(int jahre)
{
    // At 3 % a year the write-off takes 100 / 3 years, which is 400 months; 33 * 12 would give
    // only 396.
    return jahre == 33 ? 400 : jahre * 12;
}

} // namespace zelto::assets
