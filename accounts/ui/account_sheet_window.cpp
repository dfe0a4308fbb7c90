// Creation, show, refresh and the controls of the account sheet.

#include "accounts/ui/account_sheet_window.h"

#include "accounts/turnover_overview.h"
#include "accounts/ui/account_sheet_model.h"
#include "accounts/ui/turnover_overview_model.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "core/routines/fiscal_periods.h"
#include "core/ui/period_edits.h"
#include "core/ui/window_colour.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// The pointer is dereferenced unchecked: the data module has to exist before the window is
// created, as the constructor already reads the fiscal year through it.
datamodule::TD_C1 &c1()
{
    return *datamodule::D_C1;
}

QPushButton *toggle(QWidget *parent, const QString &name, const QString &text, const QString &hint)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setToolTip(hint);
    return button;
}

// The label starts empty and gets its text from zahlenSetzen(); the minimum width keeps its frame
// visible until then.
QLabel *zahl(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(110);
    return label;
}

} // namespace

// Creation:
//   1. the widgets; the sheet grid over the lines of the sheet;
//   2. the period from the start of the open fiscal year to today;
//   3. the rows of the turnover grid from the distance between today and that start.
TD_K1::TD_K1(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_K1"_s);
    setWindowTitle(u"Kontoblatt"_s);
    // Step 1.
    sheetModel_ = new AccountSheetModel(this);
    // Step 2 and 3.
    const int wjstart = int(c1().getwjstart());
    // Today is read once and serves both the turnover rows and the preset period, so the two agree
    // even around midnight.
    const int heute = routines::heute();
    turnoverModel_ = new TurnoverOverviewModel(umsatzzeilen(heute, wjstart), this);
    // Both models have to exist by now, since the grids are attached to them while the pages are
    // built. The date edits in turn exist only after this call.
    bauen();
    // Up to today; right after a year-end closing (the open year lies ahead) to the end of its
    // first month.
    const auto [von, bis] = routines::offenerZeitraum(wjstart, heute);
    Edit2->setText(routines::datumtext(von));
    Edit3->setText(routines::datumtext(bis));
    // The window registers itself as the one account sheet window; one created later takes its
    // place.
    datamodule::setAccountSheetWindow(this);
}

TD_K1::~TD_K1()
{
    // Clears the entry only while it still points here, so destroying an older window does not
    // remove a newer one.
    if (datamodule::accountSheetWindow() == this)
        datamodule::setAccountSheetWindow(nullptr);
}

void TD_K1::bauen()
{
    auto *layout = new QVBoxLayout(this);
    auto *kopf = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString &text) {
        bool ok = false;
        const int konto = text.toInt(&ok);
        // Text that is no integer, such as "12a", gives 0, and zeigen() then leaves the edit as it
        // is instead of writing a number into it.
        kontonummer_ = ok ? konto : 0;
        // Done on each change of the text because the balance column depends on it. The lines
        // themselves stay those of the last refresh until the next one.
        sheetModel_->setAnzeige(waehrungsfaktor, text == u"9000"_s);
    });
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(u"Edit2"_s);
    coreui::kommaAlsPunkt(Edit2);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(u"Edit3"_s);
    coreui::kommaAlsPunkt(Edit3);
    Button2 = new QPushButton(u"Aktualisieren"_s, this);
    Button2->setObjectName(u"Button2"_s);
    // Return in the account edit or a date edit presses this button and so refreshes.
    Button2->setDefault(true);
    connect(Button2, &QPushButton::clicked, this, &TD_K1::aktualisieren);
    Label1 = new QLabel(this);
    Label1->setObjectName(u"Label1"_s);
    kopf->addWidget(new QLabel(u"Konto"_s, this));
    kopf->addWidget(Edit1);
    auto *Button1 = new QPushButton(u"Konto"_s, this);
    kontenlisteAnbinden(Button1);
    kopf->addWidget(Button1);
    kopf->addWidget(new QLabel(u"Zeitraum"_s, this));
    kopf->addWidget(Edit2);
    kopf->addWidget(new QLabel(u"bis"_s, this));
    kopf->addWidget(Edit3);
    kopf->addWidget(Button2);
    kopf->addWidget(Label1, 1);
    layout->addLayout(kopf);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    // Both pages are added before currentChanged is connected. Adding the first page already emits
    // that signal, and its handler uses StringGrid1, which exists only once the second page is
    // built.
    PageControl1->addTab(baueBlattseite(), u"Kontoblatt"_s);
    PageControl1->addTab(baueUmsatzseite(), u"Umsatzübersicht"_s);
    // Changing the page refreshes; the grid of the page now shown is then drawn anew.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        aktualisieren();
        DBGrid1->viewport()->update();
        StringGrid1->viewport()->update();
    });
    layout->addWidget(PageControl1, 1);
    resize(800, 560);
}

