/*
 * Lets the user pick several clients, in an order that matters, from a table of the usable ones.
 * Double-click and Space both end in umschalten, which changes the working list gewaehlt_ and
 * redraws the check column from it. Only OK copies that list to sl, so a cancelled dialog leaves
 * sl as it was.
 */
#include "shell/ui/consolidation_clients_dialog.h"

#include "shell/ui/colours.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// The values are column indexes and must match the order of the header labels and the column count
// of 3.
enum Spalte { Auswahl, Nummer, Bezeichnung };

const QString hinweis = u"Die Auswahl erfolgt mit Doppelclick!"_s;

// The item is neither editable nor user-checkable, so a click cannot change a check mark behind
// the back of gewaehlt_. The table takes ownership once setItem is called.
QTableWidgetItem *zelle(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

TD_O8::TD_O8(const TMandanten &mandanten, int fensterfarbe, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_O8"_s);
    setWindowTitle(u"Folgende Mandanten konsolidieren ..."_s);
    setToolTip(hinweis);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, farbe(fensterfarbe));
    setPalette(palette);
    setAutoFillBackground(true);

    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName(u"StringGrid1"_s);
    grid_->setHorizontalHeaderLabels({QString(), u"Nummer"_s, u"Mandantenbezeichnung"_s});
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setColumnWidth(Auswahl, 48);
    grid_->setColumnWidth(Nummer, 64);
    grid_->horizontalHeader()->setSectionResizeMode(Bezeichnung, QHeaderView::Stretch);
    grid_->setToolTip(hinweis);
    // The index is the client number, and slot 0 is left out. Skipped slots make rows and numbers
    // differ: with only 1 and 3 usable, row 1 shows client 3.
    for (int r = 1; r < mandanten.size(); ++r) {
        const int status = mandanten[r].status;
        if (status != SlotStatus::Eingerichtet && status != SlotStatus::WirdBearbeitet)
            continue;
        const int zeile = grid_->rowCount();
        grid_->insertRow(zeile);
        QTableWidgetItem *haken = zelle(QString());
        haken->setData(Qt::CheckStateRole, Qt::Unchecked);
        grid_->setItem(zeile, Auswahl, haken);
        QTableWidgetItem *nummer = zelle(QString::number(r));
        nummer->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(zeile, Nummer, nummer);
        grid_->setItem(zeile, Bezeichnung, zelle(mandanten[r].bezeichnung));
    }
    // A current row from the start lets Space work at once; an empty table has none.
    if (grid_->rowCount() > 0)
        grid_->setCurrentCell(0, Nummer);
    connect(grid_, &QTableWidget::cellDoubleClicked, this,
            [this](int zeile, int) { umschalten(zeile); });
    // Space toggles the current row, so the choice works without a mouse as well.
    auto *leertaste = new QShortcut(Qt::Key_Space, grid_);
    // Limits the shortcut to the focused table, so Space still presses the buttons when they have
    // the focus.
    leertaste->setContext(Qt::WidgetShortcut);
    connect(leertaste, &QShortcut::activated, this, [this] { umschalten(grid_->currentRow()); });

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    ok->setObjectName(u"Button1"_s);
    buttons->addButton(u"Abbruch"_s, QDialogButtonBox::RejectRole)->setObjectName(u"Button2"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        sl = gewaehlt_;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(hinweis, this);
    text->setObjectName(u"Label1"_s);
    layout->addWidget(text);
    layout->addWidget(grid_);
    layout->addWidget(buttons);
    resize(480, 360);
}

// A checked row is appended to the choice, an unchecked one leaves it; the check column shows
// each row's place in the choice.
void TD_O8::umschalten(int zeile)
{
    // Also catches the -1 that currentRow gives when there is no current row.
    if (zeile < 0 || zeile >= grid_->rowCount())
        return;
    const int r = grid_->item(zeile, Nummer)->text().toInt();
    // removeOne returns false if the number was not in the list, and only then is it appended, so
    // no client appears twice.
    if (!gewaehlt_.removeOne(r))
        gewaehlt_ << r;
    // All rows are renumbered because a removal moves later ones up. After choosing 5, 2, 7,
    // dropping 2 turns 7 from place 3 into place 2; choosing 2 again puts it third.
    for (int z = 0; z < grid_->rowCount(); ++z) {
        const qsizetype platz = gewaehlt_.indexOf(grid_->item(z, Nummer)->text().toInt());
        QTableWidgetItem *haken = grid_->item(z, Auswahl);
        haken->setData(Qt::CheckStateRole, platz < 0 ? Qt::Unchecked : Qt::Checked);
        haken->setText(platz < 0 ? QString() : QString::number(platz + 1));
    }
}

} // namespace zelto::shell
