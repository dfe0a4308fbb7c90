// A table in memory that stands in for a Paradox file in tests, and can fail on a given record
// the way a damaged file fails.
#pragma once

#include "platform/paradox/paradox_table.h"

namespace zelto::paradox {

class FakeTable : public TableReader {
public:
    FakeTable(TableLayout layout, QList<QVariantList> records, int failAt = -1)
        : layout_(std::move(layout)), records_(std::move(records)), failAt_(failAt)
    {}

    const TableLayout &layout() const override { return layout_; }
    int recordCount() const override { return int(records_.size()); }
    QVariantList record(int n) override
    {
        if (n == failAt_)
            throw ParadoxError(
                QStringLiteral("Der Datensatz %1 der Paradox-Tabelle kann nicht gelesen werden.")
                    .arg(n + 1));
        return records_.at(n);
    }

private:
    TableLayout layout_;
    QList<QVariantList> records_;
    int failAt_;
};

} // namespace zelto::paradox
