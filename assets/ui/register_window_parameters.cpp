// `TA1`: the parameter dialogs of the register (see register_window.h): the menu "&Einstellungen"
// with "&Werte...", "&Kontierung..." and "Kosten&arten, Kalkulatorische Konten...", the official
// depreciation table on a double click on the useful life, the E-Bilanz position picked in the
// position viewer, and the posting window "&Buchen..." in "Dien&ste".

#include "accounts/ui/ebilanz_position_viewer.h"
#include "assets/ui/depreciation_table_dialog.h"
#include "assets/ui/posting_window.h"
#include "assets/ui/register_window.h"
#include "assets/ui/standard_accounts_dialog.h"
#include "assets/ui/value_parameters_dialog.h"
#include "core/ui/window_geometry.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

// A dialog of the register: shown modally with its stored geometry, then released.
template <typename Dialog> int zeigen(std::unique_ptr<Dialog> dialog)
{
    coreui::sset(*dialog);
    const int ergebnis = dialog->exec();
    coreui::sstore(*dialog);
    return ergebnis;
}

} // namespace

void TA1::parameterMenues()
{
    // After "&Datei", whatever follows it.
    auto *menue = new QMenu(u"&Einstellungen"_s, MainMenu1);
    menue->setObjectName(u"Einstellungen1"_s);
    const QList<QAction *> oben = MainMenu1->actions();
    QAction *nach = oben.size() > 1 ? oben[1] : nullptr;
    MainMenu1->insertMenu(nach, menue);
    menue
        ->addAction(u"&Werte..."_s, this,
                    [this] {
                        allesSpeichern();
                        zeigen(std::make_unique<TJ1>(this));
                    })
        ->setObjectName(u"Werte1"_s);
    menue
        ->addAction(u"&Kontierung..."_s, this,
                    [this] {
                        allesSpeichern();
                        zeigen(std::make_unique<TA31>(TA31::Art::Kontierung, this));
                    })
        ->setObjectName(u"Kontierung1"_s);
    menue
        ->addAction(u"Kosten&arten, Kalkulatorische Konten..."_s, this,
                    [this] {
                        allesSpeichern();
                        zeigen(std::make_unique<TA31>(TA31::Art::Kalkulation, this));
                    })
        ->setObjectName(u"Kostenarten1"_s);

    // "&Buchen..." first in "Dien&ste".
    if (auto *dienste = MainMenu1->findChild<QMenu *>(u"Dienste1"_s)) {
        auto *buchen = new QAction(u"&Buchen..."_s, dienste);
        buchen->setObjectName(u"Buchen1"_s);
        connect(buchen, &QAction::triggered, this, &TA1::buchen);
        const QList<QAction *> eintraege = dienste->actions();
        dienste->insertAction(eintraege.isEmpty() ? nullptr : eintraege.first(), buchen);
    }
}

void TA1::buchen()
{
    allesSpeichern();
    try {
        zeigen(std::make_unique<TA24>(this));
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// The position the viewer closed with (a double click on it); closing it otherwise keeps the
// asset's position as it was.
void TA1::ebpAuswahl()
{
    db::Table &anlk = b1_.ANLK;
    if (!anlk.active() || anlk.isEmpty())
        return;
    auto fenster = std::make_unique<accounts::Tebpeinst>(this);
    fenster->ComboBox1->setCurrentIndex(5); // "Konten für Anlagegüter"
    fenster->ComboBox1->hide();
    coreui::sset(*fenster);
    const int ergebnis = fenster->exec();
    coreui::sstore(*fenster);
    if (ergebnis != QDialog::Accepted)
        return;
    const QString position =
        fenster->CheckAuswaehlbar->isChecked() ? fenster->Label2->text().left(10) : u"*ungültig*"_s;
    try {
        if (anlk.state() == db::DataSetState::Browse)
            anlk.edit();
        anlk.fieldByName(u"ebp"_s).setAsString(position);
        anlk.post();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

void TA1::nutzungsdauerAusTabelle()
{
    db::Table &anlk = b1_.ANLK;
    if (!anlk.active() || anlk.isEmpty())
        return;
    auto tabelle = std::make_unique<TM1>(this);
    tabelle->Edit1->setText(anlk.fieldByName(u"Bezeichnung"_s).asString());
    tabelle->ahdate = anlk.fieldByName(u"Anschaffungsdatum"_s).asDate();
    TM1 &t = *tabelle;
    coreui::sset(t);
    const int ergebnis = t.exec();
    coreui::sstore(t);
    if (ergebnis != QDialog::Accepted)
        return;
    try {
        if (anlk.state() == db::DataSetState::Browse)
            anlk.edit();
        Nutzungsdauer->setText(QString::number(t.jahre));
        Q_EMIT Nutzungsdauer->editingFinished();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

} // namespace zelto::assets
