/*
 * Edits the VAT settings of a client in one modal dialog: rates, procedure history, tax cases with
 * their accounts, and the § 13b switch. The four data sets belong to the journal data module; the
 * constructor opens them and wraps them in models for the grids. Moving between rows, grids and
 * kinds of rate stores pending edits on the way, and every way of closing runs through
 * speichern(), which can refuse. closed_ silences the handlers while the data sets are being let
 * go, and beendet_ records that saving is complete and the sets are closed.
 */
#include "vat/ui/vat_settings_window.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/vat_table_rules.h"
#include "core/routines/dates.h"
#include "core/ui/entry_popup_menu.h"
#include "core/ui/period_edits.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "platform/db/table.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_messages.h"
#include "report/report_works.h"
#include "vat/ui/choice_list_delegate.h"
#include "vat/vat_settings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::vat {

namespace {

// The class name (the window's object name) and the caption of each country's dialog.
std::pair<QString, QString> name(TD_H2::Land land)
{
    // Germany leaves the switch and takes the return at the end, so the function returns a pair on
    // every path.
    switch (land) {
    case TD_H2::Land::Oesterreich:
        return {u"TD_H2A"_s, u"Umsatzsteuereinstellungen (Österreich)"_s};
    case TD_H2::Land::Schweiz:
        return {u"TD_H2C"_s, u"Umsatzsteuereinstellungen (Schweiz)"_s};
    case TD_H2::Land::Deutschland:
        break;
    }
    return {u"TD_H2D"_s, u"Umsatzsteuereinstellungen (Deutschland)"_s};
}

// A view does not take ownership of its model; the models belong to the dialog's own members, so
// grids and models have to be separated before the data sets are closed.
QTableView *raster(QWidget *parent, const QString &name, ui::DataSetTableModel *model)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

// Only the named fields are columns, in this order, with these titles.
void spalten(QTableView &grid, const QList<std::pair<QString, QString>> &felder)
{
    // The cast holds only for grids made by raster(); the QTableWidget of the procedure history
    // must not be passed here.
    auto *model = static_cast<ui::DataSetTableModel *>(grid.model());
    for (int c = 0; c < model->columnCount(); ++c)
        grid.setColumnHidden(c, true);
    int sichtbar = 0;
    for (const auto &[feld, titel] : felder) {
        for (int c = 0; c < model->columnCount(); ++c) {
            db::Field &f = model->fieldAt(c);
            if (f.fieldName().compare(feld, Qt::CaseInsensitive) != 0)
                continue;
            f.setDisplayLabel(titel);
            grid.setColumnHidden(c, false);
            // moveSection() works with visual positions, while c is the logical column. In DBGrid4
            // "Konto" goes to position 0 and "bez" to position 1, whatever their order in the
            // table; ersteSpalte() and spaltenPlatzieren() rely on this.
            grid.horizontalHeader()->moveSection(grid.horizontalHeader()->visualIndex(c),
                                                 sichtbar++);
        }
    }
}

// The first visible column.
int ersteSpalte(const QTableView &grid)
{
    // This holds only after spalten() has moved the shown fields to the front; before that,
    // position 0 may be a hidden column.
    return grid.horizontalHeader()->logicalIndex(0);
}

bool liegtIn(const QWidget *w, const QWidget *in)
{
    // A null widget, as Qt reports when the focus leaves the application, lies nowhere.
    // isAncestorOf() covers only widgets of the same window, so a message box does not count even
    // if the dialog is its parent.
    return w && (w == in || in->isAncestorOf(w));
}

} // namespace

// Runs a data set action and tells whether it went through. A database error is shown to the user,
// an Abort ends the action silently, and both give false; other exceptions pass on to the caller.
template <typename F> bool TD_H2::sicher(F &&f)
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

