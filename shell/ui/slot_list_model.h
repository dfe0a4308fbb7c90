// The slot list of the client-selection window: one row per slot 1 … n (row r − 1 is slot r).
//
// Columns in display order: number, status text, designation, whether a password is set. The
// colours of the status column follow the slot's status; the selected row has colours of its
// own, which the window's delegate takes from `SelectedForegroundRole`.
#pragma once

#include <QAbstractTableModel>

namespace zelto::shell {

class ClientSelection;

class SlotListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Nummer, Status, Bezeichnung, Passwort, ColumnCount };
    enum Role { RawValueRole = Qt::UserRole, SelectedForegroundRole };

    explicit SlotListModel(const ClientSelection &auswahl, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Rebuilds the rows from the slot table.
    void neuladen();

private:
    const ClientSelection &auswahl_;
};

} // namespace zelto::shell
