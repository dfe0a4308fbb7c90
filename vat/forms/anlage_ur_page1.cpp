// The field tables of page 1 of the Anlage UR (form lines 1 to 30): A the intra-Community
// acquisitions, B the triangular trade, C the turnovers whose tax the recipient owes (§ 13b
// UStG), D the supplies before a removal from a tax warehouse. Three layouts: from 2011 (with
// the wordings of 2014 from that year), 2010, and before 2010.
//
// Section C recomputes its taxes at 19 % from 2011 (but for mobile devices, line 25); the earlier
// layouts take the booked taxes. The layout before 2010 keeps the 19 and 7 % rows of sections A
// and B for every year it serves.

#include "vat/forms/anlage_ur_layout.h"

namespace zelto::vatforms {

using namespace Qt::Literals::StringLiterals;

namespace {

// The label starts at x 0.8 in size 8. `dy` stays empty, so the number of strings alone picks the
// height: one string stands at t + 0.4, two at t + 0.1 and t + 0.4.
URText zeilen(QStringList texte)
{
    return URText{0.8, std::move(texte)};
}

// A sum row fills just the tax column; its base stays `Leer`. `summanden` are form lines, not
// indexes into `l.zeilen`, and must name rows of the same layout. `erklaerungszeile` is a line of
// the tax return and appears in the label alone, so 93 gives "(zu übertragen in Zeile 93 der
// Steuererklärung)".
URZeile summenzeile(int zeile, int erklaerungszeile, std::vector<int> summanden)
{
    URZeile z;
    z.zeile = zeile;
    z.texte = {
        zeilen({u"Summe"_s}),
        URText{7.6, {u"(zu übertragen in Zeile %1 der Steuererklärung)"_s.arg(erklaerungszeile)}}};
    z.steuer = summe(std::move(summanden));
    z.summe = true;
    return z;
}

// One percentage serves both the wording and the calculation, so the two cannot drift apart: 19
// prints "19 %" and taxes at 19 / 100.0 = 0.19. The divisor has to be a floating-point number,
// since 19 / 100 in integers would give 0, which stands for the booked tax.
URZeile satzzeile(int zeile, int kz, int satz, std::vector<int> schluessel, int slot)
{
    URZeile z;
    z.zeile = zeile;
    z.kz = kz;
    z.texte = {zeilen({u"zum Steuersatz von %1 %"_s.arg(satz)})};
    // The braces make a list with the one element `slot`. An empty list here would mean all four
    // slots and would count the amounts of the other rate rows again.
    z.basis = bm(schluessel, {slot});
    z.steuer = st(schluessel, {slot}, satz / 100.0);
    return z;
}

// Takes slots 1 and 2, while the 19 % row takes slot 3 and the 7 % row slot 4. Together the three
// rows cover the four slots of their keys once, so the sum below them counts nothing twice. The
// rate 0 stands for the booked tax, because several rates can meet in this row.
URZeile andereSaetze(int zeile, int kz, int kzSteuer, std::vector<int> schluessel)
{
    URZeile z;
    z.zeile = zeile;
    z.kz = kz;
    z.kzSteuer = kzSteuer;
    z.texte = {zeilen({u"zu anderen Steuersätzen"_s})};
    z.basis = bm(schluessel, {1, 2});
    z.steuer = st(schluessel, {1, 2}, 0);
    return z;
}

// A row of section C: base and tax over all slots, the tax at `satz` (0: as booked).
URZeile schuldnerzeile(int zeile, int kz, int kzSteuer, QStringList texte,
                       std::vector<int> schluessel, double satz)
{
    URZeile z;
    z.zeile = zeile;
    z.kz = kz;
    z.kzSteuer = kzSteuer;
    z.texte = {zeilen(std::move(texte))};
    z.basis = bm(schluessel);
    z.steuer = st(schluessel, {1, 2, 3, 4}, satz);
    return z;
}

// `null()` prints "--" in both boxes, whereas a default `URQuelle` would print nothing. The row
// therefore still counts as one with a base and tax, which is what gives page 1 its white boxes.
URZeile nullzeile(int zeile, int kz, int kzSteuer, QStringList texte)
{
    URZeile z;
    z.zeile = zeile;
    z.kz = kz;
    z.kzSteuer = kzSteuer;
    z.texte = {zeilen(std::move(texte))};
    z.basis = null();
    z.steuer = null();
    return z;
}

URZeile beschriftung(int zeile, QStringList texte)
{
    URZeile z;
    z.zeile = zeile;
    z.texte = {zeilen(std::move(texte))};
    return z;
}

// Sections A and B, the same in every layout but for the wordings of lines 7 and 12.
void abschnitteAB(URLayout &l, bool ab2014)
{
    URZeile z7;
    z7.zeile = 7;
    z7.kz = 791;
    z7.texte = {zeilen({u"*Steuerfreie innergemeinschaftliche Erwerbe*"_s,
                        ab2014 ? u"nach §§ 4b und 25c UStG"_s : u"nach § 4b UStG"_s})};
    z7.basis = bm({15});
    URZeile z12;
    z12.zeile = 12;
    z12.kz = 794;
    z12.kzSteuer = 796;
    z12.texte = {zeilen(ab2014 ? QStringList{u"*neuer Fahrzeuge* (§ 1b Abs. 2 und 3 UStG) von "
                                             u"Lieferern"_s,
                                             u"*ohne* USt-IdNr. zum allgemeinen Steuersatz"_s}
                               : QStringList{u"*neuer Fahrzeuge* von Lieferern *ohne* USt-IdNr."_s,
                                             u"zum allgemeinen Steuersatz (§ 1b UStG)"_s})};
    z12.basis = bm({17});
    // All four slots are written out because `st` has no default for them, unlike `bm`. The result
    // covers the same slots as the base in the line above.
    z12.steuer = st({17}, {1, 2, 3, 4}, 0);
    URZeile z15;
    z15.zeile = 15;
    z15.kz = 742;
    z15.texte = {zeilen({u"Lieferungen des *ersten Abnehmers*"_s})};
    z15.basis = bm({61});

    l.zeilen.insert(
        l.zeilen.end(),
        {z7,
         beschriftung(8,
                      {u"*Steuerpflichtige innergemeinschaftliche*"_s, u"*Erwerbe (§ 1a UStG)*"_s}),
         satzzeile(9, 781, 19, {16, 18}, 3), satzzeile(10, 793, 7, {16, 18}, 4),
         andereSaetze(11, 798, 799, {16, 18}), z12, summenzeile(13, 93, {9, 10, 11, 12}), z15,
         beschriftung(16, {u"*Lieferungen, für die der letzte Abnehmer die*"_s,
                           u"*Umsatzsteuer schuldet*"_s}),
         satzzeile(17, 751, 19, {63, 64}, 3), satzzeile(18, 746, 7, {63, 64}, 4),
         andereSaetze(19, 747, 748, {63, 64}), summenzeile(20, 94, {17, 18, 19})});
}

URLayout layout(int endeC, const QStringList &kopfD)
{
    URLayout l;
    l.seite = 1;
    l.abschnitte = {
        {6, {u"A. Innergemeinschaftliche Erwerbe"_s}, 7.0, 13},
        {14, {u"B. Innergemeinschaftliche"_s, u"Dreiecksgeschäfte (§ 25b UStG)"_s}, 7.0, 20},
        {21, {u"C. Leistungsempfänger als"_s, u"Steuerschuldner (§ 13b UStG)"_s}, 7.0, endeC},
        {28, kopfD, 7.0, 30},
    };
    return l;
}

// Section D: zeros in every box.
void abschnittD(URLayout &l)
{
    l.zeilen.push_back(nullzeile(29, 852, 853,
                                 {u"Lieferungen, die der Auslagerung vorangegangen sind"_s,
                                  u"(§4 Nr. 4a Satz 1 Buchst. a Satz 2 UStG"_s}));
    URZeile s = summenzeile(30, 96, {});
    s.steuer = null();
    l.zeilen.push_back(s);
}

// Labels of section C that several layouts share.
const QStringList auslaendischeLeistungen{u"Andere Leistungen eines im Ausland ansässigen"_s,
                                          u"Unternehmers (§ 13b Abs.2 Nr.1 und 5 UStG)"_s};
const QStringList sicherungsuebereignung{
    u"Lieferungen sicherungsübereigneter Gegenstände und Um-"_s,
    u"sätze, die unter das GrEStG fallen (§13b Abs.2 Nr.2,3 UStG)"_s};
const QStringList inlaendischeLeistungen2010{
    u"Andere Leistungen eines im Inland ansässigen Unter-"_s,
    u"nehmers (§ 13b Abs.2 Nr.4 und 6 UStG)"_s};

const QStringList kopfDAlt{u"D. Auslagerer als Steuerschuldner"_s, u"(§ 13a Abs.1 Nr.6 UStG)"_s};

URLayout ab2011(bool ab2014)
{
    URLayout l =
        layout(27, {u"D. Steuerschuldner bei Auslagerung"_s, u"(§ 13a Abs.1 Nr.6 UStG)"_s});
    abschnitteAB(l, ab2014);
    const QStringList z22 =
        ab2014 ? QStringList{u"Steuerpflichtige sonst. Leistungen eines im übrigen Gemein-"_s,
                             u"schaftsgebiet ansässigen Unternehmers (§ 13b Abs.1 UStG)"_s}
               : QStringList{u"Steuerpflichtige sonstige Leistungen von im übrigen Gemein-"_s,
                             u"schaftsgebiet ansässigen Unternehmern (§ 13b Abs.1 UStG)"_s};
    const QStringList z25 =
        ab2014 ? QStringList{u"Lieferungen von Mobilfunkgeräten, Tablet-Computern, Spiele-"_s,
                             u"konsolen und intergr. Schaltkreisen (§13b Abs.2 Nr.10 UStG)"_s}
               : QStringList{u"Lieferungen von Mobilfunkgeräten und integrierten"_s,
                             u"Schaltkreisen (§13b Abs.2 Nr.10 UStG)"_s};
    const QStringList z26 =
        ab2014 ? QStringList{u"Andere Leistungen"_s,
                             u"(§ 13b Abs.2 Nr.4, 5 Buchst. b, Nr. 6 bis 9 und 11 UStG)"_s}
               : inlaendischeLeistungen2010;
    l.zeilen.insert(l.zeilen.end(),
                    {schuldnerzeile(22, 846, 847, z22, {79, 80}, 0.19),
                     schuldnerzeile(23, 871, 872, auslaendischeLeistungen, {53, 73}, 0.19),
                     schuldnerzeile(24, 873, 874, sicherungsuebereignung, {54, 74}, 0.19),
                     schuldnerzeile(25, 844, 845, z25, {39, 55}, 0),
                     schuldnerzeile(26, 877, 878, z26, {56, 76}, 0.19),
                     summenzeile(27, 95, {22, 23, 24, 25, 26})});
    abschnittD(l);
    return l;
}

URLayout von2010()
{
    URLayout l = layout(26, kopfDAlt);
    abschnitteAB(l, false);
    l.zeilen.insert(
        l.zeilen.end(),
        {schuldnerzeile(22, 846, 847,
                        {u"Steuerpflichtige sonstige Leistungen von im übrigen Gemein-"_s,
                         u"schaftsgebiet ansässigern Unternehmern (§ 13b Abs.1 UStG"_s},
                        {79, 80}, 0),
         schuldnerzeile(23, 871, 872, auslaendischeLeistungen, {53, 73}, 0),
         schuldnerzeile(24, 873, 874, sicherungsuebereignung, {54, 74}, 0),
         schuldnerzeile(25, 877, 878, inlaendischeLeistungen2010, {56, 76}, 0),
         summenzeile(26, 95, {22, 23, 24, 25})});
    abschnittD(l);
    return l;
}

URLayout vor2010()
{
    URLayout l = layout(27, kopfDAlt);
    abschnitteAB(l, false);
    l.zeilen.insert(l.zeilen.end(),
                    {schuldnerzeile(22, 871, 872,
                                    {u"Werklieferungen und sonstige Leistungen eines im Ausland"_s,
                                     u"ansässigen Unternehmers (§ 13b Abs.1 Satz 1 Nr.1 UStG"_s},
                                    {53, 73, 79, 80}, 0),
                     schuldnerzeile(23, 873, 874,
                                    {u"Lieferung sicherungsübereigneter Gegenstände"_s,
                                     u"(§ 13b Abs.1 Satz 1 Nr.2 UStG)"_s},
                                    {54, 74}, 0),
                     nullzeile(24, 875, 876,
                               {u"Umsätze, die unter das Grunderwerbssteuergesetz fallen"_s,
                                u"(§ 13b Abs.1 Satz 1 Nr.3 UStG)"_s}),
                     schuldnerzeile(25, 877, 878,
                                    {u"Bauleistungen eines im Inland ansässigen Unternehmers"_s,
                                     u"(§ 13b Abs.1 Satz 1 Nr.4 UStG)"_s},
                                    {56, 76}, 0),
                     nullzeile(26, 883, 884,
                               {u"Lieferung von Gas und Elektrizität eines im Ausland ansässi-"_s,
                                u"gen Unternehmers (§ 13b Abs.1 Satz 1 Nr.5 UStG)"_s}),
                     summenzeile(27, 95, {22, 23, 24, 25, 26})});
    abschnittD(l);
    return l;
}

} // namespace

// Examples: 2015 gets the layout from 2011 with the new wordings, 2012 the same with the old ones,
// 2010 its own. A smaller number, however small, ends in `vor2010`, as no lower limit is checked.
URLayout anlageUR1Layout(int jahr)
{
    if (jahr >= 2011)
        return ab2011(jahr >= 2014);
    return jahr == 2010 ? von2010() : vor2010();
}

} // namespace zelto::vatforms
