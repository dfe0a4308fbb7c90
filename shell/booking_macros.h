// Booking macros: named lists of booking lines that the user records from the journal once and
// plays into it with Ctrl+Shift and the macro's shortcut, so that recurring bookings need only a
// date and a document number. They live in the client's table `BM` (`BMName`, `BMShortCut`,
// `BMBuchungen`).
//
// A macro line is six fields joined by "*": debit, credit, gross amount, VAT rate (a fraction),
// cost object and comment ("4400*1200*119*0,19*A0S0*Miete"); the comment is the rest of the line
// and may hold "*". Numbers are written and read in the fixed German form whatever the locale.
// Only lines whose first character is a digit are played. Lines are separated by CR LF when
// written; CR LF, CR and LF are all read as line ends.
#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelto::db {
class Database;
}

namespace zelto::datamodule {
class TD_B1;
class TD_C1;
} // namespace zelto::datamodule

namespace zelto::shell {

// The position of a shortcut: "0" to "9" give 0 to 9, "A" to "Z" (also lower case) 10 to 35;
// -1 for any other character.
int makroindex(QChar c);
// The shortcut at position 0 to 35.
QChar makrozeichen(int n);
// Field `n` (0 to 5) of a macro line; field 5, the comment, is the rest of the line.
QString makrofeld(int n, const QString &zeile);
// The lines of a macro text.
QStringList makrozeilen(const QString &buchungen);

struct Makrozeile {
    int soll = 0;
    int haben = 0;
    double betrag = 0;
    double satz = 0;
    QString erfolgsrechnung;
    QString kommentar;
};
QString makrozeileText(const Makrozeile &zeile);
// The lines of the macro text that are played. None, with a message naming the line, when a
// played line holds no number in its debit, credit, amount or rate field.
std::optional<QList<Makrozeile>> makroLesen(const QString &name, const QString &buchungen,
                                            QString &fehler);

// The lines recorded from the journal rows with these counters, in that order: a row of a
// compound booking gives every row of its booking, each row only once. The amount is the gross
// amount in the entry currency (times `faktor`), rounded to cents.
QStringList makroAufzeichnen(datamodule::TD_C1 &c1, const QList<int> &zaehler, double faktor);
// Stores the macro `name` (a new one, or the one of that name with its shortcut replaced); its
// lines are replaced when `zeilen` is not empty.
void makroSpeichern(datamodule::TD_C1 &c1, const QString &name, const QString &kurzzeichen,
                    const QStringList &zeilen);

// The shortcut positions of the stored macros with their names (one per position, the first by
// name when two share a shortcut); shortcuts that are no digit and no letter are left out.
QList<std::pair<int, QString>> makromenue(db::Database &books);
// Name and text of the first macro by name with this shortcut (upper and lower case alike).
struct Makro {
    QString name;
    QString buchungen;
};
std::optional<Makro> makroFuer(db::Database &books, QChar kurzzeichen);

// Books the macro as new journal rows with document date `datum` and document number `beleg`,
// the amounts divided by the entry-currency factor. Every line is read first; the rows are posted
// by the journal module's rules in one transaction, so a line that is no number or a row that is
// refused books none of them (the reason has been shown). The journal ends on a new row.
bool makroBuchen(datamodule::TD_B1 &b1, const Makro &makro, int datum, const QString &beleg,
                 double ewaehrungsfaktor);

// The VAT type of the journal's current row from its accounts and document date, as the account
// automatic of the entry grid sets it before a row is posted.
void kontenpaarBestimmen(datamodule::TD_B1 &b1);

// Copies macro files into the working folder under their own names, replacing files of those
// names; the next opening of the client takes them into `BM`. The message of the first failure,
// empty when all were copied.
QString makrodateienKopieren(const QStringList &dateien, const QString &arbeitsordner);

} // namespace zelto::shell
