// Small date, amount and text routines that the asset and loan windows share. Where the ledger
// core has the routine (upper-case transliteration, date parts, month ends, amount texts), it is
// used; these differ from the core's. Texts are German whatever the process locale.
#pragma once

#include <QString>

namespace zelto::assets {

// "keine Angabe" for 0, "Januar" … "Dezember" for 1–12; any other number leaves `text` as it is.
void monatsnameoderkeine(int monat, QString &text);
// True when `b` lies strictly within 0.004 of `a` (stricter than the core's 0.0049).
bool betragfastgleich(double a, double b);
// The first day of the month after the date's month (day numbers).
int naechstermonatsanfang(int datum);
// The last day of the month `n` months after the date's month.
int monatsendeplus(int n, int datum);
// "1.234,50": the amount with thousands separators and two decimals, no currency symbol.
QString betragohnewaehrung(double betrag);
// `betragohnewaehrung`, a blank and the unit ("1.234,50 EUR").
QString betragmiteinheit(const QString &einheit, double betrag);
// `betragohnewaehrung` of `betrag` × `faktor` (an amount shown in another currency).
QString produktbetrag(double betrag, double faktor);
// The number with exactly one decimal and a comma, no thousands separator ("12,5", "7,0").
QString prozenttext(double zahl);

} // namespace zelto::assets
