// Rebuilding the ledger from the journal: balances, first/last booking dates and monthly
// turnovers of all accounts (`saldenneubuchen`), the open items (`OPOSneubuchen`), and the
// assignment of accounts to a summary account, which rebuilds the balances afterwards.
//
// Each rebuild is one transaction: a failure leaves the ledger as it was. The balance rebuild
// replays the journal with the rules of the balances-only posting (`WriteKtn` mode 0) in memory,
// one pass in counter order, and writes every account and turnover row once at the end, so
// 100,000 rows cost one read of the journal instead of a million keyed writes. The open items
// are replayed the same way, through the settling rule of the posting (open_items.h) on items
// held in memory.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/open_items.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/command.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int eroeffnungskonto = 9000;
constexpr int kontokorrent = 3;
const QString rundungstext = u"Rundungsdifferenz wegen Umstellung auf"_s;

struct Kontostand {
    double saldo = 0;
    int erste = 0;
    int letzte = 0;
    bool neu = false; // not in `K` yet: added bare, as the posting does
    bool bewegt = false;
};

struct Umsatz {
    double soll = 0;
    double haben = 0;
    double abschluss = 0;
};

using UmsatzKey = std::tuple<int, int, int>; // account, year, month

// The balances-only posting of one row, as `WriteKtn` mode 0 does it, on the accounts in memory.
class Replay {
public:
    explicit Replay(db::Database &books)
    {
        db::Rows k(books, u"SELECT Ktonr, Saldo, Erstebuchung, Letztebuchung, Vkto FROM K"
                          u" WHERE Ktonr <> 0"_s);
        while (k.next()) {
            const int kto = k.integer(0);
            m_konten.insert(kto, Kontostand{k.number(1), k.integer(2), k.integer(3), false, false});
            m_vkto.insert(kto, k.integer(4));
        }
    }

    int vkto(int kto) const { return m_vkto.value(kto); }

    void buchen(const TJournalsatz &js)
    {
        m_js = &js;
        m_jahr = routines::jahrvon(int(js.belegdatum));
        m_monat = routines::monatvon(int(js.belegdatum));
        kontobuchen(js.soll, +1, js.netto);
        if (js.sollvkto > 0)
            kontobuchen(js.sollvkto, +1, js.netto);
        kontobuchen(js.haben, -1, js.netto);
        if (js.habenvkto > 0)
            kontobuchen(js.habenvkto, -1, js.netto);
        if (js.steuerbetrag != 0) {
            if (js.ustsoll != 0)
                kontobuchen(js.ustsoll, +1, js.steuerbetrag);
            if (js.ustsoll == js.soll && js.sollvkto > 0)
                kontobuchen(js.sollvkto, +1, js.steuerbetrag);
            if (js.usthaben != 0)
                kontobuchen(js.usthaben, -1, js.steuerbetrag);
            if (js.usthaben == js.haben && js.habenvkto != 0)
                kontobuchen(js.habenvkto, -1, js.steuerbetrag);
        }
    }

