/*
 * Turns the journal window's stored number and typed range texts into the pieces of a query and a
 * print. One integer carries both order and columns: `ausTag` unpacks it, `tag` packs it again,
 * and `druckspalten` translates the columns into the print's own bits. Range texts can first be
 * repaired by `bereichsfeldPruefen`; `bereichsbedingung` then converts them strictly and throws on
 * what it cannot read. `journalSql` joins that condition with the order clause. The functions keep
 * no state apart from the constant column table.
 */
#include "accounts/journal_query.h"

#include "core/routines/dates.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// The three lowest bits of the `Tag` hold the order, so the columns start at 8.
constexpr int bitBuchungsnummer = 1;
constexpr int bitBelegdatum = 2;
constexpr int bitBeleg = 4;
constexpr int ersterSpaltenbit = 8;

// A text counts as a date exactly when `textdatum` accepts it; only its `DateError` is turned into
// false.
bool istDatum(const QString &text)
{
    try {
        routines::textdatum(text);
        return true;
    } catch (const routines::DateError &) {
        return false;
    }
}

// Replaces the date error by a `Bereichsfehler` that carries the text as typed, so callers handle
// one error type for both kinds of range.
int datum(const QString &text)
{
    try {
        return routines::textdatum(text);
    } catch (const routines::DateError &) {
        throw Bereichsfehler(Bereichsfehler::Art::Datum, text);
    }
}

// Blanks around the number are allowed. An empty text, "12a" or a number too large for `int`
// throws.
int zaehler(const QString &text)
{
    bool ok = false;
    const int wert = text.trimmed().toInt(&ok);
    if (!ok)
        throw Bereichsfehler(Bereichsfehler::Art::Buchungsnummer, text);
    return wert;
}

} // namespace

QString keineBuchungsnummerText(const QString &text)
{
    return u"\""_s + text + u"\" ist keine gültige Buchungsnummer!"_s;
}

const std::array<Journalspalte, journalspaltenAnzahl> &journalspalten()
{
    // The row position is part of the stored format: row i belongs to `spalten[i]` and to `Tag`
    // bit 8 << i. Moving or inserting a row would make stored numbers select other columns.
    static const std::array<Journalspalte, journalspaltenAnzahl> spalten = {{
        {u"Buchungsnummer", u"Zaehler", u"Buchung", 48, true, 1},
        {u"Buchungsdatum", u"Buchungsdatum", u"Buchungsdatum", 64, true, 2},
        {u"Belegdatum", u"Belegdatum", u"Belegdatum", 64, true, 4},
        {u"Beleg", u"Beleg", u"Beleg", 48, true, 8},
        {u"Sollkonto", u"Soll", u"Soll", 48, true, 16},
        {u"Habenkonto", u"Haben", u"Haben", 48, true, 32},
        {u"Nettobetrag", u"Nettobetrag", u"Nettobetrag", 72, true, 64},
        {u"Bruttobetrag", u"Bruttobetrag", u"Bruttobetrag", 72, true, 128},
        {u"Steuersatz", u"Ustsatz", u"USt %", 32, true, 256},
        {u"Steuerschlüssel", u"Ustart", u"Schl", 32, true, 512},
        {u"Steuerbetrag", u"Steuerbetrag", u"Steuer", 72, true, 1024},
        {u"Sollkonto (Steuer)", u"UStSollkonto", u"StKto S", 48, true, 2048},
        {u"Habenkonto (Steuer)", u"USthabenkonto", u"StKto H", 48, true, 4096},
        {u"Erfolgsrechnung", u"Erfolgsrechnung", u"Erfolgsrechnung", 80, false, 8192},
        {u"Kommentar", u"Kommentar", u"Kommentar", 120, false, 16384},
    }};
    return spalten;
}

JournalEinstellung JournalEinstellung::ausTag(int tag)
{
    JournalEinstellung e;
    // If several order bits are set, the lowest wins: 6 has bits 2 and 4 and gives the document
    // date.
    if (tag & bitBuchungsnummer)
        e.reihenfolge = Journalreihenfolge::Buchungsnummer;
    else if (tag & bitBelegdatum)
        e.reihenfolge = Journalreihenfolge::Belegdatum;
    else if (tag & bitBeleg)
        e.reihenfolge = Journalreihenfolge::Beleg;
    else
        e.reihenfolge = Journalreihenfolge::Keine;
    // Column 3, "Beleg", is read from 8 << 3 = 64; the last one, column 14, from 131072.
    for (int i = 0; i < journalspaltenAnzahl; ++i)
        e.spalten[size_t(i)] = tag & (ersterSpaltenbit << i);
    return e;
}

