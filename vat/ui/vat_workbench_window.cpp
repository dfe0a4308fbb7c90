/*
 * Builds the VAT dialog and keeps one report preview per outer tab in step with the year, period,
 * currency and entries chosen. A button signal leads to vorschau(), which calls the tab's print
 * method; job() refreshes the entries and factors, a vat:: function renders into the tab's report,
 * and seitenknoepfe() updates the paging. drucken() runs the same print methods with aufDrucker_
 * set, which adds the print dialog. The tabs share the matrix, the currency factor and supplement
 * records that hold one year at a time. setUebermittlung() belongs before show(), because showing
 * loads the data and hands over the proxy settings.
 */
#include "vat/ui/vat_workbench_window.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "core/ui/control_makers.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "report/ui/report_preview.h"
#include "vat/elster/proxy_settings.h"
#include "vat/moss_summary.h"
#include "vat/ui/anlage_ur_dialog.h"
#include "vat/ui/paragraph_15a_dialog.h"
#include "vat/ui/vat_workbench_tab.h"
#include "vat/vat_periods.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::vat {

namespace {

const QString vorschauHinweis =
    u"Achtung! Die Formular-Druckvorschau ist evtl. nicht auf dem aktuellen Stand. Verwenden Sie "
    "\"Testsendung\" in \"elektronische Übermittlung\" für eine aktuelle Ansicht"_s;

// Print kind of the VAT forms.
constexpr int druckartFormulare = 1;

// Period buttons: the months by their number, the quarters I. to IV. as 13 to 16.
constexpr int ersterQuartalsknopf = 13;

// Narrows a date to the whole day number used for settings and matrix ranges; tagesnummer(2024,
// 12, 31) is the last day of 2024.
int tagesnummer(int jahr, int monat, int tag)
{
    return routines::sicheresdatum(jahr, monat, tag);
}

} // namespace

// daten_ keeps pointers to members of this window, so a later change to the figures, supplements
// or entries reaches the print functions without being passed again. bauen() has to run before
// jahreSetzen(), which writes captions on the buttons it creates.
TD_M1::TD_M1(datamodule::TD_C1 &c1, QWidget *parent)
    : QDialog(parent), c1_(c1), matrix_(c1), figures_(c1.ustmatrix)
{
    setObjectName(u"TD_M1"_s);
    setWindowTitle(u"ZELTO - Umsatzsteuer"_s);
    daten_.figures = &figures_;
    daten_.anlageUR = &anlageUR_;
    daten_.p15a = &p15a_;
    daten_.erklaerung = &eingaben_;
    bauen();
    jahreSetzen();
}

// Defined here because destroying the tab pages needs the complete Formularseite, which
// vat_workbench_tab.h supplies.
TD_M1::~TD_M1() = default;

// Switches the filing buttons and shows the reason, if one is given. A reason together with
// moeglich = true reads as "eingeschränkt", with false as "nicht verfügbar"; an empty reason hides
// the line.
void TD_M1::setUebermittlung(bool moeglich, const QString &grund)
{
    // Stored first, because filingKnoepfeFreigeben() at the end reads it.
    uebermittlung_ = moeglich;
    // A line rather than a message: the workbench works without filing, and the user learns
    // why the filing buttons are off without being stopped at every opening.
    Bibliothekszeile->setText(grund.isEmpty() ? QString()
                              : moeglich      ? u"ELSTER-Übermittlung eingeschränkt: "_s + grund
                                         : u"ELSTER-Übermittlung nicht verfügbar: "_s + grund);
    Bibliothekszeile->setVisible(!grund.isEmpty());
    filingKnoepfeFreigeben();
}

// --- Building -------------------------------------------------------------------------------

void TD_M1::bauen()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    const QString titel[] = {u"Voranmeldung"_s, u"Zusammenfassende Meldung (ZM)"_s,
                             u"Einzige Annahmestelle (MOSS)"_s, u"Erklärung"_s};
    // The Reiter values serve as index into seiten_, into the titles and into the tab widget, so
    // their order must stay the same in all three places.
    for (int r = Voranmeldung; r <= Erklaerung; ++r) {
        // The page record has to exist before baueReiter(), which stores its controls there.
        seiten_[std::size_t(r)] = std::make_unique<Formularseite>();
        PageControl1->addTab(baueReiter(Reiter(r)), titel[r]);
    }
    Bibliothekszeile = new QLabel(this);
    Bibliothekszeile->setObjectName(u"Bibliothekszeile"_s);
    Bibliothekszeile->setWordWrap(true);
    Bibliothekszeile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Bibliothekszeile->setVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Bibliothekszeile);
    layout->addWidget(PageControl1);
    resize(1000, 700);
    // Connected after the loop, because adding the first tab already changes the current index, at
    // a time when the other pages do not exist yet and summenfaktorSetzen() could not read their
    // years.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { summenfaktorSetzen(); });
}

