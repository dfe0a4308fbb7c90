// The file kinds of the text import and the connections between the columns of a file and the
// program's fields.
//
// A source entry is the column number in two digits, a blank and the column's text of the first
// line in double quotes. A target entry is the two-digit target number, a blank and the field's
// name. A connection reads "03<-->04  <source text><--><target name>": characters 1-2 name the
// file column, characters 7-8 the target; the standard connections use the short form without
// the second "<-->".
#pragma once

#include <QString>
#include <QStringList>

namespace zelto::exchange {

enum class Dateiklasse { Keine, Buchungen, Personenkonten };

struct Dateiart {
    QString text;
    Dateiklasse klasse;
    bool standard; // "Standard" is enabled and "1. Zeile enthält Daten" set on choosing it
};

// The nine kinds in the order of the list "Dateiart".
const QList<Dateiart> &dateiarten();
// The class of kind `art`; `Keine` for none (-1) or an index outside the list.
Dateiklasse klasseVon(int art);
// The kind a file name chooses ("TRV…" Trevo bookings, "KK.TXT" …); -1 for none.
int dateiartAusName(const QString &dateiname);
// The batch number in a Trevo booking file's name ("trv00012.txt" gives 12); -1 for none.
int trevoNummer(const QString &dateiname);

// The target entries of a class, in target-number order.
QStringList zielSpalten(Dateiklasse klasse);

QString quellEintrag(int spalte, const QString &text);
QString verbindung(const QString &quelle, const QString &ziel);
// A connection's source and target entries, as "Verbindung lösen" puts them back.
struct Eintraege {
    QString quelle;
    QString ziel;
};
Eintraege verbindungLoesen(const QString &verbindung);
// The file column (from 1) connected to target `ziel`; 0 when none is.
int verbundeneSpalte(const QStringList &verbindungen, int ziel);

enum class Pruefung { Vollstaendig, Unvollstaendig, NettoUndBrutto };
// Bookings need debit, credit and exactly one of net and gross; personal accounts (and no kind)
// the account number.
Pruefung verbindungenpruefen(const QStringList &verbindungen, Dateiklasse klasse);
inline const QString nettoUndBruttoMeldung =
    QStringLiteral("Es darf nur ein Nettobetrag oder ein Bruttobetrag zum Einlesen angegeben "
                   "werden, nicht beides!");

// The lists after "Standard" for kind `art` and a file of `spaltenzahl` columns.
struct Standardverbindungen {
    QStringList quellen;
    QStringList ziele;
    QStringList verbindungen;
    bool oem = false;
};
Standardverbindungen standardverbindungen(int art, int spaltenzahl);

} // namespace zelto::exchange
