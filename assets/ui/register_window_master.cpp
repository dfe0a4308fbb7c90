// `TA1`: the master-data page, the method and start choices of the asset's kind, the
// recomputation of the depreciation parameters and the input-tax check (see register_window.h).

#include "assets/ui/register_window.h"

#include "assets/asset_choices.h"
#include "assets/asset_routines.h"
#include "assets/asset_texts.h"
#include "assets/depreciation_module.h"
#include "assets/ui/asset_register.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "core/ui/field_bindings.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

// The kinds in the order of the kind box.
const std::vector<int> artfolge = {1, 0, 10, 2, 3, 4, 5, 6, 7, 8, 9};
// The balance-sheet positions in the order of their box.
const std::vector<int> bilposfolge = {1, 2,  3, 4,  5,  15, 6,  16, 7, 17,
                                      8, 19, 9, 10, 11, 12, 18, 13, 14};

// A linear search is enough here: the lists are short, and callers pass either a freshly built
// choice list or a literal such as {1, 2, 3, 5, 6, 9}.
bool enthalten(const std::vector<int> &liste, int wert)
{
    return std::find(liste.begin(), liste.end(), wert) != liste.end();
}

// The date in a date field; 0 when the text is no date.
int feldDatum(const QLineEdit &e)
{
    // An empty text and an unreadable one both end as 0, so a half-typed date raises no error
    // while the user is still in the field. Callers must therefore treat 0 as "no date" and not as
    // a day.
    try {
        return e.text().trimmed().isEmpty() ? 0 : routines::textdatum(e.text().trimmed());
    } catch (const std::exception &) {
        return 0;
    }
}

// The width a box needs to show the longest of `texte` whole, its frame and arrow included, as
// the style lays the box out.
int kastenbreite(const QComboBox &box, const QStringList &texte)
{
    int breite = 0;
    // The text is measured in the box's own font, so the result holds for that font only. An empty
    // list leaves 0, and the style then returns just the room for frame and arrow.
    for (const QString &t : texte)
        breite = std::max(breite, box.fontMetrics().horizontalAdvance(t));
    QStyleOptionComboBox opt;
    opt.initFrom(&box);
    opt.frame = true;
    return box.style()
        ->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(breite, box.fontMetrics().height()),
                           &box)
        .width();
}

// The object name is more than a label: stammdatenVerbinden() binds each line edit to the column
// of the same name through objectName(). Renaming a field here without its column breaks the
// binding.
QLineEdit *feld(QWidget *parent, const QString &name, bool rechts = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    if (rechts)
        e->setAlignment(Qt::AlignRight);
    return e;
}

// The items of a box become `texte` (kept when they are already these).
void eintraegeSetzen(QComboBox &box, const QStringList &texte)
{
    // The present items are compared first, so that a box whose choices have not changed is left
    // entirely alone, selection included.
    QStringList jetzt;
    for (int i = 0; i < box.count(); ++i)
        jetzt << box.itemText(i);
    if (jetzt == texte)
        return;
    // Without the blocker, clear() and addItems() would report index changes that look like a
    // choice of the user and could set off the recomputations.
    const QSignalBlocker still(&box);
    const QString gewaehlt = box.currentText();
    box.clear();
    box.addItems(texte);
    // The selection is carried over by text, because the same choice may sit at another index in
    // the new list. When the text is gone, findText() gives -1 and the box shows no choice until
    // the caller has the binding show the row's value again.
    box.setCurrentIndex(box.findText(gewaehlt));
}

} // namespace