    void schreiben(db::Database &books) const
    {
        {
            db::Command neu(books, u"INSERT INTO K (Ktonr) VALUES (?)"_s);
            db::Command stand(books, u"UPDATE K SET Saldo = ?, Erstebuchung = ?,"
                                     u" Letztebuchung = ? WHERE Ktonr = ?"_s);
            for (auto it = m_konten.constBegin(); it != m_konten.constEnd(); ++it) {
                const Kontostand &k = *it;
                if (!k.bewegt)
                    continue;
                if (k.neu)
                    neu.bind(1, it.key()).run();
                stand.bind(1, k.saldo).bind(2, k.erste).bind(3, k.letzte).bind(4, it.key()).run();
            }
        }
        db::Command dazu(books, u"UPDATE KUMSATZ SET Soll = Soll + ?, Haben = Haben + ?,"
                                u" Abschluss = Abschluss + ? WHERE Ktonr = ? AND Jahr = ?"
                                u" AND Monat = ?"_s);
        db::Command anlegen(books, u"INSERT INTO KUMSATZ (Ktonr, Jahr, Monat, Soll, Haben,"
                                   u" Abschluss) VALUES (?, ?, ?, ?, ?, ?)"_s);
        for (const auto &[key, u] : m_umsaetze) {
            const auto [kto, jahr, monat] = key;
            dazu.bind(1, u.soll).bind(2, u.haben).bind(3, u.abschluss);
            if (dazu.bind(4, kto).bind(5, jahr).bind(6, monat).run() == 0) {
                anlegen.bind(1, kto).bind(2, jahr).bind(3, monat);
                anlegen.bind(4, u.soll).bind(5, u.haben).bind(6, u.abschluss).run();
            }
        }
    }

private:
    void kontobuchen(int kto, int vorzeichen, double betrag)
    {
        if (kto == 0)
            return;
        auto it = m_konten.find(kto);
        if (it == m_konten.end())
            it = m_konten.insert(kto, Kontostand{0, 0, 0, true, false});
        const int datum = int(m_js->belegdatum);
        const double wert = vorzeichen * betrag;
        it->saldo += wert;
        if (it->letzte == 0 || it->letzte < datum)
            it->letzte = datum;
        if (it->erste == 0 || it->erste > datum)
            it->erste = datum;
        it->bewegt = true;
        Umsatz &u = m_umsaetze[UmsatzKey{kto, m_jahr, m_monat}];
        if (m_js->art & art::abschluss)
            u.abschluss += wert;
        else if (!(m_js->art & art::umkehrung))
            (vorzeichen > 0 ? u.soll : u.haben) += betrag;
        else
            (vorzeichen > 0 ? u.haben : u.soll) += -betrag;
    }

    QHash<int, Kontostand> m_konten;
    QHash<int, int> m_vkto;
    std::map<UmsatzKey, Umsatz> m_umsaetze;
    const TJournalsatz *m_js = nullptr;
    int m_jahr = 0;
    int m_monat = 0;
};

// The open items of all accounts in memory, in key order per account (invoice, due date). Beside
// the items each account keeps the keys of its open debit items, its open credit items and its
// (nearly) settled ones, so that a posting finds the items its scan may touch without walking
// past the many open items on its own side (the unpaid invoices of a supplier, say).
class MemoryOpenItems : public OpenItemStore {
public:
    std::optional<OffenerPosten> erster(int kto, int re) override
    {
        Posten &posten = m_konten[kto].posten;
        const auto it = posten.lower_bound({re, std::numeric_limits<int>::min()});
        if (it == posten.end() || it->first.first != re)
            return std::nullopt;
        return OffenerPosten{it->second.id, re, it->second.offen};
    }

    // The opposite items and the settled ones: the union of two key sets, in key order.
    std::vector<OffenerPosten> gegenposten(int kto, int vorzeichen) override
    {
        Konto &konto = m_konten[kto];
        const std::set<Schluessel> &gegen = vorzeichen > 0 ? konto.haben : konto.soll;
        std::vector<Schluessel> schluessel;
        std::set_union(gegen.begin(), gegen.end(), konto.ausgeglichen.begin(),
                       konto.ausgeglichen.end(), std::back_inserter(schluessel));
        std::vector<OffenerPosten> result;
        result.reserve(schluessel.size());
        for (const Schluessel &key : schluessel) {
            const Item &item = konto.posten.at(key);
            result.push_back(OffenerPosten{item.id, key.first, item.offen});
        }
        return result;
    }

    void aendern(int kto, const OffenerPosten &p) override
    {
        Konto &konto = m_konten[kto];
        const Schluessel key = m_schluessel.value(p.id);
        konto.posten.at(key).offen = p.offen;
        konto.einordnen(key, p.offen);
    }

    void schliessen(int kto, const OffenerPosten &p) override
    {
        Konto &konto = m_konten[kto];
        const Schluessel key = m_schluessel.take(p.id);
        konto.posten.erase(key);
        konto.austragen(key);
    }

    OffenerPosten hinzufuegen(int kto, int re, int verzug, double offen, const QString &ref,
                              int bunr) override
    {
        const Schluessel key{re, verzug};
        Konto &konto = m_konten[kto];
        auto [it, neu] = konto.posten.try_emplace(key);
        Item &item = it->second;
        if (neu) {
            item.id = ++m_letzteId;
            m_schluessel.insert(item.id, key);
            item.offen = offen;
        } else {
            item.offen += offen;
        }
        item.ref = ref;
        item.bunr = bunr;
        konto.einordnen(key, item.offen);
        return OffenerPosten{item.id, re, item.offen};
    }

