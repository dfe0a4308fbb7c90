// The grid of `TD_U1` as a table model over the matrix and its used lists, drawn on demand:
// row 0 and column 0 are the fixed cells ("ErfA \ ErfS", the short cost-centre names, the
// cost-type names, "Gesamt"), every other cell the absolute value of its matrix cell as an
// amount text (empty for 0), the sign shown by colour: maroon for a positive value (the expense
// side), navy for every other value and all headings. Fixed cells are money green.
//
// The view shows row 0 as its column header (fixed on scrolling, columns resizable there), so
// `headerData` gives the texts of row 0.
//
// `KostenmatrixDelegate` draws the texts of the grid: headings in row 0 centred, everything else
// right-aligned 2 pixels from the cell's right edge, all centred vertically.
#pragma once

#include "statements/cost_matrix.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>

namespace zelto::statements {

inline const QColor kaksPositiv{0x80, 0x00, 0x00}; // maroon
inline const QColor kaksSonst{0x00, 0x00, 0x80};   // navy
inline const QColor kaksFest{0xC0, 0xDC, 0xC0};    // money green

class KostenmatrixModell : public QAbstractTableModel {
    Q_OBJECT

public:
    KostenmatrixModell(const Kostenmatrix &matrix, const Kostennamen &namen,
                       QObject *parent = nullptr);

    // After an evaluation: the grid takes the new size and draws again.
    void neu();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The cost type of a grid row (-1 for the heading row and the totals row) and the cost
    // centre of a grid column (-1 for the name column and the totals column).
    int kostenart(int zeile) const;
    int kostenstelle(int spalte) const;
    // The matrix row (column) of a grid row (column) below (right of) the fixed cells: the
    // number, or the totals.
    int matrixzeile(int zeile) const;
    int matrixspalte(int spalte) const;

private:
    const Kostenmatrix &matrix_;
    const Kostennamen &namen_;
};

class KostenmatrixDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace zelto::statements
