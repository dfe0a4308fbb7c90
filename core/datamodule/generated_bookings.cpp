// Generated bookings of an import (see generated_bookings.h).

#include "core/datamodule/generated_bookings.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <cmath>

namespace zelto::datamodule::generated {

using namespace Qt::Literals::StringLiterals;

namespace {

// One account to insert into `K`. The defaults let the lists below name just the fields in which
// an account differs.
struct Konto {
    int nr;
    int ktoart;
    int ustart = 1;
    int ustvorgabe = 0;
    bool zahlung = false;
    int bilpos = 0;
};

// Rounds to whole cents, halves away from zero: row 6 gives 106 * 1.19 = 126.14.
double gerundet(double betrag)
{
    return std::round(betrag * 100) / 100;
}

// One booking: debit account, credit account, gross amount, VAT rate as a fraction (0 for none)
// and booking text.
struct Zeile {
    int soll = 0;
    int haben = 0;
    double brutto = 0;
    double satz = 0;
    QString kommentar;
};

// The integer division gives all six rows of a group the same customer, so a payment meets its
// invoice. Rows 0 to 5 use 10000, rows 6 to 11 use 10001, and row 1200 starts again at 10000.
int kunde(int i)
{
    return 10000 + (i / 6) % kunden;
}

// The same by group, but back at 70000 after 50 groups, that is from row 300.
int lieferant(int i)
{
    return 70000 + (i / 6) % lieferanten;
}

// Row `i` by its place in a group of six: invoice and payment of a customer, invoice and payment
// of a supplier, an invoice at 7 % that stays open, an expense without VAT.
Zeile zeile(int i)
{
    const QString nummer = QString::number(i);
    switch (i % 6) {
    case 0:
        return {kunde(i), 8400, gerundet((100 + i % 97) * 1.19), 0.19, u"RE "_s + nummer};
    case 1:
        // The invoice is computed again from its row number, so the payment matches it to the last
        // bit and nothing has to be remembered between calls. The call goes just one level deep,
        // as row `i` - 1 is an invoice.
        return {1200, kunde(i), zeile(i - 1).brutto, 0, u"Zahlung RE "_s + QString::number(i - 1)};
    case 2:
        // Needs no rounding, since whole numbers are added to 59.5: row 2 gives 61.5.
        return {3400, lieferant(i), 59.5 + i % 13, 0.19, u"ER "_s + nummer};
    case 3:
        return {lieferant(i), 1200, zeile(i - 1).brutto, 0,
                u"Zahlung ER "_s + QString::number(i - 1)};
    case 4:
        return {kunde(i), 8300, gerundet((50 + i % 31) * 1.07), 0.07, u"RE "_s + nummer};
    default:
        return {4500, 1200, double(20 + i % 7), 0, u"Porto"_s};
    }
}

} // namespace

void kontenplan(TD_C1 &c1, int jahr)
{
    db::Database &books = c1.books();
    const auto tag = [](int y, int m, int d) { return routines::sicheresdatum(y, m, d); };
    // The deletes and inserts stand or fall together: without the commit below, the old accounts
    // and rates stay.
    db::Transaction tx(books);
    books.exec(u"DELETE FROM USTST"_s);
    books.exec(u"INSERT INTO USTST (Art, Ab, Satz, Schl) VALUES (1, ?, 0.19, 190001),"
               u" (2, ?, 0.07, 70002)"_s,
               QVariantList{tag(2007, 1, 1), tag(2007, 1, 1)});
    // Output tax on 3806, input tax on 1406.
    books.exec(u"DELETE FROM ustcases"_s);
    books.exec(u"INSERT INTO ustcases (Schl, Satz, UStKonto) VALUES (3, 1, 3806), (4, 1, 1406),"
               u" (19, 1, 3806), (29, 1, 1406)"_s);
    books.exec(u"DELETE FROM ustsaktn"_s);
    books.exec(u"DELETE FROM USTBMKTN"_s);
    books.exec(u"DELETE FROM K"_s);
    const QString insert =
        u"INSERT INTO K (Ktonr, Ktoart, Ustart, Ustvorgabe, Zahlung, Bilpos, Bezeichnung)"
        u" VALUES (?, ?, ?, ?, ?, ?, ?)"_s;
    // The values must keep the column order of `insert`, since they are bound by position.
    const auto anlegen = [&](const Konto &k, const QString &name) {
        books.exec(insert,
                   QVariantList{k.nr, k.ktoart, k.ustart, k.ustvorgabe, k.zahlung, k.bilpos, name});
    };
    // Creates 10000 to 10199, exactly the range `kunde` returns; the next loop does the same for
    // `lieferant`. A changed count therefore reaches both the accounts and the rows.
    for (int n = 0; n < kunden; ++n)
        anlegen({.nr = 10000 + n, .ktoart = 3, .zahlung = true, .bilpos = 100000},
                u"Kunde "_s + QString::number(n));
    for (int n = 0; n < lieferanten; ++n)
        anlegen({.nr = 70000 + n, .ktoart = 3, .bilpos = 300000},
                u"Lieferant "_s + QString::number(n));
    // Holds every general ledger account that `zeile` books to, along with the two tax accounts
    // named in `ustcases`. A new kind of row needs its accounts added here.
    const struct {
        Konto konto;
        QString name;
    } sachkonten[] = {
        {{.nr = 8400, .ktoart = 2, .ustart = 2, .ustvorgabe = 1}, u"Erlöse 19 %"_s},
        {{.nr = 8300, .ktoart = 2, .ustart = 2, .ustvorgabe = 2}, u"Erlöse 7 %"_s},
        {{.nr = 3400, .ktoart = 2, .ustart = 1, .ustvorgabe = 1}, u"Wareneingang"_s},
        {{.nr = 4500, .ktoart = 2, .ustart = 0}, u"Porto"_s},
        {{.nr = 1200, .ktoart = 1, .zahlung = true}, u"Bank"_s},
        {{.nr = 3806, .ktoart = 1}, u"Umsatzsteuer"_s},
        {{.nr = 1406, .ktoart = 1}, u"Vorsteuer"_s},
        {{.nr = 9000, .ktoart = 0}, u"Saldenvorträge"_s},
        {{.nr = 9999, .ktoart = 0}, u"GuV"_s},
    };
    for (const auto &s : sachkonten)
        anlegen(s.konto, s.name);
    tx.commit();
    // Runs after the commit because it opens a transaction of its own; its refresh also brings the
    // new accounts into an open `K`.
    leeren(c1);
    c1.holeglobalwerte();
    c1.setUStVerfahren({QString::number(tag(1990, 1, 1)) + u";1"_s});
    c1.setwjstart(tag(jahr, 1, 1));
}

void leeren(TD_C1 &c1)
{
    db::Database &books = c1.books();
    db::Transaction tx(books);
    for (const QString &table : {u"J"_s, u"KUMSATZ"_s, u"OP"_s, u"MAHN"_s})
        books.exec(u"DELETE FROM "_s + table);
    // The accounts stay, but their running values go back to zero together with the journal they
    // came from.
    books.exec(u"UPDATE K SET Saldo = 0, Ebwert = 0, Erstebuchung = 0, Letztebuchung = 0"_s);
    tx.commit();
    // The SQL above bypasses the data sets, so open ones are read again to drop the deleted rows;
    // closed ones have nothing to renew.
    for (db::Table *table : {&c1.K, &c1.J, &c1.OP, &c1.KUMSATZ}) {
        if (table->active())
            table->refresh();
    }
}

bool einlesen(TD_B1 &b1, int i, int jahr)
{
    const Zeile z = zeile(i);
    // A year in date order, as an export of another program brings it: 274 rows a day.
    const int datum = routines::sicheresdatum(jahr, 1, 1) + (i / 274) % 365;
    db::Table &J = b1.J;
    // The flag is put back to its earlier value at the end, whether the row was posted or refused,
    // so a caller that had set it already keeps it.
    const bool vorher = b1.einlesen;
    b1.einlesen = true;
    bool gebucht = false;
    try {
        J.append();
        J.fieldByName(u"Belegdatum"_s).setAsDate(datum);
        J.fieldByName(u"Buchungsdatum"_s).setAsDate(datum);
        // Keeps the document number to at most six digits; row 1000000 starts again at 0.
        J.fieldByName(u"Beleg"_s).setAsString(QString::number(i % 1000000));
        J.fieldByName(u"Soll"_s).setAsInteger(z.soll);
        J.fieldByName(u"Haben"_s).setAsInteger(z.haben);
        // Just the gross amount and the rate are given; net amount, tax and tax accounts are left
        // to the posting rules.
        J.fieldByName(u"Bruttobetrag"_s).setAsFloat(z.brutto);
        J.fieldByName(u"Ustsatz"_s).setAsFloat(z.satz);
        J.fieldByName(u"Kommentar"_s).setAsString(z.kommentar);
        J.post();
        gebucht = true;
    } catch (const db::Abort &) {
        // A refusal arrives as `db::Abort`. Cancelling drops the appended row, so the next call
        // can append again.
        J.cancel();
    }
    b1.einlesen = vorher;
    return gebucht;
}

} // namespace zelto::datamodule::generated
