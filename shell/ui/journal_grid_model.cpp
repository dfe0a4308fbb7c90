/*
 * Lays a chosen set of columns over a source table model, while rows pass through unchanged, so a
 * row number means the same in both. A grid column leads through `spalten_` to a `Spalte`, and
 * `quellspalte_` leads from there to the source column; that mapping is rebuilt whenever the
 * source resets. Reads go on to the source, except for colours, which are worked out here from the
 * row's counter, the column locks and the cached row locks. A write reaches the source only if
 * both the column and the row accept input.
 */
#include "shell/ui/journal_grid_model.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

QString JournalGridModel::feldname(Spalte spalte)
{
    // Indexed by `Spalte`, so the order must follow the enum. Passing `SpaltenAnzahl` makes `at`
    // throw.
    static const std::array<QString, SpaltenAnzahl> namen = {
        u"Zaehler"_s,         u"Belegdatum"_s,    u"Beleg"_s,        u"Soll"_s,    u"Haben"_s,
        u"Erfolgsrechnung"_s, u"Nettobetrag"_s,   u"Bruttobetrag"_s, u"Ustsatz"_s, u"Kommentar"_s,
        u"UStSollkonto"_s,    u"USthabenkonto"_s, u"Steuerbetrag"_s};
    return namen.at(size_t(spalte));
}

JournalGridModel::JournalGridModel(ui::DataSetTableModel &quelle, QObject *parent)
    : QAbstractTableModel(parent), quelle_(quelle)
{
    quellspalte_.fill(-1);
    for (Spalte s : {Zaehler, UStSollKonto, UStHabenKonto, Steuerbetrag})
        gesperrt_[s] = true;
    // The source's reset is passed on in two halves, so views let go of their indexes before the
    // rows change.
    connect(&quelle_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { beginResetModel(); });
    // The mapping and the cache are renewed before `endResetModel`, because views may read cells
    // as soon as it is called.
    connect(&quelle_, &QAbstractItemModel::modelReset, this, [this] {
        quelleZuordnen();
        sperrenCache_.clear();
        endResetModel();
    });
    connect(&quelle_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &von, const QModelIndex &bis) {
                if (spalten_.empty())
                    return;
                sperrenCache_.clear();
                // Source columns do not match grid columns, and a changed counter recolours its
                // whole row, so full rows are reported.
                Q_EMIT dataChanged(index(von.row(), 0), index(bis.row(), int(spalten_.size()) - 1));
            });
    // The source may already have its fields by now, with no reset to follow.
    quelleZuordnen();
}

// Fields are found by name (letter case aside), so the grid does not depend on the field order of
// the table.
void JournalGridModel::quelleZuordnen()
{
    // Clearing first keeps a field that has gone from leaving its old column behind.
    quellspalte_.fill(-1);
    for (int c = 0; c < quelle_.columnCount(); ++c) {
        const QString name = quelle_.fieldAt(c).fieldName();
        for (int s = 0; s < SpaltenAnzahl; ++s) {
            if (name.compare(feldname(Spalte(s)), Qt::CaseInsensitive) == 0)
                quellspalte_[size_t(s)] = c;
        }
    }
}

void JournalGridModel::setSpalten(const std::vector<Spalte> &spalten)
{
    // `quellspalte_` is indexed by `Spalte`, not by grid position, so it stays valid when the
    // shown columns change.
    beginResetModel();
    spalten_ = spalten;
    endResetModel();
}

int JournalGridModel::column(Spalte spalte) const
{
    for (size_t i = 0; i < spalten_.size(); ++i) {
        if (spalten_[i] == spalte)
            return int(i);
    }
    return -1;
}

void JournalGridModel::setGesperrt(Spalte spalte, bool gesperrt)
{
    // The comparison relies on the tax columns being last in the enum; a column added after
    // `UStSollKonto` would be locked for good as well.
    if (spalte == Zaehler || spalte >= UStSollKonto)
        gesperrt = true;
    if (gesperrt_[spalte] == gesperrt)
        return;
    gesperrt_[spalte] = gesperrt;
    const int c = column(spalte);
    if (c >= 0 && rowCount() > 0)
        Q_EMIT dataChanged(index(0, c), index(rowCount() - 1, c));
}

bool JournalGridModel::gesperrt(Spalte spalte) const
{
    return gesperrt_[spalte];
}

bool JournalGridModel::editierbar(int column) const
{
    // Covers the column alone; `flags` and `setData` combine it with `zeileAenderbar` for the row.
    if (column < 0 || column >= int(spalten_.size()))
        return false;
    const Spalte s = spalten_[size_t(column)];
    const int q = quellspalte_[s];
    if (gesperrt_[s] || q < 0)
        return false;
    const db::Field &field = quelle_.fieldAt(q);
    return quelle_.dataSet().canModify() && !field.readOnly && !field.isCalculated();
}

void JournalGridModel::setFarben(const Farben &farben)
{
    farben_ = farben;
    if (rowCount() > 0 && !spalten_.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, int(spalten_.size()) - 1));
}

void JournalGridModel::setNeueZeile(int zaehler)
{
    neueZeile_ = zaehler;
    eingegeben_ = false;
}

void JournalGridModel::setZeilensperren(std::function<int(int)> sperren)
{
    sperren_ = std::move(sperren);
    // The cached answers came from the previous function.
    sperrenCache_.clear();
}

int JournalGridModel::zeilensperren(int zaehler) const
{
    if (!sperren_)
        return 0;
    const auto it = sperrenCache_.find(zaehler);
    if (it != sperrenCache_.end())
        return it->second;
    const int sperren = sperren_(zaehler);
    sperrenCache_.emplace(zaehler, sperren);
    return sperren;
}

int JournalGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : quelle_.rowCount();
}

int JournalGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(spalten_.size());
}

QVariant JournalGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= int(spalten_.size()))
        return {};
    const Spalte s = spalten_[size_t(index.column())];
    // Handled before the field lookup, so a column without a source field is still coloured.
    if (role == Qt::ForegroundRole || role == Qt::BackgroundRole)
        return farbe(index, role);
    if (role == Qt::TextAlignmentRole && s == Belegdatum)
        return int(Qt::AlignCenter);
    const int q = quellspalte_[s];
    if (q < 0)
        return {};
    return quelle_.data(quelle_.index(index.row(), q), role);
}

// The rules of the entry grid: see the file header. "No VAT type" of the row being entered is the
// lock of the rate column, which the account automatic set for exactly this row.
QVariant JournalGridModel::farbe(const QModelIndex &index, int role) const
{
    const Spalte s = spalten_[size_t(index.column())];
    const int zq = quellspalte_[Zaehler];
    // The raw value is needed because the displayed text may be formatted. Without a counter
    // field, 0 is used.
    const int zaehler =
        zq < 0 ? 0
               : quelle_.data(quelle_.index(index.row(), zq), ui::DataSetTableModel::rawValueRole)
                     .toInt();
    const bool rechtsVomKommentar = s >= UStSollKonto;
    QColor hintergrund;
    QColor schrift;
    if (zaehler == neueZeile_) {
        // For the row being entered the column locks decide the font colour; the stored row locks
        // are not consulted.
        const bool ohneUst = gesperrt_[UStSatz];
        hintergrund = farben_.fenster;
        schrift = farben_.schrift2;
        if (s == Zaehler || rechtsVomKommentar) {
            hintergrund = farben_.journal;
            schrift = ohneUst && s != Zaehler ? farben_.nichtaenderbar2 : farben_.nichtaenderbar;
        } else if (s == UStSatz && gesperrt_[UStSatz]) {
            hintergrund = farben_.journal;
            schrift = farben_.nichtaenderbar2;
        } else if (s == Erfolgsrechnung && gesperrt_[Erfolgsrechnung] && column(UStSatz) >= 0) {
            // Applies only while the rate column is shown; with it hidden, a locked cell keeps the
            // colours of the entry row.
            hintergrund = farben_.journal;
            schrift = farben_.nichtaenderbar2;
        }
    } else {
        hintergrund = farben_.journal;
        schrift = farben_.schrift;
        if (s == Zaehler) {
            schrift = farben_.nichtaenderbar;
        } else if (rechtsVomKommentar || s == UStSatz || s == Erfolgsrechnung) {
            // Only these columns depend on row locks, so the others cause no lookup. A value of 2
            // dims `Erfolgsrechnung` alone, 1 dims the rate and tax columns, and 3 dims them all.
            const int sperren = zeilensperren(zaehler);
            if (rechtsVomKommentar)
                schrift = (sperren & 1) ? farben_.nichtaenderbar2 : farben_.nichtaenderbar;
            else if (s == UStSatz && (sperren & 1))
                schrift = farben_.nichtaenderbar2;
            else if (s == Erfolgsrechnung && (sperren & 2))
                schrift = farben_.nichtaenderbar2;
        }
    }
    const QColor &ergebnis = role == Qt::BackgroundRole ? hintergrund : schrift;
    // An unset colour gives an empty value, which leaves the view to its default.
    return ergebnis.isValid() ? QVariant(ergebnis) : QVariant();
}

QVariant JournalGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(spalten_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    const Spalte s = spalten_[size_t(section)];
    // These five headings are fixed; the other columns take the source's heading, or the field
    // name when the source lacks the field.
    switch (s) {
    case Zaehler:
        return u"Buchung"_s;
    case UStSatz:
        return u"USt %"_s;
    case UStSollKonto:
        return u"Steuerkonto S"_s;
    case UStHabenKonto:
        return u"Steuerkonto H"_s;
    case Steuerbetrag:
        return u"Steuerbetrag"_s;
    default:
        break;
    }
    const int q = quellspalte_[s];
    return q < 0 ? feldname(s) : quelle_.headerData(q, Qt::Horizontal, Qt::DisplayRole);
}

int JournalGridModel::zaehlerAn(int row) const
{
    const int zq = quellspalte_[Zaehler];
    if (zq < 0 || row < 0 || row >= rowCount())
        return 0;
    return quelle_.data(quelle_.index(row, zq), ui::DataSetTableModel::rawValueRole).toInt();
}

bool JournalGridModel::zeileAenderbar(int row) const
{
    const db::DataSet &ds = quelle_.dataSet();
    const bool inArbeit =
        ds.state() == db::DataSetState::Insert || ds.state() == db::DataSetState::Edit;
    // Only the data set's current row can be in insert or edit state, so the state opens no other
    // row.
    if (inArbeit && row == quelle_.currentRow())
        return true;
    // `zaehlerAn` returns 0 for a row without a counter, and 0 also means that no row is released;
    // the test for > 0 keeps the two from matching.
    return freigegeben_ > 0 && zaehlerAn(row) == freigegeben_;
}

Qt::ItemFlags JournalGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && editierbar(index.column()) && zeileAenderbar(index.row()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool JournalGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Checked again here because `setData` can be called without asking `flags` first.
    if (!index.isValid() || !editierbar(index.column()) || !zeileAenderbar(index.row()))
        return false;
    const int q = quellspalte_[spalten_[size_t(index.column())]];
    const bool gesetzt = quelle_.setData(quelle_.index(index.row(), q), value, role);
    // Once set, this stays set until `setNeueZeile`; a write the source refuses does not count as
    // input.
    eingegeben_ = eingegeben_ || gesetzt;
    return gesetzt;
}

} // namespace zelto::shell
