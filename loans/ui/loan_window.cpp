/*
 * Builds and runs a dialog with three tabs for the loan that is current in n2_.DK. Single fields
 * of that row go through bindung_, disbursements, rates and special repayments are typed in grids
 * on tables of their own, and the schedule grids are read-only. Edits stay pending until posten()
 * stores them, which happens before moving to another loan, changing the tab, printing and
 * closing. steuern() enables the controls that fit the repayment kind. The chosen currency's name
 * and factor are kept in the window and handed to the printed sheet.
 */
#include "loans/ui/loan_window.h"

#include "accounts/ui/field_columns_model.h"
#include "accounts/ui/list_window_parts.h"
#include "core/ui/entry_popup_menu.h"
#include "core/ui/field_bindings.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "loans/annuity.h"
#include "loans/loan_data_sheet.h"
#include "loans/ui/grid_new_row.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"
#include "report/report_error.h"
#include "report/report_works.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::loans {

namespace {

// Passed both when the button shows its printer and when printing is prepared, so the two calls
// refer to the same setting.
constexpr int druckart = 4;

// Runs a step on the data and tells whether it went through: a DbError is shown, an Abort ends the
// step silently, and both give false. A plain return inside the step counts as success, and other
// exceptions pass through.
template <typename F> bool sicher(F &&f)
{
    try {
        f();
        return true;
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
    return false;
}

// The height is the first row's times the number of words plus the frame: five words at 18 pixels
// with a frame of 1 give 18 * 5 + 2 + 2 = 94. This needs at least one word and rows of equal
// height. The order of the words matters where a handler passes on the row number.
QListWidget *liste(QWidget *parent, const QString &name, const QStringList &woerter)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(name);
    l->addItems(woerter);
    // As tall as its words, no scrolling.
    l->setFixedHeight(l->sizeHintForRow(0) * int(woerter.size()) + 2 * l->frameWidth() + 2);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return l;
}

QLineEdit *feldEdit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// The row clicked in the repayment list is used as an index into `rhythmen`, so the words must
// keep the order of the letters there.
const QStringList rhythmusWoerter = {u"Monatlich"_s, u"Vierteljährlich"_s, u"Halbjährlich"_s,
                                     u"Jährlich"_s};

} // namespace

