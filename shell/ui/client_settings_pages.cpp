// The pages of the client master-data dialog `TD_V1` and their fields.

#include "shell/ui/client_settings_dialog.h"

#include "core/datamodule/federal_states.h"
#include "core/ui/control_makers.h"
#include "core/ui/period_edits.h"
#include "shell/ui/tax_number_calculator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// Builds the six tab pages of the dialog once, from its constructor, after the tab widget that
// parents them exists. Text settings are registered under their setting number, which is all that
// loading on show and saving on hide need to reach them; combo boxes, SEPA flags and pictures are
// kept apart from these. The partner and parent pages instead put their edits into lists whose
// index is the line of the record. A partner change is written at once through signals connected
// here, while the other pages wait until the dialog is hidden.
const QStringList hauptsitze{
    QString(),
    u"BW Baden-Württemberg"_s,
    u"BY Bayern"_s,
    u"BE Berlin"_s,
    u"BB Brandenburg"_s,
    u"HB Bremen"_s,
    u"HH Hamburg"_s,
    u"HE Hessen"_s,
    u"MV Mecklenburg-Vorpommern"_s,
    u"NI Niedersachsen"_s,
    u"NW Nordrhein-Westfalen"_s,
    u"RP Rheinland-Pfalz"_s,
    u"SL Saarland"_s,
    u"SN Sachsen"_s,
    u"ST Sachsen Anhalt"_s,
    u"SH Schleswig-Holstein"_s,
    u"TH Thüringen"_s,
};

// Shared by the "Steuer ID W" fields of the partner page and the parent page.
const QString steuerIdWHinweis =
    u"Die Steueridentifikationsnummer Wirtschaft ist z.Zt. (2014) noch nicht vergeben"_s;

// The pattern also matches the empty text, so a field can be cleared. A validator restricts typing
// only: `setText` from a stored value bypasses it. The edit is the validator's parent and deletes
// it.
void nurZiffern(QLineEdit *edit)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), edit));
}

// Digits and the date separator; a typed "," becomes ".".
void datumsfeld(QLineEdit *edit)
{
    // Only the characters are checked, so "1..2" passes here. Whether the text is a date is
    // decided by `datumAusText` when the field is left and when the record is written.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.,]*"_s), edit));
    coreui::kommaAlsPunkt(edit);
    edit->setMaximumWidth(100);
}

// `eltern` must not have a layout yet, because the constructor installs this one. The growth
// policy is set explicitly since Qt's default depends on the platform style.
QFormLayout *formular(QWidget *eltern)
{
    auto *form = new QFormLayout(eltern);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

// "...": the tax number calculator beside its field.
QPushButton *rechnerknopf(QWidget *eltern, const QString &name)
{
    QPushButton *b = coreui::knopf(name, u"..."_s, eltern);
    b->setMaximumWidth(40);
    return b;
}

} // namespace

// Creating an edit here is enough to have it loaded by `laden` and stored by `speichern` with
// `beschreibung`. Each number may be used once only: a second insert would replace the first entry
// in `felder_`, and the earlier edit would be neither filled nor saved.
QLineEdit *TD_V1::textfeld(int nummer, const QString &beschreibung, bool ziffern)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(u"Edit%1"_s.arg(nummer));
    if (ziffern)
        nurZiffern(edit);
    felder_.insert(nummer, {edit, beschreibung});
    // The signal comes on Return as well as on losing the focus. `feldVerlassen` returns unless
    // the user modified the text and clears that flag first, so the same entry is not reported
    // twice.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { feldVerlassen(edit); });
    return edit;
}

// The position in `liste` is the line number in the stored record, so `zeile` is part of the
// storage format and not a matter of layout. Nothing is connected here; the pages attach the
// checks and the writing themselves.
QLineEdit *TD_V1::zeilenfeld(QList<QLineEdit *> &liste, const QString &name, int zeile,
                             bool ziffern)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name + QString::number(zeile));
    if (ziffern)
        nurZiffern(edit);
    if (liste.size() <= zeile)
        liste.resize(zeile + 1);
    liste[zeile] = edit;
    return edit;
}