// Builds one outer tab from top to bottom and connects its signals last, so no handler runs while
// controls are still missing. The one-stop-shop tab lacks the background and filing buttons, and
// the annual return lacks the periods; those pointers stay null in its page.
QWidget *TD_M1::baueReiter(Reiter reiter)
{
    Formularseite &s = *seiten_[std::size_t(reiter)];
    auto *seite = new QWidget;
    auto *layout = new QVBoxLayout(seite);

    // Year and period buttons.
    auto *knopfzeile = new QHBoxLayout;
    s.jahre = new QButtonGroup(seite);
    for (int i = 0; i < 3; ++i) {
        auto *b = new QToolButton(seite);
        b->setCheckable(true);
        b->setAutoRaise(false);
        // The id is the position from 0 to 2; the year itself is only in the caption, which
        // jahreSetzen() fills in.
        s.jahre->addButton(b, i);
        knopfzeile->addWidget(b);
    }
    knopfzeile->addSpacing(16);
    if (reiter != Erklaerung) {
        s.zeitraeume = new QButtonGroup(seite);
        // The one-stop shop is declared by quarter, so its ids start at 13; the other tabs also
        // offer the months 1 to 12.
        const int ersterMonat = reiter == MOSS ? 13 : 1;
        for (int id = ersterMonat; id <= 16; ++id) {
            static const char *const quartale[] = {"I.", "II.", "III.", "IV."};
            auto *b = new QToolButton(seite);
            b->setCheckable(true);
            // Id 14 gives 14 − 13 = 1 and so the caption "II.".
            b->setText(id <= 12 ? QString::number(id)
                                : QString::fromLatin1(quartale[id - ersterQuartalsknopf]));
            s.zeitraeume->addButton(b, id);
            knopfzeile->addWidget(b);
        }
        // A period is preselected, January or the first quarter, so the first preview already has
        // a valid one.
        s.zeitraeume->button(reiter == MOSS ? 13 : 1)->setChecked(true);
    }
    knopfzeile->addStretch();
    layout->addLayout(knopfzeile);
    if (reiter == Erklaerung)
        layout->addWidget(baueErklaerungsangaben());

    // Inner tabs: the form, the filing.
    s.innen = new QTabWidget(seite);
    auto *formular = new QWidget;
    auto *fl = new QVBoxLayout(formular);
    auto *leiste = new QHBoxLayout;
    s.zurueck = coreui::knopf({}, u" <"_s, formular);
    s.weiter = coreui::knopf({}, u" >"_s, formular);
    s.seitennummer = new QLabel(u"1"_s, formular);
    leiste->addWidget(s.zurueck);
    leiste->addWidget(s.seitennummer);
    leiste->addWidget(s.weiter);
    if (reiter != MOSS) {
        s.weiss = coreui::knopf({}, u"weiß"_s, formular);
        s.weiss->setCheckable(true);
        s.weiss->setToolTip(u"Druck inkl. Formulardaten - Hintergrund weiß"_s);
        s.formular = coreui::knopf({}, u"Formular"_s, formular);
        s.formular->setCheckable(true);
        s.formular->setToolTip(u"Druck inkl. Formulardaten - Hintergrund wie im Formular"_s);
        auto *hintergrund = new QButtonGroup(formular);
        hintergrund->addButton(s.formular, 0);
        hintergrund->addButton(s.weiss, 1);
        s.formular->setChecked(true);
        leiste->addWidget(s.weiss);
        leiste->addWidget(s.formular);
        // The report's tag carries the background choice, 0 for the form and 1 for white, so it
        // must be set before the preview is rendered again.
        connect(hintergrund, &QButtonGroup::idClicked, this, [this, reiter](int id) {
            seiten_[std::size_t(reiter)]->rw.setTag(id);
            vorschau(reiter);
        });
    }
    if (reiter == Voranmeldung) {
        LabelWaehrung = new QLabel(u"Währung"_s, formular);
        ComboBoxWaehrung = new QComboBox(formular);
        ComboBoxWaehrung->setObjectName(u"ComboBoxWaehrung"_s);
        leiste->addSpacing(16);
        leiste->addWidget(LabelWaehrung);
        leiste->addWidget(ComboBoxWaehrung);
        connect(ComboBoxWaehrung, &QComboBox::activated, this, &TD_M1::waehrungGewaehlt);
    }
    leiste->addStretch();
    s.drucken = coreui::knopf({}, u"Drucken"_s, formular);
    s.drucken->setObjectName(u"Drucken"_s);
    leiste->addWidget(s.drucken);
    fl->addLayout(leiste);
    if (reiter == Voranmeldung || reiter == Erklaerung) {
        auto *hinweis = new QLabel(vorschauHinweis, formular);
        hinweis->setWordWrap(true);
        fl->addWidget(hinweis);
    }
    s.scroll = new QScrollArea(formular);
    // The scroll area takes ownership of the preview widget, which draws from the page's own
    // report object.
    s.scroll->setWidget(new report::ReportPreview(s.rw));
    s.scroll->setAlignment(Qt::AlignHCenter);
    fl->addWidget(s.scroll, 1);
    s.innen->addTab(formular, u"Formular"_s);
    s.innen->addTab(baueUebermittlung(reiter), u"Elektronische Übermittlung"_s);
    layout->addWidget(s.innen, 1);

    // Filing buttons (only while the filing tab is shown) and "Schließen".
    auto *unten = new QHBoxLayout;
    // Created before filingKnoepfe(), which uses this bar as the parent of its buttons.
    s.sendeleiste = new QWidget(seite);
    auto *sl = new QHBoxLayout(s.sendeleiste);
    sl->setContentsMargins(0, 0, 0, 0);
    if (reiter != MOSS) {
        s.datenSenden = coreui::knopf({}, u"Daten senden"_s, s.sendeleiste);
        s.datenSenden->setEnabled(false);
        sl->addWidget(s.datenSenden);
        // This also enables the buttons by the current filing state; pages not built yet are null
        // at this point and are skipped there.
        filingKnoepfe(reiter, *sl);
    }
    // The inner tabs open on the form, so the bar starts hidden; the handler below shows it for
    // index 1, the filing tab.
    s.sendeleiste->setVisible(false);
    unten->addWidget(s.sendeleiste);
    unten->addStretch();
    s.schliessen = coreui::knopf({}, u"Schließen"_s, seite);
    unten->addWidget(s.schliessen);
    layout->addLayout(unten);

    connect(s.schliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(s.innen, &QTabWidget::currentChanged, this, [this, reiter](int i) {
        seiten_[std::size_t(reiter)]->sendeleiste->setVisible(i == 1);
    });
    connect(s.zurueck, &QPushButton::clicked, this, [this, reiter] { blaettern(reiter, -1); });
    connect(s.weiter, &QPushButton::clicked, this, [this, reiter] { blaettern(reiter, 1); });
    connect(s.drucken, &QPushButton::clicked, this, [this, reiter] { drucken(reiter); });
    // A new year on the annual return must also reload panels, turnovers and supplements, so it
    // takes its own path; the other tabs need just the factor and a new preview.
    if (reiter == Erklaerung)
        connect(s.jahre, &QButtonGroup::idClicked, this, [this] { erklaerungsjahrGewaehlt(); });
    else
        connect(s.jahre, &QButtonGroup::idClicked, this, [this, reiter] {
            if (reiter == Voranmeldung) {
                // The currency choice is offered for years after 1998: visible for 1999, hidden
                // for 1998.
                LabelWaehrung->setVisible(ustvajahr() > 1998);
                ComboBoxWaehrung->setVisible(ustvajahr() > 1998);
            }
            summenfaktorSetzen();
            vorschau(reiter);
        });
    if (s.zeitraeume)
        connect(s.zeitraeume, &QButtonGroup::idClicked, this, [this, reiter] { vorschau(reiter); });
    return seite;
}

// Builds the entry fields of the annual return. PanelUStVA and PanelUmsatz occupy separate rows,
// and panelsSetzen() shows one of them at a time.
QWidget *TD_M1::baueErklaerungsangaben()
{
    auto *box = new QWidget;
    auto *g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    Edit3 = new QLineEdit(box);
    Edit4 = new QLineEdit(box);
    Edit5 = new QLineEdit(box);
    Edit2 = new QLineEdit(box);
    g->addWidget(new QLabel(u"Name des Unternehmers"_s, box), 0, 0);
    g->addWidget(Edit3, 0, 1);
    g->addWidget(new QLabel(u"ggf. abweichender\nFirmenname"_s, box), 0, 2);
    g->addWidget(Edit4, 0, 3);
    g->addWidget(new QLabel(u"Art des Unternehmens"_s, box), 1, 0);
    g->addWidget(Edit5, 1, 1);
    g->addWidget(new QLabel(u"Datum"_s, box), 1, 2);
    g->addWidget(Edit2, 1, 3);

    PanelUStVA = new QWidget(box);
    auto *pu = new QHBoxLayout(PanelUStVA);
    pu->setContentsMargins(0, 0, 0, 0);
    auto *ustvaLabel = new QLabel(u"UStVA"_s, PanelUStVA);
    ComboBox1 = new QComboBox(PanelUStVA);
    ComboBox1->addItems({u"keine"_s, u"Quartal"_s, u"Monat"_s});
    Edit1 = new QLineEdit(PanelUStVA);
    pu->addWidget(ustvaLabel);
    pu->addWidget(ComboBox1);
    pu->addWidget(new QLabel(u"Vorauszahlungssoll\n(Erstattung = neg.)"_s, PanelUStVA));
    pu->addWidget(Edit1);
    PanelUmsatz = new QWidget(box);
    auto *pk = new QHBoxLayout(PanelUmsatz);
    pk->setContentsMargins(0, 0, 0, 0);
    LabelUmsatzVJ = new QLabel(u"Umsatz VJ"_s, PanelUmsatz);
    LabelUmsatzDJ = new QLabel(u"Umsatz DJ"_s, PanelUmsatz);
    Edit7 = new QLineEdit(PanelUmsatz);
    Edit6 = new QLineEdit(PanelUmsatz);
    // Accepts digits alone, without sign, separator or decimals; an empty field is valid too.
    for (QLineEdit *e : {Edit6, Edit7})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), e));
    pk->addWidget(LabelUmsatzVJ);
    pk->addWidget(Edit7);
    pk->addWidget(LabelUmsatzDJ);
    pk->addWidget(Edit6);
    g->addWidget(PanelUStVA, 2, 0, 1, 4);
    g->addWidget(PanelUmsatz, 3, 0, 1, 4);
    Button15a = coreui::knopf({}, u"§15a"_s, box);
    ButtonAnlUR = coreui::knopf({}, u"Anl UR"_s, box);
    Button15a->setObjectName(u"Button15a"_s);
    ButtonAnlUR->setObjectName(u"ButtonAnlUR"_s);
    auto *ergaenzungen = new QHBoxLayout;
    for (QPushButton *b : {Button15a, ButtonAnlUR}) {
        b->setToolTip(u"Angaben zur Berichtigung des Vorsteuerabzugs nach § 15a UStG"_s);
        ergaenzungen->addWidget(b);
    }
    ergaenzungen->addStretch();
    g->addLayout(ergaenzungen, 4, 0, 1, 4);
    connect(Button15a, &QPushButton::clicked, this, &TD_M1::p15aZeigen);
    connect(ButtonAnlUR, &QPushButton::clicked, this, &TD_M1::anlageURZeigen);

    const std::pair<QLineEdit *, const char *> namen[] = {
        {Edit1, "Edit1"}, {Edit2, "Edit2"}, {Edit3, "Edit3"}, {Edit4, "Edit4"},
        {Edit5, "Edit5"}, {Edit6, "Edit6"}, {Edit7, "Edit7"}};
    for (const auto &[edit, name] : namen)
        edit->setObjectName(QString::fromLatin1(name));
    ComboBox1->setObjectName(u"ComboBox1"_s);

    // textEdited reports typing but not setText(), so zeigen() can fill the fields without
    // rendering a preview for each of them.
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5})
        connect(e, &QLineEdit::textEdited, this, [this] { vorschau(Erklaerung); });
    connect(ComboBox1, &QComboBox::activated, this, [this] { vorschau(Erklaerung); });
    // Only typing stores a turnover: a value loaded for a year stays unstored.
    connect(Edit6, &QLineEdit::textEdited, this, [this] { umsatzGetippt(Edit6, 118); });
    connect(Edit7, &QLineEdit::textEdited, this, [this] { umsatzGetippt(Edit7, 117); });
    return box;
}

