// The posting list ("Buchungsliste") of a calendar year: the postings the register implies for
// the books, each movement and depreciation row of the asset plans with its debit and credit
// account, amount and text, the input-tax postings of acquisitions, the proceeds line of a
// disposal, and the § 15a corrections summed per due date, in date order (on one date the plan
// rows first), for a run of months. It writes nothing. A4 portrait, centimetres from the margins.
//
// An asset without a ledger account shows an empty account column: the posting window leaves the
// account of such a record to be chosen, and the asset's number is no ledger account.
#pragma once

#include <QList>
#include <QString>

#include <array>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::assets {

class TC1;

// A column of Soll, Haben or the amount: account numbers and amounts in 10 pt, words in 7 pt.
struct Buchungsspalte {
    QString text;
    bool wort = false;
};

struct Buchungszeile {
    Buchungsspalte soll;
    Buchungsspalte haben;
    double betrag = 0;  // absolute, stored currency
    QString betragwort; // instead of an amount ("Verkaufserlös")
    QString text;
};

// The lines of one plan row or one correction sum.
struct Buchungseintrag {
    int datum = 0;
    QList<Buchungszeile> zeilen;
};

using Monatsauswahl = std::array<bool, 12>;

struct Buchungsliste {
    int jahr = 0;
    QList<Buchungseintrag> eintraege; // in print order
    Monatsauswahl monate{};
    QString waehrung;
    double faktor = 1;
    QString kopfzeile;
    QString name1;
};

// The entries of calendar year `jahr` through the register's accounts; `heute` dates the two
// disposal accounts, the fiscal year starting in `jahr` (month `startmonat`) the § 15a accounts.
QList<Buchungseintrag> buchungseintraege(TC1 &c1, int jahr, int startmonat, int heute);

// The month selection after a click has toggled month `c` (1 to 12; `nachKlick` as it stands after
// the toggle): none left selects all; a selecting click fills the run up to it; a deselecting
// click inside a run ends the run at that month, on its last month removes it, and on the first
// month of a run of several clears the selection.
Monatsauswahl monatsklick(Monatsauswahl nachKlick, int c);

// "Buchungsliste für 2025", "… für die Monate März bis Mai 2025", "… für Juni 2025"; empty when
// no month is selected. `wort` is the list's name ("Buchungsliste", ...).
QString monatstitel(const QString &wort, const Monatsauswahl &monate, int jahr);

// Lays the list out; the number of pages.
int buchungslistedrucken(report::TReportWorks &rw, const Buchungsliste &liste);

} // namespace zelto::assets
