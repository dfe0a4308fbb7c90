// The lines of the account sheet (`ktoblatt`) as the sheet grid shows them.
//
// The model sits on the data set model of platform/ui over the sheet table, which pages the rows,
// so a sheet of any length costs one page. It maps the grid's columns (`Spalte`, in display
// order; the cost-object and VAT-rate columns only while they are switched on) to the table's
// fields and gives the German cell texts: amounts times the display currency's factor, the
// counter empty on the opening line, the balance empty while the account field reads "9000".
#pragma once

#include "platform/ui/dataset_table_model.h"

#include <QAbstractTableModel>

#include <array>
#include <vector>

namespace zelto::accounts {

class AccountSheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Spalte {
        Nummer,
        Datum,
        Beleg,
        Kommentar,
        Gegenkonto,
        Erfolgsrechnung,
        USt,
        Soll,
        Haben,
        Saldo,
        SpaltenAnzahl
    };

    explicit AccountSheetModel(ui::DataSetTableModel &quelle, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The optional columns; the others are always shown.
    void setSpalten(bool erfolgsrechnung, bool ust);
    const std::vector<Spalte> &spalten() const { return spalten_; }
    // The relative width of a column in the grid.
    static int relativeBreite(Spalte spalte);
    // Amounts are shown times `faktor`; with `saldoLeer` the balance column stays empty.
    void setAnzeige(double faktor, bool saldoLeer);
    // The stored value of `spalte` in `row` (Nummer and Datum identify a line).
    QVariant rohwert(int row, Spalte spalte) const;

private:
    void quelleZuordnen();
    QString text(Spalte spalte, const QVariant &wert) const;

    ui::DataSetTableModel &quelle_;
    std::vector<Spalte> spalten_;
    std::array<int, SpaltenAnzahl> quellspalte_{};
    double faktor_ = 1;
    bool saldoLeer_ = false;
};

} // namespace zelto::accounts
