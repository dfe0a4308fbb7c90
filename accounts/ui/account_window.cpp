// Creation, buttons, keys, window messages and closing of the account maintenance window.

#include "accounts/ui/account_window.h"

#include "accounts/ui/account_address_tab.h"
#include "accounts/ui/account_picker.h"
#include "accounts/ui/account_result_tab.h"
#include "accounts/ui/ebilanz_position_picker.h"
#include "accounts/ui/list_window_parts.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/amounts.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

// Builds the account dialog and carries each user action into the current row of the data module's
// table. A control's handler ends in `schreiben`, which opens the row for editing and sets one
// field; nothing is saved until `posten` runs, so every step that leaves the row calls it first
// and stops when it returns false. `umformen` goes the other way and brings the controls into line
// with the row after moves, choices and deletions. Work that must wait until the current event is
// finished is posted to the window itself and arrives in `windowMessage`. Every ordinary way of
// closing ends in `done`, which cancels an edit still open.
const QStringList TD_I1::euLaender = {
    u"BE Belgien"_s,     u"BG Bulgarien"_s, u"CZ Tschechien"_s,   u"DK Dänemark"_s,
    u"DE Deutschland"_s, u"EE Estland"_s,   u"EL Griechenland"_s, u"ES Spanien"_s,
    u"FR Frankreich"_s,  u"HR Kroatien"_s,  u"IE Irland"_s,       u"IT Italien"_s,
    u"CY Zypern"_s,      u"LV Lettland"_s,  u"LT Litauen"_s,      u"LU Luxemburg"_s,
    u"HU Ungarn"_s,      u"MT Malta"_s,     u"NL Niederlande"_s,  u"AT Österreich"_s,
    u"PL Polen"_s,       u"PT Portugal"_s,  u"RO Rumänien"_s,     u"SI Slowenien"_s,
    u"SK Slowakei"_s,    u"FI Finnland"_s,  u"SE Schweden"_s,     u"UK Vereinigtes Königreich"_s};

namespace {

// The parent owns the box and deletes it. Without `eintraege` the list starts empty and is filled
// later from data.
QComboBox *auswahlliste(QWidget *parent, const QString &name, const QStringList &eintraege = {})
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(eintraege);
    return box;
}