TD_H2::TD_H2(Land land, datamodule::TD_C1 &c1, datamodule::TD_B1 &b1, QWidget *parent)
    : QDialog(parent), land_(land), c1_(c1), b1_(b1)
{
    setObjectName(name(land).first);
    setWindowTitle(name(land).second);
    // Has to come before bauen(), which puts the models created here into the grids and reads
    // their columns.
    datenmengenOeffnen();
    bauen();
    // Cleared last, because the handlers that test it reach into both the open data sets and the
    // finished controls.
    closed_ = false;
}

TD_H2::~TD_H2()
{
    // The data sets stay with the journal data module; the grids let go of them first.
    for (QTableView *grid : {DBGrid1, DBGrid2, DBGrid3, DBGrid4})
        grid->setModel(nullptr);
    // speichern() sets beendet_ once it has closed the data sets itself. This branch serves a
    // dialog destroyed without that: edits still pending are dropped, not stored.
    if (!beendet_) {
        closed_ = true;
        for (db::Table *t : {&b1_.USTST, &b1_.USTSAKTN, &b1_.USTBMKTN, &b1_.USTCASES}) {
            if (t->active() && t->state() != db::DataSetState::Browse)
                t->cancel();
            t->close();
        }
    }
}

// Opening: the four data sets, the rates of the standard kind, the cases from the first.
void TD_H2::datenmengenOeffnen()
{
    // Kind 1 matches the button that saetzeBauen() checks at the start; satzartWaehlen() later
    // reads Tag to find the button of the kind in force.
    b1_.vatTables().Tag = 1;
    // fallAnzeigen() narrows this table to one case by a range, and the table is shared, so it
    // starts here without one.
    b1_.USTSAKTN.cancelRange();
    for (db::Table *t : {&b1_.USTST, &b1_.USTCASES, &b1_.USTBMKTN, &b1_.USTSAKTN})
        t->open();
    saetze_ = std::make_unique<ui::DataSetTableModel>(b1_.USTST);
    faelle_ = std::make_unique<ui::DataSetTableModel>(b1_.USTCASES);
    steuerkonten_ = std::make_unique<ui::DataSetTableModel>(b1_.USTSAKTN);
    schluesselkonten_ = std::make_unique<ui::DataSetTableModel>(b1_.USTBMKTN);
}

void TD_H2::bauen()
{
    auto *links = new QVBoxLayout;
    links->addWidget(saetzeBauen(), 3);
    CheckBox1 =
        new QCheckBox(land_ == Land::Deutschland ? u"§ 13b (2,4) UStG (Baugewerbe) anwenden?"_s
                                                 : u"§ 13b(1,1,4) UStG (Baugewerbe) anwenden?"_s,
                      this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    links->addWidget(CheckBox1);
    links->addWidget(verfahrenBauen(), 2);

    auto *oben = new QHBoxLayout;
    oben->addLayout(links, 2);
    oben->addWidget(faelleBauen(), 3);

    auto *fuss = new QHBoxLayout;
    if (land_ == Land::Deutschland) {
        BitBtnReset = new QPushButton(u"Reset"_s, this);
        BitBtnReset->setObjectName(u"BitBtnReset"_s);
        // Push buttons in a QDialog are auto-default: Enter in an edit would press one of them.
        // This is switched off for the buttons here, so Enter in the tax account only finishes the
        // entry.
        BitBtnReset->setAutoDefault(false);
        QPalette rot = BitBtnReset->palette();
        rot.setColor(QPalette::ButtonText, Qt::red);
        BitBtnReset->setPalette(rot);
        connect(BitBtnReset, &QPushButton::clicked, this, &TD_H2::zuruecksetzen);
        fuss->addWidget(BitBtnReset);
    }
    fuss->addStretch(1);
    BitBtnDrucken = new QPushButton(u"Drucken"_s, this);
    BitBtnDrucken->setObjectName(u"BitBtnDrucken"_s);
    BitBtnDrucken->setAutoDefault(false);
    connect(BitBtnDrucken, &QPushButton::clicked, this, &TD_H2::drucken);
    BitBtnSchliessen = new QPushButton(u"Schließen"_s, this);
    BitBtnSchliessen->setObjectName(u"BitBtnSchliessen"_s);
    BitBtnSchliessen->setAutoDefault(false);
    connect(BitBtnSchliessen, &QPushButton::clicked, this, &QDialog::accept);
    fuss->addWidget(BitBtnDrucken);
    fuss->addWidget(BitBtnSchliessen);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addLayout(fuss);
    spaltenBeschriften();

    // Leaving a grid stores its pending edit; a message box is no place in the dialog.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *alt, QWidget *neu) {
        // Nothing is stored when the focus goes outside the dialog. Otherwise the error box of a
        // failed post would take the focus and set off the next post.
        if (closed_ || !liegtIn(neu, this))
            return;
        // The cases are not in this list, because their explanation and account are stored by
        // fallUebernehmen().
        const std::pair<QTableView *, db::Table *> grids[] = {
            {DBGrid1, &b1_.USTST}, {DBGrid3, &b1_.USTSAKTN}, {DBGrid4, &b1_.USTBMKTN}};
        for (const auto &[grid, daten] : grids) {
            // A cell editor lies inside its grid, so moving between the two does not count as
            // leaving.
            if (liegtIn(alt, grid) && !liegtIn(neu, grid))
                sicher([d = daten] { d->post(); });
        }
    });
    resize(1040, 660);
}

