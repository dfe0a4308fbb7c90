// The currency changeover: when a new system currency takes over at a date, every account's
// balance on the day before is rounded to whole amounts of the new currency by a rounding row
// against a profit-and-loss account (the difference account), the total of the differences is
// moved to the capital account, the opening values and the bookings from the changeover date on
// are re-rounded, and the balances are rebuilt. A test run shows the differences and changes
// nothing.
//
// The changeover is one transaction: a failure anywhere (a row that cannot be stored, a missing
// capital account, a database error) leaves the books, the opening values and the fiscal-year
// start exactly as they were. Date and difference account are checked before anything changes.
// The rows go into the journal without the booking rules; the rebuilds bring accounts and
// turnovers in line with them.
#pragma once

#include <QString>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::exchange {

// The text of a difference: fixed point with ten decimals and "." ("0.0050000000").
QString zehnstellentext(double wert);

// The currency to change over to: its name, its factor (book unit × factor = amount in it) and
// the date from which it applies (`TD_C1::eurodatum` of the factor).
struct Umstellungswaehrung {
    QString name;
    double faktor = 1;
    int eurodat = 0;
};

// Where the run shows its progress. Every call is to be shown at once: the run holds the thread.
class Umstellungsanzeige {
public:
    virtual ~Umstellungsanzeige() = default;
    // The account worked on, its difference and the running sum, in the new currency.
    virtual void konto(int konto, double differenz, double summe) = 0;
    // The end of the accounts: the sum of the differences, in the new currency.
    virtual void alle(double summe) = 0;
    // The journal row being re-rounded.
    virtual void buchung(int zaehler) = 0;
};

// The comments of the rows the changeover writes.
QString rundungskommentar(const QString &waehrung);
inline const QString umbuchungskommentar =
    QStringLiteral("Technische Umbuchung Rundungsdifferenzen");

// Whether account `konto` exists and is a profit-and-loss account (`Ktoart` 2).
bool istErfolgskonto(datamodule::TD_C1 &c1, int konto);
// The message for a difference account typed as `eingabe` that cannot take the differences;
// empty when it can.
QString differenzkontoFehler(datamodule::TD_C1 &c1, const QString &eingabe);
// The message for a date text that is no date: "\"32.13.2001\" ist kein gültiges Datum".
QString datumFehler(const QString &eingabe);

// The test run: every account that is not a summary account, its balance at the end of
// `datum` - 1 rounded at the changeover date. Returns the sum of the differences in book units;
// nothing is written.
double testlauf(datamodule::TD_C1 &c1, const Umstellungswaehrung &waehrung, int datum,
                Umstellungsanzeige *anzeige);

struct Umstellungsergebnis {
    // The books were changed over (committed).
    bool umgestellt = false;
    // At least one journal row was appended: the client is to be saved and reopened.
    bool geaendert = false;
    // Why nothing was changed; empty after a changeover.
    QString fehler;
};

// The changeover with the balances at the end of `datum` - 1 and difference account
// `differenzkonto` (see the file comment).
Umstellungsergebnis umstellen(datamodule::TD_C1 &c1, const Umstellungswaehrung &waehrung, int datum,
                              int differenzkonto, Umstellungsanzeige *anzeige);

} // namespace zelto::exchange
