// Creation, orders, search, setting up, print and hand-over of the standard chart window.

#include "accounts/ui/standard_chart_window.h"

#include "accounts/ui/field_columns_model.h"
#include "accounts/ui/list_window_parts.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/wait_cursor.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/query.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_messages.h"
#include "report/report_works.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// Dereferenced without a test: the client data module has to exist before the window is created
// and as long as it is used.
datamodule::TD_C1 &c1()
{
    return *datamodule::D_C1;
}

// The query belongs to `D_B1`, not to the window, which opens it anew for each order and closes it
// at the end.
db::Query &query2()
{
    return datamodule::D_B1->QUERY2;
}

} // namespace

// Creation: the widgets; the list of the client's chart without an order.
TD_Q1::TD_Q1(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_Q1"_s);
    setWindowTitle(u"Standardkonten"_s);
    // Read once, because it picks the position column "ea" or "bp" both for the grid and for the
    // rows in `zeilen_`; the two have to agree.
    ea_ = c1().isEA();
    datenModel_ = std::make_unique<ui::DataSetTableModel>(query2());
    // The order of these four columns is also the one `spaltenPlatzieren` sets its widths by.
    model_ = new FieldColumnsModel(
        *datenModel_,
        {{u"nr"_s, u"Konto-Nr."_s, int(Qt::AlignRight | Qt::AlignVCenter)},
         {u"text"_s, u"Bezeichnung"_s, int(Qt::AlignLeft | Qt::AlignVCenter)},
         {ea_ ? u"ea"_s : u"bp"_s, u"BilPos"_s, int(Qt::AlignRight | Qt::AlignVCenter)},
         {u"ust"_s, u"Umsatzsteuerautomatik"_s, int(Qt::AlignLeft | Qt::AlignVCenter)}},
        this);
    // Needs `model_`, which it puts into the grid and whose selection it connects to.
    bauen();
    const QString name = kontenrahmenname(c1().getkr());
    if (!name.isEmpty())
        setWindowTitle(name);
    abfragen(Kontenplanordnung::Ohne);
    D_Q1 = this;
}

TD_Q1::~TD_Q1()
{
    // Cleared only if it still points here; another instance may have entered itself since.
    if (D_Q1 == this)
        D_Q1 = nullptr;
    DBGrid1->setModel(nullptr);
    // The data module can be gone before the window, and the query with it.
    if (datamodule::D_B1)
        query2().close();
}

void TD_Q1::bauen()
{
    auto *layout = new QVBoxLayout(this);
    auto *kopf = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    // Kept as a member because `ordnen` takes it off the box for the name order and puts it back
    // for the others.
    nurZiffern_ = new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), this);
    Edit1->setValidator(nurZiffern_);
    connect(Edit1, &QLineEdit::textChanged, this, &TD_Q1::suchen);
    kopf->addWidget(new QLabel(u"Finde"_s, this));
    kopf->addWidget(Edit1, 1);
    SpeedButton1 = knopf(this, u"SpeedButton1"_s, u"Kontonr."_s, true);
    SpeedButton2 = knopf(this, u"SpeedButton2"_s, u"Bezeichnung"_s, true);
    SpeedButton3 = knopf(this, u"SpeedButton3"_s, u"Bilanzpos."_s, true);
    auto *gruppe = new QButtonGroup(this);
    const std::pair<QPushButton *, Kontenplanordnung> ordnungen[] = {
        {SpeedButton1, Kontenplanordnung::Kontonr},
        {SpeedButton2, Kontenplanordnung::Bezeichnung},
        {SpeedButton3, Kontenplanordnung::Bilanzpos}};
    for (const auto &[button, o] : ordnungen) {
        gruppe->addButton(button);
        kopf->addWidget(button);
        // The lambda outlives the loop and captures a plain copy of the order.
        const Kontenplanordnung ordnung = o;
        connect(button, &QPushButton::clicked, this, [this, ordnung] { ordnen(ordnung); });
    }
    // Checking a button in code emits no `clicked`, so no query runs here.
    SpeedButton1->setChecked(true);
    layout->addLayout(kopf);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    listenraster(*DBGrid1, model_, QAbstractItemView::ExtendedSelection);
    // Carries the grid's current row over to the data model. The comparison skips moves that
    // `zeileSetzen` has already made there. The connection has to follow `listenraster`, since a
    // view gets a new selection model with its model.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &aktuell) {
                if (aktuell.isValid() && aktuell.row() != datenModel_->currentRow())
                    datenModel_->setCurrentRow(aktuell.row());
            });
    layout->addWidget(DBGrid1, 1);

    auto *fuss = new QHBoxLayout;
    auto *Button1 = knopf(this, u"Button1"_s, u"Einrichten"_s);
    connect(Button1, &QPushButton::clicked, this, &TD_Q1::einrichten);
    auto *Button2 = knopf(this, u"Button2"_s, u"Alle einrichten"_s);
    connect(Button2, &QPushButton::clicked, this, &TD_Q1::alleEinrichten);
    Button3 = knopf(this, u"Button3"_s, u"Drucken"_s);
    connect(Button3, &QPushButton::clicked, this, &TD_Q1::drucken);
    auto *Button4 = knopf(this, u"Button4"_s, u"Schließen"_s);
    Button4->setDefault(true);
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton *b : {Button1, Button2, Button3})
        fuss->addWidget(b);
    fuss->addStretch(1);
    fuss->addWidget(Button4);
    layout->addLayout(fuss);
    resize(720, 560);
}

