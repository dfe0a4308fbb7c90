/*
 * Shows the open items in a grid whose query text is rebuilt from the buttons at every change.
 * `abfragen` is the one way to refresh: it closes the shared query `OPLISTE`, gives it the text
 * from `abfrage`, opens it and sets the column widths again. `showEvent` restores the buttons from
 * the window's tag before the first query, and `done` writes them back. The grid reads through
 * `datenModel_`, which wraps the same query, so the destructor detaches the grid before either
 * goes away.
 */
#include "payments/ui/open_item_list_window.h"

#include "accounts/ui/field_columns_model.h"
#include "accounts/ui/list_window_parts.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/view_texts.h"
#include "core/datamodule/wait_cursor.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "payments/ui/open_item_print_window.h"
#include "platform/db/db_error.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

// These values are combined as bits and stored, so changing one would alter the meaning of tags
// already saved. The default is 1 + 4 + 8 = 13.
constexpr int tagKonto = 1;
constexpr int tagFaelligkeit = 2;
constexpr int tagForderungen = 4;
constexpr int tagVerbindlichkeiten = 8;
constexpr int tagLaufend = 16;
constexpr int tagVorgabe = tagKonto | tagForderungen | tagVerbindlichkeiten;

db::Query &opliste()
{
    return datamodule::D_B1->OPLISTE;
}

} // namespace

TD_Y1::TD_Y1(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_Y1"_s);
    setWindowTitle(u"Liste der offenen Posten"_s);
    // Wraps the shared query itself, so each reopening in `abfragen` changes what the grid shows.
    // The field names listed below must match the columns selected in `abfrage`.
    datenModel_ = std::make_unique<ui::DataSetTableModel>(opliste());
    const int rechts = int(Qt::AlignRight | Qt::AlignVCenter);
    const int links = int(Qt::AlignLeft | Qt::AlignVCenter);
    auto *model = new accounts::FieldColumnsModel(*datenModel_,
                                                  {{u"kunde"_s, u"Konto"_s, rechts},
                                                   {u"bezeichnung"_s, u"Bezeichnung"_s, links},
                                                   {u"verzug"_s, u"Fällig"_s, links},
                                                   {u"offen"_s, u"offener Betrag"_s, rechts},
                                                   {u"ref"_s, u"Referenz"_s, links}},
                                                  this);

    SpeedButton1 = accounts::knopf(this, u"SpeedButton1"_s, u"Konto"_s, true);
    SpeedButton2 = accounts::knopf(this, u"SpeedButton2"_s, u"Fälligkeit"_s, true);
    SpeedButton3 = accounts::knopf(this, u"SpeedButton3"_s, u"Forderungen"_s, true);
    SpeedButton4 = accounts::knopf(this, u"SpeedButton4"_s, u"Verbindlichkeiten"_s, true);
    SpeedButton5 = accounts::knopf(this, u"SpeedButton5"_s, u"lfd. Verrechnung"_s, true);
    // A button group is exclusive by default, so exactly one of the two orders is in force once
    // one has been checked.
    auto *sortierung = new QButtonGroup(this);
    sortierung->addButton(SpeedButton1);
    sortierung->addButton(SpeedButton2);
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName(u"ComboBox4"_s);
    BitBtn2 = accounts::knopf(this, u"BitBtn2"_s, u"Drucken"_s);
    BitBtn2->setToolTip(u"Öffnet Druckdialog"_s);
    auto *BitBtn3 = new QPushButton(u"Schließen"_s, this);
    BitBtn3->setObjectName(u"BitBtn3"_s);
    // Makes the Enter key close the window.
    BitBtn3->setDefault(true);

    auto *kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(u"Sortierung"_s, this));
    kopf->addWidget(SpeedButton1);
    kopf->addWidget(SpeedButton2);
    kopf->addSpacing(16);
    kopf->addWidget(new QLabel(u"Filter"_s, this));
    kopf->addWidget(SpeedButton3);
    kopf->addWidget(SpeedButton4);
    kopf->addWidget(SpeedButton5);
    kopf->addSpacing(16);
    kopf->addWidget(new QLabel(u"Währung"_s, this));
    kopf->addWidget(ComboBox4);
    kopf->addStretch(1);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    accounts::listenraster(*DBGrid1, model, QAbstractItemView::SingleSelection);

    auto *fuss = new QHBoxLayout;
    fuss->addWidget(BitBtn2);
    fuss->addStretch(1);
    fuss->addWidget(BitBtn3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(fuss);

    // `clicked` comes from the user only. `showEvent` can therefore set all five buttons with
    // `setChecked` without starting a query for each.
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5})
        connect(b, &QPushButton::clicked, this, &TD_Y1::abfragen);
    // `activated` is not emitted when the program fills or sets the box. Before the window is
    // visible the choice is only remembered, as `showEvent` runs the query anyway.
    connect(ComboBox4, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || i >= waehrungen_.size())
            return;
        waehrung_ = waehrungen_[i].name;
        waehrungsfaktor = waehrungen_[i].faktor;
        if (isVisible())
            abfragen();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &TD_Y1::drucken);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    resize(860, 560);
}

TD_Y1::~TD_Y1()
{
    // Members are destroyed before the base class deletes the child widgets, so the grid would
    // outlive `datenModel_` and still refer to it.
    DBGrid1->setModel(nullptr);
    // The data module may already be gone when the program ends, so its query is touched only
    // while it exists.
    if (datamodule::D_B1)
        opliste().close();
}