QWidget *TD_H2::saetzeBauen()
{
    auto *bereich = new QWidget(this);
    auto *layout = new QVBoxLayout(bereich);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *knoepfe = new QGridLayout;
    SatzartKnoepfe = new QButtonGroup(this);
    int i = 0;
    for (const Satzart &s : satzarten()) {
        auto *knopf = new QPushButton(s.knopf, bereich);
        knopf->setObjectName(u"SpeedButton"_s + QString::number(i + 1));
        knopf->setCheckable(true);
        knopf->setAutoDefault(false);
        // The button's id is the kind itself, not its running number, and idClicked hands it to
        // satzartWaehlen(). Only the place and the object name follow i: the fifth button, i = 4,
        // is SpeedButton5 in row 1, column 1.
        SatzartKnoepfe->addButton(knopf, s.art);
        knoepfe->addWidget(knopf, i / 3, i % 3);
        ++i;
    }
    // button() looks up the id, so satzarten() must contain an entry whose art is 1.
    SatzartKnoepfe->button(1)->setChecked(true);
    connect(SatzartKnoepfe, &QButtonGroup::idClicked, this, &TD_H2::satzartWaehlen);
    layout->addLayout(knoepfe);

    DBGrid1 = raster(bereich, u"DBGrid1"_s, saetze_.get());
    DBGrid1->installEventFilter(this);
    connect(saetze_.get(), &ui::DataSetTableModel::editFailed, this,
            [](const QString &meldung) { ui::showError(meldung); });
    coreui::eintragMenueAnhaengen(*DBGrid1, b1_.USTST);
    layout->addWidget(DBGrid1, 1);
    return bereich;
}