// The order of the steps counts here. The binding must exist before the tab pages are built, since
// they register their controls with it, and the handlers for DBEdit87, DBEdit88 and the lists can
// be connected once those pages have created them.
TD_N1::TD_N1(datamodule::TD_C1 &c1, TD_N2 &n2, QWidget *parent) : QDialog(parent), c1_(c1), n2_(n2)
{
    setObjectName(u"TD_N1"_s);
    setWindowTitle(u"Darlehen"_s);
    bindung_ =
        new coreui::Feldbindung(n2_.DK, coreui::Feldbindung::Editanzeige::Bearbeitungstext, this);

    // The editable grids show date and amount (or rate) only.
    for (db::Table *t : {&n2_.DKAusz, &n2_.DKZinsen, &n2_.DKTilg}) {
        // A table that is not open is skipped, so the window can still be built without it.
        if (!t->active())
            continue;
        // spaltenLegen() gives the first visible column the width of a date and the next one all
        // the rest, so these grids must be left with two visible columns.
        t->fieldByName(u"Ktonr"_s).visible = false;
        t->fieldByName(u"Index"_s).visible = false;
        t->fieldByName(u"Termin"_s).setDisplayLabel(u"Termin"_s);
    }
    if (n2_.DKZinsen.active()) {
        n2_.DKZinsen.fieldByName(u"Termin"_s).setDisplayLabel(u"Ab"_s);
        n2_.DKZinsen.fieldByName(u"Satz"_s).setDisplayLabel(u"Satz"_s);
    }
    for (db::Table *t : {&n2_.DKAusz, &n2_.DKTilg})
        if (t->active())
            t->fieldByName(u"Betrag"_s).setDisplayLabel(u"Betrag"_s);

    // Top panel.
    KTONR = feldEdit(this, u"KTONR"_s);
    KTONR->setReadOnly(true);
    KTONR->setMaximumWidth(110);
    Bez = feldEdit(this, u"Bez"_s);
    Bez->setReadOnly(true);
    bindung_->edit(*KTONR, u"Ktonr"_s);
    bindung_->edit(*Bez, u"Bez"_s);
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(u"Konto"_s, this));
    kopf->addWidget(KTONR);
    kopf->addWidget(Bez, 1);
    const std::pair<QString, QString> navigator[] = {{u"Erster"_s, u"|<"_s},
                                                     {u"Vorheriger"_s, u"<"_s},
                                                     {u"Naechster"_s, u">"_s},
                                                     {u"Letzter"_s, u">|"_s}};
    // The position in the array is also the direction navigieren() switches on: 0 first, 1
    // previous, 2 next, 3 last.
    for (int i = 0; i < 4; ++i) {
        QPushButton *b =
            accounts::knopf(this, u"DBNavigator1"_s + navigator[i].first, navigator[i].second);
        b->setMaximumWidth(36);
        connect(b, &QPushButton::clicked, this, [this, i] { navigieren(i); });
        kopf->addWidget(b);
    }
    kopf->addSpacing(12);
    kopf->addWidget(new QLabel(u"Währung"_s, this));
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName(u"ComboBox4"_s);
    kopf->addWidget(ComboBox4);
    // QComboBox raises activated for a choice by the user, not when the box is filled by code, so
    // filling it in showEvent() does not come through here.
    connect(ComboBox4, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || i >= waehrungen_.size())
            return;
        waehrung = waehrungen_[i].name;
        faktor = waehrungen_[i].faktor;
        // Before the window is shown it is enough to remember the currency. Once visible, the data
        // is refreshed first and the controls are then read from it.
        if (isVisible()) {
            n2_.refreshall();
            bindung_->zeigen();
        }
    });

    TabbedNotebook4 = new QTabWidget(this);
    TabbedNotebook4->setObjectName(u"TabbedNotebook4"_s);
    TabbedNotebook4->addTab(baueStammdaten(), u"Darlehensstammdaten"_s);
    TabbedNotebook4->addTab(bauePlan(), u"Zins- und Tilgungsplan / Sondertilgungen"_s);
    TabbedNotebook4->addTab(baueKenndaten(), u"Zahlungsplan / Kenndaten"_s);
    // Connected after the pages were added, because adding the first one already changes the
    // current tab. By the time this runs the tab has switched, so a refused row shows its message
    // but does not hold the tab back.
    connect(TabbedNotebook4, &QTabWidget::currentChanged, this, [this] {
        posten();
        spaltenLegen();
    });

    BitBtn3 = accounts::knopf(this, u"BitBtn3"_s, u"Darlehensdaten"_s);
    BitBtn1 = new QPushButton(u"Schließen"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    // Push buttons in a QDialog are auto-default, and Enter in a field could then press this one
    // and close the window.
    BitBtn1->setAutoDefault(false);
    connect(BitBtn3, &QPushButton::clicked, this, &TD_N1::drucken);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    auto *fuss = new QHBoxLayout;
    fuss->addWidget(BitBtn3);
    fuss->addStretch(1);
    fuss->addWidget(BitBtn1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addWidget(TabbedNotebook4, 1);
    layout->addLayout(fuss);

    // A repayment start typed for an annuity is its first interest date, too.
    connect(DBEdit88, &QLineEdit::textEdited, this, [this](const QString &text) {
        // This fills just the control while the user types; setText() does not raise textEdited,
        // so the handlers do not set each other off.
        if (n2_.tilgungsart() == 0)
            DBEdit87->setText(text);
    });
    // Text set by code does not count as finished editing, so the interest date is written to its
    // field here. It is taken from the repayment field, not from the control, so both dates have
    // passed the same text rules. The test on the field name keeps the second write from starting
    // another.
    connect(bindung_, &coreui::Feldbindung::geschrieben, this, [this](const QString &feld) {
        if (feld == u"Tilgung_ab"_s && n2_.tilgungsart() == 0)
            bindung_->schreiben(u"Zinsen_ab"_s, n2_.DK.fieldByName(u"Tilgung_ab"_s).text());
    });
    // A comma typed in the first interest date is a point.
    connect(DBEdit87, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!text.contains(u','))
            return;
        // setText() moves the cursor to the end. Comma and point are equally long, so the old
        // position still fits: "01,0" with the cursor at 3 becomes "01.0" with the cursor at 3.
        const int pos = DBEdit87->cursorPosition();
        DBEdit87->setText(QString(text).replace(u',', u'.'));
        DBEdit87->setCursorPosition(pos);
    });
    connect(DBListBox2, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int index = DBListBox2->row(item);
        sicher([this, index] { n2_.DKFieldcheck(index); });
    });
    // Sends the repayment kind and the clicked row to windowMessage(). For an annuity, a click on
    // "Halbjährlich" sends 0 and 2, and 2 selects "H" in `rhythmen`; for other kinds the message
    // is dropped there.
    connect(DBListBox3, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        ui::postWindowMessage(this, WM_DARLEHENZINSTERMINE, n2_.tilgungsart(),
                              DBListBox3->row(item));
    });

    // The data module gets the window last, when the controls that steuern() touches exist.
    n2_.setFenster(this);
    bindung_->zeigen();
    resize(900, 620);
}

