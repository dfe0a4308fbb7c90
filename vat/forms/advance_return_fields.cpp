/*
 * Describes the German VAT advance return as a table of rows and computes a return from it. Each
 * row carries its Kennzahlen, its years, the tax keys summed into base and tax, its place on the
 * paper form and its wordings. `tabelle` builds the rows once; `voranmeldungswerte` then takes the
 * rows valid in a year, asks `FormFigures` for their sums, applies the deduction limits and adds
 * up Kennzahl 83. The results point back into the static table instead of copying rows. A change
 * of the form is therefore mostly a change of years, keys or wordings in `tabelle`.
 */
#include "vat/forms/advance_return_fields.h"

#include <algorithm>
#include <cmath>

namespace zelto::vatforms {

using namespace Qt::Literals::StringLiterals;

namespace {

// Taxable domestic turnover and intra-Community acquisitions.
const std::initializer_list<int> K1 = {19, 20, 21, 22, 23, 24, 44, 69, 70, 71};
// Keys of the acquisition rows 89, 93 and 95/98. At namespace scope the list's backing array lives
// as long as the program, so the lists can be handed around.
const std::initializer_list<int> K2 = {16, 18};

// A term of a base: the rate stays 0, because `summe` passes none when it asks for a base.
Summand B(std::initializer_list<int> keys, TUStSatzSet slots = alleSaetze())
{
    return {schluessel(keys), slots, 0, 1};
}

// A term of a tax. `satz` is handed on to `getst` and stays 0 for rows without a single fixed
// rate; `vorzeichen` -1 turns amounts booked as credit into a tax owed.
Summand T(std::initializer_list<int> keys, TUStSatzSet slots = alleSaetze(), double satz = 0,
          int vorzeichen = 1)
{
    return {schluessel(keys), slots, satz, vorzeichen};
}

// A row of base and tax over the same keys and slots.
Feldzeile paar(int kzBasis, int kzSteuer, std::initializer_list<int> keys, TUStSatzSet slots,
               double satz, Anteil anteil, int von = 0, int bis = 9999)
{
    // A `kzSteuer` of 0 means that the tax has no field of its own. It is still computed: for
    // Kennzahl 81 and 86 it counts in the carry and in Kennzahl 83.
    Feldzeile z;
    z.kzBasis = kzBasis;
    z.kzSteuer = kzSteuer;
    z.vonJahr = von;
    z.bisJahr = bis;
    z.basis = {B(keys, slots)};
    z.steuer = {T(keys, slots, satz)};
    z.anteil = anteil;
    return z;
}

// A row of a base alone.
Feldzeile basis(int kz, std::initializer_list<int> keys, int von = 0, int bis = 9999)
{
    // Without tax terms the row's tax sums to 0, so it adds nothing to the carry or to Kennzahl
    // 83.
    Feldzeile z;
    z.kzBasis = kz;
    z.vonJahr = von;
    z.bisJahr = bis;
    z.basis = {B(keys)};
    return z;
}

// A row of a tax alone.
Feldzeile steuer(int kz, std::vector<Summand> terme, Anteil anteil, Grenze grenze = Grenze::Keine)
{
    Feldzeile z;
    z.kzSteuer = kz;
    z.steuer = std::move(terme);
    z.anteil = anteil;
    z.grenze = grenze;
    return z;
}

// The row on the paper form: page, grid rows of the three generations, wordings.
Feldzeile an(Feldzeile z, int seite, std::array<int, 3> zeilen, std::vector<Beschriftung> b)
{
    // `z` is a copy, so the calls can be nested as an(paar(...), ...). A grid row of 0 marks a
    // generation of the form on which the row does not occur, such as {0, 39, 0} for Kennzahl 68.
    z.platz = {seite, zeilen};
    z.beschriftungen = std::move(b);
    return z;
}

// Open upper end of a range of years, the same 9999 that `paar` and `basis` use as default.
constexpr int immer = 9999;

// The rate rows: "zum Steuersatz von", the rate, "%" (up to 2008 "v.H.").
std::vector<Beschriftung> steuersatz(const QString &satz, int vHbis = 2008, double tiefer = 0)
{
    // The tabs set the wording, the rate and the percent sign apart.
    const QString text = u"zum Steuersatz von\t"_s + satz + u'\t';
    std::vector<Beschriftung> b;
    // With `vHbis` 0 there is only the "%" wording, valid from year 1. The default 2008 gives
    // "v.H." up to 2008 and "%" from 2009.
    if (vHbis > 0)
        b.push_back({0, vHbis, {text + u"v.H."_s}, tiefer});
    b.push_back({vHbis + 1, immer, {text + u"%"_s}, tiefer});
    return b;
}

// Several Kennzahlen have more than one row, for example 60, 81 and 84. Their years must not
// overlap, since `voranmeldungszeile` returns the first match and `voranmeldungswerte` would add
// up both rows. Within a row the special wordings stand before the general one, because the first
// that fits is taken.
std::vector<Feldzeile> tabelle()
{
    std::vector<Feldzeile> t;
    // Page 1: turnovers and acquisitions.
    t.push_back(an(basis(41, {6}), 1, {21, 20, 20},
                   {{0,
                     2014,
                     {u"*Innergemeinschaftliche Lieferungen* (§ 4 Nr.1 b UStG)"_s,
                      u"an Abnehmer *mit* USt-IdNr."_s}},
                    {2015,
                     immer,
                     {u"*Innergemeinschaftliche Lieferungen* (§ 4 Nr.1 Buchst. b UStG)"_s,
                      u"an Abnehmer *mit* USt-IdNr."_s}}}));
    t.push_back(an(basis(44, {7}), 1, {22, 21, 21},
                   {{0, immer, {u"neuer Fahrzeuge an Abnehmer *ohne* USt-IdNr."_s}}}));
    t.push_back(an(basis(49, {8}), 1, {23, 22, 22},
                   {{0, immer, {u"neuer Fahrzeuge außerhalb eines Unternehmens (§ 2 a UStG)"_s}}}));
    t.push_back(an(basis(43, {9, 10, 11}), 1, {24, 23, 23},
                   {{0,
                     immer,
                     {u"*Weitere steuerfreie Umsätze mit Vorsteuerabzug*"_s,
                      u"(z.B. *Ausfuhrlieferungen*, Umsätze nach § 4 Nr.2 bis 7 UStG)"_s}}}));
    t.push_back(an(basis(48, {13, 14, 68}), 1, {25, 24, 24},
                   {{0, immer, {u"Umsätze nach § 4 Nr.8 bis 28 UStG"_s}}}));
    // Up to 2006 the standard rate was 16 % (slot 2), "other rates" slot 1 alone.
    t.push_back(an(paar(81, 0, K1, saetze({2}), 0.16, Anteil::Umsatzsteuer, 0, 2006), 1,
                   {27, 26, 26}, steuersatz(u"16"_s, 2006)));
    // From 2007 the standard rate lies in slot 3. Slot 2 moves to the other rates in Kennzahl
    // 35/36: a turnover in slot 2 belongs to 81 in 2006 and to 35 in 2007.
    t.push_back(an(paar(81, 0, K1, saetze({3}), 0.19, Anteil::Umsatzsteuer, 2007), 1, {27, 26, 26},
                   steuersatz(u"19"_s)));
    t.push_back(an(paar(86, 0, K1, saetze({4}), 0.07, Anteil::Umsatzsteuer), 1, {28, 27, 27},
                   steuersatz(u"7"_s)));
    const std::vector<Beschriftung> andereSaetze = {{0, immer, {u"zu anderen Steuersätzen"_s}}};
    t.push_back(an(paar(35, 36, K1, saetze({1}), 0, Anteil::Umsatzsteuer, 0, 2006), 1, {29, 28, 28},
                   andereSaetze));
    t.push_back(an(paar(35, 36, K1, saetze({1, 2}), 0, Anteil::Umsatzsteuer, 2007), 1, {29, 28, 28},
                   andereSaetze));
    t.push_back(an(basis(77, {25}), 1, {30, 29, 29},
                   {{0,
                     immer,
                     {u"Lieferungen land- und forstwirtschaftlicher Betriebe nach"_s,
                      u"§ 24 UStG an Abnehmer *mit* USt-IdNr."_s}}}));
    // The keys take in every slot, so one row covers all rates; the tax therefore has its own
    // Kennzahl 80.
    t.push_back(an(paar(76, 80, {66, 67}, alleSaetze(), 0, Anteil::Umsatzsteuer), 1, {31, 30, 30},
                   {{0,
                     immer,
                     {u"Umsätze, für die eine Steuer nach § 24 UStG zu entrichten ist (Säge-"_s,
                      u"werkserzeugnisse, Getränke und alkohol. Flüssigkeiten, z.B. Wein)"_s}}}));
    // Only the wording changes over the years; the key and the Kennzahl stay the same.
    t.push_back(an(basis(91, {15}), 1, {33, 32, 32},
                   {{0, 2011, {u"Erwerbe nach § 4 b UStG"_s}},
                    {2012, 2014, {u"Erwerbe nach § 4b UStG"_s}},
                    {2015, immer, {u"Erwerbe nach §§ 4b und 25c UStG"_s}}}));
    // `vHbis` 0 asks for the "%" wording alone; 0.15 is the offset passed on as `tiefer`.
    t.push_back(an(paar(89, 0, K2, saetze({3}), 0.19, Anteil::Erwerbsteuer), 1, {34, 33, 33},
                   steuersatz(u"19"_s, 0, 0.15)));
    t.push_back(an(paar(93, 0, K2, saetze({4}), 0.07, Anteil::Erwerbsteuer), 1, {35, 34, 34},
                   steuersatz(u"7"_s, 0)));
    t.push_back(an(paar(95, 98, K2, saetze({1, 2}), 0, Anteil::Erwerbsteuer), 1, {36, 35, 35},
                   {{0, immer, {u"zu anderen Steuersätzen"_s}, -0.1}}));
    // New vehicles: an acquisition too, whose deduction (key 31) lies in Kennzahl 61.
    t.push_back(an(
        paar(94, 96, {17}, alleSaetze(), 0, Anteil::Erwerbsteuer), 1, {37, 36, 36},
        {{0,
          2014,
          {u"*neuer Fahrzeuge*"_s, u"von Lieferern *ohne* USt-IdNr. zum allgemeinen Steuersatz"_s}},
         {2015,
          immer,
          {u"*neuer Fahrzeuge* (§ 1b Abs. 2 und 3 UStG)"_s,
           u"von Lieferern *ohne* USt-IdNr. zum allgemeinen Steuersatz"_s}}}));
    t.push_back(an(basis(42, {61}), 1, {39, 38, 38},
                   {{0,
                     2011,
                     {u"Lieferungen des ersten Abnehmers bei *innergemeinschaftlichen*"_s,
                      u"*Dreiecksgeschäften* (§ 25 b Abs. 2 UStG)"_s}},
                    {2012,
                     immer,
                     {u"Lieferungen des ersten Abnehmers bei *innergemeinschaftlichen*"_s,
                      u"*Dreiecksgeschäften* (§ 25b Abs.2 UStG)"_s}}}));
    // Keys 77 and 78 share Kennzahl 60 up to 2011, are split into 68 and 60 from 2012 to 2018 and
    // come together again from 2019. The three ranges join without gap or overlap, so each key
    // counts once in every year.
    t.push_back(an(basis(60, {77, 78}, 0, 2011), 1, {40, 0, 0},
                   {{0,
                     immer,
                     {u"Steuerpflichtige Umsätze im Sinne des §13b UStG, für die"_s,
                      u"der *Leistungsempfänger* die *Steuer schuldet*"_s}}}));
    t.push_back(an(basis(68, {77}, 2012, 2018), 1, {0, 39, 0},
                   {{0,
                     immer,
                     {u"Steuerpflichtige Umsätze, für die der *Leistungsempfänger* die "_s,
                      u"*Steuer nach § 13b Abs.5 Satz 1 i.V.m. Abs.2 Nr.10 UStG schuldet*"_s}}}));
    t.push_back(an(basis(60, {78}, 2012, 2018), 1, {0, 40, 0},
                   {{0,
                     immer,
                     {u"Übrige steuerpflichtige Umsätze, für die der *Leistungsempfänger*"_s,
                      u" die *Steuer nach § 13b Abs.5 UStG schuldet*"_s}}}));
    t.push_back(an(basis(60, {77, 78}, 2019), 1, {0, 0, 39},
                   {{0,
                     immer,
                     {u"Steuerpflichtige Umsätze, für die der *Leistungsempfänger* die "_s,
                      u"*Steuer nach § 13b Abs.5 UStG schuldet*"_s}}}));
    t.push_back(an(
        basis(21, {45, 46, 47, 48}), 1, {41, 41, 40},
        {{0, 2018, {u"*Nicht steuerbare sonstige Leistungen* gem. § 18b Satz 1 Nr.2 UStG"_s}},
         {2019, immer, {u"Nicht steuerbare sonstige Leistungen gem. § 18b Satz 1 Nr.2 UStG"_s}}}));
    t.push_back(
        an(basis(45, {49, 75}), 1, {42, 42, 41},
           {{0, immer, {u"*Übrige nicht steuerbare Umsätze* (Leistungsort nicht im Inland)"_s}}}));
    // Page 2: the recipient owes the tax (§ 13b).
    const Anteil s13b = Anteil::Steuerschuld13b;
    // The wording for the first half of 2010 must stand first. Period 3 of 2010 takes it, while
    // period 9 fails its half-year test and falls through to the general one.
    t.push_back(an(paar(46, 47, {79, 80}, alleSaetze(), 0, s13b), 2, {5, 5, 5},
                   {{2010,
                     2010,
                     {u"Im Inland steuerpflichtige sonstige Leistungen von im übrigen"_s,
                      u"Gemeinschaftsgebiet ansässigen Unternehmern"_s},
                     0,
                     Halbjahr::Erstes},
                    {0,
                     immer,
                     {u"Im Inland steuerpflichtige sonstige Leistungen von im übrigen"_s,
                      u"Gemeinschaftsgebiet ansässigen Unternehmern (§13b Abs.1 UStG)"_s}}}));
    const QString ausland = u"Andere Leistungen eines im Ausland ansässigen Unternehmers"_s;
    // Ends in 2018: from 2019 keys 53 and 73 are part of Kennzahl 84/85. The wording from 2014
    // precedes the one for all years, which would otherwise hide it.
    t.push_back(
        an(paar(52, 53, {53, 73}, alleSaetze(), 0, s13b, 0, 2018), 2, {6, 6, 0},
           {{2010, 2010, {ausland, u"(§ 13b Abs.1 Satz 1 Nr.1 und 5 UStG)"_s}, 0, Halbjahr::Erstes},
            {2014, immer, {ausland, u"(§ 13b Abs.2 Nr.1 und 5 Buchst. a UStG)"_s}},
            {0, immer, {ausland, u"(§ 13b Abs.2 Nr.1 und 5 UStG)"_s}}}));
    const QString sicherung = u"Lieferung sicherungsübereigneter Gegenstände und Umsätze,"_s;
    // The row itself holds for all years. The entry from 2019 has to precede the last one, which
    // fits any year.
    t.push_back(an(
        paar(73, 74, {54, 74}, alleSaetze(), 0, s13b), 2, {7, 7, 7},
        {{2010,
          2010,
          {sicherung, u"die unter das GrEStG fallen (§ 13b Abs.1 Satz 1 Nr.2 und 3 UStG)"_s},
          0,
          Halbjahr::Erstes},
         {2019, immer, {u"Umsätze, die unter das GrEStG fallen (§ 13b Abs.2 Nr. 3 UStG)"_s}},
         {0, immer, {sicherung, u"die unter das GrEStG fallen (§ 13b Abs.2 Nr.2 und 3 UStG)"_s}}}));
    // Keys 39 and 55 have this row from 2012 to 2018 only; before and after they count in Kennzahl
    // 84/85.
    t.push_back(an(paar(78, 79, {39, 55}, alleSaetze(), 0, s13b, 2012, 2018), 2, {0, 8, 0},
                   {{0,
                     2014,
                     {u"Lieferung von Mobilfunkgeräten und integrierten"_s,
                      u"Schaltkreisen (§ 13b Abs.2 Nr.10 UStG)"_s}},
                    {2015,
                     immer,
                     {u"Lieferung von Mobilfunkgeräten, Tablet-Computern, Spiele-"_s,
                      u"konsolen und integrierten Schaltkreisen (§ 13b Abs.2 Nr.10 UStG)"_s}}}));
    // Shared by the rows up to 2011 and from 2012, so a change here shows in both.
    const QStringList andereUmsaetze = {u"Andere Umsätze eines im Inland ansässigen Unternehmers"_s,
                                        u"(§ 13b Abs.2 Nr.4, 6 bis 9 UStG)"_s};
    // Up to 2011 key 39 has no row of its own: it counts here, once.
    t.push_back(an(paar(84, 85, {39, 55, 56, 76}, alleSaetze(), 0, s13b, 0, 2011), 2, {8, 0, 0},
                   {{2010,
                     2010,
                     {u"Bauleistungen eines im Inland ansässigen Unternehmers"_s,
                      u"(§ 13b Abs.1 Satz 1 Nr.4 UStG)"_s},
                     0,
                     Halbjahr::Erstes},
                    {2010,
                     2010,
                     {andereUmsaetze[0], u"(§ 13b Abs.2 Nr.4 und 6 UStG)"_s},
                     0,
                     Halbjahr::Zweites},
                    {0, immer, andereUmsaetze}}));
    // Only 56 and 76 remain here, because 39 and 55 have Kennzahl 78/79 in the same years.
    t.push_back(an(paar(84, 85, {56, 76}, alleSaetze(), 0, s13b, 2012, 2018), 2, {0, 9, 0},
                   {{0, 2014, andereUmsaetze},
                    {2015,
                     immer,
                     {u"Andere Leistungen"_s,
                      u"(§ 13b Abs.2 Nr.4, 5 Buchst. b, Nr. 6 bis 9 und 11 UStG)"_s}}}));
    // Takes over the keys of the two rows that end in 2018, 53 and 73 from Kennzahl 52/53 and 39
    // and 55 from 78/79. Leaving one out would drop its tax from Kennzahl 83.
    t.push_back(an(paar(84, 85, {39, 53, 55, 56, 73, 76}, alleSaetze(), 0, s13b, 2019), 2,
                   {0, 0, 9},
                   {{0, immer, {u"Andere Leistungen (§ 13b Abs.2 Nr. 1, 2, 4 bis 11 UStG)"_s}}}));
    // Tax on a change of taxation and on advance payments: an owed tax is booked as credit.
    t.push_back(
        an(steuer(65, {T({27, 28}, alleSaetze(), 0, -1)}, Anteil::Umsatzsteuer), 2, {9, 10, 10},
           {{0,
             2014,
             {u"Steuer infolge Wechsels der Besteuerungsart/-form"_s,
              u"sowie Nachsteuer auf versteuerte Anzahlungen wegen Steuersatzerhöhung"_s}},
            {2015,
             immer,
             {u"Steuer infolge Wechsels der Besteuerungsform"_s,
              u"sowie Nachsteuer auf versteuerte Anzahlungen u. ä. wegen Steuersatzänderung"_s}}}));
    // Input taxes.
    const Anteil vst = Anteil::Vorsteuer;
    const QString vorsteuer1 =
        u"Vorsteuerbeträge aus Rechnungen von anderen Unternehmern (§ 15 Abs.1 Satz 1 Nr.1 UStG),"_s;
    const QString vorsteuer3 = u"innergemeinschaftlichen Dreiecksgeschäften (§25 b Abs. 5 UStG)"_s;
    t.push_back(an(
        steuer(66, {T({29, 62})}, vst), 2, {12, 13, 13},
        {{0,
          2011,
          {vorsteuer1,
           u"aus Leistungen im Sinne des § 13a Abs. 1 Nr. 6USTG (§ 15 Abs. 1 Satz 1 Nr.5 UStG) und aus"_s,
           vorsteuer3}},
         {2012,
          immer,
          {vorsteuer1,
           u"aus Leistungen im Sinne des § 13a Abs. 1 Nr. 6 USTG (§ 15 Abs. 1 Satz 1 Nr.5 UStG) und aus"_s,
           vorsteuer3}}}));
    // The deduction is limited to the tax of the acquisition rows of the same return;
    // `voranmeldungswerte` applies the limit once all rows are summed.
    t.push_back(an(steuer(61, {T({30, 31})}, vst, Grenze::Erwerbsteuer), 2, {13, 14, 14},
                   {{0,
                     immer,
                     {u"Vorsteuerbeträge aus dem innergemeinschaftlichen Erwerb von Gegenständen"_s,
                      u"(§ 15 Abs. 1 Satz 1 Nr.3 UStG)"_s}}}));
    t.push_back(
        an(steuer(62, {T({32})}, vst), 2, {14, 15, 15},
           {{0, 2011, {u"entrichtete Einfuhrumsatzsteuer (§ 15 Abs.1 Satz 1 Nr. 2 UStG)"_s}},
            {2012, immer, {u"Entstandene Einfuhrumsatzsteuer (§ 15 Abs.1 Satz 1 Nr. 2 UStG)"_s}}}));
    // Limited in the same way to the tax owed under § 13b. Key 79 also belongs to Kennzahl 46/47,
    // so its tax counts there as owed and here as a deduction.
    t.push_back(an(
        steuer(67, {T({72, 79})}, vst, Grenze::Steuer13b), 2, {15, 16, 16},
        {{0,
          immer,
          {u"Vorsteuerbeträge aus Leistungen im Sinne des § 13b Abs. 1 UStG (§15 Abs. 1 Satz 1 Nr. 4 UStG)"_s}}}));
    t.push_back(an(
        steuer(63, {T({33, 34})}, vst), 2, {16, 17, 17},
        {{0,
          immer,
          {u"Vorsteuerbeträge, die nach allgemeinen Durchschnittssätzen berechnet sind (§§ 23 und 23 a UStG)"_s}}}));
    t.push_back(an(steuer(64, {T({57})}, vst), 2, {17, 18, 18},
                   {{0, immer, {u"Berichtigung des Vorsteuerabzugs (§ 15a UStG)"_s}}}));
    const QStringList kleinunternehmer = {
        u"Vorsteuerabzug für innergemeinschaftliche Lieferungen neuer Fahrzeuge außerhalb eines Unternehmens"_s,
        u"(§ 2a UStG) sowie von Kleinunternehmern in Sinne des § 19 Abs.1 UStG (§15 Abs. 4a UStG)"_s};
    // Both entries carry the same text; from 2012 only its offset on the page differs.
    t.push_back(an(steuer(59, {T({35})}, vst), 2, {18, 19, 19},
                   {{0, 2011, kleinunternehmer}, {2012, immer, kleinunternehmer, 0.1}}));
    // Other taxes owed: the last buyer of a triangular deal (positive) and the taxes booked as
    // credit on their accounts (§ 14c, § 6a, § 17, § 25b).
    const QString unrichtig =
        u"in Rechnungen unrichtig oder unberechtigt ausgewiesene Steuerbeträge (§ 14c UStG) sowie Steuer-"_s;
    const QStringList kz69 = {
        unrichtig,
        u"beträge, die nach § 4a Satz 1 Buchst. a Satz2, § 6a Abs.4 Satz 2, § 17 Abs.1 Satz 6 oder § 25b"_s,
        u"Abs.2 UStG geschuldet werden"_s};
    QStringList kz69ab2015 = kz69;
    // Capitalises the first letter, "in Rechnungen" to "In Rechnungen". Qt's strings and lists
    // copy on write, so `kz69` keeps its small letter for the years up to 2011. The 2012 to 2014
    // wording uses this first line as well.
    kz69ab2015[0][0] = u'I';
    // The wording for 2005 alone comes before the one that reaches from 0 to 2011, or it would
    // never be chosen.
    t.push_back(an(
        steuer(69, {T({63}), T({36, 37, 38, 49, 50, 51, 52}, alleSaetze(), 0, -1)},
               Anteil::Umsatzsteuer),
        2, {21, 22, 22},
        {{2005,
          2005,
          {u"Steuerbeträge, die vom letzten Abnehmer eines innergemeinschaftlichen Dreiecksgeschäfts geschuldet"_s,
           u"werden (§ 25b Abs. 2 UStG), in Rechnungen unrichtig oder unberechtigt ausgewiesene Steuerbeträge"_s,
           u"(§ 14c UStG), Steuerbeträge für Leistungen im Sinne des § 13a Abs.1 Nr.6 UStG sowie Steuerbeträge,"_s,
           u"die nach § 6a Abs.4 Satz 2 oder § 17 Abs.1 Satz 2 UStG geschuldet werden"_s}},
         {0, 2011, kz69},
         {2012,
          2014,
          {kz69ab2015[0],
           u"beträge, die nach § 6a Abs.4 Satz 2, § 17 Abs.1 Satz 6, § 25b Abs. 2 UStG oder von einem Auslagerer"_s,
           u"oder Lagerhalter nach § 13a Abs. 1 Nr. 6 UStG geschuldet werden"_s}},
         {2015, immer, kz69ab2015}}));
    Feldzeile sondervorauszahlung = an(
        steuer(39, {T({40})}, vst), 2, {23, 24, 24},
        {{0,
          immer,
          {u"*Anrechnung* (Abzug) der festgesetzten *Sondervorauszahlung* für Dauerfristverlängerung"_s,
           u"(nur auszufüllen in der letzten Voranmeldung des Besteuerungszeitraums, in der Regel Dezember)"_s}}});
    // Set on a named row, because neither `steuer` nor `an` takes this flag. Its share is that of
    // the input taxes, so the prepayment reduces Kennzahl 83.
    sondervorauszahlung.nurJahresende = true;
    t.push_back(sondervorauszahlung);
    return t;
}

// Adds the signed terms of a row; an empty list gives 0. For Kennzahl 69, a sum of 10 on key 63
// and of -30 on the credit accounts give 10 + 30 = 40.
double summe(const FormFigures &figures, const std::vector<Summand> &terme, bool alsSteuer)
{
    double s = 0;
    for (const Summand &t : terme) {
        const double wert =
            alsSteuer ? figures.getst(t.schl, t.saetze, t.satz) : figures.getbm(t.schl, t.saetze);
        s += t.vorzeichen * wert;
    }
    return s;
}

bool nichtNull(double wert)
{
    // The threshold lies below half a cent, so rounding residue of floating-point sums counts as
    // zero while a single cent, 0.01, does not.
    return std::fabs(wert) > 0.004;
}

} // namespace

// Gives the index into the three grid rows of a `Feldzeile`: 2011 gives 0, 2012 and 2018 give 1,
// 2019 gives 2.
int generation(int jahr)
{
    return jahr <= 2011 ? 0 : jahr <= 2018 ? 1 : 2;
}

bool Beschriftung::gilt(int jahr, int zeitraum) const
{
    if (jahr < vonJahr || jahr > bisJahr)
        return false;
    if (halbjahr == Halbjahr::Beide)
        return true;
    // Months 1 to 6 and quarters 41 and 42 are the first half. Every other code counts as the
    // second half, including 0.
    const bool erstes = (zeitraum >= 1 && zeitraum <= 6) || zeitraum == 41 || zeitraum == 42;
    return erstes == (halbjahr == Halbjahr::Erstes);
}

const Beschriftung *Feldzeile::beschriftung(int jahr, int zeitraum) const
{
    // The first fitting entry wins, so the order in `tabelle` decides between overlapping ranges.
    // Callers must expect null when no entry covers the year.
    for (const Beschriftung &b : beschriftungen) {
        if (b.gilt(jahr, zeitraum))
            return &b;
    }
    return nullptr;
}

const std::vector<Feldzeile> &voranmeldungsfelder()
{
    // Built on first use and never changed afterwards. The row pointers in the results and those
    // returned by `voranmeldungszeile` depend on that.
    static const std::vector<Feldzeile> felder = tabelle();
    return felder;
}

// Either number finds the row, so 35 and 36 return the same one. A Kennzahl without a row in that
// year gives null, for example 68 in 2011.
const Feldzeile *voranmeldungszeile(int kennzahl, int jahr)
{
    for (const Feldzeile &z : voranmeldungsfelder()) {
        if (z.gilt(jahr) && (z.kzBasis == kennzahl || z.kzSteuer == kennzahl))
            return &z;
    }
    return nullptr;
}

// Cuts a value back to the limit only when the limit lies on the same side of zero or is zero
// itself. 50 with limit 30 gives 30, 50 with limit 0 gives 0 and -50 with limit -30 gives -30. 50
// with limit -10 stays 50, because the signs differ.
double begrenzt(double wert, double grenze)
{
    if ((wert > 0 && grenze >= 0 && wert > grenze) || (wert < 0 && grenze <= 0 && wert < grenze))
        return grenze;
    return wert;
}

// Steps:
// 1. base and tax of every row of the year; Kennzahl 39 only at the year's end;
// 2. the limits from the acquisition and § 13b rows, applied to the limited rows;
// 3. Kennzahl 83: added and subtracted taxes by their share.
Voranmeldungswerte voranmeldungswerte(const FormFigures &figures, int jahr, int zeitraum)
{
    Voranmeldungswerte w;
    // December or the fourth quarter, the last period of the year for monthly and quarterly
    // returns.
    const bool jahresende = zeitraum == 12 || zeitraum == 44;
    // Step 1:
    for (const Feldzeile &z : voranmeldungsfelder()) {
        if (!z.gilt(jahr))
            continue;
        // The tax starts at 0, so the row of Kennzahl 39 is present in every period and merely
        // holds no amount before the year's end.
        Zeilenwert zw{&z, summe(figures, z.basis, false), 0};
        if (!z.nurJahresende || jahresende)
            zw.steuer = summe(figures, z.steuer, true);
        // The carry can be summed before the limits are applied, since both limited rows, 61 and
        // 67, stand on page 2.
        if (z.platz.seite == 1)
            w.uebertrag += zw.steuer;
        // The limits are complete only after the last row. Applying them in a second loop keeps
        // the result independent of the order of the table.
        if (z.anteil == Anteil::Erwerbsteuer)
            w.grenzeErwerbsteuer += zw.steuer;
        else if (z.anteil == Anteil::Steuerschuld13b)
            w.grenze13b += zw.steuer;
        w.zeilen.push_back(zw);
    }
    // Step 2:
    for (Zeilenwert &zw : w.zeilen) {
        // With acquisition tax of 19 and a deduction of 25, the deduction falls to 19, and the two
        // cancel out in Kennzahl 83.
        if (zw.zeile->grenze == Grenze::Erwerbsteuer)
            zw.steuer = begrenzt(zw.steuer, w.grenzeErwerbsteuer);
        else if (zw.zeile->grenze == Grenze::Steuer13b)
            zw.steuer = begrenzt(zw.steuer, w.grenze13b);
    }
    // Step 3:
    for (const Zeilenwert &zw : w.zeilen) {
        switch (zw.zeile->anteil) {
        case Anteil::Keiner:
            break;
        case Anteil::Vorsteuer:
            w.kz83 -= zw.steuer;
            break;
        // Every share other than input tax and none is a tax owed and is added. Turnover tax of 19
        // and input tax of 5 give 19 - 5 = 14. A new share added to the enum would be added here
        // as well.
        default:
            w.kz83 += zw.steuer;
        }
    }
    return w;
}

// Lists the fields of the return, sorted by Kennzahl, each with a flag whether it is to be
// written. Fields that are not written stay in the list, so callers have to look at the flag.
std::vector<Feldwert> Voranmeldungswerte::felder() const
{
    std::vector<Feldwert> result;
    for (const Zeilenwert &zw : zeilen) {
        if (zw.zeile->kzBasis != 0)
            result.push_back({zw.zeile->kzBasis, zw.basis, true, nichtNull(zw.basis)});
        if (zw.zeile->kzSteuer != 0) {
            // A tax beside a base follows the base: with a base of 100 it is written even if it is
            // 0, and without a base it is left out. A tax standing alone follows its own amount.
            const bool schreiben =
                zw.zeile->kzBasis != 0 ? nichtNull(zw.basis) : nichtNull(zw.steuer);
            result.push_back({zw.zeile->kzSteuer, zw.steuer, false, schreiben});
        }
    }
    // Kennzahl 83 has no row in the table and is written even when it is 0.
    result.push_back({83, kz83, false, true});
    // Within one year each Kennzahl occurs once, so it does not matter that std::sort leaves the
    // order of equal elements open.
    std::sort(result.begin(), result.end(),
              [](const Feldwert &a, const Feldwert &b) { return a.kennzahl < b.kennzahl; });
    return result;
}

// The result points into `zeilen` and is valid only as long as this object lives and that vector
// is not changed.
const Zeilenwert *Voranmeldungswerte::zeile(int kennzahl) const
{
    for (const Zeilenwert &zw : zeilen) {
        if (zw.zeile->kzBasis == kennzahl || zw.zeile->kzSteuer == kennzahl)
            return &zw;
    }
    return nullptr;
}

double Voranmeldungswerte::wert(int kennzahl) const
{
    // Tested first because 83 belongs to no row; the search below would miss it and return 0.
    if (kennzahl == 83)
        return kz83;
    const Zeilenwert *zw = zeile(kennzahl);
    // A Kennzahl the form does not have in this year reads as 0, just like an empty field. Callers
    // who need the difference can ask `zeile` for null.
    if (!zw)
        return 0;
    // For the row 35/36, asking for 35 gives the base and asking for 36 the tax.
    return zw->zeile->kzBasis == kennzahl ? zw->basis : zw->steuer;
}

} // namespace zelto::vatforms
