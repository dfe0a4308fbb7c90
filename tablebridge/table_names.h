// Which source tables an import takes, and the names they get in the target.
#pragma once

#include <QString>

namespace zelto::tablebridge {

// Copies and backups ("Kopie (2).DB", "Backup.DB") are not imported.
bool isSkippedTable(const QString &name);

// "dbo.Kunden" -> "Kunden"; "Adr.dbf", "J.DB", "X.cds" lose their extension; anything else keeps
// its name ("Liste.txt").
QString targetTableName(const QString &name);

} // namespace zelto::tablebridge