QWidget *TD_K1::baueBlattseite()
{
    auto *seite = new QWidget(this);
    seite->setObjectName(u"TabSheet1"_s);
    auto *layout = new QVBoxLayout(seite);
    auto *optionen = new QHBoxLayout;
    SpeedButton1 = toggle(seite, u"SpeedButton1"_s, u"Steuerbuchungen extra"_s,
                          u"Die Steuerautomatikbuchung wird extra angezeigt"_s);
    SpeedButton2 = toggle(seite, u"SpeedButton2"_s, u"Spalte für USt-Satz"_s,
                          u"Der Inhalt der Spalte USt im Journal wird angezeigt"_s);
    SpeedButton3 =
        toggle(seite, u"SpeedButton3"_s, u"Spalte für Erfolgsrechnung"_s,
               u"Der Inhalt der Spalte \"Erfolgsrechnung\" des Journals wird angezeigt"_s);
    // No signal is connected: blattFuellen() reads the box, so a change shows with the next
    // refresh or when SpeedButton1 is switched.
    CheckBox1 = new QCheckBox(u"inkl. Stornos"_s, seite);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    // This option changes which lines there are, so they are built again. The other two only add
    // or remove columns, for which the lines at hand are enough.
    connect(SpeedButton1, &QPushButton::toggled, this, &TD_K1::steuerbuchungenUmgeschaltet);
    connect(SpeedButton2, &QPushButton::toggled, this, &TD_K1::spaltenaufbauen);
    connect(SpeedButton3, &QPushButton::toggled, this, &TD_K1::spaltenaufbauen);
    // The casts give the list one element type; buttons and check box could not be deduced to a
    // common one.
    for (QWidget *w : {static_cast<QWidget *>(SpeedButton1), static_cast<QWidget *>(SpeedButton2),
                       static_cast<QWidget *>(SpeedButton3), static_cast<QWidget *>(CheckBox1)})
        optionen->addWidget(w);
    optionen->addStretch(1);
    layout->addLayout(optionen);

    DBGrid1 = new QTableView(seite);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(sheetModel_);
    DBGrid1->verticalHeader()->hide();
    // One whole row at a time: geheZu() and spaltenaufbauen() work with the row of the current
    // index alone.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setWordWrap(false);
    // Keeps the visual order equal to spalten_, by which the widths are set and the cells looked
    // up.
    DBGrid1->horizontalHeader()->setSectionsMovable(false);
    layout->addWidget(DBGrid1, 1);

    auto *fuss = new QHBoxLayout;
    ComboBox1 = new QComboBox(seite);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    // activated comes only from a choice by the user, so filling the box and setting its index in
    // zeigen() do not run waehrungGewaehlt().
    connect(ComboBox1, &QComboBox::activated, this,
            [this](int index) { waehrungGewaehlt(ComboBox1, index); });
    auto *waehrungBox = new QGroupBox(u"Währung"_s, seite);
    (new QVBoxLayout(waehrungBox))->addWidget(ComboBox1);
    fuss->addWidget(waehrungBox);
    auto *umsaetze = new QGroupBox(u"Umsätze"_s, seite);
    auto *umsatzLayout = new QGridLayout(umsaetze);
    Sollumsatz = zahl(umsaetze, u"Sollumsatz"_s);
    Habenumsatz = zahl(umsaetze, u"Habenumsatz"_s);
    umsatzLayout->addWidget(new QLabel(u"Soll"_s, umsaetze), 0, 0);
    umsatzLayout->addWidget(Sollumsatz, 0, 1);
    umsatzLayout->addWidget(new QLabel(u"Haben"_s, umsaetze), 1, 0);
    umsatzLayout->addWidget(Habenumsatz, 1, 1);
    fuss->addWidget(umsaetze);
    auto *salden = new QGroupBox(u"Salden"_s, seite);
    auto *saldenLayout = new QGridLayout(salden);
    Anfangssaldo = zahl(salden, u"Anfangssaldo"_s);
    Schlusssaldo = zahl(salden, u"Schlusssaldo"_s);
    saldenLayout->addWidget(new QLabel(u"Anfangssaldo"_s, salden), 0, 0);
    saldenLayout->addWidget(Anfangssaldo, 0, 1);
    saldenLayout->addWidget(new QLabel(u"Schlußsaldo"_s, salden), 1, 0);
    saldenLayout->addWidget(Schlusssaldo, 1, 1);
    fuss->addWidget(salden);
    fuss->addStretch(1);
    auto *knoepfe = new QVBoxLayout;
    auto *Button3 = new QPushButton(u"Schließen"_s, seite);
    Button3->setObjectName(u"Button3"_s);
    // Hidden and not destroyed, so the account and the period are still there when the window is
    // shown again.
    connect(Button3, &QPushButton::clicked, this, &QWidget::hide);
    auto *Button4 = new QPushButton(u"Gehe zu"_s, seite);
    Button4->setObjectName(u"Button4"_s);
    Button4->setAutoDefault(false);
    connect(Button4, &QPushButton::clicked, this, &TD_K1::geheZu);
    Button3->setAutoDefault(false);
    auto *Button7 = new QPushButton(u"Drucken"_s, seite);
    Button7->setObjectName(u"Button7"_s);
    Button7->setAutoDefault(false);
    connect(Button7, &QPushButton::clicked, this, &TD_K1::kontoblattDrucken);
    auto *Button8 = new QPushButton(u"Export"_s, seite);
    Button8->setObjectName(u"Button8"_s);
    Button8->setAutoDefault(false);
    connect(Button8, &QPushButton::clicked, this, &TD_K1::kontoblattExportieren);
    knoepfe->addWidget(Button7);
    knoepfe->addWidget(Button3);
    knoepfe->addWidget(Button4);
    knoepfe->addWidget(Button8);
    fuss->addLayout(knoepfe);
    layout->addLayout(fuss);
    return seite;
}