QLineEdit *feld(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

// Creation: an open account picker closes; the guards cleared, no preset.
TD_I1::TD_I1(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_I1"_s);
    setWindowTitle(u"Änderungsdienst Konten"_s);
    if (D_J4 && D_J4->isVisible())
        D_J4->close();
    bauen();
    // Registered last, when all controls exist, so whoever fetches the window through
    // `accountWindow()` meets a fully built one.
    datamodule::setAccountWindow(this);
}

TD_I1::~TD_I1()
{
    // Cleared only while the registration still points here; if another window has registered
    // since, its entry must survive this destructor.
    if (datamodule::accountWindow() == this)
        datamodule::setAccountWindow(nullptr);
    // The picker opened beside this window outlives it.
    if (D_J4 && D_J4->parentWidget() == this) {
        // Qt deletes the remaining children in the base class destructor, so the picker has to be
        // detached before this body ends. `setParent` with flags replaces the window flags, hence
        // the old ones are passed on together with `Qt::Window`.
        D_J4->hide();
        D_J4->setParent(nullptr, D_J4->windowFlags() | Qt::Window);
    }
}

// The table belongs to the data module and not to this window: its current row and edit state are
// shared with everything else that uses `D_B1`.
db::Table &TD_I1::K() const
{
    return datamodule::D_B1->K;
}

// Creates header, tabs and footer once; values come later through `umformen`. The header's
// "Allgemein" page is built by `baueAllgemein`, the keys by `baueTasten`. Widgets get this window
// or a container inside it as parent, so Qt frees them with the window and no member needs a
// delete.
void TD_I1::bauen()
{
    auto *layout = new QVBoxLayout(this);
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(u"Kontonummer"_s, this));
    Kontonummer = new QLabel(this);
    Kontonummer->setObjectName(u"Kontonummer"_s);
    Kontonummer->setMinimumWidth(90);
    Kontonummer->setFrameShape(QFrame::StyledPanel);
    kopf->addWidget(Kontonummer);
    Navigator = new QWidget(this);
    Navigator->setObjectName(u"Navigator"_s);
    auto *nav = new QHBoxLayout(Navigator);
    nav->setContentsMargins(0, 0, 0, 0);
    const std::pair<QString, QString> schritte[] = {{u"Erster"_s, u"|<"_s},
                                                    {u"Voriger"_s, u"<"_s},
                                                    {u"Naechster"_s, u">"_s},
                                                    {u"Letzter"_s, u">|"_s}};
    int richtung = 0;
    for (const auto &[name, text] : schritte) {
        QPushButton *b = knopf(Navigator, name, text);
        b->setMaximumWidth(36);
        // A copy for the lambda, because the counter runs on: the buttons get 0, 1, 2 and 3 from
        // left to right, which are the cases `navigieren` expects. Reordering `schritte` would
        // change what the buttons do.
        const int r = richtung++;
        connect(b, &QPushButton::clicked, this, [this, r] { navigieren(r); });
        nav->addWidget(b);
    }
    kopf->addWidget(Navigator);
    kopf->addStretch(1);
    Einrichten = knopf(this, u"Einrichten"_s, u"Einrichten"_s);
    connect(Einrichten, &QPushButton::clicked, this, &TD_I1::einrichten);
    Loeschen = knopf(this, u"Loeschen"_s, u"Löschen"_s);
    connect(Loeschen, &QPushButton::clicked, this, &TD_I1::loeschen);
    Liste = knopf(this, u"Liste"_s, u"Liste..."_s);
    connect(Liste, &QPushButton::clicked, this, [this] { liste(-1); });
    for (QPushButton *b : {Einrichten, Loeschen, Liste})
        kopf->addWidget(b);
    layout->addLayout(kopf);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->addTab(baueAllgemein(), u"Allgemein"_s);
    // The pages are added in the order address, result, asset, which makes them index 0, 1 and 2
    // of the stack. The tab holding the stack starts without a caption.
    TabSheet2 = new QStackedWidget(this);
    TabSheet2->setObjectName(u"TabSheet2"_s);
    Adresse = new AccountAddressTab(TabSheet2);
    TabSheet2->addWidget(Adresse);
    connect(Adresse, &AccountAddressTab::recordChanged, this,
            [this](const QString &record) { schreiben(u"Data"_s, record); });
    // The loan window on the account's terms, after the account's pending changes are saved.
    connect(Adresse, &AccountAddressTab::konditionen, this, [this] {
        // Asked for at the click and not while building, so an opener registered later still
        // works. Without one the click neither saves nor opens anything, and a refused save keeps
        // the loan window shut.
        const coreui::LoanTermsOpener oeffnen = coreui::loanTermsOpener();
        if (oeffnen && posten())
            oeffnen(*this, K().fieldByName(u"Ktonr"_s).asInteger());
    });
    Erfolg = new AccountResultTab(TabSheet2);
    TabSheet2->addWidget(Erfolg);
    connect(Erfolg, &AccountResultTab::costObjectChanged, this,
            [this](const QString &text) { schreiben(u"Kostenstelle"_s, text); });
    // The address page writes the same field `Data`, so the content of that field depends on which
    // of the two pages wrote it.
    connect(Erfolg, &AccountResultTab::budgetsChanged, this,
            [this](const QString &record) { schreiben(u"Data"_s, record); });
    // Asset accounts: the fixed-asset register, after the account's pending changes are saved;
    // offered only while the register has registered its opener.
    auto *anlagen = new QWidget(TabSheet2);
    auto *anlagenLayout = new QVBoxLayout(anlagen);
    Anlagenverwaltung = knopf(anlagen, u"Anlagenverwaltung"_s, u"Anlagen-\nverwaltung"_s);
    // The caption has two lines, hence the doubled height.
    Anlagenverwaltung->setMinimumHeight(Anlagenverwaltung->sizeHint().height() * 2);
    anlagenLayout->addStretch(1);
    anlagenLayout->addWidget(Anlagenverwaltung, 0, Qt::AlignHCenter);
    anlagenLayout->addStretch(1);
    connect(Anlagenverwaltung, &QPushButton::clicked, this, [this] {
        const coreui::AssetRegisterOpener oeffnen = coreui::assetRegisterOpener();
        if (oeffnen && posten())
            oeffnen(*this);
    });
    TabSheet2->addWidget(anlagen);
    PageControl1->addTab(TabSheet2, QString());
    layout->addWidget(PageControl1, 1);

    auto *fuss = new QHBoxLayout;
    fuss->addStretch(1);
    Schliessen = knopf(this, u"Schliessen"_s, u"Schließen"_s);
    // Enter therefore saves and closes, unless another button has the focus.
    Schliessen->setDefault(true);
    connect(Schliessen, &QPushButton::clicked, this, &TD_I1::schliessen);
    Verwerfen = knopf(this, u"Verwerfen"_s, u"Verwerfen"_s);
    connect(Verwerfen, &QPushButton::clicked, this, &QDialog::reject);
    fuss->addWidget(Schliessen);
    fuss->addWidget(Verwerfen);
    layout->addLayout(fuss);
    baueTasten();
    resize(820, 640);
}

