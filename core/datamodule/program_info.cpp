#include "core/datamodule/program_info.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace zelto::datamodule {

QString versionstextOf(const QString &buildVersion)
{
    // Empty parts are skipped, so "2..3" counts as "2.3" and an empty string falls to the
    // fallback.
    QStringList parts = buildVersion.split(u'.', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 4)
        return u"Keine Versionsinformationen"_s;
    for (const QString &part : std::as_const(parts)) {
        bool ok = false;
        part.toUInt(&ok);
        if (!ok)
            return u"Keine Versionsinformationen"_s;
    }
    while (parts.size() < 4)
        parts << u"0"_s;
    QStringList numbers;
    for (const QString &part : std::as_const(parts))
        numbers << QString::number(part.toUInt());
    return numbers.join(u'.');
}

QString versionstext()
{
    return versionstextOf(QStringLiteral(ZELTO_VERSION));
}

QString herstellerCopyright()
{
    return u"© 2026 Die Entwickler von ZELTO"_s;
}

QString herstellerWebadresse()
{
    return u"https://zelto.example.org"_s;
}

} // namespace zelto::datamodule
