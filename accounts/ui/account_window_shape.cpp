// Reshaping the account maintenance window by the kind of the account shown, and the values of
// the current row in its controls.

#include "accounts/ui/account_window.h"

#include "accounts/ui/account_address_tab.h"
#include "accounts/ui/account_result_tab.h"

#include "core/datamodule/account_opening.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/client_selection.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/legal_forms.h"
#include "core/ui/main_window_extensions.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabWidget>

#include <span>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// The lists show their codes in this order.
constexpr int ustvorgabeCodes[] = {0, 1, 2, 4, 5, 3};
constexpr int landstatusCodes[] = {0, 1, 4, 2, 3};

int stelle(std::span<const int> codes, int code)
{
    for (size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] == code)
            return int(i);
    }
    return -1;
}

bool dreiPositionen(int kontoart)
{
    return kontoart == 1 || kontoart == 3 || kontoart == 4;
}

} // namespace

int TD_I1::angezeigteNummer() const
{
    db::Table &k = K();
    if (!k.active() || (k.isEmpty() && k.state() != db::DataSetState::Insert))
        return ktonr;
    return k.fieldByName(u"Ktonr"_s).asInteger();
}

int TD_I1::aktuelleKontoart() const
{
    return Kontoart->currentIndex();
}

// Reshaping:
//   1. not while one runs, the window is hidden or closed, or the client not fully open; a set
//      `automatik` swallows this one;
//   2. the number shown (or the preset one);
//   3. controls enabled for it: without an account only "Einrichten";
//   4. the position lists for the kind, the tab shaped by the kind;
//   5. the values of the row;
//   6. summary accounts and VAT automatic for the kind.
void TD_I1::umformen(int kontoart)
{
    // Step 1.
    if (ed1 || !isVisible())
        return;
    if (automatik_) {
        automatik_ = false;
        return;
    }
    if (closed || !datamodule::hasClientSelection() || !datamodule::clientSelection().openfertig())
        return;
    const QScopedValueRollback laeuft(ed1, true);
    try {
        // Step 2 and 3.
        const int nr = angezeigteNummer();
        freigeben(nr);
        if (nr == -1)
            return;
        // Step 4.
        const int art = kontoart >= 0 ? kontoart : K().fieldByName(u"Ktoart"_s).asInteger();
        positionslistenFuellen(art);
        nachArtFormen(art);
        // Step 5 and 6.
        werteZeigen(art);
        zweiteSeiteFuellen(art);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// An empty account table can only be given a first account; "Löschen" only for an account
// without turnover since 1990 and without any journal row (a later one, or one of a kind whose
// turnover is not kept, included) that is neither 9000 nor 9999.
void TD_I1::freigeben(int nr)
{
    const bool konto = nr != -1;
    for (QWidget *w : std::initializer_list<QWidget *>{PageControl1, Navigator, Liste, Loeschen})
        w->setEnabled(konto);
    Einrichten->setEnabled(true);
    if (konto && K().state() == db::DataSetState::Browse)
        Loeschen->setEnabled(nr != 9000 && nr != 9999 && !datamodule::D_C1->wasusedext(nr) &&
                             !datamodule::D_C1->books()
                                  .selectValue(u"SELECT 1 FROM J WHERE Soll = :k OR Haben = :k OR"
                                               " UStSollkonto = :k OR USthabenkonto = :k"
                                               " LIMIT 1"_s,
                                               QVariantMap{{u"k"_s, nr}})
                                  .isValid());
    else if (konto)
        Loeschen->setEnabled(false);
}

void TD_I1::positionslistenFuellen(int kontoart)
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    const auto fuellen = [&](QComboBox *box, QList<int> &werte, int seite, const QString &feld) {
        QList<datamodule::TD_C1::BilposItem> liste;
        c1.getbilposlist(kontoart, seite, &liste);
        box->clear();
        werte.clear();
        for (const auto &eintrag : liste) {
            box->addItem(eintrag.text);
            werte << eintrag.bilpos.value;
        }
        box->setCurrentIndex(int(werte.indexOf(K().fieldByName(feld).asInteger())));
    };
    fuellen(AktivBilpos, aktivWerte_, 1, u"Aktivbilpos"_s);
    if (dreiPositionen(kontoart))
        fuellen(PassivBilpos, passivWerte_, 2, u"Passivbilpos"_s);
}

// The tab by kind: positions, summary accounts, calculation, VAT group and the second tab.
void TD_I1::nachArtFormen(int kontoart)
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    UStIDNrLabel->hide();
    UStIDNr->hide();
    EULand->hide();
    const bool drei = dreiPositionen(kontoart);
    Bilanzpositionen->setTitle(drei ? u"Bilanzpositionen"_s : u"Bilanzposition"_s);
    EBilanzpositionen->setTitle(drei ? u"E-Bilanzpositionen"_s : u"E-Bilanzposition"_s);
    PassivBilpos->setVisible(drei);
    NewPassivBilpos->setVisible(drei);
    NewPassivButton->setVisible(drei);
    Aktiv->setVisible(drei || kontoart == 5);
    Passiv->setVisible(drei || kontoart == 5);
    const bool sonder = kontoart == 0 || kontoart == 6;
    for (QGroupBox *g : {Abrechnung, Umsatzsteuer, Export})
        g->setEnabled(!sonder);
    Vkto->setEnabled(kontoart >= 2 && kontoart <= 5);
    VktoLabel->setVisible(kontoart != 1);
    Vkto->setVisible(kontoart != 1);
    Kalkulation->setEnabled(kontoart == 2);
    // Kinds 0 and 6 have no VAT settings of their own and no second tab.
    UstvorgabeLabel->setVisible(kontoart == 2);
    Ustvorgabe->setVisible(kontoart == 2);
    LandstatusLabel->setVisible(kontoart == 3 || kontoart == 4);
    Landstatus->setVisible(kontoart == 3 || kontoart == 4);
    static const QString zweiteSeite[] = {QString(),
                                          QString(),
                                          u"Angaben Erfolgskonto"_s,
                                          u"Angaben Kontokorrentkonto"_s,
                                          u"Angaben Darlehen"_s,
                                          u"Angaben Anlagenkonto"_s,
                                          QString()};
    const QString titel = kontoart >= 0 && kontoart <= 6 ? zweiteSeite[kontoart] : QString();
    PageControl1->setTabText(1, titel);
    PageControl1->setTabVisible(1, !titel.isEmpty());
    // E-Bilanz positions and flags only for standard charts of accrual clients.
    const bool ebilanz = !sonder && c1.getkr() != 13 && !c1.isEA();
    EBilanzpositionen->setEnabled(ebilanz);
    Verbunden->setVisible(ebilanz);
    Gesellschafter->setVisible(ebilanz);
    if (!ebilanz) {
        PartnerLabel->hide();
        Partner->hide();
    }
}

