#include "shell/client_master_data.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

QString elsterSteuernummer(const QString &finanzamt, const QString &steuernummer)
{
    return finanzamt + u'0' + steuernummer.right(8);
}

Datenuebermittler mandantAlsDatenuebermittler(const QString &name1, const QString &name2,
                                              const QString &strasse, const QString &plz,
                                              const QString &ort, const QString &email)
{
    const QString name = name1.trimmed() + u' ' + name2.trimmed();
    return {name.trimmed().left(45), strasse.trimmed().left(30), plz.trimmed().left(12),
            ort.trimmed().left(30), email.trimmed().left(70)};
}

std::optional<QSize> vorschaugroesse(const QString &breite, const QString &hoehe, int hoehe0,
                                     int breite0)
{
    bool okB = false;
    bool okH = false;
    const int b = breite.trimmed().toInt(&okB);
    const int h = hoehe.trimmed().toInt(&okH);
    // Sizes are typed as digits; a negative one is no size either.
    if (!okB || !okH || b < 0 || h <= 0)
        return std::nullopt;
    const double r = double(b) / h;
    // std::nearbyint rounds halves to the even number in the default rounding mode.
    const int gerundet = int(std::nearbyint(r));
    if (r < 3)
        return QSize(gerundet * hoehe0, hoehe0);
    return QSize(breite0, breite0 / gerundet);
}

bool bicLaengeGueltig(const QString &bic)
{
    const qsizetype laenge = bic.trimmed().size();
    return laenge == 8 || laenge == 11;
}

} // namespace zelto::shell
