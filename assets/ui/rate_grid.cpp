#include "assets/ui/rate_grid.h"

#include "assets/asset_routines.h"
#include "assets/rate_adjustment.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "core/ui/window_colour.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

QString ratenart(int art)
{
    switch (art) {
    case 10:
        return u"Anschaffung/Herstellung"_s;
    case 11:
        return u"nachträglicher Zugang"_s;
    case 21:
        return u"Sofortabschreibung"_s;
    case 22:
    case 23:
    case 24:
    case 25:
        return u"planmäßige Abschreibung"_s;
    case 30:
        return u"Abgang"_s;
    case 31:
        return u"teilweiser Abgang"_s;
    case 32:
        return u"AfAA"_s;
    case 33:
        return u"Abschr. auf den Teilwert"_s;
    case 34:
        return u"Sonderabschreibung"_s;
    case 35:
        return u"Zuschreibung"_s;
    default:
        return {};
    }
}

Ratenmodell::Ratenmodell(Ratenplan &plan, double faktor, QObject *parent)
    : QAbstractTableModel(parent), plan_(plan), faktor_(faktor == 0 ? 1 : faktor)
{}

int Ratenmodell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(plan_.zeilen().size());
}

int Ratenmodell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant Ratenmodell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Rate &z = plan_.zeilen().at(size_t(index.row()));
    if (role == Qt::TextAlignmentRole)
        return index.column() >= 2 ? int(Qt::AlignRight | Qt::AlignVCenter)
                                   : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case 0:
        return routines::datumtext(z.termin);
    case 1:
        return ratenart(z.art);
    case 2:
        return betragohnewaehrung(z.betrag * faktor_);
    case 3:
        return betragohnewaehrung(z.rest * faktor_);
    default:
        return {};
    }
}

QVariant Ratenmodell::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList titel = {u"Termin"_s, u"Art"_s, u"Betrag"_s, u"Rest"_s};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
        return titel.at(section);
    return {};
}

Qt::ItemFlags Ratenmodell::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 2 && Ratenplan::planmaessig(plan_.zeilen().at(size_t(index.row())).art))
        f |= Qt::ItemIsEditable;
    return f;
}

// A typed amount (thousands separators allowed) is a depreciation; a text that is no number
// changes nothing.
bool Ratenmodell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString text = value.toString().remove(u'.').trimmed();
    const std::optional<double> zahl = routines::zahlaustext(text);
    if (!zahl)
        return false;
    if (!plan_.setzen(index.row(), *zahl / faktor_))
        return false;
    Q_EMIT dataChanged(this->index(index.row(), 2), this->index(rowCount() - 1, 3));
    return true;
}

TA4::TA4(Ratenplan &plan, double faktor, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TA4"_s);
    setWindowTitle(u"Abschreibungsraten anpassen"_s);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto *l = new QVBoxLayout(this);
    Grid1 = new QTableView(this);
    Grid1->setObjectName(u"Grid1"_s);
    modell_ = new Ratenmodell(plan, faktor, this);
    Grid1->setModel(modell_);
    Grid1->verticalHeader()->hide();
    // The kind texts on one line: the kind column takes what the date and amounts leave.
    Grid1->setWordWrap(false);
    Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Grid1->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    l->addWidget(Grid1, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    BitBtnFertig = new QPushButton(u"Fertig"_s, this);
    BitBtnFertig->setObjectName(u"BitBtnFertig"_s);
    BitBtnFertig->setAutoDefault(false);
    BitBtnAbbruch = new QPushButton(u"Abbruch"_s, this);
    BitBtnAbbruch->setObjectName(u"BitBtnAbbruch"_s);
    BitBtnAbbruch->setAutoDefault(false);
    knoepfe->addWidget(BitBtnFertig);
    knoepfe->addWidget(BitBtnAbbruch);
    l->addLayout(knoepfe);
    connect(BitBtnFertig, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 420);
    coreui::applyFensterfarbe(*this);
}

} // namespace zelto::assets
