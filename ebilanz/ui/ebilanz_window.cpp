#include "ebilanz/ui/ebilanz_window.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "core/ui/control_makers.h"
#include "core/ui/period_edits.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "platform/os/program_folder.h"
#include "platform/ui/message_box.h"
#include "report/report_error.h"
#include "report/ui/report_preview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

namespace zelto::ebilanz {

using coreui::knopf;
using coreui::memo;

namespace {

QLineEdit *datumsfeld(const QString &objectName, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setReadOnly(true);
    e->setMaximumWidth(100);
    coreui::kommaAlsPunkt(e);
    return e;
}

} // namespace

QString ebilanzdatei()
{
    return os::programFolder() + u"/XMLs/ebilanz.xml"_s;
}

QString ebilanzdatenart(int jahr)
{
    if (jahr <= 2014)
        return u"Bilanz_5.2"_s;
    if (jahr == 2015)
        return u"Bilanz_5.3"_s;
    if (jahr <= 2017)
        return u"Bilanz_6.0"_s;
    if (jahr <= 2026)
        return u"Bilanz_6."_s + QString::number(jahr - 2017);
    return {};
}

// `FormCreate`: the currency valid today, "Drucken" disabled until the first refresh.
TD_G5::TD_G5(datamodule::TD_C1 &c1, QWidget *parent) : QDialog(parent), c1_(c1)
{
    setObjectName(u"TD_G5"_s);
    setWindowTitle(u"E-Bilanz"_s);
    bauen();
    QList<datamodule::TD_C1::Waehrung> liste;
    const int aktuell = c1_.setwaehrungsliste(liste, false);
    if (aktuell >= 0 && aktuell < liste.size()) {
        waehrung = liste[aktuell].name;
        waehrungsfaktor = liste[aktuell].faktor;
    }
    // The spinner: from 2013 for a fiscal year from January, else from 2012, up to this year;
    // the previous year first.
    const int m = routines::monatvon(int(c1_.getwjstart()));
    const int diesesJahr = routines::jahrvon(routines::heute());
    const int minimum = m == 1 ? 2013 : 2012;
    UpDown2->setRange(std::min(minimum, diesesJahr), diesesJahr);
    UpDown2->setValue(minimum < diesesJahr ? diesesJahr - 1 : diesesJahr);
    zeitraumSetzen();
    connect(UpDown2, &QSpinBox::valueChanged, this, &TD_G5::jahrGewechselt);
    Button1->setEnabled(false);
    setUebermittlung(false);
}

TD_G5::~TD_G5() = default;

void TD_G5::setUebermittlung(bool moeglich)
{
    uebermittlung_ = moeglich;
    PanelVersand->setEnabled(moeglich);
}

// --- Building -------------------------------------------------------------------------------

void TD_G5::bauen()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(baueKopf());
    layout->addWidget(baueVersand());
    layout->addWidget(baueSeiten(), 1);
    resize(1100, 720);
}

QWidget *TD_G5::baueKopf()
{
    auto *kopf = new QWidget(this);
    auto *l = new QHBoxLayout(kopf);
    l->setContentsMargins(0, 0, 0, 0);
    RadioButton1 = new QRadioButton(u"Bilanz und GuV"_s, kopf);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton2 = new QRadioButton(u"Eröffnungsbilanz"_s, kopf);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    RadioButton1->setChecked(true);
    auto *arten = new QButtonGroup(kopf);
    arten->addButton(RadioButton1);
    arten->addButton(RadioButton2);
    connect(arten, &QButtonGroup::buttonClicked, this, &TD_G5::artGewaehlt);
    Label1 = new QLabel(u"Zeitraum"_s, kopf);
    Label1->setObjectName(u"Label1"_s);
    Label2 = new QLabel(u"bis"_s, kopf);
    Label2->setObjectName(u"Label2"_s);
    Edit1 = datumsfeld(u"Edit1"_s, kopf);
    Edit2 = datumsfeld(u"Edit2"_s, kopf);
    UpDown2 = new QSpinBox(kopf);
    UpDown2->setObjectName(u"UpDown2"_s);
    UpDown2->setToolTip(u"Wirtschaftsjahr"_s);
    BitBtn1 = new QPushButton(u"Aktualisieren"_s, kopf);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (!aktualisiere)
            ui::postWindowMessage(this, WM_EBILANZAKTUALISIEREN, 1);
    });
    l->addWidget(RadioButton1);
    l->addWidget(RadioButton2);
    l->addSpacing(16);
    l->addWidget(Label1);
    l->addWidget(Edit1);
    l->addWidget(Label2);
    l->addWidget(Edit2);
    l->addWidget(UpDown2);
    l->addSpacing(16);
    l->addWidget(BitBtn1);
    l->addStretch();
    Schliessen = knopf(u"Schliessen"_s, u"Schließen"_s, kopf);
    connect(Schliessen, &QPushButton::clicked, this, &QDialog::reject);
    l->addWidget(Schliessen);
    return kopf;
}

