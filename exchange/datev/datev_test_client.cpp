/*
 * Builds the client for export tests on top of the booking fixture, with a fixed clock, its own
 * chart setting and VAT rates, and an export folder in a temporary directory. Tests append journal
 * rows by direct SQL, have balances rebuilt from them and read exported files as bytes. Since
 * those rows bypass the module's tables, the rebuild belongs after the last row appended.
 */
#include "exchange/datev/datev_test_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::testing {

int DatevClientTest::tag(int y, int m, int d)
{
    return routines::sicheresdatum(y, m, d);
}

void DatevClientTest::SetUp()
{
    BookingTest::SetUp();
    routines::setTestuhr(db::dateTimeNumber(QDateTime(QDate(2026, 12, 17), QTime(10, 11, 12))));
    db::Database &books = module->books();
    books.exec(u"DELETE FROM emd WHERE art = 4"_s);
    books.exec(u"INSERT INTO emd (art, ab, texta, textb, descr) VALUES (4, 0, '2', '2', 'KR')"_s);
    books.exec(u"DELETE FROM USTST"_s);
    const struct {
        int art;
        int ab;
        double satz;
    } saetze[] = {{1, tag(2007, 1, 1), 0.19}, {1, tag(2020, 7, 1), 0.16},
                  {1, tag(2021, 1, 1), 0.19}, {2, tag(2007, 1, 1), 0.07},
                  {2, tag(2020, 7, 1), 0.05}, {2, tag(2021, 1, 1), 0.07}};
    // Schl combines rate and art: 0.16 with art 1 gives 160001, while 0.07 with art 2 gives 70002.
    for (const auto &s : saetze)
        books.exec(u"INSERT INTO USTST (Art, Ab, Satz, Schl) VALUES (?, ?, ?, ?)"_s,
                   QVariantList{s.art, s.ab, s.satz, int(s.satz * 1000000) + s.art});
    module->holeglobalwerte();
    module->setwjstart(tag(2024, 1, 1));
    ordner = ausgabe.path() + u"/export"_s;
    QDir().mkpath(ordner);
}

void DatevClientTest::TearDown()
{
    // The clock is not part of the fixture, so it is released here; otherwise later tests in the
    // process would still see December 2026.
    routines::setTestuhr(std::nullopt);
    BookingTest::TearDown();
}

int DatevClientTest::zeile(const Journalzeile &z)
{
    db::Database &books = module->books();
    // An empty journal has no maximum; COALESCE makes it 0, and the first row gets counter 1.
    const int zaehler = books.selectValue(u"SELECT COALESCE(MAX(Zaehler), 0) + 1 FROM J"_s).toInt();
    // Net and gross both take brutto and the tax amount stays 0, so a row with satz 0.19 carries
    // the rate but no split of the amount.
    books.exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben,"
               u" Nettobetrag, Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto,"
               u" Steuerbetrag, Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
               u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, '', ?, ?, 0, '')"_s,
               QVariantList{zaehler, z.datum, z.datum, z.beleg, z.soll, z.haben, z.brutto, z.brutto,
                            z.satz, z.ustart, z.art, z.kommentar});
    return zaehler;
}

void DatevClientTest::neuBuchen()
{
    module->neueskonto = true;
    module->saldenneubuchen();
    module->neueskonto = false;
    // Open tables reread their rows after the rebuild; closed ones are left closed.
    for (db::Table *t : {&module->K, &module->KUMSATZ, &module->J}) {
        if (t->active())
            t->refresh();
    }
}

QByteArray DatevClientTest::lesen(const QString &name) const
{
    QFile f(ordner + u'/' + name);
    // A file that cannot be opened gives the same empty array as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace zelto::exchange::testing
