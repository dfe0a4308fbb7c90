#include "vat/forms/advance_return_fields.h"

#include <algorithm>
#include <cmath>

namespace zelto::vatforms {

namespace {

// Taxable domestic turnover and intra-Community acquisitions.
const std::initializer_list<int> K1 = {19, 20, 21, 22, 23, 24, 44, 69, 70, 71};
const std::initializer_list<int> K2 = {16, 18};

Summand B(std::initializer_list<int> keys, TUStSatzSet slots = alleSaetze())
{
    return {schluessel(keys), slots, 0, 1};
}

Summand T(std::initializer_list<int> keys, TUStSatzSet slots = alleSaetze(), double satz = 0,
          int vorzeichen = 1)
{
    return {schluessel(keys), slots, satz, vorzeichen};
}

// A row of base and tax over the same keys and slots.
Feldzeile paar(int kzBasis, int kzSteuer, std::initializer_list<int> keys, TUStSatzSet slots,
               double satz, Anteil anteil, int von = 0, int bis = 9999)
{
    return {kzBasis, kzSteuer, von, bis, {B(keys, slots)}, {T(keys, slots, satz)}, anteil};
}

// A row of a base alone.
Feldzeile basis(int kz, std::initializer_list<int> keys, int von = 0, int bis = 9999)
{
    return {kz, 0, von, bis, {B(keys)}, {}, Anteil::Keiner};
}

// A row of a tax alone.
Feldzeile steuer(int kz, std::vector<Summand> terme, Anteil anteil, Grenze grenze = Grenze::Keine)
{
    return {0, kz, 0, 9999, {}, std::move(terme), anteil, grenze};
}

std::vector<Feldzeile> tabelle()
{
    std::vector<Feldzeile> t;
    // Page 1: turnovers and acquisitions.
    t.push_back(basis(41, {6}));
    t.push_back(basis(44, {7}));
    t.push_back(basis(49, {8}));
    t.push_back(basis(43, {9, 10, 11}));
    t.push_back(basis(48, {13, 14, 68}));
    // Up to 2006 the standard rate was 16 % (slot 2), "other rates" slot 1 alone.
    t.push_back(paar(81, 0, K1, saetze({2}), 0.16, Anteil::Umsatzsteuer, 0, 2006));
    t.push_back(paar(81, 0, K1, saetze({3}), 0.19, Anteil::Umsatzsteuer, 2007));
    t.push_back(paar(86, 0, K1, saetze({4}), 0.07, Anteil::Umsatzsteuer));
    t.push_back(paar(35, 36, K1, saetze({1}), 0, Anteil::Umsatzsteuer, 0, 2006));
    t.push_back(paar(35, 36, K1, saetze({1, 2}), 0, Anteil::Umsatzsteuer, 2007));
    t.push_back(basis(77, {25}));
    t.push_back(paar(76, 80, {66, 67}, alleSaetze(), 0, Anteil::Umsatzsteuer));
    t.push_back(basis(91, {15}));
    t.push_back(paar(89, 0, K2, saetze({3}), 0.19, Anteil::Erwerbsteuer));
    t.push_back(paar(93, 0, K2, saetze({4}), 0.07, Anteil::Erwerbsteuer));
    t.push_back(paar(95, 98, K2, saetze({1, 2}), 0, Anteil::Erwerbsteuer));
    // New vehicles: an acquisition too, whose deduction (key 31) lies in Kennzahl 61.
    t.push_back(paar(94, 96, {17}, alleSaetze(), 0, Anteil::Erwerbsteuer));
    t.push_back(basis(42, {61}));
    t.push_back(basis(60, {77, 78}, 0, 2011));
    t.push_back(basis(68, {77}, 2012, 2018));
    t.push_back(basis(60, {78}, 2012, 2018));
    t.push_back(basis(60, {77, 78}, 2019));
    t.push_back(basis(21, {45, 46, 47, 48}));
    t.push_back(basis(45, {49, 75}));
    // Page 2: the recipient owes the tax (§ 13b).
    const Anteil s13b = Anteil::Steuerschuld13b;
    t.push_back(paar(46, 47, {79, 80}, alleSaetze(), 0, s13b));
    t.push_back(paar(52, 53, {53, 73}, alleSaetze(), 0, s13b, 0, 2018));
    t.push_back(paar(73, 74, {54, 74}, alleSaetze(), 0, s13b));
    t.push_back(paar(78, 79, {39, 55}, alleSaetze(), 0, s13b, 2012, 2018));
    t.push_back(paar(84, 85, {39, 55, 56, 76}, alleSaetze(), 0, s13b, 0, 2011));
    t.push_back(paar(84, 85, {56, 76}, alleSaetze(), 0, s13b, 2012, 2018));
    t.push_back(paar(84, 85, {39, 53, 55, 56, 73, 76}, alleSaetze(), 0, s13b, 2019));
    // Tax on a change of taxation and on advance payments: an owed tax is booked as credit.
    t.push_back(steuer(65, {T({27, 28}, alleSaetze(), 0, -1)}, Anteil::Umsatzsteuer));
    // Input taxes.
    const Anteil vst = Anteil::Vorsteuer;
    t.push_back(steuer(66, {T({29, 62})}, vst));
    t.push_back(steuer(61, {T({30, 31})}, vst, Grenze::Erwerbsteuer));
    t.push_back(steuer(62, {T({32})}, vst));
    t.push_back(steuer(67, {T({72, 79})}, vst, Grenze::Steuer13b));
    t.push_back(steuer(63, {T({33, 34})}, vst));
    t.push_back(steuer(64, {T({57})}, vst));
    t.push_back(steuer(59, {T({35})}, vst));
    // Other taxes owed: the last buyer of a triangular deal (positive) and the taxes booked as
    // credit on their accounts (§ 14c, § 6a, § 17, § 25b).
    t.push_back(steuer(69, {T({63}), T({36, 37, 38, 49, 50, 51, 52}, alleSaetze(), 0, -1)},
                       Anteil::Umsatzsteuer));
    Feldzeile sondervorauszahlung = steuer(39, {T({40})}, vst);
    sondervorauszahlung.nurJahresende = true;
    t.push_back(sondervorauszahlung);
    return t;
}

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
    return std::fabs(wert) > 0.004;
}

} // namespace

