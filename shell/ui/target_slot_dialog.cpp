/*
 * Lists the free slots with number, name and folder and returns the one picked. The constructor
 * copies what it needs from the selection into table items and keeps no reference, so later
 * changes to the slots do not reach an open dialog. `ziel` is meant to be asked after the dialog
 * has closed, since it depends on the dialog result as well as on the current row.
 */
#include "shell/ui/target_slot_dialog.h"

#include "shell/ui/colours.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

TD_O2::TD_O2(const ClientSelection &auswahl, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_O2"_s);
    setWindowTitle(u"Kopieren/Verschieben in..."_s);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, farbe(auswahl.fensterfarbe));
    setPalette(palette);
    setAutoFillBackground(true);

    liste_ = new QTableWidget(0, 3, this);
    liste_->setObjectName(u"StringGrid1"_s);
    liste_->setHorizontalHeaderLabels(
        {u"Nummer"_s, u"Mandantenbezeichnung"_s, u"Datenverzeichnis"_s});
    liste_->verticalHeader()->hide();
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->horizontalHeader()->setStretchLastSection(true);
    // Slots count from 1, so entry 0 is passed over and `r` is the slot number itself.
    for (int r = 1; r < auswahl.mandanten.size(); ++r) {
        const TMandant &m = auswahl.mandanten[r];
        if (m.status != SlotStatus::FreiUnbenutzt && m.status != SlotStatus::FreiFreigegeben)
            continue;
        // Occupied slots are left out, so row and slot number drift apart: with slots 1 and 2
        // occupied and 3 free, row 0 stands for slot 3. That is why the number is stored as item
        // data below.
        const int row = liste_->rowCount();
        liste_->insertRow(row);
        auto *nummer = new QTableWidgetItem(QString::number(r));
        nummer->setData(Qt::UserRole, r);
        liste_->setItem(row, 0, nummer);
        liste_->setItem(row, 1, new QTableWidgetItem(m.bezeichnung));
        liste_->setItem(row, 2, new QTableWidgetItem(auswahl.mandantenordner(r)));
    }
    // Preselects the first free slot so that OK works at once; with no free slot the table stays
    // empty.
    if (liste_->rowCount() > 0)
        liste_->selectRow(0);
    // The headings and the entries are shown whole; the folder column takes the room left.
    liste_->resizeColumnsToContents();

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    ok->setObjectName(u"Button1"_s);
    ok->setDefault(true);
    buttons->addButton(u"Abbruch"_s, QDialogButtonBox::RejectRole)->setObjectName(u"Button2"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(liste_);
    layout->addWidget(buttons);
    // The width follows the columns within limits: columns of 700 pixels give 740, columns of 200
    // give the minimum of 480.
    resize(std::clamp(liste_->horizontalHeader()->length() + 40, 480, 1300), 300);
}

std::optional<int> TD_O2::ziel() const
{
    // The table keeps its current row after a cancel, so the row alone would not tell a choice
    // from an abort.
    if (result() != QDialog::Accepted)
        return std::nullopt;
    const int row = liste_->currentRow();
    // OK can also be pressed with an empty list; the current row is then -1 and there is no
    // target.
    if (row < 0)
        return std::nullopt;
    return liste_->item(row, 0)->data(Qt::UserRole).toInt();
}

} // namespace zelto::shell