// Builds the filing tab. The order of the option texts is a contract: dokumentBauen(),
// erklaerungseingaben() and drucken() address the check boxes by index, so a new option in between
// would shift their meaning.
QWidget *TD_M1::baueUebermittlung(Reiter reiter)
{
    Formularseite &s = *seiten_[std::size_t(reiter)];
    auto *seite = new QWidget;
    auto *layout = new QVBoxLayout(seite);
    // Returns before options and memos are created, so for this tab optionen stays empty and both
    // memo pointers stay null.
    if (reiter == MOSS) {
        layout->addWidget(new QLabel(
            u"Die elektronische Übermittlung an die MOSS ist zur Zeit nicht vorgesehen"_s, seite));
        layout->addStretch();
        return seite;
    }
    QStringList optionen;
    if (reiter == Voranmeldung)
        optionen = {u"KZ10 Berichtigte Anmeldung"_s, u"KZ22 Belege werden übersandt"_s,
                    u"KZ29 Verrechnung erwünscht"_s, u"KZ26 Einmaliger Widerruf der EZE"_s,
                    u"Berater soll angegeben werden"_s};
    else if (reiter == ZM)
        optionen = {u"Berichtigte Meldung"_s, u"Monatliche Abgabe anzeigen"_s,
                    u"Monatliche Abgabe widerrufen"_s};
    else
        optionen = {u"Kz 110 Berichtigte Erklärung"_s, u"Kz 129 Verrechnung erwünscht"_s,
                    u"Berater soll angegeben werden"_s};
    for (const QString &text : optionen) {
        auto *cb = new QCheckBox(text, seite);
        s.optionen.push_back(cb);
        layout->addWidget(cb);
        // The annual return prints these options on its form, so a toggle renders it again; the
        // advance return passes its options as flags when it is printed from the filing tab.
        if (reiter == Erklaerung)
            connect(cb, &QCheckBox::toggled, this, [this] { vorschau(Erklaerung); });
    }
    auto *memos = new QGridLayout;
    memos->addWidget(new QLabel(u"Status"_s, seite), 0, 0);
    memos->addWidget(new QLabel(u"Monitor"_s, seite), 0, 1);
    s.memo1 = new QPlainTextEdit(seite);
    s.memo2 = new QPlainTextEdit(seite);
    s.memo1->setReadOnly(true);
    s.memo2->setReadOnly(true);
    memos->addWidget(s.memo1, 1, 0);
    memos->addWidget(s.memo2, 1, 1);
    layout->addLayout(memos, 1);
    return seite;
}

