// The turnover grid of the account sheet's page "Umsatzübersicht": five columns, as many rows as
// the window fixed at its creation. Every cell is computed from the turnover matrix when it is
// drawn (accounts/turnover_overview.h); the model holds no cell texts.
#pragma once

#include "core/datamodule/client_data_module.h"

#include <QAbstractTableModel>

namespace zelto::accounts {

class TurnoverOverviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TurnoverOverviewModel(int zeilen, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // A new matrix: every cell is drawn anew.
    void setMatrix(const datamodule::TUMSMATRIX &um, int wjstart);
    // The factor takes effect when the cells are next drawn.
    void setFaktor(double faktor) { faktor_ = faktor; }

private:
    int zeilen_;
    datamodule::TUMSMATRIX um_{};
    int wjstart_ = 0;
    double faktor_ = 1;
};

} // namespace zelto::accounts