// The data module outlives the window and must not keep a pointer to it. The grids let go of their
// models because modelle_, a member, is destroyed before the base class deletes the child widgets.
TD_N1::~TD_N1()
{
    n2_.setFenster(nullptr);
    for (QTableView *grid : findChildren<QTableView *>())
        grid->setModel(nullptr);
}

// Sets up a grid on a model the caller keeps alive. With `editierbar` it also gets cell editing,
// error messages, the entry menu and the keys for a new row.
QTableView *TD_N1::raster(QWidget *parent, const QString &name, QAbstractItemModel *model,
                          bool editierbar)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    accounts::listenraster(*grid, model,
                           editierbar ? QAbstractItemView::SingleSelection
                                      : QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    if (editierbar) {
        grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        // Double click here opens an existing cell; neueZeileAnbieten() takes the double clicks
        // outside the cells, so the two do not compete.
        grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
        // The cast is unchecked: an editable grid must be given a DataSetTableModel directly. The
        // column models of the schedule grids are passed with `editierbar` false and do not get
        // here.
        auto *daten = static_cast<ui::DataSetTableModel *>(model);
        connect(daten, &ui::DataSetTableModel::editFailed, this,
                [](const QString &meldung) { ui::showError(meldung); });
        coreui::eintragMenueAnhaengen(*grid, daten->dataSet());
        neueZeileAnbieten(*grid, daten->dataSet());
    }
    return grid;
}