// Builds the widgets of the page and stores them in the members; no data is attached yet.
// stammdatenVerbinden() binds them to the row afterwards and therefore needs every one of these
// fields to exist.
QWidget *TA1::baueStammdaten()
{
    auto *seite = new QWidget(this);
    seite->setObjectName(u"TabStammdaten"_s);
    auto *spalten = new QVBoxLayout(seite);
    spalten->setContentsMargins(4, 4, 4, 4);

    // A caption whose click focuses its field; fields are bound to the asset's row.
    const auto beschriftung = [this](QWidget *panel, const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, panel);
        l->setBuddy(buddy);
        // The label does not react to clicks itself: eventFilter() sees the press and moves the
        // focus to the buddy, provided the buddy is enabled.
        l->installEventFilter(this);
        return l;
    };
    const auto panel = [seite, spalten](const QString &name, int baender) {
        auto *p = new QFrame(seite);
        p->setObjectName(name);
        p->setFrameShape(QFrame::StyledPanel);
        auto *g = new QGridLayout(p);
        g->setContentsMargins(8, 4, 8, 4);
        g->setVerticalSpacing(2);
        // Each band gets stretch 1 inside the panel, and the panel gets its number of bands as
        // stretch in the page. With 4, 7 and 3 bands the page's spare height is shared out in 14
        // parts, so rows grow about equally in all three panels.
        for (int i = 0; i < baender; ++i)
            g->setRowStretch(i, 1);
        spalten->addWidget(p, baender);
        return std::pair{p, g};
    };

    // Panel 1: what the asset is (4 bands).
    auto [p1, g1] = panel(u"Panel1"_s, 4);
    InventarNr = feld(p1, u"InventarNr"_s);
    Standort = feld(p1, u"Standort"_s);
    Bezeichnung = feld(p1, u"Bezeichnung"_s);
    Bezeichnung->setMinimumWidth(360);
    Hersteller = feld(p1, u"Hersteller"_s);
    WGArt = new QComboBox(p1);
    WGArt->setObjectName(u"WGArt"_s);
    // The index in this box is translated back to a kind through `artfolge` in artImKasten(), so
    // the items must be added in exactly that order and none may be left out.
    for (int art : artfolge)
        WGArt->addItem(wgartstr(art));
    g1->addWidget(beschriftung(p1, u"Anlagen - Nummer"_s, InventarNr), 0, 0);
    g1->addWidget(InventarNr, 0, 1);
    g1->addWidget(beschriftung(p1, u"Standort"_s, Standort), 0, 2);
    g1->addWidget(Standort, 0, 3);
    g1->addWidget(beschriftung(p1, u"Bezeichnung"_s, Bezeichnung), 1, 0);
    g1->addWidget(Bezeichnung, 1, 1, 1, 3);
    g1->addWidget(beschriftung(p1, u"Hersteller"_s, Hersteller), 2, 0);
    g1->addWidget(Hersteller, 2, 1, 1, 3);
    g1->addWidget(beschriftung(p1, u"Art des Wirtschaftsgutes"_s, WGArt), 3, 0);
    g1->addWidget(WGArt, 3, 1, 1, 2);
    g1->setColumnStretch(1, 2);
    g1->setColumnStretch(3, 1);

    // Panel 2: price, dates and the depreciation parameters (7 bands).
    auto [p2, g2] = panel(u"Panel2"_s, 7);
    Bauantrag = feld(p2, u"Bauantrag"_s);
    LabelBauantrag = beschriftung(p2, u"Bauantrag am"_s, Bauantrag);
    Fertig = feld(p2, u"Fertig"_s);
    Nettopreis = feld(p2, u"Nettopreis"_s, true);
    VStAkt = new QCheckBox(u"zuzügl."_s, p2);
    VStAkt->setObjectName(u"VStAkt"_s);
    NAVorsteuer = feld(p2, u"NAVorsteuer"_s, true);
    anteilVSt = new QLabel(p2);
    anteilVSt->setObjectName(u"anteilVSt"_s);
    // Wide enough for the widest share in the window's own font, so that "= 100% der" is never
    // cut whatever font the desktop gives.
    anteilVSt->setMinimumWidth(anteilVSt->fontMetrics().horizontalAdvance(u"= 100% der "_s));
    Vorsteuer = feld(p2, u"Vorsteuer"_s, true);
    Vorsteuer->setToolTip(u"Doppelklicken: Vorsteuer zum Regelsteuersatz"_s);
    // The double click promised by the tooltip is handled in eventFilter(), which sees the event
    // only because of this installation. The same holds for Nutzungsdauer and FiBuKto below.
    Vorsteuer->installEventFilter(this);
    Gesamtanschaffungspreis = feld(p2, u"Gesamtanschaffungspreis"_s, true);
    Gesamtanschaffungspreis->setReadOnly(true);
    P15A = feld(p2, u"P15A"_s, true);
    // The value is derived: vorsteuerPruefen() writes it as 100 minus the non-deductible share, or
    // -1 when no share can be formed.
    P15A->setReadOnly(true);
    Anschaffungsdatum = feld(p2, u"Anschaffungsdatum"_s);
    NutzBeginn = feld(p2, u"NutzBeginn"_s);
    LabelNutzBeginn = beschriftung(p2, u"Nutzungsbeginn"_s, NutzBeginn);
    Nutzungsdauer = feld(p2, u"Nutzungsdauer"_s, true);
    Nutzungsdauer->setMaximumWidth(60);
    Nutzungsdauer->setToolTip(u"Doppelklicken: Amtliche AfA-Tabelle"_s);
    Nutzungsdauer->installEventFilter(this);
    LabelNutzungsdauer = beschriftung(p2, u"Betriebsgewöhnliche Nutzungsdauer"_s, Nutzungsdauer);
    LabelJahre = new QLabel(u"Jahre"_s, p2);
    LabelJahre->setObjectName(u"LabelJahre"_s);
    // Left empty on purpose of the kind: verfahrenswahlSetzen() fills it with the methods allowed
    // for the asset, so an index in it has no fixed meaning and the code reads its text instead.
    Abschreibungsschluessel = new QComboBox(p2);
    Abschreibungsschluessel->setObjectName(u"Abschreibungsschluessel"_s);
    LabelAbschreibung = beschriftung(p2, u"Abschreibung"_s, Abschreibungsschluessel);
    Restwert = feld(p2, u"Restwert"_s, true);
    LabelRestwert = beschriftung(p2, u"Restwert (nur Schiffe / Milchkühe)"_s, Restwert);
    Abschrbeginn = new QComboBox(p2);
    Abschrbeginn->setObjectName(u"Abschrbeginn"_s);
    LabelAbschrbeginn = beschriftung(p2, u"Abschr.beginn"_s, Abschrbeginn);
    // The box holds only the starts the asset allows, filled later: it is given the width of the
    // longest start ("Beginn des Halbjahres") in the window's font, so that the chosen one reads
    // whole at the window's first size.
    Abschrbeginn->setMinimumWidth(kastenbreite(*Abschrbeginn, beginntexte()));
    EWert = feld(p2, u"EWert"_s, true);
    LabelEWert = beschriftung(p2, u"Erinnerungswert"_s, EWert);

    g2->addWidget(LabelBauantrag, 0, 0);
    g2->addWidget(Bauantrag, 0, 1);
    g2->addWidget(beschriftung(p2, u"Herstellungsdatum"_s, Fertig), 0, 2);
    g2->addWidget(Fertig, 0, 3);
    auto *preis = new QLabel(u"Anschaffungs- / Herstellungspreis\n(inkl. Nebenkosten aber ohne "
                             u"Vorsteueranteil)"_s,
                             p2);
    preis->setBuddy(Nettopreis);
    preis->installEventFilter(this);
    g2->addWidget(preis, 1, 0);
    g2->addWidget(Nettopreis, 1, 1);
    auto *vst = new QHBoxLayout;
    vst->addWidget(VStAkt);
    vst->addWidget(NAVorsteuer, 1);
    vst->addWidget(anteilVSt);
    g2->addLayout(vst, 2, 1);
    g2->addWidget(beschriftung(p2, u"nicht abziehbare VorSt"_s, NAVorsteuer), 2, 0);
    g2->addWidget(beschriftung(p2, u"Vorsteuer"_s, Vorsteuer), 2, 2);
    g2->addWidget(Vorsteuer, 2, 3);
    g2->addWidget(beschriftung(p2, u"Gesamt"_s, Gesamtanschaffungspreis), 3, 0);
    g2->addWidget(Gesamtanschaffungspreis, 3, 1);
    g2->addWidget(beschriftung(p2, u"§15a UStG - Basiswert"_s, P15A), 3, 2);
    g2->addWidget(P15A, 3, 3);
    g2->addWidget(beschriftung(p2, u"Anschaffungs- / Herstellungsdatum"_s, Anschaffungsdatum), 4,
                  0);
    g2->addWidget(Anschaffungsdatum, 4, 1);
    g2->addWidget(LabelNutzBeginn, 4, 2);
    g2->addWidget(NutzBeginn, 4, 3);
    g2->addWidget(LabelNutzungsdauer, 5, 0);
    auto *dauer = new QHBoxLayout;
    dauer->addWidget(Nutzungsdauer);
    dauer->addWidget(LabelJahre);
    dauer->addStretch(1);
    g2->addLayout(dauer, 5, 1);
    g2->addWidget(LabelAbschreibung, 5, 2);
    g2->addWidget(Abschreibungsschluessel, 5, 3);
    g2->addWidget(LabelRestwert, 6, 0);
    g2->addWidget(Restwert, 6, 1);
    g2->addWidget(LabelAbschrbeginn, 6, 2);
    auto *beginn = new QHBoxLayout;
    beginn->addWidget(Abschrbeginn, 1);
    beginn->addWidget(LabelEWert);
    beginn->addWidget(EWert, 1);
    g2->addLayout(beginn, 6, 3);
    g2->setColumnStretch(1, 1);
    g2->setColumnStretch(3, 1);

    // Panel 3: where the asset stands in the books (3 bands).
    auto [p3, g3] = panel(u"Panel3"_s, 3);
    Bilpos = new QComboBox(p3);
    Bilpos->setObjectName(u"Bilpos"_s);
    for (int b : bilposfolge)
        Bilpos->addItem(bilposstr(b));
    FiBuKto = feld(p3, u"FiBuKto"_s, true);
    FiBuKto->setToolTip(u"Doppelklicken für Auiswahlliste"_s);
    FiBuKto->installEventFilter(this);
    PlAbKto = feld(p3, u"PlAbKto"_s, true);
    PlAbKto->setToolTip(u"Doppelklicken für Auiswahlliste"_s);
    LabelPlAbKto = beschriftung(p3, u"Konto für planm. Abschreibungen"_s, PlAbKto);
    SoAbKto = feld(p3, u"SoAbKto"_s, true);
    SoAbKto->setToolTip(u"Doppelklicken für Auiswahlliste"_s);
    LabelSoAbKto = beschriftung(p3, u"Konto für sonstige Abschreibungen"_s, SoAbKto);
    // Account numbers of the longest charts (up to eight digits) are shown whole.
    for (QLineEdit *konto : {FiBuKto, PlAbKto, SoAbKto})
        konto->setMinimumWidth(konto->fontMetrics().horizontalAdvance(u"99999999"_s) +
                               konto->fontMetrics().averageCharWidth() * 2 + 12);
    KS = feld(p3, u"KS"_s);
    KS->setToolTip(u"Doppelklicken für Auswahlliste"_s);
    ebp = feld(p3, u"ebp"_s);
    ebp->setReadOnly(true);
    g3->addWidget(beschriftung(p3, u"Bilanzposition"_s, Bilpos), 0, 0);
    g3->addWidget(Bilpos, 0, 1, 1, 3);
    g3->addWidget(beschriftung(p3, u"Konto in der FiBu"_s, FiBuKto), 1, 0);
    g3->addWidget(FiBuKto, 1, 1);
    auto *konten = new QHBoxLayout;
    konten->addWidget(LabelPlAbKto);
    konten->addWidget(PlAbKto);
    konten->addWidget(LabelSoAbKto);
    konten->addWidget(SoAbKto);
    g3->addLayout(konten, 1, 2, 1, 2);
    g3->addWidget(beschriftung(p3, u"Kostenstelle"_s, KS), 2, 0);
    g3->addWidget(KS, 2, 1);
    auto *ebpzeile = new QHBoxLayout;
    ebpzeile->addWidget(beschriftung(p3, u"E-Bilanzposition"_s, ebp));
    ebpzeile->addWidget(ebp, 1);
    ButtonAuswahl = new QPushButton(u"Auswahl"_s, p3);
    ButtonAuswahl->setObjectName(u"ButtonAuswahl"_s);
    // Push buttons in a dialog are auto-default, so Enter in a field could otherwise press this
    // button and open the selection.
    ButtonAuswahl->setAutoDefault(false);
    connect(ButtonAuswahl, &QPushButton::clicked, this, &TA1::ebpAuswahl);
    ebpzeile->addWidget(ButtonAuswahl);
    g3->addLayout(ebpzeile, 2, 2, 1, 2);
    g3->setColumnStretch(1, 1);
    g3->setColumnStretch(3, 1);
    return seite;
}

