// The client of the booking-rule tests (see booking_test_support.h).

#include "core/datamodule/booking_test_support.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// Two decimals as text. A tiny negative remainder such as -0.004 would print as "-0.00" and slip
// past the callers' comparison with "0.00", so its sign is removed.
QString zwei(double wert)
{
    QString text = QString::number(wert, 'f', 2);
    return text == u"-0.00"_s ? u"0.00"_s : text;
}

// One account of the test chart, with defaults for what an entry leaves out. The designated
// initializers in `SetUp` need the fields in this order.
struct Konto {
    int nr;
    int ktoart;
    int ustart = 1;
    int ustvorgabe = 0;
    int landstatus = 0;
    QString ustidnr = {};
    bool zahlung = false;
    int bilpos = 0;
    int kalkulation = 0;
};

} // namespace

// The ledger as comparable text: balances, monthly turnovers and the open total per customer. Rows
// whose amounts are all zero after rounding are left out, so a row posted back to zero equals one
// that was never created.
QStringList ledgerLines(db::Database &books)
{
    QStringList lines;
    db::Query konten(books, u"SELECT Ktonr, Saldo, Ebwert FROM K ORDER BY Ktonr"_s);
    konten.open();
    for (; !konten.eof(); konten.next()) {
        const QString saldo = zwei(konten.field(1).asFloat());
        const QString eb = zwei(konten.field(2).asFloat());
        if (saldo != u"0.00"_s || eb != u"0.00"_s)
            lines << u"K %1 %2 %3"_s.arg(konten.field(0).asString(), saldo, eb);
    }
    db::Query umsatz(books, u"SELECT Ktonr, Jahr, Monat, Soll, Haben, Abschluss FROM KUMSATZ"
                            u" ORDER BY Ktonr, Jahr, Monat"_s);
    umsatz.open();
    for (; !umsatz.eof(); umsatz.next()) {
        const QString werte = zwei(umsatz.field(3).asFloat()) + u' ' +
                              zwei(umsatz.field(4).asFloat()) + u' ' +
                              zwei(umsatz.field(5).asFloat());
        // A month appears as soon as one of its three amounts is not zero.
        if (werte != u"0.00 0.00 0.00"_s)
            lines << u"U %1 %2/%3 %4"_s.arg(umsatz.field(0).asString(), umsatz.field(1).asString(),
                                            umsatz.field(2).asString(), werte);
    }
    // Which items a payment settled may depend on the order of the postings; what is open per
    // account does not.
    db::Query posten(books, u"SELECT Kunde, SUM(Offen) FROM OP GROUP BY Kunde ORDER BY Kunde"_s);
    posten.open();
    for (; !posten.eof(); posten.next()) {
        const QString offen = zwei(posten.field(1).asFloat());
        if (offen != u"0.00"_s)
            lines << u"OP %1 %2"_s.arg(posten.field(0).asString(), offen);
    }
    return lines;
}

// Stricter than `ledgerLines`: each column of the three tables is written with its name, and zero
// rows are kept. Just the float and currency fields are rounded to two decimals.
QStringList ledgerFields(db::Database &books)
{
    QStringList lines;
    const QString tabellen[] = {u"K ORDER BY Ktonr"_s, u"KUMSATZ ORDER BY Ktonr, Jahr, Monat"_s,
                                u"OP ORDER BY Kunde, Re, Verzug"_s};
    for (const QString &tabelle : tabellen) {
        db::Query q(books, u"SELECT * FROM "_s + tabelle);
        q.open();
        for (; !q.eof(); q.next()) {
            // The table name is the part before the first blank: "KUMSATZ ORDER BY ..." gives the
            // prefix KUMSATZ.
            QStringList felder{tabelle.section(u' ', 0, 0)};
            for (int i = 0; i < q.fieldCount(); ++i) {
                const db::Field &f = q.field(i);
                const bool betrag =
                    f.dataType() == db::FieldType::Float || f.dataType() == db::FieldType::Currency;
                felder << f.fieldName() + u'=' + (betrag ? zwei(f.asFloat()) : f.asString());
            }
            lines << felder.join(u' ');
        }
    }
    return lines;
}

