// The lines of the account sheet as the sheet grid shows them.
//
// The model holds the lines as `TD_C1.kontoblattzeilen` builds them (the same lines the work
// table `ktoblatt` would hold, in its key order): the window shows them without writing and
// reading the table, which its print and export fill for themselves. The grid asks only for the
// cells it draws, so a sheet of any length costs the building of its lines. The model maps the
// grid's columns (`Spalte`, in display order; the cost-object and VAT-rate columns only while
// they are switched on) to the fields of a line and gives the German cell texts: amounts times
// the display currency's factor, the counter empty on the opening line, the balance empty while
// the account field reads "9000".
#pragma once

#include "core/datamodule/client_data_module.h"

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

    // The role under which a cell gives its stored value.
    static constexpr int rawValueRole = Qt::UserRole + 1;

    explicit AccountSheetModel(QObject *parent = nullptr);

    // The lines of a sheet, in key order; the grid is reset.
    void setZeilen(std::vector<datamodule::Kontoblattzeile> zeilen);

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
    QString text(Spalte spalte, const QVariant &wert) const;

    std::vector<datamodule::Kontoblattzeile> zeilen_;
    std::vector<Spalte> spalten_;
    double faktor_ = 1;
    bool saldoLeer_ = false;
};

} // namespace zelto::accounts
