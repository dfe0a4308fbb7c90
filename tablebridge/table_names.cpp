#include "tablebridge/table_names.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::tablebridge {

bool isSkippedTable(const QString &name)
{
    return name.contains(u'(') || name.contains(u"BACKUP"_s, Qt::CaseInsensitive);
}

QString targetTableName(const QString &name)
{
    if (name.startsWith(u"dbo."_s, Qt::CaseInsensitive))
        return name.mid(4);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0) {
        const QString ext = name.mid(dot).toLower();
        if (ext == u".dbf"_s || ext == u".cds"_s || ext == u".db"_s)
            return name.left(dot);
    }
    return name;
}

} // namespace zelto::tablebridge
