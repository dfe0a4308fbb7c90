/*
 * Holds the fixed tables that say which value goes into which numbered field of the document, once
 * as flat lists for the field format and once as element trees for E77. Nothing is calculated
 * here: a row or node only pairs a number with a write rule and a source, and may add a condition
 * and a range of years. The small builder functions at the top are nested inside one another to
 * spell out the trees. The asset list's cells and totals are kept in shared arrays, from which
 * both formats are derived. Each public function builds its table on the first call and then hands
 * out the same constant object.
 */
#include "euer/elster/euer_field_map.h"

#include "euer/form_entries.h"

#include <array>

namespace zelto::euer {

namespace {

// Short names that keep the table rows readable. Mind the case: `immer` is the write rule of a
// single field, while `Immer()` below builds a group, so exchanging the two does not mean the same
// thing.
constexpr Schreiber text = Schreiber::Text;
constexpr Schreiber immer = Schreiber::Immer;
constexpr Schreiber nichtNull = Schreiber::NichtNull;
using B = Bedingung;

// 9999 serves as the open end, so ab(2013) is {2013, 9999}. The tables count on both bounds being
// inclusive: a row with nur(2012, 2013) is continued by one with ab(2014), leaving neither a gap
// nor an overlap.
constexpr Jahre ab(int jahr)
{
    return {jahr, 9999};
}
// A closed range; a single year is given as both bounds, as in nur(2012, 2012).
constexpr Jahre nur(int von, int bisJahr)
{
    return {von, bisJahr};
}

// --- E77 nodes -------------------------------------------------------------------------------

Knoten F(int nr, Schreiber s, Quelle q, Bedingung b = B::Keine, Jahre j = {})
{
    // A leaf: only `feld` is set and the group members keep their defaults. The condition and the
    // years therefore sit inside `feld`, whereas for groups they sit on the node itself (see Immer
    // and wenn).
    Knoten k;
    k.feld = {nr, s, q, b, j};
    return k;
}

// A group written when one of its amounts is not 0.
Knoten G(const char16_t *name, std::vector<Knoten> kinder)
{
    // The children come by value so that callers can pass a braced list, and are moved on because
    // copying them would copy the whole subtree once more.
    Knoten k;
    k.gruppe = name;
    k.kinder = std::move(kinder);
    return k;
}

// A group written whenever its parent is.
Knoten Immer(const char16_t *name, std::vector<Knoten> kinder, Bedingung b = B::Keine, Jahre j = {})
{
    // Starts from G and sets the flag that frees the group from the test on its amounts. The
    // condition and the years are attached to the group, not to its children, so they decide about
    // the subtree as a whole.
    Knoten k = G(name, std::move(kinder));
    k.immer = true;
    k.bedingung = b;
    k.jahre = j;
    return k;
}

// "name / Sum: fields": the group with one `Sum` that holds the fields.
Knoten S(const char16_t *name, std::vector<Knoten> felder)
{
    // The outer group is tested on its amounts and the inner `Sum` simply follows it, so a zero
    // amount leaves no empty `Sum` behind. For example, S(u"Land_Forst", ...) puts field 6000301
    // at Land_Forst/Sum and drops both levels when P(514001) is 0.
    return G(name, {Immer(u"Sum", std::move(felder))});
}

// Names the amounts that decide whether a group is written, for groups whose own fields are the
// wrong test. Kleinunternehmer holds P(513001) and P(513101) but is tested on P(513001) alone, so
// an amount in 513101 by itself does not bring it in. The node is taken and returned by value,
// which lets the call wrap S() or G() in the middle of a braced list.
Knoten pruefe(Knoten k, std::vector<Quelle> werte)
{
    k.pruefen = std::move(werte);
    return k;
}

// Puts a condition and a range of years on a finished node. Both are overwritten, even when `j` is
// left out, so wrapping a node that already has years discards them. To limit only the years, pass
// B::Keine first. It can be nested with pruefe in either order, since the two set different
// members.
Knoten wenn(Knoten k, Bedingung b, Jahre j = {})
{
    k.bedingung = b;
    k.jahre = j;
    return k;
}

// --- The asset list ------------------------------------------------------------------------

// The field numbers of a row's seven columns; 0: the cell is not written.
struct Anlagenzeile {
    // The row number handed to Z(), not a position in the array: 6 and 11 do not occur, so the row
    // must be looked up by this value.
    int zeile;
    // Index 0 belongs to column 1; zellen() does the shift.
    std::array<int, 7> nr;
};

// Written in E77 only: the special depreciation of buildings.
constexpr int nurE77 = 6007045;

// The only place where the cells' field numbers are kept; both formats read them from here. A 0
// must stay in its place, because the position gives the column: row 10 fills just columns 3, 5
// and 7, and row 17 just 1, 2 and 5. The order of the rows is also their order in the field
// format, while E77 picks them by row number.
constexpr Anlagenzeile anlagenzeilen[] = {
    {0, {6007013, 6007015, 6007017, 0, 0, 6007021, 6007023}},
    {1, {6007033, 6007035, 6007037, nurE77, 6007039, 6007041, 6007043}},
    {2, {6007053, 6007055, 6007057, 0, 6007059, 6007061, 6007063}},
    {3, {6007113, 6007115, 6007117, 0, 0, 6007121, 6007123}},
    {4, {6007133, 6007135, 6007137, 0, 6007139, 6007141, 6007143}},
    {5, {6007224, 6007225, 6007226, 0, 6007227, 6007228, 6007229}},
    {7, {6007313, 6007315, 6007317, 6007319, 6007321, 6007323, 6007325}},
    {8, {6007333, 6007335, 6007337, 6007339, 6007341, 6007343, 6007345}},
    {9, {6007353, 6007355, 6007357, 6007359, 6007361, 6007363, 6007365}},
    {10, {0, 0, 6007393, 0, 6007394, 0, 6007395}},
    {12, {6007413, 6007415, 6007417, 0, 0, 6007421, 6007423}},
    {13, {6007433, 6007435, 6007437, 0, 0, 6007441, 6007443}},
    {14, {6017391, 6017392, 0, 0, 6017393, 0, 6017394}},
    {15, {6017395, 6017396, 0, 0, 6017397, 0, 6017398}},
    {16, {6017400, 6017401, 0, 0, 6017402, 0, 6017403}},
    {17, {6017404, 6017405, 0, 0, 6017406, 0, 0}},
};

// A total or single amount outside the row and column grid, kept as a plain pair so that the flat
// list and the tree can each wrap it in their own type.
struct Gesamtfeld {
    int nr;
    Quelle quelle;
};

// e77Anlagenverzeichnis() picks these by position, so reordering or inserting entries would move
// totals into the wrong group. The position is not the argument of Summe(): entry 1 is Summe(3),
// entry 2 is Summe(4).
constexpr Gesamtfeld summenfelder[] = {
    {6007071, Summe(0)}, {6007371, Summe(3)}, {6007372, Summe(4)}, {6017399, Summe(5)}};

// Also picked by position in the E77 tree; a fifth entry would reach the field format by itself
// but would have to be added to the tree by hand.
constexpr Gesamtfeld umlauffelder[] = {
    {6007513, M(600)}, {6007515, M(602)}, {6007517, M(605)}, {6007519, M(606)}};

// The written cells of a row, in column order.
std::vector<Knoten> zellen(int zeile, bool e77)
{
    // Row 10 shows the result: 6007393 from Z(10, 3), 6007394 from Z(10, 5) and 6007395 from Z(10,
    // 7). A row number that is not in the table gives an empty list without any error, so a typing
    // mistake in a caller shows up only as missing cells.
    std::vector<Knoten> felder;
    for (const Anlagenzeile &a : anlagenzeilen) {
        // The search runs on after a match, so entering the same row twice would give its cells
        // twice.
        if (a.zeile != zeile)
            continue;
        // Columns count from 1, as Z() is called with them; only the array access needs the shift
        // to 0.
        for (int spalte = 1; spalte <= 7; ++spalte) {
            const int nr = a.nr[std::size_t(spalte - 1)];
            // Two exclusions: unused columns, and the one number that the field format must not
            // contain. Row 1 therefore has seven cells for E77 and six for the field format, where
            // column 4 is left out.
            if (nr != 0 && (e77 || nr != nurE77))
                felder.push_back(F(nr, nichtNull, Z(zeile, spalte)));
        }
    }
    return felder;
}

// Turns chosen totals into leaves, so that they can be passed to G() or S() like the result of
// zellen(). They get the same `nichtNull` rule as the cells.
std::vector<Knoten> felder(std::initializer_list<Gesamtfeld> liste)
{
    std::vector<Knoten> k;
    for (const Gesamtfeld &g : liste)
        k.push_back(F(g.nr, nichtNull, g.quelle));
    return k;
}

} // namespace

// One flat list, used in its order. A number may appear twice if the years do not overlap: 6004003
// stands before 6004004 for 2012 and behind it from 2013, and 6006801 and 6007002 change their
// source in 2014. Overlapping ranges would make both rows apply to the same year. From 2014,
// M(180), M(181) and M(182) each have two fields, chosen by sign: M(180) goes to 6007302 when
// positive and to 6008906 when negative.
const std::vector<Feldzeile> &feldformatFelder()
{
    // Rows without a condition or years take the defaults of Feldzeile. Do not carry sources over
    // to E77 by number: 6006301 reads P(528000) here but Wert::RuecklagenBildung there, and
    // P(524001) is field 6001401 here but 6002304 there. Write rules can differ as well, as for
    // 6001101, which is `immer` here and `nichtNull` in E77.
    static const std::vector<Feldzeile> tabelle{
        // General data.
        {6000026, text, T(Text::Steuernummer)},
        {6000016, text, T(Text::Name)},
        {6000011, text, T(Text::Vorname)},
        {6000023, text, T(Text::Strasse)},
        {6000024, text, T(Text::Postleitzahl)},
        {6000025, text, T(Text::Ort)},
        {6000028, text, T(Text::Berater1), B::Berater, ab(2013)},
        {6000029, text, T(Text::Berater2), B::Berater, ab(2013)},
        {6000030, text, T(Text::BeraterStrasse), B::Berater, ab(2013)},
        {6000031, text, T(Text::BeraterOrt), B::Berater, ab(2013)},
        {6000033, text, T(Text::BeraterTelefon), B::Berater, ab(2013)},
        {6000021, text, T(Text::Kreuz)},
        {6000302, text, T(Text::Beginn)},
        {6000303, text, T(Text::Ende)},
        {6000017, text, T(Text::ArtDesBetriebs)},
        {6000602, text, T(Text::Rechtsform), B::Keine, ab(2013)},
        {6000013, text, T(Text::Zuordnung), B::Keine, nur(2012, 2013)},
        {6000603, text, T(Text::Einkunftsart), B::ZuordnungGewaehlt, ab(2014)},
        {6000604, text, T(Text::Inhaber), B::ZuordnungGewaehlt, ab(2014)},
        {6000502, text, T(Text::Eins), B::Betriebsaufgabe},
        {6000019, text, T(Text::Grundstuecke)},
        // Income.
        {6000101, nichtNull, P(513001)},
        {6000201, nichtNull, P(513101)},
        {6000301, nichtNull, P(514001)},
        {6000401, nichtNull, P(510100)},
        {6000501, nichtNull, W(Wert::UmsatzsteuerfreiEinnahmen)},
        {6001102, nichtNull, P(511501), B::Keine, nur(2012, 2012)},
        {6000601, nichtNull, P(519801)},
        {6000701, nichtNull, P(519901)},
        {6000801, nichtNull, P(515001)},
        {6000901, nichtNull, P(517101)},
        {6001001, nichtNull, P(517001)},
        {6001101, immer, W(Wert::WeitereEinnahmen)},
        {6001201, immer, W(Wert::Einnahmen)},
        // Expenses.
        {6001401, nichtNull, P(524001)},
        {6001501, nichtNull, P(524101)},
        {6001601, nichtNull, P(520100)},
        {6001701, nichtNull, P(521000)},
        {6001801, nichtNull, P(522000)},
        {6001901, nichtNull, P(525301)},
        {6002001, nichtNull, P(525401)},
        {6002101, nichtNull, P(525501)},
        {6002201, nichtNull, P(526001)},
        {6003102, nichtNull, P(526101)},
        {6002301, nichtNull, P(525101)},
        {6003302, nichtNull, P(525201)},
        {6002401, nichtNull, P(525001)},
        {6003201, nichtNull, P(523111)},
        {6003703, nichtNull, W(Wert::Verpflegung)},
        {6003301, nichtNull, P(523121)},
        {6003901, nichtNull, P(523201)},
        {6004003, nichtNull, P(523301), B::Keine, nur(2012, 2012)},
        {6004004, nichtNull, P(523701), B::Keine, ab(2013)},
        {6004003, nichtNull, P(523301), B::Keine, ab(2013)},
        {6004801, nichtNull, P(523401)},
        {6004304, nichtNull, P(523441), B::Keine, ab(2013)},
        {6004402, nichtNull, P(523421), B::Keine, ab(2013)},
        {6004501, nichtNull, P(523461), B::Keine, ab(2013)},
        {6004202, nichtNull, P(527001)},
        {6004303, nichtNull, W(Wert::UebrigeZinsen)},
        {6005001, nichtNull, P(529801)},
        {6005101, nichtNull, P(529901)},
        {6005201, immer, P(528000)},
        {6004901, nichtNull, P(523901)},
        {6004001, nichtNull, P(210111)},
        {6004002, nichtNull, P(523501)},
        {6004101, nichtNull, P(210112)},
        {6004102, nichtNull, P(523601)},
        {6005002, nichtNull, M(171)},
        {6003101, nichtNull, P(523101)},
        {6004301, nichtNull, P(210113)},
        {6004302, nichtNull, P(523801)},
        {6005801, nichtNull, P(523003), B::Keine, ab(2013)},
        {6005903, nichtNull, P(523005), B::Keine, ab(2013)},
        {6006003, nichtNull, P(523001), B::Keine, ab(2013)},
        {6006103, nichtNull, P(523009), B::Keine, ab(2013)},
        {6002601, nichtNull, W(Wert::Kfz2012), B::Keine, nur(2012, 2012)},
        {6002701, nichtNull, P(523011)},
        {6003702, nichtNull, P(530001)},
        {6005301, immer, W(Wert::Ausgaben)},
        // Profit.
        {6005501, immer, W(Wert::Einnahmen)},
        {6005601, immer, W(Wert::Ausgaben)},
        {6006202, nichtNull, P(540001), B::Keine, nur(2012, 2013)},
        {6007302, nichtNull, M(180), B::Positiv, ab(2014)},
        {6007402, nichtNull, M(181), B::Positiv, ab(2014)},
        {6007502, nichtNull, M(182), B::Positiv, ab(2014)},
        {6006401, nichtNull, P(518301)},
        {6004804, nichtNull, P(530201)},
        {6006702, nichtNull, M(250)},
        {6006703, nichtNull, M(255)},
        {6006801, immer, W(Wert::KorrekturGuV2012), B::Keine, nur(2012, 2013)},
        {6006801, immer, W(Wert::KorrekturGuV), B::Keine, ab(2014)},
        {6006902, nichtNull, M(261)},
        {6006903, nichtNull, M(262)},
        {6007002, immer, W(Wert::SteuerpflichtigerGewinn2012), B::Keine, nur(2012, 2013)},
        {6007002, immer, W(Wert::Steuergewinn), B::Keine, ab(2014)},
        {6007102, immer, W(Wert::Nichtabziehbar), B::Zinsabschnitt},
        {6007202, immer, W(Wert::GewinnNachZinsen)},
        {6008503, immer, W(Wert::Personengesellschaft), B::Personengesellschaft, ab(2015)},
        // Reserves and withdrawals.
        {6005901, immer, P(528001)},
        {6005902, immer, P(518001)},
        {6006901, immer, P(528501)},
        {6005401, immer, P(528401)},
        {6005402, immer, P(518401)},
        {6006301, immer, P(528000)},
        {6006302, immer, W(Wert::WeitereEinnahmen)},
        {6008906, nichtNull, M(180), B::Negativ, ab(2014)},
        {6009001, nichtNull, M(181), B::Negativ, ab(2014)},
        {6009102, nichtNull, M(182), B::Negativ, ab(2014)},
        {6006601, immer, W(Wert::Entnahmen)},
        {6006701, immer, W(Wert::Einlagen)},
    };
    // The table is static, so the reference stays valid after the call and later calls return the
    // same object.
    return tabelle;
}

// Some amounts change their field with the sign. Wert::Differenz is written in 6012601 in any
// case, again in 6012901 when positive, and as BetragDifferenz in 6013502 when negative;
// BetragGewinn goes to 6012201 or 6013702 in the same way. The interest rows change with the year:
// 6013501 and 6013601 serve 2012 and 2013, 6012202 and 6012302 take over from 2014, and the
// Freibetrag row exists for 2012 alone.
const std::vector<Feldzeile> &feldformatZinsabschnitt()
{
    static const std::vector<Feldzeile> tabelle{
        {6012403, immer, W(Wert::Steuergewinn)},
        {6012502, nichtNull, M(151)},
        {6012602, nichtNull, W(Wert::Arbeitszimmer)},
        {6012702, nichtNull, M(kzVeraeusserungsgewinn)},
        {6012802, immer, W(Wert::Gewinn)},
        {6012501, immer, W(Wert::Entnahmen)},
        {6012201, nichtNull, W(Wert::BetragGewinn), B::GewinnPositiv},
        {6012301, immer, W(Wert::BetragEinlagen)},
        {6012601, immer, W(Wert::Differenz)},
        {6012901, nichtNull, W(Wert::Differenz), B::DifferenzPositiv},
        {6013001, nichtNull, M(325)},
        {6013502, nichtNull, W(Wert::BetragDifferenz), B::DifferenzNegativ},
        {6013602, nichtNull, W(Wert::BetragVorjahreseinlagen)},
        {6013702, nichtNull, W(Wert::BetragGewinn), B::GewinnNegativ},
        {6013201, immer, W(Wert::Verbleibend)},
        {6013202, nichtNull, W(Wert::BetragAbzug)},
        {6013301, immer, W(Wert::Kumuliert)},
        {6013401, immer, W(Wert::Sechsprozent)},
        {6013501, immer, W(Wert::Zinsen), B::Keine, nur(2012, 2013)},
        {6013601, nichtNull, W(Wert::Investitionszinsen), B::Keine, nur(2012, 2013)},
        {6012202, immer, W(Wert::UebrigeZinsen), B::Keine, ab(2014)},
        {6012302, nichtNull, W(Wert::Korrekturzinsen), B::Keine, ab(2014)},
        {6013701, immer, W(Wert::Freibetrag), B::Keine, nur(2012, 2012)},
        {6013801, immer, W(Wert::Hoechstbetrag)},
        {6013901, immer, W(Wert::Nichtabziehbar)},
    };
    return tabelle;
}

// Derived from the shared arrays instead of being typed out, so a new row in `anlagenzeilen`
// appears here without further work. With the present arrays this gives 83 cells, 4 totals and 4
// current asset fields, 91 rows in all.
const std::vector<Feldzeile> &feldformatAnlagenverzeichnis()
{
    // The lambda is called on the spot, which allows the loops to fill the vector while `tabelle`
    // itself stays constant and is built just once.
    static const std::vector<Feldzeile> tabelle = [] {
        std::vector<Feldzeile> t;
        // zellen() returns nodes meant for the tree; only their `feld` is taken, since this format
        // has no groups. Passing false leaves out the number reserved for E77.
        for (const Anlagenzeile &a : anlagenzeilen) {
            for (const Knoten &k : zellen(a.zeile, false))
                t.push_back(k.feld);
        }
        // The totals follow after all the rows here, whereas the tree places each of them in the
        // group it belongs to.
        for (const Gesamtfeld &g : summenfelder)
            t.push_back({g.nr, nichtNull, g.quelle});
        for (const Gesamtfeld &g : umlauffelder)
            t.push_back({g.nr, nichtNull, g.quelle});
        return t;
    }();
    return tabelle;
}

// The nesting is the element path, so the choice of builder matters: P3c_4 and
// Rueckl_stille_Reserve_Ausgleichsp use G and hold their field directly, and S would add a `Sum`
// level. Inside Erg_Angabe everything is `Immer`, but the block as a whole is tested on five
// reserve amounts: if only P(528001) is 500, all seven fields are written, the other reserve
// amounts as 0. Unlike in the field format, M(180) to M(182) carry no sign condition.
const std::vector<Knoten> &e77Euer()
{
    // The income total 6001201 occurs twice with separate years: in Weitere_Angabe for 2021 to
    // 2023 and in GesamtSum from 2024, so one year never gets both. Earlier years have no entry
    // for it. Field 6000201 also occurs twice, in Kleinunternehmer and in Umsatz_nicht_steuerbar,
    // the latter only under KeinKleinunternehmer. Davon_Erhalt_Grundstueck takes its field from
    // Wert::Null, which is no use as a test, so P(523121) decides.
    static const std::vector<Knoten> baum{
        Immer(u"Abw_Zeitraum", {F(6000302, text, T(Text::Beginn)), F(6000303, text, T(Text::Ende))},
              B::AbweichendesWirtschaftsjahr),
        Immer(u"Allg",
              {F(6000016, text, T(Text::Name)), F(6000011, text, T(Text::Vorname)),
               F(6000023, text, T(Text::Strasse)), F(6000024, text, T(Text::Postleitzahl)),
               F(6000025, text, T(Text::Ort)),
               F(6000404, text, T(Text::Wirtschaftsid), B::NichtLeer),
               F(6000026, text, T(Text::Steuernummer)), F(6000017, text, T(Text::ArtDesBetriebs)),
               F(6000602, text, T(Text::Rechtsform)),
               F(6000603, text, T(Text::Einkunftsart), B::ZuordnungGewaehlt),
               F(6000604, text, T(Text::Inhaber), B::ZuordnungGewaehlt),
               F(6000502, text, T(Text::Eins), B::Betriebsaufgabe),
               F(6000019, text, T(Text::Grundstuecke))}),
        Immer(u"Mitwirkung",
              {F(6000028, text, T(Text::Berater1)), F(6000029, text, T(Text::Berater2)),
               F(6000030, text, T(Text::BeraterStrasse)), F(6000031, text, T(Text::BeraterOrt)),
               F(6000033, text, T(Text::BeraterTelefon))},
              B::Berater),
        Immer(u"BEin",
              {pruefe(S(u"Kleinunternehmer",
                        {F(6000101, nichtNull, P(513001)), F(6000201, nichtNull, P(513101))}),
                      {P(513001)}),
               wenn(S(u"Umsatz_nicht_steuerbar", {F(6000201, nichtNull, P(513101))}),
                    B::KeinKleinunternehmer),
               S(u"Land_Forst", {F(6000301, nichtNull, P(514001))}),
               S(u"USt_StPflicht", {F(6000401, nichtNull, P(510100))}),
               S(u"USt_StFrei", {F(6000501, nichtNull, W(Wert::UmsatzsteuerfreiEinnahmen))}),
               S(u"USt_Vereinnahmt_Unentgeltl", {F(6000601, nichtNull, P(519801))}),
               S(u"USt_Erstattet_Verrechnet", {F(6000701, nichtNull, P(519901))}),
               S(u"Anlagevermoegen", {F(6000801, nichtNull, P(515001))}),
               S(u"Nutzung_Priv_Kfz", {F(6000901, nichtNull, P(517101))}),
               S(u"Entnahme_Sonst", {F(6001001, nichtNull, P(517001))}),
               Immer(u"Weitere_Angabe",
                     {F(6001101, nichtNull, W(Wert::WeitereEinnahmen)),
                      F(6001201, immer, W(Wert::Einnahmen))},
                     B::Keine, nur(2021, 2023)),
               wenn(pruefe(G(u"Ruecklagen_Ausgleichsposten",
                             {F(6001101, nichtNull, W(Wert::WeitereEinnahmen))}),
                           {P(518000), P(518301)}),
                    B::Keine, ab(2024)),
               Immer(u"GesamtSum", {F(6001201, immer, W(Wert::Einnahmen))}, B::Keine, ab(2024))}),
        Immer(
            u"BAus",
            {F(6002304, nichtNull, P(524001)), F(6002402, nichtNull, P(524101)),
             S(u"Ware_Rohstoff_Hilfsstoff", {F(6001601, nichtNull, P(520100))}),
             S(u"Fremdleistung", {F(6001701, nichtNull, P(521000))}),
             S(u"Personal", {F(6001801, nichtNull, P(522000))}),
             G(u"AfA", {F(6001901, nichtNull, P(525301)), F(6002001, nichtNull, P(525401)),
                        F(6002101, nichtNull, P(525501)), F(6002201, nichtNull, P(526001)),
                        S(u"Herabsetzung_P7g", {F(6003102, nichtNull, P(526101))}),
                        S(u"Wirtschaftsgut_geringwertig", {F(6002301, nichtNull, P(525101))}),
                        G(u"Weitere_Angabe",
                          {F(6003302, nichtNull, P(525201)), F(6002401, nichtNull, P(525001))})}),
             pruefe(
                 G(u"Raumkosten_u_sonst",
                   {S(u"Miete_Pacht", {F(6003201, nichtNull, P(523111))}),
                    pruefe(S(u"DHHF", {F(6003703, nichtNull, W(Wert::Verpflegung))}), {P(523751)}),
                    S(u"Sonst_Aufw_betr_Grund", {F(6003301, nichtNull, P(523121))}),
                    wenn(pruefe(S(u"Davon_Erhalt_Grundstueck", {F(6004015, immer, W(Wert::Null))}),
                                {P(523121)}),
                         B::Keine, ab(2024))}),
                 {P(523111), P(523751), P(523121)}),
             G(u"Sonst_unbeschraenkt",
               {S(u"Kommunikation", {F(6003901, nichtNull, P(523201))}),
                S(u"Auswertstaetigkeit", {F(6004004, nichtNull, P(523701))}),
                S(u"Fortbildung", {F(6004003, nichtNull, P(523301))}),
                S(u"Rechtsberatung_StB_Buchf", {F(6004801, nichtNull, P(523401))}),
                S(u"Miete_Leasing_bewegl_WG", {F(6004304, nichtNull, P(523441))}),
                S(u"Beitrag_Gebuehr_Abgabe_Versicherung", {F(6004402, nichtNull, P(523421))}),
                S(u"Werbung", {F(6004501, nichtNull, P(523461))}),
                S(u"Schuldzins_AnlageVerm", {F(6004202, nichtNull, P(527001))}),
                S(u"Schuldzins_Uebrige", {F(6004303, nichtNull, W(Wert::UebrigeZinsen))}),
                S(u"Vorsteuer", {F(6005001, nichtNull, P(529801))}),
                S(u"USt", {F(6005101, nichtNull, P(529901))}),
                G(u"Rueckl_stille_Reserve_Ausgleichsp", {F(6005201, immer, P(528000))}),
                S(u"Sonst_unbeschr_abziehbar", {F(6004901, nichtNull, P(523901))})}),
             G(u"Beschr_abziehbar",
               {G(u"Nicht_abziehbar", {S(u"Geschenke", {F(6004001, nichtNull, P(210111))}),
                                       S(u"Bewirtung", {F(6004101, nichtNull, P(210112))}),
                                       S(u"Arbeitszimmer", {F(6005102, nichtNull, M(162))}),
                                       S(u"Sonst", {F(6004301, nichtNull, P(210113))})}),
                G(u"Abziehbar", {S(u"Geschenke", {F(6004002, nichtNull, P(523501))}),
                                 S(u"Bewirtung", {F(6004102, nichtNull, P(523601))}),
                                 S(u"Verpflegung", {F(6005002, nichtNull, M(171))}),
                                 S(u"Arbeitszimmer", {F(6003101, nichtNull, P(523101))}),
                                 S(u"Sonst", {F(6004302, nichtNull, P(523801))})})}),
             G(u"KFZ_u_Fahrtkosten",
               {S(u"Leasing", {F(6005801, nichtNull, P(523003))}),
                S(u"Steuer_Versicherung_Maut", {F(6005903, nichtNull, P(523005))}),
                S(u"Sonst", {F(6006003, nichtNull, P(523001))}),
                S(u"Fahrtkosten_Nutzungseinlage", {F(6006103, nichtNull, P(523009))}),
                S(u"Fahrtkosten_Arbeitsweg", {F(6002701, nichtNull, P(523011))}),
                S(u"Entfernungspausch_Familienheimfahrt", {F(6003702, nichtNull, P(530001))})}),
             Immer(u"Summe_BAus", {F(6005301, immer, W(Wert::Ausgaben))})}),
        Immer(u"Ermittlung_Gewinn",
              {Immer(u"Uebertrag",
                     {F(6005501, immer, W(Wert::Einnahmen)), F(6005601, immer, W(Wert::Ausgaben))}),
               S(u"P3_26_26a_26b_abziehbar", {F(6007203, nichtNull, M(240))}),
               S(u"P3_sonst", {F(6007204, nichtNull, M(241))}),
               S(u"P3a", {F(6007205, nichtNull, M(242))}),
               S(u"P3_26_26a_26b_nicht_abziehbar", {F(6007206, nichtNull, M(243))}),
               S(u"P3c_1", {F(6007207, nichtNull, M(244))}),
               G(u"P3c_4", {F(6007208, nichtNull, M(245))}),
               S(u"InvestAbzugsbetrag_P7g_VZm5", {F(6009607, nichtNull, M(278))}),
               S(u"InvestAbzugsbetrag_P7g_VZm4", {F(6009606, nichtNull, M(279))}),
               S(u"InvestAbzugsbetrag_P7g_VZm3", {F(6007302, nichtNull, M(180))}),
               S(u"InvestAbzugsbetrag_P7g_VZm2", {F(6007402, nichtNull, M(181))}),
               S(u"InvestAbzugsbetrag_P7g_VZm1", {F(6007502, nichtNull, M(182))}),
               S(u"Gewinnzuschlag_6c_u_6b", {F(6006401, nichtNull, P(518301))}),
               S(u"InvestAbzugsbetrag_P7g", {F(6004804, nichtNull, P(530201))}),
               S(u"Wechsel_Gewinnermittlung", {F(6006702, nichtNull, M(250))}),
               S(u"Ergebnisanteil_Bet_PersG", {F(6006703, nichtNull, M(255))}),
               Immer(u"Korrektur_GuV", {F(6006801, immer, W(Wert::KorrekturGuV))}),
               S(u"Teilfreistellung_InvStG",
                 {F(6008104, nichtNull, M(263)), F(6008105, nichtNull, M(264))}),
               S(u"Teileinkuenfte_P8b",
                 {F(6006902, nichtNull, M(261)), F(6006903, nichtNull, M(262))}),
               Immer(u"Stpfl_GuV", {F(6007002, immer, W(Wert::Steuergewinn)),
                                    F(6007102, immer, W(Wert::Nichtabziehbar), B::Zinsabschnitt),
                                    F(6007202, immer, W(Wert::GewinnNachZinsen))}),
               Immer(u"PersG_Gesonderte_Feststellung",
                     {F(6008503, immer, W(Wert::Personengesellschaft))}, B::Personengesellschaft)}),
        pruefe(
            G(u"Erg_Angabe",
              {Immer(
                  u"Rueckl_stille_Reserve",
                  {Immer(u"Bildung_Uebertragung",
                         {Immer(u"Ruecklage_P6c_P6b",
                                {Immer(u"Sum", {F(6005901, immer, P(528001))})}),
                          Immer(u"Rueckl_P6c_P6b", {Immer(u"Sum", {F(6006901, immer, P(528501))})}),
                          Immer(u"Ausgleichsposten_P4g",
                                {Immer(u"Sum", {F(6005401, immer, P(528401))})}),
                          Immer(u"GesamtSum", {F(6006301, immer, W(Wert::RuecklagenBildung))})}),
                   Immer(u"Aufloesung",
                         {Immer(u"Ruecklage_P6c_P6b",
                                {Immer(u"Sum", {F(6005902, immer, P(518001))})}),
                          Immer(u"Ausgleichsposten_P4g",
                                {Immer(u"Sum", {F(6005402, immer, P(518401))})}),
                          Immer(u"GesamtSum",
                                {F(6006302, immer, W(Wert::RuecklagenAufloesung))})})})}),
            {P(528001), P(518001), P(528501), P(528401), P(518401)}),
        Immer(u"Zus_Angabe_EinzelUntern",
              {Immer(u"Entnahme_Einlage",
                     {Immer(u"Entnahme", {Immer(u"Sum", {F(6006601, immer, W(Wert::Entnahmen))})}),
                      Immer(u"Einlage", {Immer(u"Sum", {F(6006701, immer, W(Wert::Einlagen))})})})},
              B::Einzelunternehmen),
    };
    // The tree does not depend on a client or a year; its nodes merely carry the conditions and
    // ranges that have to be applied to them.
    return baum;
}

// Places every row of `anlagenzeilen` by hand, so a row added there is missing in E77 until it
// gets a group here. The order differs from the flat list: rows 14 to 17 come before 12 and 13.
// Row 10 has a `Sum` level, while rows 14 to 17 hold their cells directly.
const std::vector<Knoten> &e77Anlagenverzeichnis()
{
    // For the vehicle of the sample year, row 7 holds 30000, 24000, 6000 and 18000 in columns 1,
    // 2, 5 and 7. These become 6007313, 6007315, 6007321 and 6007325 under Bewegliche_WG/KFZ/Sum;
    // the remaining columns are 0 and are left out.
    static const std::vector<Knoten> baum{
        G(u"Grundstueck",
          {S(u"Grund_u_Boden", zellen(0, true)), S(u"Gebaeude", zellen(1, true)),
           S(u"Andere", zellen(2, true)), G(u"GesamtSum", felder({summenfelder[0]}))}),
        G(u"Arbeitszimmer",
          {S(u"Anteil_Grund_u_Boden", zellen(3, true)), S(u"Anteil_Gebauede", zellen(4, true))}),
        S(u"Immaterielle_WG", zellen(5, true)),
        G(u"Bewegliche_WG",
          {S(u"KFZ", zellen(7, true)), S(u"Buero", zellen(8, true)), S(u"Andere", zellen(9, true)),
           G(u"GesamtSum", felder({summenfelder[1], summenfelder[2]}))}),
        S(u"Sammelposten_VZ", zellen(10, true)),
        G(u"Sammelposten_VZm1", zellen(14, true)),
        G(u"Sammelposten_VZm2", zellen(15, true)),
        G(u"Sammelposten_VZm3", zellen(16, true)),
        G(u"Sammelposten_VZm4", zellen(17, true)),
        G(u"GesamtSum", felder({summenfelder[3]})),
        G(u"Finanzanlage",
          {S(u"Unternehmensanteile", zellen(12, true)), S(u"Andere", zellen(13, true))}),
        S(u"Umlaufvermoegen",
          felder({umlauffelder[0], umlauffelder[1], umlauffelder[2], umlauffelder[3]})),
    };
    return baum;
}

// The interest calculation as a tree. It shows its zeros: each group is `Immer` and each field
// `immer`, apart from 6012201, which is dropped at 0. No node has a condition or a range of years,
// so the tree itself does not decide whether the section applies. Some amounts are repeated on
// purpose under different numbers, such as EntnahmenMitVorjahr as 6011701 in Vor and 6011702 in
// Haupt, and a changed source has to be changed in both places.
const std::vector<Knoten> &e77Zinsabschnitt()
{
    // The counterpart of S() for this section: the same name and `Sum` levels, but the outer group
    // is `Immer` too. With S(), a Steuerfreier_Gewinn of 0 would vanish together with its field
    // 6014301 instead of being written as 0.
    const auto immerS = [](const char16_t *name, std::vector<Knoten> f) {
        return Immer(name, {Immer(u"Sum", std::move(f))});
    };
    static const std::vector<Knoten> baum{
        Immer(u"Erm_Massgeblicher_GuV",
              {F(6014101, immer, W(Wert::Einnahmen)), F(6014201, immer, W(Wert::Ausgaben)),
               immerS(u"Steuerfreier_Gewinn", {F(6014301, immer, M(151))}),
               immerS(u"Nicht_abziehb_Betriebsausgaben",
                      {F(6014401, immer, W(Wert::NichtAbziehbareAusgaben))}),
               immerS(u"Personengesellsch_Kostentraegergem", {F(6014501, immer, M(255))}),
               immerS(u"Verausserung_Aufgabe", {F(6014601, immer, W(Wert::VeraeusserungWechsel))}),
               Immer(u"Massgeblicher_GuV", {F(6012802, immer, W(Wert::Gewinn))})}),
        Immer(u"Erm_Ueber_Unterentnahme",
              {F(6012501, immer, W(Wert::Entnahmen)), F(6012201, nichtNull, W(Wert::BetragGewinn)),
               F(6012301, immer, W(Wert::BetragEinlagen)), F(6012601, immer, W(Wert::Differenz)),
               F(6011301, immer, W(Wert::Vorjahresentnahmen)),
               F(6111401, immer, W(Wert::UeberUnterentnahmen))}),
        Immer(u"Erm_Entnahmeueberschuss",
              {Immer(u"Vor", {F(6011501, immer, W(Wert::Entnahmen)), F(6011601, immer, M(325)),
                              F(6011701, immer, W(Wert::EntnahmenMitVorjahr)),
                              F(6011801, immer, W(Wert::BetragEinlagen)), F(6011901, immer, M(335)),
                              F(6012001, immer, W(Wert::EinlagenMitVorjahr))}),
               Immer(u"Haupt", {F(6011702, immer, W(Wert::EntnahmenMitVorjahr)),
                                F(6012002, immer, W(Wert::EinlagenMitVorjahrBetrag)),
                                F(6012102, immer, W(Wert::Entnahmeueberschuss))})}),
        Immer(u"Schuldzins_Nichtabziehbar",
              {F(6013401, immer, W(Wert::Sechsprozent)),
               immerS(u"Korrekturbetrag", {F(6012302, immer, W(Wert::Korrekturzinsen))}),
               immerS(u"Hoechstbetrag", {F(6013801, immer, W(Wert::Hoechstbetrag))})}),
        Immer(u"Hinzurechnungsbetrag", {F(6013901, immer, W(Wert::Nichtabziehbar))}),
    };
    return baum;
}

} // namespace zelto::euer
