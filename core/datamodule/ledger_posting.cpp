// Posting one journal row to the ledger: the stale mark of the key figures, the open items of
// customers and suppliers with the settled mark of their dunning rows, the balances and monthly
// turnovers of the accounts with their summary and tax accounts, and the notice to the account
// sheet. Also the two open-item lookups of the dunning code.
//
// Every write is a keyed statement on the books, inside one transaction (a savepoint within the
// caller's), so a journal row and its ledger updates are stored together or not at all. The
// balances and turnovers are held until that transaction commits, so a batch of rows writes each
// account once for several rows (held_ledger_writes.h).

#include "core/datamodule/account_opening.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/held_ledger_writes.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/open_items.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int eroeffnungskonto = 9000;
constexpr int kontokorrent = 3;
// The open items of the posting: the rows of `OP`, each change a keyed statement.
class SqlOpenItems : public OpenItemStore {
public:
    SqlOpenItems(db::Database &database, qint16 opos) : m_db(database), m_opos(opos) {}

    std::optional<OffenerPosten> erster(int kto, int re) override
    {
        db::Rows item(m_db,
                      u"SELECT rowid, Offen FROM OP WHERE Kunde = ? AND Re = ? ORDER BY Verzug"
                      u" LIMIT 1"_s,
                      {kto, re});
        if (!item.next())
            return std::nullopt;
        return OffenerPosten{item.largeInt(0), re, item.number(1)};
    }

    std::vector<OffenerPosten> gegenposten(int kto, int vorzeichen) override
    {
        std::vector<OffenerPosten> result;
        // Opposite items (beyond -0.004 against the amount's side) and settled ones (within 0.0049
        // of 0) together are one range of `Offen`, which the index on (Kunde, Offen) finds without
        // reading the other items. Most postings find none: a cheap test spares the query.
        const QString bereich = vorzeichen > 0 ? u"Offen < 0.0049"_s : u"Offen > -0.0049"_s;
        if (!m_db.selectValue(u"SELECT 1 FROM OP WHERE Kunde = ? AND "_s + bereich + u" LIMIT 1"_s,
                              QVariantList{kto})
                 .isValid())
            return result;
        db::Rows items(m_db,
                       u"SELECT rowid, Re, Offen FROM OP WHERE Kunde = ? AND "_s + bereich +
                           u" ORDER BY Re, Verzug"_s,
                       {kto});
        while (items.next())
            result.push_back(OffenerPosten{items.largeInt(0), items.integer(1), items.number(2)});
        return result;
    }

    void aendern(int, const OffenerPosten &p) override
    {
        m_db.exec(u"UPDATE OP SET Offen = ? WHERE rowid = ?"_s, QVariantList{p.offen, p.id});
    }

    // A settled item: its dunning row (normal mode only) is marked settled, the item deleted.
    void schliessen(int kto, const OffenerPosten &p) override
    {
        if (m_opos == 1) {
            m_db.exec(u"UPDATE MAHN SET Erledigt = 1 WHERE Re = ? AND Kunde = ?"_s,
                      QVariantList{p.re, kto});
        }
        m_db.exec(u"DELETE FROM OP WHERE rowid = ?"_s, QVariantList{p.id});
    }

    OffenerPosten hinzufuegen(int kto, int re, int verzug, double offen, const QString &ref,
                              int bunr) override
    {
        const int merged = m_db.exec(u"UPDATE OP SET Offen = Offen + ?, Ref = ?, bunr = ?"
                                     u" WHERE Kunde = ? AND Re = ? AND Verzug = ?"_s,
                                     QVariantList{offen, ref, bunr, kto, re, verzug});
        if (merged == 0) {
            m_db.exec(u"INSERT INTO OP (Kunde, Re, Verzug, Offen, Ref, bunr)"
                      u" VALUES (?, ?, ?, ?, ?, ?)"_s,
                      QVariantList{kto, re, verzug, offen, ref, bunr});
            // A new item holds an amount that is not 0, so it is never closed at once and its
            // identity is not needed.
            return OffenerPosten{0, re, offen};
        }
        db::Rows item(m_db,
                      u"SELECT rowid, Offen FROM OP WHERE Kunde = ? AND Re = ? AND Verzug = ?"_s,
                      {kto, re, verzug});
        item.next();
        return OffenerPosten{item.largeInt(0), re, item.number(1)};
    }

private:
    db::Database &m_db;
    qint16 m_opos;
};

