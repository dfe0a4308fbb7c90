// The VAT type of an account pair (`getkombiustart`) and the EU member-state index.
//
// The type's low byte is the kind: 0 no VAT, 2 input tax, 3 output tax due only on payment,
// 4 output tax, 5 payment under a cash-basis procedure, 6 payment under the deduction procedure,
// 7 / 8 payment of a down payment made / received; a fixed-asset purchase paid through a
// settlement account gives 2 + the settlement account's land status. The high byte is the
// business partner's land status (kinds 2 to 5) or the number of sides under the deduction
// procedure proper (kind 6).
//
// Also `checkreadonly`: the columns of a journal row that its account pair locks.

#include "core/datamodule/vat_type.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"

#include "platform/db/database.h"
#include "platform/db/day_number.h"
#include "platform/db/query.h"

#include <QDate>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// Kinds that never carry VAT (system and special accounts).
bool ohneUst(int ktoart)
{
    return ktoart == 0 || (ktoart >= 7 && ktoart <= 10) || (ktoart >= 12 && ktoart <= 20);
}

bool istIstVersteuerung(quint8 verfahren)
{
    return verfahren == 2 || verfahren == 16 || verfahren == 17;
}

double tag(int y, int m, int d)
{
    return db::dayNumber(QDate(y, m, d));
}

const QStringList &eulandcodes()
{
    static const QStringList codes = {
        u"BE"_s, u"BG"_s, u"CZ"_s, u"DK"_s, u"DE"_s, u"EE"_s, u"EL"_s, u"ES"_s, u"FR"_s, u"HR"_s,
        u"IE"_s, u"IT"_s, u"CY"_s, u"LV"_s, u"LT"_s, u"LU"_s, u"HU"_s, u"MT"_s, u"NL"_s, u"AT"_s,
        u"PL"_s, u"PT"_s, u"RO"_s, u"SI"_s, u"SK"_s, u"FI"_s, u"SE"_s, u"UK"_s};
    return codes;
}

} // namespace

int eulandindex(const QString &kfz)
{
    return int(eulandcodes().indexOf(kfz)) + 1;
}

bool isEuRateRow(int art, double ab, const QString &descr)
{
    const QString d = descr.trimmed();
    return art >= 201 && art <= 228 && ab > 0 && d != u"Kostenstelle"_s &&
           d != u"Kostenart, -stelle"_s;
}

namespace {

// The account as `K` holds it, read through the table component, which stays on it.
std::optional<Kontodaten> kontoAusK(db::Table &K, int nr)
{
    if (!K.findKey({nr}))
        return std::nullopt;
    const auto ganz = [&K](const QString &name) { return K.fieldByName(name).asInteger(); };
    const auto wahr = [&K](const QString &name) { return K.fieldByName(name).asBoolean(); };
    return Kontodaten{nr,
                      qint16(ganz(u"Ktoart"_s)),
                      qint16(ganz(u"Kalkulation"_s)),
                      ganz(u"Vkto"_s),
                      qint16(ganz(u"Isvkto"_s)),
                      qint16(ganz(u"Ustart"_s)),
                      qint16(ganz(u"Ustvorgabe"_s)),
                      qint16(ganz(u"Landstatus"_s)),
                      K.fieldByName(u"Ustidnr"_s).asString(),
                      qint16(ganz(u"Abzugsverfahren"_s)),
                      wahr(u"Barzahlung"_s),
                      wahr(u"Zahlung"_s),
                      wahr(u"Vstanzahlung"_s),
                      wahr(u"Ustanzahlung"_s),
                      wahr(u"Anlage"_s),
                      ganz(u"Bilpos"_s),
                      K.fieldByName(u"Kostenstelle"_s).asString()};
}

} // namespace

quint16 TD_C1::getkombiustart(double datum, int k1, int k2, quint8 verfahren, quint16 &vg,
                              qint16 &bmimhaben, qint16 &erfart, QString &erfvg)
{
    return kombiustart(datum, k1, k2, verfahren, vg, bmimhaben, erfart, erfvg,
                       [this](int nr) { return kontoAusK(K, nr); });
}

quint16 TD_C1::kombiustartAusCache(double datum, int k1, int k2, quint8 verfahren, quint16 &vg,
                                   qint16 &bmimhaben, qint16 &erfart, QString &erfvg)
{
    return kombiustart(datum, k1, k2, verfahren, vg, bmimhaben, erfart, erfvg,
                       [this](int nr) -> std::optional<Kontodaten> {
                           const Kontodaten *konto = kontodaten(nr);
                           return konto ? std::optional<Kontodaten>(*konto) : std::nullopt;
                       });
}