// Binds the page to the asset's row and hangs the recomputations onto the fields.
void TA1::stammdatenVerbinden()
{
    // Read before the binding writes the new acquisition date: slots run in the order they were
    // connected.
    connect(Anschaffungsdatum, &QLineEdit::editingFinished, this, [this] {
        // Notes whether the start of use still goes along with the acquisition date, that is,
        // whether it is unset or equal to the old date. If both are 15 March, a new acquisition
        // date moves both; if use starts on 1 May, that date stays. The second handler on this
        // signal, connected after the binding, acts on the note.
        db::Table &anlk = b1_.ANLK;
        if (!anlk.active() || anlk.isEmpty())
            return;
        const int nutzung = anlk.fieldByName(u"NutzBeginn"_s).asDate();
        nutzungFolgt_ =
            nutzung <= 0 || nutzung == anlk.fieldByName(u"Anschaffungsdatum"_s).asDate();
    });
    // The binding has to be connected between the two handlers of Anschaffungsdatum: the first
    // needs the old date in the row, the second works once the new one has been written.
    for (QLineEdit *e :
         {InventarNr, Bezeichnung,       Hersteller,  Standort,      Bauantrag,
          Fertig,     Nettopreis,        NAVorsteuer, Vorsteuer,     Gesamtanschaffungspreis,
          P15A,       Anschaffungsdatum, NutzBeginn,  Nutzungsdauer, Restwert,
          EWert,      FiBuKto,           PlAbKto,     SoAbKto,       KS,
          ebp})
        bindung_->edit(*e, e->objectName());
    for (QComboBox *b : {WGArt, Abschreibungsschluessel, Abschrbeginn, Bilpos})
        bindung_->box(*b, b->objectName());
    bindung_->haken(*VStAkt, u"VStAkt"_s);
    bindung_->anzeige(*anteilVSt, u"anteilVSt"_s);

    // A typed "," in these dates is a ".".
    for (QLineEdit *e : {Fertig, Bauantrag, NutzBeginn}) {
        // textEdited is sent for the user's typing but not for setText(), so the replacement does
        // not call this handler again. "1,5,2020" becomes "1.5.2020".
        connect(e, &QLineEdit::textEdited, this, [e](const QString &text) {
            if (text.contains(u',')) {
                // setText() puts the cursor at the end. The replacement keeps the length of the
                // text, so the old position is still valid and typing in the middle can go on.
                const int pos = e->cursorPosition();
                e->setText(QString(text).replace(u',', u'.'));
                e->setCursorPosition(pos);
            }
        });
    }
    connect(Anschaffungsdatum, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the field is left unchanged. With the row neither in
        // Edit nor in Insert there is nothing new to follow up, and merely passing through the
        // field must not alter the asset.
        const db::DataSetState s = b1_.ANLK.state();
        if (s != db::DataSetState::Edit && s != db::DataSetState::Insert)
            return;
        const int datum = feldDatum(*Anschaffungsdatum);
        // This is a notice and no barrier: the date stays as entered and the steps below still
        // run. The lower bound keeps an empty or unreadable date, which reads as 0, from bringing
        // up the message.
        if (datum > routines::sicheresdatum(1900, 1, 1) &&
            datum < int(datamodule::D_C1->getgtstart()))
            ui::showError(u"Der Termin darf nicht vor dem Beginn der Unternehmenstätigkeit liegen "
                          u"(siehe Einstellungen-Sonstiges)"_s);
        db::Field &nutzung = b1_.ANLK.fieldByName(u"NutzBeginn"_s);
        if (nutzungFolgt_ && datum > 0 && nutzung.asDate() != datum) {
            try {
                nutzung.setAsDate(datum);
            } catch (const db::DbError &e) {
                ui::showError(e.message());
            }
            // The date was set on the row directly and not through its line edit, so the edit has
            // to be told to show it.
            bindung_->zeigen(u"NutzBeginn"_s);
        }
        // Comes last, because the life of some methods and the choice lists depend on the new
        // acquisition date.
        parameterNeuBerechnen();
    });
    for (QLineEdit *e : {Fertig, Bauantrag})
        connect(e, &QLineEdit::editingFinished, this, [this] { parameterNeuBerechnen(); });
    // The recomputation waits until the field is left, since a half-typed life would otherwise be
    // corrected under the user's hands. `immobch` is set while a recomputation is running and
    // keeps its own writes from starting another.
    connect(Nutzungsdauer, &QLineEdit::editingFinished, this, [this] {
        if (!immobch)
            parameterNeuBerechnen();
    });
    // The binding reports the name of the column it has written, and the name decides what has to
    // follow. Method and start lead to the parameters, price and tax fields to the input-tax
    // check, and the life merely to its unit label, as its recomputation hangs on editingFinished
    // above.
    connect(bindung_, &coreui::Feldbindung::geschrieben, this, [this](const QString &feld) {
        if (feld == u"Abschreibungsschluessel"_s || feld == u"Abschrbeginn"_s) {
            if (!immobch)
                parameterNeuBerechnen();
        } else if (feld == u"WGArt"_s) {
            neuBerechnen(255);
            parameterNeuBerechnen();
        } else if (feld == u"Nettopreis"_s || feld == u"NAVorsteuer"_s || feld == u"Vorsteuer"_s ||
                   feld == u"VStAkt"_s) {
            vorsteuerPruefen();
        } else if (feld == u"Nutzungsdauer"_s) {
            dauerEinheit();
        }
    });
}

