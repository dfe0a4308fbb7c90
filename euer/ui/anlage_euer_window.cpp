/*
 * Builds the Anlage EÜR dialog, keeps its fields in step with the chosen fiscal year, and draws
 * preview and print. The shared state is werte_: eingabenUebernehmen copies the fields into it,
 * the year refresh refills it, and eingabenZeigen writes part of it back. Each rendering is
 * preceded by taking over the fields, so typed text reaches page and printer without a separate
 * save. kzFelder_ maps a number to its amount field, and handlers look fields up there, so bauen
 * must have run first. After a page change or a successful year refresh, sichtbarkeit fits the
 * panels to page and year.
 */
#include "euer/ui/anlage_euer_window.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "core/ui/control_makers.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "euer/kept_entries.h"
#include "euer/print/asset_list_page.h"
#include "euer/print/form_print.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"
#include "report/ui/report_preview.h"
#include "vat/elster/proxy_settings.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

namespace {

// Print kind of the Anlage EÜR.
constexpr int druckart = 1;

// Page buttons and radio buttons by page: 1 "Seite 1", 2 "Seite 2", 3 "Seite 3(4)",
// 4 "Schuldzinsen", 5 the asset list.
constexpr int seiteAnlagen = 5;

const QString vorschauHinweis =
    u"Achtung! Die Formular-Druckvorschau ist nicht auf dem aktuellen Stand. Verwenden Sie "
    "\"Testsendung\" in \"elektronische Übermittlung\" für eine aktuelle Ansicht"_s;

// Goes in front of the tooltips of the asset list's amount fields.
const QString anlvzHinweis =
    u"Anlagenverzeichnis: Spezielles Umlaufvermögen (Wertpapiere, Gebäude) - "_s;

// One amount field: its object name, the number it is filed under in kzFelder_ and in the entries,
// and its tooltip. A null name marks an unused place at the end of a row.
struct Kzfeld {
    const char16_t *name;
    int kz;
    const char16_t *hinweis;
};

// The rows of page 3's panel.
const Kzfeld seite3[3][6] = {
    {{u"Edit5", 240, u"Steuerfreie Einnahmen nach § 3 Nr. 26, 26a, 26b EStG"},
     {u"Edit12", 241,
      u"Steuerfreie Einnahmen nach § 3 EStG (ohne  Nrn. 26, 26a, 26b, "
      u"Telekommunikationseinnahmen)"},
     {u"Edit13", 242, u"Steuerfreie Einnahmen nach § 3a EStG"},
     {u"Edit27", 243, u"Nicht abziehbare Betriebsausgaben nach § 3 Nr. 26, 26a, 26b EStG"},
     {u"Edit28", 244, u"Nicht abziehbare Betriebsausgaben nach § 3c Abs. 1 EStG"},
     {u"Edit29", 245, u"Nicht abziehbare Betriebsausgaben nach § 3c Abs. 4 EStG"}},
    {{u"Edit30", 278, u"Hinzurechnung der Investitionsabzugsbeträge aus dem Wirtschaftsjahr -5"},
     {u"Edit31", 279, u"Hinzurechnung der Investitionsabzugsbeträge aus dem Wirtschaftsjahr -4"},
     {u"Edit17", 180, u"Hinzurechnung der Investitionsabzugsbeträge aus dem Wirtschaftsjahr -3"},
     {u"Edit18", 181, u"Hinzurechnung der Investitionsabzugsbeträge aus dem Wirtschaftsjahr -2"},
     {u"Edit19", 182, u"Hinzurechnung der Investitionsabzugsbeträge aus dem Vorjahr"},
     {nullptr, 0, nullptr}},
    {{u"Edit10", 250, u"Hinzurechnungen und Abrechnungen bei Wechsel der Gewinnermittlungsart"},
     {u"Edit16", 255, u"Ergebnisanteile aus Beteiligungen an Personengesellschaften"},
     {u"Edit32", 263,
      u"Bereits berücksichtigte Beiträge, für die Steuerbefreiungen nach InvStG gelten - "
      u"Gesamtbetrag"},
     {u"Edit33", 264,
      u"Bereits berücksichtigte Beiträge, für die Steuerbefreiungen nach InvStG gelten - "
      u"Korrekturbetrag"},
     {u"Edit14", 261,
      u"Bereits berücksichtigte Beiträge, für die das Teileinkünfteverfahren gilt - "
      u"Gesamtbetrag"},
     {u"Edit15", 262,
      u"Bereits berücksichtigte Beiträge, für die das Teileinkünfteverfahren gilt - "
      u"Korrekturbetrag"}}};

// Bold is set on a copy of the label's own font, so family and size stay those of the window.
QLabel *ueberschrift(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

// `FormCreate`: window colour, "3 Gewerbebetrieb Ehemann/Stpfl." chosen, the asset list to be
// sent.
TD_G3::TD_G3(datamodule::TD_C1 &c1, QWidget *parent) : QDialog(parent), c1_(c1)
{
    setObjectName(u"TD_G3"_s);
    setWindowTitle(u"Anlage EÜR"_s);
    rw_.setTitle(u"EÜR"_s);
    // Creates the widgets that the lines below set.
    bauen();
    coreui::applyFensterfarbe(*this);
    // Index 2 is the third entry of zuordnungen(), so the box must be filled by now. The box emits
    // activated only for a choice by the user, so no page is drawn yet.
    ComboBox1->setCurrentIndex(2);
    CheckBox3->setEnabled(true);
    CheckBox3->setChecked(true);
    // Transmission has to be switched on before the first show if zeigen is to hand over the
    // proxy.
    setUebermittlung(false);
}

TD_G3::~TD_G3() = default;

// Without the filing library nothing is sent and the proxy has no one to go to; the document
// itself needs no library, so "XML Erstellen" still shows what would be filed.
void TD_G3::setUebermittlung(bool moeglich)
{
    // Kept for zeigen, which reads it at the first show. Button4 is not touched here and so stays
    // disabled, as baueSendeleiste left it.
    uebermittlung_ = moeglich;
    Button6->setEnabled(moeglich);
    Button1->setEnabled(moeglich);
}

// --- Building -------------------------------------------------------------------------------

void TD_G3::bauen()
{
    // The send bar has to be built before the view, whose tab handler switches Panel32. The other
    // handlers may name widgets built later, since they run only once the user acts.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(baueKopf());
    layout->addWidget(bauePanels());
    layout->addWidget(baueKnopfleiste());
    // The transmission buttons on a row of their own: beside the others the dialog would not fit
    // a small screen.
    layout->addWidget(baueSendeleiste(this), 0, Qt::AlignLeft);
    // The only part with a stretch factor, so added height goes to the preview.
    layout->addWidget(baueAnsicht(), 1);
    resize(1100, 720);
}

// Makes an amount field and files it under kz, which is how taking over, showing and clearing find
// it. Each kz may be used once: a second insert under the same number would replace the first
// field, and its text would no longer be read. The window is only the first parent; the panel's
// layout moves the field to its panel.
QLineEdit *TD_G3::kzEdit(const QString &objectName, int kz, const QString &hinweis)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setToolTip(hinweis);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(120);
    kzFelder_.insert(kz, edit);
    // Kept apart from the widget because betragVerlassen replaces the tooltip with an error text
    // and needs this one back later.
    hinweise_.insert(edit, hinweis);
    // editingFinished comes with Return or on leaving the field, so a half-typed amount is not
    // judged.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { betragVerlassen(edit); });
    return edit;
}

QWidget *TD_G3::baueKopf()
{
    auto *kopf = new QWidget(this);
    auto *l = new QHBoxLayout(kopf);
    l->setContentsMargins(0, 0, 0, 0);
    Edit1 = new QLineEdit(kopf);
    Edit1->setObjectName(u"Edit1"_s);
    Edit2 = new QLineEdit(kopf);
    Edit2->setObjectName(u"Edit2"_s);
    l->addWidget(new QLabel(u"Name..."_s, kopf));
    l->addWidget(Edit1, 2);
    l->addWidget(new QLabel(u"Vorname"_s, kopf));
    l->addWidget(Edit2, 1);
    for (QLineEdit *e : {Edit1, Edit2})
        connect(e, &QLineEdit::editingFinished, this, &TD_G3::neuZeichnen);
    return kopf;
}

QWidget *TD_G3::bauePanels()
{
    auto *panel4 = new QWidget(this);
    panel4->setObjectName(u"Panel4"_s);
    // Maximum lets the panels grow no higher than their contents need, which leaves the room to
    // the preview.
    panel4->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *l = new QVBoxLayout(panel4);
    l->setContentsMargins(0, 0, 0, 0);

    // Page 1.
    Panel10 = new QWidget(panel4);
    Panel10->setObjectName(u"Panel10"_s);
    auto *g10 = new QGridLayout(Panel10);
    Edit3 = new QLineEdit(Panel10);
    Edit3->setObjectName(u"Edit3"_s);
    connect(Edit3, &QLineEdit::editingFinished, this, &TD_G3::neuZeichnen);
    ComboBox1 = new QComboBox(Panel10);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->addItems(zuordnungen());
    // The opened list may be wider than the closed box, so long entries stay readable.
    ComboBox1->view()->setMinimumWidth(300);
    CheckBox1 = new QCheckBox(u"Betriebsaufgabe"_s, Panel10);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox2 = new QCheckBox(u"Grundstücksverkäufe"_s, Panel10);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    Label5 = new QLabel(u"Kumulierte Über(+)/Unter(-)-\nentnahmen im Vorjahr"_s, Panel10);
    Label5->setObjectName(u"Label5"_s);
    QLineEdit *edit4 = kzEdit(u"Edit4"_s, kzVorjahresentnahmen, QString());
    g10->addWidget(new QLabel(u"Art des Betriebs"_s, Panel10), 0, 0);
    g10->addWidget(Edit3, 0, 1);
    g10->addWidget(new QLabel(u"Zuordnung"_s, Panel10), 0, 2);
    g10->addWidget(ComboBox1, 0, 3);
    g10->addWidget(CheckBox1, 1, 1);
    g10->addWidget(CheckBox2, 1, 3);
    g10->addWidget(Label5, 0, 4, 2, 1);
    g10->addWidget(edit4, 0, 5);
    g10->setColumnStretch(1, 1);
    // Draws only while page 1 is shown. A change made while this panel stands on the interest page
    // waits in the widgets until the next drawing takes it over. seitenknoepfe does not exist yet
    // at this point, but it is read through this, and only at a click.
    const auto seite1 = [this] {
        if (seitenknoepfe->checkedId() == 1)
            formularVorschau();
    };
    // clicked and activated answer to the user alone, so setting these widgets from code, as
    // eingabenZeigen does with the box, draws nothing.
    connect(CheckBox1, &QCheckBox::clicked, this, seite1);
    connect(CheckBox2, &QCheckBox::clicked, this, seite1);
    connect(ComboBox1, &QComboBox::activated, this, seite1);
    l->addWidget(Panel10);

    // Page 2.
    Panel7 = new QWidget(panel4);
    Panel7->setObjectName(u"Panel7"_s);
    auto *g7 = new QGridLayout(Panel7);
    g7->addWidget(ueberschrift(u"Manuell in Seite 2 der Anlage EÜR einzutragende Daten"_s, Panel7),
                  0, 0, 1, 4);
    g7->addWidget(new QLabel(u"Kz 171"_s, Panel7), 1, 0);
    g7->addWidget(kzEdit(u"Edit11"_s, 171, u"Abziehbarer Verpflegungsmehraufwand"_s), 1, 1);
    g7->addWidget(new QLabel(u"Kz 162"_s, Panel7), 1, 2);
    g7->addWidget(kzEdit(u"Edit34"_s, 162,
                         u"Nicht abziehbare Aufwendungen für ein häusliches Arbeitszimmer "
                         u"(einschl. AfA und Schuldzinsen)"_s),
                  1, 3);
    g7->setColumnStretch(4, 1);
    l->addWidget(Panel7);

    // Page 3.
    Panel8 = new QWidget(panel4);
    Panel8->setObjectName(u"Panel8"_s);
    auto *g8 = new QGridLayout(Panel8);
    Label17 = ueberschrift(QString(), Panel8);
    Label17->setObjectName(u"Label17"_s);
    g8->addWidget(Label17, 0, 0, 1, 12);
    // A null name ends a row early, as in the second with its five fields. Field i takes column 2i
    // for the caption and 2i + 1 for the edit, so the sixth ends in column 11 and the heading
    // spans 12.
    for (int zeile = 0; zeile < 3; ++zeile) {
        for (int i = 0; i < 6 && seite3[zeile][i].name; ++i) {
            const Kzfeld &f = seite3[zeile][i];
            auto *label = new QLabel(u"Kz "_s + QString::number(f.kz), Panel8);
            QLineEdit *edit =
                kzEdit(QString::fromUtf16(f.name), f.kz, QString::fromUtf16(f.hinweis));
            g8->addWidget(label, zeile + 1, 2 * i);
            g8->addWidget(edit, zeile + 1, 2 * i + 1);
            // Caption and field are collected together, so that sichtbarkeit shows or hides both
            // by year.
            if (f.kz == 255)
                kz255_ << label << edit;
            if (f.kz >= 180 && f.kz <= 182)
                kz180bis182_ << label << edit;
        }
    }
    l->addWidget(Panel8);

    // The interest page.
    Panel9 = new QWidget(panel4);
    Panel9->setObjectName(u"Panel9"_s);
    auto *g9 = new QGridLayout(Panel9);
    g9->addWidget(ueberschrift(u"Manuell in Anlage SZE\neinzutragende Daten"_s, Panel9), 0, 0, 2,
                  1);
    const Kzfeld sze[] = {
        {u"Edit24", 151, u"Steuerfreie Gewinne, die nicht in der Anlage EUER enhalten sind"},
        {u"Edit26", kzVeraeusserungsgewinn, u"Veräußerungsgewinn/ -verlust (-)"},
        {u"Edit20", 325, u"Entnahmen des vorangegangenen Wirtschaftsjahres"},
        {u"Edit21", 335, u"Einlagen des vorangegangenen Wirtschaftsjahres"},
        {u"Edit23", 405, u"Korrekturbetrag zu den übrigen Schuldzinsen"}};
    // Column 0 belongs to the heading, which spans both rows.
    int spalte = 1;
    for (const Kzfeld &f : sze) {
        // A number that is not above 0 serves as a key only, so its field gets words as its
        // caption.
        const QString text =
            f.kz > 0 ? u"Kz "_s + QString::number(f.kz) : u"Veräußerungsgewinn/ -verlust (-)"_s;
        g9->addWidget(new QLabel(text, Panel9), 0, spalte);
        g9->addWidget(kzEdit(QString::fromUtf16(f.name), f.kz, QString::fromUtf16(f.hinweis)), 1,
                      spalte);
        ++spalte;
    }
    // spalte is now one past the last field; stretching this empty column keeps the fields
    // together on the left.
    g9->setColumnStretch(spalte, 1);
    l->addWidget(Panel9);

    // The asset list.
    Panel6 = new QWidget(panel4);
    Panel6->setObjectName(u"Panel6"_s);
    auto *g6 = new QGridLayout(Panel6);
    g6->addWidget(ueberschrift(u"Manuell in das Anlagenverzeichnis einzutragende Daten"_s, Panel6),
                  0, 0, 1, 8);
    const Kzfeld av[] = {{u"Edit6", 600, u"Anschaffungskosten"},
                         {u"Edit7", 602, u"Zugänge"},
                         {u"Edit8", 605, u"Abgänge"},
                         {u"Edit9", 606, u"Buchwert am Ende des Wirtschaftsjahres"}};
    // Caption and field each take a column of row 1, so the four pairs fill columns 0 to 7 and
    // spalte ends at 8, the empty column stretched below.
    spalte = 0;
    for (const Kzfeld &f : av) {
        g6->addWidget(new QLabel(u"Kz "_s + QString::number(f.kz), Panel6), 1, spalte++);
        g6->addWidget(
            kzEdit(QString::fromUtf16(f.name), f.kz, anlvzHinweis + QString::fromUtf16(f.hinweis)),
            1, spalte++);
    }
    g6->setColumnStretch(spalte, 1);
    l->addWidget(Panel6);
    return panel4;
}

QWidget *TD_G3::baueKnopfleiste()
{
    auto *leiste = new QWidget(this);
    auto *l = new QHBoxLayout(leiste);
    l->setContentsMargins(0, 0, 0, 0);
    // The ids 0 to 4 are places in the caption list, oldest year first. The buttons stay without
    // text until zeigen knows the client's fiscal year.
    jahrknoepfe = new QButtonGroup(leiste);
    for (int i = 0; i < 5; ++i) {
        auto *b = new QToolButton(leiste);
        b->setObjectName(u"SpeedButton"_s + QString::number(i + 1));
        b->setCheckable(true);
        jahrknoepfe->addButton(b, i);
        l->addWidget(b);
    }
    // The fourth button is the year before today's: in 2024 the captions start with 2020 to 2024,
    // and this one with 2023.
    jahrknoepfe->button(3)->setChecked(true);
    connect(jahrknoepfe, &QButtonGroup::idClicked, this, &TD_G3::jahrAktualisieren);
    l->addSpacing(16);
    l->addWidget(new QLabel(u"Manuelle Einträge"_s, leiste));
    radioknoepfe = new QButtonGroup(leiste);
    const QString radios[] = {u"Seite 1"_s, u"Seite 2"_s, u"Seite 3,4"_s, u"Anl SZ"_s, u"Anl AV"_s};
    for (int i = 0; i < 5; ++i) {
        auto *r = new QRadioButton(radios[i], leiste);
        r->setObjectName(u"RadioButton"_s + QString::number(i + 1));
        // The ids 1 to 5 are the same as those of the page buttons, so radioGewaehlt and
        // seiteZeigen can pass an id from one group to the other.
        radioknoepfe->addButton(r, i + 1);
        l->addWidget(r);
    }
    radioknoepfe->button(1)->setChecked(true);
    connect(radioknoepfe, &QButtonGroup::idClicked, this, &TD_G3::radioGewaehlt);
    l->addStretch();
    BitBtn1 = coreui::knopf(u"BitBtn1"_s, u"Drucken"_s, leiste);
    BitBtn2 = coreui::knopf(u"BitBtn2"_s, u"Aktualisieren"_s, leiste);
    l->addWidget(BitBtn1);
    l->addWidget(BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &TD_G3::drucken);
    connect(BitBtn2, &QPushButton::clicked, this, &TD_G3::neuZeichnen);
    auto *schliessen = coreui::knopf(u"Schliessen"_s, u"Schließen"_s, leiste);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    l->addWidget(schliessen);
    return leiste;
}

QWidget *TD_G3::baueAnsicht()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);

    auto *tab1 = new QWidget;
    tab1->setObjectName(u"TabSheet1"_s);
    auto *l1 = new QHBoxLayout(tab1);
    auto *seiten = new QVBoxLayout;
    seitenknoepfe = new QButtonGroup(tab1);
    const QString texte[] = {u"Seite 1"_s, u"Seite 2"_s, u"Seite 3(4)"_s, u"Schuldzinsen"_s,
                             u"Anlagenverz."_s};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QToolButton(tab1);
        // Goes on from the year buttons: those are SpeedButton1 to 5, these 6 to 10.
        b->setObjectName(u"SpeedButton"_s + QString::number(i + 6));
        b->setText(texte[i]);
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        seitenknoepfe->addButton(b, i + 1);
        seiten->addWidget(b);
    }
    seiten->addStretch();
    // setChecked raises no idClicked, so nothing is drawn while the window is still being built.
    seitenknoepfe->button(1)->setChecked(true);
    connect(seitenknoepfe, &QButtonGroup::idClicked, this, &TD_G3::seiteZeigen);
    l1->addLayout(seiten);
    auto *rechts = new QVBoxLayout;
    auto *warnung = new QLabel(vorschauHinweis, tab1);
    warnung->setObjectName(u"Label28"_s);
    warnung->setWordWrap(true);
    warnung->setStyleSheet(u"color: red; font-weight: bold; font-family: Arial;"_s);
    rechts->addWidget(warnung);
    Label29 = new QLabel(tab1);
    Label29->setObjectName(u"Label29"_s);
    Label29->setWordWrap(true);
    Label29->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label29->setStyleSheet(u"color: red; font-family: Arial;"_s);
    // Shown by jahrAktualisieren only when the check of the year has found something.
    Label29->hide();
    rechts->addWidget(Label29);
    auto *scroll = new QScrollArea(tab1);
    scroll->setObjectName(u"ScrollBox1"_s);
    // Built on rw_, the report both preview methods draw into. It needs no parent, because
    // setWidget gives it to the scroll area.
    auto *vorschau = new report::ReportPreview(rw_);
    vorschau->setObjectName(u"rw"_s);
    scroll->setWidget(vorschau);
    scroll->setAlignment(Qt::AlignHCenter);
    rechts->addWidget(scroll, 1);
    l1->addLayout(rechts, 1);
    PageControl1->addTab(tab1, u"Ansicht/ Druck + manuelle Eingaben"_s);

    // Must stay the second tab: the handler below shows the transmission buttons for index 1.
    PageControl1->addTab(baueUebermittlungsseite(), u"elektronische Übermittlung"_s);
    // `PageControl1Change`: the transmission buttons only while their tab is shown.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this](int seite) { Panel32->setVisible(seite == 1); });
    return PageControl1;
}

