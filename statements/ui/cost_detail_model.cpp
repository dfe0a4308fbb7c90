/*
 * Presents a list of Nachweiszeile to a table view, read-only. setListe replaces the whole list;
 * data formats a row's cells through nachweisZellen on request, and headings and column count come
 * from nachweisSpalten.
 */
#include "statements/ui/cost_detail_model.h"

namespace zelto::statements {

namespace {

// Must follow the order of nachweisSpalten and nachweisZellen, because alignment is chosen by
// these numbers: Datum is 1, Effektiv 8.
enum Spalte { BuNr, Datum, Beleg, Soll, Haben, Betrag, Kommentar, Schluessel, Effektiv, Saldo };

} // namespace

NachweisModell::NachweisModell(QObject *parent) : QAbstractTableModel(parent) {}

void NachweisModell::setListe(std::vector<Nachweiszeile> liste)
{
    beginResetModel();
    liste_ = std::move(liste);
    endResetModel();
}

int NachweisModell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(liste_.size());
}

int NachweisModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(nachweisSpalten().size());
}

QVariant NachweisModell::data(const QModelIndex &index, int role) const
{
    // The row is checked because the vector access below is not; value() covers a column out of
    // range.
    if (!index.isValid() || index.row() >= int(liste_.size()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return nachweisZellen(liste_[std::size_t(index.row())]).value(index.column());
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case Datum:
            return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignHCenter);
        case Beleg:
        case Kommentar:
        case Schluessel:
            return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignLeft);
        // The remaining columns, numbers and amounts, align right.
        default:
            return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignRight);
        }
    default:
        return {};
    }
}

QVariant NachweisModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return nachweisSpalten().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace zelto::statements