    void schreiben(db::Database &books) const
    {
        db::Command insert(books, u"INSERT INTO OP (Kunde, Re, Verzug, Offen, Ref, bunr)"
                                  u" VALUES (?, ?, ?, ?, ?, ?)"_s);
        for (const auto &[kto, konto] : m_konten) {
            for (const auto &[key, item] : konto.posten) {
                insert.bind(1, kto).bind(2, key.first).bind(3, key.second).bind(4, item.offen);
                insert.bind(5, item.ref).bind(6, item.bunr).run();
            }
        }
    }

private:
    using Schluessel = std::pair<int, int>; // invoice, due date
    struct Item {
        qint64 id = 0;
        double offen = 0;
        QString ref;
        int bunr = 0;
    };
    using Posten = std::map<Schluessel, Item>;
    struct Konto {
        Posten posten;
        // The keys by the scan's tests: open on the debit side (above 0.004), open on the credit
        // side (below -0.004), settled (below 0.0049 either way; both tests may hold).
        std::set<Schluessel> soll;
        std::set<Schluessel> haben;
        std::set<Schluessel> ausgeglichen;

        void austragen(const Schluessel &key)
        {
            soll.erase(key);
            haben.erase(key);
            ausgeglichen.erase(key);
        }

        void einordnen(const Schluessel &key, double offen)
        {
            austragen(key);
            if (offen > 0.004)
                soll.insert(key);
            if (offen < -0.004)
                haben.insert(key);
            if (std::abs(offen) < 0.0049)
                ausgeglichen.insert(key);
        }
    };
    std::map<int, Konto> m_konten;
    QHash<qint64, Schluessel> m_schluessel;
    qint64 m_letzteId = 0;
};

// The entry line of the main window again after a rebuild changed the tables under it.
void eingabezeileNeu(const TD_C1 &c1)
{
    TD_B1 *b1 = D_B1;
    if (!b1 || c1.neueskonto || !b1->J.active())
        return;
    if (b1->J.state() == db::DataSetState::Edit || b1->J.state() == db::DataSetState::Insert)
        b1->J.cancel();
    b1->J.refresh();
    b1->J.append();
}

void kontoblattNeu()
{
    AccountSheetWindow *sheet = accountSheetWindow();
    if (sheet && sheet->sichtbar())
        ui::postWindowMessage(sheet->messageTarget(), WM_KONTOBLATTNEU, 0, 0);
}

} // namespace

