/*
 * Turns journal rows or accounts into delimited text lines, one per row, with the columns the
 * caller picked. Both exports run in the same order: refuse an empty column list or an unreadable
 * range, query the books, return at once if nothing was found, and only then open the target,
 * write the optional heading and the rows, and commit. Column names serve as heading and as key:
 * each row compares them with literals to choose the value. Refusals come back as a message plus
 * the input field concerned, built by one helper; the caller tells them from an empty result by
 * the message.
 */
#include "exchange/text/text_export.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "exchange/text/text_lines.h"
#include "platform/db/rows.h"
#include "platform/os/code_page.h"

#include <QSaveFile>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

namespace {

// A fragment rather than a full name, so that one comparison finds the tax-key column under both
// of its headings, the one ending in (0,1) and the one ending in (0,1,2).
const QString steuerschluessel = u"Steuersch"_s;

// The lines of one file: encoded in blocks, written under a temporary name, renamed at the end.
class Ausgabe {
public:
    Ausgabe(const QString &ziel, bool oem)
        : datei_(ziel), codepage_(oem ? os::CodePage::cp850() : os::CodePage::windows1252())
    {}
    // Opened without QIODevice::Text: the lines bring their own CR LF, and text mode on Windows
    // would expand the LF a second time.
    bool oeffnen() { return datei_.open(QIODevice::WriteOnly); }
    void zeile(const QString &text)
    {
        puffer_ += text;
        puffer_ += u"\r\n"_s;
        // Checked after a complete line has been added, so a block ends at a line end and no
        // character pair is split between two encodings. The limit is 65536 UTF-16 units, not
        // bytes.
        if (puffer_.size() > 1 << 16)
            leeren();
    }
    bool schliessen()
    {
        // What is still buffered must go out before the commit. An export of fewer than 65536
        // characters is written by this call alone.
        leeren();
        // False if the rename fails or an earlier write did; QSaveFile then drops the temporary
        // file and the old target stays as it was.
        return datei_.commit();
    }

private:
    void leeren()
    {
        // The result of the write needs no check here: QSaveFile remembers a write error and makes
        // the later commit fail.
        datei_.write(codepage_.fromUnicode(puffer_));
        puffer_.clear();
    }
    QSaveFile datei_;
    os::CodePage codepage_;
    QString puffer_;
};

// Headings pass through the same quoting as text values, so a name that contains the separator
// doesn't shift the columns.
QString kopfzeile(const QStringList &spalten, const TextFormat &format)
{
    QStringList werte;
    for (const QString &name : spalten)
        werte << textwert(name, format.trenner, format.begrenzer);
    return werte.join(format.trenner);
}

QString dateifehler(const QString &ziel)
{
    return ziel + u" konnte nicht erzeugt werden. Eventuell wird die Datei bereits von einem "
                  u"anderen Programm benutzt."_s;
}

// Turns the exception of the date parser into an empty optional, which lets the journal export go
// on and try the same text as a counter.
std::optional<int> datumVon(const QString &text)
{
    try {
        return routines::textdatum(text.trimmed());
    } catch (const routines::DateError &) {
        return std::nullopt;
    }
}

// The whole trimmed text has to be an int: "5" gives 5, while "", "5a" and a number beyond the int
// range give nothing.
std::optional<int> ganzzahl(const QString &text)
{
    bool ok = false;
    const int wert = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(wert) : std::nullopt;
}

// The message must not be empty, since ok() looks at nothing else. The row count stays 0.
ExportErgebnis fehler(const QString &meldung, ExportErgebnis::Feld feld)
{
    ExportErgebnis e;
    e.meldung = meldung;
    e.feld = feld;
    return e;
}

} // namespace

// The export compares these names letter for letter. A name changed here but not there would still
// get its heading, but with empty fields below it.
QStringList journalSpalten()
{
    return {u"Belegdatum"_s,   u"Beleg"_s,           u"Soll"_s,
            u"Haben"_s,        u"Erfolgsrechnung"_s, u"Nettobetrag"_s,
            u"Bruttobetrag"_s, u"Steuersatz"_s,      u"Steuerschlüssel (0,1)"_s,
            u"Kommentar"_s};
}

QStringList kontenSpalten()
{
    return {u"Kontonummer"_s,           u"Bezeichnung"_s,  u"Kontoart"_s,   u"Bilanzposition"_s,
            u"Umsatzsteuerschlüssel"_s, u"Landstatus"_s,   u"UStIdNr"_s,    u"Kostenart"_s,
            u"Kostenstelle"_s,          u"Anfangssaldo"_s, u"Sollumsatz"_s, u"Habenumsatz"_s,
            u"Umsatzsaldo"_s,           u"Saldo"_s};
}

