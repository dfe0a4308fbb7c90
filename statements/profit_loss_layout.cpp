// The profit-and-loss layout by fiscal year (see profit_loss_layout.h).

#include "statements/profit_loss_layout.h"

#include <algorithm>
#include <cmath>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

namespace {

// Position numbers that the layout rules address. Their numeric order matters as well: the
// subtotal of the newer layout is placed by comparing numbers with 330001 and 400000.
constexpr int guv = 300000;
constexpr int gewoehnlich = 310000;
constexpr int sonstigeErtraege = 310401;
constexpr int sonstigeAufwendungen = 310801;
constexpr int ausserordentlich = 320000;
constexpr int ausserordentlicheErtraege = 320001;
constexpr int ausserordentlicheAufwendungen = 320002;
constexpr int steuern = 330000;
constexpr int ertragsteuern = 330001;
constexpr int sonstigeSteuern = 330002;

// A row counts as filled when either year has a value, so a row that is empty this year but had an
// amount last year is still printed. The limit of 0.0001 lies above the 0.00005 the statement
// engine gives used positions without a value, so that trace value alone does not print a row.
bool mitWert(const Gliederungszeile &z)
{
    return std::fabs(z.summe) > 0.0001 || std::fabs(z.vergleich) > 0.0001;
}

// Returns the first match, or null when the position is absent. The pointer leads into the vector
// and is valid only until the vector is resized or replaced.
Gliederungszeile *finden(std::vector<Gliederungszeile> &zeilen, int bilpos)
{
    const auto it = std::find_if(zeilen.begin(), zeilen.end(), [bilpos](const Gliederungszeile &z) {
        return z.bilpos == bilpos;
    });
    return it == zeilen.end() ? nullptr : &*it;
}

// The number of an item of § 275 (2) HGB in front of its name: "14. " becomes "18. ".
void nummer(Gliederungszeile *z, const QString &alt, const QString &neu)
{
    // A text that does not begin with the expected old number is left alone.
    if (z && z->text.startsWith(alt))
        z->text = neu + z->text.mid(alt.size());
}

// Adds a number only to a text that does not start with a digit, so a row that already has one
// does not get a second.
void davorSetzen(Gliederungszeile *z, const QString &nummer)
{
    if (z && !z->text.isEmpty() && !z->text.at(0).isDigit())
        z->text = nummer + z->text;
}

// The older layout: items 14 to 20 (results of ordinary activities 14, extraordinary items 15
// to 17, taxes 18 and 19).
void alteNummern(std::vector<Gliederungszeile> &zeilen)
{
    davorSetzen(finden(zeilen, gewoehnlich), u"14. "_s);
    davorSetzen(finden(zeilen, ausserordentlicheErtraege), u"15. "_s);
    davorSetzen(finden(zeilen, ausserordentlicheAufwendungen), u"16. "_s);
    // The total 320000 stands before its two items in position order, so the printed numbers run
    // 17, 15, 16.
    davorSetzen(finden(zeilen, ausserordentlich), u"17. "_s);
    nummer(finden(zeilen, ertragsteuern), u"14. "_s, u"18. "_s);
    nummer(finden(zeilen, sonstigeSteuern), u"16. "_s, u"19. "_s);
}

// Moves the extraordinary amounts, works out the subtotal, then builds a new row list. The
// subtotal must be taken from the group rows before they are dropped.
void bilrug(std::vector<Gliederungszeile> &zeilen)
{
    // The extraordinary items are other operating income and expenses.
    const auto umbuchen = [&zeilen](int von, int nach) {
        Gliederungszeile *quelle = finden(zeilen, von);
        Gliederungszeile *ziel = finden(zeilen, nach);
        if (!quelle || !ziel)
            return;
        // The group totals stay untouched, so the amount is not counted twice in the subtotal. The
        // source row keeps its value but is left out of the new list.
        ziel->summe += quelle->summe;
        ziel->vergleich += quelle->vergleich;
    };
    umbuchen(ausserordentlicheErtraege, sonstigeErtraege);
    umbuchen(ausserordentlicheAufwendungen, sonstigeAufwendungen);
    // Only its presence matters: without the root 300000, as in a pure balance sheet, no subtotal
    // is inserted.
    const Gliederungszeile *gesamt = finden(zeilen, guv);
    Gliederungszeile nachSteuern;
    // The subtotal shares number 330001 with the tax row; `zwischensumme` tells the two apart.
    nachSteuern.bilpos = ertragsteuern;
    nachSteuern.text = u"15. Ergebnis nach Steuern"_s;
    nachSteuern.ebene = 2;
    nachSteuern.stehtUnter = guv;
    nachSteuern.zwischensumme = true;
    // Items 1 to 14: the former ordinary and extraordinary results and the taxes on income.
    for (const int teil : {gewoehnlich, ausserordentlich, ertragsteuern}) {
        if (const Gliederungszeile *z = finden(zeilen, teil)) {
            // For example -8000 ordinary, -1000 extraordinary and 1500 taxes give -7500.
            nachSteuern.summe += z->summe;
            nachSteuern.vergleich += z->vergleich;
        }
    }
    std::vector<Gliederungszeile> neu;
    neu.reserve(zeilen.size() + 1);
    bool eingefuegt = false;
    for (Gliederungszeile &z : zeilen) {
        if (z.bilpos == gewoehnlich || z.bilpos == steuern || z.bilpos == ausserordentlich ||
            z.bilpos == ausserordentlicheErtraege || z.bilpos == ausserordentlicheAufwendungen)
            continue;
        // The parents of these rows are no longer printed, so the rows move directly below the
        // root.
        if (z.stehtUnter == gewoehnlich || z.stehtUnter == steuern)
            z.stehtUnter = guv;
        // The total stands after the taxes on income, before the other taxes.
        if (!eingefuegt && gesamt && z.bilpos > ertragsteuern && z.bilpos < 400000) {
            neu.push_back(nachSteuern);
            eingefuegt = true;
        }
        neu.push_back(z);
    }
    // No P&L row follows the taxes on income, so the subtotal goes before the first row from
    // 400000 on, or to the end.
    if (!eingefuegt && gesamt) {
        const auto nachGuv = std::find_if(
            neu.begin(), neu.end(), [](const Gliederungszeile &z) { return z.bilpos >= 400000; });
        neu.insert(nachGuv, nachSteuern);
    }
    zeilen = std::move(neu);
}

} // namespace

// A fiscal year from July 2015 to June 2016 counts as 2015 and keeps the older layout.
bool bilrugGliederung(int jahr)
{
    return jahr >= 2016;
}

// Empty rows are removed only after the layout step, because a row at 0 can still receive an
// amount: 310401 may start at 0 and end at -1000.
std::vector<Gliederungszeile> gliederung(std::vector<Gliederungszeile> zeilen, int jahr)
{
    if (bilrugGliederung(jahr))
        bilrug(zeilen);
    else
        alteNummern(zeilen);
    std::vector<Gliederungszeile> ergebnis;
    ergebnis.reserve(zeilen.size());
    for (Gliederungszeile &z : zeilen) {
        if (mitWert(z))
            ergebnis.push_back(std::move(z));
    }
    return ergebnis;
}

} // namespace zelto::statements
