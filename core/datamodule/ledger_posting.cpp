// Posting one journal row to the ledger: the stale mark of the key figures, the open items of
// customers and suppliers with the settled mark of their dunning rows, the balances and monthly
// turnovers of the accounts with their summary and tax accounts, and the notice to the account
// sheet. Also the two open-item lookups of the dunning code.
//
// Every write is a keyed statement on the books, inside one transaction (a savepoint within the
// caller's), so a journal row and its ledger updates are stored together or not at all.

#include "core/datamodule/journal_windows.h"
#include "core/datamodule/open_items.h"
#include "core/datamodule/td_c1.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/command.h"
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
// account is then written with one statement per table, its amounts added in the order they
// were posted: the gross side of a row takes amount and tax, a summary account the amounts of
// its members, in one update instead of one each.
class AccountPosting {
public:
    AccountPosting(TD_C1 &c1, const TJournalsatz &js)
        : m_db(c1.books()), m_js(js), m_datum(int(js.belegdatum)),
          m_jahr(routines::jahrvon(m_datum)), m_monat(routines::monatvon(m_datum))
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
        std::vector<bool> erledigt(m_posten.size(), false);
        for (size_t i = 0; i < m_posten.size(); ++i) {
            if (erledigt[i])
                continue;
            std::vector<const Posten *> konto;
            for (size_t j = i; j < m_posten.size(); ++j) {
                if (m_posten[j].kto == m_posten[i].kto) {
                    konto.push_back(&m_posten[j]);
                    erledigt[j] = true;
                }
            }
            for (size_t von = 0; von < konto.size(); von += proAnweisung) {
                const std::vector<const Posten *> teil(
                    konto.begin() + qsizetype(von),
                    konto.begin() + qsizetype(std::min(konto.size(), von + proAnweisung)));
                saldo(m_posten[i].kto, teil);
                if (!m_eroeffnung)
                    umsatz(m_posten[i].kto, teil);
            }
        }
    }

private:
    struct Posten {
        int kto;
        double wert; // signed: debit positive
        double soll;
        double haben;
        double abschluss;
    };
    // Amounts one statement adds; unused places add 0.
    static constexpr size_t proAnweisung = 4;

    // Binds the amounts of `spalte` of `teil` from position `ab` on, 0 for the unused places.
    static void betraege(db::Command &c, int ab, const std::vector<const Posten *> &teil,
                         double Posten::*spalte)
    {
        for (size_t k = 0; k < proAnweisung; ++k)
            c.bind(ab + int(k), k < teil.size() ? teil[k]->*spalte : 0.0);
    }

    void saldo(int kto, const std::vector<const Posten *> &teil)
    {
        if (!aktualisieren(kto, teil)) {
            kontoanlegen(kto);
            aktualisieren(kto, teil);
        }
    }

    bool aktualisieren(int kto, const std::vector<const Posten *> &teil)
    {
        if (m_eroeffnung) {
            db::Command update(m_db, u"UPDATE K SET Ebwert = Ebwert + ?1 + ?2 + ?3 + ?4,"
                                     u" Saldo = Saldo + ?1 + ?2 + ?3 + ?4 WHERE Ktonr = ?5"_s);
            betraege(update, 1, teil, &Posten::wert);
            return update.bind(5, kto).run() > 0;
        }
        db::Command update(m_db, u"UPDATE K SET Saldo = Saldo + ?1 + ?2 + ?3 + ?4,"
                                 u" Letztebuchung = CASE WHEN Letztebuchung = 0 OR"
                                 u" Letztebuchung < ?5 THEN ?5 ELSE Letztebuchung END,"
                                 u" Erstebuchung = CASE WHEN Erstebuchung = 0 OR Erstebuchung > ?5"
                                 u" THEN ?5 ELSE Erstebuchung END"
                                 u" WHERE Ktonr = ?6"_s);
        betraege(update, 1, teil, &Posten::wert);
        return update.bind(5, m_datum).bind(6, kto).run() > 0;
    }

    // An account the ledger does not know yet is added bare, so that no amount is lost; its
    // name and positions are completed in the account maintenance.
    void kontoanlegen(int kto)
    {
        m_db.exec(u"INSERT INTO K (Ktonr) VALUES (?)"_s, QVariantList{kto});
    }

    void umsatz(int kto, const std::vector<const Posten *> &teil)
    {
        db::Command update(m_db, u"UPDATE KUMSATZ SET Soll = Soll + ?1 + ?2 + ?3 + ?4,"
                                 u" Haben = Haben + ?5 + ?6 + ?7 + ?8,"
                                 u" Abschluss = Abschluss + ?9 + ?10 + ?11 + ?12"
                                 u" WHERE Ktonr = ?13 AND Jahr = ?14 AND Monat = ?15"_s);
        betraege(update, 1, teil, &Posten::soll);
        betraege(update, 5, teil, &Posten::haben);
        betraege(update, 9, teil, &Posten::abschluss);
        if (update.bind(13, kto).bind(14, m_jahr).bind(15, m_monat).run() > 0)
            return;
        // The sums as the updates would have made them from an empty row.
        const auto summe = [&teil](double Posten::*spalte) {
            double s = teil.front()->*spalte;
            for (size_t k = 1; k < teil.size(); ++k)
                s += teil[k]->*spalte;
            return s;
        };
        db::Command insert(m_db, u"INSERT INTO KUMSATZ (Ktonr, Jahr, Monat, Soll, Haben, Abschluss)"
                                 u" VALUES (?, ?, ?, ?, ?, ?)"_s);
        insert.bind(1, kto).bind(2, m_jahr).bind(3, m_monat);
        insert.bind(4, summe(&Posten::soll)).bind(5, summe(&Posten::haben));
        insert.bind(6, summe(&Posten::abschluss)).run();
    }

    db::Database &m_db;
    const TJournalsatz &m_js;
    int m_datum;
    int m_jahr;
    int m_monat;
    bool m_eroeffnung = false;
    std::vector<Posten> m_posten;
};

} // namespace

// Posting, by mode (1 normal, 0 balances only, 2 open items only):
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
