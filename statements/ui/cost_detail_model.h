// The list of `TD_U2` as a table model over the lines of the detail list: ten columns under the
// title row ("Bu-Nr.", "Datum", ... "Saldo"); the counter, the accounts and the three amounts
// right-aligned, the date centred; amounts with two decimals and no thousands separators.
#pragma once

#include "statements/cost_detail_list.h"

#include <QAbstractTableModel>

#include <vector>

namespace zelto::statements {

class NachweisModell : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit NachweisModell(QObject *parent = nullptr);

    void setListe(std::vector<Nachweiszeile> liste);
    const std::vector<Nachweiszeile> &liste() const { return liste_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Nachweiszeile> liste_;
};

} // namespace zelto::statements
