/*
 * Builds the export window for journal and accounts and writes the chosen columns to a text file.
 * Each source has its own panel, while format, target path and result label are shared;
 * `ComboBox1` decides on the panel and on the path history. Columns are copied from a source list
 * into a `ZielListe`, whose order is handed to the export. The write buttons collect the panel's
 * settings and `format()`, call the matching export function and pass its result to label, message
 * and history. `format()` and the presets work with list positions, so these must change together
 * with the entries.
 */
#include "exchange/ui/text_export_dialog.h"

#include "accounts/ui/list_window_parts.h"
#include "core/routines/dates.h"
#include "core/routines/fiscal_periods.h"
#include "core/ui/control_makers.h"
#include "core/ui/window_colour.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

namespace {

// The numbers under which the two path histories are stored. They must stay different and
// unchanged, or the histories would mix or the saved paths would no longer be found.
constexpr int verlaufJournal = 18;
constexpr int verlaufKonten = 19;

// The order of `texte` matters more than the wording, because callers evaluate the index.
QComboBox *auswahl(QWidget *parent, const QString &name, const QStringList &texte)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(texte);
    return c;
}

QCheckBox *kasten(QWidget *parent, const QString &name, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

QLineEdit *feld(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// The list gives columns away but takes none, so a target column dropped here has no effect.
QListWidget *quellListe(QWidget *parent, const QString &name, const QStringList &spalten)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(name);
    l->addItems(spalten);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setDragEnabled(true);
    l->setDragDropMode(QAbstractItemView::DragOnly);
    return l;
}

// A comma typed into a date becomes a point.
void kommaZuPunkt(QLineEdit *e)
{
    // `textEdited` comes from typing only and not from `setText`, so the change made inside does
    // not call this again. With `e` as context the connection ends together with the field.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        if (t.contains(u',')) {
            // `setText` moves the cursor to the end. One character replaces one character, so the
            // old position still fits: after "1," the cursor stays at 2, and typing in the middle
            // of a date goes on there.
            const int pos = e->cursorPosition();
            e->setText(QString(t).replace(u',', u'.'));
            e->setCursorPosition(pos);
        }
    });
}

} // namespace

// `quelle` is not owned and has to live as long as this list, since copying and the drag checks
// refer to it. Rows can be dragged in from there and out again to the delete button.
ZielListe::ZielListe(QListWidget *quelle, QWidget *parent) : QListWidget(parent), quelle_(quelle)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

// Goes through the source from top to bottom, so the order of selecting does not matter. With
// "Soll" already in the target, choosing "Belegdatum" and "Soll" appends just "Belegdatum".
void ZielListe::uebernehmen()
{
    QList<QListWidgetItem *> gewaehlt = quelle_->selectedItems();
    // Without a selection the current row counts, so one column can be copied by moving to it.
    if (gewaehlt.isEmpty() && quelle_->currentItem())
        gewaehlt << quelle_->currentItem();
    // Read once before the loop. Columns added in this call are not compared with each other, so
    // the names in the source list have to be distinct.
    const QStringList vorhanden = spalten();
    for (int i = 0; i < quelle_->count(); ++i) {
        QListWidgetItem *item = quelle_->item(i);
        if (gewaehlt.contains(item) && !vorhanden.contains(item->text()))
            addItem(item->text());
    }
}

// Removes the selected rows or, without a selection, the current one; on an empty list nothing
// happens.
void ZielListe::loeschen()
{
    QList<QListWidgetItem *> gewaehlt = selectedItems();
    if (gewaehlt.isEmpty() && currentItem())
        gewaehlt << currentItem();
    // `takeItem` only detaches the entry and leaves its deletion to the caller. The row is looked
    // up anew for each entry, because earlier removals shift the rows below.
    for (QListWidgetItem *item : gewaehlt)
        delete takeItem(row(item));
}

QStringList ZielListe::spalten() const
{
    QStringList liste;
    for (int i = 0; i < count(); ++i)
        liste << item(i)->text();
    return liste;
}