// Builds the first tab. Its edits, lists and check box are each bound to a field of the loan row,
// except the term, which has no field and just feeds the annuity calculation.
QWidget *TD_N1::baueStammdaten()
{
    auto *seite = new QWidget(this);
    auto *raster_ = new QGridLayout(seite);

    // Amount and disbursements.
    auto *betrag = new QGroupBox(seite);
    auto *betragLayout = new QVBoxLayout(betrag);
    auto *summe = new QFormLayout;
    Summe = feldEdit(betrag, u"Summe"_s);
    Summe->setAlignment(Qt::AlignRight);
    bindung_->edit(*Summe, u"Summe"_s);
    summe->addRow(u"Darlehenssumme"_s, Summe);
    betragLayout->addLayout(summe);
    betragLayout->addWidget(new QLabel(u"Auszahlungen"_s, betrag));
    // modelle_ owns the model and the grid borrows it. Later additions may move the owning
    // pointers but not the models, so the address given to the grid stays valid.
    modelle_.push_back(std::make_unique<ui::DataSetTableModel>(n2_.DKAusz));
    DBGridAuszahlungen = raster(betrag, u"DBGridAuszahlungen"_s, modelle_.back().get(), true);
    betragLayout->addWidget(DBGridAuszahlungen, 1);
    raster_->addWidget(betrag, 0, 0);

    // Repayment.
    auto *tilgung = new QGroupBox(seite);
    auto *tilgungLayout = new QGridLayout(tilgung);
    tilgungLayout->addWidget(new QLabel(u"Tilgung"_s, tilgung), 0, 0);
    DBListBox2 =
        liste(tilgung, u"DBListBox2"_s,
              {u"Annuität"_s, u"Gleiche Raten"_s, u"Unregelmäßig"_s, u"Eine Summe"_s, u"Keine"_s});
    bindung_->liste(*DBListBox2, u"Tilgung"_s);
    tilgungLayout->addWidget(DBListBox2, 1, 0);
    LabelTilgungstermine = new QLabel(u"Tilgunstermine (Verrechnung)"_s, tilgung);
    tilgungLayout->addWidget(LabelTilgungstermine, 0, 1);
    DBListBox3 = liste(tilgung, u"DBListBox3"_s, rhythmusWoerter);
    bindung_->liste(*DBListBox3, u"Tilgungstermine"_s);
    tilgungLayout->addWidget(DBListBox3, 1, 1);
    auto *raten = new QFormLayout;
    Laufzeit = feldEdit(tilgung, u"Laufzeit"_s);
    Laufzeit->setAlignment(Qt::AlignRight);
    Laufzeit->setToolTip(u"Aus Darlehenssumme, erstem Zinssatz und Laufzeit wird die Annuität "
                         "berechnet und als Rate vorgeschlagen."_s);
    LabelLaufzeit = new QLabel(u"Laufzeit (Monate)"_s, tilgung);
    raten->addRow(LabelLaufzeit, Laufzeit);
    // The term is not stored; finishing it proposes new rates.
    connect(Laufzeit, &QLineEdit::editingFinished, this, &TD_N1::annuitaetVorschlagen);
    DBEdit88 = feldEdit(tilgung, u"DBEdit88"_s);
    bindung_->edit(*DBEdit88, u"Tilgung_ab"_s);
    LabelTilgungsbeginn = new QLabel(u"Tilgungsbeginn"_s, tilgung);
    raten->addRow(LabelTilgungsbeginn, DBEdit88);
    Betrag1Tilgung = feldEdit(tilgung, u"Betrag1Tilgung"_s);
    Betrag1Tilgung->setAlignment(Qt::AlignRight);
    bindung_->edit(*Betrag1Tilgung, u"Betrag1Tilgung"_s);
    LabelErsteRate = new QLabel(u"Betrag der ersten Rate"_s, tilgung);
    raten->addRow(LabelErsteRate, Betrag1Tilgung);
    BetragTilgung = feldEdit(tilgung, u"BetragTilgung"_s);
    BetragTilgung->setAlignment(Qt::AlignRight);
    bindung_->edit(*BetragTilgung, u"BetragTilgung"_s);
    LabelRegelRate = new QLabel(u"Regelmäßige Rate"_s, tilgung);
    raten->addRow(LabelRegelRate, BetragTilgung);
    tilgungLayout->addLayout(raten, 2, 0, 1, 2);
    tilgungLayout->setRowStretch(3, 1);
    raster_->addWidget(tilgung, 0, 1);

    // Interest.
    auto *zinsen = new QGroupBox(seite);
    auto *zinsenLayout = new QGridLayout(zinsen);
    auto *disagio = new QFormLayout;
    Disagio = feldEdit(zinsen, u"Disagio"_s);
    Disagio->setAlignment(Qt::AlignRight);
    bindung_->edit(*Disagio, u"Disagio"_s);
    disagio->addRow(u"Disagio (%)"_s, Disagio);
    zinsenLayout->addLayout(disagio, 0, 0);
    zinsenLayout->addWidget(new QLabel(u"Zinssatz (%)"_s, zinsen), 1, 0);
    modelle_.push_back(std::make_unique<ui::DataSetTableModel>(n2_.DKZinsen));
    DBGridZinsen = raster(zinsen, u"DBGridZinsen"_s, modelle_.back().get(), true);
    // Spans rows 2 to 5, beside the list of interest dates, the label, the first date and the
    // stretching row.
    zinsenLayout->addWidget(DBGridZinsen, 2, 0, 4, 1);
    Zinsen30 = new QCheckBox(u"30 Tage / Monat für Zinsberechnung"_s, zinsen);
    Zinsen30->setObjectName(u"Zinsen30"_s);
    bindung_->haken(*Zinsen30, u"Zinsen30"_s);
    zinsenLayout->addWidget(Zinsen30, 0, 1);
    LabelZinstermine = new QLabel(u"Zinstermine"_s, zinsen);
    zinsenLayout->addWidget(LabelZinstermine, 1, 1);
    DBListBox1 = liste(zinsen, u"DBListBox1"_s, rhythmusWoerter);
    bindung_->liste(*DBListBox1, u"Zinstermine"_s);
    zinsenLayout->addWidget(DBListBox1, 2, 1);
    LabelErsterZinstermin = new QLabel(u"erster Zinstermin"_s, zinsen);
    zinsenLayout->addWidget(LabelErsterZinstermin, 3, 1);
    DBEdit87 = feldEdit(zinsen, u"DBEdit87"_s);
    bindung_->edit(*DBEdit87, u"Zinsen_ab"_s);
    zinsenLayout->addWidget(DBEdit87, 4, 1);
    zinsenLayout->setRowStretch(5, 1);
    raster_->addWidget(zinsen, 1, 0);

    // Prepayments.
    auto *voraus = new QGroupBox(seite);
    auto *vorausLayout = new QVBoxLayout(voraus);
    LabelVorauszahlungen = new QLabel(u"Vorauszahlungen auf Zins und Tilgung"_s, voraus);
    LabelVorauszahlungen->setObjectName(u"LabelVorauszahlungen"_s);
    vorausLayout->addWidget(LabelVorauszahlungen);
    DBListBox4 =
        liste(voraus, u"DBListBox4"_s,
              {u"Keine"_s, u"Monatsbeginn"_s, u"Vierteljahresbeginn"_s, u"Halbjahresbeginn"_s});
    bindung_->liste(*DBListBox4, u"Vorauszahlungen"_s);
    vorausLayout->addWidget(DBListBox4);
    vorausLayout->addStretch(1);
    raster_->addWidget(voraus, 1, 1);
    return seite;
}

