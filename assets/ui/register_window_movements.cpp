// `TA1`: the movements, schedule and correction pages, adding and removing events, and the rate
// grid (see register_window.h).

#include "assets/ui/register_window.h"

#include "accounts/ui/field_columns_model.h"
#include "accounts/ui/list_window_parts.h"
#include "assets/depreciation_module.h"
#include "assets/movement_event.h"
#include "assets/rate_adjustment.h"
#include "assets/ui/event_dialog.h"
#include "assets/ui/rate_grid.h"
#include "core/ui/control_makers.h"
#include "core/ui/field_bindings.h"
#include "core/ui/window_geometry.h"
#include "platform/db/db_error.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

using Spalte = accounts::FieldColumnsModel::Spalte;

// The plan rows: date and amount can be edited in place (the data module's rules apply).
class PlanSpalten : public accounts::FieldColumnsModel {
public:
    // The order of this list fixes the view columns. flags() and quellspalte() count on Termin at
    // 0 and Betrag at 2, so moving a column means changing both of them.
    PlanSpalten(ui::DataSetTableModel &quelle, QObject *parent)
        : FieldColumnsModel(quelle,
                            {{u"Termin"_s, u"Termin"_s},
                             {u"Art"_s, u"Ereignis"_s},
                             {u"Betrag"_s, u"Betrag"_s},
                             {u"Restwert"_s, u"Restwert"_s}},
                            parent)
    {}
    // Adds the editable flag to date and amount and leaves event and book value with the flags of
    // the base class. An invalid index gets no extra flag.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = FieldColumnsModel::flags(index);
        if (index.isValid() && (index.column() == 0 || index.column() == 2))
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The editor is filled with the source's own edit value instead of the text shown in the
        // list. The columns for event and book value have no source column here and answer with an
        // empty value.
        if (role == Qt::EditRole && index.isValid()) {
            const int q = quellspalte(index.column());
            return q < 0 ? QVariant() : quelle().index(index.row(), q).data(Qt::EditRole);
        }
        return FieldColumnsModel::data(index, role);
    }
    // Hands the typed value to the source model, whose answer decides whether the edit counts. A
    // column that quellspalte() does not know returns false before the source is touched.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        const int q = quellspalte(index.column());
        return q >= 0 && quelle().setData(quelle().index(index.row(), q), value, role);
    }

private:
    // Finds the source column by field name, ignoring case, because the source's columns need not
    // stand in the order of this list. For view column 2 it looks for "Betrag"; for 1 and 3 the
    // name stays empty, the loop does not start and the result is -1. A missing field gives -1 as
    // well.
    int quellspalte(int spalte) const
    {
        const QString feld = spalte == 0 ? u"Termin"_s : spalte == 2 ? u"Betrag"_s : QString();
        for (int c = 0; !feld.isEmpty() && c < quelle().columnCount(); ++c) {
            if (quelle().fieldAt(c).fieldName().compare(feld, Qt::CaseInsensitive) == 0)
                return c;
        }
        return -1;
    }
};

} // namespace

// Builds the list grid that the three pages share. The parent owns the grid; the model is only
// attached, so the caller has to give it an owner of its own.
QTableView *TA1::raster(QWidget *parent, const QString &name, QAbstractItemModel *model)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    accounts::listenraster(*grid, model, QAbstractItemView::SingleSelection);
    // The row height follows the font: a font 16 pixels high gives rows of 22.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return grid;
}

