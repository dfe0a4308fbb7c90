#include "exchange/text/booking_import.h"

#include "core/datamodule/booking_line_entry.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "core/routines/text_amount.h"
#include "exchange/text/text_lines.h"
#include "platform/db/db_error.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

namespace {

constexpr int belegLaenge = 6;

std::optional<int> ganzzahl(const QString &text)
{
    bool ok = false;
    const int wert = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(wert) : std::nullopt;
}

QString nichtEindeutig(const QString &text)
{
    return u"Betrag „%1“ ist nicht eindeutig"_s.arg(text);
}

// The values of a line, or the reason it is refused before anything is touched.
std::optional<datamodule::GeleseneBuchung> werteLesen(datamodule::TD_B1 &b1,
                                                      const ImportEinstellungen &e,
                                                      const QString &zeile, QString &grund)
{
    const auto verbunden = [&](int ziel) { return verbundeneSpalte(e.verbindungen, ziel) > 0; };
    const auto wert = [&](int ziel) { return zielwert(e, zeile, ziel); };
    datamodule::GeleseneBuchung w;

    const QString soll = wert(3);
    const QString haben = wert(4);
    const std::optional<int> s = ganzzahl(soll);
    const std::optional<int> h = ganzzahl(haben);
    if (!s || !h) {
        grund = (s ? haben : soll) + u" ist keine gültige Kontonummer"_s;
        return std::nullopt;
    }
    w.soll = *s;
    w.haben = *h;

    // A date column that holds something other than a date refuses the line rather than book it
    // on a day nobody chose; an empty or missing one gives today.
    const int heute = routines::heute();
    const QString datum = wert(1).trimmed();
    w.belegdatum = heute;
    if (!datum.isEmpty()) {
        const double gelesen = routines::datumlesen(datum, -1);
        if (gelesen < 1) {
            grund = datum + u" ist kein gültiges Datum"_s;
            return std::nullopt;
        }
        w.belegdatum = int(gelesen);
    }

    const QString beleg = wert(2);
    if (beleg.size() > belegLaenge) {
        grund = u"Beleg „%1“ ist länger als %2 Zeichen"_s.arg(beleg).arg(belegLaenge);
        return std::nullopt;
    }
    w.beleg = beleg.rightJustified(belegLaenge, u' ');

    const auto betrag = [&](int ziel) -> std::optional<double> {
        const QString text = wert(ziel);
        const std::optional<double> b = routines::textbetrag(text);
        if (!b) {
            grund = nichtEindeutig(text);
            return std::nullopt;
        }
        if (!routines::plausiblerBetrag(*b)) {
            grund = u"Betrag „%1“ ist unplausibel groß"_s.arg(text);
            return std::nullopt;
        }
        return routines::rundebetrag(routines::currencyDecimals, *b / e.faktor, 1);
    };
    if (verbunden(5)) {
        const std::optional<double> b = betrag(5);
        if (!b)
            return std::nullopt;
        w.netto = *b;
    } else {
        const std::optional<double> b = betrag(6);
        if (!b)
            return std::nullopt;
        w.brutto = *b;
    }

    if (verbunden(10)) {
        const std::optional<int> schluessel = ganzzahl(wert(10));
        w.satz = satzAusSchluessel(b1, schluessel.value_or(0), w.belegdatum);
    } else if (verbunden(7)) {
        const QString text = wert(7);
        const std::optional<double> satz = routines::textbetrag(text);
        if (!satz) {
            grund = nichtEindeutig(text);
            return std::nullopt;
        }
        w.satz = *satz < 0 ? 0 : *satz >= 1 ? *satz / 100 : *satz;
    }
    w.erfolgsrechnung = wert(8);
    w.kommentar = wert(9);
    return w;
}

} // namespace

QString zielwert(const ImportEinstellungen &e, const QString &zeile, int ziel)
{
    return spaltenwert(verbundeneSpalte(e.verbindungen, ziel), zeile, e.trenner);
}

double satzAusSchluessel(datamodule::TD_B1 &b1, int schluessel, int datum)
{
    datamodule::TD_C1 &c1 = b1.c1();
    const auto jahr = quint16(routines::jahrvon(datum));
    const auto monat = quint16(routines::monatvon(datum));
    switch (schluessel) {
    case 2:
    case 8:
        return c1.GetUStSatz(2, jahr, monat, 0);
    case 3:
    case 9:
        return c1.GetUStSatz(1, jahr, monat, 0);
    case 4:
    case 6:
        return c1.GetUStSatz(2, jahr, monat, 1);
    case 5:
    case 7:
        return c1.GetUStSatz(1, jahr, monat, 1);
    default:
        return 0;
    }
}

bool buchungeinlesen(datamodule::TD_B1 &b1, const ImportEinstellungen &e, const QString &zeile,
                     QString &grund)
{
    grund.clear();
    const std::optional<datamodule::GeleseneBuchung> w = werteLesen(b1, e, zeile, grund);
    if (!w)
        return false;
    // A failure of the database refuses the line like the booking rules would.
    try {
        return datamodule::buchungEintragen(b1, *w, grund);
    } catch (const db::DbError &f) {
        grund = f.message();
        return false;
    }
}

} // namespace zelto::exchange