// Translates the box index through `artfolge`: index 2, for example, is kind 10. Without a
// selection the result is 0, which is also a real kind, so a caller that has to tell the two apart
// checks currentIndex() first, as beginnwahlSetzen() does.
int TA1::artImKasten() const
{
    const int i = WGArt->currentIndex();
    return i >= 0 && i < int(artfolge.size()) ? artfolge[size_t(i)] : 0;
}

// Only the exact text "1" takes the singular; "1,5" or an empty field keeps the plural. When
// anlagenverwaltungaktiv() is false the label is left as it is.
void TA1::dauerEinheit()
{
    if (anlagenverwaltungaktiv())
        LabelJahre->setText(Nutzungsdauer->text().trimmed() == u"1"_s ? u"Jahr"_s : u"Jahre"_s);
}

// The methods of kind `art` in the method box; an asset whose method is not among them takes
// the first.
void TA1::verfahrenswahlSetzen(int art)
{
    db::Table &anlk = b1_.ANLK;
    if (!anlk.active() || anlk.isEmpty())
        return;
    // The list depends on the acquisition date in the row as well as on the kind, so a change of
    // that date can make a method disappear.
    const std::vector<int> erlaubt =
        verfahrenswahl(art, anlk.fieldByName(u"Anschaffungsdatum"_s).asDate());
    QStringList texte;
    for (int v : erlaubt)
        texte << abschrstr(v);
    eintraegeSetzen(*Abschreibungsschluessel, texte);
    db::Field &verfahren = anlk.fieldByName(u"Abschreibungsschluessel"_s);
    // An empty list leaves the stored method alone, as there is no first entry to fall back on.
    if (!erlaubt.empty() && !enthalten(erlaubt, verfahren.asInteger())) {
        // edit() is called only from Browse, so a row already in Edit or Insert goes on in its
        // state. The correction is not posted here; the row stays open with it.
        if (anlk.state() == db::DataSetState::Browse)
            anlk.edit();
        verfahren.setAsInteger(erlaubt.front());
    }
    // The items were exchanged with signals blocked and the box may show no choice, so it is set
    // to the row's method again, corrected or not.
    bindung_->zeigen(u"Abschreibungsschluessel"_s);
}

