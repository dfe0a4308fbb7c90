// The one way windows and runs create accounts (see account_opening.h).

#include "core/datamodule/account_opening.h"

#include "core/datamodule/partner_question.h"

#include "core/routines/amounts.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <algorithm>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int matchcodeLength = 20;
// The first supplier number of the standard charts' personal accounts.
constexpr int ersterLieferant = 70000;

void setField(db::DataSet &k, const QString &name, const QVariant &value)
{
    k.fieldByName(name).setValue(value);
}

void nameFelder(db::DataSet &k, const QString &name)
{
    setField(k, u"Matchcode"_s, routines::grossumlaut(name).left(matchcodeLength));
    setField(k, u"Bezeichnung"_s, name);
}

// The summary account of customers (`kunde`) or suppliers; the last match wins; 0 when none.
int sammelkonto(TD_C1 &c1, bool kunde)
{
    const int akt = kunde ? 130201 : 130206;
    const int pass = kunde ? 240009 : 240005;
    const int bilpos = kunde ? 130201 : 240005;
    return c1.books()
        .selectValue(u"SELECT Ktonr FROM K WHERE Isvkto = 3 AND Aktivbilpos = :a"
                     u" AND Passivbilpos = :p AND Bilpos = :b ORDER BY Ktonr DESC LIMIT 1"_s,
                     QVariantMap{{u"a"_s, akt}, {u"p"_s, pass}, {u"b"_s, bilpos}})
        .toInt();
}

// The values of a new account before its own are set: no field stays empty, so the balances
// add up and every statement's selection (summary member, imputed, Y group) sees the account.
void grundwerte(db::DataSet &k)
{
    for (const QString &name :
         {u"Aktivbilpos"_s, u"Abp"_s,        u"Passivbilpos"_s,    u"Pbp"_s,
          u"Bilpos"_s,      u"Vkto"_s,       u"Isvkto"_s,          u"Ustart"_s,
          u"Ustvorgabe"_s,  u"Landstatus"_s, u"Abzugsverfahren"_s, u"Klasse"_s,
          u"Xwert"_s,       u"Ywert"_s,      u"Erstebuchung"_s,    u"Letztebuchung"_s,
          u"Ebwert"_s,      u"Saldo"_s,      u"Kalkulation"_s,     u"BilposFlag"_s})
        setField(k, name, 0);
    for (const QString &name :
         {u"Barzahlung"_s, u"Zahlung"_s, u"Vstanzahlung"_s, u"Ustanzahlung"_s, u"Anlage"_s})
        setField(k, name, false);
}

} // namespace

QString automatischerKontoname(int nr)
{
    return u"Konto "_s + QString::number(nr) + u" (automatisch angelegt)"_s;
}

std::optional<TD_C1::StandardKonto> rahmenkonto(TD_C1 &c1, int nr)
{
    TD_C1::StandardKonto chart;
    c1.findstandardkonto(false, nr, chart);
    // Chart rows are of kind 1 or 2; anything else came from no chart row.
    if (chart.art != kontoart::bilanz && chart.art != kontoart::guv)
        return std::nullopt;
    return chart;
}

