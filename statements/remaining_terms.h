// The split of a loan balance by remaining term, from the loan's repayment schedule `DKZiTi`.
//
// The schedule's repayments are summed per bucket; the buckets are then fitted to the balance:
// the latest bucket is capped first, and the remainder always falls due within one year, so the
// parts always add up to the balance exactly.
#pragma once

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::statements {

// Parts of a balance: up to one year, one to five years, more than five years; with the sign of
// the balance.
struct Restlaufzeiten {
    double bisEinJahr = 0;
    double einBisFuenf = 0;
    double mehrAlsFuenf = 0;
};

// Fits the scheduled amounts p1, p2, p3 (positive) to the balance `saldo`.
Restlaufzeiten restlaufzeitenanpassen(double saldo, double p1, double p2, double p3);

// The schedule of `konto` at `stichtag`: repayments due within one year, within years two to
// five, and after year five together with the smallest remaining debt after year five. With
// `ohneFuenfJahre` everything after the first year falls into the second bucket, without the
// remaining debt (the E-Bilanz knows two buckets).
Restlaufzeiten tilgungsplan(datamodule::TD_C1 &c1, int konto, int stichtag, bool ohneFuenfJahre);

} // namespace zelto::statements