// Replaces the whole content and does not look for duplicates, unlike `uebernehmen`.
void ZielListe::setSpalten(const QStringList &spalten)
{
    clear();
    addItems(spalten);
}

// Compares the widget the drag started from. For a drag from another program `source()` is null,
// and a drag within this list has the list itself as source, so both are refused.
void ZielListe::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == quelle_)
        event->acceptProposedAction();
    else
        event->ignore();
}

// The same check again, because Qt asks anew on each move and the base class would otherwise apply
// its own rules.
void ZielListe::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() == quelle_)
        event->acceptProposedAction();
    else
        event->ignore();
}

// The dropped data are not read: the source list's selection is copied as by the button, so order
// and duplicates are treated alike. New columns go to the end, wherever they are dropped. The base
// class is not called, as it would insert the rows a second time.
void ZielListe::dropEvent(QDropEvent *event)
{
    if (event->source() != quelle_) {
        event->ignore();
        return;
    }
    uebernehmen();
    event->acceptProposedAction();
}

// The key is used up here; all others keep their usual effect in the list.
void ZielListe::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        loeschen();
        return;
    }
    QListWidget::keyPressEvent(event);
}

LoeschKnopf::LoeschKnopf(ZielListe *ziel, QWidget *parent)
    : QPushButton(u"Löschen"_s, parent), ziel_(ziel)
{
    // Buttons in a dialog react to Enter by default. Switched off here, so that Enter in a field
    // does not delete columns.
    setAutoDefault(false);
    setAcceptDrops(true);
    connect(this, &QPushButton::clicked, ziel_, &ZielListe::loeschen);
}

// The counterpart to `ZielListe`: a drag is welcome only when it began in the target list
// belonging to this button.
void LoeschKnopf::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == ziel_)
        event->acceptProposedAction();
    else
        event->ignore();
}

void LoeschKnopf::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() == ziel_)
        event->acceptProposedAction();
    else
        event->ignore();
}

// A valid drop becomes a click, so both ways end in `loeschen`. That works on the list's
// selection, which is what the user is dragging.
void LoeschKnopf::dropEvent(QDropEvent *event)
{
    if (event->source() != ziel_) {
        event->ignore();
        return;
    }
    click();
    event->acceptProposedAction();
}