// The schedule reads its table through a column model that picks the fields and captions to show.
// That model is a child of the window, while the table model beneath it belongs to modelle_. The
// special repayments beside it are editable and work on the table model directly.
QWidget *TD_N1::bauePlan()
{
    auto *seite = new QWidget(this);
    auto *layout = new QHBoxLayout(seite);
    modelle_.push_back(std::make_unique<ui::DataSetTableModel>(n2_.DKZiTi));
    auto *plan = new accounts::FieldColumnsModel(*modelle_.back(),
                                                 {{u"Termin"_s, u"Termin"_s},
                                                  {u"Auszahlung"_s, u"Auszahlung"_s},
                                                  {u"Tilgung"_s, u"Tilgung"_s},
                                                  {u"Zinsen"_s, u"Zinsen"_s},
                                                  {u"Restsumme"_s, u"Restsumme"_s}},
                                                 this);
    // Five columns: spaltenLegen() counts on one for the date and four equal ones, so a column
    // added here must be added there too.
    DBGridPlan = raster(seite, u"DBGridPlan"_s, plan, false);
    layout->addWidget(DBGridPlan, 1);
    auto *rechts = new QVBoxLayout;
    LabelSondertilgungen = new QLabel(u"Sondertilgungen"_s, seite);
    rechts->addWidget(LabelSondertilgungen);
    modelle_.push_back(std::make_unique<ui::DataSetTableModel>(n2_.DKTilg));
    DBGridSondertilgungen = raster(seite, u"DBGridSondertilgungen"_s, modelle_.back().get(), true);
    DBGridSondertilgungen->setFixedWidth(230);
    rechts->addWidget(DBGridSondertilgungen, 1);
    layout->addLayout(rechts);
    return seite;
}

