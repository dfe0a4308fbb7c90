// Remaining terms of loan balances (see remaining_terms.h).

#include "statements/remaining_terms.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"

#include <cmath>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

namespace {

// The same day `jahre` years later; 29 February becomes 28 February.
int spaeter(int stichtag, int jahre)
{
    return routines::sicheresdatum(routines::jahrvon(stichtag) + jahre,
                                   routines::monatvon(stichtag), routines::tagvon(stichtag));
}

// The start date is excluded and the end date included, so adjoining periods can share a date
// without counting a repayment twice. `TOTAL` yields 0 rather than null when no row matches.
double tilgung(db::Database &books, int konto, int nach, int bis)
{
    return books
        .selectValue(u"SELECT TOTAL(Tilgung) FROM DKZiTi WHERE Ktonr = ? AND Termin > ?"
                     u" AND Termin <= ?"_s,
                     QVariantList{konto, nach, bis})
        .toDouble();
}

} // namespace

// Works on the absolute balance and puts the sign back at the end. The passed `p1` does not
// influence the result, since the first part is recomputed as the remainder.
Restlaufzeiten restlaufzeitenanpassen(double saldo, double p1, double p2, double p3)
{
    const double A = std::abs(saldo);
    if (p3 > A) {
        p3 = A;
        p1 = p2 = 0;
    }
    // With a balance of 10000 and `p3` = 5000, a `p2` of 8000 is cut to 5000.
    if (p2 > A - p3) {
        p2 = A - p3;
        p1 = 0;
    }
    p1 = A - p3 - p2;
    if (saldo < 0)
        return {-p1, -p2, -p3};
    return {p1, p2, p3};
}

// Returns the plain schedule sums, which need not match the balance; `restlaufzeitenanpassen` fits
// them afterwards.
Restlaufzeiten tilgungsplan(datamodule::TD_C1 &c1, int konto, int stichtag, bool ohneFuenfJahre)
{
    db::Database &books = c1.books();
    const int b1 = spaeter(stichtag, 1);
    Restlaufzeiten r;
    r.bisEinJahr = tilgung(books, konto, stichtag, b1);
    if (ohneFuenfJahre) {
        r.einBisFuenf = books
                            .selectValue(u"SELECT TOTAL(Tilgung) FROM DKZiTi WHERE Ktonr = ?"
                                         u" AND Termin > ?"_s,
                                         QVariantList{konto, b1})
                            .toDouble();
        return r;
    }
    const int b5 = spaeter(stichtag, 5);
    r.einBisFuenf = tilgung(books, konto, b1, b5);
    // The smallest remaining debt after year five is due after year five as well.
    const QVariant spaet =
        books.selectValue(u"SELECT TOTAL(Tilgung) + MIN(Restsumme) FROM DKZiTi WHERE Ktonr = ?"
                          u" AND Termin > ? HAVING COUNT(*) > 0"_s,
                          QVariantList{konto, b5});
    // The `HAVING` leaves no row when nothing falls due after year five, which counts as 0 here.
    // Otherwise repayments of 500 and 500 with remaining debts of 4500 and 4000 give 1000 + 4000 =
    // 5000.
    r.mehrAlsFuenf = spaet.isValid() ? spaet.toDouble() : 0;
    return r;
}

} // namespace zelto::statements
