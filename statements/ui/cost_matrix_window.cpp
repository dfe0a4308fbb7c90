/*
 * Runs the matrix evaluation dialog: period and currency go in, the matrix is calculated, and the
 * result appears as a grid or as a print preview. aktualisieren is the centre: showing the window,
 * choosing a currency and the default button all lead to it, and it refreshes the model, the
 * reconciliation line and an open preview. A click on a cell or column heading is turned into a
 * cost type and cost centre and opens the detail dialog for the same period. The grid, the print
 * and the export share one matrix and one set of names.
 */
#include "statements/ui/cost_matrix_window.h"

#include "statements/cost_exports.h"
#include "statements/ui/cost_detail_window.h"
#include "statements/ui/cost_matrix_model.h"
#include "statements/ui/cost_matrix_print.h"

#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "core/routines/fiscal_periods.h"
#include "core/ui/period_edits.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"
#include "report/ui/report_preview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::statements {

namespace {

constexpr int druckart = 2;
constexpr int namensbreite = 200;

datamodule::TD_C1 &c1()
{
    return *datamodule::D_C1;
}

} // namespace

// The matrix must exist before bauen runs, because the model created there binds a reference to
// it.
TD_U1::TD_U1(QWidget *parent) : QDialog(parent), matrix_(std::make_unique<Kostenmatrix>())
{
    setObjectName(u"TD_U1"_s);
    setWindowTitle(u"Auswertung Erfolgsrechnung"_s);
    bauen();
}

// The grid draws from the matrix: it lets go of the model before the matrix goes.
TD_U1::~TD_U1()
{
    // Model and table are children of the dialog and are deleted by the QObject base, which
    // happens only after the members have been destroyed.
    StringGrid1->setModel(nullptr);
}

void TD_U1::bauen()
{
    const auto knopf = [this](QPushButton *&b, const QString &name, const QString &text) {
        b = new QPushButton(text, this);
        b->setObjectName(name);
        // Without auto-default, a focused button does not take Enter away from BitBtn1, the
        // default button.
        b->setAutoDefault(false);
    };
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(u"Edit2"_s);
    coreui::kommaAlsPunkt(Edit1);
    coreui::kommaAlsPunkt(Edit2);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    knopf(BitBtn1, u"BitBtn1"_s, u"Aktualisieren"_s);
    BitBtn1->setDefault(true);
    knopf(Button1, u"Button1"_s, u"Drucken"_s);
    knopf(Button2, u"Button2"_s, u"Export"_s);
    knopf(Button3, u"Button3"_s, u"Schließen"_s);

    modell_ = new KostenmatrixModell(*matrix_, namen_, this);
    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(u"StringGrid1"_s);
    StringGrid1->setModel(modell_);
    // setItemDelegate does not take ownership, so the grid is given as the parent that deletes the
    // delegate.
    StringGrid1->setItemDelegate(new KostenmatrixDelegate(StringGrid1));
    StringGrid1->setToolTip(u"Klicken Sie auf ein Feld für eine Einzelaufstellung"_s);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->horizontalHeader()->setHighlightSections(false);

    vorschau_ = new report::ReportPreview(RW);
    vorschau_->setObjectName(u"RW"_s);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(u"ScrollBox1"_s);
    // The scroll area takes ownership of the preview, which was created without a parent.
    ScrollBox1->setWidget(vorschau_);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(u"UpDown1"_s);
    UpDown1->setRange(1, 1);
    UpDown1->setPrefix(u"Seite "_s);

    LabelOhneZuordnung = new QLabel(this);
    LabelOhneZuordnung->setObjectName(u"LabelOhneZuordnung"_s);
    LabelOhneZuordnung->setTextFormat(Qt::PlainText);

    auto *oben = new QHBoxLayout;
    oben->addWidget(new QLabel(u"Zeitraum"_s, this));
    oben->addWidget(Edit1);
    oben->addWidget(new QLabel(u"bis"_s, this));
    oben->addWidget(Edit2);
    oben->addSpacing(12);
    oben->addWidget(new QLabel(u"Währung"_s, this));
    oben->addWidget(ComboBox1);
    oben->addWidget(BitBtn1);
    oben->addStretch();
    auto *unten = new QHBoxLayout;
    unten->addWidget(UpDown1);
    unten->addStretch();
    for (QPushButton *b : {Button1, Button2, Button3})
        unten->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(StringGrid1, 1);
    layout->addWidget(ScrollBox1, 1);
    layout->addWidget(LabelOhneZuordnung);
    layout->addLayout(unten);
    // Switches four widgets, so it can only be called once all of them have been created.
    vorschauZeigen(false);
    resize(1000, 600);

    connect(BitBtn1, &QPushButton::clicked, this, &TD_U1::aktualisieren);
    connect(Button1, &QPushButton::clicked, this, &TD_U1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TD_U1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TD_U1::Button3Click);
    // activated fires on a user's choice only; filling the box in FormShow therefore starts no
    // evaluation.
    connect(ComboBox1, &QComboBox::activated, this, &TD_U1::waehrungGewaehlt);
    connect(StringGrid1, &QTableView::clicked, this, &TD_U1::zelleGeklickt);
    // Row 0 is hidden in the body, so its cells are clicked through the header; the click is
    // passed on as a click on row 0 of that column.
    connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int spalte) { zelleGeklickt(modell_->index(0, spalte)); });
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int seite) {
        RW.setCurrentPage(seite);
        matrixdrucken();
    });
}

