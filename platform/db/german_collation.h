// The German case-insensitive collation "ZELTO_NOCASE" of case-insensitive indexes, and the SQL
// function "ZELTO_FOLD"(text) that returns a text folded the same way, for case-insensitive
// searches: `ZELTO_FOLD(kommentar) LIKE ZELTO_FOLD(:muster)` finds "MÜLLER" for "müller".
//
// Texts are compared after folding: upper case to lower case, ä/Ä to a, ö/Ö to o, ü/Ü to u, ß/ẞ
// to "ss", other Latin-1 letters with accents to their base letter (é to e). So "Äpfel" sorts
// between "Apfel" and "Aprikose", "MÜLLER" equals "Müller" and "Muller", "Straße" equals
// "STRASSE". This is the DIN 5007 dictionary order and finds at least what the original engine's
// upper-casing found. The comparison walks the UTF-8 bytes directly (ASCII fast path); it never
// allocates.
#pragma once

#include <QString>

struct sqlite3;

namespace zelto::db {

inline constexpr const char *germanCollationName = "ZELTO_NOCASE";
inline constexpr const char *germanFoldFunctionName = "ZELTO_FOLD";

// <0, 0, >0 like memcmp, over UTF-8 text.
int compareGerman(const char *a, int aLength, const char *b, int bLength);
int compareGerman(const QString &a, const QString &b);
// The text folded as the collation compares it ("Straße" gives "strasse").
QString foldGerman(const QString &text);
// Registers the collation and the fold function on a connection; throws DbError when SQLite
// refuses.
void registerGermanCollation(sqlite3 *db);

} // namespace zelto::db
