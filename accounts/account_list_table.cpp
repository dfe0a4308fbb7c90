/*
 * Rebuilds the work table of the account list and turns its fields into display text.
 * kontenlisteAufbauen drives the rebuild: kontenLesen loads the accounts into a vector, the period
 * figures are worked out on that vector, and tabelleSchreiben stores it in the same order. Nothing
 * is written before every figure is known, because the clearing row depends on sums over all rows.
 * kontenlistenzeile reads a stored row back, and the text functions work on plain values without
 * touching the database.
 */
#include "accounts/account_list_table.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/command.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// Compared with ktoart; the same kind is shown with the letter E by kontonummerText.
constexpr int erfolgskonto = 2;
// Goes into klasse of the clearing row, which has no account to take a class from.
constexpr int verrechnungsklasse = 90;

using Zeile = Kontenlistenzeile;

// Columns are fetched by position, so the SELECT list and the indexes below must be changed
// together. The four period figures are not part of the query and stay 0 until kontenlisteAufbauen
// fills them.
std::vector<Zeile> kontenLesen(db::Database &books, const Kontenlistenlauf &lauf)
{
    // The condition and the order become part of the statement text, and only the values in werte
    // are bound. The blanks between the pieces keep the statement valid when the condition is
    // empty.
    db::Rows k(books,
               u"SELECT ktonr, ktoart, bezeichnung, aktivbilpos, passivbilpos, klasse,"
               u" erstebuchung, letztebuchung, saldo, matchcode, kalkulation, bilpos FROM k "_s +
                   lauf.wherestring + u' ' + lauf.orderbystring,
               lauf.werte);
    std::vector<Zeile> zeilen;
    while (k.next()) {
        Zeile z;
        z.ktonr = k.integer(0);
        z.ktoart = k.integer(1);
        z.bezeichnung = k.text(2);
        z.aktivbilpos = k.integer(3);
        z.passivbilpos = k.integer(4);
        z.klasse = k.integer(5);
        z.erstebuchung = k.integer(6);
        z.letztebuchung = k.integer(7);
        // Kept unrounded here; rounding applies to the period figures derived from it.
        z.saldo = k.number(8);
        z.matchcode = k.text(9);
        z.kalkulation = k.integer(10);
        z.bilpos = k.integer(11);
        zeilen.push_back(z);
    }
    return zeilen;
}

// Emptying and refilling share one transaction, so the commit after the last insert makes both
// take effect together.
void tabelleSchreiben(db::Database &books, const std::vector<Zeile> &zeilen)
{
    const db::TableDef &layout = answer4Layout();
    db::Transaction tx(books);
    // The table of the last run is emptied when its layout is this one: dropping and making it
    // again changes the file's schema, after which every statement of the books is prepared
    // anew.
    if (!books.tableExists(layout.name)) {
        books.createTable(layout);
    } else if (books.tableDef(layout.name) == layout) {
        books.exec(u"DELETE FROM ANSWER4"_s);
    } else {
        books.deleteTable(layout.name);
        books.createTable(layout);
    }
    // One statement serves all rows; its sixteen placeholders follow the column list.
    db::Command insert(books, u"INSERT INTO ANSWER4 (ktonr, ktoart, bezeichnung, aktivbilpos,"
                              u" passivbilpos, klasse, erstebuchung, letztebuchung, saldo,"
                              u" matchcode, kalkulation, aanfang, asoll, ahaben, aende, bilpos)"
                              u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    for (const Zeile &z : zeilen) {
        // Bind positions count from 1 in the order of the insert, not of the query: bilpos is
        // column 11 when read in kontenLesen but parameter 16 here.
        insert.bind(1, z.ktonr).bind(2, z.ktoart).bind(3, z.bezeichnung).bind(4, z.aktivbilpos);
        insert.bind(5, z.passivbilpos).bind(6, z.klasse).bind(7, z.erstebuchung);
        insert.bind(8, z.letztebuchung).bind(9, z.saldo).bind(10, z.matchcode);
        insert.bind(11, z.kalkulation).bind(12, z.aanfang).bind(13, z.asoll).bind(14, z.ahaben);
        insert.bind(15, z.aende).bind(16, z.bilpos).run();
    }
    tx.commit();
}

} // namespace