// Captions from the year Y of today: advance return Y-1, Y, Y+1 (Y chosen); EC sales list and
// one-stop-shop Y-2, Y-1, Y (Y chosen); annual return Y-2, Y-1, Y (Y-1 chosen).
void TD_M1::jahreSetzen()
{
    const int y = routines::jahrvon(routines::heute());
    for (int r = Voranmeldung; r <= Erklaerung; ++r) {
        // With today in 2024 the advance return offers 2023, 2024 and 2025, the other tabs 2022,
        // 2023 and 2024.
        const int erstes = r == Voranmeldung ? y - 1 : y - 2;
        QButtonGroup *jahre = seiten_[std::size_t(r)]->jahre;
        for (int i = 0; i < 3; ++i)
            jahre->button(i)->setText(QString::number(erstes + i));
        // setChecked() does not raise idClicked, so no preview is rendered while the window is
        // still being constructed.
        jahre->button(r == ZM || r == MOSS ? 2 : 1)->setChecked(true);
    }
}

// --- Accessors ------------------------------------------------------------------------------

namespace {

// The caption is the source of the year: a checked button reading "2024" gives 2024. No checked
// button, or a caption that is no number, gives 0.
int gewaehltesJahr(const QButtonGroup *jahre)
{
    const QAbstractButton *b = jahre->checkedButton();
    return b ? b->text().toInt() : 0;
}

} // namespace

