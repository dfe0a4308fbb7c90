// The BU keys (tax keys of DATEV) the export derives from a journal row's tax key `Ustart`
// (t), its rate `Ustsatz` (r, a fraction) and the VAT keys of its accounts.
#pragma once

#include <QHash>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::exchange {

// The rates valid on the first day of the row's month: standard and reduced (rate keys 1 and 2),
// and the standard rate before the current one.
struct DatevSaetze {
    double regel = 0;
    double ermaessigt = 0;
    double vorherRegel = 0;
};

// The rates of a run, read once per month of the document date.
class DatevSatzCache {
public:
    explicit DatevSatzCache(datamodule::TD_C1 &c1) : c1_(c1) {}
    const DatevSaetze &operator()(int datum);

private:
    datamodule::TD_C1 &c1_;
    QHash<int, DatevSaetze> saetze_;
};

// Rate class of the DATEV-Format files: 1 when |r| is the standard rate, 2 the reduced rate,
// 3 when r is the previous standard rate, 4 for another positive rate, else 0.
int satzklasse(double r, const DatevSaetze &s);

// The BU key of a booking line, 0 for none. `p` and `q` are the VAT keys of the debit and the
// credit account (below 2 no VAT, 2 input tax, 4 output tax); `automatik` whether the result
// account of the row is an automatic account; `c` the rate class.
int buSchluessel(bool automatik, int p, int q, int t, int c);

// The tax key of the older data-carrier files, 0 for none: `klasse` is the VAT class of the
// contra account's side (bit 4 output tax, bit 2 input tax).
int alterSteuerschluessel(bool automatik, int klasse, int t, double r, const DatevSaetze &s);

} // namespace zelto::exchange
