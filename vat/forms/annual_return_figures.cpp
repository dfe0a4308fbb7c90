/*
 * Computes the amounts of the annual VAT return from the figures of the VAT matrix. A table
 * describes the turnover rows, and the section's tax total is summed from that same table, so
 * printed rows and total cannot drift apart. Input taxes are limited by their counterpart taxes
 * before they are added up. `jahresberechnung` brings these sums together with the § 15a
 * corrections and the prepayments, and derives each subtotal from the ones before it.
 */
#include "vat/forms/annual_return_figures.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "vat/forms/advance_return_fields.h"

namespace zelto::vatforms {

using namespace Qt::Literals::StringLiterals;

namespace {

// A row with a fixed rate takes one slot, because its tax is recomputed as rate times base;
// bookings of another slot would be taxed at the wrong rate.
Umsatzzeile mitSatz(int zeile, int kz, std::initializer_list<int> keys, int slot, double satz,
                    const QString &satztext)
{
    return {zeile, kz, 0, schluessel(keys), saetze({slot}), true, Steuerart::Satz, satz, satztext};
}

// The slots may mix several rates, so no single rate could be applied and the booked taxes are
// added instead.
Umsatzzeile gebucht(int zeile, int kzBasis, int kzSteuer, std::initializer_list<int> keys,
                    const TUStSatzSet &slots)
{
    return {zeile, kzBasis, kzSteuer, schluessel(keys), slots, true, Steuerart::Gebucht, 0, {}};
}

Umsatzzeile nurBasis(int zeile, int kz, std::initializer_list<int> keys)
{
    return {zeile, kz, 0, schluessel(keys), alleSaetze(), true, Steuerart::Keine, 0, {}};
}

// Has no base of its own: `basis` is false and the Kennzahl goes into the tax field.
Umsatzzeile nurAbzug(int zeile, int kz, int key)
{
    return {zeile, 0, kz, schluessel({key}), alleSaetze(), false, Steuerart::Abzuziehen, 0, {}};
}

// The sum of the pairs, each pair at 19 %, at 7 % and with its booked taxes at other rates.
double paarsteuer(const FormFigures &f, std::initializer_list<std::initializer_list<int>> paare)
{
    // Slots 3 and 4 are recomputed, slots 1 and 2 keep their booked taxes, and no slot is read
    // twice. A pair with a base of 1000 in slot 3 and a booked tax of 77 in slot 1 gives 190 + 77
    // = 267.
    double summe = 0;
    for (const auto &paar : paare) {
        const TUStSchlSet s = schluessel(paar);
        summe += f.getst(s, saetze({3}), 0.19) + f.getst(s, saetze({4}), 0.07) +
                 f.getst(s, saetze({1, 2}));
    }
    return summe;
}

} // namespace

double Umsatzzeile::basiswert(const FormFigures &f) const
{
    return basis ? f.getbm(schluessel, saetze) : 0;
}

double Umsatzzeile::steuerwert(const FormFigures &f) const
{
    switch (steuerart) {
    case Steuerart::Keine:
        return 0;
    case Steuerart::Satz:
        return f.getst(schluessel, saetze, satz);
    case Steuerart::Gebucht:
        return f.getst(schluessel, saetze);
    case Steuerart::Abzuziehen:
        // Turned negative so that the plain sum over the rows deducts it: a booked tax of 190
        // lowers the total by 190.
        return -f.getst(schluessel, saetze);
    }
    return 0;
}

const std::vector<Umsatzzeile> &umsatzzeilen()
{
    static const std::vector<Umsatzzeile> zeilen = {
        mitSatz(33, 177, {19, 24, 44, 69}, 3, 0.19, u"19"_s),
        mitSatz(34, 178, {20, 71}, 3, 0.19, u"19"_s),
        mitSatz(35, 179, {21, 22, 23, 70}, 3, 0.19, u"19"_s),
        mitSatz(36, 275, {19, 24, 44, 69}, 4, 0.07, u"7"_s),
        mitSatz(37, 195, {20, 71}, 4, 0.07, u"7"_s),
        mitSatz(38, 196, {21, 22, 23, 70}, 4, 0.07, u"7"_s),
        gebucht(42, 155, 156, {19, 20, 21, 22, 23, 24, 44, 69, 70, 71}, saetze({1, 2})),
        nurBasis(47, 777, {25}),
        gebucht(48, 255, 256, {66}, alleSaetze()),
        mitSatz(50, 344, {67}, 1, 0.083, u"8,3"_s),
        gebucht(51, 257, 258, {67}, saetze({2, 3, 4})),
        nurBasis(52, 361, {26}),
        nurAbzug(56, 317, 27),
        nurBasis(57, 367, {27}),
        nurAbzug(58, 319, 28),
    };
    return zeilen;
}

double umsatzsteuersumme(const FormFigures &f)
{
    double summe = 0;
    for (const Umsatzzeile &z : umsatzzeilen())
        summe += z.steuerwert(f);
    return summe;
}

double erwerbsteuer(const FormFigures &f)
{
    // Keys 16 and 18 are recomputed per rate, while key 17 adds its booked taxes of all slots.
    // Bases of 1000 in slot 3 and 200 in slot 4 give 190 + 14 = 204.
    const TUStSchlSet erwerb = schluessel({16, 18});
    return f.getst(erwerb, saetze({2}), 0.16) + f.getst(erwerb, saetze({3}), 0.19) +
           f.getst(erwerb, saetze({4}), 0.07) + f.getst(schluessel({17}), alleSaetze());
}

double dreiecksteuer(const FormFigures &f)
{
    return paarsteuer(f, {{63, 64}});
}

double steuer13b(const FormFigures &f)
{
    return paarsteuer(f, {{53, 73}, {54, 74}, {56, 76}, {79, 80}, {39, 55}});
}

double jahresgrenze(double wert, double grenze, int jahr)
{
    // With a tax of 300 and a limit of 190, the year 2009 keeps 300 and 2010 gets 190.
    return jahr <= 2009 ? wert : begrenzt(wert, grenze);
}

std::vector<Vorsteuerzeile> vorsteuerzeilen(const FormFigures &f, int jahr)
{
    const auto st = [&f](std::initializer_list<int> keys) {
        return f.getst(schluessel(keys), alleSaetze());
    };
    return {
        {62, 320, st({29})},
        {63, 761, jahresgrenze(st({30, 31}), erwerbsteuer(f), jahr)},
        {64, 762, st({32})},
        {65, 466, 0},
        {66, 467, jahresgrenze(st({72, 79}), steuer13b(f), jahr)},
        {67, 333, st({33})},
        {68, 334, st({34})},
        {69, 759, st({35})},
        {70, 760, st({62})},
    };
}

double vorsteuersumme(const FormFigures &f, int jahr)
{
    // Adds the values after their limits, so the total agrees with the printed lines.
    double summe = 0;
    for (const Vorsteuerzeile &z : vorsteuerzeilen(f, jahr))
        summe += z.wert;
    return summe;
}

double nachtraeglichAbziehbar(const Paragraph15aWerte &p15a, double waehrungsfaktor)
{
    return (p15a.naI + p15a.naM + p15a.naEM) * waehrungsfaktor;
}

double zurueckzuzahlen(const Paragraph15aWerte &p15a, double waehrungsfaktor)
{
    return (p15a.zuI + p15a.zuM + p15a.zuEM) * waehrungsfaktor;
}

// Steps:
// 1. a number in the prepayment field decides;
// 2. a cash-basis client: the turnovers of the tax accounts of keys 1 and 2 over the window of
//    the prepayment mode, and of key 40 over the year, debit less credit, negated;
// 3. any other: the booked taxes of keys 1 and 2 less those of key 40.
double vorauszahlungssoll(datamodule::TD_C1 &c1, const FormFigures &f, int jahr,
                          const Erklaerungseingaben &eingaben)
{
    using routines::sicheresdatum;
    // Step 1:
    if (const std::optional<double> feld = routines::zahlaustext(eingaben.vorauszahlungssoll))
        return -*feld;
    // Step 2:
    if (c1.isEA()) {
        const auto umsatz = [&c1](int schl, int von, int bis) {
            const int konto = c1.GetSteuerkonto(quint16(schl), 0);
            // A client without the tax account adds nothing, and the turnovers are not asked for.
            if (konto == 0 || !c1.Ktoexists(konto))
                return 0.0;
            // The call also fills the opening and closing balances; they stay out of the result,
            // which is the movement within the window.
            double anfang = 0, soll = 0, haben = 0, ende = 0;
            c1.getumsdata(konto, von, bis, anfang, soll, haben, ende, false, false);
            return soll - haben;
        };
        double saldo = 0;
        // The windows of the modes run one and three months into the next year.
        const int ersterMonat = eingaben.vorauszahlungen == 1   ? 2
                                : eingaben.vorauszahlungen == 2 ? 4
                                                                : 0;
        // Any mode other than 1 or 2 leaves the month at 0, and then key 40 alone counts.
        if (ersterMonat != 0) {
            const int von = sicheresdatum(jahr, ersterMonat, 1);
            // Going back one day from the first of the month avoids month lengths. For 2024, mode
            // 1 runs from 1 February 2024 to 31 January 2025, mode 2 from 1 April 2024 to 31 March
            // 2025.
            const int bis = sicheresdatum(jahr + 1, ersterMonat, 1) - 1;
            saldo += umsatz(1, von, bis) + umsatz(2, von, bis);
        }
        saldo += umsatz(40, sicheresdatum(jahr, 1, 1), sicheresdatum(jahr, 12, 31));
        // Payments are debits here, so 1000 paid becomes -1000 and lowers the closing amount when
        // it is added.
        return -saldo;
    }
    // Step 3:
    return f.getst(schluessel({1, 2}), alleSaetze()) - f.getst(schluessel({40}), alleSaetze());
}

Jahresberechnung jahresberechnung(datamodule::TD_C1 &c1, const FormFigures &f, int jahr,
                                  const Erklaerungseingaben &eingaben,
                                  const Paragraph15aWerte &p15a)
{
    // Only the prepayments need the client module; the other overload does the rest from the
    // figures alone.
    return jahresberechnung(f, jahr, p15a, vorauszahlungssoll(c1, f, jahr, eingaben));
}

Jahresberechnung jahresberechnung(const FormFigures &f, int jahr, const Paragraph15aWerte &p15a,
                                  double p)
{
    // The order matters, since each subtotal reads fields set above it. With c = 1000, e = 190, v
    // = 300, p = -500 and the rest 0, the subtotal is 1190, the remainder 890 and the closing
    // amount 390.
    Jahresberechnung j;
    j.c = umsatzsteuersumme(f);
    j.e = erwerbsteuer(f);
    j.t = dreiecksteuer(f);
    j.r = steuer13b(f);
    j.zu = zurueckzuzahlen(p15a, f.waehrungsfaktor());
    j.zwischensumme = j.c + j.e + j.t + j.r + j.zu;
    j.v = vorsteuersumme(f, jahr);
    j.na = nachtraeglichAbziehbar(p15a, f.waehrungsfaktor());
    j.verbleibend = j.zwischensumme - j.v - j.na;
    // Tax shown wrongly (§ 14c (1) UStG, key 50) or without right (§ 14c (2) UStG, key 52) is
    // owed like the advance return's Kz 69 counts it; both belong on the § 14c line. Kz 391 is
    // the small businesses' earlier periods, which no key books.
    j.kz318 = -f.getst(schluessel({50, 52}), alleSaetze());
    j.kz331 = -f.getst(schluessel({51}), alleSaetze());
    // Nothing here sets `kz391`, so it enters with its initial 0.
    j.umsatzsteuer = j.verbleibend + j.kz318 + j.kz331 + j.kz391;
    j.p = p;
    j.abschluss = j.umsatzsteuer + j.p;
    return j;
}

} // namespace zelto::vatforms