// The procedure history: dates typed in, the procedure chosen from the list that is kept open on
// the current row's cell.
QWidget *TD_H2::verfahrenBauen()
{
    const bool deutsch = land_ == Land::Deutschland;
    StringGrid1 = new QTableWidget(0, 2, this);
    StringGrid1->setObjectName(u"StringGrid1"_s);
    StringGrid1->setHorizontalHeaderLabels(deutsch ? QStringList{u"Ab"_s, u"USt-Verfahren"_s}
                                                   : QStringList{u"Gültig ab"_s, u"Verfahren"_s});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setItemDelegateForColumn(
        1, new ChoiceListDelegate(datamodule::VatTableRules::verfahrensauswahl(), StringGrid1));
    // Rows are as high as a combo box, so that the list kept open in the current row fits into its
    // cell.
    const int zeilenhoehe = QComboBox().sizeHint().height();
    StringGrid1->verticalHeader()->setDefaultSectionSize(zeilenhoehe);
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int zeile, int, int alteZeile) {
                // Only a change of row moves the open list; going from the date to the procedure
                // in the same row leaves it in place.
                if (alteZeile >= 0 && alteZeile != zeile)
                    StringGrid1->closePersistentEditor(StringGrid1->item(alteZeile, 1));
                verfahrensauswahlSetzen(zeile);
            });
    // Other countries get the grid without rows and without the menu, and speichern() accordingly
    // neither checks nor writes a history for them.
    if (!deutsch)
        return StringGrid1;

    for (const Verfahrenszeile &z : verfahrenLesen(c1_)) {
        const int zeile = StringGrid1->rowCount();
        StringGrid1->insertRow(zeile);
        StringGrid1->setItem(zeile, 0, new QTableWidgetItem(z.datum));
        StringGrid1->setItem(zeile, 1, new QTableWidgetItem(z.verfahren));
    }
    auto *menu = new QMenu(StringGrid1);
    menu->setObjectName(u"PopupMenu1"_s);
    QAction *hinzufuegen = menu->addAction(u"Eintrag hinzufügen"_s);
    hinzufuegen->setObjectName(u"Eintraghinzufuegen1"_s);
    connect(hinzufuegen, &QAction::triggered, this, &TD_H2::verfahrenHinzufuegen);
    QAction *loeschen = menu->addAction(u"Eintrag löschen"_s);
    loeschen->setObjectName(u"Eintragloeschen1"_s);
    connect(loeschen, &QAction::triggered, this, &TD_H2::verfahrenLoeschen);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGrid1, &QWidget::customContextMenuRequested, menu, [this, menu](const QPoint &p) {
        // The position arrives in viewport coordinates, so it is the viewport that has to map it;
        // the grid itself would be off by its header.
        menu->popup(StringGrid1->viewport()->mapToGlobal(p));
    });
    return StringGrid1;
}

QWidget *TD_H2::faelleBauen()
{
    auto *bereich = new QWidget(this);
    auto *layout = new QVBoxLayout(bereich);
    layout->setContentsMargins(0, 0, 0, 0);
    DBGrid2 = raster(bereich, u"DBGrid2"_s, faelle_.get());
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &aktuell) {
                // The row is already current when the selection merely follows the data set, and
                // then there is nothing to do.
                if (closed_ || !aktuell.isValid() || aktuell.row() == faelle_->currentRow())
                    return;
                // Has to come before the move: fallUebernehmen() writes into the current record,
                // which here is still the case being left.
                fallUebernehmen();
                if (!sicher([&] { faelle_->setCurrentRow(aktuell.row()); })) {
                    // The data set could not move, so the selection goes back to its row, with
                    // signals blocked to keep this handler from running for the correction.
                    const QSignalBlocker stumm(DBGrid2->selectionModel());
                    DBGrid2->setCurrentIndex(
                        faelle_->index(faelle_->currentRow(), aktuell.column()));
                }
            });
    connect(faelle_.get(), &ui::DataSetTableModel::currentRowChanged, this, &TD_H2::fallAnzeigen);
    layout->addWidget(DBGrid2, 3);

    DBMemo1 = new QPlainTextEdit(bereich);
    DBMemo1->setObjectName(u"DBMemo1"_s);
    // A plain text edit has no editingFinished signal, so eventFilter() watches for the loss of
    // focus to store the explanation.
    DBMemo1->installEventFilter(this);
    layout->addWidget(DBMemo1, 1);

    auto *konto = new QHBoxLayout;
    Label1 = new QLabel(u"Steuerkonto"_s, bereich);
    DBEdit1 = new QLineEdit(bereich);
    DBEdit1->setObjectName(u"DBEdit1"_s);
    Label1->setBuddy(DBEdit1);
    connect(DBEdit1, &QLineEdit::editingFinished, this, &TD_H2::fallUebernehmen);
    konto->addWidget(Label1);
    konto->addWidget(DBEdit1, 1);
    layout->addLayout(konto);

    auto *unten = new QHBoxLayout;
    DBGrid3 = raster(bereich, u"DBGrid3"_s, steuerkonten_.get());
    connect(steuerkonten_.get(), &ui::DataSetTableModel::editFailed, this,
            [](const QString &meldung) { ui::showError(meldung); });
    unten->addWidget(DBGrid3, 1);
    auto *schluessel = new QVBoxLayout;
    Label2 = new QLabel(u"Schlüsselkonten"_s, bereich);
    schluessel->addWidget(Label2);
    DBGrid4 = raster(bereich, u"DBGrid4"_s, schluesselkonten_.get());
    connect(schluesselkonten_.get(), &ui::DataSetTableModel::editFailed, this,
            [](const QString &meldung) { ui::showError(meldung); });
    coreui::eintragMenueAnhaengen(*DBGrid4, b1_.USTBMKTN);
    schluessel->addWidget(DBGrid4, 1);
    unten->addLayout(schluessel, 1);
    layout->addLayout(unten, 2);
    return bereich;
}