// Builds the first page as a grid: master data and balance positions on the left, settlement, VAT
// and export on the right. The handlers hang on `textEdited`, `activated` and `clicked`, which Qt
// does not emit when code calls `setText`, `setCurrentIndex` or `setChecked`. Filling the controls
// from the row thus does not write back; switching to `textChanged`, `currentIndexChanged` or
// `toggled` would break that.
QWidget *TD_I1::baueAllgemein()
{
    auto *seite = new QWidget(this);
    seite->setObjectName(u"TabSheet1"_s);
    auto *raster = new QGridLayout(seite);

    auto *stamm = new QFormLayout;
    Bezeichnung = feld(seite, u"Bezeichnung"_s);
    connect(Bezeichnung, &QLineEdit::textEdited, this,
            [this](const QString &t) { schreiben(u"Bezeichnung"_s, t); });
    Matchcode = feld(seite, u"Matchcode"_s);
    Matchcode->installEventFilter(this);
    connect(Matchcode, &QLineEdit::textEdited, this,
            [this](const QString &t) { schreiben(u"Matchcode"_s, t.toUpper()); });
    Klasse = feld(seite, u"Klasse"_s);
    // The limits are those of a signed 16-bit number. The validator is a child of the field and
    // goes with it.
    Klasse->setValidator(new QIntValidator(-32768, 32767, Klasse));
    // Fires on each keystroke, including unfinished input the validator lets through: an empty
    // field or a lone "-" gives 0 from `toInt`.
    connect(Klasse, &QLineEdit::textEdited, this,
            [this](const QString &t) { schreiben(u"Klasse"_s, t.toInt()); });
    Kontoart = auswahlliste(seite, u"Kontoart"_s,
                            {u"System"_s, u"Bilanz"_s, u"Erfolg"_s, u"Kontokorrent"_s,
                             u"Darlehen"_s, u"Anlage"_s, u"Statistik"_s});
    connect(Kontoart, &QComboBox::activated, this, &TD_I1::kontoartGewaehlt);
    stamm->addRow(u"Bezeichnung"_s, Bezeichnung);
    stamm->addRow(u"Matchcode"_s, Matchcode);
    stamm->addRow(u"Kontenklasse"_s, Klasse);
    stamm->addRow(u"Kontoart"_s, Kontoart);
    raster->addLayout(stamm, 0, 0);

    Bilanzpositionen = new QGroupBox(u"Bilanzpositionen"_s, seite);
    Bilanzpositionen->setObjectName(u"Bilanzpositionen"_s);
    auto *bp = new QGridLayout(Bilanzpositionen);
    AktivBilpos = auswahlliste(Bilanzpositionen, u"AktivBilpos"_s);
    PassivBilpos = auswahlliste(Bilanzpositionen, u"PassivBilpos"_s);
    for (QComboBox *box : {AktivBilpos, PassivBilpos}) {
        // Widens only the opened list, so long position texts can be read while the box itself
        // stays narrow.
        box->view()->setMinimumWidth(300);
        // Both lists and, below, both radio buttons share one handler, which gets no argument and
        // must read the state of the controls itself.
        connect(box, &QComboBox::activated, this, &TD_I1::positionGewaehlt);
    }
    Aktiv = new QRadioButton(u"aktiv"_s, Bilanzpositionen);
    Aktiv->setObjectName(u"Aktiv"_s);
    Passiv = new QRadioButton(u"passiv"_s, Bilanzpositionen);
    Passiv->setObjectName(u"Passiv"_s);
    for (QRadioButton *r : {Aktiv, Passiv})
        connect(r, &QRadioButton::clicked, this, &TD_I1::positionGewaehlt);
    bp->addWidget(AktivBilpos, 0, 0);
    bp->addWidget(Aktiv, 0, 1);
    bp->addWidget(PassivBilpos, 1, 0);
    bp->addWidget(Passiv, 1, 1);
    raster->addWidget(Bilanzpositionen, 1, 0);

    EBilanzpositionen = new QGroupBox(u"E-Bilanzpositionen"_s, seite);
    EBilanzpositionen->setObjectName(u"EBilanzpositionen"_s);
    auto *eb = new QGridLayout(EBilanzpositionen);
    NewAktivBilpos = feld(EBilanzpositionen, u"NewAktivBilpos"_s);
    NewPassivBilpos = feld(EBilanzpositionen, u"NewPassivBilpos"_s);
    NewAktivButton = knopf(EBilanzpositionen, u"NewAktivButton"_s, u"..."_s);
    NewPassivButton = knopf(EBilanzpositionen, u"NewPassivButton"_s, u"..."_s);
    for (QLineEdit *e : {NewAktivBilpos, NewPassivBilpos}) {
        // Positions enter these fields only through the picker; the event filter turns a mouse
        // press into the same call as the button beside the field.
        e->setReadOnly(true);
        e->installEventFilter(this);
    }
    connect(NewAktivButton, &QPushButton::clicked, this, [this] { ebilanzWaehlen(true); });
    connect(NewPassivButton, &QPushButton::clicked, this, [this] { ebilanzWaehlen(false); });
    Verbunden = new QCheckBox(u"Konto betrifft verbundene Unternehmen"_s, EBilanzpositionen);
    Verbunden->setObjectName(u"Verbunden"_s);
    Gesellschafter =
        new QCheckBox(u"Konto betrifft Gesellschafter des Unternehmens"_s, EBilanzpositionen);
    Gesellschafter->setObjectName(u"Gesellschafter"_s);
    // Posted, so `bilposflagNeu` runs after the click has been fully handled; the second value is
    // the box number. Its `setChecked` calls on the other box emit no `clicked` and so cause no
    // further message.
    connect(Verbunden, &QCheckBox::clicked, this,
            [this] { ui::postWindowMessage(this, WM_BILPOSFLAGNEU, 0); });
    connect(Gesellschafter, &QCheckBox::clicked, this,
            [this] { ui::postWindowMessage(this, WM_BILPOSFLAGNEU, 1); });
    PartnerLabel = new QLabel(u"Gesellschafter"_s, EBilanzpositionen);
    Partner = auswahlliste(EBilanzpositionen, u"Partner"_s);
    connect(Partner, &QComboBox::activated, this, [this] { bilposflagNeu(2); });
    eb->addWidget(NewAktivBilpos, 0, 0);
    eb->addWidget(NewAktivButton, 0, 1);
    eb->addWidget(NewPassivBilpos, 1, 0);
    eb->addWidget(NewPassivButton, 1, 1);
    eb->addWidget(Verbunden, 2, 0, 1, 2);
    eb->addWidget(Gesellschafter, 3, 0, 1, 2);
    eb->addWidget(PartnerLabel, 4, 0);
    eb->addWidget(Partner, 5, 0, 1, 2);
    raster->addWidget(EBilanzpositionen, 2, 0);

    Abrechnung = new QGroupBox(u"Abrechnung"_s, seite);
    Abrechnung->setObjectName(u"Abrechnung"_s);
    auto *ab = new QFormLayout(Abrechnung);
    Isvkto = auswahlliste(Abrechnung, u"Isvkto"_s,
                          {u"---"_s, u"Erfolg"_s, u"Kontokorrent"_s, u"Darlehen"_s, u"Anlage"_s});
    Isvkto->view()->setMinimumWidth(150);
    connect(Isvkto, &QComboBox::activated, this, [this](int i) {
        // "---" stays 0, the other entries move up by one, so the stored number equals the
        // position of the same kind in the `Kontoart` list: "Erfolg" is entry 1 here and stored as
        // 2, "Anlage" is entry 4 and stored as 5.
        schreiben(u"Isvkto"_s, i == 0 ? 0 : i + 1);
        umformen();
    });
    Vkto = auswahlliste(Abrechnung, u"Vkto"_s);
    // Only the text before the first space counts: an entry "1200 Bank" writes 1200, an empty
    // entry writes 0. The list must therefore be filled with the number in front.
    connect(Vkto, &QComboBox::activated, this,
            [this](int) { schreiben(u"Vkto"_s, Vkto->currentText().section(u' ', 0, 0).toInt()); });
    VktoLabel = new QLabel(u"Verdichtung über Konto Nr."_s, Abrechnung);
    Kalkulation = auswahlliste(Abrechnung, u"Kalkulation"_s,
                               {u"In alle Erfolgsrechnungen einbeziehen"_s,
                                u"Nicht in kalkulatorische Erfolgsr. einbez."_s,
                                u"Nur in kalkulatorische Erfolgsr. einbeziehen"_s,
                                u"Gegenkonto für kalkulatorische Buchungen"_s});
    // The list position is itself the stored value, 0 to 3, so entries may be added at the end but
    // not reordered.
    connect(Kalkulation, &QComboBox::activated, this,
            [this](int i) { schreiben(u"Kalkulation"_s, i); });
    ab->addRow(u"Verdichtung für"_s, Isvkto);
    ab->addRow(VktoLabel, Vkto);
    ab->addRow(u"Status für kalkulatorische Erfolgsrechnung"_s, Kalkulation);
    raster->addWidget(Abrechnung, 0, 1);

    Umsatzsteuer = new QGroupBox(u"Umsatzsteuer"_s, seite);
    Umsatzsteuer->setObjectName(u"Umsatzsteuer"_s);
    auto *ust = new QFormLayout(Umsatzsteuer);
    Ustart = auswahlliste(Umsatzsteuer, u"Ustart"_s);
    connect(Ustart, &QComboBox::activated, this, [this](int i) {
        // `ustartWerte_` runs parallel to the entries of `Ustart` and holds the value to store for
        // each. The two must be filled together; an index outside the value list writes nothing.
        if (i >= 0 && i < ustartWerte_.size())
            schreiben(u"Ustart"_s, ustartWerte_[i]);
        ustGruppeZeigen();
    });
    Ustvorgabe = auswahlliste(Umsatzsteuer, u"Ustvorgabe"_s,
                              {u"0 %"_s, u"Allgemeiner Satz"_s, u"Ermäßigter Satz"_s,
                               u"Einkauf - Forstwirtschaftliche Erzeugnisse"_s,
                               u"Einkauf - Landwirtschaftliche Erzeugnisse"_s,
                               u"Verkauf §24 - Sägewerkserz. o. Alkohol"_s});
    connect(Ustvorgabe, &QComboBox::activated, this, [this](int i) {
        // Stored code per list entry, in list order. The last three differ from their position:
        // forestry purchases (entry 3) are stored as 4, agricultural purchases (entry 4) as 5 and
        // the §24 sale (entry 5) as 3. A new entry needs its code here, otherwise the index runs
        // past the array.
        static constexpr int codes[] = {0, 1, 2, 4, 5, 3};
        schreiben(u"Ustvorgabe"_s, codes[i]);
    });
    UstvorgabeLabel = new QLabel(u"Vorgabe"_s, Umsatzsteuer);
    Landstatus =
        auswahlliste(Umsatzsteuer, u"Landstatus"_s,
                     {u"Inland"_s, u"EU (im Inland steuerpfl.)"_s, u"EU (im EU-Land steuerpfl.)"_s,
                      u"EU (steuerfrei)"_s, u"Ausland"_s});
    connect(Landstatus, &QComboBox::activated, this, [this](int i) {
        // Also parallel to the list: "EU (im EU-Land steuerpfl.)" is entry 2 but stored as 4,
        // which moves "EU (steuerfrei)" to 2 and "Ausland" to 3. Whatever selects an entry from
        // the stored value has to apply the reverse mapping.
        static constexpr int codes[] = {0, 1, 4, 2, 3};
        schreiben(u"Landstatus"_s, codes[i]);
        ustGruppeZeigen();
    });
    LandstatusLabel = new QLabel(u"Länderstatus"_s, Umsatzsteuer);
    UStIDNr = feld(Umsatzsteuer, u"UStIDNr"_s);
    connect(UStIDNr, &QLineEdit::textEdited, this,
            [this](const QString &t) { schreiben(u"Ustidnr"_s, t); });
    UStIDNrLabel = new QLabel(u"USt-IdNr."_s, Umsatzsteuer);
    EULand = auswahlliste(Umsatzsteuer, u"EULand"_s, QStringList{QString()} + euLaender);
    // Shares the field `Ustidnr` with the text field above and replaces its whole content: "AT
    // Österreich" stores "AT", the empty first entry stores an empty text. The entries of
    // `euLaender` must therefore begin with a two-letter code.
    connect(EULand, &QComboBox::activated, this,
            [this](int) { schreiben(u"Ustidnr"_s, EULand->currentText().left(2)); });
    ust->addRow(u"Automatik"_s, Ustart);
    ust->addRow(UstvorgabeLabel, Ustvorgabe);
    ust->addRow(LandstatusLabel, Landstatus);
    ust->addRow(UStIDNrLabel, UStIDNr);
    ust->addRow(QString(), EULand);
    raster->addWidget(Umsatzsteuer, 1, 1);

    Export = new QGroupBox(u"Export/Auswertung"_s, seite);
    Export->setObjectName(u"Export"_s);
    auto *ex = new QFormLayout(Export);
    Datev = feld(Export, u"Datev"_s);
    connect(Datev, &QLineEdit::textEdited, this,
            [this](const QString &t) { schreiben(u"Datev"_s, t.toUpper()); });
    Xwert = feld(Export, u"Xwert"_s);
    Ywert = feld(Export, u"Ywert"_s);
    for (auto [edit, name] : {std::pair{Xwert, u"Xwert"_s}, std::pair{Ywert, u"Ywert"_s}}) {
        edit->setValidator(new QIntValidator(-32768, 32767, edit));
        // The lambda needs its own copy of the field name, since the pair it comes from is gone
        // when the loop ends.
        const QString f = name;
        connect(edit, &QLineEdit::textEdited, this,
                [this, f](const QString &t) { schreiben(f, t.toInt()); });
    }
    ex->addRow(u"DATEV Schlüssel (A,S,F)"_s, Datev);
    ex->addRow(u"Schlüssel X"_s, Xwert);
    ex->addRow(u"Schlüssel Y"_s, Ywert);
    raster->addWidget(Export, 2, 1);
    return seite;
}

