// `TA1`: the window's menu (see register_window.h). Items of windows that the register does not
// have yet are not shown.

#include "assets/ui/register_window.h"

#include "assets/depreciation_module.h"
#include "assets/ui/asset_prints_menu.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QMenu>
#include <QMenuBar>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

// The menus appear in the bar in the order in which they are added here, with the reports between
// the file and the service menu.
void TA1::baueMenue()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(u"MainMenu1"_s);
    QMenu *datei = MainMenu1->addMenu(u"&Datei"_s);
    datei->setObjectName(u"Datei1"_s);
    QAction *import = datei->addAction(u"Import"_s, this, [] {
        ui::showInformation(u"Diese Funktion ist noch nicht implementiert"_s);
    });
    import->setObjectName(u"Import1"_s);
    QAction *export_ = datei->addAction(u"Export"_s, this, [] {
        ui::showInformation(u"Diese Funktion ist noch nicht implementiert."_s);
    });
    export_->setObjectName(u"Export1"_s);
    datei->addSeparator();
    // Leaves through the dialog's reject(), so the menu item closes the window by the same slot as
    // a rejected dialog.
    datei->addAction(u"Beenden"_s, this, &TA1::reject)->setObjectName(u"Beenden1"_s);

    auswertungenAnhaengen(*MainMenu1, *this);

    QMenu *dienste = MainMenu1->addMenu(u"Dien&ste"_s);
    dienste->setObjectName(u"Dienste1"_s);
    dienste->addAction(u"&Pläne neu erzeugen"_s, this, &TA1::plaeneNeuErzeugen)
        ->setObjectName(u"Plaeneneuerzeugen1"_s);
    dienste->addAction(u"Beträge glätten (€ Umstellung)"_s, this, &TA1::betraegeGlaetten)
        ->setObjectName(u"Betraegeglaetten1"_s);
}

void TA1::plaeneNeuErzeugen()
{
    // The plans are derived from the master data, so pending entries are saved first. This happens
    // before the question: answering "no" keeps the plans but does not undo the saving.
    allesSpeichern();
    if (!ui::confirm(u"Die vorhandenen Bewegungspläne werden gelöscht und aufgrund der Stammdaten "
                     u"neu erzeugt. Wollen Sie das?"_s))
        return;
    try {
        C1->makeanlplan();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    // Also reached after a reported error, so that the display is renewed whatever makeanlplan()
    // had done until then.
    planNeuAnzeigen();
}

void TA1::betraegeGlaetten()
{
    // Pending entries are saved first, so that the smoothing finds them in the data. Unlike the
    // rebuilding of the plans, it starts without a question.
    allesSpeichern();
    try {
        C1->glaetten();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    planNeuAnzeigen();
}

} // namespace zelto::assets