// Shows payments on the left and the years on the right. The yearly table appears twice, above
// with each year's amounts and below with the totals so far, each through its own table model and
// choice of columns.
QWidget *TD_N1::baueKenndaten()
{
    auto *seite = new QWidget(this);
    auto *layout = new QHBoxLayout(seite);
    modelle_.push_back(std::make_unique<ui::DataSetTableModel>(n2_.DKZahl));
    auto *zahlungen = new accounts::FieldColumnsModel(
        *modelle_.back(), {{u"Termin"_s, u"Termin"_s}, {u"Zahlung"_s, u"Zahlung"_s}}, this);
    DBGridZahlungen = raster(seite, u"DBGridZahlungen"_s, zahlungen, false);
    DBGridZahlungen->setFixedWidth(230);
    layout->addWidget(DBGridZahlungen);
    auto *jahreLayout = new QVBoxLayout;
    modelle_.push_back(std::make_unique<ui::DataSetTableModel>(n2_.DKBelast));
    auto *jahre = new accounts::FieldColumnsModel(*modelle_.back(),
                                                  {{u"Jahr"_s, u"Jahresende"_s},
                                                   {u"Auszahlung"_s, u"Auszahlung"_s},
                                                   {u"Tilgung"_s, u"Tilgung"_s},
                                                   {u"Zinsen"_s, u"Zinsen"_s}},
                                                  this);
    DBGridJahre = raster(seite, u"DBGridJahre"_s, jahre, false);
    jahreLayout->addWidget(DBGridJahre, 1);
    modelle_.push_back(std::make_unique<ui::DataSetTableModel>(n2_.DKBelast));
    auto *bisher = new accounts::FieldColumnsModel(*modelle_.back(),
                                                   {{u"Jahr"_s, u"Jahresende"_s},
                                                    {u"GTilg"_s, u"Tilgung bisher"_s},
                                                    {u"GZins"_s, u"Zinsen bisher"_s},
                                                    {u"Rest"_s, u"Restsumme"_s}},
                                                   this);
    DBGridJahreBisher = raster(seite, u"DBGridJahreBisher"_s, bisher, false);
    jahreLayout->addWidget(DBGridJahreBisher, 1);
    layout->addLayout(jahreLayout, 1);
    return seite;
}

// Show: the window colour, the currency valid today, the printer of the data sheet, the controls
// the loan's repayment kind leaves open.
void TD_N1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    for (QTableView *grid : findChildren<QTableView *>())
        accounts::titelInFensterfarbe(*grid, *this);
    // When no currency comes back, name and factor stay as they were and the data is not
    // refreshed.
    if (const auto w = accounts::waehrungenFuellen(*ComboBox4, waehrungen_)) {
        waehrung = w->name;
        faktor = w->faktor;
        n2_.refreshall();
    }
    coreui::druckerzeigen(*BitBtn3, druckart);
    // Comes after the refresh, and the controls are filled after both, so what they show matches
    // the currency and the current loan.
    steuern(steuerungFuer(n2_.tilgungsart()));
    bindung_->zeigen();
    spaltenLegen();
}

// The column widths are shares of the viewport, so they are worked out again for each new size.
void TD_N1::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    spaltenLegen();
}

// Applies a ready-made set of switches, treating each control and its label alike so that a
// caption never looks usable beside a disabled field. The list type is spelled out because the
// pointers are of different widget classes.
void TD_N1::steuern(const Steuerung &s)
{
    LabelVorauszahlungen->setText(s.vorauszahlungText);
    for (QWidget *w : std::initializer_list<QWidget *>{DBListBox3, LabelTilgungstermine})
        w->setEnabled(s.tilgungsrhythmus);
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit88, LabelTilgungsbeginn})
        w->setEnabled(s.tilgungsbeginn);
    for (QWidget *w : std::initializer_list<QWidget *>{Betrag1Tilgung, LabelErsteRate})
        w->setEnabled(s.ersteRate);
    for (QWidget *w : std::initializer_list<QWidget *>{BetragTilgung, LabelRegelRate})
        w->setEnabled(s.regelRate);
    for (QWidget *w : std::initializer_list<QWidget *>{DBListBox1, LabelZinstermine, DBEdit87,
                                                       LabelErsterZinstermin})
        w->setEnabled(s.zinstermine);
    for (QWidget *w : std::initializer_list<QWidget *>{Laufzeit, LabelLaufzeit})
        w->setEnabled(s.laufzeit);
}

