/*
 * Sets up accounts, currencies and journal rows for the changeover and smoothing tests and turns
 * the journal into comparable text. The helpers write by SQL, past the module's tables, so each
 * change needs its own follow-up: a refresh after new accounts, a reload after new currencies, and
 * `neuBuchen` once the rows of a test are in place. `zeile` stores its amounts unrounded, which is
 * what the tests need to start from.
 */
#include "exchange/changeover/changeover_test_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::testing {

int ChangeoverTest::tag(int y, int m, int d)
{
    return routines::sicheresdatum(y, m, d);
}

void ChangeoverTest::SetUp()
{
    BookingTest::SetUp();
    db::Database &books = module->books();
    books.exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (?, 2, 'Rundung'),"
               u" (?, 1, 'Kapital')"_s,
               QVariantList{differenzkonto, kapitalkonto});
    module->K.refresh();
    module->setwjstart(tag(2001, 1, 1));
}

void ChangeoverTest::dmUndEuro()
{
    db::Database &books = module->books();
    // The existing currencies go first, leaving exactly the two inserted below.
    books.exec(u"DELETE FROM emd WHERE art = 3"_s);
    books.exec(u"INSERT INTO emd (art, ab, texta, werta, descr) VALUES (3, ?, 'DM', 1, 'W'),"
               u" (3, ?, 'EUR', ?, 'W')"_s,
               QVariantList{tag(1990, 1, 1), tag(2002, 1, 1), euro});
    module->waehrungenladen();
}

int ChangeoverTest::zeile(const Zeile &z)
{
    db::Database &books = module->books();
    // The highest counter plus one; in an empty journal `COALESCE` turns the missing maximum into
    // 0, so the first row gets 1.
    const int zaehler = books.selectValue(u"SELECT COALESCE(MAX(Zaehler), 0) + 1 FROM J"_s).toInt();
    books.exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben,"
               u" Nettobetrag, Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto,"
               u" Steuerbetrag, Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
               u" VALUES (?, ?, ?, '', ?, ?, ?, ?, 0, 0, ?, ?, ?, '', 0, '', 0, '')"_s,
               QVariantList{zaehler, z.datum, z.datum, z.soll, z.haben, z.netto, z.brutto,
                            z.ustsoll, z.usthaben, z.steuer});
    return zaehler;
}

void ChangeoverTest::neuBuchen()
{
    // The flag is set for this rebuild only.
    module->neueskonto = true;
    module->saldenneubuchen();
    module->neueskonto = false;
    for (db::Table *t : {&module->K, &module->KUMSATZ, &module->J}) {
        if (t->active())
            t->refresh();
    }
}

int ChangeoverTest::zeilen()
{
    return module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt();
}

QStringList ChangeoverTest::journal()
{
    QStringList result;
    // The fixed order lets two snapshots be compared line by line.
    db::Query q(module->books(), u"SELECT * FROM J ORDER BY Zaehler"_s);
    q.open();
    for (; !q.eof(); q.next()) {
        QStringList felder;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const QVariant v = q.field(i).value();
            // Seventeen significant digits tell any two different doubles apart, so even an amount
            // changed in its last bit shows in the text.
            felder << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                       : v.toString());
        }
        result << felder.join(u'|');
    }
    return result;
}

} // namespace zelto::exchange::testing
