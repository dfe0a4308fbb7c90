/*
 * Shows the account list in a dialog with buttons for sorting, filters and columns, and passes it
 * on to search and printing. The button states form one `KontenlistenEinstellung`, from which the
 * condition and order strings are made; `neuAufbauen` fills the shared work table with them and
 * the grid reads it through two stacked models. Changes of kind or order wait for the next
 * rebuild, while balance filter, columns and currency act on the rows already there.
 * `suchenatlast` records that the rows come from a search, so that printing does not replace them.
 * The settings survive hiding in the form's tag.
 */
#include "accounts/ui/account_list_window.h"

#include "accounts/account_list_table.h"
#include "accounts/ui/account_list_model.h"
#include "accounts/ui/account_search_dialog.h"
#include "accounts/ui/list_window_parts.h"
#include "accounts/ui/trial_balance_window.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "core/ui/period_edits.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/db_error.h"
#include "platform/db/table.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

namespace b = kontenlistenbit;

// The position in this array is the button's bit number in the tag, and the object name is that
// number plus one. Inserting or moving a text would change the meaning of stored tags, so the
// order must stay in step with `kontenlistenbit`.
const QString knopftexte[] = {u"Numerisch"_s,
                              u"Matchcode"_s,
                              u"Bilanzposition"_s,
                              u"nach Kto-Arten separiert"_s,
                              u"System"_s,
                              u"Bilanz"_s,
                              u"Erfolg"_s,
                              u"KK"_s,
                              u"Darlehen"_s,
                              u"Anlagen"_s,
                              u"Saldo <> 0"_s,
                              u"bebucht"_s,
                              u"bebucht o. <>0"_s,
                              u"alle"_s,
                              u"Verdichtete Ktn. anzeigen"_s,
                              u"Verwaltungsdaten"_s,
                              u"Benutzungsdaten"_s,
                              u"Verkehrszahlen"_s,
                              u"Saldo"_s};

datamodule::TD_C1 &c1()
{
    return *datamodule::D_C1;
}

db::Table &liste()
{
    return datamodule::D_B1->KTNLISTE1;
}

} // namespace

TD_J1::TD_J1(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_J1"_s);
    setWindowTitle(u"Kontenliste"_s);
    // The models must exist before `bauen`, which hands `listModel_` to the grid. The tag set
    // afterwards is only the starting value; `zeigen` reads it when the window is shown.
    datenModel_ = std::make_unique<ui::DataSetTableModel>(liste());
    listModel_ = new AccountListModel(*datenModel_, this);
    bauen();
    coreui::setFormTag(*this, kontenlisteStandardTag);
    // The balance filter of the work table follows this window's filter buttons.
    D_J1 = this;
    // The handler asks the buttons anew for each row, so it needs no copy of the setting. It holds
    // `this` and sits on a table that outlives the window, so the destructor has to remove it.
    liste().onFilterRecord = [this](db::DataSet &ds, bool &accept) {
        accept = saldofilterLaesstDurch(einstellung().filter, ds.fieldByName(u"aende"_s).asFloat(),
                                        ds.fieldByName(u"asoll"_s).asFloat(),
                                        ds.fieldByName(u"ahaben"_s).asFloat());
    };
}

TD_J1::~TD_J1()
{
    // Another window may have registered itself since; its pointer must stay.
    if (D_J1 == this)
        D_J1 = nullptr;
    // `datenModel_` is a member and is destroyed before the child widgets, so the grid is detached
    // while both models still exist.
    DBGrid1->setModel(nullptr);
    // The data module can already be gone at this point, and `liste()` would then dereference
    // null. Handler and filter are taken off so that the next user of the table does not inherit
    // them.
    if (datamodule::D_B1) {
        liste().onFilterRecord = nullptr;
        liste().setFiltered(false);
        liste().close();
    }
}

