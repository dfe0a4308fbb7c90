// Reading, writing and the actions of the client master-data dialog `TD_V1`; its pages are built
// in client_settings_pages.cpp.

#include "shell/ui/client_settings_dialog.h"

#include "core/datamodule/bank_names.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/legal_forms.h"
#include "core/datamodule/partner_records.h"
#include "core/routines/iban.h"
#include "core/ui/period_edits.h"
#include "core/ui/window_colour.h"
#include "platform/db/table.h"
#include "platform/ui/message_box.h"
#include "shell/client_master_data.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

constexpr int finanzamtNr = 75;
constexpr int bundesland = 35;
constexpr int iln = 26;
constexpr int glaeubigerId = 82;
// Bank 1 and bank 2: IBAN, BIC, account number, bank code, bank's name.
constexpr int iban[] = {39, 79};
constexpr int bic[] = {40, 69};
constexpr int konto[] = {36, 76};
constexpr int blz[] = {37, 77};
constexpr int bankname[] = {38, 78};
const QString sepaBeschreibung[] = {u"Bank1 SepaL"_s, u"Bank2 SepaL"_s};
const QString hauptsitzBeschreibung[] = {u"Bank1 Bula Hauptsitz"_s, u"Bank2 Bula Hauptsitz"_s};
constexpr int hauptsitzNr[] = {84, 87};
constexpr int sepaNr[] = {85, 88};

constexpr int zeilenGesellschafter = 14;
constexpr int zeilenMutter = 7;

constexpr int steuernummer = 28;

QString ziffernVon(const QString &text)
{
    QString ziffern;
    for (const QChar c : text) {
        if (c.isDigit())
            ziffern += c;
    }
    return ziffern;
}

// The first row of the tax number holds its digits in `textb`, the form that the forms and the
// filings read, and the text as typed ("27/815/08151") in `texta`, which this dialog shows as
// long as its digits are the stored ones.
QString steuernummerZeigen(datamodule::TD_C1 &c1, const QString &gespeichert)
{
    db::Table &emd = c1.EMD;
    emd.setIndexName(u"idxPrimaryKey"_s);
    if (!emd.findKey({steuernummer}))
        return gespeichert;
    const QString getippt = emd.fieldByName(u"texta"_s).asString();
    return ziffernVon(getippt) == gespeichert ? getippt : gespeichert;
}

void steuernummerSpeichern(datamodule::TD_C1 &c1, const QString &getippt,
                           const QString &beschreibung)
{
    c1.seteinstellung(steuernummer, 0, ziffernVon(getippt), beschreibung);
    db::Table &emd = c1.EMD;
    emd.setIndexName(u"idxPrimaryKey"_s);
    if (getippt == ziffernVon(getippt) || !emd.findKey({steuernummer}))
        return;
    emd.edit();
    emd.fieldByName(u"texta"_s).setValue(getippt);
    emd.post();
}

QString datumOderLeer(const QLineEdit *edit)
{
    return coreui::datumAusText(edit->text()) ? edit->text() : QString();
}

} // namespace

TD_V1::TD_V1(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_V1"_s);
    setWindowTitle(u"Einstellungen für den Mandanten"_s);
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    // Every page can be reached at a glance, however small the window was left.
    PageControl1->setUsesScrollButtons(false);
    PageControl1->addTab(adressSeite(), u"Adressdaten"_s);
    PageControl1->addTab(bankSeite(), u"Bankverbindungen"_s);
    PageControl1->addTab(finanzamtSeite(), u"Finanzamt, StB"_s);
    PageControl1->addTab(datevSeite(), u"Datev-Schnittstelle"_s);
    PageControl1->addTab(gesellschafterSeite(), u"Gesellschafter"_s);
    PageControl1->addTab(mutterSeite(), u"Konzernmutter"_s);
    layout->addWidget(PageControl1);
    auto *knoepfe = new QDialogButtonBox(this);
    QPushButton *ok = knoepfe->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    ok->setObjectName(u"BitBtn1"_s);
    ok->setDefault(true);
    layout->addWidget(knoepfe);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QLabel *TD_V1::vorschau(int nummer) const
{
    return bilder_.value(nummer).vorschau;
}

int TD_V1::gruppe() const
{
    return gruppe_;
}

// Showing: the window colour, the pages of the legal form, every setting, the pictures, partner 1
// (partnerships) and the parent company (partnerships and corporations).
void TD_V1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    coreui::applyFensterfarbe(*this);
    gruppe_ = datamodule::rechtsformgruppe(datamodule::D_C1->getgsform());
    PageControl1->setTabVisible(Gesellschafter, gruppe_ == 2);
    PageControl1->setTabVisible(Konzernmutter, gruppe_ != 1 && gruppe_ != 4);
    laden();
}

