/*
 * Turns the cells of the VAT matrix into the base and tax figures of the forms. `getbm` and
 * `getst` both run `ustsummen` over the same matrix and factor and return one of its two results,
 * so base and tax follow the same rounding. `URbei` builds on these figures, and two text helpers
 * format amounts and split digits.
 */
#include "vat/vat_figures.h"

#include "core/routines/amounts.h"
#include "vat/supplement_records.h"

#include <cmath>

namespace zelto::vat {

using datamodule::ustSchlMax;
using datamodule::ustSlotMax;

void ustsummen(const datamodule::TUSTMATRIX &matrix, double faktor, const TUStSchlSet &schl,
               const TUStSatzSet &saetze, double &bm, double &steuer, double berechnen)
{
    // Step 1:
    bm = 0;
    steuer = 0;
    for (int i = 1; i <= ustSchlMax; ++i) {
        if (!schl.test(std::size_t(i)))
            continue;
        for (int j = 1; j <= ustSlotMax; ++j) {
            if (!saetze.test(std::size_t(j)))
                continue;
            bm += matrix[i][j].bm * faktor;
            // Rounding cell by cell matters: two cells of 0.004 give 0.00, not 0.01.
            steuer += routines::rundebetrag(2, matrix[i][j].st * faktor, 1.0);
        }
    }
    // Step 2:
    bm = std::trunc(routines::rundebetrag(2, bm, 1.0));
    // Step 3:
    if (berechnen > 0.005)
        steuer = std::nearbyint(bm * berechnen * 100) / 100;
}

double summenfaktor(bool waehrungsreiter, int jahr, double waehrungsfaktor)
{
    return waehrungsreiter && jahr > 1998 ? waehrungsfaktor : 1.0;
}

double MatrixFigures::getbm(const TUStSchlSet &schl, const TUStSatzSet &saetze) const
{
    double bm = 0;
    double steuer = 0;
    ustsummen(*matrix_, summenfaktor_, schl, saetze, bm, steuer, 0);
    return bm;
}

double MatrixFigures::getst(const TUStSchlSet &schl, const TUStSatzSet &saetze,
                            double berechnen) const
{
    double bm = 0;
    double steuer = 0;
    ustsummen(*matrix_, summenfaktor_, schl, saetze, bm, steuer, berechnen);
    return steuer;
}

bool URbei(const vatforms::FormFigures &figures, const AnlageURWerte &anlageUR)
{
    using vatforms::alleSaetze;
    using vatforms::schluessel;
    TUStSchlSet basisschluessel = schluessel({24, 39, 61, 63, 64, 68});
    for (const auto &[von, bis] : {std::pair{6, 18}, {44, 49}, {53, 56}, {73, 80}}) {
        // Both ends of a range belong to it.
        for (int k = von; k <= bis; ++k)
            basisschluessel.set(std::size_t(k));
    }
    return figures.getbm(basisschluessel, alleSaetze()) > 0.1 ||
           figures.getst(schluessel({16, 17, 18, 27, 63}), alleSaetze()) > 0.01 ||
           anlageUR.e10 > 0.1 || anlageUR.e4 > 0.1 || anlageUR.e3 > 0.1;
}

QString ganzbetragtext(double wert)
{
    return QString::number(qint64(std::nearbyint(wert)));
}

QString ziffernteil(int teil, const QString &text)
{
    QString result;
    bool ersterTeil = true;
    for (const QChar c : text) {
        const bool ziffer = c >= u'0' && c <= u'9';
        if (!ziffer) {
            ersterTeil = false;
            continue;
        }
        // Once a non-digit has been met, `ersterTeil` stays false, so later separators are merely
        // skipped.
        if (ersterTeil == (teil == 1))
            result += c;
    }
    return result;
}

} // namespace zelto::vat
