#include "core/ui/qt_vat_queries.h"

#include "core/ui/eu_acquisition_dialog.h"
#include "core/ui/reverse_charge_purchase_dialog.h"
#include "core/ui/tax_free_domestic_sale_dialog.h"
#include "core/ui/tax_free_eu_sale_dialog.h"
#include "core/ui/window_geometry.h"

#include <QApplication>

namespace zelto::coreui {

namespace {

// The question belongs to the window the row is typed in: it shows over that window, and the
// keys go back to it when the question closes.
template <typename Dialog> auto fragen(Dialog &dialog)
{
    QWidget *fenster = QApplication::activeWindow();
    if (fenster)
        dialog.setParent(fenster, dialog.windowFlags());
    sset(dialog);
    dialog.exec();
    sstore(dialog);
    // A tool window hands the activation back to nobody when it closes.
    if (fenster)
        fenster->activateWindow();
    return dialog.antwort();
}

} // namespace

datamodule::ErwerbAntwort QtVatQueries::innergemeinschaftlicherErwerb(double standardsatz)
{
    TD_C2 dialog(standardsatz);
    return fragen(dialog);
}

datamodule::Erwerb13bAntwort QtVatQueries::erwerb13b(double standardsatz)
{
    TD_C10 dialog(standardsatz);
    return fragen(dialog);
}

int QtVatQueries::steuerfreierUmsatz()
{
    TD_C4 dialog;
    return fragen(dialog);
}

int QtVatQueries::steuerfreieEuLieferung()
{
    TD_C5 dialog;
    return fragen(dialog);
}

} // namespace zelto::coreui
