/*
 * Runs the journal query from the window's fields and menus and shows its rows in the grid.
 * `bereichpruefen()` repairs the range texts, `makewhere()` and `makeorderby()` turn them into
 * `wherestring_` and `orderbystring_`, and `abfrageAusfuehren()` opens the shared query `JA` with
 * both. A search replaces `wherestring_` by its own condition until the next refresh or change of
 * order builds the range condition again. The checked menu entries are the current order and
 * columns; they are loaded from `Tag` on showing and written back while the window is visible and
 * on hiding. The query is open only between show and hide.
 */
#include "accounts/ui/journal_window.h"

#include "accounts/account_list_settings.h"
#include "accounts/ui/journal_print_window.h"
#include "accounts/ui/journal_search_dialog.h"
#include "accounts/ui/journal_view_model.h"
#include "accounts/ui/list_window_parts.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "core/ui/period_edits.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// Needs an open client, since the pointer is used without a test.
datamodule::TD_C1 &c1()
{
    return *datamodule::D_C1;
}

// The one journal query, owned by the data module. The destructor and `hideEvent()` test `D_B1`
// before they call this, as the module may be gone by then.
db::Query &ja()
{
    return datamodule::D_B1->JA;
}

// Entry i here belongs to `reihenfolgeEintraege_[i]` and to the i-th text in `baueMenue()`, so the
// three sequences must stay equal.
constexpr std::array<Journalreihenfolge, 3> reihenfolgen = {
    Journalreihenfolge::Buchungsnummer, Journalreihenfolge::Belegdatum, Journalreihenfolge::Beleg};

void bereichsfehlerMelden(const Bereichsfehler &f)
{
    ui::showError(f.art == Bereichsfehler::Art::Datum ? coreui::keinDatumText(f.text)
                                                      : keineBuchungsnummerText(f.text));
}

} // namespace

TD_L1::TD_L1(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_L1"_s);
    setWindowTitle(u"Journalanzeige"_s);
    setModal(false);
    // Both models must exist before `bauen()`, which hands `viewModel_` to the grid.
    datenModel_ = std::make_unique<ui::DataSetTableModel>(ja());
    viewModel_ = new JournalViewModel(*datenModel_, this);
    bauen();
    coreui::applyFensterfarbe(*this);
    coreui::setFormTag(*this, journalStandardTag);
    D_L1 = this;
}

TD_L1::~TD_L1()
{
    // A newer window may have entered itself in `D_L1` meanwhile; its entry must stay.
    if (D_L1 == this)
        D_L1 = nullptr;
    // `datenModel_` is a member and dies before the child objects do. The grid is detached first,
    // so that it reads nothing through `viewModel_` from a source that no longer exists.
    DBGrid1->setModel(nullptr);
    if (datamodule::D_B1)
        ja().close();
}

void TD_L1::baueMenue()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(u"MainMenu1"_s);
    const auto eintrag = [this](const QString &name, const QString &text, auto slot) {
        QAction *a = MainMenu1->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
    };
    eintrag(u"Aktualisieren1"_s, u"&Aktualisieren"_s, [this] { aktualisieren(); });
    eintrag(u"Suchen1"_s, u"&Suchen..."_s, [this] { suchen(); });
    eintrag(u"Drucken1"_s, u"&Drucken"_s, [this] { drucken(false); });
    eintrag(u"Gehezuraktuellen1"_s, u"&Gehe zur aktuellen Buchung"_s, [this] { geheZu(); });
    eintrag(u"Schliessen1"_s, u"&Schließen"_s, [this] { reject(); });

    anzeige_ = MainMenu1->addMenu(u"&Anzeige"_s);
    anzeige_->setObjectName(u"Anzeige1"_s);
    anzeige_->installEventFilter(this);
    for (int i = 0; i < journalspaltenAnzahl; ++i) {
        QAction *a = anzeige_->addAction(QString::fromUtf16(journalspalten()[size_t(i)].menue));
        a->setObjectName(u"Spalte"_s + QString::number(i + 1));
        a->setCheckable(true);
        // `toggled` also comes from `setChecked()` and `toggle()`, so the event filter's toggling
        // reaches `makespalten()`; `zeigen()` has to block it while it loads the stored columns.
        connect(a, &QAction::toggled, this, &TD_L1::makespalten);
        spaltenEintraege_[size_t(i)] = a;
    }

    QMenu *reihenfolge = MainMenu1->addMenu(u"&Reihenfolge"_s);
    reihenfolge->setObjectName(u"Reihenfolge1"_s);
    auto *gruppe = new QActionGroup(this);
    gruppe->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    const QString texte[] = {u"Buchungsnummer"_s, u"Belegdatum"_s, u"Beleg"_s};
    for (int i = 0; i < 3; ++i) {
        QAction *a = reihenfolge->addAction(texte[i]);
        a->setObjectName(u"Reihenfolge"_s + texte[i]);
        a->setCheckable(true);
        gruppe->addAction(a);
        const Journalreihenfolge r = reihenfolgen[size_t(i)];
        // `triggered` comes from a click or `trigger()` but not from `setChecked()`, so the
        // entries can be set in code without starting `reihenfolgeGewaehlt()` again.
        connect(a, &QAction::triggered, this, [this, r] { reihenfolgeGewaehlt(r); });
        reihenfolgeEintraege_[size_t(i)] = a;
    }
}

