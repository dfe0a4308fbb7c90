// What a successful DATEV export keeps in the client's settings store for the next run.
//
// Numbers 54 to 57 and 62 keep one row each, dated 1 January 1950 when new. Number 11 is shared
// with the fee of the first dunning letter (its number field): the export writes only the text
// fields of the first row, so neither side loses the other's value. 59 and 61 keep one row each,
// dated with the first and the last day of the period exported; the next run is proposed from the
// day after the last one.
#pragma once

#include <QString>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::exchange {

struct DatevEinstellungen {
    QString beraterNummer;
    QString mandantenNummer;
    int von = 0;
    int bis = 0;
    QString ordner; // the target folder as chosen, not the dated folder of the run
    // The older data-carrier page adds these three; empty for "DATEV pro".
    QString namenskuerzel;
    QString beraterName;
    QString abrechnungsNummer;
    bool altesFormat = false;
};

// Stores the settings of a run in one transaction (all or nothing).
void datevEinstellungenSpeichern(datamodule::TD_C1 &c1, const DatevEinstellungen &e);

} // namespace zelto::exchange