// --- Showing and the year -------------------------------------------------------------------

void TD_G3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events come again when the dialog is hidden and shown, but the captions and the first
    // refresh belong to the first one. The flag is set before the call, so a further show event
    // during zeigen does not start it a second time.
    if (!gezeigt_) {
        gezeigt_ = true;
        zeigen();
    }
}

// Steps:
//   1. the printer of the print kind named in the print button's hint;
//   2. the year captions from today's year, with the next year for a fiscal year that does not
//      start in January;
//   3. the year refresh, then the proxy handed to the filing library.
void TD_G3::zeigen()
{
    // Step 1.
    coreui::druckerzeigen(*BitBtn1, druckart);
    // Step 2.
    const int startmonat = routines::monatvon(int(c1_.getwjstart()));
    const QStringList texte =
        jahresbeschriftungen(startmonat, routines::jahrvon(routines::heute()));
    // Relies on jahresbeschriftungen returning five captions, one for each button; with fewer,
    // at() would fail.
    for (int i = 0; i < 5; ++i)
        jahrknoepfe->button(i)->setText(texte.at(i));
    // Step 3.
    jahrAktualisieren();
    // Without the filing library there is nothing to take the proxy.
    if (uebermittlung_)
        elster::ericproxysetzen(c1_);
}

// Steps:
//   1. the entries typed so far taken, the year of the button down refreshed (statement values,
//      asset list, kept entries);
//   2. the kept entries shown, and what the check of the year found; "Anlagenverzeichnis
//      übermitteln" offered exactly when the year's list holds a value;
//   3. the preview of the page shown, the panels of the year;
//   4. the statement engine's notes, if any.
void TD_G3::jahrAktualisieren()
{
    // Step 1.
    eingabenUebernehmen();
    // The year is read back from the caption, so "2023/2024" gives 2023; with no button down it is
    // 0.
    const QAbstractButton *knopf = jahrknoepfe->checkedButton();
    const int jahr = knopf ? jahrausbeschriftung(knopf->text()) : 0;
    QStringList hinweise;
    try {
        // The qualified name picks the free function; the plain one would name this method.
        hinweise = euer::jahrAktualisieren(c1_, jahr, werte_);
    } catch (const db::DbError &e) {
        // Leaving here keeps fields, panels and preview as they were, so nothing is drawn from a
        // refresh that broke off.
        ui::showError(e.message());
        return;
    }
    // Step 2.
    eingabenZeigen();
    Label29->setText(werte_.pruefung.text());
    Label29->setVisible(!werte_.pruefung.inOrdnung());
    const bool anlagen = !werte_.anlagen.leer();
    // Set anew at each successful refresh: a tick the user has taken out comes back with the next
    // one if the list holds a value.
    CheckBox3->setEnabled(anlagen);
    CheckBox3->setChecked(anlagen);
    // Step 3.
    if (seitenknoepfe->checkedId() == seiteAnlagen)
        anlvzVorschau();
    else
        formularVorschau();
    sichtbarkeit();
    // Step 4.
    if (!hinweise.isEmpty())
        ui::showWarning(hinweise.join(u'\n'));
}