void TD_L1::bauen()
{
    baueMenue();
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    auto *kopf = new QHBoxLayout;
    Label1 = new QLabel(this);
    Label1->setObjectName(u"Label1"_s);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    coreui::kommaAlsPunkt(Edit1);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(u"Edit2"_s);
    coreui::kommaAlsPunkt(Edit2);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    // `activated` reports a choice by the user, not an index set in code. The box index is used
    // directly in `waehrungen_`, so the box and the list must keep the same order.
    connect(ComboBox1, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || i >= waehrungen_.size())
            return;
        waehrungsfaktor = waehrungen_[i].faktor;
        waehrung = waehrungen_[i].name;
        // A hidden window needs no repaint; `zeigen()` passes the factor on at the next show.
        if (isVisible())
            viewModel_->setFaktor(waehrungsfaktor);
    });
    kopf->addWidget(Label1);
    kopf->addWidget(Edit1);
    kopf->addWidget(new QLabel(u"bis"_s, this));
    kopf->addWidget(Edit2);
    kopf->addSpacing(20);
    kopf->addWidget(new QLabel(u"Währung"_s, this));
    kopf->addWidget(ComboBox1);
    kopf->addStretch(1);
    layout->addLayout(kopf);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    listenraster(*DBGrid1, viewModel_, QAbstractItemView::SingleSelection);
    layout->addWidget(DBGrid1, 1);

    auto *fuss = new QHBoxLayout;
    Button1 = knopf(this, u"Button1"_s, u"Aktualisieren"_s);
    Button1->setDefault(true);
    auto *Button2 = knopf(this, u"Button2"_s, u"Suche"_s);
    auto *Button3 = knopf(this, u"Button3"_s, u"Drucken"_s);
    Button4 = knopf(this, u"Button4"_s, u"Suchergebnis"_s);
    // Hidden explicitly, so that showing the window does not bring it up; `suchen()` alone shows
    // it.
    Button4->hide();
    Button5 = knopf(this, u"Button5"_s, u"Gehe zu"_s);
    auto *Button6 = knopf(this, u"Button6"_s, u"Schließen"_s);
    for (QPushButton *b : {Button1, Button2, Button3, Button4, Button5})
        fuss->addWidget(b);
    fuss->addStretch(1);
    fuss->addWidget(Button6);
    layout->addLayout(fuss);
    connect(Button1, &QPushButton::clicked, this, [this] { aktualisieren(); });
    connect(Button2, &QPushButton::clicked, this, &TD_L1::suchen);
    connect(Button3, &QPushButton::clicked, this, [this] { drucken(false); });
    connect(Button4, &QPushButton::clicked, this, [this] { drucken(true); });
    connect(Button5, &QPushButton::clicked, this, &TD_L1::geheZu);
    connect(Button6, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 600);
}

// Read from the menu entries each time, so no second copy of the choices can get out of step.
JournalEinstellung TD_L1::einstellung() const
{
    JournalEinstellung e;
    e.reihenfolge = reihenfolge();
    for (int i = 0; i < journalspaltenAnzahl; ++i)
        e.spalten[size_t(i)] = spaltenEintraege_[size_t(i)]->isChecked();
    return e;
}

