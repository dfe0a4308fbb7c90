#include "payments/payment_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace zelto::payments {

bool zahlungsdateiSchreiben(const QString &datei, const QByteArray &inhalt)
{
    if (datei.trimmed().isEmpty())
        return false;
    const QFileInfo info(datei);
    if (info.isDir())
        return false;
    // Created here rather than by `verzeichnisanlegen`, which also changes the current folder.
    QDir().mkpath(info.absolutePath());
    QSaveFile file(datei);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(inhalt) != inhalt.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

} // namespace zelto::payments
