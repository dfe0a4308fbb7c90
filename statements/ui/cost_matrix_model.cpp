/*
 * Presents the cost matrix as a grid with a heading row and a name column, reading each value from
 * the matrix when the view asks for it. Grid positions are first translated through the used lists
 * into cost types and cost centres, and whatever lies outside those lists counts as the total. The
 * model holds no copy, so after the matrix or the names change neu must be called. The delegate
 * paints the cell texts itself, in the colour and alignment that data supplies.
 */
#include "statements/ui/cost_matrix_model.h"

#include "core/routines/amounts.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace zelto::statements {

// Both arguments are kept as references, so they must outlive the model and be changed in place.
KostenmatrixModell::KostenmatrixModell(const Kostenmatrix &matrix, const Kostennamen &namen,
                                       QObject *parent)
    : QAbstractTableModel(parent), matrix_(matrix), namen_(namen)
{}

void KostenmatrixModell::neu()
{
    beginResetModel();
    endResetModel();
}

int KostenmatrixModell::rowCount(const QModelIndex &parent) const
{
    // The extra row is the heading row; a valid parent has no children, as the table is flat.
    return parent.isValid() ? 0 : matrix_.kacount() + 1;
}

int KostenmatrixModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : matrix_.kscount() + 1;
}

int KostenmatrixModell::matrixzeile(int zeile) const
{
    // Grid row 1 is entry 0 of the used list. With usedka {4, 7}, row 2 gives 7 and row 3 the
    // total; row 0 would give the total too, so callers rule out the fixed cells first.
    return zeile >= 1 && zeile <= matrix_.usedka().size() ? matrix_.usedka()[zeile - 1]
                                                          : Kostenmatrix::gesamt;
}

int KostenmatrixModell::matrixspalte(int spalte) const
{
    return spalte >= 1 && spalte <= matrix_.usedks().size() ? matrix_.usedks()[spalte - 1]
                                                            : Kostenmatrix::gesamt;
}

int KostenmatrixModell::kostenart(int zeile) const
{
    return zeile >= 1 && zeile <= matrix_.usedka().size() ? matrix_.usedka()[zeile - 1] : -1;
}

int KostenmatrixModell::kostenstelle(int spalte) const
{
    return spalte >= 1 && spalte <= matrix_.usedks().size() ? matrix_.usedks()[spalte - 1] : -1;
}

QVariant KostenmatrixModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int zeile = index.row();
    const int spalte = index.column();
    const bool fest = zeile == 0 || spalte == 0;
    switch (role) {
    case Qt::DisplayRole:
        // The corner has to be tested first: the row 0 branch would label it "Gesamt", since
        // kostenstelle(0) is -1.
        if (zeile == 0 && spalte == 0)
            return u"ErfA \\ ErfS"_s;
        if (zeile == 0) {
            const int ks = kostenstelle(spalte);
            return ks < 0 ? u"Gesamt"_s : namen_.stellenKurz.value(ks);
        }
        if (spalte == 0) {
            const int ka = kostenart(zeile);
            return ka < 0 ? u"Gesamt"_s : namen_.arten.value(ka);
        }
        return routines::absbetragtext(matrix_.wert(matrixzeile(zeile), matrixspalte(spalte)));
    case Qt::ForegroundRole:
        return !fest && matrix_.wert(matrixzeile(zeile), matrixspalte(spalte)) > 0 ? kaksPositiv
                                                                                   : kaksSonst;
    case Qt::BackgroundRole:
        return fest ? QVariant(kaksFest) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (zeile == 0 ? Qt::AlignHCenter : Qt::AlignRight));
    default:
        return {};
    }
}

QVariant KostenmatrixModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount())
        return data(index(0, section), role);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void KostenmatrixDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // With the text removed, the style draws only background, selection and focus. The text
    // follows with the model's own pen, so a selected cell keeps the colour that shows its sign.
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : nullptr;
    if (style)
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    painter->drawText(opt.rect.adjusted(2, 0, -2, 0), int(opt.displayAlignment), text);
    painter->restore();
}

} // namespace zelto::statements
