// Tests on an opened client with a small chart: customers 10000/10001, supplier 70000, bank
// accounts 1200 and 1210 under summary account 1999, cash 1000, revenue 8400, input tax 1576,
// output tax 1776, expenses 4000, and the special accounts 9000 and 9999. Bookings are journal
// rows written straight into `J` and posted with `WriteKtn`, as the booking rules would.
#pragma once

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QStringList>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

// Each test starts from emptied ledger tables and a fixed chart, which SetUp writes by SQL and
// then brings to the module's open tables with refresh. A test describes a booking as a Buchung
// and gives it to buche, which stores the journal row and posts the same values through WriteKtn.
// The result is read back with zeilen, which turns a query into plain strings that can be
// compared.
class LedgerFixture : public OpenClientTest {
protected:
    void SetUp() override
    {
        // The base has to run first: the next lines need the module and its books.
        OpenClientTest::SetUp();
        db::Database &books = module->books();
        for (const char16_t *table : {u"K", u"J", u"OP", u"MAHN", u"KUMSATZ", u"BILDAT"})
            books.exec(u"DELETE FROM "_s + QString::fromUtf16(table));
        // Both banks carry 1999 in Vkto, and 1999 is the one row with Isvkto 1; a Vkto of 0 means
        // no summary account.
        books.exec(
            u"INSERT INTO K (Ktonr, Ktoart, Vkto, Isvkto, Bezeichnung) VALUES"
            u" (10000, 3, 0, 0, 'Kunde A'), (10001, 3, 0, 0, 'Kunde B'),"
            u" (70000, 3, 0, 0, 'Lieferant'), (1000, 1, 0, 0, 'Kasse'),"
            u" (1200, 1, 1999, 0, 'Bank'), (1210, 1, 1999, 0, 'Bank 2'),"
            u" (1999, 1, 0, 1, 'Banken'), (8400, 2, 0, 0, 'Erlöse'), (4000, 2, 0, 0, 'Aufwand'),"
            u" (1576, 1, 0, 0, 'Vorsteuer'), (1776, 1, 0, 0, 'Umsatzsteuer'),"
            u" (9000, 0, 0, 0, 'Saldenvorträge'), (9999, 0, 0, 0, 'GuV')"_s);
        refresh();
    }

    void refresh()
    {
        // Rows written by SQL bypass these table objects, so the open ones are read again; a
        // closed table is skipped.
        for (db::Table *t : {&module->K, &module->J, &module->OP, &module->KUMSATZ}) {
            if (t->active())
                t->refresh();
        }
    }

    static int tag(int y, int m, int d) { return routines::sicheresdatum(y, m, d); }

    // Net and tax are given apart and the gross is derived: netto 100 and steuer 19 give 119.
    struct Buchung {
        int datum = 0;
        int soll = 0;
        int haben = 0;
        double netto = 0;
        double steuer = 0;
        int ustsoll = 0;
        int usthaben = 0;
        QString kommentar;
        int art = 0;
        QString beleg;
    };

    // Appends the row to `J` and posts it in mode 1; returns its counter.
    int buche(const Buchung &b)
    {
        db::Database &books = module->books();
        // COALESCE lets an empty journal start at 1; with 7 as the highest counter the next is 8.
        const int zaehler =
            books.selectValue(u"SELECT COALESCE(MAX(Zaehler), 0) + 1 FROM J"_s).toInt();
        const double brutto = b.netto + b.steuer;
        // The tax rate is stored as a fraction, 19 / 100 = 0.19; a net amount of zero or below
        // stores 0, which also avoids dividing by zero.
        books.exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben,"
                   u" Nettobetrag, Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto,"
                   u" Steuerbetrag, Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
                   u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, '', ?, ?, 0, '')"_s,
                   QVariantList{zaehler, b.datum, b.datum, b.beleg, b.soll, b.haben, b.netto,
                                brutto, b.netto > 0 ? b.steuer / b.netto : 0.0, b.ustsoll,
                                b.usthaben, b.steuer, b.art, b.kommentar});
        // WriteKtn gets this record, not the row, so both must carry the same values.
        TJournalsatz js;
        js.zaehler = zaehler;
        js.belegdatum = b.datum;
        js.buchungsdatum = b.datum;
        js.soll = b.soll;
        js.haben = b.haben;
        js.netto = b.netto;
        js.brutto = brutto;
        js.steuerbetrag = b.steuer;
        js.ustsoll = b.ustsoll;
        js.usthaben = b.usthaben;
        js.Kommentar = b.kommentar;
        js.beleg = b.beleg;
        js.art = quint16(b.art);
        js.sollvkto = module->getvkto(b.soll);
        js.habenvkto = module->getvkto(b.haben);
        // A transfer from 1200 to 1210 finds 1999 on both sides and posts with no summary account;
        // 10000 against 1200 keeps 0 and 1999.
        if (js.sollvkto == js.habenvkto)
            js.sollvkto = js.habenvkto = 0;
        module->WriteKtn(js, 1);
        return zaehler;
    }

    // The rows of a query, each as its columns joined by "|"; amounts with two decimals.
    QStringList zeilen(const QString &sql)
    {
        db::Query q(module->books(), sql);
        q.open();
        QStringList result;
        for (; !q.eof(); q.next()) {
            QStringList felder;
            for (int i = 0; i < q.fieldCount(); ++i) {
                const QVariant v = q.field(i).value();
                // A double of 119 becomes "119.00", while an integer account number keeps its
                // plain form.
                felder << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2)
                                                           : q.field(i).asString());
            }
            result << felder.join(u'|');
        }
        return result;
    }
};

} // namespace zelto::datamodule
