// The columns of the journal entry grid over the journal data set `J`: which fields it shows, in
// its own order, which of them may be edited, and the colours of their cells.
//
// The model sits on the data set model of platform/ui (which pages the rows, so a journal of any
// length costs one page) and maps the grid's columns to its fields. The grid shows a chosen subset
// of the thirteen columns (`Spalte`, in display order); a column's lock applies to every row, as
// the window sets it for the row being entered. Colours follow the rules of the entry grid: the
// row being entered (counter = last journal counter + 1) in the window colour, every other row in
// the journal colour; cells the program fills and cells without input in their own font colours.
#pragma once

#include "platform/ui/dataset_table_model.h"

#include <QAbstractTableModel>
#include <QColor>

#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

namespace zelto::shell {

class JournalGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns in display order; the number is also the offset of the column's stored width
    // (per-user setting 40 + offset).
    enum Spalte {
        Zaehler,
        Belegdatum,
        Beleg,
        Soll,
        Haben,
        Erfolgsrechnung,
        Nettobetrag,
        Bruttobetrag,
        UStSatz,
        Kommentar,
        UStSollKonto,
        UStHabenKonto,
        Steuerbetrag,
        SpaltenAnzahl
    };
    // The field of `J` a column shows.
    static QString feldname(Spalte spalte);

    // Colours of the cells (Windows colour integers are converted by the window).
    struct Farben {
        QColor fenster;         // background of the row being entered
        QColor journal;         // background of every other row
        QColor schrift;         // `Schriftfarbe`: finished rows
        QColor schrift2;        // `Schriftfarbe2`: the row being entered
        QColor nichtaenderbar;  // `Schrift_nichtaenderbar`: cells the program fills
        QColor nichtaenderbar2; // `Schrift_nichtaenderbar2`: cells without input
    };

    explicit JournalGridModel(ui::DataSetTableModel &quelle, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    ui::DataSetTableModel &quelle() const { return quelle_; }

    // The shown columns, in display order.
    void setSpalten(const std::vector<Spalte> &spalten);
    const std::vector<Spalte> &spalten() const { return spalten_; }
    Spalte spalteAn(int column) const { return spalten_.at(size_t(column)); }
    // The grid column of `spalte`, -1 when it is hidden.
    int column(Spalte spalte) const;

    // Column locks. `Zaehler` and the three tax columns never accept input.
    void setGesperrt(Spalte spalte, bool gesperrt);
    bool gesperrt(Spalte spalte) const;
    bool editierbar(int column) const;

    void setFarben(const Farben &farben);
    // The counter of the row being entered (last journal counter + 1); nothing is typed in it yet.
    void setNeueZeile(int zaehler);
    // Whether the user typed a value into a cell since the row being entered began.
    bool eingegeben() const { return eingegeben_; }
    // A stored row takes input only once the user chose to change it (`freigeben`, by its
    // counter; 0 for none); the row being entered and a row in edit always do.
    void setFreigegebeneZeile(int zaehler) { freigegeben_ = zaehler; }
    int freigegebeneZeile() const { return freigegeben_; }
    bool zeileAenderbar(int row) const;
    // The counter of the row at `row`, 0 when there is none.
    int zaehlerAn(int row) const;
    // The locks of a stored row by its counter (`TD_C1.checkreadonly`: bit 0 no VAT type, bit 1
    // no cost-accounting kind); read once per row and kept until the rows change.
    void setZeilensperren(std::function<int(int zaehler)> sperren);

private:
    void quelleZuordnen();
    int zeilensperren(int zaehler) const;
    QVariant farbe(const QModelIndex &index, int role) const;

    ui::DataSetTableModel &quelle_;
    std::vector<Spalte> spalten_;
    std::array<int, SpaltenAnzahl> quellspalte_{}; // source column of each Spalte, -1 when none
    std::array<bool, SpaltenAnzahl> gesperrt_{};
    Farben farben_;
    int neueZeile_ = 0;
    int freigegeben_ = 0;
    bool eingegeben_ = false;
    std::function<int(int)> sperren_;
    mutable std::unordered_map<int, int> sperrenCache_;
};

} // namespace zelto::shell