quint16 TD_C1::kombiustart(double datum, int k1, int k2, quint8 verfahren, quint16 &vg,
                           qint16 &bmimhaben, qint16 &erfart, QString &erfvg,
                           const std::function<std::optional<Kontodaten>(int)> &konto)
{
    vg = 0;
    bmimhaben = 0;
    erfart = 0;
    erfvg.clear();
    kto.fill(KtoEintrag{});
    QString verbraucherland;
    bool nichtZugelassen = false;

    // One side. `Ende` ends the classification with type 0; `NichtZugelassen` (credit side
    // only) leaves the rest of the entry as reset.
    enum class Seite { Gelesen, Ende, NichtZugelassen };
    const auto lesen = [&](int nr, KtoEintrag &eintrag, bool haben) {
        const std::optional<Kontodaten> k = konto(nr);
        if (!k)
            return Seite::Ende;
        const int ktoart = k->ktoart;
        if (ohneUst(ktoart))
            return Seite::Ende;
        if (ktoart == 3) {
            // A two-letter "VAT ID" is the country of a consumer (one-stop-shop sales); two
            // consumer accounts cancel out.
            if (k->ustidnr.size() == 2 && datum >= tag(2015, 1, 1))
                verbraucherland = haben && !verbraucherland.isEmpty() ? QString() : k->ustidnr;
            erfvg = k->kostenstelle;
            if (erfvg.isEmpty())
                erfvg = u"A0S0"_s;
        }
        const bool eigenerStatusNull = k->ustart == 0;
        if (haben && (nichtZugelassen || eigenerStatusNull)) {
            nichtZugelassen = true;
            eintrag.Ktoart = qint16(ktoart);
            return Seite::NichtZugelassen;
        }
        nichtZugelassen = nichtZugelassen || eigenerStatusNull;
        eintrag.Landstatus = k->landstatus;
        eintrag.Abzugsverfahren = k->abzugsverfahren;
        eintrag.Bilpos = k->bilpos;
        // Kind, rate key, VAT status and flags come from the summary account when there is one.
        std::optional<Kontodaten> quelle = k;
        if (k->vkto >= 1) {
            quelle = konto(k->vkto);
            if (!quelle || ohneUst(quelle->ktoart) || quelle->ustart == 0)
                return Seite::Ende;
        }
        eintrag.Ktoart = quelle->ktoart;
        eintrag.Ustvorgabe = quelle->ustvorgabe;
        eintrag.Ustart = quelle->ustart;
        eintrag.Barzahlung = quelle->barzahlung;
        eintrag.Zahlung = quelle->zahlung;
        eintrag.Anlage = quelle->anlage;
        eintrag.Vstanzahlung = quelle->vstanzahlung;
        eintrag.Ustanzahlung = quelle->ustanzahlung;
        return Seite::Gelesen;
    };

    KtoEintrag &soll = kto[0];
    KtoEintrag &haben = kto[1];
    if (k1 != 0 && lesen(k1, soll, false) == Seite::Ende)
        return 0;
    Seite credit = Seite::Gelesen;
    if (k2 != 0) {
        credit = lesen(k2, haben, true);
        if (credit == Seite::Ende)
            return 0;
    }
    if (credit != Seite::NichtZugelassen && !verbraucherland.isEmpty())
        vg = quint16(vg + 256 * eulandindex(verbraucherland));
    if (soll.Ktoart != haben.Ktoart && !erfvg.isEmpty())
        erfart = 1;

    if (nichtZugelassen || getUStVerfahren(datum) == 0)
        return 0;
    // Two accounts of one kind carry VAT only when both are balance-sheet accounts.
    if (soll.Ktoart > 1 && soll.Ktoart == haben.Ktoart)
        return 0;
    for (KtoEintrag *eintrag : {&soll, &haben}) {
        if (eintrag->Ktoart == 2)
            eintrag->Ustart = qint16(eintrag->Ustart * 2);
        if (datum < tag(1993, 1, 1) && eintrag->Landstatus > 0)
            eintrag->Landstatus = 3;
    }

    // Input tax (2) and output tax (4) of a profit-and-loss account: the other account is the
    // business partner.
    const auto steuer = [&](int art) {
        int typ = art;
        if (soll.Ustart == art) {
            typ += 256 * haben.Landstatus;
            vg = quint16(vg + soll.Ustvorgabe);
            bmimhaben = -1;
        } else {
            typ += 256 * soll.Landstatus;
            vg = quint16(vg + haben.Ustvorgabe);
            bmimhaben = 1;
        }
        return typ;
    };
    if (soll.Ustart == 2 || haben.Ustart == 2) {
        const int typ = steuer(2);
        if (verfahren == 0 || verfahren == 3) {
            if (vg < 256)
                vg = 0;
            return 0;
        }
        return quint16(typ);
    }
    if (soll.Ustart == 4 || haben.Ustart == 4) {
        int typ = steuer(4);
        if (verfahren == 0 && vg < 256)
            vg = 0;
        const KtoEintrag &partner = soll.Ustart == 4 ? haben : soll;
        if (istIstVersteuerung(verfahren) && !partner.Barzahlung)
            typ -= 1;
        return quint16(typ);
    }

    const int ok = verfahren != 0 && verfahren != 3 ? 1 : 0;
    if (soll.Anlage && haben.Zahlung) {
        vg = quint16(ok);
        bmimhaben = -1;
        return quint16((haben.Landstatus + 2) * ok);
    }
    if (haben.Anlage && soll.Zahlung) {
        vg = quint16(ok);
        bmimhaben = 1;
        return quint16((soll.Landstatus + 2) * ok);
    }
    if ((soll.Vstanzahlung && haben.Barzahlung) || (haben.Vstanzahlung && soll.Barzahlung)) {
        bmimhaben = soll.Barzahlung ? -1 : 1;
        return 7;
    }
    if ((soll.Ustanzahlung && haben.Barzahlung) || (haben.Ustanzahlung && soll.Barzahlung)) {
        bmimhaben = haben.Barzahlung ? -1 : 1;
        return 8;
    }
    if ((soll.Abzugsverfahren > 0 && haben.Barzahlung) ||
        (haben.Abzugsverfahren > 0 && soll.Barzahlung)) {
        const int echte =
            (soll.Abzugsverfahren == 2 ? 1 : 0) + (haben.Abzugsverfahren == 2 ? 1 : 0);
        bmimhaben = haben.Barzahlung ? 1 : -1;
        return quint16(6 + 256 * echte);
    }
    if (!istIstVersteuerung(verfahren))
        return 0;
    if (soll.Barzahlung && haben.Barzahlung) {
        vg = 0;
        return 0;
    }
    // A payment against a personal or settlement account: on the assets side (a receivable)
    // the output tax falls due, on the liabilities side only the payment is marked.
    const auto zahlung = [&](bool nurAktivseite) {
        const auto gegen = [&](const KtoEintrag &a, const KtoEintrag &b) {
            return (a.Ktoart == 3 || a.Zahlung) && (!nurAktivseite || a.Bilpos < 200000) &&
                   b.Barzahlung;
        };
        return gegen(soll, haben) || gegen(haben, soll);
    };
    for (const bool forderung : {true, false}) {
        if (zahlung(forderung)) {
            bmimhaben = haben.Barzahlung ? -1 : 1;
            vg = forderung ? 1 : 0;
            return quint16(5 + 256 * (soll.Landstatus > 0 ? soll.Landstatus : haben.Landstatus));
        }
    }
    return 0;
}

