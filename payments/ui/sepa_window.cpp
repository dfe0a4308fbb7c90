#include "payments/ui/sepa_window.h"

#include "accounts/ui/field_columns_model.h"
#include "accounts/ui/list_window_parts.h"
#include "core/datamodule/payment_orders.h"
#include "core/datamodule/td_b1.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "core/ui/integrity_check_run.h"
#include "core/ui/print_button.h"
#include "core/ui/radio_group.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "payments/order_table.h"
#include "payments/payment_booking.h"
#include "payments/payment_file.h"
#include "payments/payment_lists.h"
#include "payments/sepa_document.h"
#include "platform/db/day_number.h"
#include "platform/db/db_error.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

constexpr int listendruck = 0;
constexpr int dateiliste = 20010;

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

} // namespace

int sepaBankverfuegbarkeit(datamodule::TD_C1 &c1)
{
    const bool glaeubiger = !einstellung(c1, 82).isEmpty();
    int bkv = 0;
    if (!einstellung(c1, 39).isEmpty()) {
        bkv |= 1;
        if (einstellung(c1, 85) == u"TRUE"_s && glaeubiger)
            bkv |= 256;
    }
    if (!einstellung(c1, 79).isEmpty()) {
        bkv |= 2;
        if (einstellung(c1, 88) == u"TRUE"_s && glaeubiger)
            bkv |= 512;
    }
    return bkv;
}

TSepaa::TSepaa(QWidget *parent)
    : ZahlungsauftragDialog(u"TSepaa"_s, u"SEPA - Einzelheiten"_s,
                            {{u"Kontoinhaber"_s, u"Inhaber"_s},
                             {u"IBAN"_s, u"IBAN"_s},
                             {u"BIC"_s, u"BIC"_s},
                             {u"Betrag"_s, u"Betrag"_s},
                             {u"Verwendungszweck"_s, u"Verwendung"_s}},
                            u"Fertig"_s, parent)
{}

TSEPA::TSEPA(QWidget *parent) : QDialog(parent), c1_(*datamodule::D_C1)
{
    setObjectName(u"TSEPA"_s);
    setWindowTitle(u"SEPA Zahlungsverkehr "_s);
    setphase = true;
    bkv = sepaBankverfuegbarkeit(c1_);

    bankHalter_ = new QWidget(this);
    auto *bankLayout = new QVBoxLayout(bankHalter_);
    bankLayout->setContentsMargins(0, 0, 0, 0);
    const bool lastschriftenMoeglich = ((bkv & 1) && (bkv & 256)) || ((bkv & 2) && (bkv & 512));
    RadioGroup3 = new coreui::RadioGroup(u"Art"_s,
                                         lastschriftenMoeglich
                                             ? QStringList{u"Lastschriften"_s, u"Überweisungen"_s}
                                             : QStringList{u"Überweisungen"_s},
                                         this);
    RadioGroup3->setObjectName(u"RadioGroup3"_s);
    RadioGroup3->setItemIndex(0);
    art = lastschriftenMoeglich ? u"05"_s : u"51"_s;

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
                                                   {u"IBAN"_s, u"IBAN"_s},
                                                   {u"BIC"_s, u"BIC"_s},
                                                   {u"MRef"_s, u"Mandat"_s},
                                                   {u"Betrag"_s, u"Betrag"_s},
                                                   {u"Verwendung"_s, u"Verwendung"_s}},
                                                  this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setToolTip(u"Doppelklick für Bearbeitung"_s);
    accounts::listenraster(*DBGrid1, model, QAbstractItemView::SingleSelection);
    accounts::zeilenVerbinden(*DBGrid1, *datenModel_);
    spaltenAnteile(*DBGrid1, {12, 12, 6, 7, 7, 9});
    BitBtn1 = accounts::knopf(this, u"BitBtn1"_s, u"Bearbeiten"_s);

    auto *dateiBox = new QGroupBox(u"SEPA XML-Datei"_s, this);
    ComboBox1 = new QComboBox(dateiBox);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setEditable(true);
    ComboBox1->setMinimumWidth(360);
    auto *dLayout = new QVBoxLayout(dateiBox);
    dLayout->addWidget(new QLabel(u"Dateiname (mit vollständigem Pfad)"_s, dateiBox));
    dLayout->addWidget(ComboBox1);
    CheckBox1 = new QCheckBox(u"Beleg drucken"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox3 = new QCheckBox(u"Buchen"_s, this);
    CheckBox3->setObjectName(u"CheckBox3"_s);
    CheckBox3->setChecked(true);

    auto *buchen = new QGroupBox(u"Buchen"_s, this);
    Edit1 = edit(buchen, u"Edit1"_s, 90);
    Edit2 = edit(buchen, u"Edit2"_s, 90);
    Edit3 = edit(buchen, u"Edit3"_s, 110);
    Edit7 = edit(buchen, u"Edit7"_s, 90);
    auto *bForm = new QFormLayout(buchen);
    bForm->addRow(new QLabel(u"Abwicklungskonto"_s, buchen));
    bForm->addRow(u"Lastschriften"_s, Edit1);
    bForm->addRow(u"Überweisungen"_s, Edit2);
    bForm->addRow(u"Belegdatum"_s, Edit3);
    bForm->addRow(u"Beleg"_s, Edit7);

    BitBtn2 = accounts::knopf(this, u"BitBtn2"_s, u"Datei erzeugen"_s);
    BitBtn3 = new QPushButton(u"&Schließen"_s, this);
    BitBtn3->setObjectName(u"BitBtn3"_s);

    auto *links = new QVBoxLayout;
    links->addWidget(bankHalter_);
    links->addWidget(RadioGroup3);
    links->addWidget(faelligkeiten);
    links->addWidget(CheckBox2);
    auto *waehrungsForm = new QFormLayout;
    waehrungsForm->addRow(u"Währung"_s, ComboBox4);
    waehrungsForm->addRow(u"Kontoinhaber"_s, Edit4);
    links->addLayout(waehrungsForm);
    links->addStretch(1);
    auto *mitte = new QVBoxLayout;
    mitte->addWidget(DBGrid1, 1);
    auto *gridKnoepfe = new QHBoxLayout;
    gridKnoepfe->addWidget(BitBtn1);
    gridKnoepfe->addStretch(1);
    mitte->addLayout(gridKnoepfe);
    auto *oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addLayout(mitte, 1);
    auto *unten = new QHBoxLayout;
    auto *dateiSpalte = new QVBoxLayout;
    dateiSpalte->addWidget(dateiBox);
    dateiSpalte->addWidget(CheckBox1);
    dateiSpalte->addWidget(CheckBox3);
    dateiSpalte->addStretch(1);
    unten->addLayout(dateiSpalte, 1);
    unten->addWidget(buchen);
    auto *knoepfe = new QVBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtn3);
    unten->addLayout(knoepfe);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addLayout(unten);

    // Step 1: the currency valid today, the own bank.
    if (const auto w = accounts::waehrungenFuellen(*ComboBox4, waehrungen_)) {
        waehrung = w->name;
        waehrungsfaktor = w->faktor;
    }
    bankenAnbieten();
    setphase = false;
    // Step 3: a year back and two weeks ahead.
    const int heute = routines::heute();
    Edit5->setText(routines::datumttmmjjjj(heute - 366));
    Edit6->setText(routines::datumttmmjjjj(heute + 14));
    von = heute - 366;
    bis = heute + 14;

    connect(RadioGroup3->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this,
            [this] { artGewaehlt(); });
    for (QLineEdit *e : {Edit5, Edit6})
        connect(e, &QLineEdit::textEdited, this, &TSEPA::zeitraumGeaendert);
    connect(ComboBox4, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || i >= waehrungen_.size())
            return;
        waehrung = waehrungen_[i].name;
        waehrungsfaktor = waehrungen_[i].faktor;
        DBGrid1->viewport()->update();
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, &TSEPA::bearbeiten);
    connect(BitBtn1, &QPushButton::clicked, this, &TSEPA::bearbeiten);
    connect(BitBtn2, &QPushButton::clicked, this, &TSEPA::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 640);
}

