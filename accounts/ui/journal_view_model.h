// The rows of the journal query `TD_B1.JA` as the journal window's grid shows them.
//
// The model sits on the paging data-set model over the query and maps the checked columns of the
// window (in the fixed column order of journal_query.h) to the query's fields, with the texts of
// journal_display.h. Texts are made only for the rows the grid asks for, i.e. those on screen;
// whether a row's account pair carries VAT (for "entfällt") is looked up once per row.
#pragma once

#include "accounts/journal_query.h"
#include "platform/ui/dataset_table_model.h"

#include <QAbstractTableModel>
#include <QHash>

#include <vector>

namespace zelto::accounts {

class JournalViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit JournalViewModel(ui::DataSetTableModel &quelle, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The checked columns, by their index in journalspalten().
    void setSpalten(const std::array<bool, journalspaltenAnzahl> &gezeigt);
    const std::vector<int> &spalten() const { return spalten_; }
    // Amounts are shown times `faktor`.
    void setFaktor(double faktor);
    // The journal counter of a row, 0 when there is none.
    int zaehler(int row) const;

private:
    void quelleZuordnen();
    QVariant roh(int row, int spalte) const;
    QString text(int row, int spalte) const;

    ui::DataSetTableModel &quelle_;
    std::vector<int> spalten_;
    std::array<int, journalspaltenAnzahl> quellspalte_{};
    double faktor_ = 1;
    mutable QHash<int, bool> ohneUstArt_; // by counter
};

} // namespace zelto::accounts
