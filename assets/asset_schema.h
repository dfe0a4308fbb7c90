// The layouts of the fixed-asset register's tables, declared once as data like the ledger's
// (core/datamodule/ledger_schema.h). The register's data module creates them when they are
// missing; the Anlage EÜR, the tax-audit export and the account maintenance read them, so the
// column names and meanings stay as listed here.
//
// Every table carries `Betrieb` (always 1). An asset is identified by its asset number `KtoNr`,
// which is not a ledger account number. Amounts are in the stored currency of the client:
// positive for additions, negative for depreciation and disposals.
#pragma once

#include "platform/db/table_def.h"

namespace zelto::db {
class Database;
}

namespace zelto::assets::schema {

// The asset master, one row per asset.
const db::TableDef &AnlK();
// The movement and depreciation plan; `Indexdummy` is the row number the rows refer to each other
// by (the rowid).
const db::TableDef &AnlPlan();
// Input-tax correction periods and amounts.
const db::TableDef &Anlp15a();
// The asset schedule per asset and fiscal year (named by the calendar year it starts in).
const db::TableDef &AnlSpieg();
// Dated parameter values by kind.
const db::TableDef &Werte();
// Posting records prepared for the journal.
const db::TableDef &DPN();
// Scratch table of the addition dialogs.
const db::TableDef &zuatemp();
// Imputed depreciation per month.
const db::TableDef &KALK();

// The layout of a register table by its name (case ignored); null for any other name.
const db::TableDef *byName(const QString &name);

// Creates every register table that `books` lacks, without rows (tests and benchmarks of books
// whose register was never opened).
void createMissing(db::Database &books);

} // namespace zelto::assets::schema