QWidget *TD_V1::nebeneinander(std::initializer_list<QWidget *> teile)
{
    auto *zeile = new QWidget(this);
    auto *layout = new QHBoxLayout(zeile);
    // Without its own margins the row lines up with the single fields of the form. Adding the
    // parts to the layout also makes them children of `zeile`.
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *teil : teile)
        layout->addWidget(teil);
    return zeile;
}

// Settings 64 to 68 and 24 on this page are also the source from which
// `datenuebermittlerUebernehmen` fills the transmitter's fields.
QWidget *TD_V1::adressSeite()
{
    auto *seite = new QWidget(PageControl1);
    auto *spalten = new QHBoxLayout(seite);
    auto *links = new QWidget(seite);
    QFormLayout *form = formular(links);
    form->addRow(u"Kopfzeile (erscheint auf den Ausdrucken)"_s, textfeld(63, u"Kopfzeile"_s));
    form->addRow(u"Name (1)"_s, textfeld(64, u"Name (1)"_s));
    form->addRow(u"Name (2)"_s, textfeld(65, u"Name (2)"_s));
    form->addRow(u"Straße, Nr."_s, textfeld(66, u"Straße Nr"_s));
    QLineEdit *plz = textfeld(67, u"PLZ"_s);
    plz->setMaximumWidth(80);
    form->addRow(u"PLZ, Ort"_s, nebeneinander({plz, textfeld(68, u"Ort"_s)}));
    form->addRow(u"Absenderzeile"_s, textfeld(21, u"Absenderzeile"_s));
    form->addRow(u"Eigener Name (für EIGENERNAME in Briefen)"_s, textfeld(27, u"EIGENERNAME"_s));
    form->addRow(u"Telefon"_s, textfeld(22, u"Telefon"_s));
    form->addRow(u"Fax"_s, textfeld(23, u"Telefax"_s));
    form->addRow(u"E-Mail"_s, textfeld(24, u"EMail"_s));
    ComboBox35 = new QComboBox(links);
    ComboBox35->setObjectName(u"ComboBox35"_s);
    // The order of the entries is the storage format: the setting holds the index plus one. A
    // stored 9 selects index 8 and is saved as 9 again; a value outside 1 to 16 selects nothing,
    // which is saved as 0.
    ComboBox35->addItems(datamodule::bundeslaender());
    form->addRow(u"Bundesland"_s, ComboBox35);
    spalten->addWidget(links, 1);

    auto *rechts = new QVBoxLayout;
    // Mind the argument order: the setting numbers come width first (91, then 90), the preview's
    // pixel sizes height first (109, then 327).
    rechts->addWidget(bildgruppe(94, u"Briefkopf"_s, u"Briefkopf"_s, 91, 90, 109, 327));
    rechts->addWidget(bildgruppe(99, u"Stempel/ Unterschrift"_s, u"Stempel"_s, 96, 95, 90, 171));
    rechts->addStretch();
    spalten->addLayout(rechts);
    return seite;
}