// F4 "Kontenliste" as "Liste..."; the searches open the picker beside the window in their order.
void TD_I1::baueTasten()
{
    auto *kontenliste = new QAction(u"Kontenliste"_s, this);
    kontenliste->setShortcut(Qt::Key_F4);
    connect(kontenliste, &QAction::triggered, this, [this] { liste(-1); });
    // A shortcut works only for an action that belongs to a widget; creating it with this window
    // as parent is not enough.
    addAction(kontenliste);
    const struct {
        QKeyCombination taste;
        Kontenordnung ordnung;
    } suchen[] = {{Qt::SHIFT | Qt::Key_F6, Kontenordnung::Matchcode},
                  {Qt::SHIFT | Qt::Key_F5, Kontenordnung::Matchcode},
                  {Qt::SHIFT | Qt::Key_F10, Kontenordnung::Bilanzposition},
                  {Qt::SHIFT | Qt::Key_F4, Kontenordnung::Numerisch}};
    for (const auto &s : suchen) {
        auto *aktion = new QAction(this);
        aktion->setShortcut(s.taste);
        // Copied by value because `suchen` no longer exists when the key is pressed. The number
        // must not be negative, since `liste` takes a negative one as the request for the modal
        // picker.
        const int ordnung = int(s.ordnung);
        connect(aktion, &QAction::triggered, this, [this, ordnung] { liste(ordnung); });
        addAction(aktion);
    }
}

