/*
 * Builds dialogs whose grids edit rows of the client's settings directly in the views of
 * `datamodule::D_B1`. A factory function such as `kurse` creates the dialog, has `gridHinzufuegen`
 * open a view for each grid and may add printing with `druckenAnbieten`. The views are borrowed
 * from the data module, so it must exist before a factory is called and must outlive the dialog.
 * Closing runs through `done`, which posts pending rows, removes the models and then closes the
 * views; that order matters because the models observe the views.
 */
#include "shell/ui/settings_list_dialog.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/dates.h"
#include "core/ui/entry_popup_menu.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/db_error.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"
#include "report/report_works.h"
#include "shell/settings_list_prints.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

// The button box is the first and, from here on, the last item of the layout; `gridHinzufuegen`
// relies on that to find its insertion place.
SettingsListDialog::SettingsListDialog(const QString &name, const QString &titel, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(titel);
    auto *layout = new QVBoxLayout(this);
    knoepfe_ = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    knoepfe_->button(QDialogButtonBox::Ok)->setObjectName(u"OKBtn"_s);
    connect(knoepfe_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(knoepfe_);
    resize(520, 560);
}

// After a normal close `done` has emptied `grids_` and nothing is left to delete. The loop matters
// for a dialog destroyed without closing: the models have no parent, and a view does not own its
// model.
SettingsListDialog::~SettingsListDialog()
{
    // The models observe the views: they go before the views are closed.
    for (QTableView *grid : grids_)
        delete grid->model();
}

QTableView &SettingsListDialog::gridHinzufuegen(const QString &name, const QString &ueberschrift,
                                                db::DataSet &daten, const QList<Spalte> &spalten,
                                                bool eintraege)
{
    if (!daten.active())
        daten.open();
    // Hiding every field first means that just the fields named in `spalten` are visible when the
    // model is created below.
    for (int i = 0; i < daten.fieldCount(); ++i)
        daten.field(i).visible = false;
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // With a caption, the first grid's label goes to 0 and the grid to 1; the second label then
    // goes to 2 and its grid to 3, with the buttons pushed down to 4.
    const int stelle = layout->count() - 1; // above the buttons
    if (!ueberschrift.isEmpty())
        layout->insertWidget(stelle, new QLabel(ueberschrift, this));
    auto *grid = new QTableView(this);
    grid->setObjectName(name);
    for (const Spalte &s : spalten) {
        db::Field &f = daten.fieldByName(s.feld);
        f.visible = true;
        f.setDisplayLabel(s.titel);
    }
    auto *model = new ui::DataSetTableModel(daten);
    grid->setModel(model);
    // The columns in the order given, whatever the order of the fields.
    for (int ziel = 0; ziel < spalten.size(); ++ziel) {
        // The section is looked up by its current visual place because earlier moves shift the
        // others. Were the model's columns Art, TextA, TextB and the wanted order Art, TextB,
        // TextA, the second pass moves TextB from 2 to 1, which already leaves TextA at 2.
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->fieldAt(c).fieldName().compare(spalten[ziel].feld, Qt::CaseInsensitive) == 0)
                grid->horizontalHeader()->moveSection(grid->horizontalHeader()->visualIndex(c),
                                                      ziel);
        }
    }
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    if (eintraege)
        coreui::eintragMenueAnhaengen(*grid, daten);
    // Stretch 1 gives the spare height to the grids in equal shares; captions and buttons keep
    // their own height.
    layout->insertWidget(layout->count() - 1, grid, 1);
    grids_ << grid;
    // Remembered so that `zeilenSpeichern` can post into it and `done` can close it, even if it
    // was already open when it was handed in.
    daten_ << &daten;
    return *grid;
}

void SettingsListDialog::druckenAnbieten(std::function<void(report::TReportWorks &)> drucken,
                                         const QString &schliessen)
{
    drucken_ = std::move(drucken);
    // The action role neither accepts nor rejects, so the dialog stays open after printing.
    druckknopf_ = knoepfe_->addButton(u"Drucken"_s, QDialogButtonBox::ActionRole);
    druckknopf_->setObjectName(u"BitBtnDrucken"_s);
    // Otherwise Enter could trigger printing while this button has the focus.
    druckknopf_->setAutoDefault(false);
    connect(druckknopf_, &QPushButton::clicked, this, &SettingsListDialog::drucken);
    knoepfe_->button(QDialogButtonBox::Ok)->setText(schliessen);
}

