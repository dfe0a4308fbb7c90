// The sums of the VAT matrix that every VAT form shows or files (`ustsummen`), as the figure
// interface of the form pages (`MatrixFigures`), the test whether the annual return needs the
// Anlage UR (`URbei`), and two text routines of the advance-return document.
//
// The workbench holds one `MatrixFigures` over the client's VAT matrix (`TD_C1.ustmatrix`) and
// sets its factor: the chosen currency's factor while the advance-return or the annual tab is
// active and its year is after 1998, 1.0 otherwise (`summenfaktor`).
#pragma once

#include "vat/forms/annual_return_inputs.h"
#include "vat/forms/form_figures.h"

#include <QString>

namespace zelto::vat {

using vatforms::AnlageURWerte;

using vatforms::TUStSatzSet;
using vatforms::TUStSchlSet;

// Base and tax of the keys and slots of `matrix`, each cell × `faktor`:
// 1. the cells' bases summed; each cell's tax rounded to cents on its own and summed;
// 2. the base sum rounded to cents, then cut to whole units toward zero (the books keep amounts
//    in the ledger's base unit, so a converted 100.00 can come back as 99.999...);
// 3. with a rate (`berechnen` > 0.005) the tax := whole-unit base × rate, rounded half to even
//    to cents.
void ustsummen(const datamodule::TUSTMATRIX &matrix, double faktor, const TUStSchlSet &schl,
               const TUStSatzSet &saetze, double &bm, double &steuer, double berechnen);

// The factor of the sums: `waehrungsfaktor` when the tab that shows figures in the chosen
// currency is active and its year is after 1998, else 1.
double summenfaktor(bool waehrungsreiter, int jahr, double waehrungsfaktor);

class MatrixFigures : public vatforms::FormFigures {
public:
    explicit MatrixFigures(const datamodule::TUSTMATRIX &matrix) : matrix_(&matrix) {}

    double getbm(const TUStSchlSet &schl, const TUStSatzSet &saetze) const override;
    double getst(const TUStSchlSet &schl, const TUStSatzSet &saetze,
                 double berechnen = 0) const override;
    double waehrungsfaktor() const override { return waehrungsfaktor_; }

    // The factor the sums apply, and the chosen currency's factor the pages read.
    void setSummenfaktor(double faktor) { summenfaktor_ = faktor; }
    double summenfaktor() const { return summenfaktor_; }
    void setWaehrungsfaktor(double faktor) { waehrungsfaktor_ = faktor; }

private:
    const datamodule::TUSTMATRIX *matrix_;
    double summenfaktor_ = 1;
    double waehrungsfaktor_ = 1;
};

// Whether the annual return needs the Anlage UR: a positive base (above 0.1) of the turnovers
// and acquisitions it lists, a positive tax (above 0.01) of the acquisitions and triangular
// deals, or one of the supplement's amounts above 0.1.
bool URbei(const vatforms::FormFigures &figures, const AnlageURWerte &anlageUR);

// The value rounded half to even to a whole number, with "-" when negative.
QString ganzbetragtext(double wert);
// Part 1: the digits before the first character that is no digit; otherwise every digit after
// it ("0911/123-45" gives "0911" and "12345").
QString ziffernteil(int teil, const QString &text);

} // namespace zelto::vat
