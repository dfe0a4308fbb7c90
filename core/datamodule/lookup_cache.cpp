// The cache of reference answers (see lookup_cache.h).

#include "core/datamodule/lookup_cache.h"

#include "platform/db/database.h"

#include <bit>
#include <optional>

namespace zelto::datamodule {

namespace {

// The question as a key, or none when it cannot be one.
std::optional<LookupCache::Frage> frage(const QString &sql, const QVariantList &params)
{
    // A literal's text has no allocated header; its address names it for the whole run.
    if (const_cast<QString &>(sql).data_ptr().d_ptr() != nullptr || params.size() > 3)
        return std::nullopt;
    LookupCache::Frage f{sql.constData(), sql.size(), {}, 0};
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &p = params[i];
        switch (p.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            f.werte[size_t(i)] = quint64(p.toLongLong());
            f.arten |= 1u << (2 * i);
            break;
        case QMetaType::Double:
            f.werte[size_t(i)] = std::bit_cast<quint64>(p.toDouble());
            f.arten |= 2u << (2 * i);
            break;
        default:
            return std::nullopt;
        }
    }
    return f;
}

} // namespace

size_t qHash(const LookupCache::Frage &f, size_t seed)
{
    return qHashMulti(seed, f.text, f.laenge, f.werte[0], f.werte[1], f.werte[2], f.arten);
}

LookupCache::LookupCache(db::Database &db, const QStringList &tables)
    : m_db(db), m_watch(db, tables)
{}

QVariant LookupCache::value(const QString &sql, const QVariantList &params)
{
    if (m_watch.changed())
        m_answers.clear();
    const std::optional<Frage> key = frage(sql, params);
    if (!key)
        return m_db.selectValue(sql, params);
    const auto it = m_answers.constFind(*key);
    if (it != m_answers.constEnd())
        return *it;
    const QVariant answer = m_db.selectValue(sql, params);
    m_answers.insert(*key, answer);
    return answer;
}

} // namespace zelto::datamodule
