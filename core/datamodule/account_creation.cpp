// Creating an account that a booking names but the client does not have yet: the two system
// accounts, an account of the client's chart frame, a customer or supplier from the Trevo link,
// or, when none of these supplies it, one the user creates in the account maintenance window.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/sole_trader_positions.h"

#include "core/datamodule/partner_question.h"

#include "core/datamodule/account_maintenance.h"
#include "core/datamodule/account_opening.h"
#include "core/datamodule/legal_forms.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// Longer texts are cut, not rejected: "GEWINN- UND VERLUSTRECHNUNGSKONTO" is stored as "GEWINN-
// UND VERLUSTR".
constexpr int matchcodeLength = 20;

// The downcast is unchecked, so the argument must really be a db::Table; a query passed as
// db::DataSet would be undefined behaviour.
QString tableOf(const db::DataSet &table)
{
    return db::quoteIdentifier(static_cast<const db::Table &>(table).tableName());
}

void setField(db::Table &k, const QString &name, const QVariant &value)
{
    k.fieldByName(name).setValue(value);
}

} // namespace

// Fills `k` from the chart row of the client's chart and returns whether the legal form admits the
// account. `k` can therefore be filled although the result is false. Only the three E-Bilanz texts
// are reset here; other members keep the caller's values when no row is found, and `art` is tested
// further down, so each call should get a fresh `k`.
bool TD_C1::findstandardkonto(bool verysmart, int kto, StandardKonto &k)
{
    k.newbp.clear();
    k.newabp.clear();
    k.newpbp.clear();
    const int kr = getkr();
    bool result = false;
    if (kr != 0) {
        const QString columns = u"SELECT Nr, Text, Akt, ABP, Pass, PBP, BP, Klasse, Ust, VG, DATEV,"
                                u" Kalk, EA, BPFlag, NewBP, NewAkt, NewPass, GF1, GF2, GF3, GF4"
                                u" FROM "_s +
                                tableOf(Rahmen) + u" WHERE Art = 1 AND KR = :kr"_s;
        db::Query row(Rahmen.database(), columns + u" AND Nr = :nr ORDER BY Text, Akt LIMIT 1"_s);
        row.setParam(u"kr"_s, kr);
        row.setParam(u"nr"_s, kto);
        row.open();
        bool approximate = false;
        // Without an exact row, numbers up to 8999 borrow the next lower chart row: 1810 finds
        // 1800 and is named "[Bank]", the brackets marking a borrowed name. Numbers above 9999 get
        // kind 3 and take their proposal from `K` below. From 9000 to 9999 nothing is borrowed
        // from the chart.
        if (row.eof() && verysmart && kto <= 8999) {
            row.setSql(columns + u" AND Nr < :nr ORDER BY Nr DESC, Text, Akt LIMIT 1"_s);
            row.setParam(u"kr"_s, kr);
            row.setParam(u"nr"_s, kto);
            row.open();
            approximate = true;
        } else if (row.eof() && verysmart && kto > 9999) {
            k.art = 3;
        }
        if (!row.eof()) {
            const auto i = [&row](const QString &name) {
                return row.fieldByName(name).asInteger();
            };
            const auto s = [&row](const QString &name) { return row.fieldByName(name).asString(); };
            k.bez = approximate ? u'[' + s(u"Text"_s) + u']' : s(u"Text"_s);
            k.akt = i(u"Akt"_s);
            k.abp = i(u"ABP"_s);
            k.pass = i(u"Pass"_s);
            k.pbp = i(u"PBP"_s);
            k.bp = i(u"BP"_s);
            k.klasse = i(u"Klasse"_s);
            k.ust = i(u"Ust"_s);
            k.vg = i(u"VG"_s);
            k.datev = s(u"DATEV"_s);
            k.kalk = i(u"Kalk"_s);
            k.ea = i(u"EA"_s);
            k.bpflag = i(u"BPFlag"_s);
            // E-Bilanz positions exist for accrual clients of the standard charts only.
            if (!isEA() && kr <= 12) {
                // Each text falls back on another column when its own is empty. With NewBP
                // 3111310204, NewAkt 3111310299 and an empty NewPass, newbp and newpbp become
                // 3111310204 and newabp 3111310299. newbp has to be settled first because the
                // other two fall back on it.
                k.newbp = s(u"NewBP"_s);
                if (k.newbp.isEmpty())
                    k.newbp = s(u"NewAkt"_s);
                if (k.newbp.isEmpty())
                    k.newbp = s(u"NewPass"_s);
                k.newabp = s(u"NewAkt"_s).isEmpty() ? k.newbp : s(u"NewAkt"_s);
                k.newpbp = s(u"NewPass"_s).isEmpty() ? k.newbp : s(u"NewPass"_s);
            }
            const int gsform = getgsform();
            const int group = rechtsformgruppe(gsform);
            // Runs after the fallbacks, so borrowed texts are converted too: 2114000201 becomes
            // 2113000201 for legal form 101.
            if (group == 1 || group == 4) {
                k.newbp = soleTraderPosition(k.newbp);
                k.newabp = soleTraderPosition(k.newabp);
                k.newpbp = soleTraderPosition(k.newpbp);
            }
            if (isEA())
                k.art = k.ea < 500000 ? 1 : 2;
            else
                k.art = k.bp > 299999 ? 2 : 1;
            // Groups 1 to 3 pick the column GF1, GF2 or GF3 by number; legal form 400 reads GF4,
            // and any other form is admitted without a column.
            if (group >= 1 && group <= 3)
                result = row.fieldByName(u"GF"_s + QString::number(group)).asBoolean();
            else if (gsform == 400)
                result = row.fieldByName(u"GF4"_s).asBoolean();
            else
                result = true;
        }
    }
    // Proposals of the account maintenance: the existing account just below the number.
    if (verysmart && (k.art > 2 || kr == 0)) {
        // The first sort key puts the numbers below `nr` in front, the second takes the nearest of
        // them. With accounts 1000, 1200 and 5000, 1300 yields 1200; 900 has nothing below it and
        // yields 1000. An empty table leaves `k` and the result as they were.
        db::Query below(K.database(),
                        u"SELECT * FROM "_s + tableOf(K) +
                            u" ORDER BY (Ktonr < :nr) DESC,"
                            u" CASE WHEN Ktonr < :nr THEN -Ktonr ELSE Ktonr END LIMIT 1"_s);
        below.setParam(u"nr"_s, kto);
        below.open();
        if (!below.eof()) {
            const auto i = [&below](const QString &name) {
                return below.fieldByName(name).asInteger();
            };
            k.art = i(u"Ktoart"_s);
            k.akt = i(u"Aktivbilpos"_s);
            k.abp = i(u"Abp"_s);
            k.pass = i(u"Passivbilpos"_s);
            k.pbp = i(u"Pbp"_s);
            k.bp = i(u"Bilpos"_s);
            // The account row supplies a single position, so the cash-basis one is set equal to
            // it.
            k.ea = k.bp;
            k.klasse = i(u"Klasse"_s);
            k.ust = i(u"Ustart"_s);
            k.vg = i(u"Ustvorgabe"_s);
            k.bpflag = i(u"BilposFlag"_s);
            k.newbp = below.fieldByName(u"NewBilpos"_s).asString();
            k.newabp = below.fieldByName(u"NewAktivbilpos"_s).asString();
            k.newpbp = below.fieldByName(u"NewPassivbilpos"_s).asString();
            k.datev.clear();
            k.kalk = 0;
            result = true;
        }
    }
    return result;
}

