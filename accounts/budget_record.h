// The budgets ("Etatansätze") of a result account, kept in its field `Data`: "[ETAT]" and the
// general amount, then "[ETAT" + four-digit year + "]" and that year's amount in ascending years,
// each only when its amount is not 0. Amounts are whole numbers of the base currency; positive is
// debit, negative credit. The statements read the record through `getetatansatz` (a year's own
// amount, else the general one).
//
// The account window offers the years from 1995 to five years past the current one; a year tag
// outside those rows, and any text of other writers, is kept when the record is rewritten.
#pragma once

#include <QMap>
#include <QString>

namespace zelto::accounts {

inline constexpr int firstBudgetYear = 1995;
// The last year the account window offers.
int lastBudgetYear(int currentYear);

struct Budgets {
    qint64 general = 0;
    QMap<int, qint64> years; // year -> amount; zero amounts may be missing
    bool operator==(const Budgets &) const = default;
};

Budgets readBudgets(const QString &record);
// The record of `budgets`; the parts of `previous` that are no budget tag are kept in front.
QString writeBudgets(const Budgets &budgets, const QString &previous = {});

// Round to the nearest whole number, halves to the even neighbour.
qint64 roundBudget(double value);
// The amount a field shows for a base amount in a display currency of `factor`: unsigned.
qint64 shownBudget(qint64 base, double factor);
// The base amount of a shown amount text (a German number) and its side; 0 when the text is no
// number.
qint64 baseBudget(const QString &shown, bool credit, double factor);

} // namespace zelto::accounts