TSEPA::~TSEPA()
{
    DBGrid1->setModel(nullptr);
}

bool TSEPA::lastschriften() const
{
    return art == u"05"_s;
}

// The banks of the kind: for direct debits those admitted for them, for transfers every bank
// with an IBAN. The chosen bank stays chosen while it is offered.
void TSEPA::bankenAnbieten()
{
    const QString vorher = eigIBAN;
    banken_.clear();
    const QString iban1 = einstellung(c1_, 39);
    const QString iban2 = einstellung(c1_, 79);
    if (lastschriften() ? (bkv & 1) && (bkv & 256) : (bkv & 1))
        banken_.append(iban1);
    if (lastschriften() ? (bkv & 2) && (bkv & 512) : (bkv & 2))
        banken_.append(iban2);
    delete RadioGroup2;
    RadioGroup2 = new coreui::RadioGroup(u"Bank"_s, banken_, bankHalter_);
    RadioGroup2->setObjectName(u"RadioGroup2"_s);
    bankHalter_->layout()->addWidget(RadioGroup2);
    connect(RadioGroup2->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this,
            [this] { bankGewaehlt(); });
    const qsizetype index = banken_.indexOf(vorher);
    RadioGroup2->setItemIndex(index >= 0 ? int(index) : 0);
    bankGewaehlt();
}

// The own-bank values of the chosen item: bank 1 when it is bank 1's IBAN, else bank 2.
void TSEPA::bankGewaehlt()
{
    const int i = RadioGroup2->itemIndex();
    if (i < 0 || i >= banken_.size()) {
        eigIBAN.clear();
        eigBIC.clear();
        eigBula.clear();
        return;
    }
    const bool bank1 = banken_[i] == einstellung(c1_, 39);
    const QString inhaber = einstellung(c1_, bank1 ? 83 : 86);
    Edit4->setText(inhaber.isEmpty() ? c1_.getname1() : inhaber);
    Edit2->setText(einstellung(c1_, bank1 ? 89 : 92));
    Edit1->setText(einstellung(c1_, 93));
    eigBIC = einstellung(c1_, bank1 ? 40 : 69);
    eigIBAN = einstellung(c1_, bank1 ? 39 : 79);
    eigBula = einstellung(c1_, bank1 ? 84 : 87);
}