Journalreihenfolge TD_L1::reihenfolge() const
{
    for (int i = 0; i < 3; ++i) {
        if (reihenfolgeEintraege_[size_t(i)]->isChecked())
            return reihenfolgen[size_t(i)];
    }
    // Reached while no order entry is checked, as in a new window before its first show.
    return Journalreihenfolge::Keine;
}

void TD_L1::setBereich(const QString &von, const QString &bis)
{
    Edit1->setText(von);
    Edit2->setText(bis);
}

void TD_L1::setReihenfolge(Journalreihenfolge r)
{
    for (int i = 0; i < 3; ++i) {
        // `trigger()` runs `reihenfolgeGewaehlt()` and with it `bereichpruefen()`, so the range
        // texts have to be set before this call. Otherwise the old texts would be checked against
        // the new order.
        if (reihenfolgen[size_t(i)] == r && !reihenfolgeEintraege_[size_t(i)]->isChecked())
            reihenfolgeEintraege_[size_t(i)]->trigger();
    }
    // Set even when the entry was already checked, so that `zeigen()` does not replace it by the
    // stored order.
    reihenfolgeVorgegeben_ = true;
}

void TD_L1::geheZuAlsStandard()
{
    // Lasts until the window is hidden; `hideEvent()` gives the default back to `Button1`.
    Button1->setDefault(false);
    Button5->setDefault(true);
}

void TD_L1::belegdatumSuchen(const QString &datum)
{
    vorgabeZeigen(datum, Journalreihenfolge::Belegdatum);
}

void TD_L1::belegSuchen(const QString &beleg)
{
    // The padding makes "12" into "    12", the six-character form in which document numbers are
    // compared.
    vorgabeZeigen(belegformat(beleg), Journalreihenfolge::Beleg);
}

// A window shown already runs the query for the new range; a hidden one runs it when shown.
void TD_L1::vorgabeZeigen(const QString &text, Journalreihenfolge r)
{
    // The texts come first, because `setReihenfolge()` may check them at once against the new
    // order.
    setBereich(text, text);
    setReihenfolge(r);
    geheZuAlsStandard();
    if (isVisible()) {
        // No show follows that would use up the preset. Left set, it would override the stored
        // order at some later show.
        reihenfolgeVorgegeben_ = false;
        bereichpruefen();
        aktualisieren();
    } else {
        show();
    }
    raise();
    activateWindow();
}

void TD_L1::reihenfolgeGewaehlt(Journalreihenfolge r)
{
    for (int i = 0; i < 3; ++i)
        reihenfolgeEintraege_[size_t(i)]->setChecked(reihenfolgen[size_t(i)] == r);
    // The texts, condition and clause are adapted, but the query is not run: the grid keeps its
    // rows until the next refresh.
    bereichpruefen();
    tagNachfuehren();
}

void TD_L1::tagNachfuehren()
{
    // The column entries of a new window are unchecked until `zeigen()` loads them. An order
    // preset before the first show comes through here too and would otherwise overwrite the stored
    // columns with none.
    if (isVisible())
        coreui::setFormTag(*this, einstellung().tag());
}

// The label for the order; in counter order a date or a text that is no whole number becomes the
// last journal counter, in date order a text that is no date becomes the bound of the open fiscal
// year's period as the account list proposes it (its start, the end of the current month), so the
// window first opens on the year's bookings, not on today's alone; a period the user typed stays.
void TD_L1::bereichpruefen()
{
    const Journalreihenfolge r = reihenfolge();
    Label1->setText(bereichsbeschriftung(r));
    // The last counter is needed in counter order alone, so it is not looked up for the others.
    const int letzter = r == Journalreihenfolge::Buchungsnummer ? c1().getlastj() : 0;
    // With a fiscal year from 01.01.2025 that lies behind today, the proposal is 01.01.2025 to
    // 31.12.2025.
    const auto [von, bis] = kontenlistenZeitraum(int(c1().getwjstart()), routines::heute());
    Edit1->setText(bereichsfeldPruefen(r, Edit1->text(), letzter, von));
    Edit2->setText(bereichsfeldPruefen(r, Edit2->text(), letzter, bis));
    makewhere();
    makeorderby();
}

bool TD_L1::makewhere()
{
    try {
        // If the conversion throws, the assignment does not happen and `wherestring_` keeps the
        // previous condition. Callers must therefore heed the result before they run the query for
        // a range.
        wherestring_ = bereichsbedingung(reihenfolge(), Edit1->text(), Edit2->text());
        return true;
    } catch (const Bereichsfehler &f) {
        bereichsfehlerMelden(f);
    }
    return false;
}

