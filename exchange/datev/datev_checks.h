// The checks of the DATEV export dialog's entries, in the order the user sees their messages,
// and the period rule: a run covers at most one fiscal year.
#pragma once

#include <QString>

namespace zelto::exchange {

// Whether `von`..`bis` (day numbers) lies in one fiscal year: at most 366 days, and both days
// within twelve months from the first of the month of the fiscal-year start (`wjstart`) that is
// the latest such first-of-month not after `von`.
bool imwirtschaftsjahr(int von, int bis, int wjstart);

// The entries as typed (numbers and dates as text).
struct DatevEingaben {
    QString von;
    QString bis;
    QString beraterNummer;
    QString mandantenNummer;
    // The older data-carrier page only:
    QString datentraegerNummer;
    QString abrechnungsNummer;
};

// The first failed check's message, or the period read.
struct DatevPruefung {
    QString fehler;
    int von = 0;
    int bis = 0;
    bool ok() const { return fehler.isEmpty(); }
};

// The period the dialog proposes: `von`..`bis` as read from the last run; when that is no
// period (after a year-end closing the open fiscal year begins after today), the fiscal year
// before the open one, whose bookings are the ones to hand over.
struct DatevZeitraum {
    int von = 0;
    int bis = 0;
};
DatevZeitraum datevZeitraumVorschlag(int von, int bis, int wjstart);

// The checks of the page "DATEV pro" ...
DatevPruefung pruefeDatevPro(const DatevEingaben &e, int wjstart);
// ... and of the older data-carrier page, which adds its carrier and accounting numbers.
DatevPruefung pruefeDatevAlt(const DatevEingaben &e, int wjstart);

} // namespace zelto::exchange