void TD_U1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Steps:
//   1. the window colour, the currencies with the one valid today selected;
//   2. the period from the start of the open fiscal year to today;
//   3. the printer of print kind 2 named on "Drucken";
//   4. the evaluation.
void TD_U1::FormShow()
{
    // Step 1:
    coreui::applyFensterfarbe(*this);
    const int aktuell = c1().setwaehrungsliste(waehrungen_, false);
    ComboBox1->clear();
    for (const datamodule::TD_C1::Waehrung &w : std::as_const(waehrungen_))
        ComboBox1->addItem(w.name);
    // A negative result selects the first currency. If the list is empty the index stays -1, and
    // the currency and factor keep their former values.
    ComboBox1->setCurrentIndex(std::max(aktuell, 0));
    if (ComboBox1->currentIndex() >= 0) {
        waehrung = waehrungen_[ComboBox1->currentIndex()].name;
        waehrungsfaktor = waehrungen_[ComboBox1->currentIndex()].faktor;
    }
    // Step 2:
    const auto [von, bis] = routines::offenerZeitraum(int(c1().getwjstart()), routines::heute());
    // The edits must be filled before aktualisieren, which reads the period back from their texts.
    Edit1->setText(routines::datumtext(von));
    Edit2->setText(routines::datumtext(bis));
    // Step 3:
    coreui::druckerzeigen(*Button1, druckart);
    // Step 4:
    aktualisieren();
}

void TD_U1::waehrungGewaehlt(int index)
{
    if (index < 0 || index >= waehrungen_.size())
        return;
    waehrung = waehrungen_[index].name;
    waehrungsfaktor = waehrungen_[index].faktor;
    aktualisieren();
}

