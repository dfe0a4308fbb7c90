/*
 * Turns an account number into its display name with two direct queries, first on the ledger's
 * accounts and then on the client's chart.
 */
#include "core/datamodule/account_name.h"

#include "core/datamodule/td_c1.h"
#include "platform/db/database.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

QString kontobezeichnung(TD_C1 &c1, int konto)
{
    if (konto == 0)
        return {};
    const QString name =
        c1.K.database()
            .selectValue(u"SELECT Bezeichnung FROM "_s + db::quoteIdentifier(c1.K.tableName()) +
                             u" WHERE Ktonr = :k"_s,
                         QVariantMap{{u"k"_s, konto}})
            .toString();
    // A ledger row with an empty name falls through to the chart just like a missing row, provided
    // the chart number is positive.
    const int kr = c1.getkr();
    if (!name.isEmpty() || kr <= 0)
        return name;
    return c1.Rahmen.database()
        .selectValue(u"SELECT Text FROM "_s + db::quoteIdentifier(c1.Rahmen.tableName()) +
                         u" WHERE Art = 1 AND KR = :kr AND Nr = :nr LIMIT 1"_s,
                     QVariantMap{{u"kr"_s, kr}, {u"nr"_s, konto}})
        .toString();
}

} // namespace zelto::datamodule