void TD_L1::makeorderby()
{
    orderbystring_ = journalOrderby(reihenfolge());
}

void TD_L1::abfrageAusfuehren()
{
    db::Query &q = ja();
    q.close();
    q.setSql(journalSql(wherestring_, orderbystring_));
    // Values of the previous condition must go before the new ones are bound. `werteBinden()` gets
    // the same condition that went into the statement, so placeholders and values match.
    q.clearParams();
    werteBinden(q, wherestring_);
    const datamodule::WaitCursor warten;
    try {
        q.open();
    } catch (const db::DbError &e) {
        // The error ends here, so `aktualisieren()` returns true even when the query could not be
        // opened; false stands for an unusable range text alone.
        ui::showError(e.message());
    }
}

bool TD_L1::aktualisieren()
{
    makeorderby();
    // From here on the grid no longer stands for a search result, even if the range turns out
    // unusable.
    Button4->hide();
    if (!makewhere()) {
        // Otherwise the rows of the previous range would stay below a range text they do not
        // belong to.
        ja().close();
        return false;
    }
    abfrageAusfuehren();
    return true;
}

// Show:
//   1. the window colour on the window, the grid titles and the menu bar;
//   2. the currency valid today;
//   3. the columns and (unless the main window chose one) the order from `Tag`;
//   4. range, condition and order, the query run, the columns.
void TD_L1::zeigen()
{
    // Step 1:
    coreui::applyFensterfarbe(*this);
    for (QWidget *w :
         {static_cast<QWidget *>(DBGrid1->horizontalHeader()), static_cast<QWidget *>(MainMenu1)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Button, palette().color(QPalette::Window));
        p.setColor(QPalette::Window, palette().color(QPalette::Window));
        w->setPalette(p);
    }
    // Step 2:
    if (const auto heute = waehrungenFuellen(*ComboBox1, waehrungen_)) {
        // Without a currency valid today the previous name and factor stay.
        waehrungsfaktor = heute->faktor;
        waehrung = heute->name;
    }
    viewModel_->setFaktor(waehrungsfaktor);
    // Step 3:
    const JournalEinstellung gespeichert = JournalEinstellung::ausTag(coreui::formTag(*this));
    for (int i = 0; i < journalspaltenAnzahl; ++i) {
        // Unblocked, each entry would run `makespalten()` and write a half-loaded selection to
        // `Tag`.
        const QSignalBlocker still(spaltenEintraege_[size_t(i)]);
        spaltenEintraege_[size_t(i)]->setChecked(gespeichert.spalten[size_t(i)]);
    }
    if (!reihenfolgeVorgegeben_) {
        for (int i = 0; i < 3; ++i)
            reihenfolgeEintraege_[size_t(i)]->setChecked(reihenfolgen[size_t(i)] ==
                                                         gespeichert.reihenfolge);
    }
    // A preset counts for one show; the next one takes the order from `Tag` again.
    reihenfolgeVorgegeben_ = false;
    // Step 4:
    bereichpruefen();
    aktualisieren();
    // Comes last, since it reads the entries loaded in step 3 and also writes the resulting
    // choices to `Tag`.
    makespalten();
}

void TD_L1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    zeigen();
}

void TD_L1::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    Button4->hide();
    Button5->setDefault(false);
    Button1->setDefault(true);
    // Written directly, because `tagNachfuehren()` does nothing once the window is no longer
    // visible.
    coreui::setFormTag(*this, einstellung().tag());
    if (datamodule::D_B1)
        ja().close();
}

void TD_L1::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The widths are shares of the grid's width and have to be worked out anew.
    makespalten();
}

