/*
 * Turns a chosen range of months into columns of key figures and shows them as a paged preview or
 * prints them. Row changes in the lists go through `ListBox1Click`, which rewrites `von` and `bis`
 * until the range is a whole number of columns. `BitBtn1Click` then fills `Werte`, and later
 * clicks on a section, a currency or a page only render those columns again through
 * `printkennzahlen`. Rendering does nothing while `Werte` is empty, so the computation has to come
 * first. Handlers that set controls themselves block the signals, or they would call each other.
 */
#include "statements/ui/key_figures_window.h"

#include "statements/ui/key_figures_report.h"

#include "core/routines/dates.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"
#include "report/ui/report_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

namespace {

// Used both for naming the printer on the button and for preparing the print, so the two must stay
// the same kind.
constexpr int druckart = 2;
// Row 0 of both year lists; a row is the year minus 1990, so 2024 is row 34.
constexpr int erstesJahr = 1990;
// Months per column, in the order of the entries of `ListBox5`. Each value divides 12, which
// `endeverlaengern` relies on.
const int staffelungen[] = {1, 3, 6, 12};

// The module must be open before the window is built: the constructor already reads the fiscal
// year and the currencies through it.
datamodule::TD_C1 &c1()
{
    return *datamodule::D_C1;
}

} // namespace

// FormCreate: the year lists, the fiscal year preselected (from its first month to the month
// before the next start, December when it starts in January), "Monat", the system currencies.
TD_G2::TD_G2(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_G2"_s);
    setWindowTitle(u"Betriebswirtschaftliche Kennzahlen"_s);
    bauen();

    const int bisJahr = routines::jahrvon(routines::heute()) + 1;
    for (int j = erstesJahr; j <= bisJahr; ++j) {
        ListBox2->addItem(QString::number(j));
        ListBox4->addItem(QString::number(j));
    }
    // For a start in July 2024 the range becomes 01.07.2024 to 30.06.2025: the month before the
    // start, one year on, taken to its last day.
    const int wjstart = int(c1().getwjstart());
    const int monat = routines::monatvon(wjstart);
    const int jahr = routines::jahrvon(wjstart);
    von = routines::sicheresdatum(jahr, monat, 1);
    bis = monat == 1 ? routines::sicheresdatum(jahr, 12, 31)
                     : routines::monatsende(routines::sicheresdatum(jahr + 1, monat - 1, 1));
    {
        // `bauen` has already connected the lists. Without the blockers the first selection would
        // run `ListBox1Click` while the end lists are still unselected and overwrite the `bis`
        // just computed.
        const QSignalBlocker b1(ListBox1);
        const QSignalBlocker b2(ListBox2);
        ListBox1->setCurrentRow(monat - 1);
        ListBox2->setCurrentRow(jahr - erstesJahr);
    }
    endeauswaehlen();
    {
        const QSignalBlocker b5(ListBox5);
        ListBox5->setCurrentRow(0);
    }

    // The rows of `ComboBox4` follow `waehrungen_` one to one, so a combo index is also the index
    // into that list.
    const int aktuell = c1().setwaehrungsliste(waehrungen_, false);
    for (const datamodule::TD_C1::Waehrung &w : std::as_const(waehrungen_))
        ComboBox4->addItem(w.name);
    ComboBox4->setCurrentIndex(aktuell);
    // `setCurrentIndex` does not emit `activated`, so name and factor have to be taken over by
    // hand here.
    waehrungGewaehlt(aktuell);
}

TD_G2::~TD_G2() = default;

