/*
 * Reads the payment orders from the table `DTA` into plain structures and words the log line for
 * an order left out. Null columns are turned into empty text or 0 in the query itself, so the loop
 * copies fields without checking them.
 */
#include "payments/order_table.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

// `Nummer` and `Referenz` have no substitute for null, unlike the other columns. An empty table
// gives an empty list.
QList<Zahlungsauftrag> zahlungsauftraege(db::Database &books)
{
    db::Query q(books, u"SELECT Nummer, Referenz, COALESCE(Inhaber, ''), COALESCE(Konto, ''),"
                       u" COALESCE(BLZ, ''), COALESCE(Betrag, 0), COALESCE(Verwendung, ''),"
                       u" COALESCE(FiBu, 0), COALESCE(IBAN, ''), COALESCE(BIC, ''),"
                       u" COALESCE(MRef, ''), COALESCE(Faellig, 0), COALESCE(Unterschrift, 0)"
                       u" FROM DTA ORDER BY Nummer, Faellig, Referenz"_s);
    q.open();
    QList<Zahlungsauftrag> result;
    for (; !q.eof(); q.next()) {
        Zahlungsauftrag a;
        a.nummer = q.field(0).asInteger();
        a.referenz = q.field(1).asInteger();
        a.inhaber = q.field(2).asString();
        a.konto = q.field(3).asString();
        a.blz = q.field(4).asString();
        a.betrag = q.field(5).asFloat();
        a.verwendung = q.field(6).asString();
        a.fibu = q.field(7).asInteger();
        a.iban = q.field(8).asString();
        a.bic = q.field(9).asString();
        a.mref = q.field(10).asString();
        // Both dates are read as floating-point numbers and cut to the whole day, so a time of day
        // is dropped: 45000.75 becomes 45000.
        a.faellig = int(std::floor(q.field(11).asFloat()));
        a.unterschrift = int(std::floor(q.field(12).asFloat()));
        result.append(a);
    }
    return result;
}

QString ausgelassenZeile(const Ausgelassen &a)
{
    return a.auftrag.inhaber.trimmed() + u": nicht in der Datei, nicht gebucht – "_s + a.grund;
}

} // namespace zelto::payments