// A picture with its preview, its "Datei..." button and its size in millimetres; the sizes are
// described after the picture ("Briefkopf Breite mm").
QWidget *TD_V1::bildgruppe(int nummer, const QString &titel, const QString &beschreibung,
                           int breiteNr, int hoeheNr, int hoehe0, int breite0)
{
    auto *box = new QGroupBox(titel, this);
    box->setObjectName(u"GroupBox%1"_s.arg(nummer));
    auto *layout = new QGridLayout(box);
    Bild bild;
    bild.beschreibung = beschreibung;
    bild.hoehe0 = hoehe0;
    bild.breite0 = breite0;
    // The preview is at most `hoehe0` high and three times that wide.
    auto *flaeche = new QWidget(box);
    // The area keeps its size while `vorschauAnpassen` resizes the label inside it, so the page
    // does not move as millimetres are typed. The label is in no layout, which leaves its size to
    // that method. For the stamp, 90 high and 171 wide, the area is max(171, 270) = 270 by 90.
    flaeche->setFixedSize(std::max(breite0, 3 * hoehe0), hoehe0);
    bild.vorschau = new QLabel(flaeche);
    bild.vorschau->setObjectName(u"Image%1"_s.arg(nummer));
    bild.vorschau->setFrameShape(QFrame::Box);
    // The picture is stretched to the label, so the preview shows the proportions of the label's
    // size and not those of the image file.
    bild.vorschau->setScaledContents(true);
    bild.vorschau->setFixedSize(breite0, hoehe0);
    layout->addWidget(flaeche, 0, 0, 1, 5);
    QPushButton *datei = coreui::knopf(u"Button%1"_s.arg(nummer), u"Datei..."_s, box);
    layout->addWidget(datei, 1, 0);
    // Width and height are ordinary text settings, loaded and saved through `felder_`.
    // `textChanged` also fires on `setText`, so loading adjusts the preview too;
    // `vorschauAnpassen` ignores a picture that is not yet in `bilder_`.
    const auto mass = [this, nummer](int nr, const QString &text) {
        QLineEdit *edit = textfeld(nr, text, true);
        edit->setMaximumWidth(60);
        connect(edit, &QLineEdit::textChanged, this, [this, nummer] { vorschauAnpassen(nummer); });
        return edit;
    };
    bild.breite = mass(breiteNr, beschreibung + u" Breite mm"_s);
    bild.hoehe = mass(hoeheNr, beschreibung + u" Höhe mm"_s);
    layout->addWidget(new QLabel(u"Breite (mm)"_s, box), 1, 1);
    layout->addWidget(bild.breite, 1, 2);
    layout->addWidget(new QLabel(u"Höhe (mm)"_s, box), 1, 3);
    layout->addWidget(bild.hoehe, 1, 4);
    // The entry is a copy, so the label and both edits must be set before this line; later changes
    // to the local `bild` would not reach `bilder_`.
    bilder_.insert(nummer, bild);
    connect(datei, &QPushButton::clicked, this, [this, nummer] { bildLaden(nummer); });
    return box;
}

QWidget *TD_V1::bankSeite()
{
    auto *seite = new QWidget(PageControl1);
    auto *layout = new QVBoxLayout(seite);
    auto *banken = new QHBoxLayout;
    banken->addWidget(bankgruppe(1));
    banken->addWidget(bankgruppe(2));
    layout->addLayout(banken);
    auto *unten = new QWidget(seite);
    QFormLayout *form = formular(unten);
    form->addRow(u"Gläubiger-Identifikationsnummer"_s, textfeld(82, u"Gläubiger-Id"_s));
    form->addRow(u"Fibu-Konto für Lastschriften im Einzug"_s,
                 textfeld(93, u"Lastschriften Fibukonto"_s));
    layout->addWidget(unten);
    layout->addStretch();
    return seite;
}

