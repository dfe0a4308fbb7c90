// The layouts of the client's tables, declared once as data.
//
// One function per table, named as the table, returning its TableDef; creation and upgrades
// derive from these values. The field order is binding: routines address fields of `J` and `K`
// by position. Names are written as the books have always named them, also where the case of a
// field and of an index naming it differ (lookups ignore case).
//
// Ledger tables: the books and their working tables. Reference tables: loaded from the reference
// files by `TD_C1::hole` (their "idxPrimaryKey" is primary but not unique, `IBK` excepted).
// Settings tables: the numbered settings store, `EMD` per client and `EUD` per user.
#pragma once

#include "platform/db/table_def.h"

namespace zelto::datamodule::schema {

// Ledger tables.
const db::TableDef &J();
const db::TableDef &JNEU(); // same layout as J; exists only while an old journal is rewritten
const db::TableDef &K();
const db::TableDef &KUMSATZ();
const db::TableDef &OP();
const db::TableDef &MAHN();
const db::TableDef &DTA();
const db::TableDef &ktoblatt();
const db::TableDef &DKZiTi();
const db::TableDef &BILDAT();
const db::TableDef &FATexte();
const db::TableDef &USTBMKTN();
const db::TableDef &ustsaktn();
const db::TableDef &BM();

// The four E-Bilanz fields and their index that older account tables lack.
QList<db::FieldDef> kEBilanzFields();
db::IndexDef kEBilanzIndex();

// Reference tables.
const db::TableDef &abschtab();
const db::TableDef &BIL();
const db::TableDef &Laender();
const db::TableDef &Rahmen();
const db::TableDef &Taxonomie();
const db::TableDef &Unternehmensangaben();
const db::TableDef &ustcases();
const db::TableDef &USTST();
const db::TableDef &IBK();

// Settings tables.
const db::TableDef &EMD();
const db::TableDef &EUD();

} // namespace zelto::datamodule::schema