bool personenkonto(TD_C1 &c1, int kto)
{
    const Kontodaten *konto = kto != 0 ? c1.kontodaten(kto) : nullptr;
    return konto && konto->ktoart == kontokorrent;
}

// Balances and turnovers of the accounts of one row. The postings are collected first and each
// account then takes its amounts in the order they were posted, up to four in one piece: the
// gross side of a row takes amount and tax, a summary account the amounts of its members. The
// pieces are held until the transaction commits (held_ledger_writes.h).
class AccountPosting {
public:
    AccountPosting(TD_C1 &c1, const TJournalsatz &js)
        : m_c1(c1), m_js(js), m_datum(int(js.belegdatum)), m_jahr(routines::jahrvon(m_datum)),
          m_monat(routines::monatvon(m_datum))
    {
        m_eroeffnung = (js.soll == eroeffnungskonto) != (js.haben == eroeffnungskonto);
    }

    // `kontobuchen`: `betrag` on account `kto`, debit for `vorzeichen` +1, credit for -1.
    void buchen(int kto, int vorzeichen, double betrag)
    {
        if (kto == 0)
            return;
        Posten p{kto, vorzeichen * betrag, 0, 0, 0};
        // A reversal shrinks the column the original row filled; closing entries keep their own
        // signed column.
        if (m_js.art & art::abschluss)
            p.abschluss = p.wert;
        else if (!(m_js.art & art::umkehrung))
            (vorzeichen > 0 ? p.soll : p.haben) = betrag;
        else
            (vorzeichen > 0 ? p.haben : p.soll) = -betrag;
        m_posten.push_back(p);
    }

    void schreiben()
    {
        HeldLedgerWrites &gehalten = HeldLedgerWrites::of(m_c1.books());
        bool neuesKonto = false;
        std::vector<bool> erledigt(m_posten.size(), false);
        for (size_t i = 0; i < m_posten.size(); ++i) {
            if (erledigt[i])
                continue;
            const int kto = m_posten[i].kto;
            std::vector<const Posten *> konto;
            for (size_t j = i; j < m_posten.size(); ++j) {
                if (m_posten[j].kto == kto) {
                    konto.push_back(&m_posten[j]);
                    erledigt[j] = true;
                }
            }
            for (size_t von = 0; von < konto.size(); von += proStueck) {
                const size_t bis = std::min(konto.size(), von + proStueck);
                HeldLedgerWrites::Betraege wert{}, soll{}, haben{}, abschluss{};
                for (size_t k = von; k < bis; ++k) {
                    wert[k - von] = konto[k]->wert;
                    soll[k - von] = konto[k]->soll;
                    haben[k - von] = konto[k]->haben;
                    abschluss[k - von] = konto[k]->abschluss;
                }
                gehalten.saldo(kto, m_eroeffnung, m_datum, wert);
                if (!m_eroeffnung)
                    gehalten.umsatz(kto, m_jahr, m_monat, int(bis - von), soll, haben, abschluss);
            }
            neuesKonto = neuesKonto || !m_c1.kontodaten(kto);
        }
        gehalten.gehalten();
        // An account the ledger does not know yet is added at once, so every lookup finds it.
        if (neuesKonto)
            gehalten.flush();
    }

private:
    struct Posten {
        int kto;
        double wert; // signed: debit positive
        double soll;
        double haben;
        double abschluss;
    };
    // Amounts of one account one piece holds.
    static constexpr size_t proStueck = 4;

    TD_C1 &m_c1;
    const TJournalsatz &m_js;
    int m_datum;
    int m_jahr;
    int m_monat;
    bool m_eroeffnung = false;
    std::vector<Posten> m_posten;
};

} // namespace