// Copies the widgets into the entries as they stand, hidden ones included. The amounts go over as
// text without a check; betragVerlassen marks one that is no amount but does not hold it back.
void TD_G3::eingabenUebernehmen()
{
    Euereingaben &e = werte_.eingaben;
    e.name = Edit1->text();
    e.vorname = Edit2->text();
    e.artDesBetriebs = Edit3->text();
    e.zuordnung = ComboBox1->currentIndex();
    e.betriebsaufgabe = CheckBox1->isChecked();
    e.grundstuecksverkaeufe = CheckBox2->isChecked();
    for (auto it = kzFelder_.cbegin(); it != kzFelder_.cend(); ++it)
        e.kz[it.key()] = it.value()->text();
}

// Writes back only what belongs to the year's kept entries: the names, the kind of business, its
// assignment, the previous year's cumulated amount and the asset numbers. The other amount fields
// and both check boxes keep what the user left in them. setText raises no editingFinished, so this
// draws nothing.
void TD_G3::eingabenZeigen()
{
    const Euereingaben &e = werte_.eingaben;
    Edit1->setText(e.name);
    Edit2->setText(e.vorname);
    Edit3->setText(e.artDesBetriebs);
    ComboBox1->setCurrentIndex(e.zuordnung);
    kzFelder_.value(kzVorjahresentnahmen)->setText(e.text(kzVorjahresentnahmen));
    // Each number in anlvzKennzahlen needs a field made by kzEdit, since value() gives a null
    // pointer for a missing key.
    for (int kz : anlvzKennzahlen)
        kzFelder_.value(kz)->setText(e.text(kz));
}