// The annuity of the loan's sum at its first rate over the typed term, in the rhythm of the
// repayments, goes into both rates; the user may change them afterwards.
void TD_N1::annuitaetVorschlagen()
{
    // An empty or non-numeric term leaves `zahl` false, and the method ends without a message, as
    // it does for terms below one month.
    bool zahl = false;
    const int monate = Laufzeit->text().trimmed().toInt(&zahl);
    // posten() stands last so that nothing is stored unless the term can be used. It is needed
    // because the query below reads the database and would miss a rate still being typed.
    if (!zahl || monate < 1 || n2_.tilgungsart() != 0 || !posten())
        return;
    sicher([this, monate] {
        db::Table &dk = n2_.DK;
        if (!dk.active() || dk.isEmpty())
            return;
        const int konto = dk.fieldByName(u"Ktonr"_s).asInteger();
        // The rate with the earliest date counts; of two on the same date, the one with the lower
        // index.
        const double satz =
            c1_.books()
                .selectValue(u"SELECT Satz FROM DKZINSEN WHERE Ktonr = ? ORDER BY Termin,"
                             " \"Index\" LIMIT 1"_s,
                             QVariantList{konto})
                .toDouble();
        const qsizetype rhythmus =
            rhythmen.indexOf(dk.fieldByName(u"Tilgungstermine"_s).asString().left(1));
        // Turns the position of the rhythm's first letter into payments a year: "V" is 1 and gives
        // 4, "H" is 2 and gives 2, "J" is 3 and gives 1. "M", and a letter not found (-1), give
        // 12.
        const int jeJahr = rhythmus == 1 ? 4 : rhythmus == 2 ? 2 : rhythmus == 3 ? 1 : 12;
        const double rate = annuitaet(dk.fieldByName(u"Summe"_s).asFloat(), satz,
                                      ratenInLaufzeit(monate, jeJahr), jeJahr);
        // Written as a negation so that a result that is not a number is turned away as well; both
        // rates then stay as they are.
        if (!(rate > 0))
            return;
        if (dk.state() == db::DataSetState::Browse)
            dk.edit();
        dk.fieldByName(u"Betrag1Tilgung"_s).setAsFloat(rate);
        dk.fieldByName(u"BetragTilgung"_s).setAsFloat(rate);
        // Unlike a single field entry, the proposal is stored at once, together with the row.
        dk.post();
        bindung_->zeigen();
    });
}

// Takes the same way as a click in the repayment list, so an `art` other than 0 has no effect.
void TD_N1::zinstermineAngleichen(int art, int rhythmus)
{
    ui::postWindowMessage(this, WM_DARLEHENZINSTERMINE, art, rhythmus);
}

// The interest rhythm of an annuity becomes its repayment rhythm (0 to 3: "M", "V", "H", "J").
void TD_N1::windowMessage(const ui::WindowMessage &message)
{
    // The kind must be 0, and lParam is checked against the size of `rhythmen` because it serves
    // as an index below.
    if (message.id != WM_DARLEHENZINSTERMINE || message.wParam != 0 || message.lParam < 0 ||
        message.lParam >= rhythmen.size())
        return;
    sicher([this, &message] {
        db::Table &dk = n2_.DK;
        if (!dk.active() || dk.isEmpty())
            return;
        if (dk.state() == db::DataSetState::Browse)
            dk.edit();
        // The row is left in edit state; the next posten() stores this together with the user's
        // other entries.
        dk.fieldByName(u"Zinstermine"_s).setAsString(QString(rhythmen[int(message.lParam)]));
    });
}

// Ends pending edits in the three editable grids first, then posts the loan row. It stops at the
// first refusal, so later tables may still be in edit state when it returns false. A loan table
// that is closed or not being edited counts as success.
bool TD_N1::posten()
{
    for (db::Table *t : {&n2_.DKAusz, &n2_.DKZinsen, &n2_.DKTilg})
        if (t->active() && !sicher([t] { t->checkBrowseMode(); }))
            return false;
    db::Table &dk = n2_.DK;
    if (!dk.active() || dk.state() == db::DataSetState::Browse)
        return true;
    return sicher([&dk] { dk.post(); });
}

void TD_N1::navigieren(int richtung)
{
    // A refused row keeps the window on the loan it belongs to.
    if (!posten())
        return;
    sicher([this, richtung] {
        db::Table &dk = n2_.DK;
        switch (richtung) {
        case 0:
            dk.first();
            break;
        case 1:
            dk.prior();
            break;
        case 2:
            dk.next();
            break;
        default:
            dk.last();
            break;
        }
    });
    // The loan now shown may be repaid in another way, so the enabled controls are chosen anew.
    steuern(steuerungFuer(n2_.tilgungsart()));
}