void TD_H2::spaltenBeschriften()
{
    spalten(*DBGrid1, {{u"Ab"_s, u"Gültig ab"_s}, {u"Satz"_s, u"Satz (%)"_s}});
    spalten(*DBGrid2, {{u"UStFall"_s, u"Umsatzsteuerfall"_s}});
    spalten(*DBGrid3, {{u"satz"_s, u"Für Steuersatz von"_s}, {u"Konto"_s, u"Steuerkonto"_s}});
    spalten(*DBGrid4, {{u"Konto"_s, u"Konto"_s}, {u"bez"_s, u"Bezeichnung"_s}});
    // In both lists only the account can be typed; the rate and the name are there for
    // orientation.
    b1_.USTSAKTN.fieldByName(u"satz"_s).readOnly = true;
    b1_.USTBMKTN.fieldByName(u"bez"_s).readOnly = true;
}

void TD_H2::satzartWaehlen(int art)
{
    // The row being typed belongs to the kind still shown, so it is stored before the switch. If
    // that fails, Tag still holds the old kind and its button is checked again.
    if (!sicher([this] { b1_.USTST.post(); })) {
        const QSignalBlocker stumm(SatzartKnoepfe);
        SatzartKnoepfe->button(b1_.vatTables().Tag)->setChecked(true);
        return;
    }
    b1_.vatTables().setTag(art);
}

// The case's tax account: one account in the edit, or the grid of the accounts per rate of the
// case or of the case it refers to; its key accounts when its rate slot has them.
void TD_H2::fallAnzeigen()
{
    if (closed_)
        return;
    db::Table &faelle = b1_.USTCASES;
    const bool leer = faelle.isEmpty();
    // Without any case the numbers count as 0 and the texts as empty, and no field of a missing
    // record is read.
    const int schl = leer ? 0 : faelle.fieldByName(u"Schl"_s).asInteger();
    const int ustkonto = leer ? 0 : faelle.fieldByName(u"UStKonto"_s).asInteger();
    {
        const QSignalBlocker stumm(DBMemo1);
        DBMemo1->setPlainText(leer ? QString() : faelle.fieldByName(u"Erläuterung"_s).asString());
    }
    // A value is the number of the case whose accounts are listed, and no value means a single
    // account. The range from that number to itself leaves just the rows of that case.
    const std::optional<int> listenfall = steuerkontenFall(schl, ustkonto);
    DBEdit1->setVisible(!listenfall);
    Label1->setVisible(!listenfall);
    DBGrid3->setVisible(bool(listenfall));
    if (listenfall) {
        b1_.USTSAKTN.setRange({*listenfall}, {*listenfall});
        b1_.USTSAKTN.last();
        DBGrid3->setCurrentIndex(
            steuerkonten_->index(steuerkonten_->currentRow(), ersteSpalte(*DBGrid3)));
    } else {
        DBEdit1->setText(leer ? QString() : faelle.fieldByName(u"UStKonto"_s).displayText());
    }
    const bool schluessel = !leer && hatSchluesselkonten(faelle.fieldByName(u"Satz"_s).asInteger());
    DBGrid4->setVisible(schluessel);
    Label2->setVisible(schluessel);
    // The selection follows the data set without a signal, so that showing a case does not start
    // the row change handler in faelleBauen().
    if (DBGrid2->currentIndex().row() != faelle_->currentRow()) {
        const QSignalBlocker stumm(DBGrid2->selectionModel());
        DBGrid2->setCurrentIndex(faelle_->index(faelle_->currentRow(), ersteSpalte(*DBGrid2)));
    }
}