QStringList standardSpalten()
{
    return {u"Belegdatum"_s,   u"Beleg"_s,      u"Soll"_s,     u"Haben"_s,
            u"Bruttobetrag"_s, u"Steuersatz"_s, u"Kommentar"_s};
}

QStringList zarirurSpalten()
{
    return {u"Belegdatum"_s,
            u"Beleg"_s,
            u"Soll"_s,
            u"Haben"_s,
            u"Bruttobetrag"_s,
            u"Steuersatz"_s,
            u"Steuerschlüssel (0,1,2)"_s,
            u"Kommentar"_s};
}

QString exportBetrag(double betrag, const TextFormat &format)
{
    // The factor comes before the rounding: 100 at 1.95583 is 195.583 and is written as 195,58. In
    // the other order the cents would be rounded twice.
    const double wert = betrag * format.faktor;
    // A value that rounds to nothing has no sign.
    return routines::zahltrenner(format.dezimal, 2, std::abs(wert) < 0.005 ? 0.0 : wert);
}

QString steuerschluesselWert(int ustart)
{
    // Both ends of each range belong to it: 6, 26 and 44 give "1", while 27, 28 and 60 give "0".
    const bool steuerbar = (ustart >= 6 && ustart <= 26) || (ustart >= 29 && ustart <= 31) ||
                           ustart == 44 || ustart == 58 || ustart == 59 ||
                           (ustart >= 61 && ustart <= 68);
    return steuerbar ? u"1"_s : u"0"_s;
}

QString steuersatzWert(double ustsatz)
{
    const double prozent = ustsatz * 100;
    if (prozent == 0)
        return u"0"_s;
    // Fifteen significant digits hide the noise of the binary product: 0.07 * 100 is slightly
    // above 7 but comes out as "7", and 0.055 gives "5,5". The comma is fixed here and doesn't
    // follow format.dezimal.
    return QString::number(prozent, 'g', 15).replace(u'.', u',');
}