// No preview: the print dialog first when the user asks for it, then the printer.
void SettingsListDialog::drucken()
{
    // The print callbacks read the views, so text still being typed has to be posted before they
    // run.
    zeilenSpeichern();
    if (!coreui::druckvorbereiten(*druckknopf_, 4))
        return;
    // This runs as a slot, and an exception must not escape into Qt's event loop; a database error
    // while the rows are read becomes a message.
    try {
        report::TReportWorks rw(this);
        rw.setDestination(report::dPrinter);
        drucken_(rw);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

void SettingsListDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    if (druckknopf_)
        coreui::druckerzeigen(*druckknopf_, 4);
    letzteSpalteStrecken();
}

void SettingsListDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    letzteSpalteStrecken();
}

// Runs on showing and on each resize, since the viewport width is known only once the dialog is
// laid out.
void SettingsListDialog::letzteSpalteStrecken()
{
    for (QTableView *grid : grids_) {
        QHeaderView &kopf = *grid->horizontalHeader();
        // Sections may have been moved, so the last column is the one at the last visual place. An
        // empty header gives -1, which the check below skips.
        const int letzte = kopf.logicalIndex(kopf.count() - 1);
        int andere = 0;
        for (int c = 0; c < kopf.count(); ++c) {
            if (c != letzte && !kopf.isSectionHidden(c))
                andere += kopf.sectionSize(c);
        }
        // A viewport of 500 with other columns of 100 gives 398; one of 150 would give 48 and is
        // raised to the minimum of 60.
        if (letzte >= 0)
            kopf.resizeSection(letzte, qMax(60, grid->viewport()->width() - andere - 2));
    }
}

void SettingsListDialog::zeilenSpeichern()
{
    for (db::DataSet *d : daten_) {
        // The try block sits inside the loop so that a refused row in one view does not keep the
        // next view's row from being stored.
        try {
            if (d->state() == db::DataSetState::Edit || d->state() == db::DataSetState::Insert)
                d->post();
        } catch (const db::DbError &) {
            d->cancel();
        } catch (const db::Abort &) {
            d->cancel();
        }
    }
}

// A row still being edited is posted (a refused one is dropped by the view), then the views close.
void SettingsListDialog::done(int result)
{
    // Escape and the window's close box also end here through `reject`, so they store a pending
    // row just as OK does.
    zeilenSpeichern();
    for (QTableView *grid : grids_) {
        delete grid->model();
        grid->setModel(nullptr);
    }
    grids_.clear();
    for (db::DataSet *d : daten_)
        d->close();
    daten_.clear();
    // Matches the name given in `kontenklassen`; changing it there alone would drop this call.
    if (datamodule::D_B1 && objectName() == u"TD_H8"_s)
        datamodule::D_B1->postall();
    QDialog::done(result);
}

void textmakrosAnlegen()
{
    db::Database &books = datamodule::D_C1->books();
    const auto anlegen = [&books](int art) {
        // An existing row keeps its text, so this can run at every opening. The single bound value
        // serves both uses of ?1.
        books.exec(u"INSERT INTO EMD (Art, ab, texta) SELECT ?1, 0, '' WHERE NOT EXISTS"
                   u" (SELECT 1 FROM EMD WHERE Art = ?1)"_s,
                   QVariantList{art});
    };
    // One transaction covers the 52 inserts, numbers 800 to 825 and 850 to 875.
    db::Transaction tx(books);
    for (int i = 0; i < 26; ++i) {
        anlegen(850 + i);
        anlegen(800 + i);
    }
    tx.commit();
}

