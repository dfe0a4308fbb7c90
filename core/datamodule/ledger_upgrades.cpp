// Upgrades of older client files during the opening: the journal rewritten from its old layout
// (the cost-object text was a memo), and the import of old booking-macro files "*.BM".

#include "core/datamodule/client_data_module.h"

#include "core/datamodule/ledger_schema.h"
#include "core/datamodule/legacy_text_file.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFile>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// Position of the cost-object text in the journal; a memo there marks the old layout.
constexpr int erfolgsrechnungField = 13;

// What a journal field gets when its old value cannot be read or stored: a row that is visibly
// wrong (accounts 99995 to 99998, document "FEHLER") instead of a lost row.
QVariant substitute(const QString &field)
{
    static const QHash<QString, QVariant> values = {
        {u"belegdatum"_s, db::dayNumber(QDate::currentDate())},
        {u"buchungsdatum"_s, db::dayNumber(QDate::currentDate())},
        {u"beleg"_s, u"FEHLER"_s},
        {u"soll"_s, 99995},
        {u"haben"_s, 99996},
        {u"ustsollkonto"_s, 99997},
        {u"usthabenkonto"_s, 99998},
    };
    return values.value(field.toLower(), QVariant());
}

} // namespace

// Step 15 of the opening: the journal, opened, rewritten when it has the old layout, or created.
// A journal of an older file gains the indexes it lacks.
void TD_C1::openJournal()
{
    if (!J.exists()) {
        J.database().createTable(schema::J());
        J.open();
        return;
    }
    J.database().restructureTable(schema::J());
    J.open();
    if (J.field(erfolgsrechnungField).dataType() == db::FieldType::Memo)
        rewriteJournal();
}

// Rewrite of an old journal:
//   1. create `JNEU` in the current layout (a leftover of a broken rewrite is dropped first);
//   2. copy every row of `J` in counter order by position; a row that does not go in whole is
//      copied field by field, a field that fails getting its substitute; a row that cannot be
//      posted even then is left out;
//   3. replace `J` by `JNEU` and open it.
// All of it runs in one transaction: a failure leaves the old journal as it was.
void TD_C1::rewriteJournal()
{
    db::Database &database = J.database();
    db::Transaction transaction(database);

    // Step 1:
    if (JNEU.exists())
        database.deleteTable(JNEU.tableName());
    db::TableDef def = schema::JNEU();
    def.name = JNEU.tableName();
    database.createTable(def);
    JNEU.open();

    // Step 2:
    const int fieldCount = std::min(J.fieldCount(), JNEU.fieldCount());
    for (J.first(); !J.eof(); J.next()) {
        try {
            JNEU.append();
            for (int i = 0; i < fieldCount; ++i)
                JNEU.field(i).setValue(J.field(i).value());
            JNEU.post();
            continue;
        } catch (const db::DbError &) {
            JNEU.cancel();
        }
        JNEU.append();
        JNEU.field(0).setValue(J.field(0).value());
        for (int i = 1; i < fieldCount; ++i) {
            db::Field &target = JNEU.field(i);
            try {
                target.setValue(J.field(i).value());
            } catch (const db::DbError &) {
                target.setValue(substitute(target.fieldName()));
            }
        }
        try {
            JNEU.post();
        } catch (const db::DbError &) {
            JNEU.cancel();
        }
    }

    // Step 3:
    J.close();
    JNEU.close();
    database.deleteTable(J.tableName());
    database.renameTable(JNEU.tableName(), J.tableName());
    transaction.commit();
    J.open();
}

// Import of booking-macro files: each "*.BM" file of the working folder becomes one macro, named
// by its first line, with the first character of the file name as shortcut and every further
// line, ended by a carriage return, as its bookings. A file naming a macro that exists replaces
// its shortcut and bookings. The file is deleted once its macro is stored; a file that cannot be
// read ends the opening.
void TD_C1::importMacros()
{
    const QString folder = getaliaspath();
    const QStringList files =
        QDir(folder).entryList({u"*.BM"_s}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : files) {
        const QString path = folder + u'/' + name;
        const std::optional<QStringList> lines = readLegacyTextLines(path);
        if (!lines)
            throw db::DbError(u"Die Makrodatei \"%1\" kann nicht gelesen werden."_s.arg(path));
        QString bookings;
        for (qsizetype i = 1; i < lines->size(); ++i)
            bookings += lines->at(i) + u'\r';
        const QString macro = lines->value(0);
        if (BM.findKey({macro}))
            BM.edit();
        else
            BM.append();
        BM.fieldByName(u"BMName"_s).setValue(macro);
        BM.fieldByName(u"BMShortCut"_s).setValue(name.left(1));
        BM.fieldByName(u"BMBuchungen"_s).setValue(bookings);
        try {
            BM.post();
        } catch (const db::DbError &) {
            BM.cancel();
            throw;
        }
        QFile::remove(path);
    }
}

} // namespace zelto::datamodule
