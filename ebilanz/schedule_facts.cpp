// The fixed-asset schedule in the document: one context per position of the register's schedule
// (`anlagenkontexte`) and its facts (`anlagenfakten`), or the schedule as nil facts in the
// context of the whole fixed assets; and the account proofs of a position.
#include "ebilanz/schedule_facts.h"

#include "core/datamodule/client_data_module.h"
#include "ebilanz/document_build.h"
#include "platform/db/rows.h"
#include "statements/position_services.h"

#include <utility>

namespace zelto::ebilanz {

using namespace Qt::Literals::StringLiterals;

QString spiegelfeld(const QString &zeile, int index)
{
    return zeile.section(u';', index, index);
}

int spiegelfeldVon(const QString &name)
{
    static const std::pair<const char16_t *, int> felder[] = {
        {u"all", 12},
        {u"gross", 5},
        {u"grossCost.beginning", 1},
        {u"gross.addition", 2},
        {u"gross.release", 3},
        {u"gross.movements", 4},
        {u"accDepr", 10},
        {u"accDepr.beginning", 6},
        {u"accDepr.DeprPeriod", 14},
        {u"accDepr.DeprPeriod.regular", 15},
        {u"accDepr.DeprPeriod.extraordinary", 16},
        {u"accDepr.DeprPeriod.impairment", 17},
        {u"accDepr.DeprPeriod.EStG7g_2", 18},
        {u"accDepr.DeprPeriod.EStG6b_3", 19},
        {u"accDepr.addition", 7},
        {u"accDepr.release", 8},
        {u"accDepr.movements", 9},
        {u"revaluation", 13},
        {u"all_Prev_period", 11},
    };
    for (const auto &[n, feld] : felder)
        if (name == QStringView(n))
            return feld;
    return 0;
}

// For each line: the position's element name from `Taxonomie` and the context id
// "D-BAL-<name>-dim_taxBal-AKTJAHR", appended to the line in double quotes.
void anlagenkennungen(Aufbau &a)
{
    for (QString &zeile : a.anlagenzeilen) {
        const QString tag = statements::gettaxotag(a.c1, zeile.left(10));
        zeile += u"\"D-BAL-"_s + tag + u"-dim_taxBal-AKTJAHR\";"_s;
    }
}

// One context per line, with the position as member of the gross changes and the tax balance
// as member of the tax transfer.
void anlagenkontexte(Aufbau &a, XbrlText &x)
{
    for (const QString &zeile : std::as_const(a.anlagenzeilen)) {
        QString id = spiegelfeld(zeile, 20);
        id.remove(u'"');
        const QString tag = id.mid(6, id.size() - 6 - 19);
        kontext(a, x, id, 0,
                {{u"de-gaap-ci:dim_changes.nt.ass.gross"_s, u"de-gaap-ci:"_s + tag, {}},
                 {u"de-gaap-ci:dim_taxTrans"_s, u"de-gaap-ci:dim_taxBal"_s, {}}});
    }
}

// The amounts of the register are written as the schedule line holds them (two decimals, a
// point), without factor or sign.
void anlagenfakten(Aufbau &a, XbrlText &x, const QString &name, int feld,
                   bool &anlagenkontextBenutzt)
{
    const QString element = u"de-gaap-ci:"_s + name;
    if (a.tv != 16384) {
        nilfakt(x, element, kontextAnlagen, u"EUR"_s);
        anlagenkontextBenutzt = true;
        return;
    }
    for (const QString &zeile : std::as_const(a.anlagenzeilen)) {
        QString id = spiegelfeld(zeile, 20);
        id.remove(u'"');
        betragsfakt(x, element, id, spiegelfeld(zeile, feld));
    }
}

Kontennachweise::Kontennachweise(Aufbau &a_) : a(a_)
{
    db::Rows r(a.c1.books(),
               u"SELECT Ktonr, COALESCE(Bezeichnung, ''), COALESCE(Ktoart, 0),"
               u" TRIM(COALESCE(NewAktivBilpos, '')), TRIM(COALESCE(NewPassivBilpos, '')),"
               u" TRIM(COALESCE(NewBilpos, '')), COALESCE(Aende, 0),"
               u" COALESCE(Asoll, 0) - COALESCE(Ahaben, 0), COALESCE(Kalkulation, 0)"
               u" FROM K WHERE COALESCE(Vkto, 0) = 0 ORDER BY Ktonr"_s);
    QList<int> nummern;
    while (r.next()) {
        Konto k{r.integer(0), r.text(1),   r.integer(2), r.text(3),   r.text(4),
                r.text(5),    r.number(6), r.number(7),  r.integer(8)};
        const int i = int(m_konten.size());
        if (!k.aktiv.isEmpty())
            m_aktiv[k.aktiv].push_back(i);
        if (!k.passiv.isEmpty())
            m_passiv[k.passiv].push_back(i);
        if (!k.guv.isEmpty())
            m_guv[k.guv].push_back(i);
        nummern << k.nr;
        m_konten.push_back(std::move(k));
    }
    m_zahlen = a.c1.getumsdatenliste(nummern, a.von, a.bis, false);
}

// 1. The accounts of the position, each once, in account order: for the asset-side capital
//    positions "161…" those of the equity position "211…" of the same code, for balance-sheet
//    positions those carrying it on the asset side with a debit amount or on the liability side
//    with a credit one, for profit and loss those with a turnover in the period that take part
//    in the statements (`Kalkulation` 0 or 1). The amount that decides the side is the closing
//    balance, for equity movements the period's turnover: the statement engine closes the
//    private accounts into the capital and leaves no closing balance on them.
// 2. The amount: the turnover of the period (debit minus credit) for profit and loss and for
//    equity movements, else the closing balance; an account without amount is left out.
// 3. One tuple per account: the position's element name, the account number, its description
//    (by kind: personal accounts "Kontokorrent", loans "Darlehen", assets "Anlagevermoegen",
//    every other kind its own name) and the amount, signed like the position's fact.
void Kontennachweise::schreiben(XbrlText &x, const QString &bilpos, const QString &name, int weight,
                                bool alleKapitalbewegungen)
{
    const bool guv = bilpos > u"3000000000"_s;
    const bool kapital = bilpos.startsWith(u"21"_s);
    const bool bewegung =
        guv || (kapital && (alleKapitalbewegungen || bilpos.mid(7, 3) != u"171"_s));
    const auto betrag = [&](const Konto &k) {
        const datamodule::Umsatzzahlen u = m_zahlen.value(k.nr);
        return bewegung ? u.sollumsatz - u.habenumsatz : u.endsaldo;
    };
    // Step 1:
    std::vector<int> auswahl;
    if (guv) {
        for (const int i : m_guv.value(bilpos)) {
            const Konto &k = m_konten[size_t(i)];
            if (k.bewegung != 0 && (k.kalkulation == 0 || k.kalkulation == 1))
                auswahl.push_back(i);
        }
    } else {
        const QString p = bilpos.startsWith(u"161"_s) ? u"211"_s + bilpos.mid(3, 7) : bilpos;
        const auto seite = [&](const Konto &k) { return bewegung ? betrag(k) : k.aende; };
        for (const int i : m_aktiv.value(p))
            if (seite(m_konten[size_t(i)]) > 0.004)
                auswahl.push_back(i);
        for (const int i : m_passiv.value(p))
            if (seite(m_konten[size_t(i)]) < -0.004)
                auswahl.push_back(i);
        std::sort(auswahl.begin(), auswahl.end());
        auswahl.erase(std::unique(auswahl.begin(), auswahl.end()), auswahl.end());
    }
    // Step 2:
    const bool aktiva = bilpos < u"2000000000"_s;
    const int art = aktiva ? 1 : (guv ? 3 : 2);
    for (const int i : auswahl) {
        const Konto &k = m_konten[size_t(i)];
        const double wert = betrag(k);
        if (wert == 0)
            continue;
        // Step 3:
        QString beschreibung = k.bezeichnung;
        if (k.art == 3)
            beschreibung = u"Kontokorrent"_s;
        else if (k.art == 4)
            beschreibung = u"Darlehen"_s;
        else if (k.art == 5)
            beschreibung = u"Anlagevermoegen"_s;
        x.oeffnen(u"de-gaap-ci:detailedInformation.accountBalances"_s);
        textfakt(x, u"de-gaap-ci:detailedInformation.accountbalances.positionName"_s,
                 u"de-gaap-ci:"_s + name);
        textfakt(x, u"de-gaap-ci:detailedInformation.accountbalances.accountNumber"_s,
                 QString::number(k.nr));
        textfakt(x, u"de-gaap-ci:detailedInformation.accountbalances.accountDescription"_s,
                 beschreibung);
        betragsfakt(x, u"de-gaap-ci:detailedInformation.accountbalances.amount"_s, kontextD,
                    xbrlbetrag(weight, art, (aktiva ? wert : -wert) * a.f));
        x.schliessen();
    }
}

} // namespace zelto::ebilanz