bool TD_I1::posten()
{
    db::Table &k = K();
    if (k.state() != db::DataSetState::Edit && k.state() != db::DataSetState::Insert)
        return true;
    try {
        k.post();
        return true;
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
    return false;
}

void TD_I1::schreiben(const QString &feld, const QVariant &wert)
{
    // While a reshaping runs the controls are being set from the row, and a write now would open
    // an edit the user never made.
    if (ed1)
        return;
    db::Table &k = K();
    try {
        // An empty table has no row to write to, except while its first row is being inserted.
        if (!k.active() || (k.isEmpty() && k.state() != db::DataSetState::Insert))
            return;
        // Only a browsed row has to be opened; in edit or insert state the field joins the changes
        // already pending. They stay pending until `posten` or a cancel.
        if (k.state() == db::DataSetState::Browse)
            k.edit();
        k.fieldByName(feld).setValue(wert);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
}

// Moves only after a successful save, so a refused edit stays on screen with its row. The
// reshaping also runs after a failed move and shows whatever row is current then.
void TD_I1::navigieren(int richtung)
{
    if (!posten())
        return;
    db::Table &k = K();
    try {
        switch (richtung) {
        case 0:
            k.first();
            break;
        case 1:
            k.prior();
            break;
        case 2:
            k.next();
            break;
        default:
            k.last();
            break;
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    umformen();
}

// "Liste..." and F4: the picker modally with this window as caller; a search key: beside it in
// that order.
void TD_I1::liste(int ordnung)
{
    if (!D_J4 || !posten())
        return;
    if (ordnung < 0) {
        // `exec` returns when the picker closes. No reshaping is needed here, because a choice
        // comes back through `kontoGewaehlt`.
        D_J4->aufrufer = this;
        D_J4->exec();
        return;
    }
    // Beside this modal window the picker can be used only as its own window.
    nebenHauptfenster(*D_J4, *this);
    D_J4->oeffnen(this, Kontenordnung(ordnung));
}

// Gets no number: the chosen account is the table's current row at the time of the call.
void TD_I1::kontoGewaehlt()
{
    umformen();
}

// The picker preset with the field's position, or the one mapped from the legacy position.
void TD_I1::ebilanzWaehlen(bool aktiv)
{
    if (!D_NewBilSelect || ed1)
        return;
    db::Table &k = K();
    const QString feldname = aktiv ? u"NewAktivbilpos"_s : u"NewPassivbilpos"_s;
    // Only the first ten characters are taken as the position. If the field is empty, the older
    // numeric position of the same side is converted instead.
    QString vorgabe = k.fieldByName(feldname).asString().left(10);
    if (vorgabe.isEmpty())
        vorgabe = datamodule::D_C1->konvbp(
            k.fieldByName(aktiv ? u"Aktivbilpos"_s : u"Passivbilpos"_s).asInteger());
    TNewBilSelect &picker = *D_NewBilSelect;
    picker.bilpos = vorgabe;
    picker.ktoart = aktuelleKontoart();
    coreui::sset(picker);
    const bool ok = picker.exec() == QDialog::Accepted;
    // Runs before the result is looked at, so it is reached after a cancelled choice as well.
    coreui::sstore(picker);
    if (!ok)
        return;
    const int art = aktuelleKontoart();
    // Kinds 1, 3 and 4 keep separate positions for the two sides, and `NewBilpos` follows the side
    // whose radio button is checked. For kind 1 with "passiv" checked, a choice for the active
    // side changes `NewAktivbilpos` alone.
    const bool dreiSeiten = art == 1 || art == 3 || art == 4;
    schreiben(feldname, picker.bilpos);
    if (aktiv) {
        if ((dreiSeiten && Aktiv->isChecked()) || art == 2 || art == 5)
            schreiben(u"NewBilpos"_s, picker.bilpos);
        // Kinds 2 and 5 have one position for both sides: choosing 'aktiv' fills `NewAktivbilpos`,
        // `NewBilpos` and `NewPassivbilpos` alike.
        if (art == 2 || art == 5)
            schreiben(u"NewPassivbilpos"_s, picker.bilpos);
    } else if (dreiSeiten && Passiv->isChecked()) {
        schreiben(u"NewBilpos"_s, picker.bilpos);
    }
    umformen();
}

// `BilposFlag`: the low part from the boxes (box 0 and 1 exclude each other), the high part the
// partner chosen (box 2: the partner list).
void TD_I1::bilposflagNeu(int box)
{
    if (ed1)
        return;
    if (box == 0 && Verbunden->isChecked())
        Gesellschafter->setChecked(false);
    if (box == 1 && Gesellschafter->isChecked())
        Verbunden->setChecked(false);
    db::Table &k = K();
    const int alt = k.fieldByName(u"BilposFlag"_s).asInteger();
    // Starts from the stored partner number, so a click on "Verbunden" changes the low part and
    // leaves the high part as it is.
    int hoch = alt >> 16;
    // 1 stands for "Verbunden", 2 for "Gesellschafter", 0 for neither. The exclusion above must
    // come first, as the expression would let "Verbunden" win if both were still checked.
    const int niedrig = Verbunden->isChecked() ? 1 : Gesellschafter->isChecked() ? 2 : 0;
    if (box == 1) {
        partnerlisteFuellen();
        // Entry 0 is no partner, so more than one entry is needed before the first real one, entry
        // 1, can be preset. Setting the index emits no `activated`, hence the number is read here
        // and not by a second call with box 2.
        if (Gesellschafter->isChecked() && Partner->count() > 1) {
            Partner->setCurrentIndex(1);
            hoch = Partner->currentText().section(u' ', 0, 0).toInt();
        } else {
            Partner->setCurrentIndex(0);
        }
    } else if (box == 2) {
        hoch = Partner->currentText().section(u' ', 0, 0).toInt();
    }
    // Partner 3 with "Gesellschafter" checked gives 3 * 65536 + 2 = 196610; shifting right by 16
    // returns the 3.
    const int neu = (hoch << 16) | niedrig;
    // An unchanged value is not written, since `schreiben` would put a browsed row into edit state
    // for nothing.
    if (neu != alt)
        schreiben(u"BilposFlag"_s, neu);
    PartnerLabel->setVisible(Gesellschafter->isChecked());
    Partner->setVisible(Gesellschafter->isChecked());
}

void TD_I1::windowMessage(const ui::WindowMessage &message)
{
    switch (message.id) {
    case WM_KONTOEINRICHTEN:
        kontoeinrichten();
        break;
    case datamodule::WM_KONTONEULADEN:
        // The wait lets the posting that caused the message finish first.
        QTimer::singleShot(int(message.wParam), this, [this] { umformen(); });
        break;
    case WM_BILPOSFLAGNEU:
        // Here `wParam` is the box number, 0 or 1; the partner list calls `bilposflagNeu` directly
        // with 2.
        bilposflagNeu(int(message.wParam));
        break;
    default:
        break;
    }
}

// A double-click on the matchcode fills it from the name; a click into an E-Bilanz field opens
// the position picker as its button does.
bool TD_I1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Matchcode && event->type() == QEvent::MouseButtonDblClick) {
        // Cut after the conversion, so the result has at most 20 characters even if the conversion
        // lengthens the name.
        const QString code = routines::grossumlaut(Bezeichnung->text()).left(20);
        Matchcode->setText(code);
        // `setText` emits no `textEdited`, so the row has to be written explicitly. Returning true
        // keeps the line edit from handling the double-click and selecting a word.
        schreiben(u"Matchcode"_s, code);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == NewAktivBilpos || watched == NewPassivBilpos)) {
        if (static_cast<QWidget *>(watched)->isEnabled())
            ebilanzWaehlen(watched == NewAktivBilpos);
        // The press is swallowed even when the field is disabled; only the picker depends on that
        // state.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TD_I1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    // Posted and not called, so the opening step starts from the event loop after this show event
    // is done and not in the middle of it.
    ui::postWindowMessage(this, WM_KONTOEINRICHTEN);
}

// "Löschen": after the question the row and its loan rows go in one transaction.
void TD_I1::loeschen()
{
    db::Table &k = K();
    // An open edit is saved first, so the deletion meets a browsed row. A refused save, a closed
    // table or an empty one ends the method before the question.
    if (!posten() || !k.active() || k.isEmpty())
        return;
    // Number and name are read while the row still exists, for a question such as "Konto 1200 Bank
    // löschen?".
    const int nr = k.fieldByName(u"Ktonr"_s).asInteger();
    if (!ui::confirm(u"Konto "_s + QString::number(nr) + u' ' +
                     k.fieldByName(u"Bezeichnung"_s).asString() + u" löschen?"_s))
        return;
    try {
        db::Transaction tx(k.database());
        k.deleteRecord();
        // Reached only if `deleteRecord` raised nothing. A refused deletion arrives as an
        // exception, and the reshaping below then shows the row that is still current.
        tx.commit();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
    umformen();
}

void TD_I1::schliessen()
{
    // A refused save keeps the window open with the entries as they are.
    if (posten()) {
        // Read after the save and before the window closes; the caller fetches it through
        // `angelegt()`, which stays 0 in the other modes and after any other close.
        if (positionsmodus_ && K().active() && !K().isEmpty())
            angelegt_ = K().fieldByName(u"Ktonr"_s).asInteger();
        accept();
    }
}

// Closing: in a position mode any close but "Schließen" drops the new row; an edit left open by
// "Verwerfen" is cancelled. Summary accounts assigned meanwhile: the balances are rebuilt.
void TD_I1::done(int result)
{
    // Escape, the title bar and "Verwerfen" reach this point through `reject`, "Schließen" through
    // `accept` with the row already posted. The flag is set first, so it already holds during the
    // cancel and the rebuild below.
    closed = true;
    db::Table &k = K();
    if (result != QDialog::Accepted && k.state() != db::DataSetState::Browse) {
        try {
            // Returns an edited row to its saved values and removes an inserted one. Exceptions
            // are swallowed because the window has to close in any case.
            k.cancel();
        } catch (const std::exception &) {
        }
    }
    datamodule::TD_B1 &b1 = *datamodule::D_B1;
    if (b1.saldenneubuchen) {
        // Reset before the rebuild, so a rebuild that fails is reported once and not started again
        // by the next closing.
        b1.saldenneubuchen = false;
        const datamodule::WaitCursor warten;
        try {
            datamodule::D_C1->saldenneubuchen();
        } catch (const db::DbError &e) {
            ui::showError(e.message());
        }
    }
    // Comes last because it hides the window and lets `exec` return: the caller goes on with the
    // edit ended and the rebuild already run.
    QDialog::done(result);
}

} // namespace zelto::accounts