QWidget *TD_G5::baueVersand()
{
    auto *leiste = new QWidget(this);
    auto *l = new QHBoxLayout(leiste);
    l->setContentsMargins(0, 0, 0, 0);

    auto *visualisierung = new QGroupBox(u"Visualisierung"_s, leiste);
    visualisierung->setObjectName(u"Panel3"_s);
    Panel3 = visualisierung;
    auto *lv = new QHBoxLayout(visualisierung);
    SpeedButton1 = new QToolButton(visualisierung);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    SpeedButton1->setText(u"Hochformat"_s);
    SpeedButton2 = new QToolButton(visualisierung);
    SpeedButton2->setObjectName(u"SpeedButton2"_s);
    SpeedButton2->setText(u"Querformat"_s);
    auto *format = new QButtonGroup(visualisierung);
    for (QToolButton *b : {SpeedButton1, SpeedButton2}) {
        b->setCheckable(true);
        format->addButton(b);
        lv->addWidget(b);
    }
    SpeedButton1->setChecked(true);
    connect(format, &QButtonGroup::buttonClicked, this, [this] {
        PageControl1->setCurrentIndex(tabVisualisierung);
        ui::postWindowMessage(this, WM_EBILANZANZEIGEN);
    });
    Button1 = knopf(u"Button1"_s, u"Drucken"_s, visualisierung);
    connect(Button1, &QPushButton::clicked, this, &TD_G5::drucken);
    lv->addWidget(Button1);
    l->addWidget(visualisierung);
    l->addStretch();

    auto *versand = new QGroupBox(u"Elektronischer Versand"_s, leiste);
    versand->setObjectName(u"PanelVersand"_s);
    PanelVersand = versand;
    auto *ls = new QHBoxLayout(versand);
    Button2 = knopf(u"Button2"_s, u"Proxy Einstellung"_s, versand);
    Button3 = knopf(u"Button3"_s, u"Testsendung"_s, versand);
    Button4 = knopf(u"Button4"_s, u"Daten senden"_s, versand);
    for (QPushButton *b : {Button2, Button3, Button4})
        ls->addWidget(b);
    Button3->setEnabled(false);
    Button4->setEnabled(false);
    connect(Button2, &QPushButton::clicked, this, &TD_G5::proxyEinstellen);
    connect(Button3, &QPushButton::clicked, this, &TD_G5::testsendung);
    connect(Button4, &QPushButton::clicked, this, &TD_G5::datenSenden);
    l->addWidget(versand);
    return leiste;
}

QWidget *TD_G5::baueSeiten()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);

    auto *tab1 = new QWidget;
    tab1->setObjectName(u"TabSheet1"_s);
    auto *l1 = new QVBoxLayout(tab1);
    auto *seitenzeile = new QHBoxLayout;
    seitenzeile->addStretch();
    seitenzeile->addWidget(new QLabel(u"Seite"_s, tab1));
    UpDown1 = new QSpinBox(tab1);
    UpDown1->setObjectName(u"UpDown1"_s);
    UpDown1->setRange(1, 1);
    UpDown1->setEnabled(false);
    connect(UpDown1, &QSpinBox::valueChanged, this, &TD_G5::seiteGewaehlt);
    seitenzeile->addWidget(UpDown1);
    l1->addLayout(seitenzeile);
    ScrollBox1 = new QScrollArea(tab1);
    ScrollBox1->setObjectName(u"ScrollBox1"_s);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    auto *vorschau = new report::ReportPreview(RW);
    vorschau->setObjectName(u"RW"_s);
    ScrollBox1->setWidget(vorschau);
    ScrollBox1->setAlignment(Qt::AlignHCenter);
    l1->addWidget(ScrollBox1, 1);
    PageControl1->addTab(tab1, u"Visualisierung"_s);

    Memo1 = memo(u"Memo1"_s, PageControl1);
    PageControl1->addTab(Memo1, u"XML Datei"_s);
    Memo2 = memo(u"Memo2"_s, PageControl1);
    PageControl1->addTab(Memo2, u"Fehlerhinweise"_s);

    auto *tab4 = new QWidget;
    tab4->setObjectName(u"TabSheet4"_s);
    auto *g = new QGridLayout(tab4);
    g->addWidget(new QLabel(u"Monitor"_s, tab4), 0, 0);
    g->addWidget(new QLabel(u"Status"_s, tab4), 0, 1);
    Memo3 = memo(u"Memo3"_s, tab4);
    Memo4 = memo(u"Memo4"_s, tab4);
    g->addWidget(Memo3, 1, 0);
    g->addWidget(Memo4, 1, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 2);
    PageControl1->addTab(tab4, u"Versand"_s);
    return PageControl1;
}

// --- Showing, period and kind ---------------------------------------------------------------

// `FormShow`: the printer of the E-Bilanz named on "Drucken", the window colour, the reset.
void TD_G5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (gezeigt_)
        return;
    gezeigt_ = true;
    coreui::druckerzeigen(*Button1, ebilanzDruckart);
    coreui::applyFensterfarbe(*this);
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    ui::postWindowMessage(this, WM_EBILANZAKTUALISIEREN, 0);
}