int TD_M1::ustvajahr() const
{
    return gewaehltesJahr(seiten_[Voranmeldung]->jahre);
}

// Translates the button id into the period value of the advance return: months stay 1 to 12, the
// quarters 13 to 16 become 41 to 44. checkedId() is −1 when nothing is chosen, which becomes 0.
int TD_M1::ustvazeitraum() const
{
    const int id = seiten_[Voranmeldung]->zeitraeume->checkedId();
    if (id < 1)
        return 0;
    return id <= 12 ? id : id - ersterQuartalsknopf + 41;
}

int TD_M1::zmjahr() const
{
    return gewaehltesJahr(seiten_[ZM]->jahre);
}

// Unlike the advance return, the sales list keeps 13 to 16 for the quarters; nothing chosen gives
// 0 instead of −1.
int TD_M1::zmzeitraum() const
{
    return std::max(0, seiten_[ZM]->zeitraeume->checkedId());
}

int TD_M1::mossjahr() const
{
    return gewaehltesJahr(seiten_[MOSS]->jahre);
}

int TD_M1::mossquartal() const
{
    return std::max(0, seiten_[MOSS]->zeitraeume->checkedId());
}

int TD_M1::ustejahr() const
{
    return gewaehltesJahr(seiten_[Erklaerung]->jahre);
}

QButtonGroup *TD_M1::jahrknoepfe(Reiter reiter) const
{
    return seiten_[std::size_t(reiter)]->jahre;
}

// Null for the annual return, which has no period buttons.
QButtonGroup *TD_M1::zeitraumknoepfe(Reiter reiter) const
{
    return seiten_[std::size_t(reiter)]->zeitraeume;
}

QPushButton *TD_M1::druckknopf(Reiter reiter) const
{
    return seiten_[std::size_t(reiter)]->drucken;
}

// Null for the one-stop shop, which has no "Daten senden".
QPushButton *TD_M1::sendeknopf(Reiter reiter) const
{
    return seiten_[std::size_t(reiter)]->datenSenden;
}

QPushButton *TD_M1::weiterknopf(Reiter reiter) const
{
    return seiten_[std::size_t(reiter)]->weiter;
}

QPushButton *TD_M1::zurueckknopf(Reiter reiter) const
{
    return seiten_[std::size_t(reiter)]->zurueck;
}

QTabWidget *TD_M1::innererReiter(Reiter reiter) const
{
    return seiten_[std::size_t(reiter)]->innen;
}

report::TReportWorks &TD_M1::vorschauseite(Reiter reiter) const
{
    return seiten_[std::size_t(reiter)]->rw;
}

// at() throws for an index outside the tab's options, and so for each index on the one-stop-shop
// tab.
QCheckBox *TD_M1::option(Reiter reiter, int index) const
{
    return seiten_[std::size_t(reiter)]->optionen.at(std::size_t(index));
}

// --- Figures --------------------------------------------------------------------------------

void TD_M1::summenfaktorSetzen()
{
    // The totals depend on the outer tab shown: the two tabs with a currency pass their flag as
    // true, and the year comes from the annual return when that is active, otherwise from the
    // advance return. Call this again after a change of tab, year or currency, before figures are
    // read.
    const int aktiv = PageControl1->currentIndex();
    const bool waehrungsreiter = aktiv == Voranmeldung || aktiv == Erklaerung;
    const int jahr = aktiv == Erklaerung ? ustejahr() : ustvajahr();
    figures_.setWaehrungsfaktor(waehrungsfaktor);
    figures_.setSummenfaktor(summenfaktor(waehrungsreiter, jahr, waehrungsfaktor));
}

// Refreshes both factors first, so callers do not get totals scaled for an earlier tab or year.
const MatrixFigures &TD_M1::figures()
{
    summenfaktorSetzen();
    return figures_;
}

bool TD_M1::URbei()
{
    return vat::URbei(figures(), anlageUR_);
}

// Takes a snapshot of the entry fields and options. It is taken anew for each job and each
// document, so the fields stay the single source.
Erklaerungseingaben TD_M1::erklaerungseingaben() const
{
    Erklaerungseingaben e;
    e.name = Edit3->text();
    e.firma = Edit4->text();
    e.art = Edit5->text();
    e.datum = Edit2->text();
    // isHidden() tells whether the field itself was hidden; isVisible() would also be false while
    // the dialog or a parent is not shown.
    e.datumSichtbar = !Edit2->isHidden();
    e.umsatzVJ = Edit7->text();
    e.umsatzDJ = Edit6->text();
    // The index is the meaning: 0 for "keine", 1 for "Quartal", 2 for "Monat".
    e.vorauszahlungen = ComboBox1->currentIndex();
    e.vorauszahlungssoll = Edit1->text();
    const Formularseite &s = *seiten_[Erklaerung];
    e.kz110 = s.optionen[0]->isChecked();
    e.kz129 = s.optionen[1]->isChecked();
    e.berater = s.optionen[2]->isChecked();
    return e;
}

