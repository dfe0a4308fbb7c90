/*
 * Removes accounts from K that nothing refers to any more, either across the whole chart or for
 * one given number. The bulk routine gathers every referenced number first, then tests each
 * account and deletes the rest in one transaction; the single routine asks the same questions by
 * count queries. Both refresh K afterwards if it is open, so that it does not go on showing
 * deleted rows.
 */
#include "core/datamodule/unused_accounts.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace zelto::datamodule {

namespace {

QSet<int> zahlen(db::Database &books, const QString &sql)
{
    QSet<int> result;
    db::Query q(books, sql);
    q.open();
    for (; !q.eof(); q.next())
        result.insert(q.field(0).asInteger());
    return result;
}

} // namespace

QList<int> unbenutzteKontenLoeschen(TD_C1 &c1)
{
    const WaitCursor warten;
    db::Database &books = c1.books();
    // Read once before any deletion: a summary account is kept in this run even if all accounts
    // naming it are deleted.
    const QSet<int> gebraucht =
        zahlen(books, u"SELECT Soll FROM J UNION SELECT Haben FROM J"
                      u" UNION SELECT UStSollkonto FROM J UNION SELECT USthabenkonto FROM J"
                      u" UNION SELECT Vkto FROM K"_s);
    QList<int> weg;
    for (const int konto : zahlen(books, u"SELECT Ktonr FROM K ORDER BY Ktonr"_s)) {
        if (konto == 9000 || konto == 9999 || gebraucht.contains(konto) || c1.wasusedext(konto))
            continue;
        weg << konto;
    }
    // The set loses the order of the query, so the result is sorted here.
    std::sort(weg.begin(), weg.end());
    db::Transaction tx(books);
    for (const int konto : weg)
        books.exec(u"DELETE FROM K WHERE Ktonr = ?"_s, QVariantList{konto});
    tx.commit();
    if (c1.K.active())
        c1.K.refresh();
    return weg;
}

bool unbenutztesKontoLoeschen(TD_C1 &c1, int konto)
{
    db::Database &books = c1.books();
    // An unknown number returns false, so true means that an existing account was deleted.
    if (konto == 0 || konto == 9000 || konto == 9999 || !c1.Ktoexists(konto))
        return false;
    const QVariantList k{konto};
    const bool gebraucht =
        books.selectValue(u"SELECT COUNT(*) FROM J WHERE Soll = ? OR Haben = ?"
                          u" OR UStSollkonto = ? OR USthabenkonto = ?"_s,
                          QVariantList{konto, konto, konto, konto})
                .toInt() > 0 ||
        books.selectValue(u"SELECT COUNT(*) FROM K WHERE Vkto = ?"_s, k).toInt() > 0 ||
        c1.wasusedext(konto);
    if (gebraucht)
        return false;
    books.exec(u"DELETE FROM K WHERE Ktonr = ?"_s, k);
    if (c1.K.active())
        c1.K.refresh();
    return true;
}

} // namespace zelto::datamodule
