#include "shell/data_reset.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_row.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/command.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QVariantList>

#include <cmath>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

bool eroeffnungGilt(Journalloeschung j)
{
    return j == Journalloeschung::Alle || j == Journalloeschung::BisBelegdatum;
}

// The balances at `d` become the opening values, rounded by the currency of the next day; the
// profit-and-loss balances and the rounding differences go to the capital account.
void eroeffnungAusSalden(datamodule::TD_C1 &c1, db::Database &books, int d, int kapital)
{
    struct Konto {
        int nr;
        int art;
    };
    std::vector<Konto> konten;
    {
        db::Query q(books, u"SELECT Ktonr, COALESCE(Ktoart, 0) FROM K ORDER BY Ktonr"_s);
        q.open();
        for (; !q.eof(); q.next())
            konten.push_back({q.field(0).asInteger(), q.field(1).asInteger()});
    }
    const double folgetag = d + 1;
    double s = 0;
    db::Command setzen(books, u"UPDATE K SET Ebwert = ?1, Saldo = ?1, Aanfang = ?1, Aende = ?1,"
                              u" Asoll = 0, Ahaben = 0 WHERE Ktonr = ?2"_s);
    for (const Konto &k : konten) {
        const double b = c1.getsaldo(k.nr, d, false);
        double h = routines::rundebetragdatum(b, folgetag);
        if (std::abs(h) < 0.001)
            h = 0;
        if (k.art == 2) {
            s -= h;
            h = 0;
        } else {
            s += h - b;
        }
        setzen.bind(1, h).bind(2, k.nr).run();
    }
    const double uebertrag = routines::rundebetragdatum(s, folgetag);
    books.exec(u"UPDATE K SET Ebwert = Ebwert - ?1, Saldo = Saldo - ?1, Aanfang = Aanfang - ?1,"
               u" Aende = Aende - ?1 WHERE Ktonr = ?2"_s,
               QVariantList{uebertrag, kapital});
}

// The date of the earliest year-end closing whose entries a deletion from a date or from a
// journal counter removes; 0 when it removes none. Deleting up to a date removes the years before
// the books kept, and deleting everything leaves no year: neither reopens a closed year.
int entfernterAbschluss(db::Database &books, const Datareset &auftrag)
{
    const QString abschluss =
        u"SELECT COALESCE(MIN(Belegdatum), 0) FROM J WHERE (COALESCE(Art, 0) & "_s +
        QString::number(datamodule::art::abschluss) + u") <> 0 AND "_s;
    switch (auftrag.journal) {
    case Journalloeschung::AbBelegdatum:
        return books.selectValue(abschluss + u"Belegdatum >= ?"_s, QVariantList{auftrag.datum})
            .toInt();
    case Journalloeschung::AbBuchungsnummer:
        return books
            .selectValue(abschluss + u"Zaehler >= ?"_s, QVariantList{auftrag.buchungsnummer})
            .toInt();
    case Journalloeschung::Alle:
    case Journalloeschung::BisBelegdatum:
        break;
    }
    return 0;
}

// The closing of the year ending on `abschluss` moved the fiscal year to the day after; with its
// entries gone that year is open again, so the fiscal year starts where the closed one started.
void geschlossenesJahrOeffnen(datamodule::TD_C1 &c1, int abschluss)
{
    const int folgetag = abschluss + 1;
    if (abschluss == 0 || int(c1.getwjstart()) < folgetag)
        return;
    c1.setwjstart(routines::sicheresdatum(
        routines::jahrvon(folgetag) - 1, routines::monatvon(folgetag), routines::tagvon(folgetag)));
}

} // namespace

QString dataresetDurchfuehren(datamodule::TD_C1 &c1, const Datareset &auftrag,
                              const Kapitalkonto &kapitalkonto,
                              const std::function<void(const QString &)> &fortschritt)
{
    const auto melden = [&fortschritt](const QString &text) {
        if (fortschritt)
            fortschritt(text);
    };
    const bool salden =
        eroeffnungGilt(auftrag.journal) && auftrag.eroeffnung == Eroeffnungswerte::SaldoAm;
    // Asked before anything changes: the user may have to create it.
    const int kapital = salden && kapitalkonto ? kapitalkonto(auftrag.saldoAm) : 0;
    if (salden && kapital == 0)
        return u"Es wurde kein Kapitalkonto gefunden, das die Salden der Erfolgskonten übernimmt."
               u" Der Datareset wurde nicht durchgeführt."_s;

    db::Database &books = c1.books();
    melden(u"Lösche die angegebenen Buchungen ..."_s);
    db::Transaction tx(books);
    // Step 3.
    if (salden)
        eroeffnungAusSalden(c1, books, auftrag.saldoAm, kapital);
    const int abschluss = entfernterAbschluss(books, auftrag);
    // Steps 4 and 5.
    switch (auftrag.journal) {
    case Journalloeschung::Alle:
        books.exec(u"DELETE FROM KUMSATZ"_s);
        books.exec(u"DELETE FROM J"_s);
        break;
    case Journalloeschung::AbBelegdatum:
        books.exec(u"DELETE FROM J WHERE Belegdatum >= ?"_s, QVariantList{auftrag.datum});
        break;
    case Journalloeschung::AbBuchungsnummer:
        books.exec(u"DELETE FROM J WHERE Zaehler >= ?"_s, QVariantList{auftrag.buchungsnummer});
        break;
    case Journalloeschung::BisBelegdatum: {
        const int jahr = routines::jahrvon(auftrag.datum);
        books.exec(u"DELETE FROM KUMSATZ WHERE Jahr < ?1 OR (Jahr = ?1 AND Monat <= ?2)"_s,
                   QVariantList{jahr, routines::monatvon(auftrag.datum)});
        books.exec(u"DELETE FROM J WHERE Belegdatum <= ? OR Soll = 9000 OR Haben = 9000"_s,
                   QVariantList{auftrag.datum});
        break;
    }
    }
    // Step 6.
    if (eroeffnungGilt(auftrag.journal)) {
        switch (auftrag.eroeffnung) {
        case Eroeffnungswerte::Null:
            books.exec(u"UPDATE K SET Ebwert = 0, Saldo = 0"_s);
            break;
        case Eroeffnungswerte::Belassen:
            books.exec(u"UPDATE K SET Saldo = Ebwert"_s);
            break;
        case Eroeffnungswerte::SaldoAm:
            books.exec(u"UPDATE K SET Ebwert = Aende"_s);
            break;
        }
    }
    // Step 7.
    melden(u"Aktualisierung der Kontensalden ..."_s);
    c1.saldenneubuchen();
    melden(u"Aktualisierung der offenen Posten ..."_s);
    c1.OPOSneubuchen();
    // Last, so that no failure can leave the cached start of the fiscal year ahead of the file.
    geschlossenesJahrOeffnen(c1, abschluss);
    tx.commit();
    return {};
}

} // namespace zelto::shell