QWidget *TD_K1::baueUmsatzseite()
{
    auto *seite = new QWidget(this);
    seite->setObjectName(u"TabSheet2"_s);
    auto *layout = new QVBoxLayout(seite);
    auto *zahlen = new QGridLayout;
    EBSaldo = zahl(seite, u"EBSaldo"_s);
    LetzterSaldo = zahl(seite, u"LetzterSaldo"_s);
    ErsteBenutzung = zahl(seite, u"ErsteBenutzung"_s);
    LetzteBuchung = zahl(seite, u"LetzteBuchung"_s);
    zahlen->addWidget(new QLabel(u"EB Saldo"_s, seite), 0, 0);
    zahlen->addWidget(EBSaldo, 0, 1);
    zahlen->addWidget(new QLabel(u"Letzter Saldo"_s, seite), 0, 2);
    zahlen->addWidget(LetzterSaldo, 0, 3);
    zahlen->addWidget(new QLabel(u"Datum der ersten Benutzung"_s, seite), 1, 0);
    zahlen->addWidget(ErsteBenutzung, 1, 1);
    zahlen->addWidget(new QLabel(u"Datum der letzten Buchung"_s, seite), 1, 2);
    zahlen->addWidget(LetzteBuchung, 1, 3);
    layout->addLayout(zahlen);

    StringGrid1 = new QTableView(seite);
    StringGrid1->setObjectName(u"StringGrid1"_s);
    StringGrid1->setModel(turnoverModel_);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setWordWrap(false);
    // The filter sits on the viewport because its width, without frame and scroll bar, is what
    // eventFilter() divides among the columns.
    StringGrid1->viewport()->installEventFilter(this);
    layout->addWidget(StringGrid1, 1);

    auto *fuss = new QHBoxLayout;
    ComboBox2 = new QComboBox(seite);
    ComboBox2->setObjectName(u"ComboBox2"_s);
    // Both boxes share one handler; the box is passed along so that the handler knows which one
    // has to follow.
    connect(ComboBox2, &QComboBox::activated, this,
            [this](int index) { waehrungGewaehlt(ComboBox2, index); });
    fuss->addWidget(new QLabel(u"Währung"_s, seite));
    fuss->addWidget(ComboBox2);
    fuss->addStretch(1);
    // This page's "Aktualisieren" refreshes as the one above the pages does.
    auto *Button6 = new QPushButton(u"Aktualisieren"_s, seite);
    Button6->setObjectName(u"Button6"_s);
    Button6->setAutoDefault(false);
    connect(Button6, &QPushButton::clicked, this, &TD_K1::aktualisieren);
    auto *Button5 = new QPushButton(u"Schliessen"_s, seite);
    Button5->setObjectName(u"Button5"_s);
    Button5->setAutoDefault(false);
    connect(Button5, &QPushButton::clicked, this, &QWidget::hide);
    auto *Button9 = new QPushButton(u"Drucken"_s, seite);
    Button9->setObjectName(u"Button9"_s);
    Button9->setAutoDefault(false);
    connect(Button9, &QPushButton::clicked, this, &TD_K1::umsaetzeDrucken);
    fuss->addWidget(Button6);
    fuss->addWidget(Button9);
    fuss->addWidget(Button5);
    layout->addLayout(fuss);
    return seite;
}

