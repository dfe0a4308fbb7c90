// The account sheet's "Drucken" on both pages and its "Export": each opens its dialog modally
// with what the window shows, its geometry (and, for the sheet print, its layout settings packed
// into `Tag`) restored before and stored after.

#include "accounts/account_sheet_print.h"
#include "accounts/ui/account_sheet_export_dialog.h"
#include "accounts/ui/account_sheet_print_dialog.h"
#include "accounts/ui/account_sheet_window.h"
#include "accounts/ui/turnover_print_dialog.h"
#include "core/ui/window_geometry.h"

#include <QLineEdit>
#include <QPushButton>

namespace zelto::accounts {

int TD_K1::eingegebenesKonto() const
{
    bool ok = false;
    const int konto = Edit1->text().trimmed().toInt(&ok);
    return ok ? konto : 0;
}

// `Tag` is unpacked into the dialog's layout settings before it shows and packed again after.
void TD_K1::kontoblattDrucken()
{
    TD_K3 dialog(this);
    dialog.konto = eingegebenesKonto();
    dialog.vonstring = Edit2->text();
    dialog.bisstring = Edit3->text();
    dialog.ustextra = SpeedButton1->isChecked();
    dialog.erfolgsspalte = SpeedButton3->isChecked();
    dialog.ustspalte = SpeedButton2->isChecked();
    dialog.waehrungsfaktor = waehrungsfaktor;
    dialog.waehrung = waehrung;
    coreui::sset(dialog);
    Kontoblattdruck layout;
    kontoblattdruckAusTag(coreui::formTag(dialog), layout);
    dialog.maxkasten = layout.maxkasten;
    dialog.klein = layout.klein;
    dialog.randMm = layout.randMm;
    dialog.exec();
    layout.maxkasten = dialog.maxkasten;
    layout.klein = dialog.klein;
    layout.randMm = dialog.randMm;
    coreui::setFormTag(dialog, kontoblattdruckTag(layout));
    coreui::sstore(dialog);
}

void TD_K1::umsaetzeDrucken()
{
    TD_K4 dialog(this);
    dialog.konto = eingegebenesKonto();
    dialog.waehrungsfaktor = waehrungsfaktor;
    dialog.waehrung = waehrung;
    coreui::sset(dialog);
    dialog.exec();
    coreui::sstore(dialog);
}

void TD_K1::kontoblattExportieren()
{
    TD_K5 dialog(this);
    dialog.konto = eingegebenesKonto();
    dialog.vonstring = Edit2->text();
    dialog.bisstring = Edit3->text();
    dialog.ustextra = SpeedButton1->isChecked();
    dialog.waehrungsfaktor = waehrungsfaktor;
    dialog.waehrung = waehrung;
    coreui::sset(dialog);
    dialog.exec();
    coreui::sstore(dialog);
}

} // namespace zelto::accounts