void TD_I1::werteZeigen(int kontoart)
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    db::Table &k = K();
    const auto wert = [&k](const QString &feld) -> db::Field & { return k.fieldByName(feld); };
    Kontonummer->setText(QString::number(wert(u"Ktonr"_s).asInteger()));
    Bezeichnung->setText(wert(u"Bezeichnung"_s).asString());
    Matchcode->setText(wert(u"Matchcode"_s).asString());
    Klasse->setText(QString::number(wert(u"Klasse"_s).asInteger()));
    Kontoart->setCurrentIndex(kontoart);
    // "passiv" when the position in force is the passive one of a three-position kind.
    const int bilpos = wert(u"Bilpos"_s).asInteger();
    const bool passiv = wert(u"Passivbilpos"_s).asInteger() == bilpos && dreiPositionen(kontoart) &&
                        bilpos > 200000;
    (passiv ? Passiv : Aktiv)->setChecked(true);
    const auto ebilanz = [&](const QString &feld) {
        const QString bp = wert(feld).asString();
        return bp.isEmpty() ? QString() : c1.getbilposterse(bp);
    };
    NewAktivBilpos->setText(ebilanz(u"NewAktivbilpos"_s));
    NewPassivBilpos->setText(ebilanz(u"NewPassivbilpos"_s));
    const int flag = wert(u"BilposFlag"_s).asInteger();
    Verbunden->setChecked((flag & 0xFFFF) == 1);
    Gesellschafter->setChecked((flag & 0xFFFF) == 2);
    partnerlisteFuellen();
    // Summary accounts.
    const int isvkto = wert(u"Isvkto"_s).asInteger();
    Isvkto->setCurrentIndex(isvkto >= 2 && isvkto <= 5 ? isvkto - 1 : 0);
    Isvkto->setEnabled(kontoart == 1 || kontoart == 2);
    QStringList vktoListe;
    c1.getvktolist(kontoart, isvkto != 0, vktoListe);
    Vkto->clear();
    Vkto->addItems(vktoListe);
    const int vkto = wert(u"Vkto"_s).asInteger();
    Vkto->setCurrentIndex(0);
    for (int i = 1; i < vktoListe.size(); ++i) {
        if (vktoListe[i].section(u' ', 0, 0).toInt() == vkto)
            Vkto->setCurrentIndex(i);
    }
    Kalkulation->setCurrentIndex(wert(u"Kalkulation"_s).asInteger());
    // VAT.
    QList<datamodule::TD_C1::UstArtChoice> ustarten;
    c1.getustartlist(kontoart, ustarten);
    Ustart->clear();
    ustartWerte_.clear();
    for (const auto &u : ustarten) {
        Ustart->addItem(u.text);
        ustartWerte_ << u.wert;
    }
    Ustart->setCurrentIndex(int(ustartWerte_.indexOf(wert(u"Ustart"_s).asInteger())));
    Ustvorgabe->setCurrentIndex(stelle(ustvorgabeCodes, wert(u"Ustvorgabe"_s).asInteger()));
    Landstatus->setCurrentIndex(stelle(landstatusCodes, wert(u"Landstatus"_s).asInteger()));
    UStIDNr->setText(wert(u"Ustidnr"_s).asString());
    const QString land = wert(u"Ustidnr"_s).asString();
    EULand->setCurrentIndex(0);
    for (int i = 1; i < EULand->count(); ++i) {
        if (!land.isEmpty() && EULand->itemText(i).startsWith(land + u' '))
            EULand->setCurrentIndex(i);
    }
    if (kontoart == 3 || kontoart == 4)
        ustGruppeZeigen();
    Datev->setText(wert(u"Datev"_s).asString());
    Xwert->setText(QString::number(wert(u"Xwert"_s).asInteger()));
    Ywert->setText(QString::number(wert(u"Ywert"_s).asInteger()));
}