// The query in `ordnung`, the rows read for search and print, the first row current.
void TD_Q1::abfragen(Kontenplanordnung ordnung)
{
    ordnung_ = ordnung;
    // Emptied before the query: if that fails, search, set-up and hand-over find no rows and do
    // nothing.
    zeilen_.clear();
    try {
        db::Query &q = query2();
        standardkontenAbfragen(q, c1().getkr(), ea_, ordnung);
        // Keeps the attached controls from following the cursor through the whole result.
        q.disableControls();
        // Entry i of `zeilen_` is row i of the grid; search, set-up and hand-over all index by
        // this.
        for (q.first(); !q.eof(); q.next())
            zeilen_.push_back({q.fieldByName(u"nr"_s).asInteger(),
                               q.fieldByName(u"text"_s).asString(),
                               q.fieldByName(ea_ ? u"ea"_s : u"bp"_s).asInteger(),
                               q.fieldByName(u"ust"_s).asInteger()});
        q.first();
        q.enableControls();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    if (!zeilen_.empty())
        zeileSetzen(0);
}

void TD_Q1::ordnen(Kontenplanordnung ordnung)
{
    // Stores the order under the number that `showEvent` reads back through `formTag`.
    coreui::setFormTag(*this, int(ordnung));
    // Only digits are typed, except in name order.
    Edit1->setValidator(ordnung == Kontenplanordnung::Bezeichnung ? nullptr : nurZiffern_);
    {
        // Cleared silently, because `textChanged` would start a search in the old rows under the
        // old order.
        const QSignalBlocker stumm(Edit1);
        Edit1->clear();
    }
    abfragen(ordnung);
}

int TD_Q1::aktuelleZeile() const
{
    return datenModel_->currentRow();
}

void TD_Q1::zeileSetzen(int zeile)
{
    // Rows out of range are ignored, so a search result of that kind leaves the current row where
    // it is.
    if (zeile < 0 || zeile >= model_->rowCount())
        return;
    datenModel_->setCurrentRow(zeile);
    DBGrid1->setCurrentIndex(model_->index(zeile, 0));
    DBGrid1->scrollTo(model_->index(zeile, 0));
}

// Search: in name order by the beginning of the name; otherwise by the number or position, from
// the last row backwards.
void TD_Q1::suchen(const QString &text)
{
    if (zeilen_.empty())
        return;
    if (ordnung_ == Kontenplanordnung::Bezeichnung) {
        QStringList namen;
        namen.reserve(qsizetype(zeilen_.size()));
        for (const Kontenplanzeile &z : zeilen_)
            namen << z.text;
        zeileSetzen(zeileZumNamen(namen, text));
        return;
    }
    bool zahl = false;
    // Blanks are dropped, so "8 400" searches for 8400. An empty box is no number and leaves the
    // row alone.
    const qint64 wert = QString(text).remove(u' ').toLongLong(&zahl);
    if (!zahl)
        return;
    std::vector<qint64> schluessel;
    schluessel.reserve(zeilen_.size());
    for (const Kontenplanzeile &z : zeilen_)
        schluessel.push_back(ordnung_ == Kontenplanordnung::Bilanzpos ? z.position : z.nr);
    zeileSetzen(zeileZurNummer(schluessel, wert));
}

// Sets up the selected rows or, with none selected, the current one.
void TD_Q1::einrichten()
{
    QList<int> nummern;
    const QModelIndexList gewaehlt = DBGrid1->selectionModel()->selectedRows();
    for (const QModelIndex &i : gewaehlt) {
        if (i.row() < int(zeilen_.size()))
            nummern << zeilen_[size_t(i.row())].nr;
    }
    const int aktuell = aktuelleZeile();
    if (nummern.isEmpty() && aktuell >= 0 && aktuell < int(zeilen_.size()))
        nummern << zeilen_[size_t(aktuell)].nr;
    einrichtenVon(nummern);
}

void TD_Q1::alleEinrichten()
{
    QList<int> nummern;
    nummern.reserve(qsizetype(zeilen_.size()));
    for (const Kontenplanzeile &z : zeilen_)
        nummern << z.nr;
    einrichtenVon(nummern);
}

void TD_Q1::einrichtenVon(const QList<int> &nummern)
{
    if (nummern.isEmpty())
        return;
    try {
        // Lives inside the `try`, so the wait cursor has ended before an error message is shown.
        const datamodule::WaitCursor warten;
        standardkontenEinrichten(c1(), nummern);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
        // Refused by the account rules; nothing of the run was kept.
    }
}

void TD_Q1::drucken()
{
    // The 4 matches the one given to `druckerzeigen`, so the button's hint and the print refer to
    // the same printer choice.
    if (!coreui::druckvorbereiten(*Button3, 4))
        return;
    report::TReportWorks rw(this);
    rw.setDestination(report::dPrinter);
    // Prints from `zeilen_` and not from the query, so the paper follows the order on the screen.
    // The last argument is true in number order only.
    standardkontenDrucken(rw, c1(), zeilen_, c1().getkr(), ordnung_ == Kontenplanordnung::Kontonr);
}

// On a window already visible `show()` brings no `showEvent`, so list, order and `uebergabeZeile_`
// stay as they are and only the caller changes.
void TD_Q1::oeffnen(QObject *caller)
{
    aufrufer = caller;
    show();
    raise();
    activateWindow();
}

// Show: on the first one the list takes the order of the stored `Tag` (number order without
// one); every time the window colour, the printer of the list prints as the hint of "Drucken", and
// the row shown is the one a hand-over compares with.
void TD_Q1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (ersteAnzeige_) {
        ersteAnzeige_ = false;
        // 2 gives name order and 3 position order; every other value, 0 included, falls back to
        // number order.
        const int tag = coreui::formTag(*this);
        const Kontenplanordnung ordnung = tag == 2   ? Kontenplanordnung::Bezeichnung
                                          : tag == 3 ? Kontenplanordnung::Bilanzpos
                                                     : Kontenplanordnung::Kontonr;
        (ordnung == Kontenplanordnung::Bezeichnung ? SpeedButton2
         : ordnung == Kontenplanordnung::Bilanzpos ? SpeedButton3
                                                   : SpeedButton1)
            ->setChecked(true);
        // Called explicitly because `setChecked` triggers no `clicked`.
        ordnen(ordnung);
    }
    coreui::applyFensterfarbe(*this);
    titelInFensterfarbe(*DBGrid1, *this);
    coreui::druckerzeigen(*Button3, 4);
    // Has to come after `ordnen`, which makes the first row current; taken earlier, the reordering
    // itself could pass for a choice by the user.
    uebergabeZeile_ = aktuelleZeile();
    spaltenPlatzieren();
}