// The explanation and the tax account typed for the current case are stored together, so that
// the redisplay after storing one loses nothing of the other.
void TD_H2::fallUebernehmen()
{
    db::Table &faelle = b1_.USTCASES;
    if (closed_ || faelle.isEmpty())
        return;
    db::Field &erlaeuterung = faelle.fieldByName(u"Erläuterung"_s);
    db::Field &ustkonto = faelle.fieldByName(u"UStKonto"_s);
    const QString text = DBMemo1->toPlainText();
    const QString konto = DBEdit1->text().trimmed();
    // A hidden edit must not count: while the grid of accounts is shown, it still holds the text
    // of a case displayed earlier, which would otherwise be stored with this one.
    const bool kontoGeaendert = DBEdit1->isVisible() && konto != ustkonto.displayText();
    std::optional<int> neuesKonto;
    if (kontoGeaendert) {
        bool zahl = false;
        neuesKonto = konto.toInt(&zahl);
        // An empty entry is no number either and is refused if an account was shown before. Only
        // the account is put back; a changed explanation is still stored below.
        if (!zahl) {
            ui::showError(u"„"_s + konto + u"“ ist keine Kontonummer."_s);
            DBEdit1->setText(ustkonto.displayText());
            neuesKonto.reset();
        }
    }
    // Without a change the data set is not put into edit mode, so merely walking through the cases
    // writes nothing.
    if (text == erlaeuterung.asString() && !neuesKonto)
        return;
    sicher([&] {
        faelle.edit();
        erlaeuterung.setAsString(text);
        if (neuesKonto)
            ustkonto.setAsInteger(*neuesKonto);
        faelle.post();
    });
    // The choice between single account and list depends on UStKonto, so a new number can change
    // which controls belong on the screen.
    fallAnzeigen();
}

void TD_H2::verfahrenHinzufuegen()
{
    const int zeile = StringGrid1->rowCount();
    StringGrid1->insertRow(zeile);
    StringGrid1->setItem(zeile, 0,
                         new QTableWidgetItem(routines::datumttmmjjjj(routines::heute())));
    StringGrid1->setItem(zeile, 1,
                         new QTableWidgetItem(datamodule::VatTableRules::verfahrenstext(1)));
    // Making the row current opens its procedure list through currentCellChanged. Both items must
    // be in place by then, since verfahrensauswahlSetzen() skips a row without an item.
    StringGrid1->setCurrentCell(zeile, 0);
}

void TD_H2::verfahrenLoeschen()
{
    const int zeile = StringGrid1->currentRow();
    // The last remaining entry cannot be deleted, and without a current row there is nothing to
    // delete.
    if (StringGrid1->rowCount() <= 1 || zeile < 0)
        return;
    // The editor is found through its item, so it is closed while the item still exists.
    StringGrid1->closePersistentEditor(StringGrid1->item(zeile, 1));
    StringGrid1->removeRow(zeile);
}

// The drop-down list lies over the procedure cell of the current row.
void TD_H2::verfahrensauswahlSetzen(int zeile)
{
    // The row is -1 when no cell is current, and a freshly inserted row has no item yet.
    if (zeile < 0 || !StringGrid1->item(zeile, 1))
        return;
    StringGrid1->openPersistentEditor(StringGrid1->item(zeile, 1));
}

