#include "statements/ui/balance_sheet_window.h"

#include "statements/statement_engine.h"

#include "core/datamodule/form_sizes.h"
#include "core/routines/dates.h"
#include "core/routines/fiscal_periods.h"
#include "core/ui/integrity_check_run.h"
#include "core/ui/period_edits.h"
#include "core/ui/print_button.h"
#include "core/ui/radio_group.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"
#include "report/ui/report_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int druckart = 2;
constexpr int standardrand = 15;

datamodule::TD_C1 &c1()
{
    return *datamodule::D_C1;
}

// The report fonts offered: the families the system has, "Arial" among them (fontconfig maps it
// to its metric twin).
QStringList schriften()
{
    QStringList familien = QFontDatabase::families();
    if (!familien.contains(u"Arial"_s))
        familien.prepend(u"Arial"_s);
    return familien;
}

} // namespace

TD_G1::TD_G1(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_G1"_s);
    setWindowTitle(u"Bilanz und GuV"_s);
    bauen();

    // FormCreate: the period from the fiscal-year start to the end of this month (right after a
    // year-end closing, when the open year lies ahead, to the end of its first month), the
    // currencies, the Y-value groups.
    const auto [von, bis] =
        routines::offenerZeitraum(int(c1().getwjstart()), routines::monatsende(routines::heute()));
    Edit1->setText(routines::datumtext(von));
    Edit2->setText(routines::datumtext(bis));
    const int aktuell = c1().setwaehrungsliste(waehrungen_, false);
    for (const datamodule::TD_C1::Waehrung &w : std::as_const(waehrungen_))
        ComboBox4->addItem(w.name);
    ComboBox4->setCurrentIndex(aktuell);
    waehrungGewaehlt(aktuell);
    setywerteliste(c1(), ywerte_);
    for (const YWertEintrag &e : std::as_const(ywerte_))
        ComboBox5->addItem(e.text);
    ComboBox5->setCurrentIndex(0);
    ywert = -1;
}

TD_G1::~TD_G1() = default;

