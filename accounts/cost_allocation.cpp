/*
 * Brings a cost-object text into the fixed rows of the window: kostenLesen parses it, then each
 * list is cut or padded to five.
 */
#include "accounts/cost_allocation.h"

namespace zelto::accounts {

namespace {

std::array<datamodule::KostenEintrag, costRowCount>
rows(const QList<datamodule::KostenEintrag> &entries)
{
    std::array<datamodule::KostenEintrag, costRowCount> result{};
    // Missing entries leave their rows at the initial value.
    for (qsizetype i = 0; i < entries.size() && i < costRowCount; ++i)
        result[size_t(i)] = entries.at(i);
    return result;
}

} // namespace

CostRows readCostRows(const QString &text)
{
    const datamodule::Kostenaufteilung split = datamodule::kostenLesen(text);
    return {rows(split.arten), rows(split.stellen)};
}

} // namespace zelto::accounts
