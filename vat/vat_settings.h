// What the VAT settings dialogs of Germany, Austria and Switzerland work with beside the four VAT
// data sets of the journal data module: the rate kinds and their names, which tax accounts a VAT
// case shows, the history of the VAT procedure (setting 2) as the dialog's grid holds it, and the
// settings list on paper.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace zelto::datamodule {
class TD_C1;
}
namespace zelto::report {
class TReportWorks;
}

namespace zelto::vat {

// A rate kind (`USTST.Art`) with the caption of its button and its label in the print. Kind 3
// has neither: its rate is derived.
struct Satzart {
    int art;
    QString knopf;
    QString druck;
};
std::span<const Satzart> satzarten();
// The print label of a kind; empty for a kind without one.
QString satzartDruck(int art);

// The case whose tax accounts per rate a case shows: its own for `USTKONTO` -1, case n for -n
// below -2; none for a single account (1 and more) or none at all (0, -2).
std::optional<int> steuerkontenFall(int schl, int ustkonto);
// Whether a case of rate slot `satz` has base-amount key accounts (slots 0 to 3).
bool hatSchluesselkonten(int satz);

// One row of the procedure grid: the date as typed and the procedure's text.
struct Verfahrenszeile {
    QString datum;
    QString verfahren;
};
// The stored history, oldest first, with the codes as stored (a cash-basis client's "Ist" rows
// stay "Ist"); an unknown code shows as "Keine".
std::vector<Verfahrenszeile> verfahrenLesen(datamodule::TD_C1 &c1);
// Why a history cannot be stored: the row (from 0) whose date is no date, or the second row of
// a date already given.
struct Verfahrensfehler {
    enum Art { KeinDatum, DoppeltesDatum } art;
    int zeile;
    QString datum;
};
// The lines of `TD_C1::setUStVerfahren` ("<day number>;<code>"), or the first fault. A text not
// in the choice list counts as code 0.
std::variant<QStringList, Verfahrensfehler>
verfahrenslinien(std::span<const Verfahrenszeile> zeilen);

// The settings list: the procedure history as stored (`mitVerfahren`; the Austrian and Swiss
// dialogs print the heading alone), the rates of every kind, and the VAT cases with their tax
// and key accounts, the case list paged at 24 cm with its title row repeated. The caller sets the
// destination.
void einstellungslisteDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1, bool mitVerfahren);

} // namespace zelto::vat
