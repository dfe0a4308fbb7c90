// Filter expressions of datasets ("(Art>=800) AND (Art<900)", "FAELLIG AND NOT ERLEDIGT") as SQL.
//
// The text is tokenised and rebuilt, never pasted: field names must name a field and are
// quoted, numbers and 'texts' become bound parameters, and only comparison and arithmetic
// operators, AND/OR/NOT, LIKE, IS [NOT] NULL, IN with a list, TRUE/FALSE and parentheses pass.
// Anything else is a DbError "Ungültiger Filter".
#pragma once

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace zelto::db {

// `resolveField` returns the stored name of a field (case-insensitive lookup) or nothing.
QString filterToSql(const QString &filter,
                    const std::function<std::optional<QString>(const QString &)> &resolveField,
                    QVariantList &params);

} // namespace zelto::db
