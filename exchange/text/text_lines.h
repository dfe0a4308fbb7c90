// The delimited lines of the text export and import: splitting a line into its columns with the
// quote rules, finding the separator of a file from its first line, reading one column's value,
// and writing a text value so that the import reads it back unchanged.
//
// Quote rules of a line: its quote character is the double quote when it holds one, else the
// single quote when it holds one, else it has none. A separator between an odd-numbered quote
// character and the next one lies in a quoted stretch and does not end the column.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelto::exchange {

// The quote character of `text`; none when it holds neither quote.
std::optional<QChar> anfuehrungszeichen(const QString &text);
// `text` holds its quote character a non-zero, even number of times.
bool anfuehrungGeschlossen(const QString &text);

// The separators outside quoted stretches.
int trennzeichenZahl(const QString &zeile, const QString &trenner);
// The columns of a line, quoted stretches respected. A separator at the very end of the line
// adds no further column; an empty line has none.
QStringList spalten(const QString &zeile, const QString &trenner);

// The separators a file may use, in the order they are tried ("TAB" is the tab character).
QStringList trennzeichenListe();
// "TAB" and the tab character, any other text as it stands.
QString trennzeichenAusText(const QString &text);
QString trennzeichenText(const QString &trenner);
// The separator of a file's first line: `aktuell` when the line holds at least four of it,
// else the first of the list that does; none when no separator reaches four (`zuletzt` then
// names the last one tried).
std::optional<QString> trennzeichenErkennen(const QString &zeile, const QString &aktuell,
                                            QString *zuletzt = nullptr);

// The value of column `n` (from 1); empty below 1 or beyond the line's columns. A value
// enclosed in its own balanced quotes loses them, and a doubled quote inside it reads as one.
QString spaltenwert(int n, const QString &zeile, const QString &trenner);

// A text value as the export writes it: line breaks become blanks, outer blanks go. With the
// double quote as delimiter the value is enclosed and a quote in it doubled; without one, a
// value that holds the separator or a quote character is enclosed the same way, so that no
// value can shift the columns after it.
QString textwert(const QString &text, const QString &trenner, bool begrenzer);

} // namespace zelto::exchange