ExportErgebnis journalExportieren(datamodule::TD_C1 &c1, const JournalAuswahl &auswahl,
                                  const TextFormat &format, const QString &ziel)
{
    using Feld = ExportErgebnis::Feld;
    if (auswahl.spalten.isEmpty())
        return fehler(u"Bitte definieren Sie die Spalten der Zieldatei"_s, Feld::Keins);

    // The range: two dates, or two journal counters.
    QString bedingung;
    QVariantList werte;
    // The start decides the kind of range, and the end must then be of the same kind: a date
    // followed by "x" is refused as a bad date and isn't tried as a counter. Dates are tried
    // first.
    if (const std::optional<int> von = datumVon(auswahl.von)) {
        const std::optional<int> bis = datumVon(auswahl.bis);
        if (!bis)
            return fehler(auswahl.bis + u" ist kein gültiges Datum"_s, Feld::Bis);
        bedingung = u"Belegdatum >= ? AND Belegdatum < ?"_s;
        // The end is moved on by one day and excluded, so the last day counts in full, even if a
        // stored date carries a fraction of a day.
        werte << *von << *bis + 1;
    } else if (const std::optional<int> von = ganzzahl(auswahl.von)) {
        const std::optional<int> bis = ganzzahl(auswahl.bis);
        if (!bis)
            return fehler(auswahl.bis + u" ist keine gültige Buchungsnummer"_s, Feld::Bis);
        bedingung = u"Zaehler BETWEEN ? AND ?"_s;
        // Both counters are included: 5 to 20 covers 16 numbers. A start above the end matches no
        // row and ends as an empty result, not as an error.
        werte << *von << *bis;
    } else {
        return fehler(auswahl.von + u" ist weder gültiges Datum noch gültige Buchungsnummer"_s,
                      Feld::Von);
    }
    // These additions hold no placeholders, so the two bound values keep their places. The NULL
    // test is needed because NULL <> 1024 isn't true in SQL and would drop rows without an Art.
    if (!auswahl.abschluss)
        bedingung += u" AND (Art IS NULL OR Art <> 1024)"_s;
    if (!auswahl.eroeffnung)
        bedingung += u" AND Soll <> 9000 AND Haben <> 9000"_s;
    if (!auswahl.storniert)
        bedingung += u" AND Bruttobetrag <> 0"_s;
    if (!auswahl.zusammengesetzt)
        bedingung += u" AND Soll <> 0 AND Haben <> 0"_s;

    // The row loop reads the fields by position, 0 to 9, so a change to this list must be repeated
    // there. The counter order keeps the lines in booking sequence.
    db::Rows rows(c1.books(),
                  u"SELECT Belegdatum, COALESCE(Beleg, ''), Soll, Haben,"
                  u" COALESCE(Erfolgsrechnung, ''), Nettobetrag, Bruttobetrag, Ustsatz, Ustart,"
                  u" COALESCE(Kommentar, '') FROM J WHERE "_s +
                      bedingung + u" ORDER BY Zaehler"_s,
                  werte);
    // Asked before the target is opened, which is why an empty range can't replace an existing
    // file. This call already stands on the first row; hence the do-while below.
    if (!rows.next())
        return {};

    Ausgabe ausgabe(ziel, format.oem);
    if (!ausgabe.oeffnen())
        return fehler(dateifehler(ziel), Feld::Ziel);
    if (format.kopfzeile) {
        // "Steuerschlüssel (0,1)" is headed "Steuerschlüssel".
        QString kopf = kopfzeile(auswahl.spalten, format);
        // Done on the finished line, so it works for quoted headings too. The closing bracket in
        // the pattern spares "(0,1,2)", which stays in the file as it is; 6 is the length of "
        // (0,1)".
        if (const qsizetype at = kopf.indexOf(u" (0,1)"_s); at >= 0)
            kopf.remove(at, 6);
        ausgabe.zeile(kopf);
    }
    const auto konto = [&](int nr) {
        return nr == 0 && !auswahl.kontoNull.isEmpty() ? auswahl.kontoNull : QString::number(nr);
    };
    const auto text = [&](const QString &t) {
        return textwert(t, format.trenner, format.begrenzer);
    };
    ExportErgebnis ergebnis;
    QStringList felder;
    do {
        felder.clear();
        for (const QString &spalte : auswahl.spalten) {
            if (spalte == u"Belegdatum"_s) {
                // The cast cuts off a fraction of a day before the date is formatted.
                const int datum = int(rows.number(0));
                felder << (format.ttmmjj ? routines::datumttmmjj(datum)
                                         : routines::datumtext(datum));
            } else if (spalte == u"Beleg"_s) {
                felder << text(rows.text(1));
            } else if (spalte == u"Soll"_s) {
                felder << konto(rows.integer(2));
            } else if (spalte == u"Haben"_s) {
                felder << konto(rows.integer(3));
            } else if (spalte == u"Erfolgsrechnung"_s) {
                felder << text(rows.text(4));
            } else if (spalte == u"Nettobetrag"_s) {
                felder << exportBetrag(rows.number(5), format);
            } else if (spalte == u"Bruttobetrag"_s) {
                felder << exportBetrag(rows.number(6), format);
            } else if (spalte == u"Steuersatz"_s) {
                felder << steuersatzWert(rows.number(7));
            } else if (spalte.contains(steuerschluessel)) {
                felder << steuerschluesselWert(rows.integer(8));
            } else if (spalte == u"Kommentar"_s) {
                felder << text(rows.text(9));
            } else {
                // An unknown name still takes up its field; without it the later columns would
                // slide under the wrong headings.
                felder << QString();
            }
        }
        ausgabe.zeile(felder.join(format.trenner));
        ++ergebnis.zeilen;
    } while (rows.next());
    // Rows counted so far are dropped with the failure: the caller gets 0 rows and the target
    // field, as when the file can't be opened.
    if (!ausgabe.schliessen())
        return fehler(dateifehler(ziel), Feld::Ziel);
    return ergebnis;
}

