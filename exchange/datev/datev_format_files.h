// The files of the DATEV-Format ("DATEV pro"): booking batches (format category 21), the labels of
// the general-ledger accounts (20) and the debtor and creditor master data (16), and
// "Fehlerhinweise.txt", the notes on bookings DATEV may refuse and on rows that could not be
// written.
//
// Two layouts: the current one DATEV takes today (header version 700; Buchungsstapel format
// version 13 with 125 columns, Debitoren/Kreditoren 5 with 254, Kontenbeschriftungen 3 with 4;
// the document date a bare "TTMM") and the older one of header version 510 (format versions 7, 4
// and 2; the document date quoted), kept for advisers whose DATEV still reads only that.
//
// Every file is Windows-1252 without byte-order mark, CR LF after every line, fields separated by
// ";". Text fields stand in double quotes, a quote inside doubled, a line break made a blank,
// blanks at both ends removed and the text cut to the field's length in the format; numbers,
// dates and amounts stand bare. Amounts have two decimals with "," whatever the locale, and a
// booking amount is written as its magnitude with "S" or "H" in column 2. A character
// Windows-1252 cannot carry becomes "?". Each file is written as its lines are made, under a
// temporary name, then renamed.
//
// A compound booking (a first row and its further rows, each with one side empty) is written as
// DATEV carries split bookings: every part on one side against the account of the other side it
// settles, so 3400 238,00 and 4930 119,00 against 70000 357,00 become 3400/70000 238,00 and
// 4930/70000 119,00. A row that cannot be written (an empty side outside a balanced compound
// booking, with no substitute account) is listed in the notes and counted in the result.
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
    bool aelteresFormat = false; // the layout of header version 510
};

struct DatevProErgebnis {
    QStringList dateien;           // the names written, in order
    int nichtGeschrieben = 0;      // journal rows left out and listed in "Fehlerhinweise.txt"
    std::optional<QString> fehler; // the German message of a file that could not be written
};

// Writes the files of the run; it changes nothing in the books. Files written before a failure
// stay.
DatevProErgebnis writedatevpro(datamodule::TD_C1 &c1, const DatevKontenlisten &listen,
                               const DatevProAuftrag &auftrag);

} // namespace zelto::exchange