void TD_J1::bauen()
{
    for (int bit = 0; bit < int(knoepfe_.size()); ++bit) {
        knoepfe_[size_t(bit)] = accounts::knopf(this, u"SpeedButton"_s + QString::number(bit + 1),
                                                knopftexte[bit], true);
    }
    // A `QButtonGroup` is exclusive by default, so one sort order and one balance filter are down
    // at a time. The separation by kind lies outside the first group and combines with each order.
    const auto gruppe = [this](int von, int bis) {
        auto *g = new QButtonGroup(this);
        for (int bit = von; bit <= bis; ++bit)
            g->addButton(knopf(bit));
    };
    gruppe(b::Numerisch, b::Bilanzposition);
    gruppe(b::SaldoUngleichNull, b::Alle);

    auto *sortierung = new QGroupBox(u"Sortierung"_s, this);
    auto *sortLayout = new QGridLayout(sortierung);
    for (int bit = b::Numerisch; bit <= b::Separiert; ++bit)
        sortLayout->addWidget(knopf(bit), bit / 2, bit % 2);

    auto *filter = new QGroupBox(u"Filter"_s, this);
    auto *filterLayout = new QGridLayout(filter);
    for (int i = 0; i < kontoartenAnzahl; ++i)
        filterLayout->addWidget(knopf(b::ErsteArt + i), i / 3, i % 3);
    // The kinds fill columns 0 to 2, so the four balance buttons start at column 3: i = 3 gives
    // row 1, column 4.
    for (int i = 0; i < 4; ++i)
        filterLayout->addWidget(knopf(b::SaldoUngleichNull + i), i / 2, 3 + i % 2);
    filterLayout->addWidget(knopf(b::VerdichteteOben), 2, 0, 1, 2);
    ComboBox1 = new QComboBox(filter);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setToolTip(u"Nur anzeigen, wenn verdichtet über ..."_s);
    ComboBox1->setMinimumContentsLength(12);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The box itself is kept narrow, while its opened list is wide enough for longer entries.
    ComboBox1->view()->setMinimumWidth(300);
    filterLayout->addWidget(ComboBox1, 2, 2, 1, 3);

    auto *spalten = new QGroupBox(u"Spalten"_s, this);
    auto *spaltenLayout = new QGridLayout(spalten);
    for (int bit = b::Verwaltungsdaten; bit <= b::Saldo; ++bit)
        spaltenLayout->addWidget(knopf(bit), (bit - b::Verwaltungsdaten) / 2,
                                 (bit - b::Verwaltungsdaten) % 2);

    auto *zeitraum = new QGroupBox(u"Zeitraum"_s, this);
    auto *zeitLayout = new QGridLayout(zeitraum);
    Edit1 = new QLineEdit(zeitraum);
    Edit1->setObjectName(u"Edit1"_s);
    coreui::kommaAlsPunkt(Edit1);
    Edit2 = new QLineEdit(zeitraum);
    Edit2->setObjectName(u"Edit2"_s);
    coreui::kommaAlsPunkt(Edit2);
    ComboBox2 = new QComboBox(zeitraum);
    ComboBox2->setObjectName(u"ComboBox2"_s);
    CheckBox1 = new QCheckBox(u"Erfolgsktn. zeitraumbezogen"_s, zeitraum);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    zeitLayout->addWidget(Edit1, 0, 0);
    zeitLayout->addWidget(new QLabel(u"bis"_s, zeitraum), 0, 1);
    zeitLayout->addWidget(Edit2, 0, 2);
    zeitLayout->addWidget(new QLabel(u"Währung"_s, zeitraum), 1, 0);
    zeitLayout->addWidget(ComboBox2, 1, 1, 1, 2);
    zeitLayout->addWidget(CheckBox1, 2, 0, 1, 3);

    auto *Button1 = accounts::knopf(this, u"Button1"_s, u"Suche"_s);
    auto *Button2 = accounts::knopf(this, u"Button2"_s, u"Drucken"_s);
    auto *Button3 = accounts::knopf(this, u"Button3"_s, u"Schließen"_s);
    auto *Button4 = accounts::knopf(this, u"Button4"_s, u"Aktualisieren"_s);
    Button4->setDefault(true);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    for (QPushButton *b : {Button4, Button1, Button2, Button3})
        knoepfe->addWidget(b);

    auto *oben = new QHBoxLayout;
    oben->addWidget(sortierung);
    oben->addWidget(filter);
    oben->addWidget(spalten);
    oben->addWidget(zeitraum);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    listenraster(*DBGrid1, listModel_, QAbstractItemView::SingleSelection);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(knoepfe);
    resize(1100, 640);

    // The kinds, the summary-account toggle and box: a new condition, the rows at the next
    // rebuild.
    const auto bedingungNeu = [this] {
        // Leaving search mode here makes `drucken` rebuild from the buttons instead of keeping the
        // search result.
        suchenatlast = false;
        makewhere();
    };
    for (int bit = b::ErsteArt; bit < b::ErsteArt + kontoartenAnzahl; ++bit)
        connect(knopf(bit), &QPushButton::clicked, this, bedingungNeu);
    connect(knopf(b::VerdichteteOben), &QPushButton::clicked, this, [this, bedingungNeu] {
        ComboBox1->setVisible(knopf(b::VerdichteteOben)->isChecked());
        bedingungNeu();
    });
    connect(ComboBox1, &QComboBox::activated, this, bedingungNeu);
    for (int bit = b::Numerisch; bit <= b::Separiert; ++bit)
        connect(knopf(bit), &QPushButton::clicked, this, &TD_J1::makeorderby);
    for (int bit = b::SaldoUngleichNull; bit <= b::Alle; ++bit) {
        connect(knopf(bit), &QPushButton::clicked, this, [this] {
            suchenatlast = false;
            filterSetzen();
        });
    }
    for (int bit = b::Verwaltungsdaten; bit <= b::Saldo; ++bit)
        connect(knopf(bit), &QPushButton::clicked, this, &TD_J1::spaltenaufbauen);
    // The shown amounts change at once through the model. The factor and name are kept as well,
    // for the next rebuild and for the print window.
    connect(ComboBox2, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || i >= waehrungen_.size())
            return;
        waehrungsfaktor = waehrungen_[i].faktor;
        waehrung = waehrungen_[i].name;
        listModel_->setFaktor(waehrungsfaktor);
    });
    connect(Button4, &QPushButton::clicked, this, [this] {
        // The strings have to be made first, since `neuAufbauen` reads them and not the sort and
        // kind buttons.
        suchenatlast = false;
        makewhere();
        makeorderby();
        neuAufbauen();
    });
    connect(Button1, &QPushButton::clicked, this, &TD_J1::suchen);
    connect(Button2, &QPushButton::clicked, this, &TD_J1::drucken);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
}