// Builds the controls and their connections; currencies and default range follow in `showEvent`.
// `c1` is kept as a reference and must outlive the window.
TD_X2::TD_X2(QWidget *parent, datamodule::TD_C1 &c1) : QDialog(parent), c1_(c1)
{
    setObjectName(u"TD_X2"_s);
    setWindowTitle(u"Export"_s);

    ComboBox1 = auswahl(this, u"ComboBox1"_s, {u"Journal"_s, u"Konten"_s});
    // The panels are added in the order of the entries in `ComboBox1`: 0 is the journal, 1 the
    // accounts. The stack becomes their owner.
    Panels = new QStackedWidget(this);
    Panels->addWidget(journalPanel());
    Panels->addWidget(kontenPanel());

    ComboBox4 = auswahl(this, u"ComboBox4"_s, {});
    // The positions 0, 1 and 2 are turned into the separator by `format()`; a new entry needs its
    // counterpart there.
    ComboBox2 =
        auswahl(this, u"ComboBox2"_s, {u"[Tabulator]"_s, u"[Semikolon]"_s, u"[Leerzeichen]"_s});
    ComboBox3 = auswahl(this, u"ComboBox3"_s, {u"[Keiner]"_s, u"\""_s});
    ComboBox5 = auswahl(this, u"ComboBox5"_s, {u"ANSI (Windows)"_s, u"OEM (DOS)"_s});
    ComboBox6 = auswahl(this, u"ComboBox6"_s, {u"Komma"_s, u"Punkt"_s, u"Keines"_s});
    ComboBox7 = auswahl(this, u"ComboBox7"_s, {u"TT.MM.JJ"_s, u"Voreinstellung"_s});
    CheckBox1 = kasten(this, u"CheckBox1"_s, u"Kopfzeile"_s);
    // The heading line is on at first, but both preset buttons switch it off.
    CheckBox1->setChecked(true);
    auto *formatGruppe = new QGroupBox(u"Format"_s, this);
    auto *formular = new QFormLayout(formatGruppe);
    formular->addRow(u"Währung"_s, ComboBox4);
    formular->addRow(u"Trennzeichen"_s, ComboBox2);
    formular->addRow(u"Textbegrenzer"_s, ComboBox3);
    formular->addRow(u"Zeichensatz"_s, ComboBox5);
    formular->addRow(u"Dezimaltrennzeichen"_s, ComboBox6);
    formular->addRow(u"Datum"_s, ComboBox7);
    formular->addRow(QString(), CheckBox1);
    Button4 = coreui::knopf(u"Button4"_s, u"Standard"_s, this);
    Button5 = coreui::knopf(u"Button5"_s, u"ZARirur"_s, this);
    auto *vorgaben = new QHBoxLayout;
    vorgaben->addWidget(Button4);
    vorgaben->addWidget(Button5);
    formular->addRow(u"Vorgaben"_s, vorgaben);

    ComboBox8 = new QComboBox(this);
    ComboBox8->setObjectName(u"ComboBox8"_s);
    ComboBox8->setEditable(true);
    ComboBox8->setMinimumContentsLength(40);
    Button1 = coreui::knopf(u"Button1"_s, u"Durchsuchen..."_s, this);
    auto *ziel = new QHBoxLayout;
    ziel->addWidget(new QLabel(u"Ziel"_s, this));
    ziel->addWidget(ComboBox8, 1);
    ziel->addWidget(Button1);

    auto *quelle = new QHBoxLayout;
    quelle->addWidget(new QLabel(u"Quelle"_s, this));
    quelle->addWidget(ComboBox1);
    quelle->addStretch();
    auto *mitte = new QHBoxLayout;
    mitte->addWidget(Panels, 1);
    mitte->addWidget(formatGruppe);
    // Where the last export went, so the user finds the file without looking for it.
    Ergebnis = new QLabel(this);
    Ergebnis->setObjectName(u"Ergebnis"_s);
    Ergebnis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Ergebnis->setWordWrap(true);
    auto *schliessen = coreui::knopf(u"Schliessen"_s, u"Schließen"_s, this);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    auto *fuss = new QHBoxLayout;
    fuss->addWidget(Ergebnis, 1);
    fuss->addWidget(schliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(quelle);
    layout->addLayout(mitte, 1);
    layout->addLayout(ziel);
    layout->addLayout(fuss);

    // `activated` reports a choice by the user, not an index set by code. Code that changes the
    // source has to switch the panel itself, as `showEvent` does.
    connect(ComboBox1, &QComboBox::activated, this, &TD_X2::ComboBox1Click);
    // The check covers the index -1 and a list not yet filled. Factor and name are taken from the
    // same entry, so they stay a pair.
    connect(ComboBox4, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < waehrungen_.size()) {
            waehrungsfaktor = waehrungen_[i].faktor;
            waehrung = waehrungen_[i].name;
        }
    });
    connect(Button1, &QPushButton::clicked, this, &TD_X2::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TD_X2::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TD_X2::Button5Click);
    // Comes after the controls because it reads `ComboBox1` and fills `ComboBox8`. At this point
    // the journal is chosen, so its history is loaded.
    verlaufLaden();
    resize(900, 560);
}