// --- Showing and closing --------------------------------------------------------------------

void TD_M1::showEvent(QShowEvent *event)
{
    // Data is loaded on showing and not in the constructor, so a window that is shown again reads
    // the settings, the currencies and the matrix afresh.
    QDialog::showEvent(event);
    zeigen();
}

// Steps:
// 1. window colour; the annual panels and turnovers of the declared year;
// 2. the master data of the annual return, the client's name when none is stored;
// 3. the printer of the VAT forms in the hint of the advance-return "Drucken";
// 4. the currency list and its factor; visible for years after 1998;
// 5. the advance-return tab active, "Quartal" as advance payments;
// 6. the matrix forgotten, every preview rendered;
// 7. the proxy settings handed to the filing library.
void TD_M1::zeigen()
{
    // Step 1:
    coreui::applyFensterfarbe(*this);
    panelsSetzen(ustejahr());
    umsaetzeLaden(ustejahr());
    // Step 2:
    Edit3->setText(c1_.geteinstellungstr(114, 0, 0));
    Edit4->setText(c1_.geteinstellungstr(115, 0, 0));
    Edit5->setText(c1_.geteinstellungstr(116, 0, 0));
    // Both fields are replaced together, so a stored company name is not combined with the
    // client's own name.
    if (Edit3->text().isEmpty()) {
        Edit3->setText(c1_.getname1());
        Edit4->setText(c1_.getname2());
    }
    // Step 3:
    coreui::druckerzeigen(*seiten_[Voranmeldung]->drucken, druckartFormulare);
    // Step 4:
    QList<datamodule::TD_C1::Waehrung> liste;
    // A negative result means no currency is chosen; max(0, …) then takes the first entry.
    // liste.value() below returns a default entry for an empty list instead of reading past its
    // end.
    const int gewaehlt = c1_.setwaehrungsliste(liste, false);
    ComboBoxWaehrung->clear();
    // The factor travels as item data, where waehrungGewaehlt() picks it up. Filling the box does
    // not raise activated, so that handler stays quiet here.
    for (const datamodule::TD_C1::Waehrung &w : liste)
        ComboBoxWaehrung->addItem(w.name, w.faktor);
    ComboBoxWaehrung->setCurrentIndex(std::max(0, gewaehlt));
    waehrungsfaktor = liste.value(std::max(0, gewaehlt)).faktor;
    waehrung = liste.value(std::max(0, gewaehlt)).name;
    LabelWaehrung->setVisible(ustvajahr() > 1998);
    ComboBoxWaehrung->setVisible(ustvajahr() > 1998);
    // Step 5:
    PageControl1->setCurrentIndex(Voranmeldung);
    ComboBox1->setCurrentIndex(1);
    // Step 6:
    matrix_.vergessen();
    // The factors have to be current before the loop, as the currency and the active tab were set
    // just above.
    summenfaktorSetzen();
    for (int r = Voranmeldung; r <= Erklaerung; ++r)
        vorschau(Reiter(r));
    // Step 7:
    if (uebermittlung_)
        elster::ericproxysetzen(c1_);
}

// accept(), reject() and closing the window all end here, so the three names are stored whichever
// way the dialog is left. They are written even if unchanged.
void TD_M1::done(int result)
{
    c1_.USTQuery.close();
    c1_.seteinstellung(114, 0, Edit3->text(), u"Name für UStE"_s);
    c1_.seteinstellung(115, 0, Edit4->text(), u"Firma für UStE"_s);
    c1_.seteinstellung(116, 0, Edit5->text(), u"Art für UStE"_s);
    QDialog::done(result);
}

// The advance-payment panel for a VAT procedure, the small-business turnovers without one.
void TD_M1::panelsSetzen(int jahr)
{
    // The procedure in force on 31 December decides for the whole year; 0 means none.
    const bool verfahren = c1_.getUStVerfahren(tagesnummer(jahr, 12, 31)) != 0;
    PanelUStVA->setVisible(verfahren);
    PanelUmsatz->setVisible(!verfahren);
}

// Both turnovers hang on the declared year: for 2024 the captions read 2023 and 2024, but the
// settings 117 and 118 are both looked up under 31 December 2024.
void TD_M1::umsaetzeLaden(int jahr)
{
    LabelUmsatzVJ->setText(u"Umsatz "_s + QString::number(jahr - 1));
    LabelUmsatzDJ->setText(u"Umsatz "_s + QString::number(jahr));
    const int stichtag = tagesnummer(jahr, 12, 31);
    Edit7->setText(c1_.geteinstellungstr(117, 0, stichtag));
    Edit6->setText(c1_.geteinstellungstr(118, 0, stichtag));
}

void TD_M1::umsatzGetippt(QLineEdit *edit, int art)
{
    // Uses the same key date as umsaetzeLaden(), otherwise a typed turnover would not be found
    // again when the year is chosen later.
    c1_.seteinstellung(art, tagesnummer(ustejahr(), 12, 31), edit->text(), {});
}