// Balances rebuilt from the journal:
//   1. the earliest document date F;
//   2. turnover rows without account deleted; accounts without number kept and listed;
//   3. the turnovers of F's month and later set to 0 (earlier months keep theirs: their bookings
//      are no longer in the journal);
//   4. a summary account's opening value := the sum of its members';
//   5. every balance := its opening value;
//   6. last booking dates from F on cleared (the replay sets them again; an account whose rows
//      are gone has none, like one never booked); earlier ones stay;
//   7. every row but those against 9000 replayed in counter order, amounts rounded by the
//      currency of the date (but for the changeover's rounding rows); a changeover rounding row
//      dated 1 January is first moved to 31 December of the year before;
//   8. the journal module's entry line started anew.
QStringList TD_C1::saldenneubuchen()
{
    const WaitCursor wait;
    db::Database &database = books();
    db::Transaction tx(database);
    // Step 1:
    const int F = database.selectValue(u"SELECT MIN(Belegdatum) FROM J"_s).toInt();

    // Step 2: an account without a number cannot be keyed by any booking; it may still carry
    // an opening value or an address, so it is only reported.
    QStringList fehler;
    database.exec(u"DELETE FROM KUMSATZ WHERE typeof(Ktonr) <> 'integer' OR Ktonr = 0"_s);
    {
        db::Query ohneNummer(database, u"SELECT Bezeichnung FROM K"
                                       u" WHERE typeof(Ktonr) <> 'integer' OR Ktonr = 0"_s);
        ohneNummer.open();
        for (; !ohneNummer.eof(); ohneNummer.next()) {
            fehler << u"Konto ohne Kontonummer \""_s + ohneNummer.field(0).asString() +
                          u"\" nicht neu gebucht; der Integritätscheck vergibt eine freie"
                          u" Nummer;"_s;
        }
    }

    // Step 3:
    const int ersterMonat = F > 0 ? routines::jahrvon(F) * 12 + routines::monatvon(F) : 0;
    database.exec(u"UPDATE KUMSATZ SET Soll = 0, Haben = 0, Abschluss = 0"
                  u" WHERE Jahr * 12 + Monat >= ?"_s,
                  QVariantList{ersterMonat});
    // Step 4:
    database.exec(u"UPDATE K SET Ebwert = round((SELECT COALESCE(SUM(m.Ebwert), 0) FROM K m"
                  u" WHERE m.Vkto = K.Ktonr), ?) WHERE Isvkto <> 0"_s,
                  QVariantList{routines::currencyDecimals});
    // Step 5:
    database.exec(u"UPDATE K SET Saldo = Ebwert"_s);
    // Step 6: a date before F is a booking no longer in the journal and stays; a later one came
    // from the journal and is found again by the replay, or its rows are gone and so is it.
    database.exec(u"UPDATE K SET Letztebuchung = 0 WHERE Letztebuchung >= ?"_s, QVariantList{F});

    // Step 7.1:
    {
        db::Query rundung(database, u"SELECT Zaehler, Belegdatum FROM J"
                                    u" WHERE instr(Kommentar, :t) > 0"_s);
        rundung.setParam(u"t"_s, rundungstext);
        rundung.open();
        for (; !rundung.eof(); rundung.next()) {
            const int datum = rundung.field(1).asInteger();
            if (datum <= 0 || routines::tagvon(datum) != 1 || routines::monatvon(datum) != 1)
                continue;
            database.exec(u"UPDATE J SET Belegdatum = ?, Art = ? WHERE Zaehler = ?"_s,
                          QVariantList{datum - 1, art::rundung, rundung.field(0).asInteger()});
        }
    }
    Replay replay(database);
    db::Rows journal(database, u"SELECT Zaehler, Belegdatum, Soll, Haben, UStSollkonto,"
                               u" USthabenkonto, Nettobetrag, Steuerbetrag, Art FROM J"
                               u" ORDER BY Zaehler"_s);
    while (journal.next()) {
        // Step 7.2:
        TJournalsatz js;
        js.zaehler = journal.integer(0);
        js.belegdatum = journal.integer(1);
        js.soll = journal.integer(2);
        js.haben = journal.integer(3);
        // Step 7.4 (tested first: nothing else of such a row is needed):
        if (js.soll == eroeffnungskonto || js.haben == eroeffnungskonto)
            continue;
        js.ustsoll = journal.integer(4);
        js.usthaben = journal.integer(5);
        js.netto = journal.number(6);
        js.steuerbetrag = journal.number(7);
        js.art = quint16(journal.integer(8));
        // A rounding row of the changeover carries the part below the old currency's smallest
        // unit: rounding it at its date would undo it.
        if (js.art != art::rundung && js.netto > 0.006 / wf(js.belegdatum)) {
            js.netto = routines::rundebetragdatum(js.netto, js.belegdatum);
            js.steuerbetrag = routines::rundebetragdatum(js.steuerbetrag, js.belegdatum);
        }
        js.brutto = js.netto + js.steuerbetrag;
        // Step 7.3:
        js.sollvkto = replay.vkto(js.soll);
        js.habenvkto = replay.vkto(js.haben);
        if (js.sollvkto == js.habenvkto)
            js.sollvkto = js.habenvkto = 0;
        replay.buchen(js);
    }
    replay.schreiben(database);
    tx.commit();
    for (db::Table *table : {&K, &KUMSATZ, &J}) {
        if (table->active())
            table->refresh();
    }
    // Step 8:
    eingabezeileNeu(*this);
    kontoblattNeu();
    return fehler;
}

// Open items rebuilt from the journal:
//   1. every item deleted;
//   2. a running-account item per customer or supplier with an opening value;
//   3. every row in counter order through the open-item rule of the posting in mode 2 (no
//      dunning marks; rows against 9000 leave the items alone, their amounts being in step 2).
// The items live in memory meanwhile and are written once at the end.
void TD_C1::OPOSneubuchen()
{
    const WaitCursor wait;
    db::Database &database = books();
    db::Transaction tx(database);
    // Step 1 happens with the writing of the result.
    offenePostenAusJournal(database, {});
    tx.commit();
    if (OP.active())
        OP.refresh();
}