// Created without a parent, since the stack takes the panel over. The source list must exist
// before the target list, and that before its delete button, because each is given the one before.
QWidget *TD_X2::journalPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(u"PanelJournal"_s);
    ListBox4 = quellListe(panel, u"ListBox4"_s, journalSpalten());
    ListBox6 = new ZielListe(ListBox4, panel);
    ListBox6->setObjectName(u"ListBox6"_s);
    BitBtn1 = coreui::knopf(u"BitBtn1"_s, u"Ins Ziel kopieren"_s, panel);
    Button2 = new LoeschKnopf(ListBox6, panel);
    Button2->setObjectName(u"Button2"_s);
    Button3 = coreui::knopf(u"Button3"_s, u"Leeren"_s, panel);
    BitBtn2 = coreui::knopf(u"BitBtn2"_s, u"Datei schreiben"_s, panel);
    Edit1 = feld(panel, u"Edit1"_s);
    Edit2 = feld(panel, u"Edit2"_s);
    CheckBox2 = kasten(panel, u"CheckBox2"_s, u"Abschlußbuchungen"_s);
    CheckBox3 = kasten(panel, u"CheckBox3"_s, u"Stornierte Buchungen"_s);
    CheckBox4 = kasten(panel, u"CheckBox4"_s, u"Zusammengesetzte Buchungen"_s);
    // Of the four boxes for kinds of bookings, this is the only one ticked at the start.
    CheckBox4->setChecked(true);
    CheckBox5 = kasten(panel, u"CheckBox5"_s, u"Eröffnungsbuchungen (9000)"_s);
    Edit3 = feld(panel, u"Edit3"_s);

    auto *listen = new QGridLayout;
    listen->addWidget(new QLabel(u"Spalten der Quelle"_s, panel), 0, 0);
    listen->addWidget(new QLabel(u"Spalten der Zieldatei"_s, panel), 0, 2);
    listen->addWidget(ListBox4, 1, 0);
    auto *knoepfe = new QVBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(Button2);
    knoepfe->addWidget(Button3);
    knoepfe->addStretch();
    listen->addLayout(knoepfe, 1, 1);
    listen->addWidget(ListBox6, 1, 2);
    auto *umfang = new QHBoxLayout;
    umfang->addWidget(new QLabel(u"Umfang"_s, panel));
    umfang->addWidget(Edit1);
    umfang->addWidget(new QLabel(u"bis"_s, panel));
    umfang->addWidget(Edit2);
    auto *kaesten = new QGridLayout;
    kaesten->addWidget(CheckBox2, 0, 0);
    kaesten->addWidget(CheckBox3, 0, 1);
    kaesten->addWidget(CheckBox4, 1, 0);
    kaesten->addWidget(CheckBox5, 1, 1);
    auto *null = new QHBoxLayout;
    null->addWidget(new QLabel(u"Kto. \"0\" ersetzen durch...."_s, panel));
    null->addWidget(Edit3);
    null->addStretch();
    null->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(listen, 1);
    layout->addLayout(umfang);
    layout->addLayout(kaesten);
    layout->addLayout(null);

    connect(BitBtn1, &QPushButton::clicked, ListBox6, &ZielListe::uebernehmen);
    connect(Button3, &QPushButton::clicked, ListBox6, &QListWidget::clear);
    connect(BitBtn2, &QPushButton::clicked, this, &TD_X2::BitBtn2Click);
    return panel;
}