const std::vector<Feldzeile> &voranmeldungsfelder()
{
    static const std::vector<Feldzeile> felder = tabelle();
    return felder;
}

const Feldzeile *voranmeldungszeile(int kennzahl, int jahr)
{
    for (const Feldzeile &z : voranmeldungsfelder()) {
        if (z.gilt(jahr) && (z.kzBasis == kennzahl || z.kzSteuer == kennzahl))
            return &z;
    }
    return nullptr;
}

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
    const bool jahresende = zeitraum == 12 || zeitraum == 44;
    // Step 1:
    for (const Feldzeile &z : voranmeldungsfelder()) {
        if (!z.gilt(jahr))
            continue;
        Zeilenwert zw{&z, summe(figures, z.basis, false), 0};
        if (!z.nurJahresende || jahresende)
            zw.steuer = summe(figures, z.steuer, true);
        if (z.anteil == Anteil::Erwerbsteuer)
            w.grenzeErwerbsteuer += zw.steuer;
        else if (z.anteil == Anteil::Steuerschuld13b)
            w.grenze13b += zw.steuer;
        w.zeilen.push_back(zw);
    }
    // Step 2:
    for (Zeilenwert &zw : w.zeilen) {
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
        default:
            w.kz83 += zw.steuer;
        }
    }
    return w;
}

std::vector<Feldwert> Voranmeldungswerte::felder() const
{
    std::vector<Feldwert> result;
    for (const Zeilenwert &zw : zeilen) {
        if (zw.zeile->kzBasis != 0)
            result.push_back({zw.zeile->kzBasis, zw.basis, true, nichtNull(zw.basis)});
        if (zw.zeile->kzSteuer != 0) {
            const bool schreiben =
                zw.zeile->kzBasis != 0 ? nichtNull(zw.basis) : nichtNull(zw.steuer);
            result.push_back({zw.zeile->kzSteuer, zw.steuer, false, schreiben});
        }
    }
    result.push_back({83, kz83, false, true});
    std::sort(result.begin(), result.end(),
              [](const Feldwert &a, const Feldwert &b) { return a.kennzahl < b.kennzahl; });
    return result;
}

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
    if (kennzahl == 83)
        return kz83;
    const Zeilenwert *zw = zeile(kennzahl);
    if (!zw)
        return 0;
    return zw->zeile->kzBasis == kennzahl ? zw->basis : zw->steuer;
}

} // namespace zelto::vatforms
