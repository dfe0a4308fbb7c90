#include "platform/zip/entry_path.h"

#include <QStringList>

namespace zelto::zip {

using namespace Qt::Literals::StringLiterals;

namespace {

// The parts of a relative path, or no value when it is not a harmless relative path.
std::optional<QStringList> relativeParts(QString path)
{
    path.replace(u'\\', u'/');
    if (path.isEmpty() || path.startsWith(u'/'))
        return std::nullopt;
    // "C:foo" and "C:/foo" name a Windows drive; a ':' anywhere else is an ordinary character.
    if (path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter())
        return std::nullopt;
    QStringList parts;
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..")
            return std::nullopt;
        if (part != u".")
            parts.append(part);
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts;
}

} // namespace

std::optional<QString> safeEntryPath(const QString &entryName)
{
    const std::optional<QStringList> parts = relativeParts(entryName);
    if (!parts)
        return std::nullopt;
    QString path = parts->join(u'/');
    if (entryName.endsWith(u'/') || entryName.endsWith(u'\\'))
        path += u'/';
    return path;
}

bool isSafeLinkTarget(const QString &target)
{
    return relativeParts(target).has_value();
}

} // namespace zelto::zip
