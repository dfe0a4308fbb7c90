/*
 * Feeds the turnover grid by computing a cell's text from the stored matrix, factor and year start
 * each time the view asks for it. The kind of row, looked up from the row index, decides alignment
 * and colour.
 */
#include "accounts/ui/turnover_overview_model.h"

#include "accounts/turnover_overview.h"

#include <QColor>

namespace zelto::accounts {

TurnoverOverviewModel::TurnoverOverviewModel(int zeilen, QObject *parent)
    : QAbstractTableModel(parent), zeilen_(zeilen)
{}

int TurnoverOverviewModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : zeilen_;
}

int TurnoverOverviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : umsatzspalten;
}

void TurnoverOverviewModel::setMatrix(const datamodule::TUMSMATRIX &um, int wjstart)
{
    um_ = um;
    wjstart_ = wjstart;
    // The number of rows is fixed, so a change of data is enough and no reset is needed.
    // `setFaktor()` sends no signal; a factor set before this call is drawn along with the new
    // matrix.
    Q_EMIT dataChanged(index(0, 0), index(zeilen_ - 1, umsatzspalten - 1));
}

QVariant TurnoverOverviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Umsatzzeilenart art = umsatzzeile(index.row()).art;
    switch (role) {
    case Qt::DisplayRole:
        return umsatzzelle(um_, index.row(), index.column(), faktor_, wjstart_);
    case Qt::TextAlignmentRole:
        // Title rows are centred; the others are right-aligned so that their figures line up.
        return int(art == Umsatzzeilenart::Titel ? Qt::AlignCenter
                                                 : Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // Carried-forward and year rows in maroon, the rest navy; a selected cell is drawn in
        // the highlight colours of the grid.
        if (art == Umsatzzeilenart::Vortrag || art == Umsatzzeilenart::Jahr)
            return QColor(128, 0, 0);
        return QColor(0, 0, 128);
    default:
        return {};
    }
}

Qt::ItemFlags TurnoverOverviewModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace zelto::accounts