// Widths in the grid's font: a date column as wide as "31.12.1999", a year column as wide as
// "Jahresende", the rest shared. The cell's margins come on top of the text, or the year of a date
// is cut.
void TD_N1::spaltenLegen()
{
    // The constructor's resize can arrive before the window is shown, when the viewports do not
    // have their final widths.
    if (!isVisible())
        return;
    const auto datumsbreite = [](const QTableView *grid) {
        return grid->fontMetrics().horizontalAdvance(u"31.12.1999"_s) + 16;
    };
    // Widths for a date and one value. In a viewport of 230 with a date width of 80, the value
    // column gets 230 - 80 - 16 = 134, and never less than 40. Columns that are hidden or have no
    // header are passed over, so the date need not be column 0.
    const auto zweispaltig = [&datumsbreite](QTableView *grid) {
        const int erste = datumsbreite(grid);
        const QAbstractItemModel *m = grid->model();
        int sichtbar = 0;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (grid->isColumnHidden(c) || !m->headerData(c, Qt::Horizontal).isValid())
                continue;
            const int breite = sichtbar == 0 ? erste : grid->viewport()->width() - erste - 16;
            grid->setColumnWidth(c, std::max(40, breite));
            ++sichtbar;
        }
    };
    // Gives column 0 a fixed width and splits the rest evenly: a viewport of 484, a first column
    // of 80 and four parts give (484 - 80 - 4) / 4 = 100 each. The grid's model must have at least
    // `teile` + 1 columns.
    const auto geteilt = [](QTableView *grid, int erste, int teile) {
        const int rest = std::max(40, (grid->viewport()->width() - erste - 4) / teile);
        grid->setColumnWidth(0, erste);
        for (int c = 1; c <= teile; ++c)
            grid->setColumnWidth(c, rest);
    };
    // Just the grids of the current tab are measured; the others get their turn when their tab is
    // chosen.
    switch (TabbedNotebook4->currentIndex()) {
    case 0:
        zweispaltig(DBGridAuszahlungen);
        zweispaltig(DBGridZinsen);
        break;
    case 1:
        zweispaltig(DBGridSondertilgungen);
        geteilt(DBGridPlan, datumsbreite(DBGridPlan), 4);
        break;
    default:
        zweispaltig(DBGridZahlungen);
        for (QTableView *grid : {DBGridJahre, DBGridJahreBisher})
            geteilt(grid, grid->fontMetrics().horizontalAdvance(u"Jahresende"_s) + 16, 3);
        break;
    }
}

void TD_N1::drucken()
{
    if (!coreui::druckvorbereiten(*BitBtn3, druckart))
        return;
    // Disabled so that a second click cannot start another print while this one runs.
    // printdarlehensdaten() handles report and database errors itself, so after those the button
    // is enabled again.
    BitBtn3->setEnabled(false);
    // The report is given the account number, not the row being edited, so pending entries are
    // stored first. If one is refused, nothing is printed.
    if (posten())
        printdarlehensdaten();
    BitBtn3->setEnabled(true);
}

void TD_N1::printdarlehensdaten()
{
    if (!n2_.DK.active() || n2_.DK.isEmpty())
        return;
    try {
        report::TReportWorks rw(this);
        rw.setDestination(report::dPrinter);
        // The namespace is needed: the member function of the same name would otherwise hide the
        // free one.
        loans::printdarlehensdaten(rw, c1_, n2_.DK.fieldByName(u"Ktonr"_s).asInteger(), waehrung,
                                   faktor);
    } catch (const report::ReportError &e) {
        ui::showError(e.message());
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// Closes the window even if a row is refused, for use when the main window goes. When posting
// fails, whatever is still being edited in the four tables is cancelled.
void TD_N1::beenden()
{
    if (!posten()) {
        for (db::Table *t : {&n2_.DKAusz, &n2_.DKZinsen, &n2_.DKTilg, &n2_.DK})
            if (t->active() && t->state() != db::DataSetState::Browse)
                t->cancel();
    }
    // Calls the base class directly, because this class's done() would try to post again and could
    // keep the window open.
    QDialog::done(QDialog::Rejected);
}

// Closing posts what is being edited; a row the rules refuse keeps the window open.
void TD_N1::done(int result)
{
    if (!posten())
        return;
    // QDialog leads accept(), reject(), Escape and the title bar's close button through done(), so
    // the check above covers them all.
    QDialog::done(result);
}

} // namespace zelto::loans