void TD_G1::bauen()
{
    const auto knopf = [this](QPushButton *&b, const QString &name, const QString &text) {
        b = new QPushButton(text, this);
        b->setObjectName(name);
    };
    const auto haken = [this](QCheckBox *&c, const QString &name, const QString &text, bool an) {
        c = new QCheckBox(text, this);
        c->setObjectName(name);
        c->setChecked(an);
    };
    const auto liste = [this](QComboBox *&c, const QString &name) {
        c = new QComboBox(this);
        c->setObjectName(name);
    };

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(u"Edit2"_s);
    coreui::kommaAlsPunkt(Edit1);
    coreui::kommaAlsPunkt(Edit2);

    liste(ComboBox1, u"ComboBox1"_s);
    liste(ComboBox2, u"ComboBox2"_s);
    liste(ComboBox3, u"ComboBox3"_s);
    const QStringList familien = schriften();
    for (QComboBox *box : {ComboBox1, ComboBox2, ComboBox3}) {
        box->addItems(familien);
        box->setCurrentText(u"Arial"_s);
    }
    liste(ComboBox4, u"ComboBox4"_s);
    liste(ComboBox5, u"ComboBox5"_s);

    haken(CheckBox1, u"CheckBox1"_s, u"Bilanz"_s, true);
    haken(CheckBox2, u"CheckBox2"_s, u"GuV"_s, true);
    haken(CheckBox3, u"CheckBox3"_s, u"Kalkulatorische Werte"_s, false);
    haken(CheckBox4, u"CheckBox4"_s, u"Vergleichszahlen"_s, true);
    haken(CheckBox5, u"CheckBox5"_s, u"Vergleichszahlen in Tausend"_s, true);
    haken(CheckBox6, u"CheckBox6"_s, u"GuV Vergleich"_s, false);
    haken(CheckBox7, u"CheckBox7"_s, u"Kontonrn. anzeigen"_s, false);

    GroupBox1 = new QGroupBox(u"Vergleich (GuV) mit"_s, this);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    auto *vergleich = new QVBoxLayout(GroupBox1);
    const auto option = [&](QRadioButton *&r, const QString &name, const QString &text) {
        r = new QRadioButton(text, GroupBox1);
        r->setObjectName(name);
        vergleich->addWidget(r);
    };
    option(RadioButton4, u"RadioButton4"_s, u"Vorjahr"_s);
    option(RadioButton5, u"RadioButton5"_s, u"gleicher Zeitraum im Vorjahr"_s);
    option(RadioButton1, u"RadioButton1"_s, u"Vorjahr (gewogener Ø)"_s);
    option(RadioButton2, u"RadioButton2"_s, u"vorhergehendem Zeitraum"_s);
    option(RadioButton3, u"RadioButton3"_s, u"Etatansatz (gewogen)"_s);
    RadioButton4->setChecked(true);

    RadioGroup1 = new coreui::RadioGroup(u"Detailausweis"_s,
                                         {u"wie eingestellt"_s, u"immer"_s, u"nie"_s}, this);
    RadioGroup1->setObjectName(u"RadioGroup1"_s);
    RadioGroup1->setItemIndex(0);

    UpDown2 = new QSpinBox(this);
    UpDown2->setObjectName(u"UpDown2"_s);
    UpDown2->setRange(1, 20);
    UpDown2->setValue(standardrand);
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(u"UpDown1"_s);
    UpDown1->setRange(1, 1);

    knopf(BitBtn1, u"BitBtn1"_s, u"Aktualisieren"_s);
    BitBtn1->setDefault(true);
    knopf(Button1, u"Button1"_s, u"Drucken"_s);
    Button1->setAutoDefault(false);

    vorschau_ = new report::ReportPreview(RW);
    vorschau_->setObjectName(u"RW"_s);
    // Nothing to show before the first statement.
    vorschau_->hide();
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(u"ScrollBox1"_s);
    ScrollBox1->setWidget(vorschau_);
    ScrollBox1->setBackgroundRole(QPalette::Dark);

    // Options on the left, the preview on the right.
    auto *optionen = new QGridLayout;
    int zeile = 0;
    const auto beschriftet = [&](const QString &text, QWidget *w) {
        optionen->addWidget(new QLabel(text, this), zeile, 0);
        optionen->addWidget(w, zeile++, 1);
    };
    auto *zeitraum = new QHBoxLayout;
    zeitraum->addWidget(Edit1);
    zeitraum->addWidget(new QLabel(u"bis"_s, this));
    zeitraum->addWidget(Edit2);
    optionen->addWidget(new QLabel(u"Zeitraum"_s, this), zeile, 0);
    optionen->addLayout(zeitraum, zeile++, 1);
    auto *teile = new QHBoxLayout;
    for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox3})
        teile->addWidget(c);
    optionen->addLayout(teile, zeile++, 0, 1, 2);
    optionen->addWidget(CheckBox4, zeile++, 0, 1, 2);
    optionen->addWidget(GroupBox1, zeile++, 0, 1, 2);
    for (QCheckBox *c : {CheckBox5, CheckBox6, CheckBox7})
        optionen->addWidget(c, zeile++, 0, 1, 2);
    optionen->addWidget(RadioGroup1, zeile++, 0, 1, 2);
    Label5 = new QLabel(u"GuV für"_s, this);
    Label5->setObjectName(u"Label5"_s);
    optionen->addWidget(Label5, zeile, 0);
    optionen->addWidget(ComboBox5, zeile++, 1);
    beschriftet(u"Währung"_s, ComboBox4);
    beschriftet(u"Überschrift"_s, ComboBox1);
    beschriftet(u"Positionen"_s, ComboBox2);
    beschriftet(u"Beträge"_s, ComboBox3);
    beschriftet(u"Oberer Rand (mm)"_s, UpDown2);
    beschriftet(u"Seiten"_s, UpDown1);
    // A window without a title bar (no window manager) still closes by its own button.
    auto *schliessen = new QPushButton(u"Schließen"_s, this);
    schliessen->setObjectName(u"Schliessen"_s);
    schliessen->setAutoDefault(false);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::close);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(schliessen);
    optionen->addLayout(knoepfe, zeile++, 0, 1, 2);
    optionen->setRowStretch(zeile, 1);

    auto *links = new QWidget(this);
    links->setLayout(optionen);
    links->setMaximumWidth(420);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(links);
    layout->addWidget(ScrollBox1, 1);
    resize(1300, 700);

    connect(BitBtn1, &QPushButton::clicked, this, &TD_G1::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &TD_G1::Button1Click);
    for (QComboBox *box : {ComboBox1, ComboBox2, ComboBox3})
        connect(box, &QComboBox::activated, this, &TD_G1::neuZeichnen);
    for (int i = 0; i < RadioGroup1->count(); ++i)
        connect(RadioGroup1->button(i), &QRadioButton::clicked, this, &TD_G1::neuZeichnen);
    for (QCheckBox *box : {CheckBox5, CheckBox6, CheckBox7})
        connect(box, &QCheckBox::clicked, this, &TD_G1::neuZeichnen);
    connect(CheckBox4, &QCheckBox::clicked, this, [this] {
        vergleichszahlen = CheckBox4->isChecked();
        neuZeichnen();
    });
    connect(ComboBox4, &QComboBox::activated, this, &TD_G1::waehrungGewaehlt);
    connect(ComboBox5, &QComboBox::activated, this, &TD_G1::ywertGewaehlt);
    connect(UpDown1, &QSpinBox::valueChanged, this, &TD_G1::seiteGewaehlt);
}