// An unreadable period text counts as the fiscal-year start (from) or today (to); with the
// preview shown the print is rendered again.
void TD_U1::aktualisieren()
{
    try {
        const datamodule::WaitCursor warten;
        const Kostenzeitraum zeitraum = kostenzeitraum(c1(), Edit1->text(), Edit2->text());
        von = zeitraum.von;
        bis = zeitraum.bis;
        // The calculation comes first, since the names are then read for this matrix. Both objects
        // are changed in place, which keeps the model's references valid.
        matrixberechnen(c1(), *matrix_, von, bis, waehrungsfaktor);
        namen_ = Kostennamen::lesen(c1(), *matrix_);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    modell_->neu();
    LabelOhneZuordnung->setText(ohneZuordnungText(*matrix_));
    // The column header already shows the texts of row 0 through headerData; left visible, they
    // would appear twice.
    StringGrid1->setRowHidden(0, true);
    StringGrid1->setColumnWidth(0, namensbreite);
    // The preview shows a rendered document and does not follow the model, so it needs a new
    // print.
    if (vorschauGezeigt())
        matrixdrucken();
}

std::optional<std::pair<int, int>> TD_U1::position(const QModelIndex &zelle) const
{
    if (!zelle.isValid())
        return std::nullopt;
    // -1 stands for "any". Row 2 in the totals column gives {usedka[1], -1}, one cost type over
    // all cost centres; the heading of a cost centre gives {-1, ks}. Where both are -1, as in the
    // corner or the grand total, there is no position to list.
    const int ka = zelle.row() == 0 ? -1 : modell_->kostenart(zelle.row());
    const int ks = zelle.column() == 0 ? -1 : modell_->kostenstelle(zelle.column());
    if (ka < 0 && ks < 0)
        return std::nullopt;
    return std::pair{ka, ks};
}

void TD_U1::zelleGeklickt(const QModelIndex &zelle)
{
    if (const std::optional<std::pair<int, int>> p = position(zelle)) {
        const auto [ka, ks] = *p;
        // Mind the order: the numbers go cost type first, the names cost centre first.
        einzelnachweis(ka, ks, ks < 0 ? QString() : namen_.stellenLang.value(ks),
                       ka < 0 ? QString() : namen_.arten.value(ka));
    }
}

void TD_U1::einzelnachweis(int ka, int ks, const QString &ksname, const QString &kaname)
{
    // Declared outside the block so that the wait cursor ends before exec while the dialog lives
    // on. The fields must be set before exec, because showing the dialog loads the list from them;
    // sstore still needs the dialog afterwards.
    std::unique_ptr<TD_U2> liste;
    {
        const datamodule::WaitCursor warten;
        liste = std::make_unique<TD_U2>(this);
        liste->kart = ka;
        liste->kartstr = kaname;
        liste->kstelle = ks;
        liste->kstellestr = ksname;
        liste->von = von;
        liste->bis = bis;
        coreui::sset(*liste);
    }
    liste->exec();
    coreui::sstore(*liste);
}

bool TD_U1::vorschauGezeigt() const
{
    // isHidden reports the explicit hidden state, so the answer also holds while the dialog itself
    // is not on screen.
    return !ScrollBox1->isHidden();
}

void TD_U1::vorschauZeigen(bool zeigen)
{
    StringGrid1->setHidden(zeigen);
    Button2->setHidden(zeigen);
    ScrollBox1->setHidden(!zeigen);
    UpDown1->setHidden(!zeigen);
}

// The title's year is that of the to date as the edit shows it: a text that is no date is
// reported and nothing is rendered.
bool TD_U1::matrixdrucken()
{
    const std::optional<int> bisDatum = coreui::datumLesen(*Edit2);
    if (!bisDatum)
        return false;
    Matrixdruck druck;
    druck.matrix = matrix_.get();
    druck.namen = &namen_;
    druck.vonText = routines::datumtext(von);
    druck.bisText = routines::datumtext(bis);
    druck.jahr = routines::jahrvon(*bisDatum);
    druck.waehrung = waehrung;
    druck.kopfzeile = c1().getkopfzeile();
    druck.name1 = c1().getname1();
    // At least 1, so that the page selector's range from 1 stays valid. The qualified name is
    // needed because the member function hides the free one.
    const int seiten = std::max(1, statements::matrixdrucken(RW, druck));
    if (RW.Destination() == report::dPreview) {
        // Changing the maximum or the value would emit valueChanged, whose handler calls this
        // method again.
        const QSignalBlocker block(UpDown1);
        UpDown1->setMaximum(seiten);
        // The document may have become shorter: with page 5 selected and only 3 pages left, page 3
        // is selected and rendered in a second run.
        if (RW.CurrentPage() > seiten) {
            RW.setCurrentPage(seiten);
            statements::matrixdrucken(RW, druck);
        }
        UpDown1->setValue(RW.CurrentPage());
    }
    return true;
}

// The first press shows the preview; a press while it is shown prints.
void TD_U1::Button1Click()
{
    if (!vorschauGezeigt()) {
        RW.setDestination(report::dPreview);
        RW.setCurrentPage(1);
        // If the to date cannot be read, nothing was rendered and the grid stays in view.
        if (matrixdrucken())
            vorschauZeigen(true);
        return;
    }
    if (!coreui::druckvorbereiten(*Button1, druckart))
        return;
    RW.setDestination(report::dPrinter);
    matrixdrucken();
    RW.setDestination(report::dPreview);
    // The preview is still open after printing, so the document is rendered once more for it.
    matrixdrucken();
}

void TD_U1::Button2Click()
{
    ui::SaveFileQuestion frage;
    frage.title = u"Matrix speichern"_s;
    frage.folder = kaksOrdner(c1());
    frage.fileName = u"KAKS.TXT"_s;
    frage.defaultSuffix = u"TXT"_s;
    frage.filter = u"Textdateien (*.TXT *.txt);;Alle Dateien (*)"_s;
    const std::optional<QString> pfad = ui::saveFileName(frage);
    if (!pfad)
        return;
    try {
        kaksOrdnerMerken(c1(), *pfad);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
    // Writes the matrix of the last evaluation; a period typed since then without "Aktualisieren"
    // has no effect. A folder that could not be remembered does not prevent the writing.
    if (const std::optional<QString> fehler =
            kaksDateiSchreiben(*pfad, matrixExportzeilen(*matrix_, namen_)))
        ui::showError(*fehler);
}

void TD_U1::Button3Click()
{
    // With the preview open, the first press only returns to the grid; the next one closes the
    // dialog.
    if (vorschauGezeigt()) {
        vorschauZeigen(false);
        return;
    }
    reject();
}

void TD_U1::keyPressEvent(QKeyEvent *event)
{
    // QDialog would close at once on Escape; sent through Button3Click, the key leaves the preview
    // first.
    if (event->key() == Qt::Key_Escape) {
        Button3Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void erfolgsrechnungZeigen(QWidget &hauptfenster)
{
    TD_U1 fenster(&hauptfenster);
    // sset and sstore enclose exec, and the window lives on the stack until both are done.
    coreui::sset(fenster);
    fenster.exec();
    coreui::sstore(fenster);
}

} // namespace zelto::statements
