#include "core/ui/qt_vat_queries.h"

#include "core/ui/td_c10.h"
#include "core/ui/td_c2.h"
#include "core/ui/td_c4.h"
#include "core/ui/td_c5.h"
#include "core/ui/window_geometry.h"

namespace zelto::coreui {

namespace {

template <typename Dialog> auto fragen(Dialog &dialog)
{
    sset(dialog);
    dialog.exec();
    sstore(dialog);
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