void rahmenFelder(TD_C1 &c1, db::DataSet &k, int nr, const TD_C1::StandardKonto &chart)
{
    const bool ea = c1.isEA();
    const bool profitAndLoss = ea ? chart.ea > 399999 : chart.bp > 299999;
    int kind = kontoart::bilanz;
    int akt = chart.akt, abp = chart.abp, pass = chart.pass, pbp = chart.pbp;
    int bilpos = ea ? chart.ea : chart.bp;
    if (profitAndLoss) {
        kind = kontoart::guv;
        if (ea) {
            abp = pbp = c1.getstandard(chart.ea);
            akt = pass = chart.ea;
        } else {
            pass = chart.akt;
            pbp = chart.abp;
            bilpos = chart.akt;
        }
    }
    setField(k, u"Ktonr"_s, nr);
    setField(k, u"Ktoart"_s, kind);
    setField(k, u"Aktivbilpos"_s, akt);
    setField(k, u"Abp"_s, abp);
    setField(k, u"Passivbilpos"_s, pass);
    setField(k, u"Pbp"_s, pbp);
    setField(k, u"Bilpos"_s, bilpos);
    setField(k, u"Ustart"_s, chart.ust);
    setField(k, u"Ustvorgabe"_s, chart.vg);
    setField(k, u"Klasse"_s, chart.klasse);
    nameFelder(k, chart.bez);
    setField(k, u"Datev"_s, chart.datev);
    setField(k, u"Kalkulation"_s, chart.kalk);
    setField(k, u"BilposFlag"_s, chart.bpflag);
    if (!ea) {
        setField(k, u"NewAktivbilpos"_s, chart.newabp);
        setField(k, u"NewPassivbilpos"_s, chart.newpbp);
        setField(k, u"NewBilpos"_s, chart.newbp);
    }
    // Payment and VAT flags of balance accounts, by the standard group of their position.
    if (kind == kontoart::bilanz) {
        const int s = c1.getstandard(bilpos);
        const auto in = [s](std::initializer_list<int> groups) {
            return std::find(groups.begin(), groups.end(), s) != groups.end();
        };
        setField(k, u"Barzahlung"_s, in({20, 34}));
        setField(k, u"Zahlung"_s,
                 in({13, 14, 15, 16, 20, 33, 35, 36, 37, 38, 39, 40}) && c1.ustfallfuer(nr) == 0);
        setField(k, u"Vstanzahlung"_s, in({2, 6, 12}));
        setField(k, u"Ustanzahlung"_s, s == 35);
        setField(k, u"Anlage"_s, in({1, 3, 4, 5, 7}));
    }
}

bool kontoAnlegen(TD_C1 &c1, const Kontovorgabe &v)
{
    if (v.nr == 0 || c1.kontodaten(v.nr))
        return false;
    if (v.nr == 9000 || v.nr == 9999) {
        c1.ktonew(v.nr, true);
        return true;
    }
    db::Table &K = c1.K;
    if (const auto chart = rahmenkonto(c1, v.nr)) {
        K.append();
        grundwerte(K);
        rahmenFelder(c1, K, v.nr, *chart);
        K.post();
        // A partner account of the chart knows no partner yet: the bookkeeper names it.
        gesellschafterErfragen(c1, v.nr);
        return true;
    }
    K.append();
    grundwerte(K);
    setField(K, u"Ktonr"_s, v.nr);
    setField(K, u"Ktoart"_s, v.art);
    nameFelder(K, v.bezeichnung.isEmpty() ? automatischerKontoname(v.nr) : v.bezeichnung);
    if (v.art == kontoart::kontokorrent) {
        // A customer or supplier: the positions of receivables and payables, and the VAT
        // automatic admitted so that the revenue or expense account decides the tax.
        const bool kunde = v.nr < ersterLieferant;
        setField(K, u"Ustart"_s, 1);
        setField(K, u"Zahlung"_s, true);
        setField(K, u"Aktivbilpos"_s, kunde ? 130201 : 130206);
        setField(K, u"Abp"_s, kunde ? 13 : 16);
        setField(K, u"Passivbilpos"_s, kunde ? 240009 : 240005);
        setField(K, u"Pbp"_s, kunde ? 40 : 36);
        setField(K, u"Vkto"_s, sammelkonto(c1, kunde));
        setField(K, u"Klasse"_s, kunde ? 100 : 101);
        setField(K, u"Bilpos"_s, kunde ? 130201 : 240005);
        if (!c1.isEA()) {
            setField(K, u"NewAktivbilpos"_s, kunde ? u"1421000001"_s : u"2450000001"_s);
            setField(K, u"NewPassivbilpos"_s, kunde ? u"1421000001"_s : u"1429001701"_s);
            setField(K, u"NewBilpos"_s, u"2490000901"_s);
        }
    } else {
        // As "Einrichten" makes an account the chart does not know: no positions (the
        // statements show it under the line for accounts without one), class by its number.
        setField(K, u"Klasse"_s, v.nr / 100);
        setField(K, u"Ustart"_s, 0);
    }
    K.post();
    return true;
}

} // namespace zelto::datamodule