// Looks fields up by name, so unlike kontenLesen it does not depend on column order, but the data
// set must carry all sixteen fields.
Kontenlistenzeile kontenlistenzeile(const db::DataSet &ds)
{
    // The explicit return type makes the lambda hand out a reference to the field instead of a
    // copy.
    const auto f = [&ds](const char16_t *name) -> const db::Field & {
        return ds.fieldByName(QString::fromUtf16(name));
    };
    Kontenlistenzeile z;
    z.ktonr = f(u"ktonr").asInteger();
    z.ktoart = f(u"ktoart").asInteger();
    z.bezeichnung = f(u"bezeichnung").asString();
    z.aktivbilpos = f(u"aktivbilpos").asInteger();
    z.passivbilpos = f(u"passivbilpos").asInteger();
    z.klasse = f(u"klasse").asInteger();
    z.erstebuchung = f(u"erstebuchung").asInteger();
    z.letztebuchung = f(u"letztebuchung").asInteger();
    z.saldo = f(u"saldo").asFloat();
    z.matchcode = f(u"matchcode").asString();
    z.kalkulation = f(u"kalkulation").asInteger();
    z.aanfang = f(u"aanfang").asFloat();
    z.asoll = f(u"asoll").asFloat();
    z.ahaben = f(u"ahaben").asFloat();
    z.aende = f(u"aende").asFloat();
    z.bilpos = f(u"bilpos").asInteger();
    return z;
}

// Serves both for creating the table and for deciding whether an existing one can be kept, so a
// field changed here makes the next run drop and recreate the table.
const db::TableDef &answer4Layout()
{
    using db::FieldType;
    static const db::TableDef def{u"ANSWER4"_s,
                                  {{u"ktonr"_s, FieldType::Integer},
                                   {u"ktoart"_s, FieldType::SmallInt},
                                   {u"bezeichnung"_s, FieldType::Memo},
                                   {u"aktivbilpos"_s, FieldType::Integer},
                                   {u"passivbilpos"_s, FieldType::Integer},
                                   {u"klasse"_s, FieldType::SmallInt},
                                   {u"erstebuchung"_s, FieldType::Date},
                                   {u"letztebuchung"_s, FieldType::Date},
                                   {u"saldo"_s, FieldType::Float},
                                   {u"matchcode"_s, FieldType::String, 20},
                                   {u"kalkulation"_s, FieldType::SmallInt},
                                   {u"aanfang"_s, FieldType::Float},
                                   {u"asoll"_s, FieldType::Float},
                                   {u"ahaben"_s, FieldType::Float},
                                   {u"aende"_s, FieldType::Float},
                                   {u"bilpos"_s, FieldType::Integer}},
                                  {}};
    return def;
}

