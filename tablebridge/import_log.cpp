#include "tablebridge/import_log.h"

#include "platform/os/code_page.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace zelto::tablebridge {

QString importLogName(const QDateTime &clock)
{
    const QDate d = clock.date();
    const QTime t = clock.time();
    return u"BDE-Import_%1_%2_%3_%4h%5m(%6).Log"_s.arg(d.year())
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second() * 1000 + t.msec());
}

QString writeImportLog(const QString &folder, const QDateTime &clock, const QStringList &details)
{
    static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
    QString text;
    for (const QString &detail : details) {
        for (const QString &line : detail.split(lineBreak))
            text += line + u"\r\n"_s;
    }
    const QString path = folder + u'/' + importLogName(clock);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(os::toWindows1252(text));
    return file.commit() ? path : QString();
}

} // namespace zelto::tablebridge
