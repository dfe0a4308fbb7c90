/*
 * Builds the trees of nodes that say which fields an annual return writes, in which order and
 * under which conditions. felder turns a text list into field nodes, gruppe, immer and block wrap
 * nodes with a name and a condition, and the section functions combine them. elementformat and
 * feldformat join the sections into a layout, with flags for what differs between years, and
 * usteLayout picks the one for a year. The nodes hold field numbers but no amounts, and their
 * order is the order of the document.
 */
#include "vat/elster/annual_return_layouts.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::elster {

namespace {

using Wann = Knoten::Wann;
using Kinder = std::vector<Knoten>;

// Fields written as "<writer><number>" separated by blanks: "G3003303 B3003304".
Kinder felder(const QString &liste)
{
    Kinder k;
    for (const QString &eintrag : liste.split(u' ', Qt::SkipEmptyParts)) {
        Knoten n;
        n.feld = eintrag.mid(1).toInt();
        switch (eintrag.front().unicode()) {
        case u'G':
            n.schreiber = Schreiber::G;
            break;
        case u'B':
            n.schreiber = Schreiber::B;
            break;
        case u'I':
            n.schreiber = Schreiber::I;
            break;
        default:
            n.schreiber = Schreiber::T;
            break;
        }
        k.push_back(n);
    }
    return k;
}

// The left list comes by value, so a temporary is moved in and grows along a chain of +. A bare
// brace list cannot be an operand, hence the Kinder{...} at the callers.
Kinder operator+(Kinder a, const Kinder &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// feld stays 0 here. Unless the caller says otherwise, the group depends on the values below it;
// weitere names further fields that count for this condition although the group does not write
// them.
Knoten gruppe(const QString &name, Kinder kinder, Wann wann = Wann::Werte,
              std::vector<int> weitere = {})
{
    Knoten n;
    n.gruppe = name;
    n.wann = wann;
    n.weitere = std::move(weitere);
    n.kinder = std::move(kinder);
    return n;
}

Knoten immer(const QString &name, Kinder kinder)
{
    return gruppe(name, std::move(kinder), Wann::Immer);
}

Knoten block(Wann wann, Kinder kinder, std::vector<int> weitere = {})
{
    return gruppe({}, std::move(kinder), wann, std::move(weitere));
}

// --- Element format -------------------------------------------------------------------------

// The head shared by the element formats, after `Ber_Erkl`.
Knoten allgemein()
{
    // Postcode and town are the separate fields 3001206 and 3001207 here, while the field format
    // has them joined in 3001201; kopftexte fills all three. Mitwirk needs no condition for the
    // adviser, since its texts are present only when there is one.
    return immer(u"Allg"_s,
                 {immer(u"Unternehmen"_s,
                        felder(u"T3000401 T3000901 T3000902 T3001001"_s) +
                            Kinder{immer(u"Adr"_s, felder(u"T3001101 T3001206 T3001207"_s)),
                                   gruppe(u"Kontakt"_s, felder(u"T3001202 T3001301"_s))}),
                  immer(u"Best_Art"_s, felder(u"T3002203"_s)),
                  gruppe(u"Verrech"_s, felder(u"T3001701"_s)),
                  gruppe(u"Mitwirk"_s, {gruppe(u"Bearb"_s, felder(u"T3002501 T3002502"_s)),
                                        gruppe(u"Adr"_s, felder(u"T3002503 T3002504"_s)),
                                        gruppe(u"Kontakt"_s, felder(u"T3002505"_s))})});
}

// A group's children, inside a `Tabelle` from 2023.
Kinder tabelle(bool mitTabelle, Kinder kinder)
{
    if (!mitTabelle)
        return kinder;
    return {immer(u"Tabelle"_s, std::move(kinder))};
}

Knoten kleinunternehmer(bool t)
{
    return block(
        Wann::Kleinunternehmer,
        {immer(u"Kleinuntern"_s, tabelle(t, felder(u"T3002301 T3002401"_s))),
         immer(u"Berech_USt"_s, tabelle(t, {immer(u"Verbl_USt"_s, felder(u"I3011101 I3011301"_s)),
                                            immer(u"Zahl_Erstatt"_s, felder(u"I3011401"_s))}))});
}

Knoten umsaetze(bool t)
{
    // From 2023 the free services stand in a group of their own.
    const auto unentgeltlich = [t](const QString &direkt, const QString &wertabgaben) {
        // Both lists become one run of fields directly in the calling group. The blank between
        // them is needed, or the last entry of one would merge with the first of the other.
        if (!t)
            return felder(direkt + u' ' + wertabgaben);
        return felder(direkt) + Kinder{gruppe(u"Unent_Wertabgaben"_s, felder(wertabgaben))};
    };
    // Built apart because its place depends on the year: before 2023 it is third, right after
    // Ums_erm, so it must be added before the remaining groups; from 2023 it follows the Tabelle
    // as its sibling.
    const Knoten andere = gruppe(u"Ums_and"_s, felder(u"G3005001 B3005002"_s));
    Kinder inTabelle = {
        gruppe(u"Ums_allg"_s,
               unentgeltlich(u"G3003303 B3003304"_s, u"G3003405 B3003406 G3003505 B3003506"_s)),
        gruppe(u"Ums_erm"_s,
               unentgeltlich(u"G3004401 B3004402"_s, u"G3003703 B3003704 G3003803 B3003804"_s)),
    };
    if (!t)
        inTabelle.push_back(andere);
    inTabelle = inTabelle +
                Kinder{gruppe(u"Ums_LuF"_s, felder(u"G3005201 G3005301 B3005302 G3005003 B3005004 "
                                                   u"G3005701 B3005702 G3005801"_s)),
                       gruppe(u"Wechs_Best_form"_s, felder(u"B3102901"_s)),
                       gruppe(u"Nachst_St_satz_Aend"_s, felder(u"B3005901"_s)),
                       immer(u"Ums_Sum"_s, felder(u"B3006001"_s))};
    if (!t)
        return immer(u"Umsaetze"_s, inTabelle);
    return immer(u"Umsaetze"_s, {immer(u"Tabelle"_s, inTabelle), andere});
}

Knoten steuerfrei(bool t)
{
    // These groups depend on their values: an amount in 3104902 alone brings in Ges_Ums,
    // Ohne_VoSt_Abz and Ums_stfrei but leaves Mit_VoSt_Abz out.
    return gruppe(u"Ums_stfrei"_s,
                  tabelle(t, {gruppe(u"Mit_VoSt_Abz"_s,
                                     {gruppe(u"Ig_Lfg"_s, felder(u"G3103301 G3103401 G3103501"_s)),
                                      gruppe(u"Ums_stfrei_weit"_s,
                                             felder(u"G3103801 T3103901 G3103902 G3104001 G3104101 "
                                                    u"G3104201"_s))}),
                              gruppe(u"Ohne_VoSt_Abz"_s,
                                     {gruppe(u"Nicht_Ges_Ums"_s,
                                             felder(u"G3104401 T3104501 G3104502 G3104601"_s)),
                                      gruppe(u"Ges_Ums"_s, felder(u"T3104901 G3104902"_s))})}));
}

Kinder anlageUR(bool t)
{
    // The sum groups are Immer inside a conditional group: with nothing but tax-free acquisitions,
    // Ig_Erw_Sum is still written, although its field is left out at zero. Ums_13b lists three
    // pairs of base and tax where the field format has five, because usteWerte puts several keys
    // together for this format.
    return {
        gruppe(u"Ig_Erw"_s,
               tabelle(t, {gruppe(u"Stfrei"_s, felder(u"G3100901"_s)),
                           gruppe(u"Stpfl"_s, felder(u"G3100902 B3100903 G3101301 B3101302 "
                                                     u"G3101303 B3101304 G3101401 B3101402"_s)),
                           immer(u"Ig_Erw_Sum"_s, felder(u"B3101501"_s))})),
        gruppe(u"Ig_Drei"_s,
               tabelle(t, {gruppe(u"Lfg_erst_Abn"_s, felder(u"G3101801"_s)),
                           gruppe(u"Lfg_letzt_Abn"_s, felder(u"G3101701 B3101702 G3102301 "
                                                             u"B3102302 G3102303 B3102304"_s)),
                           immer(u"Ig_Drei_Sum"_s, felder(u"B3102401"_s))})),
        gruppe(u"Ums_13b"_s,
               tabelle(t, felder(u"G3102205 B3102206 G3102307 B3102308 G3102503 B3102504"_s) +
                              Kinder{immer(u"Ums_13b_Sum"_s, felder(u"B3102601"_s))})),
        // The supplies taxed in other member states count for the condition without a field.
        gruppe(u"Erg_Ang_Ums"_s,
               tabelle(t, felder(u"G3105201 G3105301 G3105501 G3105702 G3105801 G3105901 "
                                 u"G3106001"_s)),
               Wann::Werte, {3105601}),
    };
}

Knoten vorsteuer(bool t)
{
    return gruppe(u"Abz_VoSt"_s,
                  tabelle(t, felder(u"B3006201 B3006301 B3006401 B3006502 B3006501 B3006601 "
                                    u"B3006701 B3006801"_s) +
                                 Kinder{immer(u"Abz_VoSt_Sum"_s, felder(u"B3006901"_s))}));
}

Knoten berichtigung15a()
{
    // The boxes are texts that exist only when ticked, so the section disappears when no box is
    // ticked and its amounts are zero. 3008401 and its free text 3008402 come from the same check
    // box.
    return gruppe(
        u"Ber_VoSt_15a"_s,
        {gruppe(u"Grdst_erstm_Verw"_s, felder(u"T3007301"_s)),
         gruppe(u"Aend_Verh"_s, felder(u"T3007601 T3008501 T3008601"_s)),
         gruppe(u"Grund_Aend_Verh"_s,
                felder(u"T3007801 T3007802 T3007803"_s) +
                    Kinder{gruppe(u"Nutz_aend"_s,
                                  felder(u"T3007901 T3008001 T3008202 T3008401 T3008402"_s))}),
         gruppe(u"VoSt_Ber_Betr"_s,
                felder(u"B3008701 B3008702 B3008801 B3008802 B3008803 B3008804"_s) +
                    Kinder{immer(u"VoSt_Ber_Betr_Sum"_s, felder(u"B3008901 B3008902"_s))})});
}

// 3009701 is computed before the sums that hold it but written after 3010201.
Knoten berechnung(bool t)
{
    return immer(
        u"Berech_USt"_s,
        tabelle(t, felder(u"B3009201 B3009401 B3009501 B3009502 B3009801 B3009901 B3010001 "
                          u"B3010201 B3009701 B3010301 B3010401 B3010501 B3010601"_s) +
                       Kinder{immer(u"Verbl_USt"_s, felder(u"I3011101 I3011301"_s)),
                              immer(u"Zahl_Erstatt"_s, felder(u"I3011401"_s))}));
}

// The element format; `berichtigtImmer` writes `Ber_Erkl` always with the 2021 marker 3000013,
// `t` adds the `Tabelle` levels of 2023.
UStELayout elementformat(int abJahr, bool berichtigtImmer, bool t)
{
    UStELayout l;
    l.abJahr = abJahr;
    // Without berichtigtImmer the group hangs on 3000601, which kopftexte stores only when kz110
    // is set.
    l.inhalt.push_back(berichtigtImmer ? immer(u"Ber_Erkl"_s, felder(u"T3000601 T3000013"_s))
                                       : gruppe(u"Ber_Erkl"_s, felder(u"T3000601"_s)));
    l.inhalt.push_back(allgemein());
    l.inhalt.push_back(kleinunternehmer(t));
    // The conditions of the two taxation blocks exclude each other, so 3011101, 3011301 and
    // 3011401 can stand in both and still be written once.
    l.inhalt.push_back(
        block(Wann::Regelbesteuerung, Kinder{umsaetze(t), steuerfrei(t)} + anlageUR(t) +
                                          Kinder{vorsteuer(t), berichtigung15a(), berechnung(t)}));
    return l;
}

// --- Field format ---------------------------------------------------------------------------

// The field format; `ab2018` drops the Anlage UR marks, the date and the settlement wish of the
// head and writes the Anlage UR fields always; `besteuerungsart` adds 3002203.
UStELayout feldformat(int abJahr, bool ab2018, bool besteuerungsart)
{
    UStELayout l;
    l.abJahr = abJahr;
    l.feldformat = true;
    // The pieces added below begin with a blank because felder separates entries by blanks;
    // without it "T3001301" and "T3002203" would become one entry without a valid number. Where a
    // piece is added is where its fields stand in the document.
    QString kopf = u"T3000901 T3000902 T3001001 T3001101 T3001201 T3001202 T3001301"_s;
    if (besteuerungsart)
        kopf += u" T3002203"_s;
    kopf += u" T3002501 T3002502 T3002503 T3002504 T3002505 T3000601 T3000013"_s;
    if (!ab2018)
        kopf += u" T3002601 T3002701 T3002901 T3001701"_s;
    l.inhalt = felder(kopf);
    l.inhalt.push_back(
        block(Wann::Kleinunternehmer, felder(u"T3002301 T3002401 I3011101 I3011401"_s)));
    // Neighbouring literals join into one string, so each piece but the last must end with a
    // blank. 3009701 stands in the order of the numbers here, while berechnung puts it after
    // 3010201.
    const Kinder regel = felder(
        // Turnovers.
        u"G3003303 B3003304 G3003405 B3003406 G3003505 B3003506 G3004401 B3004402 G3003703 "
        u"B3003704 G3003803 B3003804 G3005001 B3005002 G3005201 G3005301 B3005302 G3005003 "
        u"B3005004 G3005701 B3005702 G3005801 B3102901 G3002801 B3005901 B3006001 "
        // Input tax.
        u"B3006201 B3006301 B3006401 B3006502 B3006501 B3006601 B3006701 B3006801 B3006901 "
        // § 15a.
        u"T3007301 T3007601 T3008501 T3008601 T3007801 T3007802 T3007803 T3007901 T3008001 "
        u"T3008202 T3008401 T3008402 "
        u"B3008701 B3008702 B3008801 B3008802 B3008803 B3008804 B3008901 B3008902 "
        // Tax computation.
        u"B3009201 B3009401 B3009501 B3009502 B3009701 B3009801 B3009901 B3010001 B3010201 "
        u"B3010301 B3010401 B3010501 B3010601 I3011101 I3011301 I3011401"_s);
    const Kinder ur = felder(
        // Acquisitions, triangular trade, reverse charge.
        u"G3100901 G3100902 B3100903 G3101301 B3101302 G3101303 B3101304 G3101401 B3101402 "
        u"B3101501 "
        u"G3101801 G3101701 B3101702 G3102301 B3102302 G3102303 B3102304 B3102401 "
        u"G3102205 B3102206 G3102203 B3102204 G3102307 B3102308 G3102505 B3102506 G3102503 "
        u"B3102504 B3102601 "
        // Tax-free and supplementary turnovers.
        u"G3103301 G3103401 G3103501 G3103801 T3103901 G3103902 G3104001 G3104101 G3104201 "
        u"G3104401 T3104501 G3104502 G3104601 T3104801 G3104802 T3104901 G3104902 G3105001 "
        u"G3105201 G3105301 G3105302 G3105501 G3105601 G3105702 G3105801 G3105901 "
        u"G3106001"_s);
    // Up to 2017 the Anlage UR fields follow only when the Anlage UR is marked as enclosed.
    const Knoten urBlock = ab2018 ? block(Wann::Immer, ur) : block(Wann::NurWeitere, ur, {3002601});
    // The Anlage UR block lies inside the one for regular taxation, so both conditions must hold.
    // In the layout of 2012 the inner one looks at the text 3002601, which kopftexte sets only
    // when urBei is true.
    l.inhalt.push_back(block(Wann::Regelbesteuerung, regel + Kinder{urBlock}));
    return l;
}

} // namespace

const UStELayout &usteLayout(int jahr)
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. The entries must ascend by abJahr, because the search runs from the back.
    static const std::vector<UStELayout> layouts = {
        feldformat(2012, false, false),    feldformat(2018, true, false),
        feldformat(2019, true, true),      elementformat(2021, true, false),
        elementformat(2022, false, false), elementformat(2023, false, true),
    };
    // The first hit from the back is the newest layout that has already begun: 2020 passes over
    // 2023, 2022 and 2021 and gets 2019, and 2025 gets 2023.
    const auto it = std::find_if(layouts.rbegin(), layouts.rend(),
                                 [jahr](const UStELayout &l) { return l.abJahr <= jahr; });
    // A year before 2012, including the 0 of a return without a chosen year, gets the layout of
    // 2012.
    return it == layouts.rend() ? layouts.front() : *it;
}

} // namespace zelto::elster