ExportErgebnis kontenExportieren(datamodule::TD_C1 &c1, const KontenAuswahl &auswahl,
                                 const TextFormat &format, const QString &ziel)
{
    using Feld = ExportErgebnis::Feld;
    if (auswahl.spalten.isEmpty())
        return fehler(u"Bitte definieren Sie die Spalten der Zieldatei"_s, Feld::Keins);
    // Only dates are accepted here, and both are checked even if no amount column was chosen. They
    // bound the figures, not the list of accounts: an account without turnover in the range is
    // still written.
    const std::optional<int> von = datumVon(auswahl.von);
    if (!von)
        return fehler(auswahl.von + u" ist kein gültiges Datum"_s, Feld::Von);
    const std::optional<int> bis = datumVon(auswahl.bis);
    if (!bis)
        return fehler(auswahl.bis + u" ist kein gültiges Datum"_s, Feld::Bis);

    struct Konto {
        int nr;
        QString bezeichnung;
        int ktoart;
        int bilpos;
        int ustart;
        int landstatus;
        QString ustidnr;
        int xwert;
        int ywert;
    };
    // Read completely first, because the figures below are fetched for the whole list of numbers
    // in one call.
    QList<Konto> konten;
    {
        // COALESCE keeps accounts whose Vkto or Isvkto is NULL; a plain comparison with 0 would
        // lose them.
        db::Rows rows(c1.books(),
                      u"SELECT Ktonr, COALESCE(Bezeichnung, ''), Ktoart, Bilpos, Ustart,"
                      u" Landstatus, COALESCE(Ustidnr, ''), Xwert, Ywert FROM K WHERE "_s +
                          (auswahl.ohneVerdichtete ? u"COALESCE(Vkto, 0) = 0"_s
                                                   : u"COALESCE(Isvkto, 0) = 0"_s) +
                          u" ORDER BY Ktonr"_s);
        while (rows.next())
            konten << Konto{rows.integer(0), rows.text(1),    rows.integer(2),
                            rows.integer(3), rows.integer(4), rows.integer(5),
                            rows.text(6),    rows.integer(7), rows.integer(8)};
    }
    if (konten.isEmpty())
        return {};

    // The columns that need the computed figures. A new amount column has to be added here as well
    // as to the chain below, or it would be written from a default Umsatzzahlen when chosen alone.
    static const QStringList zahlen = {u"Anfangssaldo"_s, u"Sollumsatz"_s, u"Habenumsatz"_s,
                                       u"Umsatzsaldo"_s, u"Saldo"_s};
    QHash<int, datamodule::Umsatzzahlen> umsaetze;
    if (std::any_of(auswahl.spalten.begin(), auswahl.spalten.end(),
                    [](const QString &s) { return zahlen.contains(s); })) {
        QList<int> nummern;
        for (const Konto &k : konten)
            nummern << k.nr;
        umsaetze = c1.getumsdatenliste(nummern, *von, *bis, true);
    }

    Ausgabe ausgabe(ziel, format.oem);
    if (!ausgabe.oeffnen())
        return fehler(dateifehler(ziel), Feld::Ziel);
    if (format.kopfzeile)
        ausgabe.zeile(kopfzeile(auswahl.spalten, format));
    const auto text = [&](const QString &t) {
        return textwert(t, format.trenner, format.begrenzer);
    };
    const auto betrag = [&](double b) { return exportBetrag(b, format); };
    ExportErgebnis ergebnis;
    for (const Konto &k : konten) {
        // An account missing from the hash, or all of them when no figures were fetched, gets a
        // default-constructed value instead of an error.
        const datamodule::Umsatzzahlen u = umsaetze.value(k.nr);
        QStringList felder;
        for (const QString &spalte : auswahl.spalten) {
            if (spalte == u"Kontonummer"_s)
                felder << QString::number(k.nr);
            else if (spalte == u"Bezeichnung"_s)
                felder << text(k.bezeichnung);
            else if (spalte == u"Kontoart"_s)
                felder << QString::number(k.ktoart);
            else if (spalte == u"Bilanzposition"_s)
                felder << QString::number(k.bilpos);
            else if (spalte == u"Umsatzsteuerschlüssel"_s)
                felder << QString::number(k.ktoart == 2 ? 2 * k.ustart : k.ustart);
            else if (spalte == u"Landstatus"_s)
                felder << QString::number(k.landstatus);
            else if (spalte == u"UStIdNr"_s)
                felder << text(k.ustidnr);
            else if (spalte == u"Kostenart"_s)
                felder << QString::number(k.xwert);
            else if (spalte == u"Kostenstelle"_s)
                felder << QString::number(k.ywert);
            else if (spalte == u"Anfangssaldo"_s)
                felder << betrag(u.anfangssaldo);
            else if (spalte == u"Sollumsatz"_s)
                felder << betrag(u.sollumsatz);
            else if (spalte == u"Habenumsatz"_s)
                felder << betrag(u.habenumsatz);
            else if (spalte == u"Umsatzsaldo"_s)
                felder << betrag(u.sollumsatz - u.habenumsatz);
            else if (spalte == u"Saldo"_s)
                felder << betrag(u.endsaldo);
            else
                felder << QString();
        }
        ausgabe.zeile(felder.join(format.trenner));
        ++ergebnis.zeilen;
    }
    if (!ausgabe.schliessen())
        return fehler(dateifehler(ziel), Feld::Ziel);
    return ergebnis;
}

} // namespace zelto::exchange
