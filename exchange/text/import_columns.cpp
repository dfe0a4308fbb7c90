/*
 * Maps a file name or list index to a kind of import file and keeps column connections as plain
 * strings that are built, searched and taken apart by character position. A kind index from
 * dateiartAusName leads through klasseVon to a class, and the class selects the target list and
 * the completeness check. The pairing of column and target lives only in the connection text, so
 * verbindung, verbindungLoesen, verbundeneSpalte and the literals in standardverbindungen must
 * agree on the same offsets.
 */
#include "exchange/text/import_columns.h"

#include "core/routines/amounts.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

namespace {

// Four characters long, which puts the target number at offset 6, right after the two source
// digits; the fixed offsets below depend on that length.
const QString pfeil = u"<-->"_s;

// Pads but does not cut: 3 gives "03", while 100 stays "100", so numbers must not exceed 99 for
// the offsets in a connection to hold.
QString zwei(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

} // namespace

const QList<Dateiart> &dateiarten()
{
    // The position in this list is the kind number: dateiartAusName returns it and
    // standardverbindungen compares with 7, so a new or moved entry means changing both.
    static const QList<Dateiart> arten = {
        {u"Buchungen (Lohvan)"_s, Dateiklasse::Buchungen, true},
        {u"Buchungen (Trevo)"_s, Dateiklasse::Buchungen, true},
        {u"Buchungen (Ostra)"_s, Dateiklasse::Buchungen, true},
        {u"Buchungen (ZELTO)"_s, Dateiklasse::Buchungen, false},
        {u"Buchungen (ZARirur)"_s, Dateiklasse::Buchungen, true},
        {u"Buchungen (Sonstige Programme)"_s, Dateiklasse::Buchungen, false},
        {u"Debitoren/Kreditoren (Trevo)"_s, Dateiklasse::Personenkonten, true},
        {u"Debitoren/Kreditoren (ZARirur)"_s, Dateiklasse::Personenkonten, true},
        {u"Debitoren/Kreditoren (Sonstige Programme)"_s, Dateiklasse::Personenkonten, false},
    };
    return arten;
}

Dateiklasse klasseVon(int art)
{
    return art >= 0 && art < dateiarten().size() ? dateiarten()[art].klasse : Dateiklasse::Keine;
}

int dateiartAusName(const QString &dateiname)
{
    // Drops the directory and folds case, so "/daten/trv00012.txt" is compared as "TRV00012.TXT".
    const QString name = routines::grossumlaut(QFileInfo(dateiname).fileName());
    if (name.startsWith(u"OST"_s))
        return 2;
    if (name.startsWith(u"TRV"_s))
        return 1;
    if (name.startsWith(u"LVN"_s))
        return 0;
    // These two names must match as a whole, unlike the prefixes above: "kk2.txt" gives -1.
    if (name == u"KK.TXT"_s)
        return 7;
    if (name == u"KK.ZLT"_s)
        return 6;
    return -1;
}

int trevoNummer(const QString &dateiname)
{
    const QString name = routines::grossumlaut(QFileInfo(dateiname).fileName());
    if (!name.startsWith(u"TRV"_s))
        return -1;
    // Takes what stands between the prefix and the first dot, "00012" for "trv00012.txt"; leading
    // zeros vanish in the conversion.
    const QString ziffern = name.mid(3).section(u'.', 0, 0);
    bool ok = false;
    const int nummer = ziffern.toInt(&ok);
    // toInt accepts a sign, so a leading plus is refused by its text and a negative number by the
    // range.
    return ok && nummer >= 0 && !ziffern.startsWith(u'+') ? nummer : -1;
}

QStringList zielSpalten(Dateiklasse klasse)
{
    switch (klasse) {
    case Dateiklasse::Buchungen:
        // Entry n carries number n, and verbindung copies these two digits, so the numbers here
        // are the ones verbundeneSpalte is asked for.
        return {u"01 Belegdatum"_s,  u"02 Beleg"_s,
                u"03 Soll"_s,        u"04 Haben"_s,
                u"05 Nettobetrag"_s, u"06 Bruttobetrag"_s,
                u"07 Steuersatz"_s,  u"08 Erfolgsrechung"_s,
                u"09 Kommentar"_s,   u"10 StSchl->Steuersatz"_s};
    case Dateiklasse::Personenkonten:
        return {u"01 Kontonummer"_s,
                u"02 Bilanzposition"_s,
                u"03 Anrede"_s,
                u"04 Name(1); Nachname"_s,
                u"05 Name(2); Vorname"_s,
                u"06 Straße"_s,
                u"07 PLZ"_s,
                u"08 Ort"_s,
                u"09 EMail"_s,
                u"10 Telefon"_s,
                u"11 Fax"_s,
                u"12 UStIdNr"_s,
                u"13 Bankkonto"_s,
                u"14 BLZ"_s,
                u"15 Mahnungen"_s,
                u"16 Bemerkung"_s,
                u"17 Matchcode"_s,
                u"18 IBAN"_s,
                u"19 BIC"_s};
    case Dateiklasse::Keine:
        break;
    }
    return {};
}

QString quellEintrag(int spalte, const QString &text)
{
    return zwei(spalte) + u" \""_s + text + u'"';
}

QString verbindung(const QString &quelle, const QString &ziel)
{
    // With `03 "Sollkonto"` and "04 Haben" this gives `03<-->04  "Sollkonto"<-->Haben`. Each text
    // is cut to 20 characters, the opening quote counted, so a longer column text does not come
    // back whole from verbindungLoesen.
    return quelle.left(2) + pfeil + ziel.left(2) + u"  "_s + quelle.mid(3).left(20) + pfeil +
           ziel.mid(3).left(20);
}

Eintraege verbindungLoesen(const QString &v)
{
    // Offset 10 is two digits, the arrow, two digits and two blanks. The longest rest that
    // verbindung builds has 20 + 4 + 20 = 44 characters and fits into 45.
    const QString rest = v.mid(10).left(45);
    const qsizetype at = rest.indexOf(pfeil);
    const QString vorne = at < 0 ? rest : rest.left(at);
    const QString hinten = at < 0 ? rest : rest.mid(at + pfeil.size()).left(20);
    return {v.left(2) + u' ' + vorne, v.mid(6, 2) + u' ' + hinten};
}

int verbundeneSpalte(const QStringList &verbindungen, int ziel)
{
    const QString nummer = zwei(ziel);
    for (const QString &v : verbindungen) {
        // Compares the target digits as text; if a target occurs twice, the first connection in
        // the list wins.
        if (v.mid(6, 2) == nummer)
            return v.left(2).toInt();
    }
    return 0;
}

Pruefung verbindungenpruefen(const QStringList &verbindungen, Dateiklasse klasse)
{
    if (verbindungen.isEmpty())
        return Pruefung::Unvollstaendig;
    const auto verbunden = [&](int ziel) { return verbundeneSpalte(verbindungen, ziel) > 0; };
    if (klasse == Dateiklasse::Buchungen) {
        // Tested before completeness, so a list with both amounts gets this answer even when debit
        // or credit is missing too.
        if (verbunden(5) && verbunden(6))
            return Pruefung::NettoUndBrutto;
        return verbunden(3) && verbunden(4) && (verbunden(5) || verbunden(6))
                   ? Pruefung::Vollstaendig
                   : Pruefung::Unvollstaendig;
    }
    return verbunden(1) ? Pruefung::Vollstaendig : Pruefung::Unvollstaendig;
}

Standardverbindungen standardverbindungen(int art, int spaltenzahl)
{
    Standardverbindungen s;
    if (klasseVon(art) == Dateiklasse::Buchungen) {
        // With exactly eight columns there is no column 09 to connect, so target 08 stays among
        // the open targets; with another count "09<-->08" is added and target 08 leaves that list.
        const bool acht = spaltenzahl == 8;
        s.oem = acht;
        s.quellen = {u"07 Schlüssel"_s};
        s.ziele = acht ? QStringList{u"05 Nettobetrag"_s, u"08 Erfolgsrechung"_s,
                                     u"10 StSchl->Steuersatz"_s}
                       : QStringList{u"05 Nettobetrag"_s, u"10 StSchl->Steuersatz"_s};
        // Column 05 goes to gross and net stays open, because verbindungenpruefen rejects a list
        // that connects both.
        s.verbindungen = {u"01<-->01  Datum<-->Belegdatum"_s,
                          u"02<-->02  Beleg"_s,
                          u"03<-->03  Soll"_s,
                          u"04<-->04  Haben"_s,
                          u"05<-->06  Betrag<-->Bruttobetrag"_s,
                          u"06<-->07  Steuersatz"_s};
        if (!acht)
            s.verbindungen << u"09<-->08  Erfolgsrechnung"_s;
        s.verbindungen << u"08<-->09  Kommentar"_s;
        return s;
    }
    // Reached for each kind that is not a bookings kind, an index outside the list included.
    s.oem = art == 7;
    s.quellen = {u"14 Gewerbe"_s, u"16 Liefersperre"_s};
    s.verbindungen = {u"01<-->01  Kontonummer"_s,
                      u"18<-->02  Bilanzposition"_s,
                      u"02<-->17  Matchcode"_s,
                      u"03<-->03  Anredeschlüssel"_s,
                      u"04<-->04  Name(1); Nachnahme"_s,
                      u"05<-->05  Name(2); Vorname"_s,
                      u"06<-->06  Straße"_s,
                      u"07<-->07  PLZ"_s,
                      u"08<-->08  Ort"_s,
                      u"09<-->10  Telefon"_s,
                      u"10<-->11  Telefax"_s,
                      u"19<-->09  EMail"_s,
                      u"13<-->12  UStIdNr"_s,
                      u"11<-->13  Bankkonto"_s,
                      u"12<-->14  BLZ"_s,
                      u"17<-->15  Mahnungen"_s,
                      u"15<-->16  Bemerkung"_s};
    return s;
}

} // namespace zelto::exchange
