/*
 * Turns the stored lines of a sheet into grid cells: data() maps the visible column position
 * through spalten_ to a Spalte, rohwert() fetches that field of the line and text() formats it.
 * New lines or another set of columns reset the model, while a new factor or an emptied balance
 * only announces changed cells, because the stored values stay as they are.
 */
#include "accounts/ui/account_sheet_model.h"

#include "core/routines/amounts.h"
#include "core/routines/dates.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// Indexed by the value of Spalte, not by grid position, so the order must follow the enum. With
// only the USt column switched on, section 5 holds USt, whose value 6 picks the title "USt".
const std::array<QString, AccountSheetModel::SpaltenAnzahl> titel = {
    u"Buchung"_s,       u"Datum"_s, u"Beleg"_s, u"Kommentar"_s, u"Gegenkto."_s,
    u"Erfolgsrechn."_s, u"USt"_s,   u"Soll"_s,  u"Haben"_s,     u"Saldo"_s};

} // namespace

AccountSheetModel::AccountSheetModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Starts with the eight fixed columns, so the model has a valid column list before a view is
    // attached.
    setSpalten(false, false);
}

void AccountSheetModel::setZeilen(std::vector<datamodule::Kontoblattzeile> zeilen)
{
    beginResetModel();
    zeilen_ = std::move(zeilen);
    endResetModel();
}

void AccountSheetModel::setSpalten(bool erfolgsrechnung, bool ust)
{
    // The reset also drops the current cell of an attached view; a caller that wants to keep it
    // has to remember the row and set it again.
    beginResetModel();
    spalten_ = {Nummer, Datum, Beleg, Kommentar, Gegenkonto};
    if (erfolgsrechnung)
        spalten_.push_back(Erfolgsrechnung);
    if (ust)
        spalten_.push_back(USt);
    spalten_.insert(spalten_.end(), {Soll, Haben, Saldo});
    endResetModel();
}

int AccountSheetModel::relativeBreite(Spalte spalte)
{
    // In the order of Spalte. Only the proportions count: the eight fixed columns add up to 544,
    // all ten to 672.
    static constexpr std::array<int, SpaltenAnzahl> breiten = {48, 64, 48, 120, 48,
                                                               80, 48, 72, 72,  72};
    return breiten[size_t(spalte)];
}

void AccountSheetModel::setAnzeige(double faktor, bool saldoLeer)
{
    faktor_ = faktor;
    saldoLeer_ = saldoLeer;
    // Without lines there is no valid index to put into the signal.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int AccountSheetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(zeilen_.size());
}

int AccountSheetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(spalten_.size());
}

QVariant AccountSheetModel::rohwert(int row, Spalte spalte) const
{
    // A row outside the lines, such as -1 for no current line, gives an invalid QVariant, which
    // toInt() reads as 0. TD_K1::geheZu() relies on this.
    if (row < 0 || row >= rowCount())
        return {};
    const datamodule::Kontoblattzeile &z = zeilen_[size_t(row)];
    switch (spalte) {
    case Nummer:
        return z.nummer;
    case Datum:
        return z.datum;
    case Beleg:
        return z.beleg;
    case Kommentar:
        return z.kommentar;
    case Gegenkonto:
        return z.gegenkonto;
    case Erfolgsrechnung:
        return z.erfolgsrechnung;
    case USt:
        return z.ust;
    case Soll:
        return z.soll;
    case Haben:
        return z.haben;
    case Saldo:
        return z.saldo;
    default:
        return {};
    }
}

QString AccountSheetModel::text(Spalte spalte, const QVariant &wert) const
{
    switch (spalte) {
    case Nummer:
        return wert.toInt() == 0 ? QString() : QString::number(wert.toInt());
    case Datum:
        return wert.toInt() > 0 ? routines::datumtext(wert.toInt()) : QString();
    // The rate is stored as a fraction, so 0.19 is passed on as 19. It is no amount and therefore
    // not multiplied by faktor_.
    case USt:
        return routines::betragtext(wert.toDouble() * 100);
    case Soll:
    case Haben:
        return routines::absbetragtext(wert.toDouble() * faktor_);
    case Saldo:
        // Only the text is emptied; rawValueRole still gives the balance.
        return saldoLeer_ ? QString() : routines::saldotext(wert.toDouble() * faktor_);
    default:
        return wert.toString();
    }
}

QVariant AccountSheetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    // Looked up only after the column check above, since switching off an optional column shortens
    // spalten_.
    const Spalte spalte = spalten_[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return text(spalte, rohwert(index.row(), spalte));
    case rawValueRole:
        return rohwert(index.row(), spalte);
    case Qt::TextAlignmentRole:
        if (spalte == USt)
            return int(Qt::AlignCenter);
        // Relies on Soll, Haben and Saldo being the last columns of the enum; a column added
        // behind them would be right-aligned too.
        if (spalte == Nummer || spalte >= Soll)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant AccountSheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return titel[size_t(spalten_[size_t(section)])];
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags AccountSheetModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace zelto::accounts
