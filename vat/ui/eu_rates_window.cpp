/*
 * Edits the rates of one state at a time in a grid that always ends in an empty row. altndx_ is
 * the list position whose rows the grid holds; loading and storing both go by it, not by the
 * list's current index. A change of state therefore stores under the old position, moves altndx_
 * and then loads. OK goes through the same storing step and closes if it succeeds.
 */
#include "vat/ui/eu_rates_window.h"

#include "core/ui/period_edits.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"
#include "vat/eu_rates.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::vat {

TEUSteuer::TEUSteuer(datamodule::TD_C1 &c1, QWidget *parent) : QDialog(parent), c1_(c1)
{
    setObjectName(u"TEUSteuer"_s);
    setWindowTitle(u"MWSt-Sätze in der EU"_s);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->addItems(euLaender());
    Grid1 = new QTableWidget(0, 3, this);
    Grid1->setObjectName(u"Grid1"_s);
    Grid1->setHorizontalHeaderLabels({u"Ab"_s, u"Allgemein"_s, u"Ermäßigt"_s});
    Grid1->verticalHeader()->hide();
    Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(Grid1, &QTableWidget::itemChanged, this, &TEUSteuer::leerzeileSichern);
    Button1 = new QPushButton(u"OK"_s, this);
    Button1->setObjectName(u"Button1"_s);
    // Keeps Enter, which also ends the typing in a cell, from pressing OK and closing the dialog.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (speichern())
            accept();
    });
    // Connected after the list is filled, so adding the names does not count as a change of state.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TEUSteuer::landWechseln);

    auto *fuss = new QHBoxLayout;
    fuss->addStretch(1);
    fuss->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ComboBox1);
    layout->addWidget(Grid1, 1);
    layout->addLayout(fuss);
    resize(420, 380);
    laden();
}

// The rows of the state shown and one empty row.
void TEUSteuer::laden()
{
    // Each setItem would otherwise run leerzeileSichern, which would append empty rows between the
    // rows being loaded.
    const QSignalBlocker stumm(Grid1);
    Grid1->setRowCount(0);
    // List positions start at 0 and states at 1: position 19 is state 20.
    for (const EuSatzzeile &z : euSaetzeLesen(c1_, altndx_ + 1)) {
        const int zeile = Grid1->rowCount();
        Grid1->insertRow(zeile);
        Grid1->setItem(zeile, 0, new QTableWidgetItem(z.ab));
        Grid1->setItem(zeile, 1, new QTableWidgetItem(z.allgemein));
        Grid1->setItem(zeile, 2, new QTableWidgetItem(z.ermaessigt));
    }
    Grid1->insertRow(Grid1->rowCount());
}

// A row typed into the empty row gets a new empty row below it.
void TEUSteuer::leerzeileSichern()
{
    const int letzte = Grid1->rowCount() - 1;
    for (int spalte = 0; spalte < 3 && letzte >= 0; ++spalte) {
        // A cell that was never filled has no item. Blanks alone do not count as an entry.
        const QTableWidgetItem *item = Grid1->item(letzte, spalte);
        if (item && !item->text().trimmed().isEmpty()) {
            const QSignalBlocker stumm(Grid1);
            Grid1->insertRow(letzte + 1);
            return;
        }
    }
}

bool TEUSteuer::speichern()
{
    std::vector<EuSatzzeile> zeilen;
    for (int z = 0; z < Grid1->rowCount(); ++z) {
        const auto text = [&](int spalte) {
            const QTableWidgetItem *item = Grid1->item(z, spalte);
            return item ? item->text() : QString();
        };
        // The empty rows are passed on too, so an index in the vector is also the row in the grid,
        // as the error position below needs.
        zeilen.push_back({text(0), text(1), text(2)});
    }
    try {
        const std::optional<EuSatzfehler> fehler = euSaetzeSpeichern(c1_, altndx_ + 1, zeilen);
        if (!fehler)
            return true;
        // The cursor goes to the date column for a bad date, otherwise to the first rate column.
        Grid1->setCurrentCell(fehler->zeile, fehler->art == EuSatzfehler::KeinDatum ? 0 : 1);
        ui::showError(fehler->art == EuSatzfehler::KeinDatum
                          ? coreui::keinDatumText(fehler->text)
                          : u"Für den "_s + fehler->text +
                                u" fehlt ein gültiger Steuersatz. Bitte geben Sie den allgemeinen "
                                u"und den ermäßigten Satz in Prozent an."_s);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    return false;
}

// The rows of the state left are stored first; the list stays on it when they cannot be.
void TEUSteuer::landWechseln(int position)
{
    if (position == altndx_)
        return;
    // The list already shows the new state here, but altndx_ still names the old one, under which
    // the rows are stored. After a failure the list is set back and the typed rows stay in the
    // grid.
    if (!speichern()) {
        const QSignalBlocker stumm(ComboBox1);
        ComboBox1->setCurrentIndex(altndx_);
        return;
    }
    altndx_ = position;
    laden();
}

} // namespace zelto::vat
