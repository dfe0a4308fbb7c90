/*
 * Holds written bytes in a QSaveFile until a separate call commits them, so a write must succeed
 * first and dropping the object before the commit leaves the target untouched.
 */
#include "payments/payment_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace zelto::payments {

// Constructor and destructor are defined here because the header only forward-declares QSaveFile,
// and unique_ptr needs the complete type to delete it.
Zahlungsdateientwurf::Zahlungsdateientwurf() = default;

Zahlungsdateientwurf::~Zahlungsdateientwurf()
{
    if (file_)
        file_->cancelWriting();
}

bool Zahlungsdateientwurf::schreiben(const QString &datei, const QByteArray &inhalt)
{
    file_.reset();
    if (datei.trimmed().isEmpty())
        return false;
    const QFileInfo info(datei);
    if (info.isDir())
        return false;
    // Created here rather than by `verzeichnisanlegen`, which also changes the current folder.
    QDir().mkpath(info.absolutePath());
    auto file = std::make_unique<QSaveFile>(datei);
    if (!file->open(QIODevice::WriteOnly))
        return false;
    if (file->write(inhalt) != inhalt.size() || !file->flush()) {
        file->cancelWriting();
        return false;
    }
    file_ = std::move(file);
    return true;
}

bool Zahlungsdateientwurf::einsetzen()
{
    if (!file_)
        return false;
    const bool ok = file_->commit();
    // Dropped after success and failure alike, so a second call returns false.
    file_.reset();
    return ok;
}

bool zahlungsdateiSchreiben(const QString &datei, const QByteArray &inhalt)
{
    Zahlungsdateientwurf entwurf;
    return entwurf.schreiben(datei, inhalt) && entwurf.einsetzen();
}

} // namespace zelto::payments
