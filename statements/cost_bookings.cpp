/*
 * Streams the journal rows of a period to a callback, keeping those where one side alone is a
 * result account. The query narrows by date and by text or closing account, while the account
 * kinds are tested here through a table that lives for one call. One record is refilled for every
 * row, so a callback must copy what it wants to keep.
 */
#include "statements/cost_bookings.h"

#include "core/datamodule/client_data_module.h"
#include "platform/db/rows.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace zelto::statements {

namespace {

constexpr qint16 ergebniskonto = 2;
constexpr int guvkonto = 9999;

} // namespace

void kostenbuchungenLesen(datamodule::TD_C1 &c1, int von, int bis,
                          const std::function<void(const Kostenbuchung &)> &zeile,
                          bool auchOhneText)
{
    QHash<int, bool> ergebnis;
    const auto istErgebniskonto = [&](int konto) {
        auto it = ergebnis.constFind(konto);
        if (it == ergebnis.cend()) {
            bool zahlung = false;
            it = ergebnis.insert(konto, c1.getktoart(konto, zahlung) == ergebniskonto);
        }
        return *it;
    };
    // The condition and the bind list hang on the same flag and must change together: four
    // placeholders with it, two without.
    db::Rows q(
        c1.books(),
        u"SELECT Zaehler, Belegdatum, Beleg, Soll, Haben, Nettobetrag, Erfolgsrechnung,"
        u" Kommentar FROM J WHERE Belegdatum >= ? AND Belegdatum <= ?"_s +
            (auchOhneText ? u" AND Soll <> ? AND Haben <> ?"_s : u" AND Erfolgsrechnung <> ''"_s) +
            u" ORDER BY Belegdatum, Zaehler"_s,
        auchOhneText ? QVariantList{von, bis, guvkonto, guvkonto} : QVariantList{von, bis});
    Kostenbuchung b;
    while (q.next()) {
        b.soll = q.integer(3);
        b.haben = q.integer(4);
        const bool soll = istErgebniskonto(b.soll);
        // Equal answers mean both sides or neither are result accounts.
        if (soll == istErgebniskonto(b.haben))
            continue;
        b.zaehler = q.integer(0);
        b.datum = q.integer(1);
        b.beleg = q.text(2);
        b.netto = q.number(5);
        b.schluessel = q.text(6);
        b.kommentar = q.text(7);
        b.ergebnisImSoll = soll;
        zeile(b);
    }
}

} // namespace zelto::statements
