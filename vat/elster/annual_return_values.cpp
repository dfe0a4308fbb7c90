/*
 * Collects the numbers and texts of the annual return in two maps keyed by field number. usteWerte
 * first stores the texts of the head and of § 15a, then takes amounts from the form lines, the
 * annual calculation and the keys of the form figures, and last overwrites the result of a small
 * business with zeros. Its sums read entries stored shortly before, so the order of the
 * assignments matters. Fields are filled whether or not the year's layout lists them; zahl and
 * vorhanden are the lookups for readers.
 */
#include "vat/elster/annual_return_values.h"

#include "core/routines/dates.h"
#include "vat/forms/annual_return_figures.h"
#include "vat/forms/form_figures.h"

#include <cmath>
#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace zelto::elster {

using vatforms::alleSaetze;
using vatforms::FormFigures;
using vatforms::saetze;
using vatforms::schluessel;

// A field that was never stored reads as 0, and the lookup does not add it to the map.
double UStEWerte::zahl(int feld) const
{
    const auto it = zahlen.find(feld);
    return it == zahlen.end() ? 0 : it->second;
}

// A text counts as soon as it is in the map, even when it is empty. For numbers the sign does not
// matter: -0.01 counts, 0.004 does not.
bool UStEWerte::vorhanden(int feld) const
{
    if (texte.contains(feld))
        return true;
    return std::abs(zahl(feld)) > 0.004;
}

namespace {

// The form lines of section C and the fields of their base and tax (0: none).
struct Umsatzfelder {
    int zeile;
    int basis;
    int steuer;
};
constexpr Umsatzfelder umsatzfelder[] = {
    {33, 3003303, 3003304}, {34, 3003405, 3003406}, {35, 3003505, 3003506}, {36, 3004401, 3004402},
    {37, 3003703, 3003704}, {38, 3003803, 3003804}, {42, 3005001, 3005002}, {47, 3005201, 0},
    {48, 3005301, 3005302}, {50, 3005003, 3005004}, {51, 3005701, 3005702}, {52, 3005801, 0},
    {56, 0, 3102901},       {57, 3002801, 0},       {58, 0, 3005901},
};

// The form lines of section D and their fields.
constexpr std::pair<int, int> vorsteuerfelder[] = {
    {62, 3006201}, {63, 3006301}, {64, 3006401}, {66, 3006502},
    {67, 3006501}, {68, 3006601}, {69, 3006701}, {70, 3006801},
};

// "1" for the accrual procedures, "2" for the cash procedures, "3" for any other.
QString besteuerungsart(int verfahren)
{
    switch (verfahren) {
    case 1:
    case 6:
    case 7:
        return u"1"_s;
    case 2:
    case 16:
    case 17:
        return u"2"_s;
    // Procedure 0, the small business, ends up here as well.
    default:
        return u"3"_s;
    }
}

// "Datum" read as a German date; today when it is none.
QString datumOderHeute(const QString &text, int heute)
{
    // A blank text is not parsed at all, and one that raises DateError falls back to the same day
    // number.
    int tag = heute;
    try {
        if (!text.trimmed().isEmpty())
            tag = routines::textdatum(text.trimmed());
    } catch (const routines::DateError &) {
        tag = heute;
    }
    return routines::datumttmmjjjj(tag);
}

// An empty text stored by wennGefuellt stays absent, while a direct assignment makes the field
// present even when its text is empty. Which of the two a field uses therefore decides whether
// vorhanden reports it and whether a group that depends on it is written.
void kopftexte(const UStEAngaben &a, UStEWerte &w)
{
    const vatforms::Erklaerungseingaben &e = a.erklaerung;
    const Mandantenangaben &m = a.mandant;
    const auto wennGefuellt = [&w](int feld, const QString &text) {
        if (!text.isEmpty())
            w.texte[feld] = text;
    };
    wennGefuellt(3000401, m.identifikationsnummer);
    w.texte[3000901] = e.name;
    wennGefuellt(3000902, e.firma);
    wennGefuellt(3001001, e.art);
    w.texte[3001101] = m.strasse;
    w.texte[3001201] = m.plz + u' ' + m.ort;
    w.texte[3001206] = m.plz;
    w.texte[3001207] = m.ort;
    wennGefuellt(3001202, m.telefon);
    wennGefuellt(3001301, m.email);
    w.texte[3002203] = besteuerungsart(a.ustVerfahren);
    if (e.berater) {
        w.texte[3002501] = m.beraterName1;
        w.texte[3002502] = m.beraterName2;
        w.texte[3002503] = m.beraterStrasse;
        w.texte[3002504] = m.beraterOrt;
        w.texte[3002505] = m.beraterTelefon;
    }
    if (e.kz110)
        w.texte[3000601] = u"1"_s;
    w.texte[3000013] = u"X"_s;
    // Exactly one of the two marks is set. 3002601 also switches on the Anlage UR fields in the
    // layout of 2012, so it has an effect beyond its own field.
    w.texte[a.urBei ? 3002601 : 3002701] = u"X"_s;
    w.texte[3002901] = datumOderHeute(e.datum, a.heute);
    if (e.kz129)
        w.texte[3001701] = u"1"_s;
    w.texte[3002301] = e.umsatzVJ;
    w.texte[3002401] = e.umsatzDJ;
}

// The positions in checkBox do not follow the field numbers, and boxes 5 and 6 share 3008202. The
// first table writes "1", the second "X". A box that is not ticked stores nothing, so its group
// can be left out.
void p15atexte(const vatforms::Paragraph15aWerte &p, UStEWerte &w)
{
    const auto &cb = p.checkBox;
    const std::pair<int, bool> felder[] = {
        {3007301, cb[9]},
        {3007601, cb[10]},
        {3008501, cb[11]},
        {3008601, cb[12]},
    };
    for (const auto &[feld, an] : felder) {
        if (an)
            w.texte[feld] = u"1"_s;
    }
    const std::pair<int, bool> gruende[] = {
        {3007801, cb[1]}, {3007802, cb[2]},          {3007803, cb[7]}, {3007901, cb[3]},
        {3008001, cb[4]}, {3008202, cb[5] || cb[6]}, {3008401, cb[8]},
    };
    for (const auto &[feld, an] : gruende) {
        if (an)
            w.texte[feld] = u"X"_s;
    }
    if (cb[8])
        w.texte[3008402] = p.text;
}

} // namespace

