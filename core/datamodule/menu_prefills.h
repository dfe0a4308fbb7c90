// What the main window's menu hands to the windows it opens: the closing date of the year-end
// closing, the period of the tax-audit export and the fields of the DATEV export. Dates are day
// numbers.
#pragma once

#include <QString>

namespace zelto::datamodule {

class TD_C1;

// The last day of the month that holds the fiscal-year start + 364 days.
int abschlussdatum(int wjstart);

// The twelve months before the fiscal-year start; neither year field may go past `heute`'s
// year.
struct Pruefzeitraum {
    int vonMonat = 0;
    int vonJahr = 0;
    int bisMonat = 0;
    int bisJahr = 0;
    int hoechstesJahr = 0;
};
Pruefzeitraum pruefzeitraum(int wjstart, int heute);

// The DATEV export's fields, read from the client's settings valid `heute`.
struct DatevVorbelegung {
    QString datentraegerNummer;
    QString beraterNummer;
    QString beraterName;
    QString namenskuerzel;
    QString mandantenNummer;
    QString abrechnungsNummer;
    int von = 0;
    int bis = 0;
    QString verzeichnis;
};
DatevVorbelegung datevVorbelegung(TD_C1 &c1, int heute, const QString &programmordner);

} // namespace zelto::datamodule