void TD_H2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (land_ == Land::Deutschland) {
        coreui::applyFensterfarbe(*this);
        for (QTableView *grid :
             {DBGrid1, DBGrid2, DBGrid3, DBGrid4, static_cast<QTableView *>(StringGrid1)}) {
            // The headers take over the window colour, which has to be applied to the dialog
            // before it is read here.
            QPalette kopf = grid->horizontalHeader()->palette();
            kopf.setColor(QPalette::Button, palette().color(QPalette::Window));
            grid->horizontalHeader()->setPalette(kopf);
        }
    }
    CheckBox1->setChecked(c1_.getis13b4());
    fallAnzeigen();
    coreui::druckerzeigen(*BitBtnDrucken, 4);
    // Selecting the last entry also opens its procedure list, by way of currentCellChanged.
    if (StringGrid1->rowCount() > 0)
        StringGrid1->setCurrentCell(StringGrid1->rowCount() - 1, 0);
    spaltenPlatzieren();
}

void TD_H2::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    spaltenPlatzieren();
}

// Dates as wide as 31.12.1999, accounts as 99999999, the other column fills the rest.
void TD_H2::spaltenPlatzieren()
{
    const QFontMetrics fm(font());
    const int datum = fm.horizontalAdvance(u"31.12.1999"_s) + 16;
    const auto zweiSpalten = [](QTableView &grid, int erste) {
        // The columns are addressed by position because spalten() has moved them; the logical
        // numbers 0 and 1 may be hidden fields.
        const int links = grid.horizontalHeader()->logicalIndex(0);
        const int rechts = grid.horizontalHeader()->logicalIndex(1);
        grid.setColumnWidth(links, erste);
        // With a viewport of 300 pixels and a first column of 90, the second gets 208. The lower
        // bound of 40 keeps it from vanishing or going negative in a narrow grid.
        grid.setColumnWidth(rechts, std::max(40, grid.viewport()->width() - erste - 2));
    };
    zweiSpalten(*DBGrid1, datum);
    zweiSpalten(*StringGrid1, datum);
    zweiSpalten(*DBGrid3, fm.horizontalAdvance(u"Für Steuersatz von"_s) + 16);
    zweiSpalten(*DBGrid4, fm.horizontalAdvance(u"99999999"_s) + 16);
    DBGrid2->setColumnWidth(ersteSpalte(*DBGrid2), std::max(60, DBGrid2->viewport()->width() - 2));
}

bool TD_H2::eventFilter(QObject *watched, QEvent *event)
{
    // Esc in the rate grid drops its pending edit instead of closing the dialog.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
        b1_.USTST.state() != db::DataSetState::Browse) {
        b1_.USTST.cancel();
        // The key is consumed here, so the dialog does not see it. With no edit pending Esc passes
        // on and closes the dialog, which saves as any other closing does.
        return true;
    }
    if (watched == DBMemo1 && event->type() == QEvent::FocusOut)
        fallUebernehmen();
    return QDialog::eventFilter(watched, event);
}

// The list shows what is stored: printing posts nothing, neither a row being typed here nor
// anything pending elsewhere in the data module (such as the main window's booking).
void TD_H2::drucken()
{
    if (!coreui::druckvorbereiten(*BitBtnDrucken, 4))
        return;
    report::TReportWorks rw(this);
    rw.setDestination(report::dPrinter);
    einstellungslisteDrucken(rw, c1_, land_ == Land::Deutschland);
}

void TD_H2::zuruecksetzen()
{
    if (!ui::confirm(
            u"Sollen die Umsatzsteuereinstellungen\rauf Standardwerte zurückgesetzt werden?"_s,
            ui::Button::No))
        return;
    // Saving comes first, so the data sets are closed when the message is posted. If saving is
    // refused, the dialog stays open and no reset is requested.
    if (!speichern())
        return;
    if (datamodule::JournalMainWindow *hauptfenster = datamodule::journalMainWindow())
        ui::postWindowMessage(hauptfenster->messageTarget(), datamodule::WM_USTZURUECKSETZEN);
    QDialog::done(QDialog::Accepted);
}

