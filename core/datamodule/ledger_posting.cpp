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
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <optional>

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
        const QVariant rowId = m_db.selectValue(
            u"SELECT rowid FROM OP WHERE Kunde = ? AND Re = ? ORDER BY Verzug LIMIT 1"_s,
            QVariantList{kto, re});
        if (!rowId.isValid())
            return std::nullopt;
        const double offen =
            m_db.selectValue(u"SELECT Offen FROM OP WHERE rowid = ?"_s, QVariantList{rowId})
                .toDouble();
        return OffenerPosten{rowId.toLongLong(), re, offen};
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
        db::Query items(m_db, u"SELECT rowid, Re, Offen FROM OP WHERE Kunde = :k AND "_s + bereich +
                                  u" ORDER BY Re, Verzug"_s);
        items.setParam(u"k"_s, kto);
        items.open();
        for (; !items.eof(); items.next()) {
            result.push_back(OffenerPosten{items.field(0).asLargeInt(), items.field(1).asInteger(),
                                           items.field(2).asFloat()});
        }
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
        db::Query item(m_db, u"SELECT rowid, Offen FROM OP WHERE Kunde = :k AND Re = :r"
                             u" AND Verzug = :v"_s);
        item.setParam(u"k"_s, kto);
        item.setParam(u"r"_s, re);
        item.setParam(u"v"_s, verzug);
        item.open();
        return OffenerPosten{item.field(0).asLargeInt(), re, item.field(1).asFloat()};
    }

private:
    db::Database &m_db;
    qint16 m_opos;
};

bool personenkonto(db::Database &books, int kto)
{
    return kto != 0 &&
           books.selectValue(u"SELECT Ktoart FROM K WHERE Ktonr = ?"_s, QVariantList{kto})
                   .toInt() == kontokorrent;
}

// Balances and turnovers of one account.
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
        const double wert = vorzeichen * betrag;
        if (!aktualisieren(kto, wert)) {
            kontoanlegen(kto);
            aktualisieren(kto, wert);
        }
        if (m_eroeffnung)
            return;
        // A reversal shrinks the column the original row filled; closing entries keep their own
        // signed column.
        const bool umkehrung = m_js.art & art::umkehrung;
        const bool abschluss = m_js.art & art::abschluss;
        double soll = 0;
        double haben = 0;
        double abschl = 0;
        if (abschluss)
            abschl = wert;
        else if (!umkehrung)
            (vorzeichen > 0 ? soll : haben) = betrag;
        else
            (vorzeichen > 0 ? haben : soll) = -betrag;
        const QVariantList key{kto, m_jahr, m_monat};
        const int changed = m_db.exec(
            u"UPDATE KUMSATZ SET Soll = Soll + ?, Haben = Haben + ?, Abschluss = Abschluss + ?"
            u" WHERE Ktonr = ? AND Jahr = ? AND Monat = ?"_s,
            QVariantList{soll, haben, abschl} + key);
        if (changed == 0) {
            m_db.exec(u"INSERT INTO KUMSATZ (Ktonr, Jahr, Monat, Soll, Haben, Abschluss)"
                      u" VALUES (?, ?, ?, ?, ?, ?)"_s,
                      key + QVariantList{soll, haben, abschl});
        }
    }

private:
    bool aktualisieren(int kto, double wert)
    {
        if (m_eroeffnung) {
            return m_db.exec(u"UPDATE K SET Ebwert = Ebwert + ?, Saldo = Saldo + ?"
                             u" WHERE Ktonr = ?"_s,
                             QVariantList{wert, wert, kto}) > 0;
        }
        return m_db.exec(u"UPDATE K SET Saldo = Saldo + ?1,"
                         u" Letztebuchung = CASE WHEN Letztebuchung = 0 OR Letztebuchung < ?2"
                         u" THEN ?2 ELSE Letztebuchung END,"
                         u" Erstebuchung = CASE WHEN Erstebuchung = 0 OR Erstebuchung > ?2"
                         u" THEN ?2 ELSE Erstebuchung END"
                         u" WHERE Ktonr = ?3"_s,
                         QVariantList{wert, m_datum, kto}) > 0;
    }

    // An account the ledger does not know yet is added bare, so that no amount is lost; its
    // name and positions are completed in the account maintenance.
    void kontoanlegen(int kto)
    {
        m_db.exec(u"INSERT INTO K (Ktonr) VALUES (?)"_s, QVariantList{kto});
    }

    db::Database &m_db;
    const TJournalsatz &m_js;
    int m_datum;
    int m_jahr;
    int m_monat;
    bool m_eroeffnung = false;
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

    // Step 1: only when the row's month has key figures at all.
    if (OPOS == 1 && datum > 0) {
        const int jahr = routines::jahrvon(datum);
        const int monat = routines::monatvon(datum);
        database.exec(u"UPDATE BILDAT SET Aktuell = 0"
                      u" WHERE (Jahr > ?1 OR (Jahr = ?1 AND Monat >= ?2)) AND Aktuell <> 0"
                      u" AND EXISTS (SELECT 1 FROM BILDAT WHERE Jahr = ?1 AND Monat = ?2)"_s,
                      QVariantList{jahr, monat});
    }

    // Step 2:
    if (OPOS == 1 || OPOS == 2) {
        const bool sollPersonal = personenkonto(database, js.soll);
        const bool habenPersonal = personenkonto(database, js.haben);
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