// "&Anzeige" stays open while its entries are toggled, so that several columns can be changed.
bool TD_L1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == anzeige_) {
        QAction *a = nullptr;
        // A menu closes when it handles the release itself. Toggling here and returning true keeps
        // the event from it; a click beside the entries finds no action and takes the normal way.
        if (event->type() == QEvent::MouseButtonRelease)
            a = anzeige_->actionAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        else if (event->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent *>(event)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Space)
                a = anzeige_->activeAction();
        }
        if (a && a->isCheckable() && a->isEnabled()) {
            a->toggle();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Columns (only while visible): the checked ones in table order, each C × weight / W - 1 pixels
// wide (C the grid's width less 14, W the sum of the weights), at least its weight in pixels
// except "Erfolgsrechnung" and "Kommentar".
void TD_L1::makespalten()
{
    if (!isVisible())
        return;
    const JournalEinstellung e = einstellung();
    ja().disableControls();
    viewModel_->setSpalten(e.spalten);
    // With no column checked the sum stays 0, but the loop below then has no pass and nothing is
    // divided by it.
    int summe = 0;
    for (int s : viewModel_->spalten())
        summe += journalspalten()[size_t(s)].gewicht;
    const int nutzbar = DBGrid1->viewport()->width() - 14;
    for (int i = 0; i < int(viewModel_->spalten().size()); ++i) {
        const Journalspalte &sp = journalspalten()[size_t(viewModel_->spalten()[size_t(i)])];
        // Multiplied before dividing, to lose little to integer division. A viewport of 1014 gives
        // 1000 usable pixels; with a sum of 500, a weight of 50 gets 1000 * 50 / 500 - 1 = 99.
        const int breite = nutzbar * sp.gewicht / summe - 1;
        // With 300 usable pixels the same column would get 29 and is raised to 50 if it has a
        // minimum width. The lower bound of 1 keeps the others from a zero or negative width in a
        // very narrow window.
        DBGrid1->setColumnWidth(i, std::max(breite, sp.mindestbreite ? sp.gewicht : 1));
    }
    ja().enableControls();
    tagNachfuehren();
}

// Runs the query in each case. After a cancelled or empty search `wherestring_` is unchanged, so
// the previous condition runs again and an earlier search result stays on view.
void TD_L1::suchen()
{
    TD_L2 suche(this);
    coreui::sset(suche);
    const bool ok = suche.exec() == QDialog::Accepted;
    // Stored after a cancel as well, so the dialog's geometry is kept either way.
    coreui::sstore(suche);
    if (ok && !suche.bedingung().leer())
        wherestring_ = suche.bedingung();
    makeorderby();
    abfrageAusfuehren();
    Button4->show();
}

// The print window for the range (after a refresh) or for the search result as it stands; a
// range text that cannot be converted opens none.
void TD_L1::drucken(bool suchergebnis)
{
    // A search result is printed without a refresh, which would replace its condition by that of
    // the range.
    if (!suchergebnis && !aktualisieren())
        return;
    TD_L3 druck(this);
    Journaldruck &d = druck.druck;
    d.headertext = suchergebnis ? u"Suchergebnis"_s : QString();
    try {
        // Converted for a search result too, so an unusable range text stops that print as well.
        const Bereichsgrenzen g = bereichsgrenzen(reihenfolge(), Edit1->text(), Edit2->text());
        switch (reihenfolge()) {
        case Journalreihenfolge::Buchungsnummer:
            // The print's order numbers differ from the menu positions: counter 2, date 1,
            // document number 3.
            d.reihenfolge = 2;
            d.vonBu = g.von;
            d.bisBu = g.bis;
            break;
        case Journalreihenfolge::Belegdatum:
            d.reihenfolge = 1;
            d.vonD = g.von;
            d.bisD = g.bis;
            break;
        default:
            d.reihenfolge = 3;
            // Document numbers go over as the texts of the fields, not as converted bounds. An
            // unset order also takes this branch.
            d.vonBel = Edit1->text();
            d.bisBel = Edit2->text();
            break;
        }
    } catch (const Bereichsfehler &f) {
        bereichsfehlerMelden(f);
        return;
    }
    d.spalten = einstellung().druckspalten();
    d.waehrung = waehrung;
    d.waehrungsfaktor = waehrungsfaktor;
    coreui::sset(druck);
    druck.exec();
    coreui::sstore(druck);
}

// The main window stands on the booking of the current row; nothing without a row.
void TD_L1::geheZu()
{
    // Without a current row the index has row -1, for which the counter is 0.
    const int zaehler = viewModel_->zaehler(DBGrid1->currentIndex().row());
    datamodule::JournalMainWindow *hauptfenster = datamodule::journalMainWindow();
    if (zaehler <= 0 || !hauptfenster)
        return;
    hauptfenster->geheZuBuchung(zaehler);
}

} // namespace zelto::accounts