// The strictest of the three comparisons: amounts are not rounded, so a different order of
// additions can show up in the last digit.
QStringList ledgerBits(db::Database &books)
{
    QStringList lines;
    // `spalten` is the number of selected columns including the leading literal; it has to change
    // together with the query.
    const struct {
        QString sql;
        int spalten;
    } abfragen[] = {
        {u"SELECT 'K', Ktonr, Saldo, Ebwert, Erstebuchung, Letztebuchung FROM K ORDER BY Ktonr"_s,
         6},
        {u"SELECT 'U', Ktonr, Jahr, Monat, Soll, Haben, Abschluss FROM KUMSATZ"
         u" ORDER BY Ktonr, Jahr, Monat"_s,
         7},
        {u"SELECT 'OP', Kunde, Re, Verzug, Offen, Ref, bunr FROM OP ORDER BY Kunde, Re, Verzug"_s,
         7}};
    for (const auto &abfrage : abfragen) {
        db::Rows rows(books, abfrage.sql);
        while (rows.next()) {
            QStringList felder;
            for (int i = 0; i < abfrage.spalten; ++i) {
                const QVariant v = rows.value(i);
                // 17 significant digits identify a double exactly: 0.1 + 0.2 gives
                // 0.30000000000000004, while 0.3 gives 0.29999999999999999.
                felder << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                           : v.toString());
            }
            lines << felder.join(u' ');
        }
    }
    return lines;
}

// Registers the object in both roles, so code that asks for the journal's main window or entry
// controls reaches it during its lifetime.
StandInEntryWindow::StandInEntryWindow()
{
    setJournalMainWindow(this);
    setJournalEntryControls(this);
}

// Both registrations are set to null, not to an earlier window, so two of these objects must not
// overlap.
StandInEntryWindow::~StandInEntryWindow()
{
    setJournalEntryControls(nullptr);
    setJournalMainWindow(nullptr);
}

// Columns 1 and 2 are switched together; the other entries keep their state.
void StandInEntryWindow::setBelegSpaltenEditierbar(bool wert)
{
    editierbar[1] = wert;
    editierbar[2] = wert;
}

// Replaces tax rates, tax accounts and chart of the opened client by a small known set, empties
// the ledger and the journal, and creates the journal module last, on top of the prepared data.
void BookingTest::SetUp()
{
    OpenClientTest::SetUp();
    db::Database &books = module->books();
    // 15 January of the current year, which lies in the fiscal year that is set below to start on
    // 1 January.
    datum = routines::sicheresdatum(routines::jahrvon(routines::heute()), 1, 15);
    const auto tag = [](int y, int m, int d) { return routines::sicheresdatum(y, m, d); };
    books.exec(u"DELETE FROM USTST"_s);
    const struct {
        int art;
        int ab;
        double satz;
        // Both rates apply from 2007 on and so cover `datum`.
        int schl;
    } rates[] = {{1, tag(2007, 1, 1), 0.19, 190001}, {2, tag(2007, 1, 1), 0.07, 70002}};
    for (const auto &r : rates)
        books.exec(u"INSERT INTO USTST (Art, Ab, Satz, Schl) VALUES (?, ?, ?, ?)"_s,
                   QVariantList{r.art, r.ab, r.satz, r.schl});
    // Output tax 19 % on 3806, input tax on 1406; acquisition tax and its deduction on 3837 and
    // 1407.
    books.exec(u"DELETE FROM ustcases"_s);
    books.exec(u"INSERT INTO ustcases (Schl, Satz, UStKonto) VALUES (3, 1, 3806), (4, 1, 1406),"
               u" (19, 1, 3806), (29, 1, 1406), (16, 1, 3837), (30, 1, 1407)"_s);
    books.exec(u"DELETE FROM ustsaktn"_s);
    books.exec(u"DELETE FROM USTBMKTN"_s);
    books.exec(u"DELETE FROM K"_s);
    const Konto konten[] = {
        {.nr = 10000, .ktoart = 3, .zahlung = true, .bilpos = 100000},
        {.nr = 70000, .ktoart = 3, .landstatus = 2, .ustidnr = u"ATU12345678"_s, .bilpos = 300000},
        {.nr = 8400, .ktoart = 2, .ustart = 2, .ustvorgabe = 1},
        {.nr = 3400, .ktoart = 2, .ustart = 1, .ustvorgabe = 1},
        {.nr = 4500, .ktoart = 2, .ustart = 0},
        {.nr = 1200, .ktoart = 1, .zahlung = true},
        {.nr = 1776, .ktoart = 1},
        {.nr = 3806, .ktoart = 1},
        {.nr = 1406, .ktoart = 1},
        {.nr = 3837, .ktoart = 1},
        {.nr = 1407, .ktoart = 1},
        {.nr = 4990, .ktoart = 2, .kalkulation = 2},
        {.nr = 4991, .ktoart = 2, .kalkulation = 3},
        {.nr = 9000, .ktoart = 0},
        {.nr = 9999, .ktoart = 0},
    };
    // The values are bound by position and must follow the order of the column list.
    for (const Konto &kto : konten)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Ustart, Ustvorgabe, Landstatus, Ustidnr,"
                   u" Zahlung, Bilpos, Kalkulation) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   QVariantList{kto.nr, kto.ktoart, kto.ustart, kto.ustvorgabe, kto.landstatus,
                                kto.ustidnr, kto.zahlung, kto.bilpos, kto.kalkulation});
    for (const QString &table : {u"KUMSATZ"_s, u"OP"_s, u"J"_s})
        books.exec(u"DELETE FROM "_s + table);
    // The accounts were written by SQL past this data set, so it has to be read again.
    module->K.refresh();
    module->holeglobalwerte();
    // A single entry of the form "day number;procedure", valid from 1990 on, covers `datum`.
    module->setUStVerfahren({QString::number(tag(1990, 1, 1)) + u";1"_s});
    module->setwjstart(tag(routines::jahrvon(datum), 1, 1));
    b1 = std::make_unique<TD_B1>(*module);
}