// Steps 2 and 3 of `OPOSneubuchen` for the customers and suppliers in `konten` (all of them when
// empty), whose items are then replaced.
void TD_C1::offenePostenAusJournal(db::Database &database, const QSet<int> &konten)
{
    MemoryOpenItems items;
    // Step 2:
    QSet<int> personenkonten;
    {
        db::Rows k(database, u"SELECT Ktonr, Ebwert FROM K WHERE Ktoart = ?"_s, {kontokorrent});
        while (k.next()) {
            const int kto = k.integer(0);
            if (!konten.isEmpty() && !konten.contains(kto))
                continue;
            personenkonten.insert(kto);
            const double ebwert = k.number(1);
            if (ebwert < -0.004 || ebwert > 0.004)
                items.hinzufuegen(kto, -1, 2, ebwert, u"lfd. Verrechnung"_s, -1);
        }
    }
    // Step 3: only rows with a customer or supplier on a side can touch an item.
    QString sql =
        u"SELECT Zaehler, Belegdatum, Soll, Haben, Bruttobetrag, Kommentar, Beleg, Art FROM J"_s;
    if (!konten.isEmpty()) {
        QStringList nummern;
        for (const int kto : personenkonten)
            nummern << QString::number(kto);
        if (nummern.isEmpty())
            return;
        const QString liste = nummern.join(u',');
        sql += u" WHERE Soll IN ("_s + liste + u") OR Haben IN ("_s + liste + u')';
    }
    db::Rows journal(database, sql + u" ORDER BY Zaehler"_s);
    while (journal.next()) {
        TJournalsatz js;
        js.soll = journal.integer(2);
        js.haben = journal.integer(3);
        const bool sollPersonal = js.soll != 0 && personenkonten.contains(js.soll);
        const bool habenPersonal = js.haben != 0 && personenkonten.contains(js.haben);
        if (!sollPersonal && !habenPersonal)
            continue;
        js.zaehler = journal.integer(0);
        js.belegdatum = journal.integer(1);
        js.brutto = journal.number(4);
        js.Kommentar = journal.text(5);
        js.beleg = journal.text(6);
        js.art = quint16(journal.integer(7));
        offenePostenBuchen(items, js, 2, sollPersonal, habenPersonal);
    }
    // Step 1 and the result:
    if (konten.isEmpty()) {
        database.exec(u"DELETE FROM OP"_s);
    } else {
        for (const int kto : personenkonten)
            database.exec(u"DELETE FROM OP WHERE Kunde = ?"_s, QVariantList{kto});
    }
    items.schreiben(database);
}