void TD_G1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// The printer of the statements named on "Drucken", the window colour, the stored top margin
// (15 when it lies outside 1 to 20), the words of a cash-basis client and its balance sheet
// unticked.
void TD_G1::FormShow()
{
    coreui::druckerzeigen(*Button1, druckart);
    coreui::applyFensterfarbe(*this);
    const int rand = coreui::formTag(*this);
    UpDown2->setValue(rand >= 1 && rand <= 20 ? rand : standardrand);
    if (c1().isEA()) {
        // A sole trader with a cash-basis statement has no balance sheet to draw up.
        CheckBox1->setChecked(false);
        setWindowTitle(u"Bilanz und Einnahmenüberschussrechnung"_s);
        CheckBox2->setText(u"EÜR"_s);
        CheckBox6->setText(u"EÜR-Vergleich"_s);
        GroupBox1->setTitle(u"Vergleich (EÜR) mit"_s);
        Label5->setText(u"EÜR für"_s);
    }
}

void TD_G1::hideEvent(QHideEvent *event)
{
    coreui::setFormTag(*this, UpDown2->value());
    QDialog::hideEvent(event);
}

void TD_G1::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

double TD_G1::datum(QLineEdit *edit, double ersatz)
{
    const std::optional<int> d = coreui::datumLesen(*edit);
    return d ? *d : ersatz;
}

int TD_G1::vergleichswahl() const
{
    if (RadioButton5->isChecked())
        return GleicherZeitraum;
    if (RadioButton1->isChecked())
        return VorjahrGewogen;
    if (RadioButton2->isChecked())
        return VorhergehenderZeitraum;
    if (RadioButton3->isChecked())
        return Etat;
    return Vorjahr;
}

// The comparison period by the choice:
//   - the same period one year earlier (a day missing in that month gives the 28th);
//   - the previous year and its weighted form: the twelve months before the fiscal-year start
//     month in the year of `von`;
//   - the preceding period of the same length, moved to a month start when the period runs
//     over whole months (the 15th and later go to the next month);
//   - the budget: no comparison period (both 0).
void TD_G1::vergleichszeitraum(int wahl, double von, double bis, double wjstart, double &vvon,
                               double &vbis)
{
    using namespace routines;
    const auto vorjahr = [](int d) {
        try {
            return sicheresdatum(jahrvon(d) - 1, monatvon(d), tagvon(d));
        } catch (const DateError &) {
            return sicheresdatum(jahrvon(d) - 1, monatvon(d), 28);
        }
    };
    switch (wahl) {
    case GleicherZeitraum:
        vvon = vorjahr(int(von));
        vbis = vorjahr(int(bis));
        break;
    case Vorjahr:
    case VorjahrGewogen: {
        const int monat = monatvon(int(wjstart));
        vvon = sicheresdatum(jahrvon(int(von)) - 1, monat, 1);
        vbis = sicheresdatum(jahrvon(int(von)), monat, 1) - 1;
        break;
    }
    case VorhergehenderZeitraum:
        vbis = von - 1;
        vvon = vbis - (bis - von);
        if (tagvon(int(von)) == 1 && int(bis) == monatsende(int(bis))) {
            const int d = int(vvon);
            if (tagvon(d) < 15)
                vvon = monatsanfang(d);
            else
                vvon = monatsende(d) + 1;
        }
        break;
    default:
        vvon = vbis = 0;
        break;
    }
}