void TD_V1::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        speichern();
}

void TD_V1::laden()
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    for (auto it = felder_.cbegin(); it != felder_.cend(); ++it) {
        QString wert = it.key() == datamodule::businessIdNumber
                           ? datamodule::readBusinessId(c1.books())
                           : c1.geteinstellungstr(it.key(), 0, 0);
        if (it.key() == steuernummer)
            wert = steuernummerZeigen(c1, wert);
        it->edit->setText(wert);
        it->edit->setModified(false);
    }
    const int land = c1.geteinstellung(bundesland, 0);
    ComboBox35->setCurrentIndex(land >= 1 && land <= 16 ? land - 1 : -1);
    for (int bank = 0; bank < 2; ++bank) {
        QComboBox *sitz = hauptsitz_.value(hauptsitzNr[bank]);
        const QString code = c1.geteinstellungstr(hauptsitzNr[bank], 0, 0).trimmed();
        int index = 0;
        for (int i = 1; !code.isEmpty() && i < sitz->count(); ++i) {
            if (sitz->itemText(i).startsWith(code + u' '))
                index = i;
        }
        sitz->setCurrentIndex(index);
        sepa_.value(sepaNr[bank])
            ->setChecked(c1.geteinstellungstr(sepaNr[bank], 0, 0) == u"TRUE"_s);
    }
    for (auto it = bilder_.begin(); it != bilder_.end(); ++it) {
        it->bild = QImage();
        it->neu = false;
        c1.geteinstellunggraphic(it.key(), 0, it->bild);
        it->vorschau->setPixmap(QPixmap::fromImage(it->bild));
        vorschauAnpassen(it.key());
    }
    if (gruppe_ == 2)
        gesellschafterLaden(UpDown1->value());
    if (gruppe_ == 2 || gruppe_ == 3)
        mutterLaden();
}

// Hiding: every text setting into the first row of its number (the office number only with four
// digits), the state and the banks' lists and flags, an empty "(ILN)", new pictures, then the
// partner and parent records.
void TD_V1::speichern()
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    for (auto it = felder_.cbegin(); it != felder_.cend(); ++it) {
        const QString text = it->edit->text();
        if (it.key() == datamodule::businessIdNumber) {
            datamodule::writeBusinessId(c1.books(), text);
            continue;
        }
        if (it.key() == steuernummer) {
            steuernummerSpeichern(c1, text.trimmed(), it->beschreibung);
            continue;
        }
        if (it.key() == finanzamtNr) {
            bool zahl = false;
            text.toInt(&zahl);
            if (text.size() != 4 || !zahl)
                continue;
        }
        c1.seteinstellung(it.key(), 0, text, it->beschreibung);
    }
    c1.seteinstellung(bundesland, 0, QString::number(ComboBox35->currentIndex() + 1),
                      u"Bundesland"_s);
    for (int bank = 0; bank < 2; ++bank) {
        c1.seteinstellung(hauptsitzNr[bank], 0,
                          hauptsitz_.value(hauptsitzNr[bank])->currentText().left(2).trimmed(),
                          hauptsitzBeschreibung[bank]);
        c1.seteinstellung(sepaNr[bank], 0,
                          sepa_.value(sepaNr[bank])->isChecked() ? u"TRUE"_s : u"FALSE"_s,
                          sepaBeschreibung[bank]);
    }
    c1.seteinstellung(iln, 0, QString(), u"(ILN)"_s);
    for (auto it = bilder_.cbegin(); it != bilder_.cend(); ++it) {
        if (it->neu)
            c1.seteinstellungGraphic(it.key(), 0, it->bild, it->beschreibung);
    }
    if (gruppe_ == 2)
        gesellschafterSchreiben();
    if (gruppe_ == 2 || gruppe_ == 3)
        mutterSchreiben();
}

