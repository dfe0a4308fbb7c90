// The layouts of the loan register's tables, declared once: the journal data module appends a
// loan account's terms row to `DK` and clears a deleted account's rows, the loan register
// (loans/) creates the tables and plans the loans. The plan `DKZiTi` itself is a ledger table
// (ledger_schema.h), since the statements read it whether or not the register was ever opened.
//
// Amounts are in the client's base currency, dates day numbers. The dated tables count their rows
// with the auto-increment field `Index`, so rows of one loan and date keep the order written.
#pragma once

#include "platform/db/table_def.h"

#include <QStringList>

namespace zelto::datamodule::schema {

// The terms of one loan, key `Ktonr` (the loan's ledger account).
const db::TableDef &DK();
// Disbursements (`Betrag`), interest rates from a date (`Satz`, percent a year), special
// repayments (`Betrag`), the computed payments (`Zahlung`, `Zinsen`).
const db::TableDef &DKAUSZ();
const db::TableDef &DKZINSEN();
const db::TableDef &DKTILG();
const db::TableDef &DKZAHL();
// Computed totals per loan and fiscal-year number (`wirtschaftsjahrnr`).
const db::TableDef &DKBelast();

// The tables that hold rows of a loan account, in the order a deleted account's rows are cleared.
const QStringList &darlehenstabellen();

} // namespace zelto::datamodule::schema