std::unique_ptr<SettingsListDialog> textmakros(QWidget *parent)
{
    // Must come before the grid opens the view, so that newly created rows are in it.
    textmakrosAnlegen();
    auto dialog = std::make_unique<SettingsListDialog>(u"TD_H3"_s, u"Textmakros"_s, parent);
    db::Table &tm = datamodule::D_B1->TM;
    dialog->gridHinzufuegen(u"DBGrid1"_s, {}, tm,
                            {{u"Art"_s, u"Kürzel"_s}, {u"TextB"_s, u"Text"_s}}, false);
    // The view is captured by reference and read when the button is pressed, so the list shows the
    // rows as they are then.
    dialog->druckenAnbieten(
        [&tm](report::TReportWorks &rw) {
            textmakrosDrucken(rw, datamodule::D_C1->getname1(),
                              ansichtszeilen(tm, {u"Art"_s, u"TextB"_s}));
        },
        u"Schließen"_s);
    return dialog;
}

std::unique_ptr<SettingsListDialog> kurse(QWidget *parent)
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    auto dialog = std::make_unique<SettingsListDialog>(u"TD_H5"_s, u"Währungen/Kurse"_s, parent);
    // The currency in the second title is looked up once, at creation: with EUR valid today it
    // reads "Kurs (EUR : x)".
    dialog->gridHinzufuegen(
        u"DBGrid1"_s, {}, datamodule::D_B1->WAEHRUNGEN,
        {{u"TextA"_s, u"Kürzel"_s},
         {u"WertA"_s, u"Kurs ("_s + c1.getsystemwaehrung(routines::heute()) + u" : x)"_s}},
        true);
    return dialog;
}

std::unique_ptr<SettingsListDialog> systemwaehrung(QWidget *parent)
{
    auto dialog = std::make_unique<SettingsListDialog>(u"TD_H4"_s, u"Systemwährung"_s, parent);
    dialog->gridHinzufuegen(
        u"DBGrid1"_s, {}, datamodule::D_B1->SYSWAEHRUNG,
        {{u"Ab"_s, u"Ab"_s}, {u"TextA"_s, u"Symbol"_s}, {u"WertA"_s, u"Faktor (x:1)"_s}}, true);
    return dialog;
}

std::unique_ptr<SettingsListDialog> erfolgsstellen(QWidget *parent)
{
    datamodule::TD_B1 &b1 = *datamodule::D_B1;
    b1.postall();
    auto dialog =
        std::make_unique<SettingsListDialog>(u"TD_H6"_s, u"Erfolgsstellen/ -arten"_s, parent);
    dialog->gridHinzufuegen(u"DBGrid1"_s, u"Erfolgsstellen"_s, b1.KS,
                            {{u"Art"_s, u"Erfolgsstelle"_s},
                             {u"TextB"_s, u"Bezeichnung"_s},
                             {u"TextA"_s, u"Kurzbez."_s}},
                            true);
    dialog->gridHinzufuegen(u"DBGrid2"_s, u"Erfolgsarten"_s, b1.KA,
                            {{u"Art"_s, u"Erfolgsart"_s}, {u"TextB"_s, u"Bezeichnung"_s}}, true);
    // The order of the field names sets the order within a printed row: number, description, short
    // name.
    dialog->druckenAnbieten(
        [&b1](report::TReportWorks &rw) {
            erfolgsobjekteDrucken(rw, datamodule::D_C1->getname1(),
                                  ansichtszeilen(b1.KS, {u"Art"_s, u"TextB"_s, u"TextA"_s}),
                                  ansichtszeilen(b1.KA, {u"Art"_s, u"TextB"_s}));
        },
        u"OK"_s);
    return dialog;
}

std::unique_ptr<SettingsListDialog> kontenklassen(QWidget *parent)
{
    datamodule::TD_B1 &b1 = *datamodule::D_B1;
    b1.postall();
    auto dialog =
        std::make_unique<SettingsListDialog>(u"TD_H8"_s, u"Kontenklassen/ - gruppen"_s, parent);
    dialog->gridHinzufuegen(u"DBGrid1"_s, u"Kontenklassen"_s, b1.KtoKl,
                            {{u"Art"_s, u"Klasse"_s}, {u"TextB"_s, u"Bezeichnung"_s}}, true);
    dialog->gridHinzufuegen(u"DBGrid2"_s, u"Kontengruppen"_s, b1.KtoGr,
                            {{u"Art"_s, u"Gruppe"_s}, {u"TextB"_s, u"Bezeichnung"_s}}, true);
    return dialog;
}

} // namespace zelto::shell