// Steps:
//   1. the periods (an unreadable date is reported and replaced: the fiscal-year start, the end
//      of this month) and the comparison period of the choice;
//   2. the statement engine with the window's parts, imputed values and Y-value group;
//      lines it returns go to the error log;
//   3. the layout on the preview, at the page of the page control.
void TD_G1::BitBtn1Click()
{
    // Step 1:
    von = datum(Edit1, c1().getwjstart());
    bis = datum(Edit2, routines::monatsende(routines::heute()));
    vergleichszeitraum(vergleichswahl(), von, bis, c1().getwjstart(), vvon, vbis);
    // Step 2:
    Bilanzlauf lauf;
    lauf.von = von;
    lauf.bis = bis;
    lauf.vvon = vvon;
    lauf.vbis = vbis;
    lauf.wf = waehrungsfaktor;
    lauf.bilanzmachen = CheckBox1->isChecked();
    lauf.guvmachen = CheckBox2->isChecked();
    lauf.kalkulatorischmachen = CheckBox3->isChecked();
    lauf.ywert = ywert;
    lauf.absolut = RadioButton4->isChecked();
    QStringList zeilen;
    try {
        zeilen = makebilanzsalden(c1(), lauf);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return;
    }
    bilvorhanden = true;
    vergleichszahlen = CheckBox4->isChecked();
    coreui::zeigeFehlerprotokoll(u"Fehlerprotokoll"_s, zeilen);
    // Step 3:
    RW.setDestination(report::dPreview);
    RW.setCurrentPage(UpDown1->value());
    printbilanz(1);
}

// "Aktualisieren", then the print-button convention; the document is rendered once, the printer
// makes the copies.
void TD_G1::Button1Click()
{
    BitBtn1Click();
    if (!bilvorhanden || !coreui::druckvorbereiten(*Button1, druckart))
        return;
    RW.setDestination(report::dPrinter);
    printbilanz(1);
    RW.setDestination(report::dPreview);
    printbilanz(1);
}

Bilanzoptionen TD_G1::optionen() const
{
    Bilanzoptionen o;
    static_cast<Bilanzfelder &>(o) = *this;
    o.vonText = Edit1->text();
    o.bisText = Edit2->text();
    o.schriftUeberschrift = ComboBox1->currentText();
    o.schriftPositionen = ComboBox2->currentText();
    o.schriftBetraege = ComboBox3->currentText();
    o.detailausweis = RadioGroup1->itemIndex();
    o.bilanz = CheckBox1->isChecked();
    o.kalkulatorisch = CheckBox3->isChecked();
    o.inTausend = CheckBox5->isChecked();
    o.guvVergleich = CheckBox6->isChecked();
    o.kontonummern = CheckBox7->isChecked();
    o.etatansatz = RadioButton3->isChecked();
    o.obererRand = UpDown2->value();
    return o;
}

// The page control follows the document: its maximum is the page count, and a shown page beyond
// it moves to the last page.
void TD_G1::printbilanz(int kopie)
{
    if (!bilvorhanden)
        return;
    UpDown1->setEnabled(false);
    const int seiten = std::max(1, statements::printbilanz(RW, c1(), optionen(), kopie));
    const QSignalBlocker block(UpDown1);
    UpDown1->setMaximum(seiten);
    if (RW.Destination() == report::dPreview && RW.CurrentPage() > seiten) {
        RW.setCurrentPage(seiten);
        statements::printbilanz(RW, c1(), optionen(), kopie);
    }
    UpDown1->setValue(std::min(UpDown1->value(), seiten));
    UpDown1->setEnabled(true);
    vorschau_->show();
}

void TD_G1::neuZeichnen()
{
    printbilanz(1);
}

void TD_G1::seiteGewaehlt(int seite)
{
    RW.setCurrentPage(seite);
    printbilanz(1);
}

void TD_G1::waehrungGewaehlt(int index)
{
    if (index < 0 || index >= waehrungen_.size())
        return;
    waehrung = waehrungen_[index].name;
    waehrungsfaktor = waehrungen_[index].faktor;
}

// A Y-value group is a part of the profit and loss: the balance sheet is unticked.
void TD_G1::ywertGewaehlt(int index)
{
    if (index < 0 || index >= ywerte_.size())
        return;
    if (index > 0)
        CheckBox1->setChecked(false);
    ywert = ywerte_[index].ywert.value;
    ywertname = ywerte_[index].text;
}

void bilanzZeigen(QWidget &hauptfenster)
{
    TD_G1 fenster(&hauptfenster);
    coreui::sset(fenster);
    fenster.exec();
    coreui::sstore(fenster);
}

} // namespace zelto::statements