// Lays the editable plan on the left and the three buttons above the history on the right, in a
// width ratio of 3 to 2. Grids and buttons are kept in members because other methods and the tests
// reach them there.
QWidget *TA1::baueBewegungen()
{
    auto *seite = new QWidget(this);
    seite->setObjectName(u"TabBewegungen"_s);
    auto *l = new QHBoxLayout(seite);
    modelle_.push_back(std::make_unique<ui::DataSetTableModel>(b1_.ANLPLAN));
    // The reference stays good when later pages add to modelle_: the vector may move its pointers,
    // but the model they point to stays where it is.
    ui::DataSetTableModel &plan = *modelle_.back();
    DBGridPlan = raster(seite, u"DBGridPlan"_s, new PlanSpalten(plan, this));
    // Selection goes by cell, because a typed key starts editing the current cell and the user
    // should see which one that is.
    DBGridPlan->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGridPlan->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    accounts::zeilenVerbinden(*DBGridPlan, plan);
    // The source model reports a refused edit by this signal, and the reason is shown to the user.
    // Without the connection the message would be lost.
    connect(&plan, &ui::DataSetTableModel::editFailed, this,
            [](const QString &meldung) { ui::showError(meldung); });
    l->addWidget(DBGridPlan, 3);

    auto *rechts = new QVBoxLayout;
    BitBtn1 = coreui::knopf(u"BitBtn1"_s, u"Ereignis hinzufügen"_s, seite);
    BitBtn2 = coreui::knopf(u"BitBtn2"_s, u"Ereignis entfernen"_s, seite);
    BitBtn3 = coreui::knopf(u"BitBtn3"_s, u"Raten anpassen"_s, seite);
    connect(BitBtn1, &QPushButton::clicked, this, &TA1::ereignisHinzufuegen);
    connect(BitBtn2, &QPushButton::clicked, this, &TA1::ereignisEntfernen);
    connect(BitBtn3, &QPushButton::clicked, this, &TA1::ratenAnpassen);
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3})
        rechts->addWidget(b);
    rechts->addSpacing(12);
    // The history reads a query of its own rather than the plan table, which is why
    // planNeuAnzeigen() has to treat it separately.
    modelle_.push_back(std::make_unique<ui::DataSetTableModel>(b1_.ANLPLANQUERY1));
    DBGridHistorie =
        raster(seite, u"DBGridHistorie"_s,
               new accounts::FieldColumnsModel(*modelle_.back(),
                                               {{u"TERMIN"_s, u"Gültig ab"_s},
                                                {u"NUTZUNGSDAUER"_s, u"Nutzung"_s},
                                                {u"ABSCHREIBUNGSVERFAHREN"_s, u"Abschreib."_s}},
                                               this));
    rechts->addWidget(DBGridHistorie, 1);
    l->addLayout(rechts, 2);
    return seite;
}

// Shows one schedule table in three grids, one below the other with equal height. They share a
// single source model and differ in the fields they pick; Jahr leads each of them so that the rows
// can be matched across the boxes.
QWidget *TA1::baueSpiegel()
{
    auto *seite = new QWidget(this);
    seite->setObjectName(u"TabAnlagenspiegel"_s);
    auto *l = new QVBoxLayout(seite);
    modelle_.push_back(std::make_unique<ui::DataSetTableModel>(b1_.ANLSPIEG));
    ui::DataSetTableModel &spiegel = *modelle_.back();
    // The captured references to the layout and the model are used while this method runs and are
    // not kept by a signal, so capturing locals by reference is enough.
    const auto gruppe = [this, seite, l, &spiegel](const QString &titel, const QString &name,
                                                   std::vector<Spalte> spalten) {
        auto *box = new QGroupBox(titel, seite);
        auto *bl = new QVBoxLayout(box);
        QTableView *grid =
            raster(box, name, new accounts::FieldColumnsModel(spiegel, std::move(spalten), this));
        bl->addWidget(grid);
        l->addWidget(box, 1);
        return grid;
    };
    DBGridAnschaffung = gruppe(u"Anschaffungswerte"_s, u"DBGridAnschaffung"_s,
                               {{u"Jahr"_s, u"Jahr"_s},
                                {u"A_Vortrag"_s, u"Jahresbeginn"_s},
                                {u"A_Zugang"_s, u"Zugänge"_s},
                                {u"A_Abgang"_s, u"Abgänge"_s},
                                {u"A_Summe"_s, u"Jahresende"_s}});
    DBGridAbschreibung = gruppe(u"Abschreibungen"_s, u"DBGridAbschreibung"_s,
                                {{u"Jahr"_s, u"Jahr"_s},
                                 {u"Ab_Vortrag"_s, u"Jahresbeginn"_s},
                                 {u"Ab_DiesesJahr"_s, u"des Jahres"_s},
                                 {u"Ab_Abgang"_s, u"Abgänge"_s},
                                 {u"Ab_Summe"_s, u"Jahresende"_s}});
    // A_Summe and Ab_Summe appear a second time here, so the book value at the year's end can be
    // read beside the two totals from the boxes above.
    DBGridBuchwerte = gruppe(u"Buchwerte"_s, u"DBGridBuchwerte"_s,
                             {{u"Jahr"_s, u"Jahr"_s},
                              {u"Rest_Vortrag"_s, u"Jahresbeginn"_s},
                              {u"A_Summe"_s, u"kum. Ansch."_s},
                              {u"Ab_Summe"_s, u"kum. Abschr."_s},
                              {u"Rest"_s, u"Jahresende"_s}});
    return seite;
}

