// Answers of small reference queries (one value of the first row), kept while the tables they
// read are unchanged: the VAT lookups that every journal row asks again (tax case of an account,
// base-amount key, rates, the VAT procedure, tax accounts of a case). A write to one of the
// watched tables, a rollback or a reopened file empties the cache (platform/db/change_watch.h).
#pragma once

#include "platform/db/change_watch.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <array>

namespace zelto::db {
class Database;
}

namespace zelto::datamodule {

class LookupCache {
public:
    LookupCache(db::Database &db, const QStringList &tables);

    // The first column of the first row of `sql` with the positional `params`, an invalid
    // QVariant when there is no row; read once until a watched table changes. Kept are the
    // answers to a statement text that is a string literal with up to three whole-number or
    // fractional parameters; any other question is asked every time.
    QVariant value(const QString &sql, const QVariantList &params);

    struct Frage {
        const QChar *text = nullptr; // the literal's address
        qsizetype laenge = 0;
        std::array<quint64, 3> werte{}; // integers, or the bits of a fraction
        quint32 arten = 0;              // per parameter: 1 integer, 2 fraction
        bool operator==(const Frage &o) const = default;
    };

private:
    db::Database &m_db;
    db::ChangeWatch m_watch;
    QHash<Frage, QVariant> m_answers;
};

size_t qHash(const LookupCache::Frage &frage, size_t seed = 0);

} // namespace zelto::datamodule