// --- Renderings -----------------------------------------------------------------------------

void TD_G3::formularVorschau()
{
    // The form is drawn from werte_, not from the widgets, so the fields have to be taken over
    // first.
    eingabenUebernehmen();
    try {
        formulardruck(rw_, c1_, werte_, report::dPreview);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// Draws the asset list into the same rw_ as the form, so one preview widget serves both;
// seiteZeigen therefore selects the page again when it changes between them.
void TD_G3::anlvzVorschau()
{
    eingabenUebernehmen();
    try {
        anlvzdruck(rw_, c1_, werte_, report::dPreview);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// "Aktualisieren" and the name fields: the page shown drawn again.
void TD_G3::neuZeichnen()
{
    // Both branches take over the fields themselves, so a name just typed is included.
    if (seitenknoepfe->checkedId() == seiteAnlagen)
        anlvzVorschau();
    else
        formularVorschau();
}

// Steps:
//   1. the page of the button down drawn once (to know the page count), selected, drawn again;
//      its radio button checked;
//   2. the panels of the page and the year.
void TD_G3::seiteZeigen()
{
    // Step 1.
    const int seite = seitenknoepfe->checkedId();
    // The asset list is a document of its own and starts at page 1, not at its button id 5. For
    // the form the button ids 1 to 4 are used as page numbers directly.
    if (seite == seiteAnlagen) {
        anlvzVorschau();
        rw_.setCurrentPage(1);
        anlvzVorschau();
    } else {
        formularVorschau();
        rw_.setCurrentPage(seite);
        formularVorschau();
    }
    // setChecked raises no idClicked, so the radio group does not call back into this method.
    radioknoepfe->button(seite)->setChecked(true);
    // Step 2.
    sichtbarkeit();
}

void TD_G3::radioGewaehlt(int id)
{
    // The page button is pressed first, because seiteZeigen reads the page from that group and not
    // from an argument.
    seitenknoepfe->button(id)->setChecked(true);
    seiteZeigen();
}

// The panels of the page and the year: page 1's also on the interest page before 2014, the
// interest page's only from 2012 (its entries emptied while it is hidden); Kz 255 from 2012,
// Kz 180 to 182 from 2014, the cumulated amount of the previous year until 2013.
void TD_G3::sichtbarkeit()
{
    // The year of the values, not of the button down; the two differ after a refresh that failed.
    const int j = werte_.jahr();
    const int seite = seitenknoepfe->checkedId();
    // On the interest page, 2011 shows this panel alone, 2013 shows it together with Panel9, and
    // 2014 shows Panel9 alone.
    Panel10->setVisible(seite == 1 || (seite == 4 && j < 2014));
    Panel7->setVisible(seite == 2);
    Panel8->setVisible(seite == 3);
    Panel9->setVisible(seite == 4 && j > 2011);
    Panel6->setVisible(seite == seiteAnlagen);
    // isHidden asks for the panel's own state, whereas isVisible would also be false while the
    // whole window is not shown. Clearing empties only the fields; the entries in werte_ follow at
    // the next eingabenUebernehmen.
    if (Panel9->isHidden()) {
        for (int kz : {151, kzVeraeusserungsgewinn, 325, 335, 405})
            kzFelder_.value(kz)->clear();
    }
    for (QWidget *w : kz255_)
        w->setVisible(j > 2011);
    for (QWidget *w : kz180bis182_)
        w->setVisible(j > 2013);
    Label5->setVisible(j < 2014);
    kzFelder_.value(kzVorjahresentnahmen)->setVisible(j < 2014);
    Label17->setText(j > 2013 ? u"Manuell einzutragen:"_s
                              : u"Manuell in Seite 3 der Anlage EÜR einzutragende Daten"_s);
}

// After the findings of the year's check, if any, and the question whether to print anyway: the
// print dialog (with the option to ask before printing), then the form pages and the asset list
// as two documents on the printer.
void TD_G3::drucken()
{
    // The question about the findings comes first; if it is declined, the print dialog does not
    // open.
    if (!trotzPruefung(u"Trotzdem drucken?"_s) || !coreui::druckvorbereiten(*BitBtn1, druckart))
        return;
    eingabenUebernehmen();
    try {
        // A report of its own, so printing does not disturb the pages and the selected page of the
        // preview in rw_. If the form ends with a database error, the asset list is not printed
        // either.
        report::TReportWorks druck;
        formulardruck(druck, c1_, werte_, report::dPrinter);
        anlvzdruck(druck, c1_, werte_, report::dPrinter);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

bool TD_G3::trotzPruefung(const QString &frage)
{
    // Without findings the answer is yes and nothing is asked. Printing and both transmission
    // handlers call this before anything else, each with its own question.
    const Jahrespruefung &p = werte_.pruefung;
    return p.inOrdnung() || ui::confirm(p.text() + u"\r\r"_s + frage, ui::Button::No);
}

// A field left: a text that is no amount counts 0 and the field says so; then the page of the
// field is drawn again (the cumulated amount of the previous year only counts at the next one).
void TD_G3::betragVerlassen(QLineEdit *feld)
{
    const bool gut = istBetrag(feld->text());
    feld->setProperty("keinBetrag", !gut);
    // The empty style sheet takes the red background away once the text is an amount again.
    feld->setStyleSheet(gut ? QString() : u"QLineEdit { background: #ffd0d0; }"_s);
    feld->setToolTip(gut ? hinweise_.value(feld) : keinBetragMeldung(feld->text()));
    // Looks the number up by the field's address, which is unambiguous as kzEdit files each field
    // once.
    const int kz = kzFelder_.key(feld);
    if (kz == kzVorjahresentnahmen)
        return;
    // The numbers from 600 on are the four fields of the asset list, 600, 602, 605 and 606; the
    // others belong to the form. As their panels show only with their own page, the drawing
    // matches the page in view.
    if (kz >= 600)
        anlvzVorschau();
    else
        formularVorschau();
}

} // namespace zelto::euer
