#include "platform/ui/dataset_table_model.h"

#include "platform/db/field.h"

using namespace Qt::Literals::StringLiterals;
using namespace zelto::db;

namespace zelto::ui {

namespace {
// Rows read at once; a screen of a grid shows fewer.
constexpr int pageSize = 100;
} // namespace

DataSetTableModel::DataSetTableModel(DataSet &dataSet, QObject *parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    m_observer = m_dataSet.addObserver([this](DataSetChange c) { onDataSetChange(c); });
    rebuild();
}

DataSetTableModel::~DataSetTableModel()
{
    m_dataSet.removeObserver(m_observer);
}

void DataSetTableModel::rebuild()
{
    m_columns.clear();
    m_page.clear();
    m_pageStart = -1;
    m_rows = 0;
    if (!m_dataSet.active())
        return;
    for (int i = 0; i < m_dataSet.fieldCount(); ++i) {
        if (m_dataSet.field(i).visible)
            m_columns.push_back(i);
    }
    try {
        m_rows = m_dataSet.recordCount();
        m_insertRow = m_dataSet.state() == DataSetState::Insert;
        if (m_insertRow)
            ++m_rows; // the row being entered, shown last
    } catch (const DbError &) {
        m_rows = 0;
    }
}

void DataSetTableModel::onDataSetChange(DataSetChange change)
{
    switch (change) {
    case DataSetChange::StateChanged: {
        // Editing a row keeps the rows; entering a new row adds one (and cancelling removes it).
        const int rows = m_rows;
        const bool inserting = m_dataSet.state() == DataSetState::Insert;
        const bool hadInsertRow = m_insertRow;
        m_insertRow = inserting;
        if (inserting == hadInsertRow && rows == m_rows) {
            onDataSetChange(DataSetChange::RecordChanged);
            break;
        }
        beginResetModel();
        rebuild();
        endResetModel();
        Q_EMIT currentRowChanged(currentRow());
        break;
    }
    case DataSetChange::Opened:
    case DataSetChange::Closed:
    case DataSetChange::DataChanged:
        beginResetModel();
        rebuild();
        endResetModel();
        Q_EMIT currentRowChanged(currentRow());
        break;
    case DataSetChange::RecordChanged: {
        const int row = currentRow();
        if (row >= 0 && !m_columns.empty())
            Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
        break;
    }
    case DataSetChange::Scrolled:
        Q_EMIT currentRowChanged(currentRow());
        break;
    }
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

Field &DataSetTableModel::fieldAt(int column) const
{
    return m_dataSet.field(m_columns.at(size_t(column)));
}

int DataSetTableModel::currentRow() const
{
    if (!m_dataSet.active())
        return -1;
    if (m_dataSet.state() == DataSetState::Insert)
        return m_rows - 1;
    try {
        return m_dataSet.currentPosition();
    } catch (const DbError &) {
        return -1;
    }
}

void DataSetTableModel::setCurrentRow(int row)
{
    if (row == currentRow() || row < 0 || row >= m_rows)
        return;
    m_dataSet.setRecNo(row + 1);
}

bool DataSetTableModel::isEditedRow(int row) const
{
    const DataSetState state = m_dataSet.state();
    return (state == DataSetState::Edit || state == DataSetState::Insert) && row == currentRow();
}

const Record *DataSetTableModel::recordAt(int row) const
{
    if (m_pageStart < 0 || row < m_pageStart || row >= m_pageStart + int(m_page.size())) {
        // Centre the page on the row asked for, so scrolling either way stays inside it.
        m_pageStart = std::max(0, row - pageSize / 4);
        m_page = m_dataSet.readRecords(m_pageStart, pageSize);
    }
    const int i = row - m_pageStart;
    return i >= 0 && i < int(m_page.size()) ? &m_page[size_t(i)] : nullptr;
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= int(m_columns.size()))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != rawValueRole &&
        role != Qt::TextAlignmentRole)
        return {};
    Field &field = fieldAt(index.column());
    if (role == Qt::TextAlignmentRole) {
        if (field.alignment)
            return field.alignment;
        return isNumericType(field.dataType()) && field.dataType() != FieldType::Boolean
                   ? int(Qt::AlignRight | Qt::AlignVCenter)
                   : int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    auto read = [&]() -> QVariant {
        if (role == rawValueRole)
            return field.value();
        return role == Qt::DisplayRole ? field.displayText() : field.text();
    };
    try {
        // The row being edited shows the edit buffer, not the stored row.
        if (isEditedRow(index.row()))
            return read();
        const Record *record = recordAt(index.row());
        if (!record)
            return {};
        QVariant result;
        m_dataSet.withRecord(*record, [&] { result = read(); });
        return result;
    } catch (const DbError &) {
        return {};
    } catch (const Abort &) {
        return {};
    }
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= int(m_columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    return fieldAt(section).displayLabel();
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || index.column() >= int(m_columns.size()))
        return f;
    const Field &field = fieldAt(index.column());
    if (m_dataSet.canModify() && !field.readOnly && !field.isCalculated())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        setCurrentRow(index.row());
        if (m_dataSet.state() == DataSetState::Browse)
            m_dataSet.edit();
        fieldAt(index.column()).setText(value.toString());
        return true;
    } catch (const DbError &e) {
        Q_EMIT editFailed(e.message());
        return false;
    } catch (const Abort &) {
        return false;
    }
}

} // namespace zelto::ui