KontenlistenEinstellung TD_J1::einstellung() const
{
    int tag = 0;
    for (int bit = 0; bit < int(knoepfe_.size()); ++bit) {
        const bool unten = knopf(bit)->isChecked();
        // This one bit is stored inverted: it is set while the button is up. With only "Numerisch"
        // down (bit 0) and this button up (bit 14), the tag is 1 + 16384 = 16385.
        if (bit == b::VerdichteteOben ? !unten : unten)
            tag |= 1 << bit;
    }
    if (CheckBox1->isChecked())
        tag |= 1 << b::ErfolgZeitraum;
    return KontenlistenEinstellung::ausTag(tag);
}

void TD_J1::knoepfeSetzen(const KontenlistenEinstellung &e)
{
    const int tag = e.tag();
    for (int bit = 0; bit < int(knoepfe_.size()); ++bit) {
        const bool gesetzt = (tag >> bit) & 1;
        // The inverse of `einstellung`, with the same inverted bit. `setChecked` does not emit
        // `clicked`, so none of the button handlers run and the caller has to rebuild and refresh
        // itself. In an exclusive group the old button is released only when another one is set,
        // so a tag without any bit of the group leaves the old choice.
        knopf(bit)->setChecked(bit == b::VerdichteteOben ? !gesetzt : gesetzt);
    }
    CheckBox1->setChecked(e.erfolgZeitraum);
}

void TD_J1::makewhere()
{
    const KontenlistenEinstellung e = einstellung();
    verdichtungskto = verdichtungskontoAusEintrag(ComboBox1->currentText());
    wherestring = kontenWherestring(e.arten, e.verdichteteAnzeigen, verdichtungskto);
    // The values belong to the placeholders of a search condition. This condition comes without
    // any, so values left from an earlier search must go with the old string.
    wherewerte.clear();
}

void TD_J1::makeorderby()
{
    const KontenlistenEinstellung e = einstellung();
    orderbystring = kontenOrderbystring(e.sortierung, e.separiert);
}