// Bank connection 1 or 2: its numbers and descriptions differ only in a few places.
QWidget *TD_V1::bankgruppe(int bank)
{
    // The numbers must agree with the arrays in client_settings_dialog.cpp, whose code relies on
    // finding a widget for each of them.
    struct Nummern {
        int konto, blz, name, iban, bic, inhaber, hauptsitz, sepa, fibu;
        QString fibuBeschreibung;
    };
    // Bank 2 cannot be derived from bank 1 by an offset: IBAN goes from 39 to 79, but BIC from 40
    // to 69. The ledger descriptions differ in wording as well ("Kto", "Konto"), so they are
    // listed too.
    const Nummern n = bank == 1
                          ? Nummern{36, 37, 38, 39, 40, 83, 84, 85, 89, u"Bank1 Fibu Kto"_s}
                          : Nummern{76, 77, 78, 79, 69, 86, 87, 88, 92, u"Bank2 Fibu Konto"_s};
    // The trailing blank belongs to the prefix: "Bank1 " and "Ktonr" give "Bank1 Ktonr", the
    // description passed along when the setting is saved.
    const QString b = u"Bank%1 "_s.arg(bank);
    auto *box = new QGroupBox(u"Bankverbindung (%1)"_s.arg(bank), this);
    box->setObjectName(u"GroupBoxBank%1"_s.arg(bank));
    QFormLayout *form = formular(box);
    form->addRow(u"Kontonummer"_s, textfeld(n.konto, b + u"Ktonr"_s));
    form->addRow(u"BLZ"_s, textfeld(n.blz, b + u"Blz"_s));
    form->addRow(u"Bank"_s, textfeld(n.name, b + u"Name"_s));
    form->addRow(u"IBAN"_s, textfeld(n.iban, b + u"IBAN"_s));
    form->addRow(u"BIC"_s, textfeld(n.bic, b + u"BIC"_s));
    form->addRow(u"Kontoinhaber"_s, textfeld(n.inhaber, b + u"Kto Inh"_s));
    auto *sitz = new QComboBox(box);
    sitz->setObjectName(u"ComboBox%1"_s.arg(n.hauptsitz));
    // Entries need a code of at most two letters followed by a blank. `speichern` keeps the first
    // two characters, "BY" of "BY Bayern", and `laden` looks for the entry starting with "BY ".
    // The empty first entry stands for no choice and is saved as an empty text.
    sitz->addItems(hauptsitze);
    sitz->view()->setMinimumWidth(200);
    hauptsitz_.insert(n.hauptsitz, sitz);
    form->addRow(u"Sitz der Hauptverwaltung (dt. Bundesland)"_s, sitz);
    auto *sepa = new QCheckBox(u"Für SEPA Lastschriften zugelassen"_s, box);
    sepa->setObjectName(u"CheckBox%1"_s.arg(n.sepa));
    sepa_.insert(n.sepa, sepa);
    form->addRow(QString(), sepa);
    form->addRow(u"Fibu-Kto"_s, textfeld(n.fibu, n.fibuBeschreibung));
    // Leaving a changed account number or bank code, or a double-click, fills IBAN, BIC and the
    // bank's name from account number and bank code.
    for (int nr : {n.iban, n.bic, n.inhaber, n.fibu}) {
        // `eventFilter` consumes the double-click, so in these four fields it does not select a
        // word. Account number, bank code and bank name are left out and keep the usual behaviour.
        felder_.value(nr).edit->installEventFilter(this);
        // Counted from 1 here; `eventFilter` recognises the field by this property and subtracts 1
        // for `bankdatenErgaenzen`, which counts from 0.
        felder_.value(nr).edit->setProperty("bank", bank);
    }
    for (int nr : {n.konto, n.blz})
        felder_.value(nr).edit->setToolTip(u"IBAN, BIC und Bank werden beim Verlassen des "
                                           u"Feldes aus Kontonummer und BLZ ermittelt."_s);
    return box;
}

