/*
 * Divides a payment greedily over a list whose last entry takes the remainder, and reads amounts
 * out of grid texts. Both spreading functions work on the absolute payment, so a supplier payment
 * of -100 spreads like 100.
 */
#include "payments/payment_split.h"

#include "core/routines/amounts.h"

#include <algorithm>
#include <cmath>

namespace zelto::payments {

QString expunkt(const QString &s)
{
    QString r;
    for (const QChar c : s) {
        if (c.isDigit() || c == u',')
            r += c;
    }
    return r;
}

double gezahltBetrag(const QString &s)
{
    return routines::zahlaustext(expunkt(s)).value_or(0);
}

std::vector<double> zahlungVorschlagen(double zahlung, const std::vector<double> &offen)
{
    std::vector<double> gezahlt(offen.size(), 0);
    if (offen.empty())
        return gezahlt;
    double rest = std::abs(zahlung);
    // Stops before the last entry: 200 over 60 and 70 leaves 70 for it.
    for (size_t i = 0; i + 1 < offen.size(); ++i) {
        gezahlt[i] = std::min(rest, offen[i]);
        rest -= gezahlt[i];
    }
    gezahlt.back() = rest;
    return gezahlt;
}

void zahlungVerteilen(double zahlung, const std::vector<double> &offen, int zeile, double aktwert,
                      std::vector<double> &gezahlt)
{
    const int letzte = int(gezahlt.size()) - 1;
    // An empty list gives letzte = -1, so every row is rejected here.
    if (zeile < 0 || zeile > letzte)
        return;
    double rest = std::abs(zahlung);
    // Rows above may exceed the payment; the rest then stops at zero.
    for (int i = 0; i < zeile; ++i)
        rest = std::max(0.0, rest - gezahlt[size_t(i)]);
    for (int i = zeile; i < letzte; ++i) {
        const double nimmt = std::min(rest, i == zeile ? aktwert : offen[size_t(i)]);
        rest -= nimmt;
        if (i != zeile)
            gezahlt[size_t(i)] = nimmt;
    }
    if (zeile != letzte)
        gezahlt.back() = rest > 0 ? rest : 0;
}

} // namespace zelto::payments
