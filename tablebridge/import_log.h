// The import log "BDE-Import_YYYY_MM_DD_HHhMMm(n).Log" in the program folder, n being seconds *
// 1000 + milliseconds without leading zeros. Its lines are the details of the run in order, in
// Windows-1252, each ended by CR LF; a detail holding line breaks gives several lines.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zelto::tablebridge {

QString importLogName(const QDateTime &clock);

// Writes the log into `folder`, replacing a file of that name; its path, empty when it could not
// be written.
QString writeImportLog(const QString &folder, const QDateTime &clock, const QStringList &details);

} // namespace zelto::tablebridge
