// Interest day counts and payment rhythms of the loan register.
//
// A rhythm is a text of which only the first character counts: "M" monthly, "V" quarterly, "H"
// half-yearly, "J" yearly. Dates are day numbers; both ends of an interest period count.
#pragma once

#include <QString>

namespace zelto::routines {

// Interest on `amount` at `ratePercent` from `from` to `to`: with the actual-day method the days
// from … to (both included) over 365, otherwise the 30/360 days from the day before `from` to
// `to` over 360.
double zinsbetrag(bool actualDays, double ratePercent, double amount, int from, int to);
// Days between two dates by 30/360; the last day of any month (February included) counts as 30.
int tage360(int from, int to);
// Whether a payment of the rhythm falls due on `date`, counted from the first due date. A first
// due date at a month's end stays at the month's end; a day beyond a shorter month falls on its
// last day.
bool istfaelligkeit(const QString &rhythm, int date, int firstDue);
// The first day of the next month ("M"), calendar quarter ("V") or half-year ("H"); the first of
// the date's own month for any other rhythm.
int naechsteperiode(const QString &rhythm, int date);
// Number of payments of rhythm `payment` within a period of rhythm `period` that has `months`
// months (a shortened first or last period).
int zahlungenjeperiode(const QString &payment, const QString &period, int months);
// The first day of the period of rhythm `step` that ends in the date's month: one step back from
// the month after the date (the date's own month for "M", a year back for a rhythm that is none of
// "M", "V", "H", "J"), then back to the start of an `alignment` half-year or quarter.
int periodenbeginn(const QString &alignment, const QString &step, int date);

} // namespace zelto::routines
