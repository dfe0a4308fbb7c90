#include "euer/year_values.h"

#include "core/datamodule/client_data_module.h"
#include "euer/kept_entries.h"
#include "statements/statement_engine.h"

namespace zelto::euer {

double Jahreswerte::formwert(int position) const
{
    const bool negiert = (position >= 300000 && position <= 519999) || position >= 540000;
    const double wert = positionen.getbilsumme(position) * zeitraum.waehrungsfaktor;
    return negiert ? -wert : wert;
}

// Steps:
//   1. the period and the previous year's cumulated amount;
//   2. the statement engine in cash-basis mode, then the position values;
//   3. the asset list: none (all 0) when the register cannot be read;
//   4. the check of the year, while the engine's work columns hold it;
//   5. the kept entries.
QStringList jahrAktualisieren(datamodule::TD_C1 &c1, int jahr, Jahreswerte &w)
{
    // Step 1.
    w.zeitraum = setvonbis(c1, jahr);
    // Step 2.
    statements::Bilanzlauf lauf;
    lauf.von = w.zeitraum.von;
    lauf.bis = w.zeitraum.bis;
    lauf.vvon = w.zeitraum.vvon;
    lauf.vbis = w.zeitraum.vbis;
    lauf.wf = w.zeitraum.waehrungsfaktor;
    lauf.bilanzmachen = true;
    lauf.guvmachen = true;
    lauf.kalkulatorischmachen = false;
    lauf.ywert = -1;
    lauf.absolut = true;
    lauf.anlageeuer = true;
    const QStringList fehler = statements::makebilanzsalden(c1, lauf);
    w.positionen = Positionswerte::lesen(c1.books());
    // Step 3.
    if (!w.keineanlagenverwaltung) {
        const std::optional<Anlagenverzeichnis> liste =
            makeanlvz(c1.books(), w.zeitraum.von, w.zeitraum.bis, w.zeitraum.waehrungsfaktor);
        w.keineanlagenverwaltung = !liste;
        w.anlagen = liste.value_or(Anlagenverzeichnis{});
    }
    // Step 4.
    w.pruefung = jahrPruefen(c1.books(), w);
    // Step 5.
    gehalteneLesen(c1, jahr, w.zeitraum.waehrungsfaktor, w.eingaben);
    return fehler;
}

} // namespace zelto::euer