// Posting, by mode (1 normal, 0 balances only, 2 open items only):
//   0. accounts the row names that the ledger lacks created (account_opening.h);
//   1. key figures of the row's month and later marked stale (mode 1);
//   2. open items of customer and supplier accounts (modes 1 and 2; mode 2 leaves rows against
//      the opening-balance account alone);
//   3. balances, summary and tax accounts, monthly turnovers (modes 0 and 1);
//   4. the account sheet told to reload when it shows a touched account (modes 0 and 1).
void TD_C1::WriteKtn(TJournalsatz js, qint16 OPOS)
{
    db::Database &database = books();
    db::Transaction tx(database);
    const int datum = int(js.belegdatum);

    // Step 0: an account the row names that the ledger does not have yet is created the way
    // every window creates accounts (from the chart, else named and kept in the statements), so
    // no run leaves a nameless account behind that the statements and the closing pass over.
    for (int kto : {js.soll, js.haben, js.ustsoll, js.usthaben, js.sollvkto, js.habenvkto}) {
        if (kto > 0)
            kontoAnlegen(*this, {.nr = kto,
                                 .art = kto > 9999 ? kontoart::kontokorrent : kontoart::bilanz,
                                 .bezeichnung = {}});
    }

    // Step 1: only when the row's month has key figures at all. Once done for a month it has
    // nothing more to do while `BILDAT` stays as it left it.
    if (OPOS == 1 && datum > 0) {
        const int jahr = routines::jahrvon(datum);
        const int monat = routines::monatvon(datum);
        if (!m_bildatWatch)
            m_bildatWatch.emplace(database, QStringList{u"BILDAT"_s});
        if (m_bildatWatch->changed())
            m_bildatVeraltet.clear();
        if (!m_bildatVeraltet.contains(jahr * 12 + monat)) {
            database.exec(u"UPDATE BILDAT SET Aktuell = 0"
                          u" WHERE (Jahr > ?1 OR (Jahr = ?1 AND Monat >= ?2)) AND Aktuell <> 0"
                          u" AND EXISTS (SELECT 1 FROM BILDAT WHERE Jahr = ?1 AND Monat = ?2)"_s,
                          QVariantList{jahr, monat});
            if (m_bildatWatch->changed())
                m_bildatVeraltet.clear();
            m_bildatVeraltet.insert(jahr * 12 + monat);
        }
    }

    // Step 2:
    if (OPOS == 1 || OPOS == 2) {
        const bool sollPersonal = personenkonto(*this, js.soll);
        const bool habenPersonal = personenkonto(*this, js.haben);
        if (sollPersonal || habenPersonal) {
            SqlOpenItems items(database, OPOS);
            offenePostenBuchen(items, js, OPOS, sollPersonal, habenPersonal);
        }
    }

    if (OPOS == 0 || OPOS == 1) {
        // Step 3:
        AccountPosting konten(*this, js);
        konten.buchen(js.soll, +1, js.netto);
        if (js.sollvkto > 0)
            konten.buchen(js.sollvkto, +1, js.netto);
        konten.buchen(js.haben, -1, js.netto);
        if (js.habenvkto > 0)
            konten.buchen(js.habenvkto, -1, js.netto);
        if (js.steuerbetrag != 0) {
            // A summary account takes the tax only when the tax goes to its member itself (the
            // gross side); a separate tax account's summary account takes nothing.
            if (js.ustsoll != 0)
                konten.buchen(js.ustsoll, +1, js.steuerbetrag);
            if (js.ustsoll == js.soll && js.sollvkto > 0)
                konten.buchen(js.sollvkto, +1, js.steuerbetrag);
            if (js.usthaben != 0)
                konten.buchen(js.usthaben, -1, js.steuerbetrag);
            if (js.usthaben == js.haben && js.habenvkto != 0)
                konten.buchen(js.habenvkto, -1, js.steuerbetrag);
        }
        konten.schreiben();
    }
    tx.commit();

    // Step 4, after the commit: the sheet reloads what is stored.
    if (OPOS == 0 || OPOS == 1) {
        AccountSheetWindow *sheet = accountSheetWindow();
        if (sheet && sheet->sichtbar()) {
            const int n = sheet->kontonummer();
            const int konten[] = {js.soll, js.haben, js.ustsoll, js.usthaben};
            bool betroffen = false;
            for (int kto : konten)
                betroffen = betroffen || (kto != 0 && kto == n);
            if (!betroffen && n != 0 && isvkto(n) != 0) {
                for (int kto : konten)
                    betroffen = betroffen || (kto != 0 && getvkto(kto) == n);
            }
            if (betroffen)
                ui::postWindowMessage(sheet->messageTarget(), WM_KONTOBLATTNEU, 0, 0);
        }
    }
}

QString TD_C1::getklartext(int ku, int re)
{
    QString ref = books()
                      .selectValue(u"SELECT Ref FROM OP WHERE Kunde = ? AND Re = ?"
                                   u" ORDER BY Verzug LIMIT 1"_s,
                                   QVariantList{ku, re})
                      .toString();
    ref.replace(u'/', u'-');
    ref.replace(u':', u'-');
    return ref;
}

bool TD_C1::mahnvorhanden(int re, int kunde)
{
    if (MAHN.isEmpty())
        return false;
    if (kunde < 0)
        return MAHN.locate(u"Re"_s, {re});
    return MAHN.locate(u"Re;Kunde"_s, {re, kunde});
}

} // namespace zelto::datamodule