// "USt-IdNr." for an EU account taxed abroad free of VAT; the EU country for status 4.
void TD_I1::ustGruppeZeigen()
{
    const bool zugelassen = Ustart->currentText() == u"Zugelassen"_s;
    const bool idnr = zugelassen && Landstatus->currentText() == u"EU (steuerfrei)"_s;
    const bool land = zugelassen && Landstatus->currentText() == u"EU (im EU-Land steuerpfl.)"_s;
    UStIDNrLabel->setVisible(idnr);
    UStIDNr->setVisible(idnr);
    EULand->setVisible(land);
}

// "0 Entfällt", then for a partnership every partner record with more than seven lines.
void TD_I1::partnerlisteFuellen()
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    Partner->clear();
    Partner->addItem(u"0 Entfällt"_s);
    if (datamodule::rechtsformgruppe(c1.getgsform()) == 2) {
        db::Query q(c1.books(), u"SELECT Art, TextB FROM EMD WHERE Art > 500 AND Art < 800"
                                u" ORDER BY Art"_s);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const QStringList zeilen =
                q.fieldByName(u"TextB"_s).asString().remove(u'\r').split(u'\n');
            if (zeilen.size() <= 7)
                continue;
            Partner->addItem(QString::number(q.fieldByName(u"Art"_s).asInteger() - 500) + u' ' +
                             (zeilen[6] == u"0"_s ? u"VH "_s : u"TH "_s) + zeilen[2]);
        }
    }
    const int partner = K().fieldByName(u"BilposFlag"_s).asInteger() >> 16;
    Partner->setCurrentIndex(-1);
    for (int i = 0; i < Partner->count(); ++i) {
        if (Partner->itemText(i).section(u' ', 0, 0).toInt() == partner)
            Partner->setCurrentIndex(i);
    }
    PartnerLabel->setVisible(Gesellschafter->isChecked() && Gesellschafter->isVisible());
    Partner->setVisible(Gesellschafter->isChecked() && Gesellschafter->isVisible());
}

// Either position list or "aktiv"/"passiv": the positions of the lists and the one in force.
void TD_I1::positionGewaehlt()
{
    if (ed1)
        return;
    const int art = aktuelleKontoart();
    const int a = AktivBilpos->currentIndex();
    const int p = PassivBilpos->currentIndex();
    if (a >= 0 && a < aktivWerte_.size())
        schreiben(u"Aktivbilpos"_s, aktivWerte_[a]);
    if (dreiPositionen(art) && p >= 0 && p < passivWerte_.size())
        schreiben(u"Passivbilpos"_s, passivWerte_[p]);
    const bool passiv = Passiv->isChecked() && art != 2 && art != 5;
    db::Table &k = K();
    schreiben(u"Bilpos"_s,
              k.fieldByName(passiv ? u"Passivbilpos"_s : u"Aktivbilpos"_s).asInteger());
}

void TD_I1::zweiteSeiteFuellen(int kontoart)
{
    db::Table &k = K();
    if (kontoart == 3 || kontoart == 4) {
        TabSheet2->setCurrentWidget(Adresse);
        const QScopedValueRollback fuellen(setip, true);
        Adresse->decodedata(k.fieldByName(u"Data"_s).asString(),
                            kontoart == 3 ? AddressBlock::BankAndMandate : AddressBlock::Loan,
                            k.fieldByName(u"Ktonr"_s).asInteger());
    } else if (kontoart == 2) {
        TabSheet2->setCurrentWidget(Erfolg);
        const QScopedValueRollback fuellen(setip, true);
        Erfolg->setinhalte(k.fieldByName(u"Kostenstelle"_s).asString(),
                           k.fieldByName(u"Data"_s).asString());
    } else {
        TabSheet2->setCurrentIndex(TabSheet2->count() - 1);
        Anlagenverwaltung->setVisible(bool(coreui::assetRegisterOpener()));
    }
}

void TD_I1::kontoartGewaehlt(int index)
{
    if (ed1 || index < 0 || index == K().fieldByName(u"Ktoart"_s).asInteger())
        return;
    schreiben(u"Ktoart"_s, index);
    // A customer or supplier lets the revenue or expense account booked against it decide the
    // VAT; "Nicht zugelassen" would drop the tax of every sale and purchase without a word.
    if (index == datamodule::kontoart::kontokorrent &&
        K().fieldByName(u"Ustart"_s).asInteger() == 0)
        schreiben(u"Ustart"_s, 1);
    umformen(index);
}

} // namespace zelto::accounts