void TD_G2::bauen()
{
    // The helpers set the member and the object name together; the tests find the controls by
    // these names.
    const auto liste = [this](QListWidget *&l, const QString &name, const QStringList &eintraege) {
        l = new QListWidget(this);
        l->setObjectName(name);
        l->addItems(eintraege);
        l->setFixedHeight(150);
        l->setMinimumWidth(70);
    };
    const auto haken = [this](QCheckBox *&c, const QString &name, const QString &text, bool an) {
        c = new QCheckBox(text, this);
        c->setObjectName(name);
        c->setChecked(an);
    };
    const QStringList monate = {u"JAN"_s, u"FEB"_s, u"MRZ"_s, u"APR"_s, u"MAI"_s, u"JUN"_s,
                                u"JUL"_s, u"AUG"_s, u"SEP"_s, u"OKT"_s, u"NOV"_s, u"DEZ"_s};
    liste(ListBox1, u"ListBox1"_s, monate);
    // The year lists start empty; the constructor fills them, and `endeauswaehlen` may lengthen
    // them later.
    liste(ListBox2, u"ListBox2"_s, {});
    liste(ListBox3, u"ListBox3"_s, monate);
    liste(ListBox4, u"ListBox4"_s, {});
    liste(ListBox5, u"ListBox5"_s, {u"Monat"_s, u"Quartal"_s, u"Halbjahr"_s, u"Jahr"_s});
    ListBox5->setFixedHeight(80);

    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName(u"ComboBox4"_s);
    haken(CheckBox3, u"CheckBox3"_s, u"Kalkulatorische Werte"_s, false);
    haken(CheckBox8, u"CheckBox8"_s, u"Alle Daten neu erzeugen"_s, false);
    haken(CheckBox1, u"CheckBox1"_s, u"Bilanzentwicklung"_s, true);
    haken(CheckBox2, u"CheckBox2"_s, u"Bilanzstruktur"_s, true);
    haken(CheckBox4, u"CheckBox4"_s, u"Bilanzanalyse"_s, true);
    haken(CheckBox5, u"CheckBox5"_s, u"Erfolgsentwicklung/-struktur"_s, true);
    haken(CheckBox6, u"CheckBox6"_s, u"Erfolgsanalyse"_s, true);

    BitBtn1 = new QPushButton(u"Aktualisieren"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setDefault(true);
    Button1 = new QPushButton(u"Drucken"_s, this);
    Button1->setObjectName(u"Button1"_s);
    // An auto-default button takes over Enter when it has the focus. Switching that off keeps
    // Enter on "Aktualisieren".
    Button1->setAutoDefault(false);
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(u"UpDown1"_s);
    // Only page 1 can be chosen until `printkennzahlen` sets the real page total.
    UpDown1->setRange(1, 1);

    vorschau_ = new report::ReportPreview(RW);
    vorschau_->setObjectName(u"RW"_s);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(u"ScrollBox1"_s);
    // The scroll area takes ownership of the preview, which was created without a parent.
    ScrollBox1->setWidget(vorschau_);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    // Nothing to show before the first computation.
    vorschau_->hide();

    // Options on the left, the preview on the right.
    auto *optionen = new QGridLayout;
    optionen->addWidget(new QLabel(u"Zeitraum: Von"_s, this), 0, 0, 1, 2);
    optionen->addWidget(new QLabel(u"Bis"_s, this), 0, 2, 1, 2);
    optionen->addWidget(ListBox1, 1, 0);
    optionen->addWidget(ListBox2, 1, 1);
    optionen->addWidget(ListBox3, 1, 2);
    optionen->addWidget(ListBox4, 1, 3);
    optionen->addWidget(new QLabel(u"Staffelung"_s, this), 2, 0, 1, 2);
    optionen->addWidget(new QLabel(u"Währung"_s, this), 2, 2, 1, 2);
    optionen->addWidget(ListBox5, 3, 0, 1, 2);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(ComboBox4);
    rechts->addWidget(CheckBox3);
    rechts->addWidget(CheckBox8);
    rechts->addStretch(1);
    optionen->addLayout(rechts, 3, 2, 1, 2);
    // Running grid row: the sections take rows 4 to 8, the buttons 9 and the page stepper 10. The
    // empty row 11 takes the stretch and keeps the options at the top.
    int zeile = 4;
    for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox4, CheckBox5, CheckBox6})
        optionen->addWidget(c, zeile++, 0, 1, 4);
    // A window without a title bar (no window manager) still closes by its own button.
    auto *schliessen = new QPushButton(u"Schließen"_s, this);
    schliessen->setObjectName(u"Schliessen"_s);
    schliessen->setAutoDefault(false);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::close);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(schliessen);
    optionen->addLayout(knoepfe, zeile++, 0, 1, 4);
    auto *seite = new QHBoxLayout;
    seite->addWidget(new QLabel(u"Seite"_s, this));
    seite->addWidget(UpDown1, 1);
    optionen->addLayout(seite, zeile++, 0, 1, 4);
    optionen->setRowStretch(zeile, 1);

    auto *links = new QWidget(this);
    links->setLayout(optionen);
    links->setMaximumWidth(380);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(links);
    layout->addWidget(ScrollBox1, 1);
    resize(1300, 700);

    // Connected after the lists are filled. The signal also fires for keyboard moves and for
    // selections made in code, hence the blockers wherever this class selects rows itself.
    for (QListWidget *l : {ListBox1, ListBox2, ListBox3, ListBox4, ListBox5})
        connect(l, &QListWidget::currentRowChanged, this, &TD_G2::ListBox1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TD_G2::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &TD_G2::Button1Click);
    connect(UpDown1, &QSpinBox::valueChanged, this, &TD_G2::UpDown1Click);
    connect(ComboBox4, &QComboBox::activated, this, [this](int index) {
        waehrungGewaehlt(index);
        printkennzahlen(1);
    });
    // `clicked` fires for the user's click, not for `setChecked`. `CheckBox3` and `CheckBox8` are
    // left out because they change the computation, not the rendering, and count from the next
    // "Aktualisieren".
    for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox4, CheckBox5, CheckBox6})
        connect(c, &QCheckBox::clicked, this, [this] { printkennzahlen(1); });
}

