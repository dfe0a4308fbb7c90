/*
 * Works out loan payments in closed form: the equal rate of an annuity and the number of payments
 * in a term.
 */
#include "loans/annuity.h"

#include <cmath>

namespace zelto::loans {

double annuitaet(double summe, double zinssatz, int raten, int ratenJeJahr)
{
    // Written as a negation so that a sum that is not a number gives 0 as well.
    if (!(summe > 0) || raten < 1 || ratenJeJahr < 1)
        return 0;
    const double q = zinssatz / 100 / ratenJeJahr;
    const double rate = q > 0 ? summe * q / (1 - std::pow(1 + q, -raten)) : summe / raten;
    return std::round(rate * 100) / 100;
}

int ratenInLaufzeit(int monate, int ratenJeJahr)
{
    if (monate < 1 || ratenJeJahr < 1)
        return 0;
    const int monateJeRate = 12 / ratenJeJahr;
    return (monate + monateJeRate - 1) / monateJeRate;
}

} // namespace zelto::loans