// The start rules of the method in the method box for the kind in the kind box.
void TA1::beginnwahlSetzen()
{
    db::Table &anlk = b1_.ANLK;
    if (!anlk.active() || anlk.isEmpty())
        return;
    // The box goes before the row, because during a recomputation it shows the method just
    // decided. Without a selection the stored method is used. The allowed starts depend on the
    // method, so the method box must be up to date before this is called.
    const int verfahren = Abschreibungsschluessel->currentIndex() >= 0
                              ? abschrAusText(Abschreibungsschluessel->currentText())
                              : anlk.fieldByName(u"Abschreibungsschluessel"_s).asInteger();
    const int art =
        WGArt->currentIndex() >= 0 ? artImKasten() : anlk.fieldByName(u"WGArt"_s).asInteger();
    const std::vector<int> erlaubt =
        beginnwahl(verfahren, art, anlk.fieldByName(u"Anschaffungsdatum"_s).asDate(),
                   datamodule::D_C1->getplz());
    QStringList texte;
    for (int b : erlaubt)
        texte << beginnstr(b);
    eintraegeSetzen(*Abschrbeginn, texte);
    db::Field &beginn = anlk.fieldByName(u"Abschrbeginn"_s);
    // Works as for the methods: a stored start that is no longer allowed gives way to the first
    // allowed one, and the row stays open for saving.
    if (!erlaubt.empty() && !enthalten(erlaubt, beginn.asInteger())) {
        if (anlk.state() == db::DataSetState::Browse)
            anlk.edit();
        beginn.setAsInteger(erlaubt.front());
    }
    bindung_->zeigen(u"Abschrbeginn"_s);
}