// Show:
//   1. the window colour on the window and the grid titles;
//   2. the currency valid today;
//   3. the period from the start of the open fiscal year to the end of the current month;
//   4. the buttons and the check box from `Tag`; the summary-account box on "gleichgültig";
//   5. condition, order, rows, columns and filter.
void TD_J1::zeigen()
{
    // Step 1:
    coreui::applyFensterfarbe(*this);
    titelInFensterfarbe(*DBGrid1, *this);
    // Step 2:
    if (const auto heute = waehrungenFuellen(*ComboBox2, waehrungen_)) {
        // Without a currency valid today, the factor and name from before stay in force.
        waehrungsfaktor = heute->faktor;
        waehrung = heute->name;
    }
    listModel_->setFaktor(waehrungsfaktor);
    // Step 3:
    const auto [von, bis] = kontenlistenZeitraum(int(c1().getwjstart()), routines::heute());
    Edit1->setText(routines::datumtext(von));
    Edit2->setText(routines::datumtext(bis));
    // Step 4:
    knoepfeSetzen(KontenlistenEinstellung::ausTag(coreui::formTag(*this)));
    QStringList vkto;
    c1().getvktoliste(vkto);
    ComboBox1->clear();
    ComboBox1->addItems(vkto);
    // This selects the first entry, so a summary account chosen earlier is not kept when the
    // window is shown again.
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setVisible(knopf(b::VerdichteteOben)->isChecked());
    // Step 5:
    suchenatlast = false;
    // The order matters: the rebuild needs both strings, and `filterSetzen` does nothing until the
    // rebuild has opened the table.
    makewhere();
    makeorderby();
    neuAufbauen();
    spaltenaufbauen();
    filterSetzen();
}

void TD_J1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on each show event, so the period returns to its default, while the buttons come back
    // from the tag that `hideEvent` stored.
    zeigen();
}

void TD_J1::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // The tag is written before the table is closed and does not depend on it, so the settings are
    // kept even when the data module is already gone.
    coreui::setFormTag(*this, einstellung().tag());
    if (datamodule::D_B1)
        liste().close();
}

void TD_J1::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A new width means new column widths; a resize before the window is visible is ignored there.
    spaltenaufbauen();
}

int TD_J1::datum(QLineEdit *edit, int ersatz)
{
    return coreui::datumLesen(*edit).value_or(ersatz);
}

// Rebuild (the work table closed meanwhile, opened again with the balance filter):
//   1. the period, each unreadable date replaced by its default after the message;
//   2. the rows of the account query with their period figures (account_list_table.h).
void TD_J1::neuAufbauen()
{
    const datamodule::WaitCursor warten;
    // Step 1:
    const int von = datum(Edit1, int(c1().getwjstart()));
    const int bis = datum(Edit2, routines::monatsende(routines::heute()));
    // Step 2:
    const int konto = listModel_->kontonummer(DBGrid1->currentIndex().row());
    const KontenlistenEinstellung e = einstellung();
    liste().close();
    try {
        // The check box for income accounts is hidden without the turnover columns but keeps its
        // tick, so it counts only together with them.
        kontenlisteAufbauen(c1(), {.wherestring = wherestring,
                                   .werte = wherewerte,
                                   .orderbystring = orderbystring,
                                   .von = von,
                                   .bis = bis,
                                   .waehrungsfaktor = waehrungsfaktor,
                                   .erfolgZeitraum = e.erfolgZeitraum && e.verkehrszahlen});
        liste().open();
    } catch (const db::DbError &fehler) {
        // After a failure the current account is not restored. If the table was not opened,
        // `filterSetzen` leaves it alone until a later rebuild succeeds.
        ui::showError(fehler.message());
        return;
    }
    // The account can be missing from the new rows, which gives -1, and 0 stands for the clearing
    // row or no selection. In both cases no row is made current.
    const int zeile = listModel_->zeileVon(konto);
    if (konto > 0 && zeile >= 0)
        DBGrid1->setCurrentIndex(listModel_->index(zeile, 0));
}

// "alle" switches the filter off, the three others on; the rows shown change at once.
void TD_J1::filterSetzen()
{
    // A closed table takes its filter from the `filterSetzen` call in `zeigen` or from the next
    // click on a balance button.
    if (!liste().active())
        return;
    // Switching between two of the filters leaves the flag true both times, though the handler now
    // decides differently. Going through false makes it a real change, so the rows are tested
    // again.
    liste().setFiltered(false);
    liste().setFiltered(einstellung().filter != Saldofilter::Alle);
}

