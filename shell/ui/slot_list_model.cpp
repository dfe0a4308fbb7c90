/*
 * Presents the slot table of a `ClientSelection` to a Qt view without copying it: rows, texts and
 * colours are worked out from the referenced object each time the view asks. `rowCount` sets the
 * range, `data` guards it and maps a row to its slot, and the two colour helpers turn a status
 * into a text colour for normal and selected rows. Because the table changes outside the model,
 * whoever changes it has to call `neuladen` afterwards, or an attached view keeps showing the old
 * state. The referenced selection must outlive the model.
 */
#include "shell/ui/slot_list_model.h"

#include "shell/client_selection.h"
#include "shell/ui/colours.h"

#include <QColor>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// The folder configuration dialog is open: every status reads "Konfiguration", in red.
constexpr int serverKonfiguration = 8;

// Text colour of an unselected row's status. A status without a case of its own falls to black, so
// a new status stays readable until it gets a colour here and in `statusfarbeAusgewaehlt`.
QColor statusfarbe(int status)
{
    switch (status) {
    case SlotStatus::FreiUnbenutzt:
        return QColor(0, 128, 0);
    case SlotStatus::Eingerichtet:
        return QColor(0, 0, 255);
    case SlotStatus::WirdBearbeitet:
        return QColor(0, 0, 128);
    case SlotStatus::Datenverarbeitung:
        return QColor(255, 0, 0);
    case SlotStatus::FreiFreigegeben:
        return QColor(0, 255, 0);
    case SlotStatus::Gesperrt:
        return QColor(128, 0, 0);
    default:
        return QColor(0, 0, 0);
    }
}

// The counterpart for the selected row, mostly in brighter tones. Both free statuses share one
// green here, and an unlisted status gives white, the colour `data` uses for the other columns of
// a selected row.
QColor statusfarbeAusgewaehlt(int status)
{
    switch (status) {
    case SlotStatus::FreiUnbenutzt:
    case SlotStatus::FreiFreigegeben:
        return QColor(0, 255, 0);
    case SlotStatus::Eingerichtet:
        return QColor(0, 255, 255);
    case SlotStatus::WirdBearbeitet:
        return QColor(0, 0, 255);
    case SlotStatus::Datenverarbeitung:
        return QColor(255, 0, 255);
    case SlotStatus::Gesperrt:
        return QColor(255, 0, 0);
    default:
        return QColor(255, 255, 255);
    }
}

} // namespace

SlotListModel::SlotListModel(const ClientSelection &auswahl, QObject *parent)
    : QAbstractTableModel(parent), auswahl_(auswahl)
{}

int SlotListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : auswahl_.datensaetze();
}

int SlotListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SlotListModel::data(const QModelIndex &index, int role) const
{
    // Has to come before the table access below: a view may still ask for a row that went away
    // when the table shrank.
    if (!index.isValid() || index.row() >= auswahl_.datensaetze())
        return {};
    // Slots count from 1 and rows from 0, so row 0 reads `mandanten[1]`.
    const TMandant &m = auswahl_.mandanten[index.row() + 1];
    // The server status overrides the slot's own status in the displayed text and in both text
    // colours; `RawValueRole` keeps giving the slot's number.
    const bool konfiguration = auswahl_.server_status == serverKonfiguration;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Nummer:
            return m.nr;
        case Status:
            return konfiguration ? u"Konfiguration"_s : statustext(m.status);
        case Bezeichnung:
            return m.bezeichnung;
        case Passwort:
            // Both roles tell just whether a password is set, here as a word and under
            // `RawValueRole` as a bool; the password itself is not handed out.
            return m.hatKennwort() ? u"ja"_s : u"nein"_s;
        }
        break;
    case RawValueRole:
        switch (index.column()) {
        case Nummer:
            return m.nr;
        case Status:
            return m.status;
        case Bezeichnung:
            return m.bezeichnung;
        case Passwort:
            return m.hatKennwort();
        }
        break;
    case Qt::TextAlignmentRole:
        return index.column() == Bezeichnung ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                             : int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return index.column() == Nummer ? farbe(auswahl_.fensterfarbe) : QColor(255, 255, 255);
    case Qt::ForegroundRole:
        if (index.column() == Status)
            return konfiguration ? QColor(255, 0, 0) : statusfarbe(m.status);
        return QColor(0, 0, 0);
    case SelectedForegroundRole:
        if (index.column() == Status && !konfiguration)
            return statusfarbeAusgewaehlt(m.status);
        return QColor(255, 255, 255);
    }
    return {};
}

QVariant SlotListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Nummer:
        return u"Nummer"_s;
    case Status:
        return u"Status"_s;
    case Bezeichnung:
        return u"Name (Bezeichnung)"_s;
    case Passwort:
        return u"Passwort"_s;
    }
    return {};
}

void SlotListModel::neuladen()
{
    // Nothing is changed between the two calls, as the data lives in `auswahl_`. The reset makes
    // attached views ask for row count and contents again; it also drops their selection and
    // current row, which the caller must restore if it needs them.
    beginResetModel();
    endResetModel();
}

} // namespace zelto::shell