// Laid out like the journal panel but with fields of its own, so both keep their columns and
// ranges when the user switches.
QWidget *TD_X2::kontenPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(u"PanelKonten"_s);
    ListBox1 = quellListe(panel, u"ListBox1"_s, kontenSpalten());
    ListBox2 = new ZielListe(ListBox1, panel);
    ListBox2->setObjectName(u"ListBox2"_s);
    BitBtn3 = coreui::knopf(u"BitBtn3"_s, u"Ins Ziel kopieren"_s, panel);
    Button6 = new LoeschKnopf(ListBox2, panel);
    Button6->setObjectName(u"Button6"_s);
    Button7 = coreui::knopf(u"Button7"_s, u"Leeren"_s, panel);
    BitBtn4 = coreui::knopf(u"BitBtn4"_s, u"Datei schreiben"_s, panel);
    Edit4 = feld(panel, u"Edit4"_s);
    Edit5 = feld(panel, u"Edit5"_s);
    // Both fields take dates, so a typed comma can only be meant as a point. The journal's range
    // has no such rule; it also accepts booking numbers.
    kommaZuPunkt(Edit4);
    kommaZuPunkt(Edit5);
    RadioButton1 = new QRadioButton(u"alle bis auf verdichtete Konten"_s, panel);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(u"alle bis auf Verdichtungskonten"_s, panel);
    RadioButton2->setObjectName(u"RadioButton2"_s);

    auto *listen = new QGridLayout;
    listen->addWidget(new QLabel(u"Spalten der Quelle"_s, panel), 0, 0);
    listen->addWidget(new QLabel(u"Spalten der Zieldatei"_s, panel), 0, 2);
    listen->addWidget(ListBox1, 1, 0);
    auto *knoepfe = new QVBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn3);
    knoepfe->addWidget(Button6);
    knoepfe->addWidget(Button7);
    knoepfe->addStretch();
    listen->addLayout(knoepfe, 1, 1);
    listen->addWidget(ListBox2, 1, 2);
    auto *zahlen = new QHBoxLayout;
    zahlen->addWidget(new QLabel(u"Verkehrszahlen"_s, panel));
    zahlen->addWidget(Edit4);
    zahlen->addWidget(new QLabel(u"bis"_s, panel));
    zahlen->addWidget(Edit5);
    auto *umfang = new QGroupBox(u"Umfang"_s, panel);
    auto *umfangLayout = new QVBoxLayout(umfang);
    // The layout moves both buttons into the group box, where they exclude each other as siblings.
    // Reading `RadioButton1` alone is therefore enough later on.
    umfangLayout->addWidget(RadioButton1);
    umfangLayout->addWidget(RadioButton2);
    auto *unten = new QHBoxLayout;
    unten->addWidget(umfang);
    unten->addStretch();
    unten->addWidget(BitBtn4, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(listen, 1);
    layout->addLayout(zahlen);
    layout->addLayout(unten);

    connect(BitBtn3, &QPushButton::clicked, ListBox2, &ZielListe::uebernehmen);
    connect(Button7, &QPushButton::clicked, ListBox2, &QListWidget::clear);
    connect(BitBtn4, &QPushButton::clicked, this, &TD_X2::BitBtn4Click);
    return panel;
}

// The defaults of every opening: tab, no delimiter, ANSI, comma, the locale's date, the journal
// with the open fiscal year up to today.
void TD_X2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    // A filled currency list shows that the defaults have been set. When the same window is shown
    // again, the user's settings stay as they are.
    if (!waehrungen_.isEmpty())
        return;
    // If no currency is preselected, name and factor keep the values they had.
    if (const auto w = accounts::waehrungenFuellen(*ComboBox4, waehrungen_)) {
        waehrung = w->name;
        waehrungsfaktor = w->faktor;
    }
    ComboBox2->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    ComboBox5->setCurrentIndex(0);
    ComboBox6->setCurrentIndex(0);
    ComboBox7->setCurrentIndex(1);
    ComboBox1->setCurrentIndex(0);
    // Done by hand, because setting the index of `ComboBox1` does not emit the signal that would
    // switch the panel.
    Panels->setCurrentIndex(0);
    // Up to today; right after a year-end closing (the open year lies ahead) to the end of its
    // first month.
    const auto [start, ende] = routines::offenerZeitraum(int(c1_.getwjstart()), routines::heute());
    const QString von = routines::datumtext(start);
    const QString bis = routines::datumtext(ende);
    // Both panels start with the same range; changes made later in one do not carry over to the
    // other.
    Edit1->setText(von);
    Edit2->setText(bis);
    Edit4->setText(von);
    Edit5->setText(bis);
}

// The presets fill the journal's target list and are locked for the accounts. Reloading the
// history also replaces the path in the field, so a journal target is not carried over to an
// accounts export.
void TD_X2::ComboBox1Click()
{
    const bool journal = ComboBox1->currentIndex() == 0;
    Panels->setCurrentIndex(journal ? 0 : 1);
    Button4->setEnabled(journal);
    Button5->setEnabled(journal);
    verlaufLaden();
}

int TD_X2::verlaufsnummer() const
{
    return ComboBox1->currentIndex() == 0 ? verlaufJournal : verlaufKonten;
}

