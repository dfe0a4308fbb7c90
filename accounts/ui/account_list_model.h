// The rows of the account list (`ANSWER4` through `TD_B1.KTNLISTE1`) as its grid shows them.
//
// The model sits on the paging data-set model over the work table and maps the grid's columns
// (`Spalte`, in display order; the optional groups only while switched on) to the table's fields,
// with the list's texts: the account number with its kind letter, the balance position by kind,
// "nicht benutzt" for a missing date, balances with " S"/" H" and turnovers without, all amounts
// times the display currency's factor.
#pragma once

#include "platform/ui/dataset_table_model.h"

#include <QAbstractTableModel>

#include <vector>

namespace zelto::accounts {

class AccountListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Spalte {
        Klasse,
        Kalkulation,
        Kontonummer,
        Bezeichnung,
        Bilanzposition,
        Zuerst,
        Zuletzt,
        Saldo,
        Anfang,
        Sollumsatz,
        Habenumsatz,
        Endsaldo,
        SpaltenAnzahl
    };

    explicit AccountListModel(ui::DataSetTableModel &quelle, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The column groups "Verwaltungsdaten", "Benutzungsdaten", "Saldo", "Verkehrszahlen".
    void setSpalten(bool verwaltungsdaten, bool benutzungsdaten, bool saldo, bool verkehrszahlen);
    const std::vector<Spalte> &spalten() const { return spalten_; }
    static int relativeBreite(Spalte spalte);
    static int mindestbreite(Spalte spalte);
    // Amounts are shown times `faktor`.
    void setFaktor(double faktor);
    // The account number of a row (0 for the clearing row or no row).
    int kontonummer(int row) const;
    // The row of an account, -1 when the list does not show it.
    int zeileVon(int ktonr) const;

private:
    QVariant feld(int row, const QString &name) const;
    QString text(int row, Spalte spalte) const;

    ui::DataSetTableModel &quelle_;
    std::vector<Spalte> spalten_;
    double faktor_ = 1;
};

} // namespace zelto::accounts