QWidget *TD_V1::finanzamtSeite()
{
    auto *seite = new QWidget(PageControl1);
    auto *spalten = new QHBoxLayout(seite);

    auto *fa = new QGroupBox(u"Finanzamt"_s, seite);
    fa->setObjectName(u"GroupBoxFinanzamt"_s);
    QFormLayout *form = formular(fa);
    // Fewer than four digits can be typed, but `speichern` then skips the setting and the stored
    // number stays: "123" is reported on leaving and not saved.
    QLineEdit *faNr = textfeld(75, u"Finanzamt Nr"_s, true);
    faNr->setMaxLength(4);
    faNr->setMaximumWidth(60);
    form->addRow(u"Finanzamt (Nr. Ort)"_s, nebeneinander({faNr, textfeld(29, u"FA Name"_s)}));
    // The tax number as the tax office writes it; the filings take its digits.
    QLineEdit *stnr = textfeld(28, u"Steuernummer"_s);
    // The hyphen stands last in the brackets so that it means itself and not a range. From
    // "27/815/08151" `speichern` stores the digits 2781508151 and keeps the typed form beside them
    // for display.
    stnr->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9 /-]*"_s), stnr));
    stnr->setMaxLength(20);
    stnr->setToolTip(u"Wie im Schreiben des Finanzamts, z. B. 27/815/08151; für Formulare und "
                     u"Übermittlung zählen nur die Ziffern"_s);
    form->addRow(u"Steuernummer"_s, stnr);
    form->addRow(u"Adresse (Str., Ort)"_s, textfeld(30, u"FA Straße Nr"_s));
    form->addRow(QString(), textfeld(31, u"FA Plz Ort"_s));
    form->addRow(u"UStIdNr."_s, textfeld(25, u"UStIdNr"_s));
    form->addRow(u"Steuer-Id-Nr."_s, textfeld(6, u"Steuer-Id-Nr"_s, true));
    form->addRow(u"ZM Teiln.-Nr."_s, textfeld(1, u"ZM Teilnehmer-Nr"_s));
    form->addRow(u"Wirtschafts-Id-Nr."_s, textfeld(240, u"Wirtschafts-Id-Nr"_s));
    auto *links = new QVBoxLayout;
    links->addWidget(fa);
    links->addStretch();
    spalten->addLayout(links, 1);

    auto *rechts = new QVBoxLayout;
    auto *stb = new QGroupBox(u"Steuerberater (zur Angabe in der Steueranmeldung) "_s, seite);
    stb->setObjectName(u"GroupBoxStB"_s);
    // `form` is reused: from here on its rows go into the adviser's group, and further down into
    // the transmitter's.
    form = formular(stb);
    form->addRow(u"Name (1)"_s, textfeld(70, u"StB Name (1)"_s));
    form->addRow(u"Name (2)"_s, textfeld(71, u"StB Name (2)"_s));
    form->addRow(u"Straße, Ort"_s, textfeld(72, u"StB Straße Nr"_s));
    form->addRow(QString(), textfeld(73, u"StB Plz Ort"_s));
    form->addRow(u"Telefon, Fax, E-Mail"_s,
                 nebeneinander({textfeld(74, u"StB Telefon"_s), textfeld(52, u"StB Fax"_s)}));
    form->addRow(QString(), textfeld(53, u"StB EMail"_s));
    rechts->addWidget(stb);

    auto *due = new QGroupBox(
        u"Datenübermittler (Zertifikatsgeber bei der elektronischen Steueranmeldung) "_s, seite);
    due->setObjectName(u"GroupBoxDUe"_s);
    form = formular(due);
    form->addRow(u"Name"_s, textfeld(101, u"DÜ Name"_s));
    form->addRow(u"Straße, Nr"_s, textfeld(102, u"DÜ Str"_s));
    QLineEdit *duePlz = textfeld(104, u"DÜ PLZ"_s);
    duePlz->setMaximumWidth(80);
    form->addRow(u"PLZ, Ort"_s, nebeneinander({duePlz, textfeld(105, u"DÜ Ort"_s)}));
    form->addRow(u"E-Mail"_s, textfeld(106, u"DÜ EMail"_s));
    QPushButton *uebernehmen =
        coreui::knopf(u"Button1"_s, u"Datenübermittler = Steuerpflichtiger"_s, due);
    form->addRow(QString(), uebernehmen);
    // The button copies what the address fields show at that moment, saved or not. Later changes
    // there do not follow, and the copied texts are stored with all other settings when the dialog
    // is hidden.
    connect(uebernehmen, &QPushButton::clicked, this, &TD_V1::datenuebermittlerUebernehmen);
    rechts->addWidget(due);
    rechts->addStretch();
    spalten->addLayout(rechts, 1);
    return seite;
}

QWidget *TD_V1::datevSeite()
{
    auto *seite = new QWidget(PageControl1);
    auto *layout = new QVBoxLayout(seite);
    layout->addWidget(
        new QLabel(u"(Diese Angaben stimmen Sie bitte mit Ihrem Steuerberater ab)"_s, seite));
    auto *felder = new QWidget(seite);
    QFormLayout *form = formular(felder);
    form->addRow(u"Namenskürzel (2 Stellen)"_s, textfeld(54, u"DATEV NKZ"_s));
    form->addRow(u"Beraternummer (max. 7 Stellen, wird von DATEV vergeben)"_s,
                 textfeld(55, u"DATEV Nr"_s));
    form->addRow(u"Beratername (max. 9 Stellen)"_s, textfeld(56, u"DATEV Name"_s));
    form->addRow(u"Mandantennummer (max. 5 Stellen, wird vom StB vergeben)"_s,
                 textfeld(57, u"DATEV Mandant"_s));
    layout->addWidget(felder);
    layout->addStretch();
    return seite;
}