// Nothing is returned, so a caller has to look in `K` to learn whether the account now exists.
// With `standards` set, only the system accounts and the chart are tried, and the maintenance
// window cannot open.
void TD_C1::ktonew(int kto, bool standards)
{
    // Handled before the chart lookup, so a chart row numbered 9000 or 9999 has no influence on
    // these two.
    if (kto == 9999 || kto == 9000) {
        const bool guv = kto == 9999;
        K.append();
        setField(K, u"Ktonr"_s, kto);
        setField(K, u"Ktoart"_s, 0);
        setField(K, u"Klasse"_s, 99);
        setField(K, u"Matchcode"_s,
                 (guv ? u"GEWINN- UND VERLUSTRECHNUNGSKONTO"_s : u"EROEFFUNGSBILANZKONTO"_s)
                     .left(matchcodeLength));
        setField(K, u"Bezeichnung"_s,
                 guv ? u"Gewinn- und Verlustrechnungskonto"_s : u"Eröffnungsbilanzkonto"_s);
        // The last two digits of the legal form decide: 303 gets the position, 300 does not.
        // Account 9000 never gets it.
        if (guv && getgsform() % 100 == 3) {
            for (const QString &field : {u"NewAktivbilpos"_s, u"NewPassivbilpos"_s, u"NewBilpos"_s})
                setField(K, field, u"2194000171"_s);
        }
        K.post();
        return;
    }

    StandardKonto chart;
    // `false` demands the exact number; otherwise a mistyped number would create an account with a
    // neighbour's attributes and a bracketed name.
    if (findstandardkonto(false, kto, chart)) {
        K.append();
        rahmenFelder(*this, K, kto, chart);
        K.post();
        // A partner account of the chart knows no partner yet: the bookkeeper names it.
        gesellschafterErfragen(*this, kto);
        return;
    }
    if (standards)
        return;

    // The summary accounts of customers and suppliers; the last match wins.
    const auto summaryAccount = [this](int akt, int pass, int bilpos) {
        // Without a match the variant converts to 0, and the new account is stored with Vkto 0.
        return K.database()
            .selectValue(u"SELECT Ktonr FROM "_s + tableOf(K) +
                             u" WHERE Isvkto = 3 AND Aktivbilpos = :a AND Passivbilpos = :p"
                             u" AND Bilpos = :b ORDER BY Ktonr DESC LIMIT 1"_s,
                         QVariantMap{{u"a"_s, akt}, {u"p"_s, pass}, {u"b"_s, bilpos}})
            .toInt();
    };
    // These position triples are the ones written to a new customer or supplier below, so an
    // account and its summary account carry the same positions. Changing one place means changing
    // the other.
    const int customers = summaryAccount(130201, 240009, 130201);
    const int suppliers = summaryAccount(130206, 240005, 240005);
    std::optional<TrevoKonto> trevo;
    // Any setting other than 1 or 2 leaves `trevo` empty, as does a source that does not deliver
    // the account; both cases go on to the maintenance window.
    switch (getusetrevo()) {
    case 1:
        trevo = trevokontoAusDatei(kto);
        break;
    case 2:
        trevo = trevokontoVomServer(kto);
        break;
    default:
        break;
    }
    if (trevo) {
        const bool kunde = trevo->kunde;
        K.append();
        setField(K, u"Ktonr"_s, kto);
        setField(K, u"Ktoart"_s, 3);
        setField(K, u"Ustart"_s, 1);
        setField(K, u"Zahlung"_s, true);
        setField(K, u"Data"_s, trevo->data);
        setField(K, u"Bezeichnung"_s, trevo->bezeichnung);
        setField(K, u"Matchcode"_s, trevo->matchcode.left(matchcodeLength));
        setField(K, u"Ustidnr"_s, trevo->ustidnr);
        setField(K, u"Landstatus"_s, trevo->landstatus);
        setField(K, u"Abzugsverfahren"_s, trevo->abzugsverfahren);
        setField(K, u"Aktivbilpos"_s, kunde ? 130201 : 130206);
        setField(K, u"Abp"_s, kunde ? 13 : 16);
        setField(K, u"Passivbilpos"_s, kunde ? 240009 : 240005);
        setField(K, u"Pbp"_s, kunde ? 40 : 36);
        setField(K, u"Vkto"_s, kunde ? customers : suppliers);
        setField(K, u"Klasse"_s, kunde ? 100 : 101);
        // A customer is filed under its assets position, a supplier under its liabilities
        // position.
        setField(K, u"Bilpos"_s, kunde ? 130201 : 240005);
        setField(K, u"NewAktivbilpos"_s, kunde ? u"1421000001"_s : u"2450000001"_s);
        setField(K, u"NewPassivbilpos"_s, kunde ? u"1421000001"_s : u"1429001701"_s);
        setField(K, u"NewBilpos"_s, u"2490000901"_s);
        K.post();
        return;
    }

    // Nothing supplies the account: the user creates it. A rebuild of the ledger meanwhile leaves
    // the journal grid alone.
    if (!accountMaintenance)
        return;
    neueskonto = true;
    // The flag has to fall on both ways out. After an exception it would otherwise stay set, and
    // later ledger rebuilds would still be treated as part of a creation.
    try {
        accountMaintenance->neuesKonto(kto, -1);
    } catch (...) {
        neueskonto = false;
        throw;
    }
    neueskonto = false;
}

} // namespace zelto::datamodule