// Writes at most one order bit and none for `Keine`. A number with two order bits thus comes back
// changed: 6 is read as document date and written as 2.
int JournalEinstellung::tag() const
{
    int t = 0;
    switch (reihenfolge) {
    case Journalreihenfolge::Buchungsnummer:
        t = bitBuchungsnummer;
        break;
    case Journalreihenfolge::Belegdatum:
        t = bitBelegdatum;
        break;
    case Journalreihenfolge::Beleg:
        t = bitBeleg;
        break;
    case Journalreihenfolge::Keine:
        break;
    }
    for (int i = 0; i < journalspaltenAnzahl; ++i) {
        if (spalten[size_t(i)])
            t |= ersterSpaltenbit << i;
    }
    return t;
}

// The print bits start at 1 where the column bits of the `Tag` start at 8. The default 191466
// therefore gives 23933, the same pattern moved down three places and without its order bit.
int JournalEinstellung::druckspalten() const
{
    int bits = 0;
    for (int i = 0; i < journalspaltenAnzahl; ++i) {
        if (spalten[size_t(i)])
            bits |= journalspalten()[size_t(i)].druckbit;
    }
    return bits;
}

QString belegformat(const QString &text)
{
    // Document numbers are compared as text. Unpadded, "10" would sort before "9"; with leading
    // blanks the shorter number comes first.
    return text.size() >= 6 ? text : text.rightJustified(6, u' ');
}

QString bereichsbeschriftung(Journalreihenfolge r)
{
    switch (r) {
    case Journalreihenfolge::Buchungsnummer:
        return u"Buchungsnummern"_s;
    case Journalreihenfolge::Belegdatum:
        return u"Zeitraum"_s;
    default:
        return u"Belege"_s;
    }
}

QString bereichsfeldPruefen(Journalreihenfolge r, const QString &text, int letzterZaehler,
                            int heute)
{
    if (r == Journalreihenfolge::Buchungsnummer) {
        bool ganz = false;
        text.trimmed().toInt(&ganz);
        // The date test takes precedence: a text readable both as a date and as a number is
        // replaced too. With 250 as the last counter, "12x" becomes "250" and "17" stays.
        return istDatum(text) || !ganz ? QString::number(letzterZaehler) : text;
    }
    if (r == Journalreihenfolge::Belegdatum)
        return istDatum(text) ? text : routines::datumtext(heute);
    return text;
}

Bereichsgrenzen bereichsgrenzen(Journalreihenfolge r, const QString &von, const QString &bis)
{
    switch (r) {
    case Journalreihenfolge::Buchungsnummer:
        // `von` is converted before `bis`, so when both are unreadable the error names `von`.
        return {zaehler(von), zaehler(bis)};
    case Journalreihenfolge::Belegdatum:
        return {datum(von), datum(bis)};
    default:
        // Both bounds are 0 here and mean nothing; document ranges are compared as text.
        return {};
    }
}

SqlBedingung bereichsbedingung(Journalreihenfolge r, const QString &von, const QString &bis)
{
    BedingungBauer bauer;
    // Converting first means a bad bound throws before any condition is built.
    const Bereichsgrenzen g = bereichsgrenzen(r, von, bis);
    switch (r) {
    case Journalreihenfolge::Buchungsnummer:
        bauer.teil(bauer.zwischen(u"zaehler"_s, g.von, g.bis));
        break;
    case Journalreihenfolge::Belegdatum:
        bauer.teil(bauer.ganzeTage(u"belegdatum"_s, g.von, g.bis));
        break;
    case Journalreihenfolge::Beleg:
    case Journalreihenfolge::Keine:
        // The bounds are padded like six-character document numbers, so that the text comparison
        // follows the numeric order.
        bauer.teil(bauer.zwischen(u"beleg"_s, belegformat(von), belegformat(bis)));
        break;
    }
    return bauer.verbinden(true);
}

QString journalOrderby(Journalreihenfolge r)
{
    // The second field orders rows that agree in the first: the counter within one day, the date
    // within one document number.
    switch (r) {
    case Journalreihenfolge::Buchungsnummer:
        return u"ORDER BY zaehler"_s;
    case Journalreihenfolge::Belegdatum:
        return u"ORDER BY belegdatum, zaehler"_s;
    default:
        return u"ORDER BY beleg, belegdatum"_s;
    }
}

QString journalSql(const SqlBedingung &bedingung, const QString &orderby)
{
    QString sql = u"SELECT * FROM J"_s;
    // Without a condition the word WHERE has to go as well, or the statement would be invalid.
    // Only the text is used here; the caller still has to bind the values of `bedingung`.
    if (!bedingung.leer())
        sql += u" WHERE "_s + bedingung.text;
    return sql + u' ' + orderby;
}

} // namespace zelto::accounts
