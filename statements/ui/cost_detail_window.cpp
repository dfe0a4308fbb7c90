/*
 * Shows the bookings behind one position in a dialog and lets the user print or export them. The
 * caller fills the public fields first; showing the dialog then runs FormShow, which builds the
 * labels from them and loads the list into the model. Printing and export both take their rows
 * from that model, so they give what the grid shows without another query. The print heading is
 * put together from the label texts and so depends on FormShow as well.
 */
#include "statements/ui/cost_detail_window.h"

#include "statements/cost_exports.h"
#include "statements/ui/cost_detail_print.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::statements {

namespace {

constexpr int druckart = 4;

} // namespace

TD_U2::TD_U2(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_U2"_s);
    setWindowTitle(u"Einzelnachweis Erfolgsrechnungsposition"_s);
    const auto beschriftung = [this](QLabel *&l, const QString &name) {
        l = new QLabel(this);
        l->setObjectName(name);
    };
    beschriftung(Label1, u"Label1"_s);
    beschriftung(Label2, u"Label2"_s);
    beschriftung(Label3, u"Label3"_s);
    modell_ = new NachweisModell(this);
    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(u"StringGrid1"_s);
    StringGrid1->setModel(modell_);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const auto knopf = [this](QPushButton *&b, const QString &name, const QString &text) {
        b = new QPushButton(text, this);
        b->setObjectName(name);
        // Push buttons in a QDialog are auto-default; switched off, Enter does not press one of
        // them by accident.
        b->setAutoDefault(false);
    };
    knopf(Button1, u"Button1"_s, u"Drucken"_s);
    knopf(Button2, u"Button2"_s, u"Export"_s);
    knopf(Button3, u"Button3"_s, u"Schließen"_s);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    for (QPushButton *b : {Button1, Button2, Button3})
        knoepfe->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    for (QLabel *l : {Label1, Label2, Label3})
        layout->addWidget(l);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(knoepfe);
    resize(1000, 560);

    connect(Button1, &QPushButton::clicked, this, &TD_U2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TD_U2::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
}

void TD_U2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; they must not load the list again.
    if (!event->spontaneous())
        FormShow();
}

// Steps:
//   1. the printer of print kind 4 named on "Drucken";
//   2. the labels: the period, then the position (a cost centre, a cost type, or both);
//   3. the list of the period.
void TD_U2::FormShow()
{
    // Step 1:
    coreui::druckerzeigen(*Button1, druckart);
    coreui::applyFensterfarbe(*this);
    // Step 2:
    Label1->setText(u"Zeitraum "_s + routines::datumtext(von) + u" - "_s +
                    routines::datumtext(bis));
    // kart is tested first: kart = -1 with kstelle = 12 names only the cost centre, kart = 7 with
    // kstelle = -1 only the cost type, and 7 with 12 fills both labels.
    if (kart < 0) {
        Label2->setText(u"Erfolgsstelle: "_s + kstellestr);
        Label3->clear();
    } else if (kstelle < 0) {
        Label2->setText(u"Erfolgsart: "_s + kartstr);
        Label3->clear();
    } else {
        Label2->setText(u"Erfolgsstelle: "_s + kstellestr);
        Label3->setText(u"Erfolgsart    : "_s + kartstr);
    }
    // Step 3:
    try {
        const datamodule::WaitCursor warten;
        // If the query throws, setListe is not reached and the model keeps its previous rows, none
        // on the first show. The wait cursor object is destroyed before the handler opens its
        // message.
        modell_->setListe(einzelnachweis(*datamodule::D_C1, kart, kstelle, von, bis));
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    StringGrid1->resizeColumnsToContents();
}

QString TD_U2::ueberschrift() const
{
    // Label3 is empty when only one dimension is given; the heading then has two spaces in a row
    // before the period.
    return Label2->text() + u" "_s + Label3->text() + u" "_s + Label1->text();
}

void TD_U2::Button1Click()
{
    if (!coreui::druckvorbereiten(*Button1, druckart))
        return;
    // The printer is the destination for this one run only; afterwards RW is back on preview.
    RW.setDestination(report::dPrinter);
    listedrucken(RW, ueberschrift(), modell_->liste());
    RW.setDestination(report::dPreview);
}

// The file is proposed in the export folder; the folder of the file written becomes the export
// folder.
void TD_U2::Button2Click()
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    ui::SaveFileQuestion frage;
    frage.title = u"Einzelnachweis speichern"_s;
    frage.folder = kaksOrdner(c1);
    frage.fileName = nachweisDateiname(kart, kstelle);
    frage.defaultSuffix = u"TXT"_s;
    frage.filter = u"Textdateien (*.TXT *.txt);;Alle Dateien (*)"_s;
    const std::optional<QString> pfad = ui::saveFileName(frage);
    if (!pfad)
        return;
    // Failing to remember the folder does not stop the export: a database error is shown, an Abort
    // passes silently, and the file is written either way.
    try {
        kaksOrdnerMerken(c1, *pfad);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
    if (const std::optional<QString> fehler =
            kaksDateiSchreiben(*pfad, nachweisExportzeilen(modell_->liste())))
        ui::showError(*fehler);
}

} // namespace zelto::statements