void TSEPA::artGewaehlt()
{
    const bool zweiArten = RadioGroup3->count() == 2;
    art = zweiArten && RadioGroup3->itemIndex() == 0 ? u"05"_s : u"51"_s;
    bankenAnbieten();
    fuellen();
}

void TSEPA::zeitraumGeaendert()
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

void TSEPA::fuellen()
{
    const datamodule::WaitCursor warten;
    try {
        c1_.makeDTA(art, von, bis, CheckBox2->isChecked(), 0, eigBula);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

void TSEPA::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    coreui::druckerzeigen(*CheckBox1, listendruck);
    Edit3->setText(routines::datumttmmjjjj(routines::heute()));
    Edit7->setText(datamodule::D_B1->JBeleg());
    ComboBox1->clear();
    ComboBox1->addItems(gemerkteEintraege(c1_, dateiliste));
    ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
    fuellen();
}

void TSEPA::bearbeiten()
{
    db::Table &dta = datamodule::D_B1->DTA;
    if (!dta.active() || dta.isEmpty())
        return;
    TSepaa dialog(this);
    coreui::sset(dialog);
    dialog.exec();
    coreui::sstore(dialog);
}

void TSEPA::drucken(const QList<Zahlungsauftrag> &auftraege)
{
    if (!coreui::druckvorbereiten(*CheckBox1, listendruck))
        return;
    ReportWorks1.setDestination(report::dPrinter);
    sepaListeDrucken(ReportWorks1, c1_.getname1(), lastschriften(), Edit4->text(),
                     RadioGroup3->button(RadioGroup3->itemIndex())->text(), auftraege,
                     {waehrungsfaktor, waehrung}, routines::heute());
}

// Writing: the orders checked against what a bank accepts, the file written whole or not at
// all, then the mandates of the carried direct debits, the list, the booking of the carried
// orders and the remembered file name.
void TSEPA::BitBtn2Click()
{
    datamodule::TD_B1 &b1 = *datamodule::D_B1;
    try {
        if (b1.DTA.state() == db::DataSetState::Edit || b1.DTA.state() == db::DataSetState::Insert)
            b1.DTA.post();
        const QList<Zahlungsauftrag> auftraege = zahlungsauftraege(c1_.books());
        // Step 1:
        if (auftraege.isEmpty()) {
            ui::showError(u"Es gibt nichts zu tun."_s);
            return;
        }
        const QString datei = ComboBox1->currentText().trimmed();
        if (datei.isEmpty())
            return;
        SepaAuftraggeber a;
        a.inhaber = Edit4->text();
        a.iban = eigIBAN;
        a.bic = eigBIC;
        a.glaeubigerId = einstellung(c1_, 82);
        a.bundesland = eigBula;
        // Step 3: one moment for the stamp, the creation time and the execution date.
        a.moment = db::dateTimeOfNumber(routines::jetzt());
        a.faktor = c1_.wf(routines::heute());
        if (const QString fehler = sepaAuftraggeberFehler(a, lastschriften()); !fehler.isEmpty()) {
            ui::showError(fehler);
            return;
        }
        SepaDatei ergebnis;
        {
            const datamodule::WaitCursor warten;
            ergebnis = lastschriften() ? sepaLastschriften(a, auftraege)
                                       : sepaUeberweisungen(a, auftraege);
        }
        QStringList ausgelassen;
        for (const Ausgelassen &x : std::as_const(ergebnis.ausgelassen))
            ausgelassen.append(ausgelassenZeile(x));
        if (ergebnis.inhalt.isEmpty()) {
            coreui::zeigeFehlerprotokoll(u"Fehlerprotokoll"_s, ausgelassen);
            ui::showError(u"Keine der Zahlungen kann in die Datei geschrieben werden."_s);
            return;
        }
        // Steps 5 and 6:
        if (!zahlungsdateiSchreiben(datei, ergebnis.inhalt)) {
            ui::showError(u"Datei konnte nicht erzeugt werden!"_s);
            return;
        }
        // Step 7:
        if (lastschriften()) {
            QList<int> konten;
            for (const Zahlungsauftrag &z : std::as_const(ergebnis.geschrieben))
                konten.append(z.nummer);
            datamodule::setEtoF(c1_, konten);
        }
        ui::showInformation(u"Datei wurde korrekt erzeugt!"_s);
        coreui::zeigeFehlerprotokoll(u"Fehlerprotokoll"_s, ausgelassen);
        // Step 8:
        if (CheckBox1->isChecked())
            drucken(ergebnis.geschrieben);
        // Step 9:
        if (CheckBox3->isChecked()) {
            Zahlungsbuchung daten;
            daten.lastschriften = lastschriften();
            daten.abwicklungskonto = (lastschriften() ? Edit1 : Edit2)->text();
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
        // Step 10:
        eintragMerken(c1_, dateiliste, datei);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

} // namespace zelto::payments
