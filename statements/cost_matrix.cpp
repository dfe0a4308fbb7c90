/*
 * Computes the cost matrix of a period and reads the names and dates that go with it. An
 * evaluation clears the block, adds the shares booking by booking, and derives totals and used
 * lists last, so those are valid only after summieren. What a text leaves undistributed is
 * collected beside the cells, so that no part of a counted booking is lost. Names are read
 * afterwards, for the used numbers alone.
 */
#include "statements/cost_matrix.h"

#include "statements/cost_bookings.h"
#include "statements/cost_object_split.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"

#include <algorithm>

namespace zelto::statements {

// The cells lie row by row, cell (ka, ks) at ka × 257 + ks, so the totals row forms the end of the
// block.
Kostenmatrix::Kostenmatrix() : zellen_(std::size_t(groesse) * groesse, 0.0) {}

void Kostenmatrix::leeren()
{
    std::fill(zellen_.begin(), zellen_.end(), 0.0);
    ohneZuordnung_ = 0;
    usedka_.clear();
    usedks_.clear();
}

double Kostenmatrix::ohneZuordnung() const
{
    return routines::rundebetrag(routines::currencyDecimals, ohneZuordnung_, 1.0);
}

void Kostenmatrix::summieren()
{
    // Rounding applies to the sums alone; the cells keep their full precision. Three cells of
    // 0.334 give a total of 0.99, not 1.00.
    const auto gerundet = [this](int ka, int ks) {
        return routines::rundebetrag(routines::currencyDecimals, wert(ka, ks), 1.0);
    };
    double gesamtsumme = 0;
    // The loops stop before index 256, so old totals never enter new ones and the method can be
    // run again.
    for (int r = 0; r < gesamt; ++r) {
        double summe = 0;
        for (int c = 0; c < gesamt; ++c)
            summe += gerundet(r, c);
        zellen_[std::size_t(r) * groesse + gesamt] = summe;
        gesamtsumme += summe;
    }
    for (int c = 0; c < gesamt; ++c) {
        double summe = 0;
        for (int r = 0; r < gesamt; ++r)
            summe += gerundet(r, c);
        zellen_[std::size_t(gesamt) * groesse + c] = summe;
    }
    zellen_[std::size_t(gesamt) * groesse + gesamt] = gesamtsumme;

    usedka_.clear();
    usedks_.clear();
    std::vector<bool> stelleBenutzt(gesamt, false);
    for (int r = 0; r < gesamt; ++r) {
        bool benutzt = false;
        for (int c = 0; c < gesamt; ++c) {
            // The unrounded value decides: a cell of 0.001 makes its row and column used although
            // it rounds to zero.
            if (wert(r, c) != 0) {
                benutzt = true;
                stelleBenutzt[c] = true;
            }
        }
        if (benutzt)
            usedka_.append(r);
    }
    for (int c = 0; c < gesamt; ++c) {
        if (stelleBenutzt[c])
            usedks_.append(c);
    }
}

Kostennamen Kostennamen::lesen(datamodule::TD_C1 &c1, const Kostenmatrix &matrix)
{
    Kostennamen namen;
    for (int ka : matrix.usedka())
        namen.arten.insert(ka, c1.getkostenartkontenname(ka));
    for (int ks : matrix.usedks()) {
        namen.stellenKurz.insert(ks, c1.getkostenstellekontenname(ks, true));
        namen.stellenLang.insert(ks, c1.getkostenstellekontenname(ks, false));
    }
    return namen;
}

void matrixberechnen(datamodule::TD_C1 &c1, Kostenmatrix &matrix, int von, int bis,
                     double waehrungsfaktor)
{
    matrix.leeren();
    kostenbuchungenLesen(
        c1, von, bis,
        [&](const Kostenbuchung &b) {
            const double betrag =
                b.ergebnisImSoll ? b.netto * waehrungsfaktor : -(b.netto * waehrungsfaktor);
            if (b.schluessel.isEmpty()) {
                matrix.ohneZuordnungAddieren(betrag);
                return;
            }
            const KaksAufteilung aufteilung = kaksaufteilung(b.schluessel);
            double verteilt = 0;
            for (const KaksEintrag &art : aufteilung.arten) {
                if (art.prozent == 0)
                    continue;
                for (const KaksEintrag &stelle : aufteilung.stellen) {
                    const double anteil = kaksprodukt(art.prozent, betrag, stelle.prozent);
                    matrix.addieren(art.nummer, stelle.nummer, anteil);
                    verteilt += anteil;
                }
            }
            // If the shares of a 100 booking come to 80, the other 20 go here. A fully distributed
            // booking may leave a tiny floating-point residue, which ohneZuordnung rounds away on
            // reading.
            matrix.ohneZuordnungAddieren(betrag - verteilt);
        },
        true);
    matrix.summieren();
}

Kostenzeitraum kostenzeitraum(datamodule::TD_C1 &c1, const QString &vonText, const QString &bisText)
{
    // Only a DateError leads to the substitute; any other exception passes on to the caller.
    const auto lesen = [](const QString &text, int ersatz) {
        try {
            return routines::textdatum(text.trimmed());
        } catch (const routines::DateError &) {
            return ersatz;
        }
    };
    return {lesen(vonText, int(c1.getwjstart())), lesen(bisText, routines::heute())};
}

} // namespace zelto::statements
