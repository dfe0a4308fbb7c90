// The VAT figures the official form pages read: sums over sets of VAT keys and rate slots of the
// VAT matrix of one period, in the currency the VAT workbench shows.
//
// Read by: the form pages of vat/forms (advance return, annual return, Anlage UR, EC sales list),
// the ELSTER documents of vat/elster, and the advance-return field table
// (advance_return_fields.h). Implemented once, by the sums of the VAT workbench
// (vat/vat_figures.h, `MatrixFigures`), which the workbench hands to the pages; tests use the
// same implementation over a matrix they fill.
//
// Loading the right period into the matrix is the caller's duty (the workbench's shared matrix).
#pragma once

#include "core/datamodule/vat_return_figures.h"

#include <initializer_list>

namespace zelto::vatforms {

using datamodule::TUStSatzSet;
using datamodule::TUStSchlSet;

class FormFigures {
public:
    virtual ~FormFigures() = default;

    // The base of the keys and slots: each cell converted with the currency factor, the sum
    // rounded to cents and cut to whole currency units (toward zero). Keys outside 1..82 and
    // slots outside 1..4 count nothing.
    virtual double getbm(const TUStSchlSet &schl, const TUStSatzSet &saetze) const = 0;
    // The tax of the keys and slots. With `berechnen` 0 the sum of the cells' taxes, each
    // converted and rounded to cents on its own; with a rate (above 0.005) the whole-unit base
    // times the rate, rounded half to even to cents.
    virtual double getst(const TUStSchlSet &schl, const TUStSatzSet &saetze,
                         double berechnen = 0) const = 0;
    // The factor of the currency chosen in the workbench (amounts the pages take from elsewhere,
    // such as the §15a corrections, are shown with it).
    virtual double waehrungsfaktor() const = 0;
};

// A set of keys or slots written as a list: `schluessel({19, 20})`, `saetze({1, 2})`.
inline TUStSchlSet schluessel(std::initializer_list<int> keys)
{
    TUStSchlSet s;
    for (const int k : keys) {
        if (k >= 0 && k < int(s.size()))
            s.set(std::size_t(k));
    }
    return s;
}

inline TUStSatzSet saetze(std::initializer_list<int> slots)
{
    return schluessel(slots);
}

// Slots 1 to 4.
inline TUStSatzSet alleSaetze()
{
    return saetze({1, 2, 3, 4});
}

} // namespace zelto::vatforms