// Loading partner n: no record gives empty fields, a full liability and a private holding; a
// record of fewer than 4 lines the same with both numerators at 50 (the denominators keep what
// they show); otherwise the lines as far as the record has them.
void TD_V1::gesellschafterLaden(int n)
{
    if (gruppe_ != 2 || !datamodule::D_C1)
        return;
    const std::optional<QStringList> zeilen =
        datamodule::readPartnerRecord(datamodule::D_C1->books(), n);
    laden_ = true;
    if (!zeilen || zeilen->size() < 4) {
        for (int zeile : {0, 1, 2, 3, 4, 5, 12, 13})
            gFelder_[zeile]->clear();
        GStatus->button(0)->setChecked(true);
        GArt->button(0)->setChecked(true);
        const QString zaehler = zeilen ? u"50"_s : QString();
        gFelder_[8]->setText(zaehler);
        gFelder_[10]->setText(zaehler);
        if (!zeilen) {
            gFelder_[9]->clear();
            gFelder_[11]->clear();
        }
    } else {
        for (int zeile = 0; zeile < zeilenGesellschafter; ++zeile) {
            if (QLineEdit *edit = gFelder_.value(zeile))
                edit->setText(zeilen->value(zeile));
        }
        GStatus->button(zeilen->value(6) == u"1"_s ? 1 : 0)->setChecked(true);
        bool zahl = false;
        const int art = zeilen->value(7).toInt(&zahl);
        GArt->button(zahl && art >= 0 && art <= 3 ? art : 0)->setChecked(true);
    }
    laden_ = false;
}

QStringList TD_V1::gesellschafterZeilen() const
{
    QStringList zeilen;
    for (int zeile = 0; zeile < zeilenGesellschafter; ++zeile) {
        if (zeile <= 1)
            zeilen << datumOderLeer(gFelder_[zeile]);
        else if (zeile == 6)
            zeilen << QString::number(std::max(0, GStatus->checkedId()));
        else if (zeile == 7)
            zeilen << QString::number(std::max(0, GArt->checkedId()));
        else
            zeilen << gFelder_[zeile]->text();
    }
    return zeilen;
}

void TD_V1::gesellschafterSchreiben()
{
    if (laden_ || gruppe_ != 2 || !datamodule::D_C1)
        return;
    datamodule::writePartnerRecord(datamodule::D_C1->books(), UpDown1->value(),
                                   gesellschafterZeilen());
}

void TD_V1::mutterLaden()
{
    const std::optional<QStringList> zeilen =
        datamodule::readParentRecord(datamodule::D_C1->books());
    laden_ = true;
    for (int zeile = 0; zeile < zeilenMutter; ++zeile)
        mFelder_[zeile]->setText(zeilen && zeilen->size() >= zeilenMutter ? zeilen->value(zeile)
                                                                          : QString());
    laden_ = false;
}

// A parent company that has no record and no data gets no empty record.
void TD_V1::mutterSchreiben()
{
    db::Database &books = datamodule::D_C1->books();
    QStringList zeilen;
    bool daten = false;
    for (int zeile = 0; zeile < zeilenMutter; ++zeile) {
        zeilen << (zeile <= 1 ? datumOderLeer(mFelder_[zeile]) : mFelder_[zeile]->text());
        daten = daten || !zeilen.constLast().isEmpty();
    }
    if (daten || datamodule::readParentRecord(books))
        datamodule::writeParentRecord(books, zeilen);
}

// "Datei...": a bitmap or PNG file into the preview; it is stored when the dialog closes.
void TD_V1::bildLaden(int nummer)
{
    const std::optional<QString> datei =
        ui::openFileName({u"Öffnen"_s, QString(), u"Bitmaps (*.bmp);;PNG-Bilder (*.png)"_s});
    if (!datei)
        return;
    QImage bild;
    if (!bild.load(*datei)) {
        ui::showWarning(u"Die Datei \"%1\" enthält kein lesbares Bild."_s.arg(*datei));
        return;
    }
    Bild &b = bilder_[nummer];
    b.bild = bild;
    b.neu = true;
    b.vorschau->setPixmap(QPixmap::fromImage(bild));
}