QWidget *TD_V1::gesellschafterSeite()
{
    auto *seite = new QWidget(PageControl1);
    auto *spalten = new QHBoxLayout(seite);
    auto *links = new QWidget(seite);
    QFormLayout *form = formular(links);
    UpDown1 = new QSpinBox(links);
    UpDown1->setObjectName(u"UpDown1"_s);
    // Raising the minimum to 1 already changes the value from 0. `valueChanged` is connected only
    // at the end of the method, so this does not load a partner into a half-built page.
    UpDown1->setRange(1, 299);
    UpDown1->setMaximumWidth(80);
    // The number is only stepped, never typed.
    UpDown1->findChild<QLineEdit *>()->setReadOnly(true);
    form->addRow(u"Gesellschafternummer"_s, UpDown1);
    const auto g = [this](int zeile, bool ziffern) {
        return zeilenfeld(gFelder_, u"GEdit"_s, zeile, ziffern);
    };
    QLineEdit *eintritt = g(0, false);
    QLineEdit *austritt = g(1, false);
    datumsfeld(eintritt);
    datumsfeld(austritt);
    form->addRow(u"Eintritt"_s, eintritt);
    form->addRow(u"Austritt"_s, austritt);
    form->addRow(u"Name"_s, g(2, false));
    QPushButton *rechner = rechnerknopf(links, u"Button2"_s);
    form->addRow(u"ElStER Steuernummer"_s, nebeneinander({g(3, true), rechner}));
    form->addRow(u"Steueridentifikationsnr."_s, g(4, true));
    form->addRow(QString(), new QLabel(u"(nur natürliche Personen)"_s, links));
    QLineEdit *idW = g(5, true);
    idW->setToolTip(steuerIdWHinweis);
    form->addRow(u"Steuer ID W"_s, idW);
    form->addRow(u"Lfd. Nummer des Gesellschafters aus der Feststellungserklärung"_s, g(12, true));
    form->addRow(u"Zeichnernummer des Gesellschafters aus der Feststellungserklärung"_s,
                 g(13, false));
    spalten->addWidget(links, 1);

    auto *rechts = new QVBoxLayout;
    const auto radios = [this](const QString &name, const QString &titel,
                               const QStringList &texte) {
        auto *box = new QGroupBox(titel, this);
        box->setObjectName(name);
        auto *spalte = new QVBoxLayout(box);
        auto *gruppe = new QButtonGroup(box);
        for (int i = 0; i < texte.size(); ++i) {
            auto *radio = new QRadioButton(texte[i], box);
            radio->setObjectName(name + u'_' + QString::number(i));
            gruppe->addButton(radio, i);
            spalte->addWidget(radio);
        }
        return std::pair{box, gruppe};
    };
    auto [status, statusGruppe] =
        radios(u"GStatus"_s, u"Status"_s, {u"Vollhafter"_s, u"Teilhafter"_s});
    GStatus = statusGruppe;
    auto [art, artGruppe] = radios(u"GArt"_s, u"Beteiligung"_s,
                                   {u"Natürliche Person  (private Beteiligung)"_s,
                                    u"Natürliche Person (betriebliche Beteiligung)"_s,
                                    u"Personengesellschaft"_s, u"Körperschaft"_s});
    GArt = artGruppe;
    rechts->addWidget(status);
    rechts->addWidget(art);
    auto *schluessel = new QGroupBox(u"Schlüssel"_s, seite);
    schluessel->setObjectName(u"GroupBoxSchluessel"_s);
    auto *gitter = new QGridLayout(schluessel);
    const QString hinweis = u"Angabe muss bei allen Gesellschaftern gleich sein"_s;
    gitter->addWidget(new QLabel(u"Kapitalanteilen"_s, schluessel), 0, 0);
    gitter->addWidget(g(8, true), 0, 1);
    gitter->addWidget(new QLabel(u"/"_s, schluessel), 0, 2);
    QLineEdit *kapitalNenner = g(9, true);
    kapitalNenner->setToolTip(u"Angabe muss bei allen Gesellschaftern gleich  sein"_s);
    gitter->addWidget(kapitalNenner, 0, 3);
    gitter->addWidget(new QLabel(u"Gewinnanteilen"_s, schluessel), 1, 0);
    gitter->addWidget(g(10, true), 1, 1);
    gitter->addWidget(new QLabel(u"/"_s, schluessel), 1, 2);
    QLineEdit *gewinnNenner = g(11, true);
    gewinnNenner->setToolTip(hinweis);
    gitter->addWidget(gewinnNenner, 1, 3);
    rechts->addWidget(schluessel);
    rechts->addStretch();
    spalten->addLayout(rechts);

    // Changes write the partner at once; a date only once it is one.
    for (int zeile = 0; zeile < gFelder_.size(); ++zeile) {
        QLineEdit *edit = gFelder_[zeile];
        if (!edit)
            continue;
        connect(edit, &QLineEdit::textChanged, this, [this, zeile](const QString &text) {
            // An unfinished date does not trigger writing, but a change in another field does
            // write the whole record, and `gesellschafterZeilen` then puts an empty text in place
            // of the date. Clearing the field is written at once. While a record is being loaded,
            // `laden_` stops the writing.
            if (zeile <= 1 && !text.isEmpty() && !coreui::datumAusText(text))
                return;
            gesellschafterSchreiben();
        });
        // Of the partner fields `feldVerlassen` checks only the two dates, so the others need no
        // connection to it.
        if (zeile <= 1)
            connect(edit, &QLineEdit::editingFinished, this, [this, edit] { feldVerlassen(edit); });
    }
    for (QButtonGroup *gruppe : {GStatus, GArt})
        connect(gruppe, &QButtonGroup::idToggled, this, [this](int, bool an) {
            // Choosing another button toggles two of them, the old one off and the new one on;
            // reacting to the latter alone writes the record once.
            if (an)
                gesellschafterSchreiben();
        });
    // Stepping needs no saving first, since changes to the partner shown have already been
    // written. `gesellschafterLaden` uses the edits and both radio groups, so all of them must
    // exist by now.
    connect(UpDown1, &QSpinBox::valueChanged, this, &TD_V1::gesellschafterLaden);
    connect(rechner, &QPushButton::clicked, this, [this] {
        // Without a number the field stays as it is. Otherwise `setText` emits `textChanged`,
        // which writes the partner at once.
        if (const std::optional<QString> nummer = elsterSteuernummerErfragen(this))
            gFelder_[3]->setText(*nummer);
    });
    return seite;
}

