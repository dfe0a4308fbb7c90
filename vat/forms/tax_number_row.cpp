#include "vat/forms/tax_number_row.h"

namespace zelto::vatforms {

using namespace Qt::Literals::StringLiterals;

int bundesland17(int einstellung)
{
    if (einstellung < 1)
        return 0;
    return einstellung >= 4 ? einstellung + 1 : einstellung;
}

QString zeitraumkennung(int jahr, int zeitraum)
{
    const bool periode = (zeitraum >= 1 && zeitraum <= 12) || (zeitraum >= 41 && zeitraum <= 44);
    const int kennung = (jahr % 100) * 100 + (periode ? zeitraum : jahr / 100);
    return QString::number(kennung).rightJustified(4, u'0');
}

namespace {

// Characters `von` to `bis` of `t`, counted from 1; those beyond its end are left out.
QString teil(const QString &t, int von, int bis)
{
    return t.mid(von - 1, bis - von + 1);
}

} // namespace

QString stnrzeile(const QString &steuernummer, int bundesland, int jahr, int zeitraum)
{
    const QString &t = steuernummer;
    const QString periode = zeitraumkennung(jahr, zeitraum);
    switch (bundesland17(bundesland)) {
    case 1:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 10:
    case 12:
    case 16:
        return u"    11 "_s + u' ' + teil(t, 1, 2) + u' ' + teil(t, 3, 5) + u' ' + teil(t, 6, 10) +
               u"   57   "_s + periode;
    case 2:
    case 5:
    case 9:
    case 13:
    case 14:
    case 15:
    case 17:
        return u"    11 "_s + teil(t, 1, 3) + u' ' + teil(t, 4, 6) + u' ' + teil(t, 7, 11) +
               u"   57   "_s + periode;
    case 11:
        return u"       "_s + teil(t, 1, 3) + u' ' + teil(t, 4, 7) + u' ' + teil(t, 8, 11) +
               u" 215711 "_s + periode;
    default:
        return u"    11 "_s + u"    "_s + periode;
    }
}

} // namespace zelto::vatforms
