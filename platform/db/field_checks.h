// A field's validity checks in the file: default, minimum and maximum.
//
// They travel in the column definition, so a reopened file knows them without a side table:
//   "Betrag" DOUBLE NOT NULL ON CONFLICT REPLACE DEFAULT 5 CHECK ("Betrag" >= 1)
//                                                          CHECK ("Betrag" <= 100)
// Values become SQL literals of their storage form (numbers, day numbers, '...' with quotes
// doubled; never identifiers or statement text); "TODAY"/"NOW" become SQLite's clock in local
// time as day numbers. A default equal to the type's empty value is the same as none and reads
// back as none. A row that breaks a minimum or maximum is refused with SQLite's constraint error.
#pragma once

#include "platform/db/table_def.h"

#include <QString>

namespace zelto::db {

// The DEFAULT and CHECK clauses of a field (" DEFAULT ... CHECK (...)").
QString fieldCheckSql(const FieldDef &field);

// Fills defaultValue, minValue and maxValue of the fields of `def` from the table's CREATE
// statement (`createSql`) and the default texts of pragma table_info (`defaults`, by position).
void readFieldChecks(TableDef &def, const QString &createSql, const QStringList &defaults);

} // namespace zelto::db