// FormShow: the window colour, the printer of the key figures named on "Drucken".
void TD_G2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window; the set-up is needed only when the program shows the window.
    if (event->spontaneous())
        return;
    coreui::applyFensterfarbe(*this);
    coreui::druckerzeigen(*Button1, druckart);
}

// FormHide: the columns are given up.
void TD_G2::hideEvent(QHideEvent *event)
{
    // Minimising arrives as a spontaneous hide and must keep the columns, or the report would be
    // gone on restoring.
    if (!event->spontaneous())
        Werte.clear();
    QDialog::hideEvent(event);
}

void TD_G2::keyPressEvent(QKeyEvent *event)
{
    // Escape takes the same way as the "Schließen" button; all other keys, such as Enter for the
    // default button, stay with the dialog.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

int TD_G2::staffelung() const
{
    const int zeile = ListBox5->currentRow();
    // Without a selected row the column is one month long, so the result is never 0 and can be
    // used as a divisor.
    return zeile >= 0 && zeile < 4 ? staffelungen[zeile] : 1;
}

void TD_G2::zeitraumlesen()
{
    const int m1 = ListBox1->currentRow();
    const int j1 = ListBox2->currentRow();
    // List rows count from 0, months from 1. The end is formed from the first of its month, so the
    // length of the month does not matter.
    von = m1 >= 0 && j1 >= 0 ? routines::sicheresdatum(erstesJahr + j1, m1 + 1, 1)
                             : c1().getwjstart();
    const int m2 = ListBox3->currentRow();
    const int j2 = ListBox4->currentRow();
    bis = m2 >= 0 && j2 >= 0
              ? routines::monatsende(routines::sicheresdatum(erstesJahr + j2, m2 + 1, 1))
              : routines::monatsende(routines::heute());
}

void TD_G2::endeverlaengern()
{
    const int s = staffelung();
    // Months of the range beyond the last whole column. The years can be left out because every
    // column length divides 12, and adding 12 keeps the sum positive when the end month is below
    // the start month. January to May by quarter: (5 + 12 - 1 + 1) % 3 = 2, so the end moves by 3
    // - 2 = 1 month to June.
    const int r = (routines::monatvon(int(bis)) + 12 - routines::monatvon(int(von)) + 1) % s;
    if (r != 0) {
        int monat = routines::monatvon(int(bis)) + s - r;
        int jahr = routines::jahrvon(int(bis));
        // The month is at most 12 + 12 - 1 = 23 here, so taking off one year is enough.
        if (monat >= 13) {
            monat -= 12;
            ++jahr;
        }
        bis = routines::monatsende(routines::sicheresdatum(jahr, monat, 1));
    }
    endeauswaehlen();
}

// The end's year joins the year lists when they do not reach it yet.
void TD_G2::endeauswaehlen()
{
    const QSignalBlocker b3(ListBox3);
    const QSignalBlocker b4(ListBox4);
    const int jahr = routines::jahrvon(int(bis));
    // The next year to add is 1990 plus the number of entries. Both lists grow together, so that a
    // row means the same year in each.
    while (erstesJahr + ListBox4->count() <= jahr) {
        const QString text = QString::number(erstesJahr + ListBox4->count());
        ListBox2->addItem(text);
        ListBox4->addItem(text);
    }
    ListBox3->setCurrentRow(routines::monatvon(int(bis)) - 1);
    ListBox4->setCurrentRow(jahr - erstesJahr);
}

// A start after the end moves the end to the end of the start month; then the end moves to a
// whole number of columns.
void TD_G2::ListBox1Click()
{
    zeitraumlesen();
    if (von > bis) {
        bis = routines::monatsende(int(von));
        endeauswaehlen();
    }
    endeverlaengern();
}

// Steps:
//   1. the range; a start after the end is refused;
//   2. the end moved to a whole number of columns; a range of more columns than a report holds
//      is refused;
//   3. the monthly cache brought up to date (every month again with "Alle Daten neu erzeugen");
//   4. the columns formed;
//   5. the first page shown; "Alle Daten neu erzeugen" unticked.
void TD_G2::BitBtn1Click()
{
    // Step 1:
    zeitraumlesen();
    // `ListBox1Click` repairs such a range on a row change; this check covers rows that were set
    // without that signal.
    if (von > bis) {
        ui::showError(u"Negative Zeiträume sind nicht zulässig"_s);
        return;
    }
    // Step 2:
    endeverlaengern();
    const int s = staffelung();
    // Checked after the extension, so that the length tested is the one that would be computed.
    if (const std::optional<QString> zulang = zeitraumzulang(von, bis, s)) {
        ui::showError(*zulang);
        return;
    }
    // Steps 3 and 4:
    try {
        // On a database error `Werte` keeps the earlier columns, since it is assigned only after
        // both calls succeed. "Alle Daten neu erzeugen" stays ticked as well, so the next click
        // repeats the full run.
        makekennzahlen(c1(), von, bis, CheckBox3->isChecked(), CheckBox8->isChecked() ? 0 : -1);
        Werte = fillkennzahlen(c1(), von, bis, s);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return;
    }
    // Step 5:
    RW.setDestination(report::dPreview);
    RW.setCurrentPage(1);
    {
        // Setting the stepper would otherwise run `UpDown1Click` and render the report an extra
        // time.
        const QSignalBlocker block(UpDown1);
        UpDown1->setValue(1);
    }
    printkennzahlen(1);
    CheckBox8->setChecked(false);
}

// The print-button convention; the document is rendered once, the printer makes the copies.
void TD_G2::Button1Click()
{
    if (Werte.empty() || !coreui::druckvorbereiten(*Button1, druckart))
        return;
    RW.setDestination(report::dPrinter);
    printkennzahlen(1);
    // Without the way back to the preview, the next page turn or section click would go to the
    // printer.
    RW.setDestination(report::dPreview);
    printkennzahlen(1);
}

void TD_G2::UpDown1Click(int seite)
{
    // The page may lie beyond the document; `printkennzahlen` corrects it once the total is known.
    RW.setCurrentPage(seite);
    printkennzahlen(1);
}

// The stepper follows the document: its maximum is the page total, and a page beyond it moves to
// the last page.
void TD_G2::printkennzahlen(int kopie)
{
    // Sections and currency can be clicked before the first computation; there is nothing to
    // render then.
    if (Werte.empty())
        return;
    Kennzahlbericht b;
    b.von = von;
    b.bis = bis;
    b.waehrung = waehrung;
    b.waehrungsfaktor = waehrungsfaktor;
    b.spalten = Werte;
    b.abschnitte.bilanzentwicklung = CheckBox1->isChecked();
    b.abschnitte.bilanzstruktur = CheckBox2->isChecked();
    b.abschnitte.bilanzanalyse = CheckBox4->isChecked();
    b.abschnitte.erfolgsentwicklung = CheckBox5->isChecked();
    b.abschnitte.erfolgsanalyse = CheckBox6->isChecked();
    const QListWidgetItem *jahr = ListBox4->currentItem();
    b.jahrtext = jahr ? jahr->text() : QString::number(routines::jahrvon(int(bis)));

    // A total of 0 counts as 1, because the stepper starts at page 1.
    const int seiten = std::max(1, statements::printkennzahlen(RW, c1(), b, kopie));
    // Lowering the maximum can change the value, which would call `UpDown1Click` and from there
    // this method again.
    const QSignalBlocker block(UpDown1);
    UpDown1->setMaximum(seiten);
    // The page total is known only after a full layout, so a page that has disappeared needs a
    // second pass. With page 6 shown and 2 pages left, the first pass finds the total and the
    // second draws page 2.
    if (RW.Destination() == report::dPreview && RW.CurrentPage() > seiten) {
        RW.setCurrentPage(seiten);
        statements::printkennzahlen(RW, c1(), b, kopie);
    }
    UpDown1->setValue(std::min(RW.CurrentPage(), seiten));
    vorschau_->show();
}

void TD_G2::waehrungGewaehlt(int index)
{
    // An index outside the list leaves the currency as it was, at first an empty name with factor
    // 1.
    if (index < 0 || index >= waehrungen_.size())
        return;
    waehrung = waehrungen_[index].name;
    waehrungsfaktor = waehrungen_[index].faktor;
}

void kennzahlenZeigen(QWidget &hauptfenster)
{
    TD_G2 fenster(&hauptfenster);
    // The stored geometry is applied before the modal loop and saved after it, while the window
    // object still exists.
    coreui::sset(fenster);
    fenster.exec();
    coreui::sstore(fenster);
}

} // namespace zelto::statements