// Steps:
// 1. the year's totals in the matrix;
// 2. the supplement records for the year, unless they hold it already;
// 3. the panels and turnovers of the year;
// 4. the preview; advance payments and date cleared.
void TD_M1::erklaerungsjahrGewaehlt()
{
    // The year is read once and the factors are set before ergaenzungenHalten(), because the
    // Anlage UR is prefilled from figures_.
    const int jahr = ustejahr();
    summenfaktorSetzen();
    // Steps 1 and 2:
    ergaenzungenHalten(jahr);
    // Step 3:
    panelsSetzen(jahr);
    umsaetzeLaden(jahr);
    // Step 4:
    vorschau(Erklaerung);
    Edit1->clear();
    Edit2->clear();
}

void TD_M1::ergaenzungenHalten(int jahr)
{
    // The matrix gets the full year from 1 January to 31 December before anlageURvorbelegen()
    // reads the figures.
    matrix_.halten(tagesnummer(jahr, 1, 1), tagesnummer(jahr, 12, 31));
    // Each record remembers its year. Entries survive while the year stays the same; going from
    // 2024 to 2023 and back starts 2024 afresh.
    if (p15a_.jahr != jahr)
        p15azuruecksetzen(p15a_, jahr);
    if (anlageUR_.jahr != jahr)
        anlageURvorbelegen(anlageUR_, jahr, figures_);
}

void TD_M1::anlageURZeigen()
{
    // Prepares factors, matrix and record in the order the prefill needs, then opens the dialog.
    // The preview is rendered again however the dialog was closed.
    const int jahr = ustejahr();
    summenfaktorSetzen();
    matrix_.halten(tagesnummer(jahr, 1, 1), tagesnummer(jahr, 12, 31));
    if (anlageUR_.jahr != jahr)
        anlageURvorbelegen(anlageUR_, jahr, figures_);
    TD_M5 dialog(anlageUR_, this);
    dialog.exec();
    vorschau(Erklaerung);
}

void TD_M1::p15aZeigen()
{
    // The reset needs the year alone, so unlike the Anlage UR this path does not touch the matrix.
    const int jahr = ustejahr();
    if (p15a_.jahr != jahr)
        p15azuruecksetzen(p15a_, jahr);
    TD_M7 dialog(p15a_, waehrung, waehrungsfaktor, this);
    dialog.exec();
    vorschau(Erklaerung);
}

void TD_M1::waehrungGewaehlt(int index)
{
    // Name and factor must change together, since the § 15a dialog is given both; the totals
    // follow before the preview is rendered.
    waehrungsfaktor = ComboBoxWaehrung->itemData(index).toDouble();
    waehrung = ComboBoxWaehrung->itemText(index);
    summenfaktorSetzen();
    vorschau(Voranmeldung);
}

// --- Previews and prints --------------------------------------------------------------------

Formularjob TD_M1::job(Reiter reiter)
{
    // daten_ points at eingaben_, so this assignment is what brings the current fields to the
    // print functions; without it they would print those of the previous job.
    eingaben_ = erklaerungseingaben();
    summenfaktorSetzen();
    // The last member is the empty print order; druckdialog() fills it when the user confirms a
    // printout.
    return {seiten_[std::size_t(reiter)]->rw, c1_, matrix_, daten_, {}};
}

void TD_M1::printUStVoranmeldung(const QString &tft, int djahr, int dmonat, int flags)
{
    // The job comes first because it refreshes entries and factors. If the print dialog is
    // cancelled, the destination goes back to the preview, so the rendering below still runs but
    // nothing reaches the printer.
    Formularjob j = job(Voranmeldung);
    if (aufDrucker_ && !druckdialog(Voranmeldung, j.auftrag))
        j.rw.setDestination(report::dPreview);
    // A year or month of 0 stands for the one chosen on the tab; vorschau() passes 0, drucken()
    // the actual values.
    vat::printUStVoranmeldung(j, tft, djahr ? djahr : ustvajahr(),
                              dmonat ? dmonat : ustvazeitraum(), flags);
    seitenknoepfe(Voranmeldung);
}

void TD_M1::printUStErklaerung(const QString &tft, int flags)
{
    Formularjob j = job(Erklaerung);
    const int jahr = ustejahr();
    // The form reads the supplement records, so they must belong to this year before it is
    // rendered.
    ergaenzungenHalten(jahr);
    if (aufDrucker_ && !druckdialog(Erklaerung, j.auftrag))
        j.rw.setDestination(report::dPreview);
    vat::printUStErklaerung(j, tft, jahr, flags);
    seitenknoepfe(Erklaerung);
}

void TD_M1::printZM(const QString &tft, int flags)
{
    Formularjob j = job(ZM);
    // The EC sales list's page count is known only once its lines are built.
    if (aufDrucker_) {
        // druckdialog() takes its last page from seitenzahl(), which uses ebs for this form; the
        // count is therefore worked out before the dialog opens.
        ebs = einlagebogen(vat::zmZeilen(c1_, zmjahr(), zmzeitraum()));
        if (!druckdialog(ZM, j.auftrag))
            j.rw.setDestination(report::dPreview);
    }
    zms = vat::printZM(j, tft, zmjahr(), zmzeitraum(), flags);
    // Set from the lines really printed, and before seitenknoepfe(), which decides by it whether
    // there is a next page.
    ebs = einlagebogen(zms);
    seitenknoepfe(ZM);
}

