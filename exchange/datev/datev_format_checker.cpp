/*
 * Checks a complete DATEV file held in memory and returns its faults as German texts.
 * datevFormatFehler decodes the bytes, cuts them into lines and has the header checked first,
 * because the header selects the category whose column count and column rules apply to the lines
 * below. The rules sit in static tables keyed by 1-based column number, while the split fields are
 * indexed from 0. Faults are collected, and the check ends early just where later steps would have
 * nothing to build on.
 */
#include "exchange/datev/datev_format_checker.h"

#include "platform/os/code_page.h"

#include <QHash>
#include <QRegularExpression>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::testing {

namespace {

struct Feld {
    QString wert;
    bool gequotet = false;
};

// Splits a line; false when a field's quoting is broken.
bool zerlegen(const QString &zeile, QList<Feld> &felder)
{
    int i = 0;
    const int n = int(zeile.size());
    // One field is read per round. An empty line gives one empty field, and "a;" gives two,
    // because after the separator the loop runs once more and adds the empty rest.
    while (true) {
        Feld f;
        if (i < n && zeile[i] == u'"') {
            f.gequotet = true;
            ++i;
            while (true) {
                if (i >= n)
                    return false;
                if (zeile[i] == u'"') {
                    // Two quotes in a row stand for one quote in the value, a single one closes
                    // the field: "a""b" in quotes is read as a"b. The look-ahead must come before
                    // the closing case, or the field would end at the first of the two.
                    if (i + 1 < n && zeile[i + 1] == u'"') {
                        f.wert += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                f.wert += zeile[i++];
            }
            // After the closing quote only a separator or the end of the line may follow.
            if (i < n && zeile[i] != u';')
                return false;
        } else {
            while (i < n && zeile[i] != u';') {
                // A quote inside a field that did not begin with one breaks the quoting.
                if (zeile[i] == u'"')
                    return false;
                f.wert += zeile[i++];
            }
        }
        felder << f;
        // The end is tested before the separator is skipped, so that a trailing separator still
        // yields its empty last field.
        if (i >= n)
            return true;
        ++i; // the separator
    }
}

// Leer comes first and is the default of Spalte, so a column without a table entry counts as one
// that must stay empty. Bu is a quoted text made of digits, and Muster leaves the whole test to an
// expression.
enum class Typ { Leer, Text, Zahl, Betrag, SollHaben, Ttmm, Bu, Muster };

struct Spalte {
    Typ typ = Typ::Leer;
    // Largest number of characters for Text, Bu, SollHaben and Zahl, counted on the unquoted
    // value, where a doubled quote is one character.
    int laenge = 0;
    QString muster = {}; // Typ::Muster: the field as written (quotes included) must match
};

using Spalten = QHash<int, Spalte>;

// The table is built on the first call and lives until the program ends, which lets Kategorie keep
// its address. The same holds for the other table functions.
const Spalten &buchungsstapel()
{
    static const Spalten s{{1, {Typ::Betrag, 13}}, {2, {Typ::SollHaben, 1}}, {7, {Typ::Zahl, 9}},
                           {8, {Typ::Zahl, 9}},    {9, {Typ::Bu, 4}},        {10, {Typ::Ttmm, 4}},
                           {11, {Typ::Text, 36}},  {14, {Typ::Text, 60}},    {40, {Typ::Text, 15}},
                           {41, {Typ::Betrag, 5}}, {114, {Typ::Zahl, 1}}};
    return s;
}

// The booking batch of header version 700, format version 13: the fields the export fills, each
// with the expression of DATEV's public format description ("Buchungsstapel" on DATEV's developer
// portal). The BU key is checked for one to four digits: the description's expression asks for
// exactly four, while DATEV's own examples and the keys of its charts (3, 9, 19, 94) have fewer.
const Spalten &buchungsstapel700()
{
    // The length stays 0 here because the limits are part of the expressions.
    static const Spalten s{{1, {Typ::Muster, 0, u"^\\d{1,10}[,]\\d{2}$"_s}},
                           {2, {Typ::Muster, 0, u"^[\"](S|H)[\"]$"_s}},
                           {7, {Typ::Muster, 0, u"^(\\d{1,9})$"_s}},
                           {8, {Typ::Muster, 0, u"^(\\d{1,9})$"_s}},
                           {9, {Typ::Muster, 0, u"^([\"]\\d{1,4}[\"])$"_s}},
                           {10, {Typ::Muster, 0, u"^(\\d{4})$"_s}},
                           {11, {Typ::Muster, 0, u"^([\"][A-Za-z0-9_$&%*+\\-/]{0,36}[\"])$"_s}},
                           {14, {Typ::Muster, 0, u"^([\"].{0,60}[\"])$"_s}},
                           {40, {Typ::Muster, 0, u"^([\"].{0,15}[\"])$"_s}},
                           {41, {Typ::Muster, 0, u"^(\\d{1,2}[,]\\d{2})$"_s}},
                           {114, {Typ::Muster, 0, u"^[01]$"_s}}};
    return s;
}

const Spalten &kontenbeschriftungen()
{
    static const Spalten s{
        {1, {Typ::Zahl, 9}}, {2, {Typ::Text, 40}}, {3, {Typ::Text, 5}}, {4, {Typ::Text, 300}}};
    return s;
}

// Serves both header versions: the columns checked have the same positions in the older and the
// current layout.
const Spalten &debitorenKreditoren()
{
    static const Spalten s{
        {1, {Typ::Zahl, 9}},   {2, {Typ::Text, 50}},  {4, {Typ::Text, 30}},  {5, {Typ::Text, 30}},
        {7, {Typ::Text, 1}},   {9, {Typ::Text, 2}},   {10, {Typ::Text, 13}}, {15, {Typ::Text, 3}},
        {16, {Typ::Text, 36}}, {18, {Typ::Text, 10}}, {19, {Typ::Text, 30}}, {29, {Typ::Text, 60}},
        {33, {Typ::Text, 60}}, {37, {Typ::Text, 60}}, {41, {Typ::Text, 8}},  {42, {Typ::Text, 30}},
        {43, {Typ::Text, 10}}, {45, {Typ::Text, 34}}, {47, {Typ::Text, 11}}, {49, {Typ::Text, 1}}};
    return s;
}

struct Kategorie {
    QString name;
    // Format version that header field 5 must hold for this category.
    int version;
    // Number of columns demanded of the heading line and of the data lines.
    int spalten;
    // Points to one of the static tables above and is not owned.
    const Spalten *typen;
};

// Returns the first rule the field breaks, or an empty string when it passes. Line and column are
// added by the caller.
QString pruefeFeld(const Feld &f, const Spalte &s)
{
    static const QRegularExpression betrag(u"^\\d{1,10},\\d{2}$"_s);
    static const QRegularExpression zahl(u"^\\d+$"_s);
    // An empty value passes under each type, quoted or not. Columns that must be filled are
    // therefore checked separately, for whole booking lines, in datevFormatFehler.
    if (f.wert.isEmpty())
        return {};
    switch (s.typ) {
    case Typ::Muster: {
        // The expressions describe the field with its quotes, which zerlegen has removed, so the
        // written form is put together again: the quoted value S becomes "S" with quotes before it
        // is matched.
        const QString geschrieben =
            f.gequotet ? u'"' + QString(f.wert).replace(u"\""_s, u"\"\""_s) + u'"' : f.wert;
        if (!QRegularExpression(s.muster).match(geschrieben).hasMatch())
            return u"passt nicht zu %1"_s.arg(s.muster);
        return {};
    }
    case Typ::Leer:
        return u"ungenutzte Spalte ist belegt"_s;
    case Typ::Text:
    case Typ::Bu:
    case Typ::SollHaben:
        if (!f.gequotet)
            return u"Textfeld ohne Anführungszeichen"_s;
        if (f.wert.size() > s.laenge)
            return u"Text länger als %1 Zeichen"_s.arg(s.laenge);
        if (f.wert.contains(u'\r') || f.wert.contains(u'\n'))
            return u"Zeilenumbruch im Text"_s;
        if (s.typ == Typ::SollHaben && f.wert != u"S"_s && f.wert != u"H"_s)
            return u"Soll/Haben-Kennzeichen ist nicht S oder H"_s;
        if (s.typ == Typ::Bu && !zahl.match(f.wert).hasMatch())
            return u"BU-Schlüssel ist keine Zahl"_s;
        return {};
    case Typ::Zahl:
        if (f.gequotet || !zahl.match(f.wert).hasMatch() || f.wert.size() > s.laenge)
            return u"keine Zahl mit höchstens %1 Stellen"_s.arg(s.laenge);
        return {};
    case Typ::Betrag:
        if (f.gequotet || !betrag.match(f.wert).hasMatch())
            return u"kein Betrag der Form 0,00"_s;
        return {};
    case Typ::Ttmm: {
        // Takes "3103" apart into day 31 and month 3. toInt() gives 0 for text that is no number,
        // which the range test rejects, and the digit test catches signs as in "+1+2". The day is
        // not compared with the length of the month, so "3002" passes.
        const int tag = f.wert.left(2).toInt();
        const int monat = f.wert.mid(2).toInt();
        if (f.wert.size() != 4 || !zahl.match(f.wert).hasMatch() || tag < 1 || tag > 31 ||
            monat < 1 || monat > 12)
            return u"kein Datum TTMM"_s;
        return {};
    }
    }
    return {};
}

// Field n of the header is k[n - 1]. The category pointer is set once version and category are
// known, and stays as the caller left it on the returns before that; the caller relies on this to
// decide whether the data lines can be checked.
QStringList pruefeKopf(const QList<Feld> &k, const Kategorie *&kategorie)
{
    // By header version × 100 + category.
    static const QHash<int, Kategorie> kategorien{
        {51021, {u"Buchungsstapel"_s, 7, 116, &buchungsstapel()}},
        {51020, {u"Kontenbeschriftungen"_s, 2, 3, &kontenbeschriftungen()}},
        {51016, {u"Debitoren/Kreditoren"_s, 4, 243, &debitorenKreditoren()}},
        {70021, {u"Buchungsstapel"_s, 13, 125, &buchungsstapel700()}},
        {70020, {u"Kontenbeschriftungen"_s, 3, 4, &kontenbeschriftungen()}},
        {70016, {u"Debitoren/Kreditoren"_s, 5, 254, &debitorenKreditoren()}}};
    static const QRegularExpression datum(u"^\\d{8}$"_s);
    static const QRegularExpression stempel(u"^\\d{17}$"_s);
    QStringList f;
    // This test must come first, since the indexes below are used without further bounds checks.
    if (k.size() != 31)
        return {u"Kopfsatz hat %1 statt 31 Feldern"_s.arg(k.size())};
    if (k[0].wert != u"EXTF"_s || !k[0].gequotet)
        f << u"Kopf 1: kein \"EXTF\""_s;
    // Without a known version there is no key for the category table, so the check stops here.
    if (k[1].wert != u"510"_s && k[1].wert != u"700"_s)
        return f << u"Kopf 2: Versionsnummer ist weder 510 noch 700"_s;
    // Version 700 and category 21 give 70021. A category that is no number counts as 0, gives
    // 70000 and is not found.
    const auto it = kategorien.find(k[1].wert.toInt() * 100 + k[2].wert.toInt());
    if (it == kategorien.end())
        return f << u"Kopf 3: unbekannte Formatkategorie"_s;
    // The table is static and constant, so the address stays valid after the return.
    kategorie = &*it;
    if (k[3].wert != it->name || !k[3].gequotet)
        f << u"Kopf 4: Formatname passt nicht zur Kategorie"_s;
    if (k[4].wert.toInt() != it->version)
        f << u"Kopf 5: Formatversion der Kategorie"_s;
    if (!stempel.match(k[5].wert).hasMatch())
        f << u"Kopf 6: Erzeugt am"_s;
    // A text that is no number becomes 0 and falls below the lower limit, so it needs no test of
    // its own.
    const int berater = k[10].wert.toInt();
    if (k[10].gequotet || berater < 1001 || berater > 9999999)
        f << u"Kopf 11: Beraternummer"_s;
    const int mandant = k[11].wert.toInt();
    if (k[11].gequotet || mandant < 1 || mandant > 99999)
        f << u"Kopf 12: Mandantennummer"_s;
    if (!datum.match(k[12].wert).hasMatch())
        f << u"Kopf 13: WJ-Beginn"_s;
    const int laenge = k[13].wert.toInt();
    if (laenge < 4 || laenge > 8)
        f << u"Kopf 14: Sachkontenlänge"_s;
    // The last two digits of the key are the category: 51021 and 70021 both leave 21, so the
    // booking fields are checked in both versions.
    if (it.key() % 100 == 21) {
        // Dates of eight digits, year first, sort as text in the order of time, so the strings can
        // be compared directly.
        if (!datum.match(k[14].wert).hasMatch() || !datum.match(k[15].wert).hasMatch() ||
            k[14].wert > k[15].wert)
            f << u"Kopf 15/16: Zeitraum"_s;
        if (k[14].wert < k[12].wert)
            f << u"Kopf 15: Zeitraum vor dem WJ-Beginn"_s;
        if (k[16].wert.size() > 30 || !k[16].gequotet)
            f << u"Kopf 17: Bezeichnung"_s;
        if (k[18].wert != u"1"_s && k[18].wert != u"2"_s)
            f << u"Kopf 19: Buchungstyp"_s;
        if (k[20].wert != u"0"_s && k[20].wert != u"1"_s)
            f << u"Kopf 21: Festschreibung"_s;
        if (k[21].wert.size() != 3 || !k[21].gequotet)
            f << u"Kopf 22: WKZ"_s;
    }
    if (k[17].wert.size() > 2)
        f << u"Kopf 18: Diktatkürzel"_s;
    return f;
}

} // namespace

// A line with broken quoting gives just the fields before the broken one.
QStringList datevFelder(const QString &zeile)
{
    QList<Feld> felder;
    zerlegen(zeile, felder);
    QStringList werte;
    for (const Feld &f : felder)
        werte << f.wert;
    return werte;
}

QStringList datevFormatFehler(const QByteArray &datei)
{
    QStringList fehler;
    if (!datei.endsWith("\r\n"))
        fehler << u"letzte Zeile endet nicht mit CR LF"_s;
    const QString text = os::fromWindows1252(datei);
    if (text.contains(QChar(0xFFFD)))
        fehler << u"kein gültiges Windows-1252"_s;
    QStringList zeilen = text.split(u"\r\n"_s);
    // Text that ends in CR LF leaves an empty piece after the last split, which is not a line.
    // Without that ending the unfinished rest is dropped here, and the fault has been noted above.
    zeilen.removeLast();
    for (const QString &z : zeilen) {
        // The split used up the complete pairs, so a CR or LF left over stood alone. Line numbers
        // would no longer be dependable, and the check ends.
        if (z.contains(u'\r') || z.contains(u'\n'))
            return fehler << u"Zeilenende ohne CR LF"_s;
    }
    // Also the way out for empty input, which has no line left at this point.
    if (zeilen.size() < 2)
        return fehler << u"Kopfsatz oder Spaltenüberschriften fehlen"_s;
    QList<Feld> kopf;
    if (!zerlegen(zeilen[0], kopf))
        return fehler << u"Zeile 1: Anführungszeichen"_s;
    const Kategorie *kategorie = nullptr;
    fehler << pruefeKopf(kopf, kategorie);
    // Other header faults do not stop the check; an unknown version or category does, as it leaves
    // no column rules.
    if (!kategorie)
        return fehler;
    // Headings are written without quotes, so a plain split at the semicolon counts them. Their
    // wording is not compared.
    if (zeilen[1].split(u';').size() != kategorie->spalten || zeilen[1].contains(u'"'))
        fehler << u"Zeile 2: %1 Spaltenüberschriften erwartet"_s.arg(kategorie->spalten);
    for (int i = 2; i < zeilen.size(); ++i) {
        QList<Feld> felder;
        if (!zerlegen(zeilen[i], felder)) {
            // Index 2 is the third line of the file, hence i + 1 in the messages.
            fehler << u"Zeile %1: Anführungszeichen"_s.arg(i + 1);
            continue;
        }
        // With a wrong count the fields would be held against the rules of other columns, so the
        // line is not checked further.
        if (felder.size() != kategorie->spalten) {
            fehler << u"Zeile %1: %2 statt %3 Spalten"_s.arg(i + 1)
                          .arg(felder.size())
                          .arg(kategorie->spalten);
            continue;
        }
        for (int s = 0; s < felder.size(); ++s) {
            // value() gives a default Spalte for a column missing from the table, which makes
            // content in that column a fault.
            const QString f = pruefeFeld(felder[s], kategorie->typen->value(s + 1));
            if (!f.isEmpty())
                fehler << u"Zeile %1 Spalte %2: %3"_s.arg(i + 1).arg(s + 1).arg(f);
        }
        // pruefeFeld lets empty fields pass, so the amount and the two accounts in columns 1, 7
        // and 8 are demanded here.
        if (kategorie->name == u"Buchungsstapel"_s &&
            (felder[0].wert.isEmpty() || felder[6].wert.isEmpty() || felder[7].wert.isEmpty()))
            fehler << u"Zeile %1: Umsatz, Konto und Gegenkonto sind Pflicht"_s.arg(i + 1);
    }
    return fehler;
}

} // namespace zelto::exchange::testing
