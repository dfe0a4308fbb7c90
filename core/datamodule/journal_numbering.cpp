// Counters and document numbers of the journal: the last counter, the last and highest document
// number, the previous booking's accounts and texts, and the renumbering of the whole journal.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QHash>

#include <algorithm>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

int TD_C1::getlastj()
{
    // From the index of the counters: every new row asks, and reading the last row whole would
    // cost more than the rest of its defaults.
    return books().selectValue(u"SELECT MAX(Zaehler) FROM J"_s).toInt();
}

int TD_C1::getlastjsql()
{
    return books().selectValue(u"SELECT COALESCE(MAX(Zaehler), 0) FROM J"_s).toInt();
}

QString TD_C1::getlastbeleg()
{
    J.last();
    return J.isEmpty() ? QString() : J.fieldByName(u"Beleg"_s).asString();
}

QString TD_C1::gethighestbeleg(double datum)
{
    const int jahr = routines::jahrvon(int(datum));
    try {
        const QVariant beleg = books().selectValue(
            u"SELECT MAX(Beleg) FROM J WHERE Belegdatum BETWEEN :von AND :bis"_s,
            QVariantMap{{u"von"_s, routines::sicheresdatum(jahr, 1, 1)},
                        {u"bis"_s, routines::sicheresdatum(jahr, 12, 31)}});
        if (!beleg.isNull() && !beleg.toString().isEmpty())
            return beleg.toString();
    } catch (const db::DbError &) {
        // The continuation is a proposal: without it the number stays open for the user.
    }
    return u"      "_s;
}

QString TD_C1::getbeleg(int nr)
{
    if (!J.findKey({nr}))
        return u"     "_s;
    return J.fieldByName(u"Beleg"_s).asString();
}

void TD_C1::getlastsollhaben(int z, int &soll, int &haben, int &stsoll, int &sthaben, int &art,
                             QString &erf, QString &kom)
{
    if (!J.findKey({z})) {
        soll = haben = stsoll = sthaben = art = 0;
        erf.clear();
        kom.clear();
        return;
    }
    soll = J.fieldByName(u"Soll"_s).asInteger();
    haben = J.fieldByName(u"Haben"_s).asInteger();
    stsoll = J.fieldByName(u"UStSollkonto"_s).asInteger();
    sthaben = J.fieldByName(u"USthabenkonto"_s).asInteger();
    art = J.fieldByName(u"Ustart"_s).asInteger();
    erf = J.fieldByName(u"Erfolgsrechnung"_s).asString();
    kom = J.fieldByName(u"Kommentar"_s).asString();
}

namespace {

// The fields of a journal row in table order, with the value that replaces one that cannot be
// read. Dates are replaced by today when the row is copied.
struct JournalColumn {
    const char16_t *name;
    enum Kind { Datum, Text, Ganz, Betrag } kind;
};

constexpr JournalColumn journalColumns[] = {{u"Zaehler", JournalColumn::Ganz},
                                            {u"Belegdatum", JournalColumn::Datum},
                                            {u"Buchungsdatum", JournalColumn::Datum},
                                            {u"Beleg", JournalColumn::Text},
                                            {u"Soll", JournalColumn::Ganz},
                                            {u"Haben", JournalColumn::Ganz},
                                            {u"Nettobetrag", JournalColumn::Betrag},
                                            {u"Bruttobetrag", JournalColumn::Betrag},
                                            {u"Ustsatz", JournalColumn::Betrag},
                                            {u"Ustart", JournalColumn::Ganz},
                                            {u"UStSollkonto", JournalColumn::Ganz},
                                            {u"USthabenkonto", JournalColumn::Ganz},
                                            {u"Steuerbetrag", JournalColumn::Betrag},
                                            {u"Erfolgsrechnung", JournalColumn::Text},
                                            {u"Art", JournalColumn::Ganz},
                                            {u"Kommentar", JournalColumn::Text},
                                            {u"Bmih", JournalColumn::Ganz},
                                            {u"Data", JournalColumn::Text}};

// `value` as stored when it reads as its column's kind, else the replacement.
QVariant readable(const QVariant &value, JournalColumn::Kind kind, int heute)
{
    bool ok = false;
    switch (kind) {
    case JournalColumn::Datum: {
        const double d = value.toDouble(&ok);
        return ok && d > 0 ? QVariant(d) : QVariant(heute);
    }
    case JournalColumn::Ganz: {
        const qint64 n = value.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant(0);
    }
    case JournalColumn::Betrag: {
        const double d = value.toDouble(&ok);
        return ok ? QVariant(d) : QVariant(0.0);
    }
    case JournalColumn::Text:
        break;
    }
    return value.canConvert<QString>() ? QVariant(value.toString()) : QVariant(QString());
}

QString orderOf(int art)
{
    switch (art) {
    case 1:
        return u"Belegdatum, Zaehler"_s;
    case 2:
        return u"Beleg, Zaehler"_s;
    case 3:
        return u"Buchungsdatum, Zaehler"_s;
    default:
        return u"Zaehler"_s;
    }
}

} // namespace