// The ledger of the accounts a changed or deleted row touched, after the journal holds the row's
// final state. Reversing the previous posting takes its amounts back, but not what depended on
// its place among the other rows: the open items it settled or opened (an item reopened by
// deleting its payment must point at its invoice again, with the invoice's due date) and the
// last booking date. Both are derived from the journal as the rebuilds derive them.
void TD_C1::nachUmkehrungAbgleichen(const QHash<int, int> &konten)
{
    if (konten.isEmpty())
        return;
    db::Database &database = books();
    db::Transaction tx(database);
    offenePostenAusJournal(database, QSet<int>(konten.keyBegin(), konten.keyEnd()));
    // The last booking date of an account the reversal posted to, as `saldenneubuchen` gives
    // it: the latest date of the rows posted to the account (a summary account counting the rows
    // of its members that do not stay inside it). Without one, a date before the journal's first
    // date F and before the reversed row is a booking no longer in the journal and stays;
    // otherwise the account has none.
    const int F = database.selectValue(u"SELECT MIN(Belegdatum) FROM J"_s).toInt();
    QHash<int, int> letzte; // account -> latest date of the rows posted to it
    QHash<int, int> vkto;   // member -> summary account, for the summary accounts asked for
    QStringList gefragt;
    for (auto it = konten.constBegin(); it != konten.constEnd(); ++it) {
        if (it.key() != 0 && it.value() > 0) {
            letzte.insert(it.key(), 0);
            gefragt << QString::number(it.key());
        }
    }
    if (gefragt.isEmpty()) {
        tx.commit();
        return;
    }
    const QString liste = gefragt.join(u',');
    QStringList mitglieder = gefragt;
    {
        db::Query m(database, u"SELECT Ktonr, Vkto FROM K WHERE Vkto IN ("_s + liste + u')');
        m.open();
        for (; !m.eof(); m.next()) {
            vkto.insert(m.field(0).asInteger(), m.field(1).asInteger());
            mitglieder << m.field(0).asString();
        }
    }
    // One pass over the rows that name one of the accounts or a member of one.
    const QString seiten = mitglieder.join(u',');
    db::Query j(database,
                u"SELECT Belegdatum, Soll, Haben, UStSollkonto, USthabenkonto,"
                u" Steuerbetrag FROM J WHERE Soll <> :e AND Haben <> :e AND (Soll IN ("_s +
                    seiten + u") OR Haben IN ("_s + seiten + u") OR UStSollkonto IN ("_s + liste +
                    u") OR USthabenkonto IN ("_s + liste + u"))"_s);
    j.setParam(u"e"_s, eroeffnungskonto);
    j.open();
    const auto gebucht = [&letzte](int kto, int datum) {
        const auto it = letzte.find(kto);
        if (it != letzte.end() && *it < datum)
            *it = datum;
    };
    for (; !j.eof(); j.next()) {
        const int datum = j.field(0).asInteger();
        const int soll = j.field(1).asInteger();
        const int haben = j.field(2).asInteger();
        gebucht(soll, datum);
        gebucht(haben, datum);
        if (j.field(5).asFloat() != 0) {
            gebucht(j.field(3).asInteger(), datum);
            gebucht(j.field(4).asInteger(), datum);
        }
        const int vs = vkto.value(soll);
        const int vh = vkto.value(haben);
        if (vs != vh) {
            gebucht(vs, datum);
            gebucht(vh, datum);
        }
    }
    for (auto it = letzte.constBegin(); it != letzte.constEnd(); ++it) {
        database.exec(u"UPDATE K SET Letztebuchung = MAX(CASE WHEN Letztebuchung >= ?1"
                      u" OR Letztebuchung >= ?2 THEN 0 ELSE COALESCE(Letztebuchung, 0) END, ?3)"
                      u" WHERE Ktonr = ?4"_s,
                      QVariantList{F, konten.value(it.key()), it.value(), it.key()});
    }
    tx.commit();
}

// Assignment to a summary account:
//   1. the kind it summarises (`Isvkto`); nothing for a missing or plain account;
//   2. the unassigned accounts of that kind with the positions given (and the balance side
//      asked for) get it as their summary account;
//   3. its opening value := the sum of its members';
//   4. the balances rebuilt.
QStringList TD_C1::VKTNzuweisen(int vkto, int abp, int pbp, qint16 saldo)
{
    db::Database &database = books();
    // Step 1:
    const int art =
        database.selectValue(u"SELECT Isvkto FROM K WHERE Ktonr = ?"_s, QVariantList{vkto}).toInt();
    if (art == 0)
        return {};
    db::Transaction tx(database);
    // Step 2:
    QString sql = u"UPDATE K SET Vkto = ?1 WHERE Vkto = 0 AND Ktoart = ?2 AND Ktonr <> ?1"
                  u" AND Aktivbilpos = ?3 AND Passivbilpos = ?4"_s;
    if (saldo < 0)
        sql += u" AND Saldo <= 0.004"_s;
    else if (saldo > 0)
        sql += u" AND Saldo >= -0.004"_s;
    database.exec(sql, QVariantList{vkto, art, abp, pbp});
    // Step 3:
    database.exec(u"UPDATE K SET Ebwert = (SELECT COALESCE(SUM(m.Ebwert), 0) FROM K m"
                  u" WHERE m.Vkto = ?1) WHERE Ktonr = ?1"_s,
                  QVariantList{vkto});
    // Step 4:
    QStringList fehler = saldenneubuchen();
    tx.commit();
    return fehler;
}

// Detaching: the members lose the summary account, whose opening value becomes 0; it stays a
// summary account. Then the balances are rebuilt.
QStringList TD_C1::VKTNaufheben(int vkto)
{
    db::Database &database = books();
    db::Transaction tx(database);
    database.exec(u"UPDATE K SET Vkto = 0 WHERE Vkto = ?"_s, QVariantList{vkto});
    database.exec(u"UPDATE K SET Ebwert = 0 WHERE Ktonr = ?"_s, QVariantList{vkto});
    QStringList fehler = saldenneubuchen();
    tx.commit();
    return fehler;
}

} // namespace zelto::datamodule