// Shows the correction rows in one grid with no connection for edits. The source model is kept in
// modelle_ and outlives this call, while the column model belongs to the window.
QWidget *TA1::baueVorsteuer()
{
    auto *seite = new QWidget(this);
    seite->setObjectName(u"TabVorsteuer"_s);
    auto *l = new QVBoxLayout(seite);
    modelle_.push_back(std::make_unique<ui::DataSetTableModel>(b1_.ANLP15A));
    DBGridVorsteuer =
        raster(seite, u"DBGridVorsteuer"_s,
               new accounts::FieldColumnsModel(*modelle_.back(),
                                               {{u"Termin"_s, u"Termin"_s},
                                                {u"AHWert"_s, u"A/H-Wert"_s},
                                                {u"Vorsteuer"_s, u"Vorsteuer"_s},
                                                {u"DavonNA"_s, u"Davon n.a."_s},
                                                {u"AktVst"_s, u"Akt.VSt"_s},
                                                {u"P15AWert"_s, u"§15a Wert"_s},
                                                {u"Endetermin"_s, u"Ber.-ende"_s},
                                                {u"Korrekturtermin"_s, u"Korrektur am"_s},
                                                {u"Korrektur"_s, u"Korrektur"_s}},
                                               this));
    l->addWidget(DBGridVorsteuer);
    return seite;
}

// The plan, its history, the schedule and the corrections after the engine changed them.
void TA1::planNeuAnzeigen()
{
    // A table that is not open is left closed; refreshing applies to the active ones.
    for (db::DataSet *d :
         std::initializer_list<db::DataSet *>{&b1_.ANLPLAN, &b1_.ANLSPIEG, &b1_.ANLP15A}) {
        if (d->active())
            d->refresh();
    }
    // The history query is closed and opened again so that it is run anew. Unlike the tables
    // above, it is open afterwards even if it was closed before.
    b1_.ANLPLANQUERY1.close();
    b1_.ANLPLANQUERY1.open();
}

