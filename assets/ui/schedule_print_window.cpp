/*
 * Shows the sums of one fiscal year in three grids over a single query and lays the same sums out
 * as a preview or a print. Choosing a year reopens the query; choosing a currency first stores it
 * in the data module, then refreshes the query. The grids and the preview take turns in the same
 * space, and the caption of the preview button is the only record of which is showing. While the
 * preview shows, changes to currency, margin, page or detail lay it out again.
 */
#include "assets/ui/schedule_print_window.h"

#include "accounts/ui/field_columns_model.h"
#include "accounts/ui/list_window_parts.h"
#include "assets/asset_data_module.h"
#include "assets/asset_schedule_print.h"
#include "assets/depreciation_module.h"
#include "assets/ui/row_list.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/db_error.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

constexpr int spiegeldruckart = 2;

// Month in which the fiscal year begins; 1 means that it equals the calendar year, which decides
// the form of the year texts in FormShow.
int startmonat()
{
    return routines::monatvon(int(datamodule::D_C1->getwjstart()));
}

} // namespace

TH1::TH1(QWidget *parent) : Druckfenster(parent, u"TH1"_s, spiegeldruckart)
{
    ListBox1 = new Zeilenliste(u"ListBox1"_s, this);
    // Sorting by text keeps the years in order, since each item begins with a four-digit year;
    // FormShow counts on this when it selects by row.
    ListBox1->setSortingEnabled(true);
    daten_ = new ui::DataSetTableModel(B1->Query1, this);

    tabellen_ = new QWidget(this);
    auto *tabellenLayout = new QVBoxLayout(tabellen_);
    tabellenLayout->setContentsMargins(0, 0, 0, 0);
    tabellenLayout->addWidget(ListBox1);
    const auto raster = [this, tabellenLayout](
                            QTableView *&grid, const QString &name, const QString &titel,
                            std::vector<accounts::FieldColumnsModel::Spalte> spalten) {
        auto *panel = new QGroupBox(titel, tabellen_);
        panel->setObjectName(u"Panel"_s + name);
        auto *l = new QVBoxLayout(panel);
        grid = new QTableView(panel);
        grid->setObjectName(name);
        // Each grid gets the position as its first column, so the four fields passed in become
        // columns 1 to 4, the five columns that layout() sizes.
        spalten.insert(spalten.begin(), {u"bilpos"_s, QString()});
        accounts::listenraster(*grid,
                               new accounts::FieldColumnsModel(*daten_, std::move(spalten), grid),
                               QAbstractItemView::SingleSelection);
        l->addWidget(grid);
        tabellenLayout->addWidget(panel, 1);
    };
    raster(DBGrid1, u"DBGrid1"_s, u"Anschaffungs- und Herstellungskosten"_s,
           {{u"SUM OF A_Vortrag"_s, u"Jahresanfang"_s},
            {u"SUM OF A_Zugang"_s, u"Zugänge"_s},
            {u"SUM OF A_Abgang"_s, u"Abgänge"_s},
            {u"SUM OF A_Summe"_s, u"Jahresende"_s}});
    raster(DBGrid2, u"DBGrid2"_s, u"Abschreibungen"_s,
           {{u"SUM OF Ab_Vortrag"_s, u"Jahresanfang"_s},
            {u"SUM OF Ab_DiesesJahr"_s, u"Abschr. i.d. Jahr"_s},
            {u"SUM OF Ab_Abgang"_s, u"Abgänge"_s},
            {u"SUM OF Ab_Summe"_s, u"Jahresende"_s}});
    // The two nameless columns keep the book values at five columns, so that year start and year
    // end stand beneath those of the grids above.
    raster(DBGrid3, u"DBGrid3"_s, u"Buchwerte"_s,
           {{u"SUM OF Rest_Vortrag"_s, u"Jahresanfang"_s},
            {QString(), QString()},
            {QString(), QString()},
            {u"SUM OF Rest"_s, u"Jahresende"_s}});

    UpDown2 = new QSpinBox(this);
    UpDown2->setObjectName(u"UpDown2"_s);
    UpDown2->setRange(0, 30);
    UpDown2->setValue(15);
    // The number changes only in steps, not by typing, so no half-typed value sets off a layout.
    if (auto *zahl = UpDown2->findChild<QLineEdit *>())
        zahl->setReadOnly(true);
    CheckBox1 = new QCheckBox(u"Einzelnachweis"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    BitBtn2 = new QPushButton(u"Vorschau"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn2->setAutoDefault(false);
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(u"UpDown1"_s);
    // 500 holds only until the first layout, which sets the maximum to the real number of pages.
    UpDown1->setRange(1, 500);
    UpDown1->setFixedWidth(60);
    if (auto *zahl = UpDown1->findChild<QLineEdit *>())
        zahl->setReadOnly(true);

    auto *unten = new QHBoxLayout;
    unten->addWidget(new QLabel(u"Rechter Rand (mm)"_s, this));
    unten->addWidget(UpDown2);
    unten->addSpacing(16);
    unten->addWidget(LabelWaehrung);
    unten->addWidget(ComboBox4);
    unten->addSpacing(16);
    unten->addWidget(CheckBox1);
    unten->addStretch();
    unten->addWidget(UpDown1);
    unten->addWidget(BitBtn2);
    unten->addWidget(BitBtn1);
    unten->addWidget(Schliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabellen_, 1);
    layout->addWidget(ScrollBox1, 1);
    layout->addLayout(unten);
    ScrollBox1->hide();
    UpDown1->hide();
    resize(1000, 640);
    setWhatsThis(u"111"_s);

    // A click is needed to emit this, so clearing, filling and selecting in FormShow do not open
    // the query for each change.
    connect(ListBox1, &QListWidget::itemClicked, this, &TH1::jahrGewaehlt);
    connect(BitBtn2, &QPushButton::clicked, this, &TH1::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { drucken(*BitBtn1, [this] { anlagenspiegeldrucken(); }); });
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int seite) {
        RW.setCurrentPage(seite);
        anlagenspiegeldrucken();
    });
    // Without a preview nothing has to be done: the next layout reads the margin from the control.
    connect(UpDown2, &QSpinBox::valueChanged, this, [this] {
        if (vorschauGezeigt())
            anlagenspiegeldrucken();
    });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] {
        if (!vorschauGezeigt())
            return;
        if (!CheckBox1->isChecked()) {
            // Going back to page 1 would itself start a layout through valueChanged; blocked, only
            // the one below runs.
            const QSignalBlocker still(UpDown1);
            UpDown1->setValue(1);
        }
        anlagenspiegeldrucken();
    });
}

