/*
 * Shows the E-Bilanz positions offered for a kind of account as a tree and hands back the one
 * picked. The caller sets `ktoart` and `bilpos` and then shows the dialog; each show rebuilds the
 * tree from these two, so later changes to them have no effect until the next show. Choosing
 * writes the current node's position back into `bilpos`. The open client's data module must exist
 * before the dialog is shown, because the tree is read through it.
 */
#include "accounts/ui/ebilanz_position_picker.h"

#include "accounts/ebilanz_positions.h"
#include "core/datamodule/client_data_module.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// Each node carries its bare position and symbol number beside the visible text, so choosing never
// has to take the text apart.
constexpr int positionRolle = Qt::UserRole;
constexpr int symbolRolle = Qt::UserRole + 1;

// The symbol of a position kind: its number in a coloured square.
QIcon symbol(int nummer)
{
    // Entry 0 is an unused filler that lets the number serve as the index: symbol 1 takes the
    // second entry. Access is unchecked, so `nummer` must stay within 0 to 9.
    static const std::array<QColor, 10> farben = {
        QColor(),           QColor(0, 0, 128),   QColor(0, 128, 0),
        QColor(128, 0, 0),  QColor(128, 0, 128), QColor(0, 128, 128),
        QColor(160, 96, 0), QColor(64, 64, 64),  QColor(0, 96, 192),
        QColor(192, 0, 64)};
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setBrush(farben[size_t(nummer)]);
    maler.setPen(Qt::NoPen);
    maler.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    maler.setPen(Qt::white);
    QFont schrift = maler.font();
    schrift.setPixelSize(11);
    schrift.setBold(true);
    maler.setFont(schrift);
    maler.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::number(nummer));
    return QIcon(bild);
}

} // namespace

TNewBilSelect::TNewBilSelect(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TNewBilSelect"_s);
    setWindowTitle(u"Auswahl der E-Bilanzposition"_s);
    auto *layout = new QVBoxLayout(this);
    Tree1 = new QTreeWidget(this);
    Tree1->setObjectName(u"Tree1"_s);
    Tree1->setColumnCount(1);
    Tree1->header()->hide();
    Tree1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tree1->setUniformRowHeights(true);
    connect(Tree1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { ueberschriftWeiter(item); });
    connect(Tree1, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (waehlen())
            accept();
    });
    layout->addWidget(Tree1, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    auto *Button1 = new QPushButton(u"&Auswahl"_s, this);
    Button1->setObjectName(u"Button1"_s);
    // Enter chooses even while Abbrechen has the focus, because that button has auto-default
    // switched off.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] {
        waehlen();
        accept();
    });
    auto *Button2 = new QPushButton(u"Abbrechen"_s, this);
    Button2->setObjectName(u"Button2"_s);
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    layout->addLayout(knoepfe);
    resize(640, 560);
    D_NewBilSelect = this;
}

TNewBilSelect::~TNewBilSelect()
{
    // The pointer is cleared only if it still names this dialog, so a picker created later keeps
    // its registration.
    if (D_NewBilSelect == this)
        D_NewBilSelect = nullptr;
}

void TNewBilSelect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    aufbauen();
}

// The tree from the offered taxonomy rows; the preset position focused when it has a node.
void TNewBilSelect::aufbauen()
{
    Tree1->clear();
    std::vector<EBilanzKnoten> knoten;
    try {
        knoten = ebilanzbaum(*datamodule::D_C1, ktoart);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    std::vector<QTreeWidgetItem *> items;
    items.reserve(knoten.size());
    QTreeWidgetItem *vorgabe = nullptr;
    for (const EBilanzKnoten &k : knoten) {
        // `eltern` is an index into the rows already handled, so a parent must come before its
        // children: a row with `eltern` 0 hangs under `items[0]`. A negative value makes a root.
        auto *item = k.eltern >= 0 ? new QTreeWidgetItem(items[size_t(k.eltern)])
                                   : new QTreeWidgetItem(Tree1);
        item->setText(0, k.bilpos + u' ' + k.text);
        item->setData(0, positionRolle, k.bilpos);
        item->setData(0, symbolRolle, k.symbol);
        if (k.symbol > 0)
            item->setIcon(0, symbol(k.symbol));
        // If a position occurs more than once, its first node gets the focus.
        if (!vorgabe && k.bilpos == bilpos)
            vorgabe = item;
        items.push_back(item);
    }
    if (vorgabe) {
        // With signals blocked, a preset that is a heading keeps the focus instead of passing it
        // to its child.
        const QSignalBlocker stumm(Tree1);
        Tree1->setCurrentItem(vorgabe);
        Tree1->scrollToItem(vorgabe);
    }
}

// A heading that gets the focus while the window is shown hands it to its first visible child.
void TNewBilSelect::ueberschriftWeiter(QTreeWidgetItem *item)
{
    if (!item || !isVisible() || item->data(0, symbolRolle).toInt() > 0)
        return;
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *kind = item->child(i);
        if (!kind->isHidden()) {
            item->setExpanded(true);
            // This fires currentItemChanged, which calls the method again for the child. Nested
            // headings are thus walked down until a node with a symbol, or one without visible
            // children, is reached.
            Tree1->setCurrentItem(kind);
            return;
        }
    }
}

bool TNewBilSelect::waehlen()
{
    QTreeWidgetItem *item = Tree1->currentItem();
    if (!item)
        return false;
    ueberschriftWeiter(item);
    // Read again, because the call above may have moved the focus from a heading to a node below
    // it.
    item = Tree1->currentItem();
    bilpos = item->data(0, positionRolle).toString();
    return true;
}

// A double-click on the background chooses without closing.
void TNewBilSelect::mouseDoubleClickEvent(QMouseEvent *event)
{
    waehlen();
    QDialog::mouseDoubleClickEvent(event);
}

} // namespace zelto::accounts