void BookingTest::TearDown()
{
    // The journal module was built on `*module`, so it has to go before the base class tears that
    // down.
    b1.reset();
    OpenClientTest::TearDown();
}

// Does the account-dependent part of an entry: the tax combination is found from the document date
// and both accounts of the current row. These must be filled in before the call, and the date also
// selects the VAT procedure.
void BookingTest::kontenautomatik()
{
    db::Table &J = b1->J;
    b1->kombiustart = module->getkombiustart(
        J.fieldByName(u"Belegdatum"_s).asDateTime(), J.fieldByName(u"Soll"_s).asInteger(),
        J.fieldByName(u"Haben"_s).asInteger(),
        module->getUStVerfahren(J.fieldByName(u"Belegdatum"_s).asDateTime()), b1->vg, b1->bmih,
        b1->erfart, b1->erfvg);
}

void BookingTest::setzen(const Eingabe &e)
{
    db::Table &J = b1->J;
    // Only a new row gets its dates here. When an existing row is edited they stay as stored, and
    // `e.datum` has no effect.
    if (J.state() == db::DataSetState::Insert) {
        // A bulk writer's row gets no defaults: it fills the dates itself.
        J.fieldByName(u"Buchungsdatum"_s).setAsDate(routines::heute());
        // 0 means no date of its own and takes the fixture's `datum`.
        J.fieldByName(u"Belegdatum"_s).setAsDate(e.datum != 0 ? e.datum : datum);
    }
    J.fieldByName(u"Soll"_s).setAsInteger(e.soll);
    J.fieldByName(u"Haben"_s).setAsInteger(e.haben);
    J.fieldByName(u"Nettobetrag"_s).setAsFloat(e.netto);
    J.fieldByName(u"Bruttobetrag"_s).setAsFloat(e.brutto);
    J.fieldByName(u"Ustsatz"_s).setAsFloat(e.satz);
    J.fieldByName(u"Kommentar"_s).setAsString(e.kommentar);
    // Comes after the accounts and the date are set, since it reads them back from the row.
    kontenautomatik();
}

// One complete booking: append, fill, post. A refused row is cancelled, so the data set does not
// stay in insert state for the next booking.
bool BookingTest::buchen(const Eingabe &e)
{
    b1->J.append();
    setzen(e);
    if (speichern())
        return true;
    b1->J.cancel();
    return false;
}

// Leaves the row in edit state for `setzen` and `speichern` to follow. False when the counter does
// not exist, the rules refuse editing, or the data set did not change to edit state.
bool BookingTest::bearbeiten(int zaehler)
{
    if (!b1->J.findKey({zaehler}))
        return false;
    try {
        b1->J.edit();
    } catch (const db::Abort &) {
        return false;
    }
    return b1->J.state() == db::DataSetState::Edit;
}