TH1::~TH1()
{
    // The currency set for the grids must not outlast the window; the module itself may already be
    // gone by now.
    if (B1)
        B1->spiegeldruck.reset();
}

void TH1::showEvent(QShowEvent *event)
{
    Druckfenster::showEvent(event);
    // A spontaneous show comes from the window system, for instance after minimising; running
    // FormShow then would throw away the chosen year.
    if (!event->spontaneous())
        FormShow();
}

// Steps:
//   1. the window colour;
//   2. the currencies, the one valid today chosen (the grids follow it);
//   3. the years eight back to twenty ahead, the current one selected;
//   4. `Query1` opened on it;
//   5. the printer of print kind 2 named on "Drucken".
// The preview is not laid out on opening.
void TH1::FormShow()
{
    // Step 1:
    coreui::applyFensterfarbe(*this);
    // Step 2:
    waehrungenFuellen();
    // Must follow the choice of currency and precede step 4, so that the query opens with the
    // factor in place.
    B1->spiegeldruck = TB1::Listenwaehrung{waehrungsfaktor, waehrung};
    // Step 3:
    const int y = routines::jahrvon(routines::heute());
    const bool kalender = startmonat() == 1;
    ListBox1->clear();
    for (int j = y - 8; j <= y + 20; ++j)
        ListBox1->addItem(kalender ? QString::number(j)
                                   : QString::number(j) + u'/' + QString::number(j + 1));
    // Texts such as "2025/2026" are about twice as long as "2025", so half as many share the
    // width.
    ListBox1->setSpalten(kalender ? 12 : 6);
    // The list starts at y - 8, so row 8 is the current year: with y = 2025, row 0 is 2017 and row
    // 8 is 2025.
    ListBox1->setCurrentRow(8);
    ListBox1->scrollToItem(ListBox1->currentItem());
    // Step 4:
    abfrageOeffnen();
    // Step 5:
    druckerZeigen();
}

int TH1::jahr() const
{
    const QListWidgetItem *item = ListBox1->currentItem();
    // "2025/2026" gives 2025; without a current item the year is 0.
    return item ? item->text().left(4).toInt() : 0;
}