void TD_G5::zeitraumSetzen()
{
    const int m = routines::monatvon(int(c1_.getwjstart()));
    const int jahr = UpDown2->value();
    const int anfang = routines::sicheresdatum(jahr, m, 1);
    Edit1->setText(routines::datumtext(anfang));
    Edit2->setText(routines::datumtext(routines::sicheresdatum(jahr + 1, m, 1) - 1));
}

void TD_G5::jahrGewechselt()
{
    zeitraumSetzen();
    ui::postWindowMessage(this, WM_EBILANZAKTUALISIEREN, 0);
}

// The caption of the kind chosen in bold; the opening balance sheet has a date ("am") only.
void TD_G5::artGewaehlt()
{
    const bool jahresabschluss = RadioButton1->isChecked();
    for (QRadioButton *r : {RadioButton1, RadioButton2}) {
        QFont f = r->font();
        f.setBold(r->isChecked());
        r->setFont(f);
    }
    Label1->setText(jahresabschluss ? u"Zeitraum"_s : u"am"_s);
    Label2->setVisible(jahresabschluss);
    Edit2->setVisible(jahresabschluss);
    ui::postWindowMessage(this, WM_EBILANZAKTUALISIEREN, 0);
}

void TD_G5::windowMessage(const ui::WindowMessage &message)
{
    if (message.id == WM_EBILANZANZEIGEN) {
        printbilanz();
    } else if (message.id == WM_EBILANZAKTUALISIEREN) {
        if (message.wParam == 0)
            zuruecksetzen();
        else if (!aktualisiere)
            ebilanzaktualisieren();
    }
}

// The document is discarded: nothing can be sent until the next refresh.
void TD_G5::zuruecksetzen()
{
    Button3->setEnabled(false);
    Button4->setEnabled(false);
    getestet_ = false;
    for (QPlainTextEdit *m : {Memo1, Memo2, Memo3, Memo4})
        m->clear();
}

void TD_G5::steuerelementeFreigeben(bool frei)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{RadioButton1, RadioButton2, UpDown2, Button1, BitBtn1,
                                          Button2, Button3, Button4, Schliessen})
        w->setEnabled(frei);
}

// --- Visualisation --------------------------------------------------------------------------

Visualisierungsauftrag TD_G5::visualisierungsauftrag() const
{
    Visualisierungsauftrag a;
    a.von = von;
    a.bis = bis;
    a.edit1 = Edit1->text();
    a.edit2 = Edit2->text();
    a.eroeffnung = RadioButton2->isChecked();
    a.quer = SpeedButton2->isChecked();
    a.waehrung = waehrung;
    a.waehrungsfaktor = waehrungsfaktor;
    return a;
}

// Steps:
//   1. nothing before the first refresh; the page spinner disabled, the hourglass;
//   2. the document drawn on the component's destination;
//   3. the page spinner up to the page total, a page beyond it made the last.
void TD_G5::printbilanz()
{
    // Step 1:
    if (!bilvorhanden)
        return;
    UpDown1->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Step 2:
    try {
        ebilanz::printbilanz(RW, c1_, visualisierungsauftrag());
    } catch (const report::ReportError &e) {
        ui::showError(e.message());
    }
    // Step 3:
    if (RW.Destination() == report::dPreview) {
        const QSignalBlocker still(UpDown1);
        UpDown1->setMaximum(std::max(1, RW.PageTotal()));
        if (RW.CurrentPage() > RW.PageTotal()) {
            RW.LastPage();
            ebilanz::printbilanz(RW, c1_, visualisierungsauftrag());
        }
        UpDown1->setValue(RW.CurrentPage());
    }
    UpDown1->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

// `Edit3Change`: the page chosen, drawn again (not while the printer prints).
void TD_G5::seiteGewaehlt()
{
    if (RW.printing())
        return;
    RW.setCurrentPage(UpDown1->value());
    ui::postWindowMessage(this, WM_EBILANZANZEIGEN);
}

// "Drucken": the print dialog when the user wants it, then the document on the printer of the
// E-Bilanz and the preview again.
void TD_G5::drucken()
{
    if (!coreui::druckvorbereiten(*Button1, ebilanzDruckart))
        return;
    Button1->setEnabled(false);
    RW.setDestination(report::dPrinter);
    printbilanz();
    RW.setDestination(report::dPreview);
    Button1->setEnabled(true);
}

bool TD_G5::radDrehen(int rasten)
{
    QScrollBar *balken = ScrollBox1->verticalScrollBar();
    if (PageControl1->currentIndex() != tabVisualisierung || !balken->isVisible() || rasten == 0)
        return false;
    const int schritt = ScrollBox1->height() / 20;
    balken->setValue(std::clamp(balken->value() - rasten * schritt, 0, balken->maximum()));
    return true;
}

// The wheel moves the preview from anywhere over the window while it is shown.
bool TD_G5::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        const auto *rad = static_cast<QWheelEvent *>(event);
        if (radDrehen(rad->angleDelta().y() / 120))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TD_G5::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window as "Schließen" does, wherever the focus is; not while a refresh
    // runs, which would be left half done.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (!aktualisiere)
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace zelto::ebilanz