QWidget *TD_V1::mutterSeite()
{
    auto *seite = new QWidget(PageControl1);
    auto *layout = new QVBoxLayout(seite);
    auto *felder = new QWidget(seite);
    QFormLayout *form = formular(felder);
    const auto m = [this](int zeile, bool ziffern) {
        return zeilenfeld(mFelder_, u"MEdit"_s, zeile, ziffern);
    };
    QLineEdit *uebernahme = m(0, false);
    QLineEdit *ende = m(1, false);
    for (QLineEdit *datum : {uebernahme, ende}) {
        datumsfeld(datum);
        // A text that is no date is reported on leaving and stays visible, but `mutterSchreiben`
        // stores an empty line for it.
        connect(datum, &QLineEdit::editingFinished, this, [this, datum] { feldVerlassen(datum); });
    }
    form->addRow(u"Datum der Übernahme/ Gründung"_s, uebernahme);
    form->addRow(u"Ende der Beherrschung"_s, ende);
    form->addRow(u"Name"_s, m(2, false));
    form->addRow(u"Rechtsform"_s, m(3, false));
    QPushButton *rechner = rechnerknopf(felder, u"Button3"_s);
    form->addRow(u"ElStER Steuernummer"_s, nebeneinander({m(4, true), rechner}));
    form->addRow(u"Steueridentifikationsnr."_s, m(5, true));
    QLineEdit *idW = m(6, true);
    idW->setToolTip(steuerIdWHinweis);
    form->addRow(u"Steuer ID W"_s, idW);
    layout->addWidget(felder);
    layout->addStretch();
    // The number taken over here only changes the field; it reaches the record with the others on
    // hiding.
    connect(rechner, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> nummer = elsterSteuernummerErfragen(this))
            mFelder_[4]->setText(*nummer);
    });
    return seite;
}

} // namespace zelto::shell
