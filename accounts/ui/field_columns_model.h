// Chosen fields of a data set as the columns of a read-only list grid, with their titles.
//
// The model sits on the data set model of platform/ui, which pages the rows, and maps each column
// to a field by name (letter case aside). Cell texts are the fields' display texts, so the data
// module's display rules apply; titles are centred.
#pragma once

#include "platform/ui/dataset_table_model.h"

#include <QAbstractTableModel>

#include <vector>

namespace zelto::accounts {

class FieldColumnsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Spalte {
        QString feld;
        QString titel;
        // 0: as the field says (numbers right-aligned).
        int ausrichtung = 0;
    };

    FieldColumnsModel(ui::DataSetTableModel &quelle, std::vector<Spalte> spalten,
                      QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    ui::DataSetTableModel &quelle() const { return quelle_; }

private:
    void zuordnen();

    ui::DataSetTableModel &quelle_;
    std::vector<Spalte> spalten_;
    std::vector<int> quellspalte_;
};

} // namespace zelto::accounts
