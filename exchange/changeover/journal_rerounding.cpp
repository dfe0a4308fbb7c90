/*
 * Reads journal amounts into plain structs, rounds them without touching the database, and writes
 * a row back through the module's journal data set. A caller reads with journalbetraege(),
 * compares gerundet() with the original through abweichend(), and stores just the rows that
 * differ. Failed writes surface as one exception carrying the row's counter.
 */
#include "exchange/changeover/journal_rerounding.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/rows.h"

namespace zelto::exchange {

using namespace Qt::Literals::StringLiterals;

std::vector<Journalbetraege> journalbetraege(datamodule::TD_C1 &c1, const QString &bedingung,
                                             const QVariantList &werte)
{
    std::vector<Journalbetraege> result;
    // The condition is spliced in as SQL text with its values bound; an empty one selects the
    // whole journal. Rows are collected first, so no cursor is open while the caller writes.
    db::Rows rows(c1.books(),
                  u"SELECT Zaehler, Belegdatum, Nettobetrag, Bruttobetrag, Steuerbetrag FROM J"_s +
                      (bedingung.isEmpty() ? QString() : u" WHERE "_s + bedingung) +
                      u" ORDER BY Zaehler"_s,
                  werte);
    while (rows.next())
        result.push_back(
            {rows.integer(0), rows.integer(1), rows.number(2), rows.number(3), rows.number(4)});
    return result;
}

Journalbetraege gerundet(const Journalbetraege &b)
{
    const auto R = [&b](double x) { return routines::rundebetragdatum(x, b.datum); };
    Journalbetraege r = b;
    r.netto = R(b.netto);
    r.brutto = R(b.brutto);
    if (routines::betraggleich(b.steuer, 0))
        r.steuer = 0;
    else if (routines::betraggleich(b.netto, b.brutto))
        r.steuer = R(b.steuer);
    else
        r.steuer = R(r.brutto - r.netto);
    return r;
}

bool abweichend(const Journalbetraege &a, const Journalbetraege &b)
{
    // Not an amount comparison but "is there anything to write": the stored bits.
    return a.netto != b.netto || a.brutto != b.brutto || a.steuer != b.steuer;
}

void betraegeSpeichern(datamodule::TD_C1 &c1, const Journalbetraege &b)
{
    db::Table &J = c1.J;
    try {
        if (!J.active())
            J.open();
        if (!J.findKey({b.zaehler}))
            throw BuchungNichtGespeichert(b.zaehler);
        J.edit();
        J.fieldByName(u"Nettobetrag"_s).setAsFloat(b.netto);
        J.fieldByName(u"Bruttobetrag"_s).setAsFloat(b.brutto);
        J.fieldByName(u"Steuerbetrag"_s).setAsFloat(b.steuer);
        J.post();
    } catch (const db::Abort &) {
        // Takes the data set out of edit mode, so the refused amounts are not left pending.
        J.cancel();
        throw BuchungNichtGespeichert(b.zaehler);
    } catch (const db::DbError &) {
        J.cancel();
        throw BuchungNichtGespeichert(b.zaehler);
    }
}

QString buchungsfehlerText(int zaehler)
{
    return u"Die Buchung "_s + QString::number(zaehler) +
           u" konnte nicht gespeichert werden; es wurde nichts geändert."_s;
}

QString laufFehlerText(const QString &meldung)
{
    return meldung + u"\nEs wurde nichts geändert."_s;
}

} // namespace zelto::exchange
