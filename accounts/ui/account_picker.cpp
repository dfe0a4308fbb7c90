// Creation, orders, search and take-over of the account picker.

#include "accounts/ui/account_picker.h"

#include "accounts/ui/account_sheet_window.h"
#include "accounts/ui/field_columns_model.h"
#include "accounts/ui/list_window_parts.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/view_texts.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/table.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_messages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

datamodule::TD_B1 &b1()
{
    return *datamodule::D_B1;
}

db::Table &kliste()
{
    return datamodule::D_B1->KLISTE;
}

// Relative widths of the columns, of 440.
constexpr int breiten[] = {48, 48, 64, 144, 64, 72};

} // namespace

// Creation: the widgets, the grid over `KLISTE` with its display texts in this window's currency,
// the shipped `Tag` 1.
TD_J4::TD_J4(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_J4"_s);
    setWindowTitle(u"Kontenliste"_s);
    datenModel_ = std::make_unique<ui::DataSetTableModel>(kliste());
    model_ = new FieldColumnsModel(
        *datenModel_,
        {{u"Ktonr"_s, u"Kto-Nr."_s},
         {u"Bilpos"_s, u"Bilanzpos."_s},
         {u"NewBilpos"_s, u"E-Bilanz"_s},
         {u"Bezeichnung"_s, u"Bezeichnung"_s, int(Qt::AlignLeft | Qt::AlignVCenter)},
         {u"Letztebuchung"_s, u"Zuletzt"_s, int(Qt::AlignCenter)},
         {u"Saldo"_s, u"Saldo"_s, int(Qt::AlignRight | Qt::AlignVCenter)}},
        this);
    const auto texte = [this](db::DataSet &ds) {
        datamodule::wireAccountPickerTexts(ds, [this] { return waehrungsfaktor; });
    };
    kliste().afterOpen = texte;
    if (kliste().active())
        texte(kliste());
    bauen();
    coreui::setFormTag(*this, TagNumerisch);
    D_J4 = this;
}

TD_J4::~TD_J4()
{
    if (D_J4 == this)
        D_J4 = nullptr;
    DBGrid1->setModel(nullptr);
    if (datamodule::D_B1) {
        // The display texts ask this window for its currency.
        kliste().afterOpen = nullptr;
        if (kliste().active()) {
            kliste().fieldByName(u"Saldo"_s).onGetText = nullptr;
            kliste().fieldByName(u"Letztebuchung"_s).onGetText = nullptr;
        }
    }
}

void TD_J4::bauen()
{
    auto *layout = new QVBoxLayout(this);
    auto *kopf = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, &TD_J4::suchen);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    connect(ComboBox1, &QComboBox::activated, this, &TD_J4::waehrungGewaehlt);
    kopf->addWidget(new QLabel(u"Suche"_s, this));
    kopf->addWidget(Edit1, 1);
    kopf->addWidget(new QLabel(u"Währung"_s, this));
    kopf->addWidget(ComboBox1);
    layout->addLayout(kopf);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    listenraster(*DBGrid1, model_, QAbstractItemView::SingleSelection);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TD_J4::uebernehmen);
    zeilenVerbinden(*DBGrid1, *datenModel_);
    layout->addWidget(DBGrid1, 1);

    auto *fuss = new QHBoxLayout;
    SpeedButton1 = knopf(this, u"SpeedButton1"_s, u"Matchcode"_s, true);
    SpeedButton2 = knopf(this, u"SpeedButton2"_s, u"Numerisch"_s, true);
    SpeedButton3 = knopf(this, u"SpeedButton3"_s, u"Bilanzposition"_s, true);
    SpeedButton4 = knopf(this, u"SpeedButton4"_s, u"E-Bilanz"_s, true);
    auto *gruppe = new QButtonGroup(this);
    for (QPushButton *knopf : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) {
        gruppe->addButton(knopf);
        fuss->addWidget(knopf);
        connect(knopf, &QPushButton::clicked, this, [this] { setindex(true); });
    }
    SpeedButton1->setChecked(true);
    fuss->addStretch(1);
    Button1 = knopf(this, u"Button1"_s, u"Übernehmen"_s);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TD_J4::uebernehmen);
    Button2 = knopf(this, u"Button2"_s, u"Schließen"_s);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    fuss->addWidget(Button1);
    fuss->addSpacing(16);
    fuss->addWidget(Button2);
    fuss->addSpacing(16);
    layout->addLayout(fuss);
    resize(640, 480);
}