// Show: negligible items removed, the window colour, the currency valid today, the buttons from
// `Tag`, the list.
void TD_Y1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs before the list is read, so that the removed items do not appear in it. A database
    // error is shown, and the window opens with the list all the same.
    try {
        datamodule::D_C1->checkop();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    coreui::applyFensterfarbe(*this);
    accounts::titelInFensterfarbe(*DBGrid1, *this);
    // If no currency comes back, the factor keeps its previous value, which is 1 at first.
    if (const auto w = accounts::waehrungenFuellen(*ComboBox4, waehrungen_)) {
        waehrung_ = w->name;
        waehrungsfaktor = w->faktor;
    }
    // A tag of 0 means that nothing is stored. A stored 6, for example, is 2 + 4: ordered by due
    // date, receivables only.
    const int tag = coreui::formTag(*this) == 0 ? tagVorgabe : coreui::formTag(*this);
    (tag & tagFaelligkeit ? SpeedButton2 : SpeedButton1)->setChecked(true);
    SpeedButton3->setChecked(tag & tagForderungen);
    SpeedButton4->setChecked(tag & tagVerbindlichkeiten);
    SpeedButton5->setChecked(tag & tagLaufend);
    abfragen();
}

void TD_Y1::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    spaltenPlatzieren();
}

void TD_Y1::done(int result)
{
    // Accepting, rejecting and closing the window all pass through here. One of the two order
    // buttons is checked, so the stored value is at least 1 and cannot be mistaken for "nothing
    // stored". Due date with receivables and the running account gives 2 + 4 + 16 = 22.
    coreui::setFormTag(*this, (SpeedButton1->isChecked() ? tagKonto : 0) |
                                  (SpeedButton2->isChecked() ? tagFaelligkeit : 0) |
                                  (SpeedButton3->isChecked() ? tagForderungen : 0) |
                                  (SpeedButton4->isChecked() ? tagVerbindlichkeiten : 0) |
                                  (SpeedButton5->isChecked() ? tagLaufend : 0));
    QDialog::done(result);
}

// Filter: without "lfd. Verrechnung" only invoices; receivables above 0.02, payables below
// -0.02, both, or (neither) only items of exactly 0, which the opening removed. Order by due date
// or by account and due date.
QString TD_Y1::abfrage() const
{
    // The join leaves out items whose account has no row in `k`. The parts added below begin with
    // a space because they are appended directly.
    QString sql = u"select op.kunde, k.bezeichnung, op.verzug, op.offen, op.ref from op, k"
                  u" where k.ktonr=op.kunde"_s;
    // Running account items carry a negative `re`, which this condition excludes.
    if (!SpeedButton5->isChecked())
        sql += u" and op.re >= 0"_s;
    const bool forderungen = SpeedButton3->isChecked();
    const bool verbindlichkeiten = SpeedButton4->isChecked();
    if (forderungen && verbindlichkeiten)
        sql += u" and (op.offen > 0.02 or op.offen < -0.02)"_s;
    else if (forderungen)
        sql += u" and op.offen > 0.02"_s;
    else if (verbindlichkeiten)
        sql += u" and op.offen < -0.02"_s;
    else
        sql += u" and op.offen = 0"_s;
    // Sorting by account still needs the due date as second key, so that the items within one
    // account run from the oldest to the newest.
    sql +=
        SpeedButton2->isChecked() ? u" order by op.verzug"_s : u" order by op.kunde, op.verzug"_s;
    return sql;
}

void TD_Y1::abfragen()
{
    const datamodule::WaitCursor warten;
    try {
        db::Query &q = opliste();
        // The query is closed before its text is replaced, and the display texts are wired anew
        // after each opening. The function handed over reads `waehrungsfaktor` when it is called
        // instead of keeping a copy.
        q.close();
        q.setSql(abfrage());
        q.open();
        datamodule::wireOplisteTexts(q, [this] { return waehrungsfaktor; });
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    // Also reached after an error, so the columns keep their proportions even when the list could
    // not be read.
    spaltenPlatzieren();
}

// The five columns share the grid's width in the proportions 64, 144, 72, 96, 144.
void TD_Y1::spaltenPlatzieren()
{
    // Before the window is shown the viewport does not have its final width. `showEvent` reaches
    // this method through `abfragen`, so nothing is lost by leaving early.
    if (!isVisible())
        return;
    // The shares add up to 520. A viewport of 534 gives w = 520 and widths of 63, 143, 71, 95 and
    // 143. Multiplying before dividing keeps the integer rounding below one pixel per column.
    const int w = DBGrid1->viewport()->width() - 14;
    const int anteile[] = {64, 144, 72, 96, 144};
    for (int i = 0; i < 5; ++i)
        DBGrid1->setColumnWidth(i, w * anteile[i] / 520 - 1);
}

void TD_Y1::drucken()
{
    {
        // The inner block destroys the print window before the list is queried again. Its settings
        // are applied before it is shown and stored after it closes, while it still exists.
        TD_Y3 druck(this);
        coreui::sset(druck);
        druck.exec();
        coreui::sstore(druck);
    }
    abfragen();
}

} // namespace zelto::payments
