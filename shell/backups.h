// Names and pruning of the ZIP backups of a client.
//
// A backup's name carries its date and time as characters 10 to 29 ("2025_03_07_09h04m05s");
// backups are ordered by that part, never by file times, so a copied or restored folder keeps its
// order. The automatic backup itself is `ClientSelection::sicherunganlegen`.
#pragma once

#include <QDateTime>
#include <QString>

namespace zelto::shell {

// "ZLT00003_2025_03_07_09h04m05s(Muster GmbH).ZIP": slot, date and time, the designation as the
// slot list holds it ("&" doubled; from 34 characters on its first 30 and "..."), characters that
// no file name may hold replaced by blanks, then `endung` (".ZIP" automatic, ".zip" copy).
QString sicherungsname(int r, const QString &bezeichnung, const QDateTime &zeit,
                       const QString &endung);

// The moment a backup was written: the date and time part of its name, or, for an archive named
// otherwise, its file's last change.
QDateTime sicherungszeit(const QString &archiv);

// Keeps the newest `anzahl` backups of the folder: candidates are the files "ZLT*.zip" (any case)
// that are no rescue archives ("Wiederhergestellt"), ordered by their date and time part; the
// older ones are deleted. Other files are never touched.
void sicherungenbegrenzen(const QString &ordner, int anzahl);

} // namespace zelto::shell