// Closing, whatever closes the dialog:
//   1. the explanation and the tax account typed, then the pending rows in the order rates, tax
//      accounts, key accounts, cases;
//   2. the procedure history is checked before anything else is kept;
//   3. the §13b switch, the data sets closed, the history replaced;
//   4. the case cache reloaded for the next booking.
bool TD_H2::speichern()
{
    // After a completed save a second call has nothing left to do, and the data sets it would post
    // to are closed.
    if (beendet_)
        return true;
    // Step 1:
    fallUebernehmen();
    for (db::Table *t : {&b1_.USTST, &b1_.USTSAKTN, &b1_.USTBMKTN, &b1_.USTCASES}) {
        try {
            t->post();
        } catch (const db::DbError &e) {
            ui::showError(e.message());
            // A database error keeps the dialog open, with the tables posted before it already
            // stored. An Abort only skips its own table, and the loop goes on with the next.
            return false;
        } catch (const db::Abort &) {
        }
    }
    // Step 2:
    QStringList verfahren;
    if (land_ == Land::Deutschland) {
        if (const int zeile = StringGrid1->currentRow(); zeile >= 0)
            StringGrid1->closePersistentEditor(StringGrid1->item(zeile, 1));
        std::vector<Verfahrenszeile> zeilen;
        for (int z = 0; z < StringGrid1->rowCount(); ++z) {
            const auto text = [&](int spalte) {
                // A cell without an item is read as empty text and left to the check below.
                const QTableWidgetItem *item = StringGrid1->item(z, spalte);
                return item ? item->text() : QString();
            };
            zeilen.push_back({text(0), text(1)});
        }
        const auto linien = verfahrenslinien(zeilen);
        // The result is either the finished lines or the first obstacle, with its row and date.
        // The cursor goes to that row, and since closed_ and beendet_ are still unset, the dialog
        // goes on working.
        if (const auto *fehler = std::get_if<Verfahrensfehler>(&linien)) {
            StringGrid1->setCurrentCell(fehler->zeile, 0);
            ui::showError(fehler->art == Verfahrensfehler::KeinDatum
                              ? coreui::keinDatumText(fehler->datum)
                              : u"Für den "_s + fehler->datum +
                                    u" ist schon ein USt-Verfahren eingetragen. Jedes Datum darf "
                                    u"nur einmal vorkommen."_s);
            return false;
        }
        verfahren = std::get<QStringList>(linien);
    }
    // Step 3:
    closed_ = true;
    // Nothing below can refuse any more. The § 13b switch and the history are written only from
    // here on, so a save turned down above leaves both as they were.
    beendet_ = true;
    c1_.setis13B4(CheckBox1->isChecked());
    // The grids let go of their models before the tables close, so that no view reads from a
    // closed data set.
    for (QTableView *grid : {DBGrid1, DBGrid2, DBGrid3, DBGrid4})
        grid->setModel(nullptr);
    b1_.USTSAKTN.cancelRange();
    for (db::Table *t : {&b1_.USTST, &b1_.USTSAKTN, &b1_.USTBMKTN, &b1_.USTCASES})
        t->close();
    // For the other countries the list is empty, and writing it would replace the client's history
    // with nothing.
    if (land_ == Land::Deutschland)
        c1_.setUStVerfahren(verfahren);
    // Step 4:
    c1_.holeglobalwerte();
    return true;
}

// accept(), reject() and the window's close button all end here, so Esc saves as well. If
// speichern() refuses, the dialog stays open. It runs while the window is still visible, which
// fallUebernehmen() needs in order to count an account typed last.
void TD_H2::done(int result)
{
    if (speichern())
        QDialog::done(result);
}

} // namespace zelto::vat
