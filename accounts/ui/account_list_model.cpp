/*
 * Puts the account list's columns and texts on top of the data-set model it is given, keeping no
 * rows of its own. A view's cell goes from its column number through `spalten_` to a `Spalte`,
 * then `text` picks the fields and `feld` finds each by name in the source row. Row numbers are
 * the source's, so they hold only until its next reset. Resets and changes of the source are
 * passed on, while `setSpalten` and `setFaktor` announce changes of the display alone.
 */
#include "accounts/ui/account_list_model.h"

#include "accounts/account_list_table.h"
#include "core/routines/amounts.h"
#include "platform/db/field.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// Indexed by `Spalte`, so the order must follow the enum. "Saldo" stands twice on purpose: once
// for `Saldo`, once for `Endsaldo` after the turnovers.
const std::array<QString, AccountListModel::SpaltenAnzahl> titel = {
    u"Kl."_s,     u"Kalk."_s, u"Kto-Nr."_s, u"Bezeichnung"_s, u"Bilanzposition"_s, u"Zuerst"_s,
    u"Zuletzt"_s, u"Saldo"_s, u"Anfang"_s,  u"Sollumsatz"_s,  u"Habenumsatz"_s,    u"Saldo"_s};

} // namespace

AccountListModel::AccountListModel(ui::DataSetTableModel &quelle, QObject *parent)
    : QAbstractTableModel(parent), quelle_(quelle)
{
    // Both halves of a source reset are forwarded separately, so that views stop using their
    // indexes before the rows go and read again only afterwards.
    connect(&quelle_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { beginResetModel(); });
    connect(&quelle_, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    // Source columns do not match the grid's columns, so a change is announced for the whole grid.
    // With no rows there would be no valid corner index to send.
    connect(&quelle_, &QAbstractItemModel::dataChanged, this, [this] {
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    setSpalten(false, false, false, false);
}

void AccountListModel::setSpalten(bool verwaltungsdaten, bool benutzungsdaten, bool saldo,
                                  bool verkehrszahlen)
{
    // The reset drops a view's current cell and selection; a caller that wants to keep the account
    // must note its number first. The insertions below run in the order of the enum, and number
    // and name are in every combination.
    beginResetModel();
    spalten_.clear();
    if (verwaltungsdaten)
        spalten_.insert(spalten_.end(), {Klasse, Kalkulation});
    spalten_.insert(spalten_.end(), {Kontonummer, Bezeichnung});
    if (verwaltungsdaten)
        spalten_.push_back(Bilanzposition);
    if (benutzungsdaten)
        spalten_.insert(spalten_.end(), {Zuerst, Zuletzt});
    if (saldo)
        spalten_.push_back(Saldo);
    if (verkehrszahlen)
        spalten_.insert(spalten_.end(), {Anfang, Sollumsatz, Habenumsatz, Endsaldo});
    endResetModel();
}

int AccountListModel::relativeBreite(Spalte spalte)
{
    // Shares, not pixels: with only number and name shown, 48 and 144 of 192 give a quarter and
    // three quarters. `SpaltenAnzahl` is no valid argument.
    static constexpr std::array<int, SpaltenAnzahl> breiten = {32, 32, 48, 144, 80, 64,
                                                               64, 72, 72, 72,  72, 72};
    return breiten[size_t(spalte)];
}

int AccountListModel::mindestbreite(Spalte spalte)
{
    // The name may shrink to half its share of 144; the other columns use their share as a pixel
    // minimum.
    return spalte == Bezeichnung ? 72 : relativeBreite(spalte);
}

void AccountListModel::setFaktor(double faktor)
{
    faktor_ = faktor;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int AccountListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : quelle_.rowCount();
}

int AccountListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(spalten_.size());
}

QVariant AccountListModel::feld(int row, const QString &name) const
{
    for (int c = 0; c < quelle_.columnCount(); ++c) {
        if (quelle_.fieldAt(c).fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return quelle_.index(row, c).data(ui::DataSetTableModel::rawValueRole);
    }
    // An unknown field gives an invalid value, which the callers turn into 0 or an empty text
    // without a message.
    return {};
}

int AccountListModel::kontonummer(int row) const
{
    // Accepts the row -1 of an invalid index, so callers can pass a grid's current row unchecked.
    return row >= 0 && row < rowCount() ? feld(row, u"ktonr"_s).toInt() : 0;
}

int AccountListModel::zeileVon(int ktonr) const
{
    // Takes the first match. Asking for 0 can hit the clearing row, which is why callers also
    // check that the number is above 0.
    for (int r = 0; r < rowCount(); ++r) {
        if (kontonummer(r) == ktonr)
            return r;
    }
    return -1;
}

QString AccountListModel::text(int row, Spalte spalte) const
{
    const auto zahl = [&](const QString &name) { return feld(row, name).toInt(); };
    // The factor is applied before formatting: 100.00 at a factor of 0.5 is shown as 50.00, and
    // the stored value stays unchanged.
    const auto betrag = [&](const QString &name) { return feld(row, name).toDouble() * faktor_; };
    switch (spalte) {
    case Klasse:
        return QString::number(zahl(u"klasse"_s));
    case Kalkulation:
        return QString::number(zahl(u"kalkulation"_s));
    case Kontonummer:
        return kontonummerText(zahl(u"ktonr"_s), zahl(u"ktoart"_s));
    case Bezeichnung:
        return feld(row, u"bezeichnung"_s).toString();
    case Bilanzposition:
        return bilanzpositionText(zahl(u"ktoart"_s), zahl(u"bilpos"_s), zahl(u"aktivbilpos"_s),
                                  zahl(u"passivbilpos"_s));
    case Zuerst:
        return buchungsdatumText(zahl(u"erstebuchung"_s));
    case Zuletzt:
        return buchungsdatumText(zahl(u"letztebuchung"_s));
    case Saldo:
        return routines::saldotext(betrag(u"saldo"_s));
    case Anfang:
        return routines::saldotext(betrag(u"aanfang"_s));
    case Sollumsatz:
        return routines::absbetragtext(betrag(u"asoll"_s));
    case Habenumsatz:
        return routines::absbetragtext(betrag(u"ahaben"_s));
    case Endsaldo:
        return routines::saldotext(betrag(u"aende"_s));
    case SpaltenAnzahl:
        break;
    }
    return {};
}

QVariant AccountListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    const Spalte spalte = spalten_[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), spalte);
    case Qt::TextAlignmentRole:
        if (spalte == Zuerst || spalte == Zuletzt)
            return int(Qt::AlignCenter);
        // Relies on the enum order: `Saldo` and everything after it are amounts. A text column
        // added behind `Saldo` would be right-aligned too.
        if (spalte >= Saldo || spalte == Klasse || spalte == Kalkulation)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant AccountListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    // Two steps: the section gives the `Spalte`, and that gives the title, so titles follow the
    // columns switched on.
    if (role == Qt::DisplayRole)
        return titel[size_t(spalten_[size_t(section)])];
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags AccountListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace zelto::accounts