// Show and activation:
//   1. the user's window colour on the window and the grid titles;
//   2. both currency boxes filled with the system currencies, today's currency chosen;
//   3. the grid columns;
//   4. the account edit from `kontonummer` when one is set;
//   5. refresh, and the sheet page shown.
void TD_K1::zeigen()
{
    // Step 1.
    coreui::applyFensterfarbe(*this);
    // Comes after applyFensterfarbe because the header takes over the window colour that call has
    // just set.
    QPalette kopf = DBGrid1->horizontalHeader()->palette();
    kopf.setColor(QPalette::Button, palette().color(QPalette::Window));
    DBGrid1->horizontalHeader()->setPalette(kopf);
    // Step 2.
    const int heute = c1().setwaehrungsliste(waehrungen_, false);
    // zeigen() runs again on later activations; without clearing, the currencies would be listed
    // once more each time.
    ComboBox1->clear();
    ComboBox2->clear();
    for (const auto &w : waehrungen_) {
        ComboBox1->addItem(w.name);
        ComboBox2->addItem(w.name);
    }
    ComboBox1->setCurrentIndex(heute);
    ComboBox2->setCurrentIndex(heute);
    // A negative index means that no entry is today's currency; the factor and name then keep
    // their previous values.
    if (heute >= 0) {
        waehrungsfaktor = waehrungen_[heute].faktor;
        waehrung = waehrungen_[heute].name;
    }
    turnoverModel_->setFaktor(waehrungsfaktor);
    sheetModel_->setAnzeige(waehrungsfaktor, Edit1->text() == u"9000"_s);
    // Step 3.
    spaltenaufbauen();
    // Step 4.
    if (kontonummer_ > 0)
        Edit1->setText(QString::number(kontonummer_));
    // Step 5.
    aktualisieren();
    {
        // The signal is blocked because currentChanged would run a second refresh right after the
        // one above.
        const QSignalBlocker stumm(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
}

void TD_K1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set before zeigen() so that the activation that follows a show does not fill the window a
    // second time; event() clears it again.
    gezeigt_ = true;
    zeigen();
}

bool TD_K1::event(QEvent *event)
{
    // The activation after a show is skipped once, a later one refills the window, for instance on
    // return from another window. An activation while one of the window's own messages is open is
    // skipped too, since refreshing then could raise the same message again.
    if (event->type() == QEvent::WindowActivate) {
        if (gezeigt_ || meldungOffen_)
            gezeigt_ = false;
        else if (isVisible())
            zeigen();
    }
    return QDialog::event(event);
}

void TD_K1::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Before the window is visible this does nothing, as spaltenaufbauen() returns at once;
    // zeigen() sets the widths on show.
    spaltenaufbauen();
}

bool TD_K1::eventFilter(QObject *watched, QEvent *event)
{
    // The account edit's whole text is selected when it gets the focus (after the click that
    // gave it, which would place the cursor).
    if (watched == Edit1 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Edit1, [this] { Edit1->selectAll(); });
    // The lower bound of 1 matters when the grid is so narrow that the share less 2 pixels would
    // be zero or negative.
    if (watched == StringGrid1->viewport() && event->type() == QEvent::Resize)
        StringGrid1->horizontalHeader()->setDefaultSectionSize(
            std::max(1, StringGrid1->viewport()->width() / umsatzspalten - 2));
    // The events are only observed; the base class decides, so edit and grid still handle them.
    return QDialog::eventFilter(watched, event);
}

void TD_K1::windowMessage(const ui::WindowMessage &message)
{
    // Refreshes the content only; unlike a new show it leaves the page, the columns and the
    // currency as they are. Other messages are ignored.
    if (message.id == datamodule::WM_KONTOBLATTNEU)
        aktualisieren();
}

