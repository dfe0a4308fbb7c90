/*
 * Shows a source model's rows under a chosen set of columns without keeping any cell values. A
 * lookup from own column to source column is built in the constructor and rebuilt at every source
 * reset, and cell reads go through it to the source. The source is held by reference and must
 * therefore outlive this model.
 */
#include "accounts/ui/field_columns_model.h"

#include "platform/db/field.h"

namespace zelto::accounts {

FieldColumnsModel::FieldColumnsModel(ui::DataSetTableModel &quelle, std::vector<Spalte> spalten,
                                     QObject *parent)
    : QAbstractTableModel(parent), quelle_(quelle), spalten_(std::move(spalten))
{
    connect(&quelle_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { beginResetModel(); });
    // The lookup is rebuilt before `endResetModel`, because views read cells again as soon as that
    // signal arrives.
    connect(&quelle_, &QAbstractItemModel::modelReset, this, [this] {
        zuordnen();
        endResetModel();
    });
    connect(&quelle_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &von, const QModelIndex &bis) {
                // Source columns differ from the own ones, so a change is widened to the full row.
                // Without columns the last index would be -1, hence the check.
                if (columnCount() > 0)
                    Q_EMIT dataChanged(index(von.row(), 0), index(bis.row(), columnCount() - 1));
            });
    zuordnen();
}

void FieldColumnsModel::zuordnen()
{
    // -1 marks a field the source lacks: its column keeps the title but stays blank. With source
    // fields ID, KONTO, NAME, the columns "Name", "Konto", "Ort" give 2, 1, -1.
    quellspalte_.assign(spalten_.size(), -1);
    for (int c = 0; c < quelle_.columnCount(); ++c) {
        const QString name = quelle_.fieldAt(c).fieldName();
        for (size_t s = 0; s < spalten_.size(); ++s) {
            if (name.compare(spalten_[s].feld, Qt::CaseInsensitive) == 0)
                quellspalte_[s] = c;
        }
    }
}

int FieldColumnsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : quelle_.rowCount();
}

int FieldColumnsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(spalten_.size());
}

QVariant FieldColumnsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    const size_t s = size_t(index.column());
    const int c = quellspalte_[s];
    if (c < 0)
        return {};
    if (role == Qt::TextAlignmentRole && spalten_[s].ausrichtung != 0)
        return spalten_[s].ausrichtung;
    // An edit read gets the display text too, not the field's raw value.
    if (role == Qt::EditRole)
        role = Qt::DisplayRole;
    return quelle_.index(index.row(), c).data(role);
}

QVariant FieldColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return spalten_[size_t(section)].titel;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags FieldColumnsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace zelto::accounts