Kontenordnung TD_J4::ordnung() const
{
    if (SpeedButton1->isChecked())
        return Kontenordnung::Matchcode;
    if (SpeedButton2->isChecked())
        return Kontenordnung::Numerisch;
    if (SpeedButton3->isChecked())
        return Kontenordnung::Bilanzposition;
    if (SpeedButton4->isChecked())
        return Kontenordnung::EBilanz;
    return Kontenordnung::Matchcode;
}

void TD_J4::knopfSetzen(Kontenordnung ordnung)
{
    switch (ordnung) {
    case Kontenordnung::Matchcode:
        SpeedButton1->setChecked(true);
        break;
    case Kontenordnung::Numerisch:
        SpeedButton2->setChecked(true);
        break;
    case Kontenordnung::Bilanzposition:
        SpeedButton3->setChecked(true);
        break;
    case Kontenordnung::EBilanz:
        SpeedButton4->setChecked(true);
        break;
    }
}

int TD_J4::tagAusKnoepfen() const
{
    return (SpeedButton2->isChecked() ? TagNumerisch : 0) |
           (SpeedButton1->isChecked() ? TagMatchcode : 0) |
           (SpeedButton3->isChecked() ? TagBilanzposition : 0);
}

void TD_J4::setindex(bool edit1loeschen)
{
    const QStringList vorher = kliste().indexFields();
    try {
        ordnungSetzen(kliste(), datamodule::D_C1->K, ordnung());
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return;
    }
    if (edit1loeschen && kliste().indexFields() != vorher) {
        const QSignalBlocker stumm(Edit1);
        Edit1->clear();
    }
}

void TD_J4::oeffnen(QObject *caller, Kontenordnung ordnung, const QString &suchtext)
{
    knopfSetzen(ordnung);
    setindex(true);
    Edit1->clear();
    Edit1->setText(suchtext);
    coreui::setFormTag(*this, tagAusKnoepfen());
    oeffnen(caller);
}

void TD_J4::oeffnen(QObject *caller)
{
    aufrufer = caller;
    show();
    raise();
    activateWindow();
    Edit1->setFocus();
}

// Show: the window colour, today's currency, the order buttons from `Tag` (a `Tag` without an
// order bit leaves them as they are), columns and buttons placed.
void TD_J4::zeigen()
{
    coreui::applyFensterfarbe(*this);
    titelInFensterfarbe(*DBGrid1, *this);
    const int heute = datamodule::D_C1->setwaehrungsliste(waehrungen_, false);
    ComboBox1->clear();
    for (const auto &w : waehrungen_)
        ComboBox1->addItem(w.name);
    ComboBox1->setCurrentIndex(heute);
    if (heute >= 0) {
        waehrungsfaktor = waehrungen_[heute].faktor;
        waehrung = waehrungen_[heute].name;
    }
    const int tag = coreui::formTag(*this);
    if (tag & TagNumerisch)
        SpeedButton2->setChecked(true);
    else if (tag & TagMatchcode)
        SpeedButton1->setChecked(true);
    else if (tag & TagBilanzposition)
        SpeedButton3->setChecked(true);
    spaltenPlatzieren();
    Edit1->setFocus();
}

void TD_J4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    gezeigt_ = true;
    zeigen();
    setindex(true);
}

// Closing keeps the order buttons in `Tag`.
void TD_J4::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    coreui::setFormTag(*this, tagAusKnoepfen());
}

void TD_J4::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    spaltenPlatzieren();
}

