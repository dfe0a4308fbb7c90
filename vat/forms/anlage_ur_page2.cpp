// The field tables of page 2 of the Anlage UR (form lines 31 to 60): the tax-free turnovers with
// and without input-tax deduction and the complementary data on turnovers. Three layouts: from
// 2011 (wordings of 2014 from that year; four paragraph numbers and three amounts from the
// supplement "Ergänzungen zur Anlage UR"), 2010 (the rows one line lower, the supplement not
// read), and before 2010, whose section letters, headings and some rows follow the year back to
// 1997.

#include "vat/forms/anlage_ur_layout.h"

#include <algorithm>

namespace zelto::vatforms {

using namespace Qt::Literals::StringLiterals;

namespace {

// With `dy` left empty the label takes the default heights of its row. If it is given, it needs
// one height for each string, measured from the top of the row. The size stays at 8.
URText bei(double x, QStringList zeilen, std::vector<double> dy = {})
{
    return URText{x, std::move(zeilen), std::move(dy)};
}

// Page 2 has a single column, so its value goes into `basis`, and `steuer` stays `Leer`. Without
// `wert` the row is pure text, as the headings are; `kz` 0 marks a row that has no Kennzahl.
URZeile zeile(int nr, int kz, std::vector<URText> texte, URQuelle wert = {})
{
    URZeile z;
    z.zeile = nr;
    z.kz = kz;
    z.texte = std::move(texte);
    z.basis = std::move(wert);
    return z;
}

// The added asterisks switch bold on and off again, so `text` itself must not contain one. Height
// and size are set here because the heading is larger than the 8 pt labels.
URZeile unterueberschrift(int nr, const QString &text)
{
    return zeile(nr, 0, {URText{0.8, {u"*"_s + text + u"*"_s}, {0.35}, 10}});
}

// The label names just the first and last summand, so the list must be unbroken, ascending and not
// empty. {43, 44} gives "Summe der Zeilen 43 und 44", and `von(37, 40)` gives "Summe der Zeilen 37
// bis 40".
URZeile summenzeile(int nr, int kz, std::vector<int> zeilen)
{
    const QString bis = zeilen.size() == 2 ? u" und "_s : u" bis "_s;
    // `zeilen` is copied into `summe`, not moved. The label in the same call reads its first and
    // last element, and the order in which arguments are evaluated is not fixed.
    URZeile z = zeile(
        nr, kz,
        {bei(0.8, {u"Summe der Zeilen %1%2%3"_s.arg(zeilen.front()).arg(bis).arg(zeilen.back())})},
        summe(zeilen));
    z.summe = true;
    return z;
}

// "nach § 4 Nr." (or another opening) with its paragraph box and "UStG".
URZeile absatzzeile(int nr, int kz, const QString &anfang, double ustgX, URAbsatz absatz,
                    URQuelle wert)
{
    // The opening and "UStG" are separate labels because the paragraph box stands between them.
    // `ustgX` has to lie right of the box: one that ends at 3.6 goes with 3.7, one that ends at
    // 4.7 with 4.8.
    URZeile z = zeile(nr, kz, {bei(1.1, {anfang}), bei(ustgX, {u"UStG"_s})}, std::move(wert));
    z.absaetze = {absatz};
    return z;
}

// Both ends are included: `von(33, 35)` gives 33, 34 and 35. If a is greater than b the list is
// empty, which `summenzeile` cannot take.
std::vector<int> von(int a, int b)
{
    std::vector<int> v;
    for (int i = a; i <= b; ++i)
        v.push_back(i);
    return v;
}

// Two strings make the black bar a full row high. This heading serves from 2004 on; `vor2010`
// replaces it for earlier years.
const QStringList kopfE{u"E. Steuerfreie Lieferungen, sonstige Leistungen und unentgeltliche"_s,
                        u"Wertabgaben"_s};

// Two labels are needed because the second line is indented to 1.1. Each has one string and would
// by default stand at t + 0.4, one on top of the other, so the heights 0.1 and 0.4 are given
// explicitly.
URZeile zeile33(bool ab2014)
{
    return zeile(33, 741,
                 {bei(0.8,
                      {u"a) *Innergemeinschaftliche Lieferungen*"_s +
                       (ab2014 ? u" (§ 4 Nr. 1 Buchst. b UStG)"_s : u" (§ 4 Nr. 1 b UStG)"_s)},
                      {0.1}),
                  bei(1.1, {u"an Abnehmer *mit* USt-IdNr."_s}, {0.4})},
                 bm({6}));
}

// Lines 33 to 35.
void lieferungen(URLayout &l, bool ab2014)
{
    l.zeilen.insert(
        l.zeilen.end(),
        {unterueberschrift(32, u"Steuerfreie Umsätze mit Vorsteuerabzug"_s), zeile33(ab2014),
         zeile(34, 744, {bei(1.1, {u"neuer Fahrzeuge an Abnehmer *ohne* USt-IdNr."_s})}, bm({7})),
         zeile(35, 749, {bei(1.1, {u"neuer Fahrzeuge außerhalb eines Unternehmens (§ 2a UStG)"_s})},
               bm({8}))});
}

URZeile weitereUmsaetze(int nr, bool vor1998)
{
    return zeile(nr, 0,
                 {bei(0.8, {u"b) *Weitere steuerfreie Umsätze mit Vorsteuerabzug*"_s +
                            (vor1998 ? u" (z.B. nach §4 Nr.1a und c, 2 bis 7 UStG)"_s
                                     : u" (z.B. nach §4 Nr.1a, 2 bis 7 UStG)"_s)})});
}

URZeile ausfuhr(int nr, bool ab2014)
{
    if (ab2014)
        return zeile(nr, 0,
                     {bei(1.1, {u"*Ausfuhrlieferungen* und Lohnveredelungen an Gegenständen der "
                                u"Ausfuhr"_s,
                                u"(§ 4 Nr.1 Buchst. a UStG)"_s})},
                     bm({9}));
    return zeile(
        nr, 0,
        {bei(1.1, {u"*Ausfuhrlieferungen* und Lohnveredelungen an Gegenständen der Ausfuhr "
                   u"(§ 4 Nr.1 a UStG)"_s})},
        bm({9}));
}

URZeile offshore(int nr)
{
    return zeile(nr, 0,
                 {bei(1.1, {u"Umsätze im Sinne des Offshore-Steuerabkommens, des Zusatzabkommens "
                            u"zum NATO-"_s,
                            u"Truppenstatut und des Ergänzungsabkommens zum Protokoll über die "
                            u"NATO-Hauptquartiere"_s})},
                 bm({11}));
}

URZeile reiseleistungen(int nr)
{
    return zeile(nr, 0, {bei(1.1, {u"Reiseleistungen nach § 25 Abs.2 UStG"_s})}, bm({12}));
}

// Two labels with explicit heights, as in `zeile33`, so that the second line can be indented under
// "a)".
URZeile vermietung(int nr)
{
    return zeile(nr, 286,
                 {bei(0.8, {u"a) *nicht zum Gesamtumsatz* (§19 Abs.3 UStG) gehörend"_s}, {0.1}),
                  bei(1.1,
                      {u"nach § 4 Nr.12 UStG (Vermietung und Verpachtung von Grundstücken "
                       u"usw.)"_s},
                      {0.4})},
                 bm({13}));
}

URZeile gesamtumsatz(int nr)
{
    return zeile(nr, 0, {bei(0.8, {u"b) *zum Gesamtumsatz* (§ 19 Abs.3 UStG ) gehörend"_s})});
}

URZeile verzicht(int nr)
{
    return zeile(
        nr, 0,
        {bei(0.8, {u"Umsätze, die aufgrund eines Verzichts auf Steuerbefreiung (§ 9 UStG)"_s,
                   u"als steuerpflichtig behandelt worden sind"_s})},
        bm({44}));
}

// Continues a first line that ends in "eines im Inland". A caller whose first line breaks
// elsewhere has to bring its own second line.
const QString schuldetZeile =
    u"ansässigen Unternehmers, für die der Leistungsempfänger die Umsatzsteuer schuldet"_s;

// Both lines stand 0.25 lower than the default of a two-line label, at 0.35 and 0.65 instead of
// 0.1 and 0.4.
URZeile p13b(int nr, int kz, const QString &zeile1, const QString &zeile2, URQuelle wert)
{
    return zeile(nr, kz, {bei(0.8, {zeile1, zeile2}, {0.35, 0.65})}, std::move(wert));
}

URZeile versendung(bool vor2000, double dy)
{
    return zeile(54, 0,
                 {bei(0.8,
                      {vor2000 ? u"*Versendungsumsätze* im Sinne des § 3 c UStG in das übrige "
                                 u"Gemeinschaftsgebiet"_s
                               : u"*Beförderungs- und Versendungslieferungen* in das übrige "
                                 u"Gemeinschaftsgebiet (§ 3 c UStG)"_s},
                      {dy})});
}

URZeile abschnittC(int nr)
{
    return zeile(nr, 208, {bei(1.7, {u"a) im Abschnitt C der Steuererklärung enthalten"_s})},
                 bm({24}));
}

// The source differs by layout, so the caller passes it: a typed amount from 2011, keys 45 to 48
// in 2010, and 45 and 46 before that.
URZeile andereMitgliedstaaten(URQuelle wert)
{
    return zeile(56, 206, {bei(1.7, {u"b) in anderen EU-Mitgliedstaaten zu versteuern"_s})},
                 std::move(wert));
}

URZeile uebrigeNichtSteuerbare()
{
    return zeile(58, 205,
                 {bei(0.8, {u"Übrige nicht steuerbare Umsätze (Leistungsort nicht im Inland)"_s})},
                 bm({75}));
}

URZeile vorsteuerausschluss(const QStringList &texte)
{
    return zeile(59, 204, {bei(0.8, texte)}, bm({46, 48}));
}

// The line numbers 56 to 58 are fixed text. They have to be changed by hand if those rows move.
const QStringList vorsteuerausschluss2010{
    u"in den Zeilen 56 bis 58 enthaltene Umsätze, die nach"_s,
    u"§ 15 Abs.2 und 3 UStG den Vorsteuerabzug ausschließen"_s};

URLayout ab2011(int jahr)
{
    const bool ab2014 = jahr >= 2014;
    URLayout l;
    l.seite = 2;
    l.abschnitte = {{31, kopfE, 12.5}, {50, {u"F. Ergänzende Angaben zu Umsätzen"_s}, 7.5}};
    lieferungen(l, ab2014);
    // The paragraph number of supplement field 1 is printed at 3.5, over an underline from 3.3 to
    // 4.7 in place of a box.
    URAbsatz strich{1, 3.5, 3.3, 4.7, true};
    l.zeilen.insert(
        l.zeilen.end(),
        {weitereUmsaetze(36, false),
         ausfuhr(37, ab2014),
         absatzzeile(38, 0, u"Umsätze nach §"_s, 4.8, strich, bm({10})),
         offshore(39),
         reiseleistungen(40),
         summenzeile(41, 237, von(37, 40)),
         unterueberschrift(42, u"Steuerfreie Umsätze ohne Vorsteuerabzug"_s),
         vermietung(43),
         absatzzeile(44, 287, u"nach § 4 Nr."_s, 3.7, {6, 3.0, 2.9, 3.6}, bm({14})),
         summenzeile(45, 0, {43, 44}),
         gesamtumsatz(46),
         absatzzeile(47, 0, u"nach § 4 Nr."_s, 3.7, {7, 3.0, 2.9, 3.6}, bm({68})),
         absatzzeile(48, 0, u"nach §"_s, 3.7, {9, 2.3, 2.2, 3.6}, ergaenzung(10)),
         summenzeile(49, 240, {47, 48}),
         verzicht(51),
         ab2014
             ? p13b(52, 209,
                    u"Steuerpflichtige Umsätze im Sinne des § 13b Abs.2 Nr.2 bis 4, 5 Buchst. b, "
                    u"6 bis 9 und 11 UStG"_s,
                    u"eines im Inland ansässigen Unternehmers, für die der Leistungsempfänger "
                    u"die Umsatzsteuer schuldet"_s,
                    bm({78}))
             : p13b(52, 209,
                    u"Steuerpflichtige Umsätze im Sinne des § 13b Abs.2 Nr.2 bis 4 und 6 bis 9 "
                    u"UStG eines im Inland"_s,
                    schuldetZeile, bm({78})),
         p13b(53, 210,
              u"Steuerpflichtige Umsätze im Sinne des § 13b Abs.2 Nr.10 UStG eines im Inland"_s,
              schuldetZeile, bm({77})),
         versendung(false, 0.75),
         abschnittC(55),
         andereMitgliedstaaten(ergaenzung(4)),
         zeile(57, 721,
               {bei(0.8, {u"Nicht steuerbare sonstige Leistungen gem. § 18b Satz 1 Nr. 2 UStG"_s})},
               ergaenzung(3)),
         uebrigeNichtSteuerbare(),
         vorsteuerausschluss(vorsteuerausschluss2010),
         zeile(60, 0,
               {bei(0.8, {u"Grenzüberschreitende Personenbeförderungen im Luftverkehr (§ 26 "
                          u"Abs.3 UStG)"_s})},
               bm({49}))});
    // Each pair is an inclusive range of lines. The gaps at 36, 42, 46, 50 and 54 are headings
    // without a value. Writing `std::pair` in the first element fixes the type for the plain
    // braces that follow.
    for (const auto &[a, b] : {std::pair{33, 35}, {37, 41}, {43, 45}, {47, 49}, {51, 53}, {55, 60}})
        for (const int z : von(a, b))
            l.weisseFelder.push_back(z);
    return l;
}

// The layout of 2010; before 2010 it serves with the changes of `vor2010`.
URLayout von2010(bool vor2000)
{
    URLayout l;
    l.seite = 2;
    l.abschnitte = {{31, kopfE, 12.5}, {51, {u"F. Ergänzende Angaben zu Umsätzen"_s}, 7.5}};
    lieferungen(l, false);
    // `feld` 0 leaves the box empty for this layout. Before 2000 the opening "Umsätze nach § 4
    // Nr." is longer, so the box starts at 4.0 instead of 3.3. The right edge stays at 4.7, so
    // "UStG" can remain at 4.8.
    const URAbsatz leer39 = vor2000 ? URAbsatz{0, 0, 4.0, 4.7} : URAbsatz{0, 0, 3.3, 4.7};
    const URAbsatz leer49 = vor2000 ? URAbsatz{0, 0, 2.9, 3.6} : URAbsatz{0, 0, 2.2, 3.6};
    const URAbsatz leerNr{0, 0, 2.9, 3.6};
    l.zeilen.insert(
        l.zeilen.end(),
        {weitereUmsaetze(37, false),
         ausfuhr(38, false),
         absatzzeile(39, 0, vor2000 ? u"Umsätze nach § 4 Nr."_s : u"Umsätze nach §"_s, 4.8, leer39,
                     bm({10})),
         offshore(40),
         reiseleistungen(41),
         summenzeile(42, 237, von(38, 41)),
         unterueberschrift(43, u"Steuerfreie Umsätze ohne Vorsteuerabzug"_s),
         vermietung(44),
         absatzzeile(45, 287, u"nach § 4 Nr."_s, 3.7, leerNr, bm({14})),
         summenzeile(46, 0, {44, 45}),
         gesamtumsatz(47),
         absatzzeile(48, 0, u"nach § 4 Nr."_s, 3.7, leerNr, bm({68})),
         absatzzeile(49, 0, vor2000 ? u"nach § 4 Nr."_s : u"nach §"_s, 3.7, leer49, {}),
         summenzeile(50, 240, {48, 49}),
         verzicht(52),
         p13b(53, 209,
              u"Steuerpflichtige Umsätze im Sinne des § 13b Abs.2 Nr. 2 bis 4 UStG eines im "
              u"Inland"_s,
              schuldetZeile, bm({77, 78})),
         versendung(vor2000, 0.75),
         abschnittC(55),
         andereMitgliedstaaten(bm({45, 46, 47, 48})),
         zeile(57, 721,
               {bei(0.8, {u"Nicht steuerbare sonstige Leistungen gem. § 18b Satz 1 Nr.2 UStG"_s})},
               null()),
         uebrigeNichtSteuerbare(),
         vorsteuerausschluss(vorsteuerausschluss2010),
         zeile(60, 0,
               {bei(0.8, {u"Umsätze aus grenzüberschreitenden Personenbeförderungen im "
                          u"Luftverkehr (§ 26 Abs.3 UStG)"_s})},
               bm({49}))});
    // The ranges follow the shifted rows; 37, 43, 47, 51 and 54 are headings and 36 is empty, so
    // they are left out.
    for (const auto &[a, b] : {std::pair{33, 35}, {38, 42}, {44, 46}, {48, 50}, {52, 53}, {55, 60}})
        for (const int z : von(a, b))
            l.weisseFelder.push_back(z);
    return l;
}

URZeile &zeileVon(URLayout &l, int nr)
{
    for (URZeile &z : l.zeilen) {
        if (z.zeile == nr)
            return z;
    }
    l.zeilen.push_back(zeile(nr, 0, {}));
    return l.zeilen.back();
}

// Replaces the list instead of adding to it, because `von2010` has already filled it with its own
// lines.
void weisseFelderSetzen(URLayout &l, std::initializer_list<int> zeilen)
{
    l.weisseFelder = zeilen;
}

// Starts from the finished layout of 2010 and overwrites rows by form line, so a change in
// `von2010` also reaches the rows that are not replaced here, such as 38 to 50.
URLayout vor2010(int jahr, double waehrungsfaktor)
{
    URLayout l = von2010(jahr < 2000);
    // Headings by the section letters of the year.
    QStringList kopf = kopfE;
    QString kopfF = u"F. Ergänzende Angaben zu Umsätzen"_s;
    const QString eigenverbrauch =
        u"Steuerfreie Lieferungen, sonstige Leistungen und Eigenverbrauch"_s;
    const QString wertabgaben =
        u"Steuerfreie Lieferungen, sonstige Leistungen und unentgeltliche"_s;
    const QString ergaenzend = u"Ergänzende Angaben zu Umsätzen"_s;
    // The limits ascend and the first match wins: 1997 gets C and D, 1999 D and E, 2001 C and D
    // again, 2003 D and E. From 2004 no branch applies and the preset E and F remain. The headings
    // before 2000 have one line and so a bar of half height.
    if (jahr < 1998) {
        kopf = {u"C. "_s + eigenverbrauch};
        kopfF = u"D. "_s + ergaenzend;
    } else if (jahr < 2000) {
        kopf = {u"D. "_s + eigenverbrauch};
        kopfF = u"E. "_s + ergaenzend;
    } else if (jahr < 2002) {
        kopf = {u"C. "_s + wertabgaben, u"Wertabgaben"_s};
        kopfF = u"D. "_s + ergaenzend;
    } else if (jahr < 2004) {
        kopf = {u"D. "_s + wertabgaben, u"Wertabgaben"_s};
        kopfF = u"E. "_s + ergaenzend;
    }
    l.abschnitte = {{31, kopf, 12.5}, {51, {kopfF}, 7.5}};
    l.altesDm = jahr < 1999;
    // The two flags exclude each other: 1998 sets `altesDm` alone, 1999 with factor 1 sets `dm`
    // alone, and 1999 with another factor sets neither. The comparison is exact, so the factor has
    // to arrive as precisely 1.
    l.dm = !l.altesDm && waehrungsfaktor == 1;

    zeileVon(l, 36) = summenzeile(36, 0, von(33, 35));
    zeileVon(l, 37) = weitereUmsaetze(37, jahr < 1998);
    if (jahr < 2002) {
        zeileVon(l, 53) = zeile(
            53, 0,
            {bei(0.8,
                 {u"Steuerpflichtige Umsätze eines im Inland ansässigen Unternehmens, die dem "
                  u"Abzugsverfahren"_s,
                  u"nach § 51 Abs. 1 Nr. 2 und 3 UStDV unterliegen, für die der Leistungsempfänger "
                  u"nach"_s,
                  u"§ 52 Abs. 2 UStDV keine Umsatzsteuer einbehalten hat - sog. Nullregelung -"_s},
                 {0.35, 0.65, 0.95})},
            bm({77, 78}));
        zeileVon(l, 54) = versendung(jahr < 2000, 0.95);
        // `versendung` returns a row without Kennzahl or value, so both are set after the
        // assignment; done before it, they would be overwritten.
        zeileVon(l, 54).kz = 289;
        zeileVon(l, 54).basis = bm({56});
    } else {
        const QString nummern = jahr < 2004 ? u"2 und 3"_s : u"2 bis 4"_s;
        // The first line breaks inside "ansässigen", so `schuldetZeile` does not fit and the rest
        // of the word opens the second line. The adjacent literals are joined before `arg` runs,
        // so %1 is found in the whole text.
        zeileVon(l, 53) = p13b(
            53, 209,
            u"Steuerpflichtige Umsätze im Sinne des § 13b Abs.1 Satz 1 Nr. %1 UStG eines im "
            u"Inland an-"_s.arg(nummern),
            u"sässigen Unternehmers, für die der Leistungsempfänger die Umsatzsteuer schuldet"_s,
            bm({77, 78}));
    }
    zeileVon(l, 56) = andereMitgliedstaaten(bm({45, 46}));
    zeileVon(l, 57) =
        zeile(57, 207,
              {bei(0.8, {u"Innergemeinschaftliche Güterbeförderungsleistungen und damit "
                         u"zusammenhängende"_s,
                         u"sonstige Leistungen, die im übrigen Gemeinschaftsgebiet steuerbar sind "
                         u"(§ 3 b Abs.3 bis 6 UStG)"_s})},
              bm({47, 48}));
    zeileVon(l, 58) =
        zeile(58, 205, {bei(0.8, {u"Sonstige im Inland nicht steuerbare Umsätze"_s})}, bm({75}));
    zeileVon(l, 59) =
        vorsteuerausschluss({u"in den Zeilen 56 bis 58 enthaltene Umsätze,"_s,
                             u"die nach § 15 Abs.2 und 3 UStG den Vorsteuerabzug ausschließen"_s});
    // The lists differ in a single line: before 2002 it is 54, which then has its own Kennzahl and
    // value, and from 2002 it is 53.
    if (jahr < 2002)
        weisseFelderSetzen(l, {33, 34, 35, 36, 38, 39, 40, 41, 42, 44, 45, 46,
                               48, 49, 50, 52, 54, 55, 56, 57, 58, 59, 60});
    else
        weisseFelderSetzen(l, {33, 34, 35, 36, 38, 39, 40, 41, 42, 44, 45, 46,
                               48, 49, 50, 52, 53, 55, 56, 57, 58, 59, 60});
    // The rows in the order of their lines, so that each sum finds the lines above it.
    std::sort(l.zeilen.begin(), l.zeilen.end(),
              [](const URZeile &a, const URZeile &b) { return a.zeile < b.zeile; });
    return l;
}

} // namespace

// The currency factor matters for years before 2010 alone; the two later layouts leave `dm` and
// `altesDm` false. As on page 1, a year below the oldest limit still gets the oldest table.
URLayout anlageUR2Layout(int jahr, double waehrungsfaktor)
{
    if (jahr >= 2011)
        return ab2011(jahr);
    return jahr == 2010 ? von2010(false) : vor2010(jahr, waehrungsfaktor);
}

} // namespace zelto::vatforms
