// The rate a bank offers for an annuity loan, proposed in the loan window: the equal payment
// that repays a sum with its interest over a term.
#pragma once

namespace zelto::loans {

// The payment of an annuity that repays `summe` at `zinssatz` percent a year in `raten` equal
// payments, `ratenJeJahr` of them a year (12, 4, 2 or 1), each period charging the yearly rate
// over the periods of a year, rounded to the cent. 0 without a sum or a payment.
double annuitaet(double summe, double zinssatz, int raten, int ratenJeJahr);

// The payments of a term of `monate` months at `ratenJeJahr` payments a year; a period begun
// counts whole.
int ratenInLaufzeit(int monate, int ratenJeJahr);

} // namespace zelto::loans
