// The files of the DATEV-Format ("DATEV pro"): booking batches (format category 21), the labels of
// the general-ledger accounts (20) and the debtor and creditor master data (16), format version
// 510, and "Fehlerhinweise.txt", the notes on bookings whose accounts DATEV may refuse.
//
// Every file is Windows-1252 without byte-order mark, CR LF after every line, fields separated by
// ";". Text fields stand in double quotes, a quote inside doubled, a line break made a blank and
// the text cut to the field's length in the format; numbers, dates and amounts stand bare.
// Amounts have two decimals with "," whatever the locale, and a booking amount is written as its
// magnitude with "S" or "H" in column 2. A character Windows-1252 cannot carry becomes "?".
// Each file is built in memory and written under a temporary name, then renamed.
#pragma once

#include "exchange/datev/datev_account_lists.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::exchange {

struct DatevProAuftrag {
    QString ordner;     // the dated target folder, created
    int startMonat = 0; // year × 12 + month
    int endeMonat = 0;
    bool monatlich = false;            // one booking file per calendar month
    bool kontenbeschriftungen = false; // also "EXTF_Sachkontobeschriftungen.csv"
    bool debitorenKreditoren = false;  // also "EXTF_Stammdaten-Deb-Kred.csv"
    int nullsubstitut = 0;             // written for account 0; 0: such rows are left out
    QString beraterNummer;
    QString mandantenNummer;
};

struct DatevProErgebnis {
    QStringList dateien;           // the names written, in order
    std::optional<QString> fehler; // the German message of a file that could not be written
};

// Writes the files of the run; it changes nothing in the books. Files written before a failure
// stay.
DatevProErgebnis writedatevpro(datamodule::TD_C1 &c1, const DatevKontenlisten &listen,
                               const DatevProAuftrag &auftrag);

} // namespace zelto::exchange
