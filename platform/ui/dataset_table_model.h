// A table model over a dataset for the program's grids (DBGrid1, ...).
//
// Columns are the dataset's visible fields in field order (data fields, then calculated ones).
// Rows are the dataset's records in cursor order; the model never holds them all: it reads one
// page of rows around the row asked for (DataSet::readRecords) and keeps only that page, so a
// grid over a million journal rows costs a page. The row count is the dataset's recordCount.
//
// Roles:
//   Qt::DisplayRole     - the field's display text (its OnGetText handler or the German default)
//   Qt::EditRole        - the field's edit text
//   rawValueRole        - the stored value (numbers as numbers, dates as day numbers) for sorting
//   Qt::TextAlignmentRole - the field's alignment; numbers right-aligned by default
//
// Editing goes through the dataset as the original grid did: setData moves the dataset to the
// row, puts it in edit state and assigns the text through the field's OnSetText; the row is
// posted when the dataset leaves it (or by DataSet::post). A refused value (OnValidate,
// conversion) makes setData return false and emits editFailed with the German message; a silent
// refusal (Abort) emits nothing.
//
// The model follows the dataset: opening, closing, posted and deleted rows and refreshes reset
// it; a changed field of the current record updates that row; a scroll emits currentRowChanged.
// While the dataset's controls are disabled the model stays still and catches up at the end.
// The model observes the dataset by reference: it must not outlive it.
#pragma once

#include "platform/db/dataset.h"

#include <QAbstractTableModel>

#include <vector>

namespace zelto::ui {

class DataSetTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int rawValueRole = Qt::UserRole + 1;

    explicit DataSetTableModel(zelto::db::DataSet &dataSet, QObject *parent = nullptr);
    ~DataSetTableModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    zelto::db::DataSet &dataSet() const { return m_dataSet; }
    // The field shown in a column.
    zelto::db::Field &fieldAt(int column) const;
    // The dataset's current record as a row (-1 when none); setting it moves the dataset.
    int currentRow() const;
    void setCurrentRow(int row);

Q_SIGNALS:
    void currentRowChanged(int row);
    void editFailed(const QString &message);

private:
    void onDataSetChange(zelto::db::DataSetChange change);
    void rebuild();
    const zelto::db::Record *recordAt(int row) const;
    bool isEditedRow(int row) const;

    zelto::db::DataSet &m_dataSet;
    int m_observer = 0;
    std::vector<int> m_columns; // field indexes
    int m_rows = 0;
    bool m_insertRow = false; // the last row is the dataset's insert buffer
    mutable int m_pageStart = -1;
    mutable std::vector<zelto::db::Record> m_page;
};

} // namespace zelto::ui
