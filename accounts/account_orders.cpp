/*
 * Maps each order of the account picker to index fields and applies it to a list. ordnungSetzen
 * first looks for an index on exactly those fields and adds one when there is none, so the list
 * never asks for an order without an index.
 */
#include "accounts/account_orders.h"

#include "core/routines/amounts.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// The name an index of the order gets when it has to be added.
QString indexname(Kontenordnung ordnung)
{
    switch (ordnung) {
    case Kontenordnung::Matchcode:
        return u"Kmatchcode"_s;
    case Kontenordnung::Numerisch:
        return u"idxPrimaryKey"_s;
    case Kontenordnung::Bilanzposition:
        return u"Kbilpos"_s;
    case Kontenordnung::EBilanz:
        return u"Knewbilpos"_s;
    }
    return {};
}

// The field order counts, and an index with extra fields does not match. Case is ignored because
// the table may spell a field Bilpos where the order says bilpos.
bool hatIndex(const db::TableDef &def, const QString &felder)
{
    for (const db::IndexDef &index : def.indexes) {
        if (index.fieldList().join(u';').compare(felder, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

QString indexfeldnamen(Kontenordnung ordnung)
{
    switch (ordnung) {
    case Kontenordnung::Matchcode:
        return u"matchcode"_s;
    case Kontenordnung::Numerisch:
        return u"ktonr"_s;
    case Kontenordnung::Bilanzposition:
        return u"bilpos;ktonr"_s;
    case Kontenordnung::EBilanz:
        return u"newbilpos;ktonr"_s;
    }
    return {};
}

void ordnungSetzen(db::Table &liste, db::Table &k, Kontenordnung ordnung)
{
    const QString felder = indexfeldnamen(ordnung);
    db::Database &database = k.database();
    if (!hatIndex(database.tableDef(k.tableName()), felder)) {
        // The state is noted before closing, so a list that was closed stays closed after the
        // index is added.
        const bool offen = liste.active();
        liste.close();
        database.addIndex(k.tableName(),
                          {indexname(ordnung), felder, int(db::IndexOption::CaseInsensitive)});
        liste.setIndexFieldNames(felder);
        if (offen)
            liste.open();
        return;
    }
    liste.setIndexFieldNames(felder);
}

QString matchcodeSchluessel(const QString &text)
{
    // Trimming removes outer blanks only; those between words remain part of the key.
    return routines::grossumlaut(text.trimmed());
}

} // namespace zelto::accounts
