// `TBuchung`: one booking as the tax-key rules see it (`TD_C1.getStSchl`).
#pragma once

#include <QString>

namespace zelto::datamodule {

struct TBuchung {
    double datum = 0; // document date
    int soll = 0;
    int haben = 0;
    // The rate contained in the amount, a fraction; 0 for a booking without VAT in the amount.
    double satz = 0;
    // The VAT type of the account pair (`TD_C1.getkombiustart`), possibly adjusted by the caller.
    int uststatus = 0;
    // The business partner's VAT ID, at most 20 characters; empty when there is none.
    QString ustidnr = {};
};

} // namespace zelto::datamodule
