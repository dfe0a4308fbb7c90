/*
 * Shows the proofs in a grid that works directly on the journal module's data set `FATexte`. The
 * check boxes set the filter of that data set, and a change of the grid's current row is passed on
 * to it through the model. Opening a proof therefore reads the fields of the data set's current
 * record, not the cells of the grid. Without the table there is no model, and both slots have to
 * cope with that.
 */
#include "vat/elster/ui/filing_proofs_dialog.h"

#include "core/datamodule/journal_data_module.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"
#include "vat/elster/filing_proofs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::elsterui {

// The grid shows `Datum`, `Art` (as "Vorgang"), `BelegArt` and `Name`, in this order.
Tnachweise::Tnachweise(datamodule::TD_B1 &b1, QWidget *parent) : QDialog(parent), b1_(b1)
{
    setObjectName(u"Tnachweise"_s);
    setWindowTitle(u"ElStER Nachweise"_s);

    CheckBox1 = new QCheckBox(u"e-Bilanz"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(u"e-UStVA"_s, this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    CheckBox2->setChecked(true);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    ButtonOeffnen = new QPushButton(u"Öffnen"_s, this);
    ButtonOeffnen->setObjectName(u"ButtonOeffnen"_s);
    // Push buttons in a dialog are auto-default, so without this Enter could trigger "Öffnen".
    ButtonOeffnen->setAutoDefault(false);
    ButtonSchliessen = new QPushButton(u"&Schließen"_s, this);
    ButtonSchliessen->setObjectName(u"ButtonSchliessen"_s);

    auto *layout = new QVBoxLayout(this);
    auto *oben = new QHBoxLayout;
    oben->addWidget(CheckBox1);
    oben->addWidget(CheckBox2);
    oben->addStretch();
    layout->addLayout(oben);
    layout->addWidget(DBGrid1, 1);
    auto *unten = new QHBoxLayout;
    unten->addWidget(ButtonOeffnen);
    unten->addStretch();
    unten->addWidget(ButtonSchliessen);
    layout->addLayout(unten);
    resize(640, 420);

    db::Table &fa = b1_.FATexte;
    // A table that is already open is used as it is. If it does not exist, the grid stays empty
    // and `model_` stays null.
    if (!fa.active() && fa.exists())
        fa.open();
    if (fa.active()) {
        fa.fieldByName(u"Art"_s).setDisplayLabel(u"Vorgang"_s);
        // Both codes show as words, which read from the left.
        for (const QString &wort : {u"Art"_s, u"BelegArt"_s})
            fa.fieldByName(wort).alignment = Qt::AlignLeft | Qt::AlignVCenter;
        model_ = new ui::DataSetTableModel(fa, this);
        DBGrid1->setModel(model_);
        QHeaderView *kopf = DBGrid1->horizontalHeader();
        const auto spalte = [&fa](const QString &feld) { return fa.fieldByName(feld).index(); };
        const QString reihenfolge[] = {u"Datum"_s, u"Art"_s, u"BelegArt"_s, u"Name"_s};
        // `moveSection` takes visual positions, and each move shifts the columns in between, so
        // the position is looked up anew every time. If "Name" stood at 1 and "Datum" at 3, moving
        // "Datum" to 0 would push "Name" to 2. Filling the targets from the left leaves the
        // columns already placed untouched.
        for (int ziel = 0; ziel < 4; ++ziel)
            kopf->moveSection(kopf->visualIndex(spalte(reihenfolge[ziel])), ziel);
        // Hidden in the view only: `oeffnen()` still reads `Beleg` from the data set.
        DBGrid1->setColumnHidden(spalte(u"Lfd"_s), true);
        DBGrid1->setColumnHidden(spalte(u"Beleg"_s), true);
        kopf->setStretchLastSection(true);
        // Must follow `setModel()`, which gives the view a new selection model.
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &aktuell) { model_->setCurrentRow(aktuell.row()); });
    }

    // `clicked` comes from the user's click, not from `setChecked()`. The first click on
    // "e-Bilanz" unticks it and so leaves the filter for kind 3.
    connect(CheckBox1, &QCheckBox::clicked, this, &Tnachweise::filtern);
    connect(CheckBox2, &QCheckBox::clicked, this, &Tnachweise::filtern);
    connect(ButtonOeffnen, &QPushButton::clicked, this, &Tnachweise::oeffnen);
    connect(ButtonSchliessen, &QPushButton::clicked, this, &QDialog::accept);
}

Tnachweise::~Tnachweise() = default;

void Tnachweise::filtern()
{
    db::Table &fa = b1_.FATexte;
    if (!fa.active())
        return;
    // The expression is exchanged while filtering is off and applies once it is switched on again.
    // With neither box ticked it is empty and lets every row through.
    fa.setFiltered(false);
    fa.setFilter(elster::nachweisfilter(CheckBox1->isChecked(), CheckBox2->isChecked()));
    fa.setFiltered(true);
}

void Tnachweise::oeffnen()
{
    db::Table &fa = b1_.FATexte;
    // `model_` is tested first because a view without a model has no selection model to ask.
    if (!model_ || !DBGrid1->selectionModel()->hasSelection() || fa.isEmpty()) {
        ui::showError(u"Es ist kein Nachweis ausgewählt."_s);
        return;
    }
    QString fehler;
    if (!elster::nachweisOeffnen(fa.fieldByName(u"Name"_s).asString(),
                                 fa.fieldByName(u"Beleg"_s).asBlob(), fehler))
        ui::showError(fehler);
}

} // namespace zelto::elsterui
