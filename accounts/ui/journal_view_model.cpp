/*
 * Turns the rows of the source model into the cells of the journal grid. A cell passes two
 * mappings: `spalten_` leads from the grid's column to the fixed journal column, `quellspalte_`
 * from there to the field in the source. `roh()` fetches the stored value and `text()` formats it
 * by journal column, so the currency factor touches the displayed text alone. A reset of the
 * source is passed on as a reset here, and within it the field mapping is rebuilt and the
 * remembered VAT answers are dropped.
 */
#include "accounts/ui/journal_view_model.h"

#include "accounts/journal_display.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/field.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// Positions in `journalspalten()`, so they must change together with that table. The counter and
// the positions not named here (4, 5, 9, 11, 12) are shown as whole numbers by `text()`.
enum Index {
    Zaehler = 0,
    Buchungsdatum = 1,
    Belegdatum = 2,
    Beleg = 3,
    Nettobetrag = 6,
    Bruttobetrag = 7,
    Ustsatz = 8,
    Steuerbetrag = 10,
    Erfolgsrechnung = 13,
    Kommentar = 14,
};

} // namespace

JournalViewModel::JournalViewModel(ui::DataSetTableModel &quelle, QObject *parent)
    : QAbstractTableModel(parent), quelle_(quelle)
{
    connect(&quelle_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { beginResetModel(); });
    // The mapping is renewed before `endResetModel()`, because attached views read the model again
    // from then on.
    connect(&quelle_, &QAbstractItemModel::modelReset, this, [this] {
        quelleZuordnen();
        ohneUstArt_.clear();
        endResetModel();
    });
    quelleZuordnen();
}

void JournalViewModel::quelleZuordnen()
{
    // -1 marks a journal column without a source field; `roh()` then gives an empty value.
    quellspalte_.fill(-1);
    for (int c = 0; c < quelle_.columnCount(); ++c) {
        const QString name = quelle_.fieldAt(c).fieldName();
        for (int s = 0; s < journalspaltenAnzahl; ++s) {
            if (name.compare(QString::fromUtf16(journalspalten()[size_t(s)].feld),
                             Qt::CaseInsensitive) == 0)
                quellspalte_[size_t(s)] = c;
        }
    }
}

void JournalViewModel::setSpalten(const std::array<bool, journalspaltenAnzahl> &gezeigt)
{
    beginResetModel();
    // With columns 0, 2 and 3 checked, `spalten_` becomes {0, 2, 3} and grid column 1 shows
    // journal column 2.
    spalten_.clear();
    for (int s = 0; s < journalspaltenAnzahl; ++s) {
        if (gezeigt[size_t(s)])
            spalten_.push_back(s);
    }
    endResetModel();
}

void JournalViewModel::setFaktor(double faktor)
{
    // No text is stored, so announcing the change is enough to have the amounts made anew.
    faktor_ = faktor;
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int JournalViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : quelle_.rowCount();
}

int JournalViewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(spalten_.size());
}

QVariant JournalViewModel::roh(int row, int spalte) const
{
    const int c = quellspalte_[size_t(spalte)];
    // A row of -1, as an invalid index has it, also ends here, so `zaehler()` gives 0 for it.
    if (c < 0 || row < 0 || row >= rowCount())
        return {};
    return quelle_.index(row, c).data(ui::DataSetTableModel::rawValueRole);
}

int JournalViewModel::zaehler(int row) const
{
    return roh(row, Zaehler).toInt();
}

QString JournalViewModel::text(int row, int spalte) const
{
    const QVariant wert = roh(row, spalte);
    switch (spalte) {
    case Buchungsdatum:
    case Belegdatum:
        return wert.toInt() > 0 ? routines::datumtext(wert.toInt()) : QString();
    case Beleg:
        return journalbelegText(wert.toString());
    case Nettobetrag:
    case Bruttobetrag:
    case Steuerbetrag:
        return journalbetragText(wert.toDouble(), faktor_);
    case Ustsatz: {
        const double satz = wert.toDouble();
        bool ohne = false;
        // Only a rate of 0 needs the lookup. The answer is kept by counter until the source is
        // reset, so repainting does not ask again.
        if (satz == 0 && datamodule::D_C1) {
            const int z = zaehler(row);
            auto it = ohneUstArt_.constFind(z);
            if (it == ohneUstArt_.constEnd())
                it = ohneUstArt_.insert(z, (datamodule::D_C1->checkreadonly(z) & 1) != 0);
            ohne = *it;
        }
        return journalsatzText(satz, ohne);
    }
    case Erfolgsrechnung:
    case Kommentar:
        return wert.toString();
    default:
        return QString::number(wert.toLongLong());
    }
}

QVariant JournalViewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    const int spalte = spalten_[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), spalte);
    case ui::DataSetTableModel::rawValueRole:
        return roh(index.row(), spalte);
    case Qt::TextAlignmentRole:
        if (spalte == Buchungsdatum || spalte == Belegdatum)
            return int(Qt::AlignCenter);
        if (spalte == Erfolgsrechnung || spalte == Kommentar)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant JournalViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf16(journalspalten()[size_t(spalten_[size_t(section)])].titel);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags JournalViewModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace zelto::accounts
