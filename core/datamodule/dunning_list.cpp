// The dunning list: which open invoices of dunned customers stand at which stage, and which stage
// is due at a run moment; and the invoice date and interest the letters print.
//
// A customer is dunned when the address record of its account holds "[M]TRUE". `MAHN` keeps one
// row per invoice with the date, amount and letter style of the payment reminder, the two dunning
// letters and the court-order draft. A stage is due once the grace period has passed since the
// due date (reminder) or more than the interval since the previous letter; its amount is the open
// amount at the run in which it became due. The letter print records the stage's date.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QSet>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

using Rechnung = std::pair<int, int>; // account, invoice

// The stage dates of one `MAHN` row; a date that is not positive is empty.
struct Stufendaten {
    double edat = 0;
    double m1dat = 0;
    double m2dat = 0;
    double mbdat = 0;
};

QHash<Rechnung, Stufendaten> mahnzeilen(db::Database &books)
{
    QHash<Rechnung, Stufendaten> zeilen;
    db::Query q(books, u"SELECT Kunde, Re, Edat, \"1Mdat\", \"2Mdat\", MBdat FROM MAHN"_s);
    q.open();
    for (; !q.eof(); q.next())
        zeilen.insert({q.field(0).asInteger(), q.field(1).asInteger()},
                      {q.field(2).asFloat(), q.field(3).asFloat(), q.field(4).asFloat(),
                       q.field(5).asFloat()});
    return zeilen;
}

QSet<int> gemahnteKonten(db::Database &books)
{
    QSet<int> konten;
    db::Query q(books, u"SELECT Ktonr FROM K WHERE instr(Data, '[M]TRUE') > 0"_s);
    q.open();
    for (; !q.eof(); q.next())
        konten.insert(q.field(0).asInteger());
    return konten;
}

// Step 4.5: the stage that is due for an existing row, as the SET part of its update.
QString faelligeStufe(const Stufendaten &z, double dat, int abstand)
{
    if (z.edat <= 0)
        return u"Ebetr = :offen, Faellig = 1"_s;
    if (z.m1dat <= 0)
        return dat - z.edat > abstand ? u"\"1Mbetr\" = :offen, Faellig = 1"_s : u"Faellig = 0"_s;
    if (z.m2dat <= 0)
        return dat - z.m1dat > abstand ? u"\"2Mbetr\" = :offen, Faellig = 1"_s : u"Faellig = 0"_s;
    if (z.mbdat <= 0)
        return dat - z.m2dat > abstand ? u"MBbetr = :offen, Faellig = 1"_s : u"Faellig = 0"_s;
    return u"Faellig = 0"_s;
}

} // namespace

// Steps:
//   1. hourglass;
//   2. the open items rebuilt from the journal, the negligible ones removed;
//   3. no open item: false, `MAHN` untouched;
//   4. every open invoice of a dunned customer past the grace period gets its row or the stage
//      due now;
//   5. rows whose invoice is no longer open, or whose customer's balance at `dat` is below 1, go;
//   6. true when a row is left unsettled.
bool TD_C1::makemahnliste(double dat)
{
    // Step 1:
    const WaitCursor warten;
    // Step 2:
    OPOSneubuchen();
    checkop();
    db::Database &database = books();
    // Step 3:
    if (database.selectValue(u"SELECT COUNT(*) FROM OP"_s).toInt() == 0)
        return false;

    const int karenz = getmahnkarenz();
    const int abstand = getmahnabstand();
    db::Transaction tx(database);
    QHash<Rechnung, Stufendaten> mahn = mahnzeilen(database);
    const QSet<int> gemahnt = gemahnteKonten(database);
    QSet<Rechnung> offeneRechnungen;

    // Step 4:
    db::Query op(database, u"SELECT Kunde, Re, Verzug, Offen FROM OP ORDER BY Kunde, Re, Verzug"_s);
    op.open();
    for (; !op.eof(); op.next()) {
        const int kunde = op.field(0).asInteger();
        const int re = op.field(1).asInteger();
        const double verzug = op.field(2).asFloat();
        const double offen = op.field(3).asFloat();
        offeneRechnungen.insert({kunde, re});
        // Steps 4.1 to 4.3:
        if (verzug > dat || offen <= 0.5 || re < 0 || !gemahnt.contains(kunde) ||
            dat - verzug < karenz)
            continue;
        const QVariantMap schluessel{
            {u"re"_s, re}, {u"kunde"_s, kunde}, {u"offen"_s, offen}, {u"verzug"_s, verzug}};
        // Steps 4.4 and 4.5:
        const auto zeile = mahn.constFind({kunde, re});
        if (zeile != mahn.constEnd()) {
            database.exec(u"UPDATE MAHN SET "_s + faelligeStufe(*zeile, dat, abstand) +
                              u", Erledigt = 0 WHERE Re = :re AND Kunde = :kunde"_s,
                          schluessel);
            continue;
        }
        // Step 4.6:
        database.exec(u"INSERT INTO MAHN (Re, Kunde, Verzug, Ebetr, Erledigt, Faellig)"
                      u" VALUES (:re, :kunde, :verzug, :offen, 0, 1)"_s,
                      schluessel);
        mahn.insert({kunde, re}, {});
    }

    // Step 5:
    QHash<int, double> salden;
    for (auto it = mahn.constBegin(); it != mahn.constEnd(); ++it) {
        const auto [kunde, re] = it.key();
        if (!salden.contains(kunde))
            salden.insert(kunde, getsaldo(kunde, dat, false));
        if (!offeneRechnungen.contains(it.key()) || salden.value(kunde) < 1)
            database.exec(u"DELETE FROM MAHN WHERE Re = :re AND Kunde = :kunde"_s,
                          QVariantMap{{u"re"_s, re}, {u"kunde"_s, kunde}});
    }
    tx.commit();
    if (MAHN.active())
        MAHN.refresh();

    // Step 6:
    return database.selectValue(u"SELECT COUNT(*) FROM MAHN WHERE COALESCE(Erledigt, 0) = 0"_s)
               .toInt() > 0;
}

void TD_C1::checkop()
{
    db::Database &database = books();
    db::Transaction tx(database);
    database.exec(u"DELETE FROM OP WHERE Offen > -0.1 AND Offen < 0.1"_s);
    tx.commit();
    if (OP.active())
        OP.refresh();
}

double TD_C1::getrechnungsdat(int ku, int re)
{
    const QVariant datum =
        books().selectValue(u"SELECT J.Belegdatum FROM OP JOIN J ON J.Zaehler = OP.bunr"
                            u" WHERE OP.Kunde = ? AND OP.Re = ? ORDER BY OP.Verzug LIMIT 1"_s,
                            QVariantList{ku, re});
    if (datum.isNull() || !datum.isValid())
        return routines::jetzt();
    return datum.toDouble();
}

double TD_C1::getzinsen(int /*kunde*/, qint16 tage, double Betrag, double &zinssatz)
{
    zinssatz = getmg(3);
    return Betrag * zinssatz * tage / 365;
}

} // namespace zelto::datamodule
