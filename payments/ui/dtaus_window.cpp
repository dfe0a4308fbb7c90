#include "payments/ui/dtaus_window.h"

#include "accounts/ui/field_columns_model.h"
#include "accounts/ui/list_window_parts.h"
#include "core/datamodule/td_b1.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "core/ui/integrity_check_run.h"
#include "core/ui/print_button.h"
#include "core/ui/radio_group.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "payments/dtaus_file.h"
#include "payments/payment_booking.h"
#include "payments/payment_file.h"
#include "payments/payment_lists.h"
#include "platform/db/db_error.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

constexpr int listendruck = 0;
constexpr int dateiliste = 20010;
constexpr int lastschriftkonten = 20011;
constexpr int ueberweisungskonten = 20012;
const QString diskettenname = u"DTAUS0"_s;
const QString erzeugungsfehler = u"Fehler beim Erzeugen der DTAUS-Datei!"_s;

QString einstellung(datamodule::TD_C1 &c1, int nr)
{
    return c1.geteinstellungstr(nr, 0, 0).trimmed();
}

QLineEdit *edit(QWidget *parent, const QString &name, int breite)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(breite);
    return e;
}

QComboBox *liste(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    return box;
}

void fuellenAus(QComboBox &box, const QStringList &eintraege)
{
    box.clear();
    box.addItems(eintraege);
    box.setCurrentIndex(box.count() - 1);
}

} // namespace

TD_Y5A::TD_Y5A(QWidget *parent)
    : ZahlungsauftragDialog(u"TD_Y5A"_s, u"DTA - Einzelheiten"_s,
                            {{u"Kontoinhaber"_s, u"Inhaber"_s},
                             {u"Kontonummer"_s, u"Konto"_s},
                             {u"Bankleitzahl"_s, u"BLZ"_s},
                             {u"Betrag"_s, u"Betrag"_s},
                             {u"Verwendungszweck"_s, u"Verwendung"_s}},
                            u"Schließen"_s, parent)
{}