void TD_V1::vorschauAnpassen(int nummer)
{
    if (!bilder_.contains(nummer))
        return;
    const Bild &b = bilder_[nummer];
    if (const std::optional<QSize> groesse =
            vorschaugroesse(b.breite->text(), b.hoehe->text(), b.hoehe0, b.breite0))
        b.vorschau->setFixedSize(*groesse);
}

// A double-click on IBAN, BIC, account holder or ledger account of a bank.
bool TD_V1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched->property("bank").isValid()) {
        bankdatenErgaenzen(watched->property("bank").toInt() - 1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Only when account number and bank code give a German IBAN; a name the bank-code file does
// not know leaves the one typed.
void TD_V1::bankdatenErgaenzen(int bank)
{
    const QString kontonummer = feld(konto[bank])->text();
    const QString bankleitzahl = feld(blz[bank])->text();
    if (kontonummer.isEmpty() || bankleitzahl.isEmpty())
        return;
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    const QString neueIban = c1.getibanfromkonto(bankleitzahl, kontonummer);
    if (neueIban.isEmpty())
        return;
    feld(iban[bank])->setText(neueIban);
    feld(bic[bank])->setText(c1.getbicfromblz(bankleitzahl));
    if (const QString name = datamodule::bankName(bankleitzahl); !name.isEmpty())
        feld(bankname[bank])->setText(name);
}

void TD_V1::datenuebermittlerUebernehmen()
{
    const Datenuebermittler d =
        mandantAlsDatenuebermittler(feld(64)->text(), feld(65)->text(), feld(66)->text(),
                                    feld(67)->text(), feld(68)->text(), feld(24)->text());
    feld(101)->setText(d.name);
    feld(102)->setText(d.strasse);
    feld(104)->setText(d.plz);
    feld(105)->setText(d.ort);
    feld(106)->setText(d.email);
}

// Leaving a field the user changed: identifiers that fail their check, an office number that is
// not four digits and a text that is no date are reported; nothing typed is lost.
void TD_V1::feldVerlassen(QLineEdit *edit)
{
    if (!edit->isModified())
        return;
    edit->setModified(false);
    for (int bank = 0; bank < 2; ++bank) {
        if (edit == feld(konto[bank]) || edit == feld(blz[bank]))
            bankdatenErgaenzen(bank);
    }
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return;
    for (int bank = 0; bank < 2; ++bank) {
        if (edit == feld(iban[bank]) && !routines::isValidIban(text))
            ui::showWarning(
                u"Die IBAN der Bankverbindung (%1) ist nicht gültig: Länge, Aufbau "
                u"oder Prüfziffern stimmen nicht. Bitte prüfen Sie die Eingabe."_s.arg(bank + 1));
        if (edit == feld(bic[bank]) && !bicLaengeGueltig(text))
            ui::showWarning(u"Der BIC der Bankverbindung (%1) muss 8 oder 11 Zeichen lang "
                            u"sein. Bitte prüfen Sie die Eingabe."_s.arg(bank + 1));
    }
    if (edit == feld(glaeubigerId) && !routines::isValidCreditorId(text))
        ui::showWarning(u"Die Gläubiger-Identifikationsnummer ist nicht gültig: Aufbau oder "
                        u"Prüfziffern stimmen nicht. Bitte prüfen Sie die Eingabe."_s);
    if (edit == feld(finanzamtNr) && text.size() != 4)
        ui::showWarning(u"Die Finanzamtsnummer muss vierstellig sein. Eine kürzere Nummer wird "
                        u"nicht gespeichert."_s);
    if ((gFelder_.mid(0, 2).contains(edit) || mFelder_.mid(0, 2).contains(edit)) &&
        !coreui::datumAusText(text))
        ui::showWarning(coreui::keinDatumText(edit->text()) +
                        u" Ein Datum, das keines ist, wird nicht gespeichert."_s);
}

} // namespace zelto::shell