// The paths are stored as one text separated by carriage returns, and the last one is preselected:
// with "a" and "b" that is index 1. An empty history gives index -1 and leaves the field empty.
void TD_X2::verlaufLaden()
{
    verlauf_ = c1_.getstoredpath(verlaufsnummer(), false).split(u'\r', Qt::SkipEmptyParts);
    ComboBox8->clear();
    ComboBox8->addItems(verlauf_);
    ComboBox8->setCurrentIndex(int(verlauf_.size()) - 1);
}

// Paths keep their case: two files differing only in it are two files here.
void TD_X2::verlaufMerken(const QString &pfad)
{
    // A known path keeps its place, so using it again does not make it the last entry.
    if (verlauf_.contains(pfad))
        return;
    // Stored first and then added to the local list and the box. Loading everything again would
    // reset the path in the field.
    c1_.setstoredpath(verlaufsnummer(), pfad);
    verlauf_ << pfad;
    ComboBox8->addItem(pfad);
}

// Only puts a path into the field and writes nothing; if the user cancels, the field keeps its
// text.
void TD_X2::Button1Click()
{
    const bool journal = verlaufsnummer() == verlaufJournal;
    const QString text = ComboBox8->currentText().trimmed();
    // An empty field falls back on the stored path, so that the dialog has a folder to start in.
    const QString start = !text.isEmpty() ? text : c1_.getstoredpath(verlaufsnummer(), true);
    ui::SaveFileQuestion frage;
    frage.title = u"Export"_s;
    // Only the folder is taken from the path, while the name is proposed afresh: "/daten/alt.txt"
    // leads to "/daten" with JOURNAL.ZLT or KTODATEN.ZLT.
    frage.folder = QFileInfo(start).absolutePath();
    frage.fileName = journal ? u"JOURNAL.ZLT"_s : u"KTODATEN.ZLT"_s;
    frage.defaultSuffix = u"ZLT"_s;
    frage.filter = u"ZELTO Exportdatei (*.ZLT *.zlt);;Textdatei (*.TXT *.txt)"_s;
    if (const std::optional<QString> pfad = ui::dialogs().saveFileName(frage))
        ComboBox8->setCurrentText(*pfad);
}

// Sets tab, no delimiter, ANSI, comma and the default date, as at the first showing, but without a
// heading line. Existing target columns are replaced; range, currency and path stay.
void TD_X2::Button4Click()
{
    ComboBox2->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    ComboBox5->setCurrentIndex(0);
    ComboBox6->setCurrentIndex(0);
    ComboBox7->setCurrentIndex(1);
    for (QCheckBox *c : {CheckBox2, CheckBox5, CheckBox3, CheckBox1})
        c->setChecked(false);
    CheckBox4->setChecked(true);
    ListBox6->setSpalten(standardSpalten());
}

// Sets semicolon, no delimiter, OEM, point and the short date, so an amount of 119 is written as
// "119.00" and 5 March 2024 as "05.03.24". Range, currency and path stay here as well.
void TD_X2::Button5Click()
{
    ComboBox2->setCurrentIndex(1);
    ComboBox3->setCurrentIndex(0);
    ComboBox5->setCurrentIndex(1);
    ComboBox6->setCurrentIndex(1);
    ComboBox7->setCurrentIndex(0);
    for (QCheckBox *c : {CheckBox2, CheckBox5, CheckBox3, CheckBox1})
        c->setChecked(false);
    CheckBox4->setChecked(true);
    ListBox6->setSpalten(zarirurSpalten());
}

// Translates the positions in the boxes into the values for the export. It is the same for both
// sources, since the format group is shared.
TextFormat TD_X2::format() const
{
    TextFormat f;
    // Without a valid choice the tab is used.
    f.trenner = QStringList{u"\t"_s, u";"_s, u" "_s}.value(ComboBox2->currentIndex(), u"\t"_s);
    f.begrenzer = ComboBox3->currentIndex() == 1;
    f.oem = ComboBox5->currentIndex() == 1;
    // Position 1 gives the point. "Keines" gives an empty text, and so does an index outside the
    // list.
    f.dezimal = QStringList{u","_s, u"."_s, QString()}.value(ComboBox6->currentIndex());
    f.ttmmjj = ComboBox7->currentIndex() == 0;
    f.kopfzeile = CheckBox1->isChecked();
    f.faktor = waehrungsfaktor;
    return f;
}