// Turns a refusal by the rules and a database error alike into false. It does not cancel, so after
// a failure the caller decides what becomes of the row.
bool BookingTest::speichern()
{
    try {
        b1->J.post();
    } catch (const db::Abort &) {
        return false;
    } catch (const db::DbError &) {
        return false;
    }
    return true;
}

// A missing account or an unset column also reads as 0, so a result of 0 does not prove that the
// account exists.
double BookingTest::k(int kto, const QString &feld)
{
    return module->books()
        .selectValue(u"SELECT "_s + feld + u" FROM K WHERE Ktonr = ?"_s, QVariantList{kto})
        .toDouble();
}

// Returned as a variant, so a test can read dates, texts and numbers alike and tell NULL from 0.
QVariant BookingTest::j(int zaehler, const QString &feld)
{
    return module->books().selectValue(u"SELECT "_s + feld + u" FROM J WHERE Zaehler = ?"_s,
                                       QVariantList{zaehler});
}

// Shows what the ledger would look like if the module rebuilt balances and open items from the
// journal, without keeping the outcome. A test can compare this with the `ledgerFields` of the
// ledger as posted.
QStringList BookingTest::neugebucht()
{
    db::Database &books = module->books();
    QStringList result;
    {
        db::Transaction tx(books);
        // Leaves the entry line of the journal module as it is.
        module->neueskonto = true;
        module->saldenneubuchen();
        module->OPOSneubuchen();
        module->neueskonto = false;
        // Has to be read before the rollback, which takes the rebuilt amounts away again.
        result = ledgerFields(books);
        tx.rollback();
    }
    // The rollback changes the tables beneath the data sets, so the active ones are read again and
    // show no undone amounts. Inactive ones are left closed.
    for (db::Table *table : {&module->K, &module->KUMSATZ, &module->OP, &module->J}) {
        if (table->active())
            table->refresh();
    }
    return result;
}

// Rebuild: the ledger emptied, every row of the journal posted in counter order, the result
// read, everything rolled back.
QStringList BookingTest::neuaufbau()
{
    db::Database &books = module->books();
    db::Transaction tx(books);
    // The accounts stay and just their amounts go to 0, while turnovers and open items are created
    // anew by the postings.
    books.exec(u"UPDATE K SET Saldo = 0, Ebwert = 0"_s);
    books.exec(u"DELETE FROM KUMSATZ"_s);
    books.exec(u"DELETE FROM OP"_s);
    // The columns are read by index below, so their order has to match the assignments.
    db::Query zeilen(books, u"SELECT Zaehler, Belegdatum, Soll, Haben, Nettobetrag, Bruttobetrag,"
                            u" Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag, Art,"
                            u" Kommentar FROM J ORDER BY Zaehler"_s);
    zeilen.open();
    for (; !zeilen.eof(); zeilen.next()) {
        // A fresh record for each row, so nothing carries over from the previous booking. Tax
        // accounts and tax amount are taken as stored in the journal, not calculated again.
        TJournalsatz js;
        js.zaehler = zeilen.field(0).asInteger();
        js.belegdatum = zeilen.field(1).asFloat();
        js.soll = zeilen.field(2).asInteger();
        js.haben = zeilen.field(3).asInteger();
        js.netto = zeilen.field(4).asFloat();
        js.brutto = zeilen.field(5).asFloat();
        js.ustsatz = zeilen.field(6).asFloat();
        js.ustart = zeilen.field(7).asInteger();
        js.ustsoll = zeilen.field(8).asInteger();
        js.usthaben = zeilen.field(9).asInteger();
        js.steuerbetrag = zeilen.field(10).asFloat();
        js.art = quint16(zeilen.field(11).asInteger());
        js.Kommentar = zeilen.field(12).asString();
        // The summary accounts are not among the columns read, so they are looked up from the
        // chart for each side.
        js.sollvkto = module->getvkto(js.soll);
        js.habenvkto = module->getvkto(js.haben);
        // Two accounts under the same summary account, say 1000 and 1000, would debit and credit
        // it by the same booking, so both are set to 0. With 1000 and 2000 both are kept.
        if (js.sollvkto == js.habenvkto)
            js.sollvkto = js.habenvkto = 0;
        // Posts straight to the ledger, past the journal data set `b1->J`.
        module->WriteKtn(js, 1);
    }
    // Read while the rebuilt ledger still exists; the rollback then restores the posted one.
    const QStringList result = ledgerLines(books);
    tx.rollback();
    return result;
}

} // namespace zelto::datamodule