bool TD_K1::zeitraum(int &von, int &bis)
{
    // The edits are read in turn and the first unreadable one ends the method, so the user gets at
    // most one message. von may already be set when false is returned, so callers must not use the
    // dates then.
    for (auto [edit, datum] : {std::pair{Edit2, &von}, std::pair{Edit3, &bis}}) {
        // Reading may open a message, and closing it activates this window again; the flag marks
        // that time for event(). It falls back at the end of the pass, also on the early return.
        const QScopedValueRollback offen(meldungOffen_, true);
        const std::optional<int> gelesen = coreui::datumLesen(*edit);
        if (!gelesen)
            return false;
        *datum = *gelesen;
    }
    // Only the values are swapped, the edits keep their text: 31.05.2025 to 01.05.2025 is read as
    // 01.05.2025 to 31.05.2025.
    if (bis < von)
        std::swap(von, bis);
    return true;
}

// The lines are built and shown on the first line.
void TD_K1::blattFuellen(int konto, int von, int bis)
{
    // The call also writes the four figures of the sheet into the members passed to it. They are
    // kept in the stored currency; the factor is applied only when they are shown.
    sheetModel_->setZeilen(c1().kontoblattzeilen(konto, von, bis, SpeedButton1->isChecked(),
                                                 anfangssaldo, endsaldo, sollumsatz, habenumsatz,
                                                 CheckBox1->isChecked()));
    // Replacing the lines has reset the grid, so the current line must be set anew. An empty sheet
    // is left without one.
    if (sheetModel_->rowCount() > 0)
        DBGrid1->setCurrentIndex(sheetModel_->index(0, 0));
}

// Refresh:
//   1. nothing unless the account edit holds an integer;
//   2. both dates read (an unreadable one stops here), swapped when the end lies before the
//      start;
//   3. the sheet built with the options as they stand, its four figures kept;
//   4. the figures shown;
//   5. the sheet on its first line (done by step 3);
//   6. the turnover matrix up from the month before month -36, every cell drawn anew.
void TD_K1::aktualisieren()
{
    // Step 1.
    bool ok = false;
    const int konto = Edit1->text().trimmed().toInt(&ok);
    // Comes before the dates are read, so a window without an account shows no message about them.
    if (!ok)
        return;
    // Step 2.
    int von = 0;
    int bis = 0;
    if (!zeitraum(von, bis))
        return;
    // An error ends the refresh at the step that raised it. If building the lines fails,
    // setZeilen() is not reached and the previous lines stay in the grid.
    try {
        // Step 3.
        blattFuellen(konto, von, bis);
        // Step 4.
        zahlenSetzen(konto);
        // Step 6.
        const int wjstart = int(c1().getwjstart());
        // The start of the fiscal year is read at each refresh and not kept from creation, since a
        // year-end closing can move it while the window exists.
        c1().makeumsmatrix(konto, umsatzstichtag(wjstart), umsmatrix);
        turnoverModel_->setMatrix(umsmatrix, wjstart);
    } catch (const db::DbError &e) {
        const QScopedValueRollback offen(meldungOffen_, true);
        ui::showError(e.message());
    }
}

// Half of the figures are fetched for the account, the turnovers and balances of the sheet come
// from the members of the last refresh. The members stay unscaled, so currency changes do not add
// up: 100 shows as 200 with factor 2 and as 100 again with factor 1.
void TD_K1::zahlenSetzen(int konto)
{
    datamodule::TD_C1 &m = c1();
    const double f = waehrungsfaktor;
    EBSaldo->setText(routines::saldotext(m.getebwert(konto) * f));
    LetzterSaldo->setText(routines::saldotext(m.getendsaldo(konto) * f));
    ErsteBenutzung->setText(routines::datumoderunbenutzt(int(m.geterstebuchung(konto))));
    LetzteBuchung->setText(routines::datumoderunbenutzt(int(m.getletztebuchung(konto))));
    Sollumsatz->setText(routines::absbetragtext(sollumsatz * f));
    Habenumsatz->setText(routines::absbetragtext(habenumsatz * f));
    Anfangssaldo->setText(routines::saldotext(anfangssaldo * f));
    Schlusssaldo->setText(routines::saldotext(endsaldo * f));
    Label1->setText(m.getbezeichnung(konto, 0));
}