void TH1::abfrageOeffnen()
{
    try {
        B1->Query1.close();
        B1->Query1.setParam(u"jahr"_s, jahr());
        B1->Query1.open();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    // Runs after a failed open too, once the message has been closed.
    layout();
}

void TH1::jahrGewaehlt()
{
    abfrageOeffnen();
}

bool TH1::vorschauGezeigt() const
{
    // The text must match the one set in BitBtn2Click exactly, or the preview counts as hidden.
    return BitBtn2->text() == u"Vorschau schließen"_s;
}

void TH1::BitBtn2Click()
{
    // Read before the caption changes, because the caption is the state.
    const bool zeigen = !vorschauGezeigt();
    // "Vorschau schließen", not "Schließen": the button hides the preview, the window stays.
    BitBtn2->setText(zeigen ? u"Vorschau schließen"_s : u"Vorschau"_s);
    tabellen_->setHidden(zeigen);
    ScrollBox1->setVisible(zeigen);
    UpDown1->setVisible(zeigen);
    if (zeigen)
        anlagenspiegeldrucken();
}

void TH1::waehrungGewechselt()
{
    // Stored before the refresh, so that the rows read again are in the new currency.
    B1->spiegeldruck = TB1::Listenwaehrung{waehrungsfaktor, waehrung};
    try {
        B1->Query1.refresh();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    if (vorschauGezeigt())
        anlagenspiegeldrucken();
}

// Steps:
//   1. the sums of `Query1`'s statement for the year; none: nothing happens;
//   2. both buttons disabled while the schedule is laid out;
//   3. the engine on the selected page; with "Einzelnachweis" the assets of the year read once;
//   4. the page selector kept within the pages, both buttons enabled again.
void TH1::anlagenspiegeldrucken()
{
    // Step 1:
    Spiegeldruck d;
    try {
        d.positionen = spiegelsummen(C1->books(), B1->Query1.sql(), jahr());
        // This return and the one after an error come before the buttons are disabled, so neither
        // leaves them disabled.
        if (d.positionen.isEmpty())
            return;
        if (CheckBox1->isChecked())
            d.anlagen = spiegelanlagen(C1->books(), jahr());
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return;
    }
    // Step 2:
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    // Step 3:
    d.einzelnachweis = CheckBox1->isChecked();
    d.rechterRand = UpDown2->value();
    d.jahrtext = ListBox1->currentItem() ? ListBox1->currentItem()->text() : QString();
    d.startmonat = startmonat();
    d.waehrung = waehrung;
    d.faktor = waehrungsfaktor;
    d.kopfzeile = datamodule::D_C1->getkopfzeile();
    d.name1 = datamodule::D_C1->getname1();
    RW.setCurrentPage(UpDown1->value());
    // At least 1, so that the selector's maximum never falls below its minimum of 1.
    const int seiten = std::max(1, assets::anlagenspiegeldrucken(RW, d));
    // Step 4:
    if (RW.Destination() == report::dPreview && RW.CurrentPage() > seiten) {
        // With page 7 selected and only 4 pages left, page 4 is laid out in a second pass. This is
        // limited to the preview, so a print is not sent twice.
        RW.setCurrentPage(seiten);
        assets::anlagenspiegeldrucken(RW, d);
    }
    {
        // Lowering the maximum pulls a larger value down with it, here from 7 to 4. Unblocked,
        // that would emit valueChanged and enter this method again.
        const QSignalBlocker still(UpDown1);
        UpDown1->setMaximum(seiten);
    }
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
}

void TH1::done(int result)
{
    // An error on closing the query is dropped, so that it cannot keep the window from closing.
    try {
        B1->Query1.close();
    } catch (const db::DbError &) {
    }
    Druckfenster::done(result);
}

void TH1::resizeEvent(QResizeEvent *event)
{
    Druckfenster::resizeEvent(event);
    layout();
}

// The first column of each grid takes five thirteenths of its width, the four others two each.
void TH1::layout()
{
    for (QTableView *grid : {DBGrid1, DBGrid2, DBGrid3}) {
        const int breite = grid->viewport()->width();
        // With a width of 650 the first column gets 250 - 1 = 249 and the others 100 - 1 = 99
        // each, 645 in all; the pixel taken off each column keeps the sum below the viewport's
        // width.
        grid->setColumnWidth(0, routines::anteilganz(breite, 13, 5) - 1);
        for (int c = 1; c < 5; ++c)
            grid->setColumnWidth(c, routines::anteilganz(breite, 13, 2) - 1);
    }
}

void anlagenspiegelZeigen(QWidget *besitzer)
{
    // The caption carries the same header line that the schedule prints.
    druckfensterZeigen<TH1>(besitzer, u"Anlagenspiegel - "_s + datamodule::D_C1->getkopfzeile());
}

} // namespace zelto::assets