// `WM_ANLAGENART`: the choices of the kind and the fields it uses. A pooled low-value asset
// takes its fixed parameters (5 years, straight-line from the start of the year, no residual or
// memorial value) and is saved.
void TA1::anlagenart(int art)
{
    db::Table &anlk = b1_.ANLK;
    // 255 stands for "the kind now in the box"; any other number is taken as the kind itself.
    if (art == 255)
        art = artImKasten();
    BitBtn1->setProperty("Tag", art);
    // A DbError is shown and an Abort ends the block silently. In both cases the code below still
    // shows, hides and enables the fields for the new kind.
    try {
        if (anlk.active() && !anlk.isEmpty()) {
            const int fertig = anlk.fieldByName(u"Fertig"_s).asDate();
            const int bauantrag = anlk.fieldByName(u"Bauantrag"_s).asDate();
            const int anschaffung = anlk.fieldByName(u"Anschaffungsdatum"_s).asDate();
            verfahrenswahlSetzen(verfahrensartFuerAnzeige(art, fertig, bauantrag, anschaffung));
            // Must follow the method list, since the starts are looked up for the method that the
            // box shows by then.
            beginnwahlSetzen();
            if (art == 10) {
                const auto setzen = [&anlk](const QString &name, const QVariant &wert) {
                    db::Field &f = anlk.fieldByName(name);
                    // Values that are already right are skipped. Showing a pooled asset that has
                    // its fixed parameters thus does not open the row, and nothing is posted for
                    // it below.
                    if (f.asFloat() == wert.toDouble())
                        return;
                    if (anlk.state() == db::DataSetState::Browse)
                        anlk.edit();
                    f.setValue(wert);
                };
                // The life is kept in months, so the 5 years are 60.
                setzen(u"Nutzungsdauer"_s, 60);
                setzen(u"Abschreibungsschluessel"_s, 2);
                setzen(u"Restwert"_s, 0.0);
                setzen(u"EWert"_s, 0.0);
                setzen(u"Abschrbeginn"_s, 3);
                // The row is open here when a parameter was changed or when it was being edited
                // already; in the second case the post saves those earlier changes too.
                if (anlk.state() != db::DataSetState::Browse)
                    anlk.post();
                // The start box was matched with the row before the fixed values were written, so
                // it is matched once more.
                beginnwahlSetzen();
            }
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
    // Kinds 2 and 3 are the buildings. The application date matters for them alone and is hidden
    // otherwise, whereas most fields further down stay visible and are just disabled.
    const bool gebaeude = art == 2 || art == 3;
    LabelBauantrag->setVisible(gebaeude);
    Bauantrag->setVisible(gebaeude);
    const bool nutzung = enthalten({1, 2, 3, 5, 6, 9}, art);
    LabelNutzBeginn->setVisible(nutzung);
    NutzBeginn->setVisible(nutzung);
    // The same kinds as for the start of use, except 6: that kind has a start of use but no life
    // or method to choose.
    const bool planbar = enthalten({1, 2, 3, 5, 9}, art);
    for (QWidget *w :
         std::initializer_list<QWidget *>{LabelNutzungsdauer, Nutzungsdauer, LabelJahre,
                                          LabelAbschreibung, Abschreibungsschluessel})
        w->setEnabled(planbar);
    // Residual value and start rule can be set for kind 1 alone. For buildings the start is
    // decided in parameterNeuBerechnen(), for kind 10 it is fixed above.
    for (QWidget *w :
         std::initializer_list<QWidget *>{LabelAbschrbeginn, Abschrbeginn, LabelRestwert, Restwert})
        w->setEnabled(art == 1);
    LabelPlAbKto->setEnabled(enthalten({0, 1, 2, 3, 5, 6, 9, 10}, art));
    PlAbKto->setEnabled(LabelPlAbKto->isEnabled());
    LabelSoAbKto->setEnabled(art != 10);
    SoAbKto->setEnabled(art != 10);
    LabelEWert->setEnabled(enthalten({0, 1, 2, 3, 5, 6, 9}, art));
    EWert->setEnabled(LabelEWert->isEnabled());
    // The steps above wrote to the row directly, so all bound fields are refreshed before the
    // input-tax check looks at the asset.
    bindung_->zeigen();
    vorsteuerPruefen();
}

// The depreciation parameters from the fields: the method a kind forces, the life a method
// implies, and for buildings the statutory life (asked for when the user chose another) and
// start rule.
void TA1::parameterNeuBerechnen()
{
    db::Table &anlk = b1_.ANLK;
    // `immobch` keeps a run from starting inside another one, since writing and showing the
    // parameters can set off the same handlers. Without a selected kind there is nothing to
    // compute from.
    if (immobch || !anlk.active() || anlk.isEmpty() || WGArt->currentIndex() < 0)
        return;
    const int art = artImKasten();
    const QString dauertext = Nutzungsdauer->text().trimmed();
    if (dauertext.isEmpty())
        return;
    // A life that cannot be read ends the run before anything is changed, so the row keeps its
    // parameters until the text makes sense.
    const std::optional<int> gelesen = nutzungsdauerAusText(dauertext);
    if (!gelesen)
        return;
    immobch = true;
    try {
        int dauer = *gelesen;
        // The values before the computation are kept so that only real changes are written at the
        // end.
        const int vorher = dauer;
        int verfahren = abschrAusText(Abschreibungsschluessel->currentText());
        int beginn = beginnAusText(Abschrbeginn->currentText());
        const int verfahrenVorher = verfahren;
        const int beginnVorher = beginn;
        const int anschaffung = feldDatum(*Anschaffungsdatum);
        bool weiter = true;
        int fertig = 0;
        int bauantrag = 0;
        // For all kinds but buildings the method decides the life: kind 0 is forced to method 1,
        // method 0 gives 1000 months, method 1 the months that monatebisjahresende() returns for
        // the acquisition date. Methods 4 and 5 accept 12 to 1000 months; 6 months become 12, 400
        // stay.
        if (art != 2 && art != 3) {
            if (art == 0)
                verfahren = 1;
            if (verfahren == 0)
                dauer = 1000;
            else if (verfahren == 1)
                dauer = C1->monatebisjahresende(anschaffung);
            else if ((verfahren == 4 || verfahren == 5) && (dauer > 1000 || dauer < 12))
                dauer = 12;
        } else {
            fertig = feldDatum(*Fertig);
            bauantrag = feldDatum(*Bauantrag);
            // The rules for buildings need both dates. If one is missing, nothing is written and
            // the parameters stay as they are until the user has entered it.
            if (fertig == 0 || bauantrag == 0) {
                weiter = false;
            } else {
                const Gebaeudeabschreibung g =
                    gebaeudeabschreibung(art, fertig, bauantrag, anschaffung);
                // Method 5 is kept in any case, methods 2 and 3 where the building allows the
                // declining method; everything else becomes 2. Method 3 on a building without that
                // permission thus turns into method 2.
                if (verfahren != 5 && !(g.degressiv && (verfahren == 2 || verfahren == 3)))
                    verfahren = 2;
                // Under 13 months, or with method 3, the statutory life is set without asking.
                // Otherwise a differing life is the user's decision: with 50 years prescribed, 480
                // months differ from 600 and bring up the question, and "no" keeps the 480. A life
                // of 400 months is accepted without a question.
                if (dauer < 13 || verfahren == 3) {
                    dauer = gesetzlicheMonate(g.jahre);
                } else if (g.jahre * 12 != dauer && dauer != 400 &&
                           ui::confirm(u"Soll die Nutzungsdauer auf den vorgeschriebenen\rWert "
                                       u"von %1 Jahren gesetzt werden?"_s.arg(g.jahre))) {
                    dauer = gesetzlicheMonate(g.jahre);
                }
                // Start 3 applies to method 3 with a key date before 1 January 2006; every other
                // building gets start 1, whatever the box showed.
                beginn = verfahren == 3 && g.stichtag < routines::sicheresdatum(2006, 1, 1) ? 3 : 1;
            }
        }
        if (weiter) {
            // The row is opened only at the first actual write, so a recomputation that confirms
            // the present values does not open it by itself.
            const auto schreiben = [&anlk](const QString &name, int wert) {
                if (anlk.state() == db::DataSetState::Browse)
                    anlk.edit();
                anlk.fieldByName(name).setAsInteger(wert);
            };
            if (dauer != vorher)
                schreiben(u"Nutzungsdauer"_s, dauer);
            // The list comes before the method is written: it may put its first entry into the row
            // when the old method is not allowed, and a newly computed method must then overwrite
            // that entry.
            verfahrenswahlSetzen(art == 2 || art == 3 ? verfahrensartFuerNeuberechnung(
                                                            art, fertig, bauantrag, anschaffung)
                                                      : art);
            if (verfahren != verfahrenVorher)
                schreiben(u"Abschreibungsschluessel"_s, verfahren);
            if (beginn != beginnVorher)
                schreiben(u"Abschrbeginn"_s, beginn);
            // beginnwahlSetzen() reads the method from the box, so the box has to show the method
            // just written before the starts are looked up.
            bindung_->zeigen();
            beginnwahlSetzen();
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
    // Reached after the two handled exceptions as well; if the mark stayed set, no later change
    // would be recomputed.
    immobch = false;
    dauerEinheit();
}

// The non-deductible input tax above the limits of the acquisition date (a share of the input
// tax or an amount) must be capitalised: "zuzügl." is then checked and locked.
void TA1::vorsteuerPruefen()
{
    db::Table &anlk = b1_.ANLK;
    // The check writes to the row but does not open it, so it runs only while the asset is being
    // edited. Leafing through the register changes nothing.
    const db::DataSetState s = anlk.state();
    if ((s != db::DataSetState::Edit && s != db::DataSetState::Insert) ||
        !PageControl1->isVisibleTo(this)) {
        return;
    }
    try {
        const double v = anlk.fieldByName(u"Vorsteuer"_s).asFloat() * Ewaehrungsfaktor;
        const double n = anlk.fieldByName(u"NAVorsteuer"_s).asFloat() * Ewaehrungsfaktor;
        // The share is a whole percentage: 190 of 1900 gives 10. With no input tax, or a
        // non-deductible part above the whole, no share can be formed and -1 stands for that; the
        // first test also keeps the division from a zero divisor.
        const int anteil =
            !betragfastgleich(v, 0) && n <= v ? int(std::nearbyint(n / v * 100)) : -1;
        // The counterpart of the share, so 10 leaves 90; a missing share is passed on as -1.
        const int p15a = anteil < 0 ? -1 : 100 - anteil;
        if (anlk.fieldByName(u"P15A"_s).asInteger() != p15a)
            anlk.fieldByName(u"P15A"_s).setAsInteger(p15a);
        const int datum = anlk.fieldByName(u"Anschaffungsdatum"_s).asDate();
        const double prozent = C1->getwert(datum, wertart::AnteilVorsteuer);
        const double grenze = C1->getwert(datum, wertart::AbsoluterBetrag) * Ewaehrungsfaktor;
        // Both limits must be kept for a free choice. A share of -1 passes the first test, so in
        // that case the amount alone decides.
        const bool frei = anteil <= prozent && n <= grenze;
        // The check mark is set but never taken back here. When the amounts fall below the limits
        // again it stays until the user, now free to choose, removes it.
        if (!frei && !anlk.fieldByName(u"VStAkt"_s).asBoolean())
            anlk.fieldByName(u"VStAkt"_s).setAsBoolean(true);
        // The box is locked without being disabled: clicks pass through it, and without focus the
        // space bar cannot toggle it either. All these settings depend on `frei`, so the lock is
        // lifted in the same place.
        VStAkt->setAttribute(Qt::WA_TransparentForMouseEvents, !frei);
        VStAkt->setFocusPolicy(frei ? Qt::StrongFocus : Qt::NoFocus);
        VStAkt->setProperty("nurLesen", !frei);
        VStAkt->setToolTip(frei ? QString()
                                : u"Bei Beträgen über "_s + routines::ganzzahltext(prozent) +
                                      u"% der Vorsteuer oder über "_s +
                                      betragmiteinheit(EWaehrung, grenze) +
                                      u" besteht kein Wahlrecht!"_s);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    // Shows the values written above, and also runs after an error, so that the fields agree with
    // the row.
    bindung_->zeigen();
}

bool TA1::eventFilter(QObject *objekt, QEvent *event)
{
    if (objekt == EditSuche && event->type() == QEvent::FocusOut)
        sucheVerbergen();
    // The press is not consumed: after moving the focus, the event continues to the end of the
    // function and is handled as usual. Labels of disabled fields do nothing.
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto *l = qobject_cast<QLabel *>(objekt); l && l->buddy() && l->buddy()->isEnabled())
            l->buddy()->setFocus();
    }
    if (event->type() == QEvent::MouseButtonDblClick && objekt == Nutzungsdauer) {
        nutzungsdauerAusTabelle();
        // Returning true ends the event here, so the line edit does not also select the word under
        // the mouse.
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && objekt == FiBuKto) {
        standardkontenZeigen();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && objekt == Vorsteuer) {
        db::Table &anlk = b1_.ANLK;
        try {
            if (anlk.active() && !anlk.isEmpty()) {
                int datum = anlk.fieldByName(u"Anschaffungsdatum"_s).asDate();
                // Without an acquisition date the tax rate of today is used.
                if (datum <= 0)
                    datum = routines::heute();
                // The rate is a factor and not a percentage: a price of 1000 and a rate of 0.19
                // give 190.
                const double vst = anlk.fieldByName(u"Nettopreis"_s).asFloat() *
                                   C1->getwert(datum, wertart::Regelsteuersatz);
                // An amount that already fits is not written again, so the double click does not
                // open the row for nothing.
                if (!betragfastgleich(vst, anlk.fieldByName(u"Vorsteuer"_s).asFloat())) {
                    if (anlk.state() == db::DataSetState::Browse)
                        anlk.edit();
                    anlk.fieldByName(u"Vorsteuer"_s).setAsFloat(vst);
                }
                // The new tax changes the share and the limits, and this call also makes the
                // written amount visible.
                vorsteuerPruefen();
            }
        } catch (const db::DbError &e) {
            ui::showError(e.message());
        } catch (const db::Abort &) {
        }
        return true;
    }
    return QDialog::eventFilter(objekt, event);
}

} // namespace zelto::assets
