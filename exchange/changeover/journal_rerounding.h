// What the changeover's re-rounding and the amount smoothing share: the amounts of one journal
// row rounded with the currency of its date, the write of a row through the central data
// module's journal data set, and the failure that stops a run at a row it could not store.
#pragma once

#include <QString>

#include <exception>
#include <vector>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::exchange {

// Net, gross and tax of journal row `zaehler`, dated `datum`.
struct Journalbetraege {
    int zaehler = 0;
    int datum = 0;
    double netto = 0;
    double brutto = 0;
    double steuer = 0;
};

// The rows of the journal that match `bedingung` (a WHERE clause over bound values), in counter
// order.
std::vector<Journalbetraege> journalbetraege(datamodule::TD_C1 &c1, const QString &bedingung,
                                             const QVariantList &werte);

// Net and gross rounded at the row's date; the tax 0 when it is 0 by the tolerance, rounded by
// itself when net equals gross (a tax outside the gross amount), else the rounded gross less the
// rounded net, so that net plus tax is gross and a second rounding changes nothing.
Journalbetraege gerundet(const Journalbetraege &b);

// Whether the stored amounts differ from `b` at all (a write is needed).
bool abweichend(const Journalbetraege &a, const Journalbetraege &b);

// Writes the three amounts of `b` into its row through `TD_C1::J`; throws BuchungNichtGespeichert
// when the row is missing or refused.
void betraegeSpeichern(datamodule::TD_C1 &c1, const Journalbetraege &b);

// A journal row a run could not store; the run is rolled back.
class BuchungNichtGespeichert : public std::exception {
public:
    explicit BuchungNichtGespeichert(int zaehler) : m_zaehler(zaehler) {}
    int zaehler() const { return m_zaehler; }
    const char *what() const noexcept override { return "BuchungNichtGespeichert"; }

private:
    int m_zaehler;
};

// "Die Buchung <Nr> konnte nicht gespeichert werden; es wurde nichts geändert."
QString buchungsfehlerText(int zaehler);
// A database failure of a run: its message and that nothing was changed.
QString laufFehlerText(const QString &meldung);

} // namespace zelto::exchange