void TD_M1::printmoss()
{
    const int jahr = mossjahr();
    const int quartal = mossquartal();
    const Zeitraumfenster f = zeitraumfenster(jahr, quartal);
    // The data is built again only when the period's first or last day differs from the one held;
    // paging within a quarter reuses mossdata_.
    if (f.von != mosswertevon_ || f.bis != mosswertebis_) {
        c1_.erzeugemossdata(f.von, f.bis, mossdata_);
        mosswertevon_ = f.von;
        mosswertebis_ = f.bis;
    }
    vat::printmoss(seiten_[MOSS]->rw, mossdata_,
                   {jahr, quartal, c1_.getsteuernummer(), c1_.geteigeneustidnr()});
    seitenknoepfe(MOSS);
}

// The advance and annual returns have fixed page counts, the sales list depends on its
// supplementary sheets, and the one-stop shop asks its report. That total is known only after
// rendering, so at least 1 is returned.
int TD_M1::seitenzahl(Reiter reiter) const
{
    switch (reiter) {
    case Voranmeldung:
        return 2;
    case ZM:
        return zmSeiten(ebs);
    case Erklaerung:
        return 6;
    case MOSS:
        break;
    }
    return std::max(1, seiten_[MOSS]->rw.PageTotal());
}

// Pages 1 to the form's last, one copy, collated; the printer chosen is stored for the VAT forms
// and named in the advance-return button's hint.
bool TD_M1::druckdialog(Reiter reiter, Druckauftrag &auftrag)
{
    const int seiten = seitenzahl(reiter);
    QPushButton &knopf = *seiten_[std::size_t(reiter)]->drucken;
    coreui::druckerzeigen(knopf, druckartFormulare);
    coreui::PrintRange bereich{1, seiten, 1, seiten, 1, true};
    // On cancel auftrag stays untouched and the caller falls back to the preview; on confirmation
    // the range, copies and collation chosen are copied into it.
    if (!coreui::druckbereichvorbereiten(knopf, druckartFormulare, bereich))
        return false;
    auftrag = {bereich.fromPage, bereich.toPage, bereich.copies, bereich.collate};
    return true;
}

void TD_M1::vorschau(Reiter reiter)
{
    // The destination is set before the print method runs, since that same method also serves the
    // printer.
    seiten_[std::size_t(reiter)]->rw.setDestination(report::dPreview);
    switch (reiter) {
    case Voranmeldung:
        printUStVoranmeldung({}, 0, 0, 0);
        break;
    case ZM:
        printZM({}, 0);
        break;
    case Erklaerung:
        printUStErklaerung({}, 0);
        break;
    case MOSS:
        printmoss();
        break;
    }
}

void TD_M1::blaettern(Reiter reiter, int richtung)
{
    report::TReportWorks &rw = seiten_[std::size_t(reiter)]->rw;
    // Keeps the target between 1 and the last page: on page 2 of the advance return a further step
    // gives 3 and is cut back to 2.
    const int ziel = std::clamp(rw.CurrentPage() + richtung, 1, seitenzahl(reiter));
    rw.setCurrentPage(ziel);
    vorschau(reiter);
}

// Reads the page from the report after rendering, so the number and the two arrows match what is
// shown. With a single page both arrows are off.
void TD_M1::seitenknoepfe(Reiter reiter)
{
    Formularseite &s = *seiten_[std::size_t(reiter)];
    const int seite = s.rw.CurrentPage();
    s.seitennummer->setText(QString::number(seite));
    s.zurueck->setEnabled(seite > 1);
    s.weiter->setEnabled(seite < seitenzahl(reiter));
}

// Steps:
// 1. the flags of the advance return when its filing tab is shown;
// 2. the job on the printer (the dialog first, by the print option);
// 3. the preview again.
void TD_M1::drucken(Reiter reiter)
{
    Formularseite &s = *seiten_[std::size_t(reiter)];
    // Step 1:
    int flags = 0;
    // Options count only while the filing tab is open; printing from the form tab passes 0. The
    // first four boxes are the bits 1, 2, 4 and 8.
    if (reiter == Voranmeldung && s.innen->currentIndex() == 1) {
        for (int bit = 0; bit < 4; ++bit) {
            if (s.optionen[std::size_t(bit)]->isChecked())
                flags |= 1 << bit;
        }
        // The fifth box works in reverse: 16 is set when the adviser is not wanted. KZ10 and KZ29
        // ticked without the adviser give 1 + 4 + 16 = 21.
        if (!s.optionen[4]->isChecked())
            flags |= 16;
    }
    // Step 2:
    const int seite = s.rw.CurrentPage();
    s.rw.setDestination(report::dPrinter);
    // Tells the print methods to ask for the print range first. It stays set for this one run.
    aufDrucker_ = true;
    switch (reiter) {
    case Voranmeldung:
        printUStVoranmeldung({}, ustvajahr(), ustvazeitraum(), flags);
        break;
    case ZM:
        printZM({}, 0);
        break;
    case Erklaerung:
        printUStErklaerung({}, 0);
        break;
    case MOSS:
        printmoss();
        break;
    }
    // Cleared before the preview below, which goes through the same print methods and would
    // otherwise open the dialog a second time.
    aufDrucker_ = false;
    // Step 3:
    s.rw.setDestination(report::dPreview);
    // Returns to the page seen before printing, so the user's place in the preview is kept.
    s.rw.setCurrentPage(seite);
    vorschau(reiter);
}

} // namespace zelto::vat