// Activation: the accounts are read again (they may have changed meanwhile) in the order set.
bool TD_J4::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && isVisible()) {
        if (gezeigt_) {
            gezeigt_ = false;
        } else {
            try {
                if (kliste().active())
                    kliste().refresh();
            } catch (const db::DbError &e) {
                ui::showError(e.message());
            }
            setindex(true);
        }
    }
    return QDialog::event(event);
}

// Up, Down, Page Up and Page Down in the search edit move the grid, which gets the focus.
bool TD_J4::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int zeilen = key == Qt::Key_Up         ? -1
                           : key == Qt::Key_Down     ? 1
                           : key == Qt::Key_PageUp   ? -10
                           : key == Qt::Key_PageDown ? 10
                                                     : 0;
        if (zeilen != 0) {
            DBGrid1->setFocus();
            bewegen(zeilen);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Never past either end: a move beyond the first or last row stops there.
void TD_J4::bewegen(int zeilen)
{
    try {
        if (kliste().active())
            kliste().moveBy(zeilen);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// Incremental search: a number typed switches to "Numerisch", anything else (also "0") to
// "Matchcode"; the list moves to the first key at or after the typed one.
void TD_J4::suchen(const QString &text)
{
    if (text.isEmpty())
        return;
    bool zahl = false;
    int wert = text.trimmed().toInt(&zahl);
    if (!zahl)
        wert = 0;
    if (wert == 0 && !SpeedButton1->isChecked()) {
        SpeedButton1->setChecked(true);
        setindex(false);
    } else if (wert > 0 && !SpeedButton2->isChecked()) {
        SpeedButton2->setChecked(true);
        setindex(false);
    }
    try {
        if (SpeedButton1->isChecked())
            kliste().findNearest({matchcodeSchluessel(text)});
        else if (zahl)
            kliste().findNearest({wert});
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// Take over:
//   1. the current row's account number (nothing when it is none);
//   2. `TD_B1.K` on that account;
//   3. an open account maintenance window shows it, and the picker closes;
//   4. the account sheet as caller shows the account, refreshed;
//   5. the main window as caller gets `WM_KONTOWAHL` and comes to the front.
// The picker otherwise stays open for further accounts.
void TD_J4::uebernehmen()
{
    // Step 1.
    if (!kliste().active() || kliste().isEmpty())
        return;
    bool zahl = false;
    const int konto = kliste().fieldByName(u"Ktonr"_s).asString().toInt(&zahl);
    if (!zahl)
        return;
    try {
        // Step 2.
        b1().K.findKey({konto});
        // Step 3.
        if (datamodule::AccountWindow *kontofenster = datamodule::accountWindow()) {
            close();
            kontofenster->kontoGewaehlt();
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return;
    }
    // Step 4.
    if (auto *kontoblatt = qobject_cast<TD_K1 *>(aufrufer.data())) {
        kontoblatt->kontoZeigen(konto);
        return;
    }
    // Step 5.
    datamodule::JournalMainWindow *hauptfenster = datamodule::journalMainWindow();
    if (hauptfenster && aufrufer && aufrufer == hauptfenster->messageTarget()) {
        ui::postWindowMessage(aufrufer, datamodule::WM_KONTOWAHL, konto, 0);
        if (auto *fenster = qobject_cast<QWidget *>(aufrufer.data())) {
            fenster->raise();
            fenster->activateWindow();
        }
    }
}

// Columns by their shares of the grid's width; "Schließen" 16 pixels from the right edge but not
// left of 496, "Übernehmen" 16 pixels left of it (the layout keeps that order and spacing).
void TD_J4::spaltenPlatzieren()
{
    if (!isVisible())
        return;
    const int w = DBGrid1->viewport()->width();
    for (int c = 0; c < int(std::size(breiten)); ++c)
        DBGrid1->setColumnWidth(c, std::max(1, w * breiten[c] / 440 - 1));
}

void TD_J4::waehrungGewaehlt(int index)
{
    if (index < 0 || index >= waehrungen_.size())
        return;
    waehrungsfaktor = waehrungen_[index].faktor;
    waehrung = waehrungen_[index].name;
    if (!isVisible())
        return;
    try {
        if (kliste().active())
            kliste().refresh();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

} // namespace zelto::accounts