quint8 TD_C1::checkreadonly(int ds)
{
    // The stored row is read with a statement of its own, so no cursor of a window moves.
    double datum = 0;
    int soll = 0;
    int haben = 0;
    db::Query row(books(), u"SELECT Belegdatum, Soll, Haben FROM J WHERE Zaehler = :z"_s);
    row.setParam(u"z"_s, ds);
    row.open();
    if (!row.isEmpty()) {
        datum = row.field(0).asDateTime();
        soll = row.field(1).asInteger();
        haben = row.field(2).asInteger();
    } else if (D_B1 && D_B1->J.active()) {
        const db::Table &j = D_B1->J;
        datum = j.fieldByName(u"Belegdatum"_s).asDateTime();
        soll = j.fieldByName(u"Soll"_s).asInteger();
        haben = j.fieldByName(u"Haben"_s).asInteger();
    }
    row.close();
    quint16 vg = 0;
    qint16 bmimhaben = 0;
    qint16 erfart = 0;
    QString erfvg;
    const quint16 ustart =
        getkombiustart(datum, soll, haben, getUStVerfahren(datum), vg, bmimhaben, erfart, erfvg);
    quint8 gesperrt = 0;
    if (ustart == 0)
        gesperrt |= 1;
    if (erfart == 0)
        gesperrt |= 2;
    return gesperrt;
}

} // namespace zelto::datamodule