TD_Y5::TD_Y5(QWidget *parent) : QDialog(parent), c1_(*datamodule::D_C1)
{
    setObjectName(u"TD_Y5"_s);
    setWindowTitle(u"Zahlungsverkehr - Datenträgeraustausch"_s);
    setphase = true;

    RadioGroup1 =
        new coreui::RadioGroup(u"Medium"_s, {u"Diskette (A:\\DTAUS0)"_s, u"DTAUS-Datei"_s}, this);
    RadioGroup1->setObjectName(u"RadioGroup1"_s);
    RadioGroup1->setItemIndex(1);
    GroupBox1 = new QGroupBox(u"Diskette (DTAUS0)"_s, this);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    Edit1 = edit(GroupBox1, u"Edit1"_s, 110);
    Edit2 = edit(GroupBox1, u"Edit2"_s, 60);
    Edit8 = new QLineEdit(GroupBox1);
    Edit8->setObjectName(u"Edit8"_s);
    Edit8->setToolTip(u"Ordner des eingelegten Datenträgers; die Datei heißt DTAUS0"_s);
    auto *d1 = new QFormLayout(GroupBox1);
    d1->addRow(u"Datum"_s, Edit1);
    d1->addRow(u"Volume Nr."_s, Edit2);
    d1->addRow(u"Laufwerk (Ordner)"_s, Edit8);
    GroupBox2 = new QGroupBox(u"DTAUS-Datei"_s, this);
    GroupBox2->setObjectName(u"GroupBox2"_s);
    ComboBox1 = liste(GroupBox2, u"ComboBox1"_s);
    ComboBox1->setMinimumWidth(300);
    auto *d2 = new QVBoxLayout(GroupBox2);
    d2->addWidget(new QLabel(u"Dateiname (mit vollständigem Pfad)"_s, GroupBox2));
    d2->addWidget(ComboBox1);

    QStringList banken{einstellung(c1_, 36) + u" ("_s + einstellung(c1_, 37) + u")"_s};
    if (!einstellung(c1_, 76).isEmpty())
        banken.append(einstellung(c1_, 76) + u" ("_s + einstellung(c1_, 77) + u")"_s);
    RadioGroup2 = new coreui::RadioGroup(u"Bank"_s, banken, this);
    RadioGroup2->setObjectName(u"RadioGroup2"_s);
    RadioGroup2->setItemIndex(0);
    RadioGroup3 = new coreui::RadioGroup(u"Art"_s, {u"Lastschriften"_s, u"Überweisungen"_s}, this);
    RadioGroup3->setObjectName(u"RadioGroup3"_s);
    RadioGroup3->setItemIndex(0);

    auto *faelligkeiten = new QGroupBox(u"Fälligkeiten"_s, this);
    Edit5 = edit(faelligkeiten, u"Edit5"_s, 110);
    Edit6 = edit(faelligkeiten, u"Edit6"_s, 110);
    auto *fForm = new QFormLayout(faelligkeiten);
    fForm->addRow(u"von (inkl.)"_s, Edit5);
    fForm->addRow(u"bis (incl.)"_s, Edit6);
    CheckBox2 = new QCheckBox(u"Maximal 90 Vorgänge"_s, this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    CheckBox2->setChecked(true);
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName(u"ComboBox4"_s);
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(u"Edit4"_s);

    datenModel_ = std::make_unique<ui::DataSetTableModel>(datamodule::D_B1->DTA);
    auto *model = new accounts::FieldColumnsModel(*datenModel_,
                                                  {{u"Inhaber"_s, u"Inhaber"_s},
                                                   {u"Konto"_s, u"Konto"_s},
                                                   {u"BLZ"_s, u"BLZ"_s},
                                                   {u"Betrag"_s, u"Betrag"_s},
                                                   {u"Verwendung"_s, u"Verwendung"_s}},
                                                  this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setToolTip(u"Doppelklick für Bearbeitung"_s);
    accounts::listenraster(*DBGrid1, model, QAbstractItemView::SingleSelection);
    accounts::zeilenVerbinden(*DBGrid1, *datenModel_);
    spaltenAnteile(*DBGrid1, {15, 8, 6, 8, 12});
    Button1 = accounts::knopf(this, u"Button1"_s, u"<-- Bearbeiten"_s);

    CheckBox1 = new QCheckBox(u"Beleg drucken"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox3 = new QCheckBox(u"Buchen"_s, this);
    CheckBox3->setObjectName(u"CheckBox3"_s);
    CheckBox3->setChecked(true);
    auto *GroupBox4 = new QGroupBox(u"Buchen"_s, this);
    GroupBox4->setObjectName(u"GroupBox4"_s);
    ComboBox2 = liste(GroupBox4, u"ComboBox2"_s);
    ComboBox3 = liste(GroupBox4, u"ComboBox3"_s);
    Edit3 = edit(GroupBox4, u"Edit3"_s, 110);
    Edit7 = edit(GroupBox4, u"Edit7"_s, 90);
    auto *bForm = new QFormLayout(GroupBox4);
    bForm->addRow(new QLabel(u"Abwicklungskonto"_s, GroupBox4));
    bForm->addRow(u"Lastschriften"_s, ComboBox2);
    bForm->addRow(u"Überweisungen"_s, ComboBox3);
    bForm->addRow(u"Belegdatum"_s, Edit3);
    bForm->addRow(u"Beleg"_s, Edit7);

    BitBtn2 = accounts::knopf(this, u"BitBtn2"_s, u"Datei erzeugen"_s);
    BitBtn3 = new QPushButton(u"&Schließen"_s, this);
    BitBtn3->setObjectName(u"BitBtn3"_s);

    auto *links = new QVBoxLayout;
    links->addWidget(RadioGroup2);
    links->addWidget(RadioGroup3);
    links->addWidget(faelligkeiten);
    links->addWidget(CheckBox2);
    auto *wForm = new QFormLayout;
    wForm->addRow(u"Währung"_s, ComboBox4);
    wForm->addRow(u"Kontoinhaber"_s, Edit4);
    links->addLayout(wForm);
    links->addStretch(1);
    auto *mitte = new QVBoxLayout;
    mitte->addWidget(DBGrid1, 1);
    auto *gridKnoepfe = new QHBoxLayout;
    gridKnoepfe->addWidget(Button1);
    gridKnoepfe->addStretch(1);
    mitte->addLayout(gridKnoepfe);
    auto *oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addLayout(mitte, 1);
    auto *ziel = new QVBoxLayout;
    ziel->addWidget(RadioGroup1);
    ziel->addWidget(GroupBox1);
    ziel->addWidget(GroupBox2);
    ziel->addWidget(CheckBox1);
    ziel->addWidget(CheckBox3);
    ziel->addStretch(1);
    auto *knoepfe = new QVBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtn3);
    auto *unten = new QHBoxLayout;
    unten->addLayout(ziel, 1);
    unten->addWidget(GroupBox4);
    unten->addLayout(knoepfe);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addLayout(unten);

    if (const auto w = accounts::waehrungenFuellen(*ComboBox4, waehrungen_)) {
        waehrung = w->name;
        waehrungsfaktor = w->faktor;
    }
    const QString heute = routines::datumttmmjjjj(routines::heute());
    Edit5->setText(heute);
    Edit6->setText(heute);
    bankGewaehlt();
    setphase = false;

    connect(RadioGroup1->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this,
            [this] { mediumGewaehlt(); });
    connect(RadioGroup2->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this,
            [this] { bankGewaehlt(); });
    connect(RadioGroup3->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this, [this] {
        art = RadioGroup3->itemIndex() == 0 ? u"05"_s : u"51"_s;
        fuellen();
    });
    for (QLineEdit *e : {Edit5, Edit6})
        connect(e, &QLineEdit::textEdited, this, &TD_Y5::zeitraumGeaendert);
    connect(ComboBox4, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || i >= waehrungen_.size())
            return;
        waehrung = waehrungen_[i].name;
        waehrungsfaktor = waehrungen_[i].faktor;
        DBGrid1->viewport()->update();
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, &TD_Y5::bearbeiten);
    connect(Button1, &QPushButton::clicked, this, &TD_Y5::bearbeiten);
    connect(BitBtn2, &QPushButton::clicked, this, &TD_Y5::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 660);
}

TD_Y5::~TD_Y5()
{
    DBGrid1->setModel(nullptr);
}

bool TD_Y5::diskette() const
{
    return RadioGroup1->itemIndex() == 0;
}

void TD_Y5::mediumGewaehlt()
{
    GroupBox1->setVisible(diskette());
    GroupBox2->setVisible(!diskette());
    if (!diskette())
        fuellenAus(*ComboBox1, gemerkteEintraege(c1_, dateiliste));
}

void TD_Y5::bankGewaehlt()
{
    const bool bank2 = RadioGroup2->itemIndex() == 1;
    eigKTONR = einstellung(c1_, bank2 ? 76 : 36);
    eigBLZ = einstellung(c1_, bank2 ? 77 : 37);
}

void TD_Y5::zeitraumGeaendert()
{
    if (setphase)
        return;
    const auto bereich = datumsbereich(*Edit5, *Edit6);
    if (!bereich)
        return;
    von = bereich->first;
    bis = bereich->second;
    fuellen();
}

void TD_Y5::fuellen()
{
    const datamodule::WaitCursor warten;
    try {
        c1_.makeDTA(art, von, bis, CheckBox2->isChecked(), 1, {});
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

void TD_Y5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    coreui::druckerzeigen(*CheckBox1, listendruck);
    Edit4->setText(c1_.getname1());
    const QString heute = routines::datumttmmjjjj(routines::heute());
    Edit1->setText(heute);
    Edit3->setText(heute);
    Edit7->setText(datamodule::D_B1->JBeleg());
    Edit2->setText(u"001"_s);
    if (Edit8->text().isEmpty())
        Edit8->setText(QDir::homePath());
    fuellenAus(*ComboBox2, gemerkteEintraege(c1_, lastschriftkonten));
    fuellenAus(*ComboBox3, gemerkteEintraege(c1_, ueberweisungskonten));
    RadioGroup3->setItemIndex(0);
    art = u"05"_s;
    mediumGewaehlt();
    von = bis = routines::heute();
    fuellen();
}

void TD_Y5::bearbeiten()
{
    db::Table &dta = datamodule::D_B1->DTA;
    if (!dta.active() || dta.isEmpty())
        return;
    TD_Y5A dialog(this);
    coreui::sset(dialog);
    dialog.exec();
    coreui::sstore(dialog);
}

// The cover sheet for the diskette, the list when asked for; each after its own print dialog.
void TD_Y5::drucken(const DtausDatei &datei, const QString &bankname)
{
    const bool bank1 = eigKTONR == einstellung(c1_, 36);
    if (diskette() && coreui::druckvorbereiten(*CheckBox1, listendruck)) {
        Begleitzettel b;
        b.name1 = c1_.getname1();
        b.bankname = bankname;
        b.volume = Edit2->text();
        b.erstellungsdatum = Edit1->text();
        b.blz = einstellung(c1_, bank1 ? 37 : 77);
        b.konto = einstellung(c1_, bank1 ? 36 : 76);
        b.inhaber = Edit4->text();
        b.ort = einstellung(c1_, 68);
        b.lastschriften = art == u"05"_s;
        b.dm = waehrungsfaktor > 0.99;
        b.summen = datei.summen;
        b.heute = routines::heute();
        ReportWorks1.setDestination(report::dPrinter);
        dtausBegleitzettelDrucken(ReportWorks1, b);
    }
    if (CheckBox1->isChecked() && coreui::druckvorbereiten(*CheckBox1, listendruck)) {
        ReportWorks1.setDestination(report::dPrinter);
        dtausListeDrucken(ReportWorks1, c1_.getname1(), c1_.getname2(), datei.geschrieben,
                          {waehrungsfaktor, waehrung}, routines::heute());
    }
}

// Writing: the own bank checked first, the file written whole or not at all, then the prints,
// the booking of the orders the file carries and the remembered entries.
void TD_Y5::BitBtn2Click()
{
    datamodule::TD_B1 &b1 = *datamodule::D_B1;
    try {
        if (b1.DTA.state() == db::DataSetState::Edit || b1.DTA.state() == db::DataSetState::Insert)
            b1.DTA.post();
        const bool bank1 = eigKTONR == einstellung(c1_, 36);
        DtausAuftraggeber a;
        a.blz = eigBLZ;
        a.konto = eigKTONR;
        a.inhaber = Edit4->text();
        a.bankname = einstellung(c1_, bank1 ? 38 : 78);
        a.lastschriften = art == u"05"_s;
        a.faktor = waehrungsfaktor;
        a.datum = routines::heute();
        if (const QString fehler = dtausAuftraggeberFehler(a); !fehler.isEmpty()) {
            ui::showError(fehler);
            return;
        }
        // Step 2:
        QString datei;
        if (diskette()) {
            if (ui::ask(ui::MessageKind::Confirmation,
                        u"Legen Sie bitte eine leere und formatierte Diskette in das Laufwerk A:"_s,
                        {ui::Button::Ok, ui::Button::Cancel}, ui::Button::Ok) != ui::Button::Ok) {
                ui::showError(erzeugungsfehler);
                return;
            }
            const QString ordner = Edit8->text().trimmed();
            datei = ordner.isEmpty() ? QString() : QDir(ordner).filePath(diskettenname);
        } else {
            datei = ComboBox1->currentText().trimmed();
        }
        // Steps 3 to 5:
        const DtausDatei ergebnis = dtausDatei(a, zahlungsauftraege(c1_.books()));
        if (datei.isEmpty() || !zahlungsdateiSchreiben(datei, ergebnis.inhalt)) {
            ui::showError(erzeugungsfehler);
            return;
        }
        // Step 6:
        drucken(ergebnis, a.bankname);
        // Step 7:
        ui::showInformation((diskette() ? datei : ComboBox1->currentText()) +
                            u" wurde erfolgreich erzeugt."_s);
        QStringList ausgelassen;
        for (const Ausgelassen &x : ergebnis.ausgelassen)
            ausgelassen.append(ausgelassenZeile(x));
        coreui::zeigeFehlerprotokoll(u"Fehlerprotokoll"_s, ausgelassen);
        // Step 8:
        if (CheckBox3->isChecked()) {
            Zahlungsbuchung daten;
            daten.lastschriften = a.lastschriften;
            daten.abwicklungskonto = (a.lastschriften ? ComboBox2 : ComboBox3)->currentText();
            daten.belegdatum = Edit3->text();
            daten.beleg = Edit7->text();
            daten.bis = bis;
            daten.faktor = waehrungsfaktor;
            const Buchungsergebnis gebucht = zahlungenBuchen(c1_, b1, daten, ergebnis.geschrieben);
            if (gebucht.fehler)
                ui::showError(gebucht.meldung);
            else if (!gebucht.meldung.isEmpty())
                ui::showInformation(gebucht.meldung);
            fuellen();
        }
        // Step 9:
        if (!diskette())
            eintragMerken(c1_, dateiliste, datei);
        for (QComboBox *box : {ComboBox2, ComboBox3}) {
            bool ganz = false;
            box->currentText().trimmed().toInt(&ganz);
            if (ganz)
                eintragMerken(c1_, box == ComboBox2 ? lastschriftkonten : ueberweisungskonten,
                              box->currentText());
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

} // namespace zelto::payments