// "Ereignis hinzufügen": the dialog that fits the asset (the short one for a pooled low-value
// asset), the engine's recording of the event, and the asset saved again so that its saving
// rules run on the new plan.
void TA1::ereignisHinzufuegen()
{
    sucheVerbergen();
    db::Table &anlk = b1_.ANLK;
    try {
        // Pending input is posted before the dialog opens, because the engine works on the asset
        // by its number. If the post fails, the message is shown and no dialog follows; an Abort
        // ends the method without a message.
        if (!anlk.active() || anlk.isEmpty())
            return;
        if (anlk.state() != db::DataSetState::Browse)
            anlk.post();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return;
    } catch (const db::Abort &) {
        return;
    }
    // The number is read once here and used for both the dialog and the recording.
    const int kto = anlk.fieldByName(u"KtoNr"_s).asInteger();
    Bewegung bewegung;
    bool ok = false;
    // The button's "Tag" of 10 marks the pooled low-value asset and picks TE2; other values lead
    // to TE1. Both branches fill the same Bewegung, so the recording below does not depend on
    // which dialog ran.
    if (BitBtn1->property("Tag").toInt() == 10) {
        TE2 dialog(this);
        dialog.kto = kto;
        coreui::sset(dialog);
        ok = dialog.exec() == QDialog::Accepted;
        coreui::sstore(dialog);
        bewegung = dialog.ergebnis();
    } else {
        TE1 dialog(this);
        ereignisdialog_ = &dialog;
        dialog.kto = kto;
        coreui::sset(dialog);
        ok = dialog.exec() == QDialog::Accepted;
        coreui::sstore(dialog);
        bewegung = dialog.ergebnis();
    }
    try {
        // The event is recorded first and the asset posted afterwards, because the saving rules
        // have to see the new plan. Recording needs an accepted dialog; the posting below runs
        // after a cancelled one too.
        if (ok && bewegungEintragen(*C1, kto, bewegung))
            planNeuAnzeigen();
        // The saving rules run again on the asset.
        if (anlk.state() == db::DataSetState::Browse)
            anlk.edit();
        // The net price is assigned its own value, so the record goes through an edit and a post
        // without a change of amount.
        db::Field &netto = anlk.fieldByName(u"Nettopreis"_s);
        netto.setAsFloat(netto.asFloat());
        anlk.post();
        planNeuAnzeigen();
    } catch (const db::DbError &e) {
        // The display is loaded again after a failure as well, since the event may already be
        // recorded when the later post fails.
        ui::showError(e.message());
        planNeuAnzeigen();
    } catch (const db::Abort &) {
    }
}

// "Ereignis entfernen": the current plan row with the rows it brought; the acquisition stays.
void TA1::ereignisEntfernen()
{
    db::Table &plan = b1_.ANLPLAN;
    try {
        if (!plan.active() || plan.isEmpty())
            return;
        // Art 10 is the acquisition, on which the rest of the plan rests, so it is refused before
        // the engine is called.
        const int art = plan.fieldByName(u"Art"_s).asInteger();
        if (art == 10) {
            ui::showInformation(u"Dieses Ereignis darf nicht gelöscht werden!"_s);
            return;
        }
        // Account, date, kind and index together name the row. They are taken from the table's
        // current record, not from the grid's selection.
        C1->loescheereignis(plan.fieldByName(u"KtoNr"_s).asInteger(),
                            plan.fieldByName(u"Termin"_s).asDate(), art,
                            plan.fieldByName(u"Indexdummy"_s).asInteger());
        planNeuAnzeigen();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        planNeuAnzeigen();
    } catch (const db::Abort &) {
    }
}

// "Raten anpassen": the planned rates of the asset in the rate grid; "Fertig" stores the changed
// ones.
void TA1::ratenAnpassen()
{
    db::Table &anlk = b1_.ANLK;
    if (!anlk.active() || anlk.isEmpty())
        return;
    // The flag is true while the grid is in use and gets its former value back on each way out:
    // the early return, the normal end and an exception.
    const QScopedValueRollback speichern(rasterSpeichern_, true);
    try {
        Ratenplan raten(*C1, anlk.fieldByName(u"KtoNr"_s).asInteger());
        if (!raten.anpassbar()) {
            ui::showInformation(u"Es sind keine anpassbaren Raten vorhanden"_s);
            return;
        }
        // The dialog edits the Ratenplan object, not the table. Closing it without "Fertig"
        // therefore drops the typed rates, because speichern() is not called. The local name hides
        // the method raster() in this block.
        TA4 raster(raten, AWaehrungsfaktor, this);
        coreui::sset(raster);
        const bool fertig = raster.exec() == QDialog::Accepted;
        coreui::sstore(raster);
        if (fertig) {
            raten.speichern();
            planNeuAnzeigen();
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        planNeuAnzeigen();
    }
}

} // namespace zelto::assets