// Renumbering:
//   1. every row read in the chosen order;
//   2. an empty journal stays as it is;
//   3. pending entries of the journal module stored, its journal closed;
//   4. in one transaction the rows are written back with counters 1, 2, 3 ... in that order and
//      every open item's `bunr` follows its row's new counter: a failure leaves journal and items
//      as they were;
//   5. the journal module's journal opened again with a new entry row.
// The rows are rewritten in the existing table rather than a new one, so its indexes stay.
void TD_C1::neunumerieren(int art)
{
    db::Database &database = books();
    // Step 1:
    QStringList columns;
    for (const JournalColumn &column : journalColumns)
        columns << QString::fromUtf16(column.name);
    db::Query rows(database,
                   u"SELECT "_s + columns.join(u", "_s) + u" FROM J ORDER BY "_s + orderOf(art));
    rows.open();
    TD_B1 *b1 = D_B1;
    // Step 2:
    if (!rows.isEmpty()) {
        // Step 3:
        if (b1) {
            b1->postall();
            b1->J.disableControls();
            b1->J.close();
        }
        try {
            // Step 4:
            const int heute = routines::heute();
            const QString insert = u"INSERT INTO J ("_s + columns.join(u", "_s) + u") VALUES (?"_s +
                                   u", ?"_s.repeated(columns.size() - 1) + u')';
            QHash<int, int> neu; // old counter -> new counter
            db::Transaction tx(database);
            database.exec(u"DELETE FROM J"_s);
            int zaehler = 0;
            for (rows.first(); !rows.eof(); rows.next()) {
                ++zaehler;
                neu.insert(rows.field(0).asInteger(), zaehler);
                QVariantList values{zaehler};
                for (int i = 1; i < int(std::size(journalColumns)); ++i)
                    values << readable(rows.field(i).value(), journalColumns[i].kind, heute);
                database.exec(insert, values);
            }
            db::Query items(database, u"SELECT rowid, bunr FROM OP WHERE bunr > 0"_s);
            items.open();
            for (; !items.eof(); items.next()) {
                const auto it = neu.constFind(items.field(1).asInteger());
                if (it == neu.constEnd() || *it == items.field(1).asInteger())
                    continue;
                database.exec(u"UPDATE OP SET bunr = ? WHERE rowid = ?"_s,
                              QVariantList{*it, items.field(0).asLargeInt()});
            }
            tx.commit();
        } catch (...) {
            if (b1) {
                b1->J.open();
                b1->J.enableControls();
            }
            throw;
        }
        for (db::Table *table : {&J, &OP}) {
            if (table->active())
                table->refresh();
        }
    }
    // Step 5:
    if (b1) {
        if (!b1->J.active())
            b1->J.open();
        if (b1->J.controlsDisabled())
            b1->J.enableControls();
        b1->J.append();
    }
}

} // namespace zelto::datamodule