// The caller passes its own two range fields, because each panel has a pair. The focus is set
// after the message has been closed, so the user can correct the entry at once.
void TD_X2::fehlerZeigen(const ExportErgebnis &e, QLineEdit *von, QLineEdit *bis)
{
    ui::showError(e.meldung);
    switch (e.feld) {
    case ExportErgebnis::Feld::Von:
        von->setFocus();
        break;
    case ExportErgebnis::Feld::Bis:
        bis->setFocus();
        break;
    // For a bad target the file dialog opens straight away. The export is not repeated by itself;
    // the user has to press the write button again.
    case ExportErgebnis::Feld::Ziel:
        Button1Click();
        break;
    case ExportErgebnis::Feld::Keins:
        break;
    }
}

// A failed run clears the label, so that it does not go on naming the file of an earlier export.
// Zero lines count as success but have written no file, hence the separate text; one line gets the
// singular.
void TD_X2::ergebnisZeigen(const ExportErgebnis &e, const QString &ziel)
{
    if (!e.ok())
        Ergebnis->clear();
    else if (e.zeilen == 0)
        Ergebnis->setText(u"Der Bereich enthält nichts zu exportieren; keine Datei geschrieben."_s);
    else
        Ergebnis->setText((e.zeilen == 1 ? u"1 Zeile"_s : u"%1 Zeilen"_s.arg(e.zeilen)) +
                          u" geschrieben in \""_s +
                          QDir::toNativeSeparators(QFileInfo(ziel).absoluteFilePath()) + u"\"."_s);
}

void TD_X2::BitBtn2Click()
{
    JournalAuswahl a;
    // The order of the target list is the order passed to the export. The settings are collected
    // anew on each click, so later changes to the controls take effect.
    a.spalten = ListBox6->spalten();
    a.von = Edit1->text();
    a.bis = Edit2->text();
    a.abschluss = CheckBox2->isChecked();
    a.storniert = CheckBox3->isChecked();
    a.zusammengesetzt = CheckBox4->isChecked();
    a.eroeffnung = CheckBox5->isChecked();
    a.kontoNull = Edit3->text();
    const QString ziel = ComboBox8->currentText().trimmed();
    try {
        // Qt stacks override cursors, so this one must be taken back on both ways out. After a
        // normal return that happens before the result is shown, or messages and the file dialog
        // would appear under the wait cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const ExportErgebnis e = journalExportieren(c1_, a, format(), ziel);
        QApplication::restoreOverrideCursor();
        ergebnisZeigen(e, ziel);
        // The path enters the history only when lines were written. A refused export or an empty
        // range leaves the history alone.
        if (!e.ok())
            fehlerZeigen(e, Edit1, Edit2);
        else if (e.zeilen > 0)
            verlaufMerken(ziel);
    } catch (const db::DbError &f) {
        // An exception from the export skips the normal restore, so the cursor is reset here
        // before the message appears.
        QApplication::restoreOverrideCursor();
        ui::showError(f.message());
    }
}

// Runs like the journal export but with the accounts panel's columns, dates and radio button.
// Errors in the range lead to `Edit4` and `Edit5`, and the path goes into the history of the
// accounts.
void TD_X2::BitBtn4Click()
{
    KontenAuswahl a;
    a.spalten = ListBox2->spalten();
    a.von = Edit4->text();
    a.bis = Edit5->text();
    a.ohneVerdichtete = RadioButton1->isChecked();
    const QString ziel = ComboBox8->currentText().trimmed();
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const ExportErgebnis e = kontenExportieren(c1_, a, format(), ziel);
        QApplication::restoreOverrideCursor();
        ergebnisZeigen(e, ziel);
        if (!e.ok())
            fehlerZeigen(e, Edit4, Edit5);
        else if (e.zeilen > 0)
            verlaufMerken(ziel);
    } catch (const db::DbError &f) {
        QApplication::restoreOverrideCursor();
        ui::showError(f.message());
    }
}

} // namespace zelto::exchange