// Columns (only while visible): each gets (grid width - 14) × its relative width / the sum,
// less 1, but at least its minimum; the current account stays current.
void TD_J1::spaltenaufbauen()
{
    if (!isVisible())
        return;
    const KontenlistenEinstellung e = einstellung();
    CheckBox1->setVisible(e.verkehrszahlen);
    // Remembered here because `setSpalten` resets the model and the grid loses its current cell.
    const int konto = listModel_->kontonummer(DBGrid1->currentIndex().row());
    listModel_->setSpalten(e.verwaltungsdaten, e.benutzungsdaten, e.saldo, e.verkehrszahlen);
    const auto &spalten = listModel_->spalten();
    // The sum cannot be 0, because number and name are always among the columns and already give
    // 192.
    int summe = 0;
    for (auto s : spalten)
        summe += AccountListModel::relativeBreite(s);
    const int nutzbar = DBGrid1->viewport()->width() - 14;
    for (size_t i = 0; i < spalten.size(); ++i) {
        // Example with number and name only and a viewport of 974: 960 is usable, so the widths
        // are 960 × 48 / 192 - 1 = 239 and 960 × 144 / 192 - 1 = 719. With 192 usable, the number
        // column would get 47 and is raised to its minimum of 48. The product is formed before the
        // division, since integer division first would lose the share.
        const int breite = nutzbar * AccountListModel::relativeBreite(spalten[i]) / summe - 1;
        DBGrid1->setColumnWidth(int(i),
                                std::max(breite, AccountListModel::mindestbreite(spalten[i])));
    }
    const int zeile = listModel_->zeileVon(konto);
    if (konto > 0 && zeile >= 0)
        DBGrid1->setCurrentIndex(listModel_->index(zeile, 0));
}

void TD_J1::suchen()
{
    TD_J2 suche(this);
    coreui::sset(suche);
    const bool ok = suche.exec() == QDialog::Accepted;
    // Stored after a cancelled search as well, before the early return.
    coreui::sstore(suche);
    if (!ok || suche.bedingung().leer())
        return;
    // The search condition replaces the one from the kind buttons and the summary account, while
    // the sort order stays. Text and values must be taken over together, because the values fill
    // that text. The flag holds until a filter button or "Aktualisieren" clears it.
    suchenatlast = true;
    wherestring = u"WHERE "_s + suche.bedingung().text;
    wherewerte = suche.bedingung().werte;
    neuAufbauen();
}

void TD_J1::drucken()
{
    // Clicks on kinds or sorting may still be waiting for a rebuild, so the rows are brought up to
    // date before printing. Rows from a search are left as they are, since `makewhere` would
    // overwrite their condition.
    if (!suchenatlast) {
        makewhere();
        makeorderby();
        neuAufbauen();
    }
    const KontenlistenEinstellung e = einstellung();
    TD_J3 druckfenster(this);
    druckfenster.druck.verwaltungsdaten = e.verwaltungsdaten;
    druckfenster.druck.benutzungsdaten = e.benutzungsdaten;
    druckfenster.druck.saldo = e.saldo;
    druckfenster.druck.verkehrszahlen = e.verkehrszahlen;
    // The period goes over as the text in the fields, not as the dates that `neuAufbauen` worked
    // out from it.
    druckfenster.druck.vonstring = Edit1->text();
    druckfenster.druck.bisstring = Edit2->text();
    druckfenster.druck.waehrungsfaktor = waehrungsfaktor;
    druckfenster.druck.waehrung = waehrung;
    // One number carries both settings: the order counted from 1, plus 10 when separated by kind.
    // The first order gives 1, or 11 with separation.
    druckfenster.druck.sortierung = int(e.sortierung) + 1 + (e.separiert ? 10 : 0);
    // Sums are offered for every order except the one by matchcode. This has to be set before
    // `exec`, which returns only when the print window is closed.
    druckfenster.setSummenMoeglich(e.sortierung != Kontensortierung::Matchcode);
    coreui::sset(druckfenster);
    druckfenster.exec();
    coreui::sstore(druckfenster);
}

} // namespace zelto::accounts