// The lines are built again with the new tax-line option for the account and period as they
// stand; the figures stay those of the last refresh.
void TD_K1::steuerbuchungenUmgeschaltet()
{
    bool ok = false;
    const int konto = Edit1->text().trimmed().toInt(&ok);
    int von = 0;
    int bis = 0;
    // Without an account the test stops before zeitraum(), so switching the option raises no
    // message about dates. The button keeps its new state, which the next refresh uses.
    if (!ok || !zeitraum(von, bis))
        return;
    // Saved first because blattFuellen() overwrites the members. They are put back below the
    // catch, so a failed build does not change them either.
    const double a = anfangssaldo;
    const double e = endsaldo;
    const double s = sollumsatz;
    const double h = habenumsatz;
    try {
        blattFuellen(konto, von, bis);
    } catch (const db::DbError &fehler) {
        const QScopedValueRollback offen(meldungOffen_, true);
        ui::showError(fehler.message());
    }
    anfangssaldo = a;
    endsaldo = e;
    sollumsatz = s;
    habenumsatz = h;
}

// Rebuilding the columns (only while the window is visible): each column gets its share of the
// grid's width less 14 pixels by its relative width; the current line stays current.
void TD_K1::spaltenaufbauen()
{
    // A hidden window has no settled grid width yet. Nothing is lost by returning, because
    // zeigen() calls this again when the window is shown.
    if (!isVisible())
        return;
    // Taken before setSpalten(), whose model reset clears the current index.
    const int row = DBGrid1->currentIndex().row();
    sheetModel_->setSpalten(SpeedButton3->isChecked(), SpeedButton2->isChecked());
    const auto &spalten = sheetModel_->spalten();
    int summe = 0;
    for (auto s : spalten)
        summe += AccountSheetModel::relativeBreite(s);
    // In a very narrow window this can be negative, which the lower bound of 1 in the loop
    // catches.
    const int nutzbar = DBGrid1->viewport()->width() - 14;
    // Integer shares, each less 1 pixel. With a viewport 830 wide and the eight fixed columns, 816
    // is shared by a sum of 544, so Nummer gets 816 * 48 / 544 - 1 = 71 and Kommentar 816 * 120 /
    // 544 - 1 = 179. The sum is never zero, as the fixed columns are always in it.
    for (size_t i = 0; i < spalten.size(); ++i)
        DBGrid1->setColumnWidth(
            int(i),
            std::max(1, nutzbar * AccountSheetModel::relativeBreite(spalten[i]) / summe - 1));
    // Row -1 means that no line was current before, and then none is made current now.
    if (row >= 0 && row < sheetModel_->rowCount())
        DBGrid1->setCurrentIndex(sheetModel_->index(row, 0));
}

// Either currency box: the factor and name of the chosen currency, the lines shown with it, the
// figures set again from the last refresh; the other box follows.
void TD_K1::waehrungGewaehlt(QComboBox *box, int index)
{
    // Guards the list access below, for instance when a box has no current entry.
    if (index < 0 || index >= waehrungen_.size())
        return;
    waehrungsfaktor = waehrungen_[index].faktor;
    waehrung = waehrungen_[index].name;
    QComboBox *andere = box == ComboBox1 ? ComboBox2 : ComboBox1;
    {
        const QSignalBlocker stumm(andere);
        andere->setCurrentIndex(index);
    }
    sheetModel_->setAnzeige(waehrungsfaktor, Edit1->text() == u"9000"_s);
    turnoverModel_->setFaktor(waehrungsfaktor);
    StringGrid1->viewport()->update();
    bool ok = false;
    const int konto = Edit1->text().trimmed().toInt(&ok);
    // Both models have taken the new factor by now; only the figures need an account number, so
    // without one the change ends here.
    if (!ok)
        return;
    try {
        zahlenSetzen(konto);
    } catch (const db::DbError &e) {
        const QScopedValueRollback offen(meldungOffen_, true);
        ui::showError(e.message());
    }
}

// The main window shows the booking of the current line; the opening line has none.
void TD_K1::geheZu()
{
    // Without a current line the row is -1, for which rohwert() gives an invalid value that reads
    // as 0, so the test below covers this case together with the opening line.
    const int row = DBGrid1->currentIndex().row();
    const int nummer = sheetModel_->rohwert(row, AccountSheetModel::Nummer).toInt();
    datamodule::JournalMainWindow *hauptfenster = datamodule::journalMainWindow();
    if (nummer <= 0 || !hauptfenster)
        return;
    hauptfenster->geheZuBuchung(nummer);
}

} // namespace zelto::accounts