// Steps:
//   1. the texts of the head, the small-business turnovers and the § 15a boxes;
//   2. sections C and D of the form and the calculation of section F;
//   3. acquisitions, triangular trade and reverse charge, each with its own tax sum;
//   4. the tax-free and supplementary turnovers with their paragraph texts;
//   5. the § 15a amounts in the workbench's currency;
//   6. a small business files zero taxes.
UStEWerte usteWerte(const UStEAngaben &a, const FormFigures &f, bool feldformat)
{
    UStEWerte w;
    auto &z = w.zahlen;
    const auto bm = [&f](std::initializer_list<int> keys, const vatforms::TUStSatzSet &s) {
        return f.getbm(schluessel(keys), s);
    };
    const auto st = [&f](std::initializer_list<int> keys, const vatforms::TUStSatzSet &s,
                         double satz = 0) { return f.getst(schluessel(keys), s, satz); };
    const vatforms::TUStSatzSet alle = alleSaetze();
    // Step 1:
    kopftexte(a, w);
    p15atexte(a.p15a, w);
    // Step 2:
    for (const vatforms::Umsatzzeile &zeile : vatforms::umsatzzeilen()) {
        for (const Umsatzfelder &u : umsatzfelder) {
            if (u.zeile != zeile.zeile)
                continue;
            if (u.basis != 0)
                z[u.basis] = zeile.basiswert(f);
            if (u.steuer != 0)
                z[u.steuer] = zeile.steuerwert(f);
        }
    }
    for (const vatforms::Vorsteuerzeile &zeile : vatforms::vorsteuerzeilen(f, a.jahr)) {
        for (const auto &[formzeile, feld] : vorsteuerfelder) {
            if (formzeile == zeile.zeile)
                z[feld] = zeile.wert;
        }
    }
    // Computed once and used again in step 5, so fields that state the same figure agree, such as
    // 3006001 with 3009201 and 3006901 with 3009901.
    const vatforms::Jahresberechnung j =
        vatforms::jahresberechnung(f, a.jahr, a.p15a, a.vorauszahlungssoll);
    z[3006001] = j.c;
    z[3006901] = j.v;
    z[3009201] = j.c;
    z[3009401] = j.e;
    z[3009501] = j.t;
    z[3009502] = j.r;
    z[3009701] = j.zu;
    z[3009801] = j.zwischensumme;
    z[3009901] = j.v;
    z[3010001] = j.na;
    z[3010201] = j.verbleibend;
    z[3010301] = j.kz318;
    z[3010401] = j.kz331;
    z[3010501] = j.kz391;
    z[3010601] = j.umsatzsteuer;
    z[3011101] = j.umsatzsteuer;
    // Filed with the opposite sign of the calculation: -1200 in j.p becomes 1200.
    z[3011301] = -j.p;
    z[3011401] = j.abschluss;
    // Step 3:
    const vatforms::TUStSatzSet s12 = saetze({1, 2});
    // Acquisitions and triangular trade are split by rate set: s3 goes with 0.19, s4 with 0.07,
    // and s12 is asked for its tax without a given rate.
    const vatforms::TUStSatzSet s3 = saetze({3});
    const vatforms::TUStSatzSet s4 = saetze({4});
    z[3100901] = bm({15}, alle);
    z[3100902] = bm({16, 18}, s3);
    z[3100903] = st({16, 18}, s3, 0.19);
    z[3101301] = bm({16, 18}, s4);
    z[3101302] = st({16, 18}, s4, 0.07);
    z[3101303] = bm({16, 18}, s12);
    z[3101304] = st({16, 18}, s12);
    z[3101401] = bm({17}, alle);
    z[3101402] = st({17}, alle);
    // The four taxes must be stored before this line. Reading a missing entry with [] adds it as
    // 0, so a sum moved further up would come out too low without any error.
    z[3101501] = z[3100903] + z[3101302] + z[3101304] + z[3101402];
    z[3101801] = bm({61}, alle);
    z[3101701] = bm({63, 64}, s3);
    z[3101702] = st({63, 64}, s3, 0.19);
    z[3102301] = bm({63, 64}, s4);
    z[3102302] = st({63, 64}, s4, 0.07);
    z[3102303] = bm({63, 64}, s12);
    z[3102304] = st({63, 64}, s12);
    z[3102401] = z[3101702] + z[3102302] + z[3102304];
    z[3102307] = bm({54, 74}, alle);
    z[3102308] = st({54, 74}, alle, 0.19);
    // Both branches cover the same ten keys besides 54 and 74, split into four pairs here and two
    // groups of four below. Each sum must list exactly the taxes of its own branch: 3102204 and
    // 3102506 are not stored for the element format.
    if (feldformat) {
        z[3102205] = bm({79, 80}, alle);
        z[3102206] = st({79, 80}, alle, 0.19);
        z[3102203] = bm({53, 73}, alle);
        z[3102204] = st({53, 73}, alle, 0.19);
        z[3102505] = bm({39, 55}, alle);
        z[3102506] = st({39, 55}, alle, 0.19);
        z[3102503] = bm({56, 76}, alle);
        z[3102504] = st({56, 76}, alle, 0.19);
        z[3102601] = z[3102206] + z[3102204] + z[3102308] + z[3102506] + z[3102504];
    } else {
        z[3102205] = bm({53, 73, 79, 80}, alle);
        z[3102206] = st({53, 73, 79, 80}, alle, 0.19);
        z[3102503] = bm({39, 55, 56, 76}, alle);
        z[3102504] = st({39, 55, 56, 76}, alle, 0.19);
        z[3102601] = z[3102206] + z[3102308] + z[3102504];
    }
    // Step 4:
    const vatforms::AnlageURWerte &ur = a.anlageUR;
    const std::pair<int, int> basen[] = {
        {3103301, 6},  {3103401, 7},  {3103501, 8},  {3103801, 9},  {3103902, 10}, {3104001, 11},
        {3104101, 12}, {3104401, 13}, {3104502, 14}, {3104802, 68}, {3105001, 68}, {3105201, 44},
        {3105301, 78}, {3105302, 77}, {3105501, 24}, {3105801, 75}, {3106001, 49},
    };
    for (const auto &[feld, key] : basen)
        z[feld] = f.getbm(schluessel({key}), alle);
    z[3105901] = bm({46, 48}, alle);
    z[3104201] = z[3103801] + z[3103902] + z[3104001] + z[3104101];
    z[3104601] = z[3104401] + z[3104502];
    z[3105601] = ur.e4;
    z[3105702] = ur.e3;
    // The flag governs the amount and its text 3104901 together. With e10 at -50 the field format
    // gets 0 and no text, the element format -50 and the text.
    const bool e10schreiben = feldformat ? ur.e10 > 0 : ur.e10 != 0;
    z[3104902] = e10schreiben ? ur.e10 : 0;
    struct Absatztext {
        int feld;
        bool schreiben;
        std::size_t edit;
    };
    const Absatztext absatztexte[] = {
        {3103901, z[3103902] != 0, 1},
        {3104501, z[3104502] != 0, 6},
        {3104801, z[3104802] != 0, 7},
        {3104901, e10schreiben, 9},
    };
    // A paragraph text is stored only beside its amount: one entered without an amount is dropped,
    // and an empty one leaves the field absent.
    for (const Absatztext &t : absatztexte) {
        if (t.schreiben && !ur.edit[t.edit].isEmpty())
            w.texte[t.feld] = ur.edit[t.edit];
    }
    // Step 5:
    const double faktor = f.waehrungsfaktor();
    const vatforms::Paragraph15aWerte &p = a.p15a;
    z[3008701] = p.naI * faktor;
    z[3008702] = p.zuI * faktor;
    z[3008801] = p.naM * faktor;
    z[3008802] = p.zuM * faktor;
    z[3008803] = p.naEM * faktor;
    z[3008804] = p.zuEM * faktor;
    // Taken from the calculation and not multiplied by faktor here, so they equal 3010001 and
    // 3009701.
    z[3008901] = j.na;
    z[3008902] = j.zu;
    // Step 6:
    w.kleinunternehmer = a.ustVerfahren == 0;
    // Has to come after step 2, which stored the regular result in these fields. The other numbers
    // stay in the map; the layouts keep them out through their block for regular taxation.
    if (w.kleinunternehmer) {
        for (const int feld : {3011101, 3011301, 3011401})
            z[feld] = 0;
    }
    return w;
}

} // namespace zelto::elster