void kontenlisteAufbauen(datamodule::TD_C1 &c1, const Kontenlistenlauf &lauf)
{
    // Rounds in the display currency but returns book units: with factor 2, 10.004 becomes 20.008,
    // then 20.01, and is stored as 10.005.
    const auto runden = [&lauf](double betrag) {
        return routines::rundebetrag(routines::currencyDecimals, betrag, lauf.waehrungsfaktor);
    };
    // Step 1:
    std::vector<Zeile> zeilen = kontenLesen(c1.books(), lauf);
    // Step 2: the journal of the partial months is read once for all accounts.
    QList<int> bewegt;
    for (const Zeile &z : zeilen) {
        // Accounts last booked before the period need no journal figures and are left out of the
        // request.
        if (z.letztebuchung >= lauf.von)
            bewegt << z.ktonr;
    }
    const QHash<int, datamodule::Umsatzzahlen> zahlen =
        c1.getumsdatenliste(bewegt, lauf.von, lauf.bis, true);
    double anfangsdifferenz = 0;
    double endedifferenz = 0;
    for (Zeile &z : zeilen) {
        // Starting values for an account without bookings since the period began: a balance of 80
        // gives opening 80, no turnover and closing 80.
        datamodule::Umsatzzahlen u{z.saldo, 0, 0, z.saldo};
        // This must stay the same test as in the loop that fills bewegt. An account not asked for
        // is missing from the hash, and value() would then quietly return default figures in place
        // of its balance.
        if (z.letztebuchung >= lauf.von)
            u = zahlen.value(z.ktonr);
        z.aanfang = runden(u.anfangssaldo);
        z.asoll = runden(u.sollumsatz);
        z.ahaben = runden(u.habenumsatz);
        z.aende = runden(u.endsaldo);
        // Step 3:
        if (lauf.erfolgZeitraum && z.ktoart == erfolgskonto) {
            // Both sums are taken before the row is overwritten, and from rounded figures, so they
            // match what is stored. With opening 100, debit 50 and closing 150, the row becomes 0
            // and 50, and 100 goes into each sum.
            anfangsdifferenz += z.aanfang;
            endedifferenz += z.aende - (z.asoll - z.ahaben);
            z.aanfang = 0;
            z.aende = z.asoll - z.ahaben;
        }
    }
    if (!routines::betraggleich(anfangsdifferenz, 0) || !routines::betraggleich(endedifferenz, 0)) {
        // Number, kind and balance keep their default 0; number 0 is what kontonummerText
        // recognises as the clearing row.
        Zeile verrechnung;
        verrechnung.bezeichnung = verrechnungErfolgskonten;
        verrechnung.klasse = verrechnungsklasse;
        verrechnung.erstebuchung = verrechnung.letztebuchung = routines::heute();
        verrechnung.aanfang = anfangsdifferenz;
        verrechnung.aende = endedifferenz;
        // Appended after the query's rows, so it comes last whatever order was requested.
        zeilen.push_back(verrechnung);
    }
    // Step 4:
    tabelleSchreiben(c1.books(), zeilen);
}

QString kontonummerText(int ktonr, int ktoart)
{
    if (ktonr == 0)
        return {};
    // The kind is the index into these letters, so 1200 of kind 1 gives "1200 B". A kind outside 0
    // to 5 leaves the number without a letter.
    static const char16_t buchstaben[] = u"SBEKDA";
    QString text = QString::number(ktonr);
    if (ktoart >= 0 && ktoart <= 5)
        text += u' ' + QChar(buchstaben[ktoart]);
    return text;
}

QString bilanzpositionText(int ktoart, int bilpos, int aktivbilpos, int passivbilpos)
{
    switch (ktoart) {
    case 1:
    case 3:
    case 4:
        // With bilpos 0 and positions 210701 and 310100 the text is "210701/310100".
        return bilpos > 0 ? QString::number(bilpos)
                          : QString::number(aktivbilpos) + u'/' + QString::number(passivbilpos);
    case 2:
    case 5:
        return QString::number(aktivbilpos);
    default:
        return {};
    }
}

QString bilanzpositionDrucktext(int ktoart, int bilpos, int aktivbilpos, int passivbilpos)
{
    const QString aktiv = QString::number(aktivbilpos);
    const QString passiv = QString::number(passivbilpos);
    switch (ktoart) {
    case 1:
    case 3:
    case 4:
        if (aktivbilpos == passivbilpos)
            return aktiv;
        // When bilpos equals neither position, for example 0, the liability position comes first,
        // unlike in bilanzpositionText.
        return aktivbilpos == bilpos ? aktiv + u'/' + passiv : passiv + u'/' + aktiv;
    case 2:
    case 5:
        return aktiv;
    default:
        return {};
    }
}

QString buchungsdatumText(int datum)
{
    return datum > 0 ? routines::datumtext(datum) : u"nicht benutzt"_s;
}

} // namespace zelto::accounts