void TD_Q1::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    spaltenPlatzieren();
}

bool TD_Q1::event(QEvent *event)
{
    // Leaving the window is what hands the account over; the event still goes on to `QDialog`.
    if (event->type() == QEvent::WindowDeactivate)
        uebergeben();
    return QDialog::event(event);
}

// The current row's account to the caller, when the user moved to it since the window was shown
// or since the last hand-over. The main window takes it only into a row being entered.
void TD_Q1::uebergeben()
{
    // Shown on row 0, moved to row 5 and left, the window posts the number of row 5 once; leaving
    // it again on row 5 posts nothing.
    datamodule::JournalMainWindow *hauptfenster = datamodule::journalMainWindow();
    const int zeile = aktuelleZeile();
    if (!aufrufer || zeile == uebergabeZeile_ || zeile < 0 || zeile >= int(zeilen_.size()))
        return;
    // Noted before the caller is activated, so that a further deactivation finds the same row and
    // stops above.
    uebergabeZeile_ = zeile;
    const bool haupt = hauptfenster && aufrufer == hauptfenster->messageTarget();
    ui::postWindowMessage(aufrufer, datamodule::WM_KONTOWAHL, zeilen_[size_t(zeile)].nr,
                          haupt ? datamodule::kontowahlNurNeueZeile : 0);
    // A caller that is no widget still gets the message but cannot be brought to the front.
    if (auto *fenster = qobject_cast<QWidget *>(aufrufer.data())) {
        fenster->raise();
        fenster->activateWindow();
    }
}

// Number, position and VAT columns as wide as their contents need; the name takes the rest.
void TD_Q1::spaltenPlatzieren()
{
    // Resizes before the first show are skipped; `showEvent` catches up on them.
    if (!isVisible())
        return;
    const QFontMetrics fm(DBGrid1->font());
    const int nr = fm.horizontalAdvance(u"Konto-Nr."_s) + 4 + 16;
    const int pos = fm.horizontalAdvance(u"999999"_s) + 4 + 16;
    const int ust = fm.horizontalAdvance(u"Umsatzsteuerautomatik"_s) + 4 + 16;
    DBGrid1->setColumnWidth(0, nr);
    DBGrid1->setColumnWidth(2, pos);
    DBGrid1->setColumnWidth(3, ust);
    // With a viewport of 700 and fixed columns of 80, 60 and 160 the name gets 397; at 300 the
    // rest would be -3, and the minimum of 60 applies.
    DBGrid1->setColumnWidth(1, std::max(60, DBGrid1->viewport()->width() - nr - pos - ust - 3));
}

} // namespace zelto::accounts
