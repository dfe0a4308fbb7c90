#include "euer/asset_list.h"

#include "core/routines/dates.h"
#include "platform/db/db_error.h"
#include "platform/db/rows.h"

#include <QString>
#include <QVariantMap>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

namespace {

// Asset kinds (`wgart`) and balance positions (`bilpos`) of the register.
constexpr int sammelposten = 10;

// The register's assets of row `r` in year `jahr`, as a condition on `anlk a`; its dates are the
// parameters :von and :m1 to :m5 (the first of the month 365, 730 ... days before `von`). Empty
// for a row without assets.
QString auswahl(int r, int jahr)
{
    const auto art = [](const QString &positionen, const QString &arten) -> QString {
        return u"a.BilPos IN ("_s + positionen + u") AND a.WGArt IN ("_s + arten + u')';
    };
    const QString sammel = u"a.WGArt = 10"_s;
    switch (r) {
    case 0:
        return art(u"5"_s, u"4"_s);
    case 1:
        return art(u"5"_s, u"3, 2"_s);
    case 2:
        return art(u"5"_s, u"5"_s);
    case 3:
        return art(u"15"_s, u"4"_s);
    case 4:
        return art(u"15"_s, u"3, 2"_s);
    case 5:
        return jahr < 2010 ? art(u"3"_s, u"6"_s) : art(u"3, 2"_s, u"6, 5"_s);
    case 6:
        return jahr < 2010 ? art(u"2"_s, u"5"_s) : QString();
    case 7:
        return art(u"16"_s, u"1, 0"_s);
    case 8:
        return art(u"17"_s, u"1, 0"_s);
    case 9:
        return art(u"6, 7"_s, u"1, 0"_s);
    case 10:
        return jahr < 2009 ? sammel : sammel + u" AND a.Anschaffungsdatum >= :von"_s;
    case 12:
        return art(u"18, 13, 9, 11"_s, u"8, 9"_s);
    case 13:
        return art(u"10, 12, 14"_s, u"8, 9"_s);
    case 14:
        if (jahr < 2009)
            return {};
        if (jahr == 2009)
            return sammel + u" AND a.Anschaffungsdatum < :von"_s;
        return sammel + u" AND a.Anschaffungsdatum < :von AND a.Anschaffungsdatum >= :m1"_s;
    case 15:
    case 16:
    case 17:
    case 18:
        if (jahr < 2010 || (r == 18 && jahr < 2011))
            return {};
        return sammel + u" AND a.Anschaffungsdatum < :m"_s + QString::number(r - 14) +
               u" AND a.Anschaffungsdatum >= :m"_s + QString::number(r - 13);
    default:
        return {};
    }
}

bool mitSonderabschreibung(int r)
{
    return r == 7 || r == 8 || r == 9 || r == 10 || r >= 14;
}

QVariantMap parameter(const QString &bedingung, int von)
{
    QVariantMap p;
    if (bedingung.contains(u":von"_s))
        p.insert(u"von"_s, von);
    for (int n = 1; n <= 5; ++n) {
        const QString name = u"m"_s + QString::number(n);
        if (bedingung.contains(u':' + name))
            p.insert(name, routines::monatsanfang(von - 365 * n));
    }
    return p;
}

void zeileLesen(db::Database &books, Anlagenverzeichnis &v, int r, const QString &bedingung,
                int von, int bis, int jahr, double wf)
{
    QVariantMap p = parameter(bedingung, von);
    p.insert(u"jahr"_s, jahr);
    db::Rows spiegel(books,
                     u"SELECT s.A_Summe, s.Rest_Vortrag, s.A_Zugang, s.Ab_DiesesJahr, s.Rest"
                     u" FROM anlk a JOIN anlspieg s ON s.KtoNr = a.KtoNr"
                     u" WHERE s.Jahr = :jahr AND "_s +
                         bedingung,
                     p);
    while (spiegel.next()) {
        const double summe = std::abs(spiegel.number(0));
        const double vortrag = std::abs(spiegel.number(1));
        const double zugang = std::abs(spiegel.number(2));
        const double abschreibung = std::abs(spiegel.number(3));
        const double rest = std::abs(spiegel.number(4));
        v.zelle(r, 1) += summe * wf;
        v.zelle(r, 2) += vortrag * wf;
        v.zelle(r, 3) += zugang * wf;
        v.zelle(r, 5) += abschreibung * wf;
        v.zelle(r, 6) += (vortrag + zugang - abschreibung - rest) * wf;
        v.zelle(r, 7) += rest * wf;
    }
    if (!mitSonderabschreibung(r))
        return;
    p.remove(u"jahr"_s);
    p.insert(u"von"_s, von);
    p.insert(u"bis"_s, bis);
    db::Rows plan(books,
                  u"SELECT p.Betrag FROM anlk a JOIN anlplan p ON p.KtoNr = a.KtoNr"
                  u" WHERE p.Art = 34 AND p.Termin >= :von AND p.Termin <= :bis AND "_s +
                      bedingung,
                  p);
    while (plan.next()) {
        const double sonder = std::abs(plan.number(0)) * wf;
        v.zelle(r, 4) += sonder;
        v.zelle(r, 5) -= sonder;
    }
}

} // namespace

bool Anlagenverzeichnis::leer() const
{
    for (double wert : anlvz) {
        if (wert != 0)
            return false;
    }
    return true;
}

// Steps:
//   1. the rows of the year: 0 to 14 before 2010, to 17 in 2010, to 18 from 2011;
//   2. per row the schedule rows of its assets, then (vehicles, office, other movables and the
//      collective items) their special depreciation in the period, moved from column 5 to 4;
//   3. the totals.
std::optional<Anlagenverzeichnis> makeanlvz(db::Database &books, int von, int bis, double wf)
{
    Anlagenverzeichnis v;
    const int jahr = routines::jahrvon(von);
    // Step 1.
    const int letzte = jahr < 2010 ? 14 : jahr == 2010 ? 17 : 18;
    // Step 2.
    try {
        for (int r = 0; r <= letzte; ++r) {
            const QString bedingung = auswahl(r, jahr);
            if (!bedingung.isEmpty())
                zeileLesen(books, v, r, bedingung, von, bis, jahr, wf);
        }
    } catch (const db::DbError &) {
        return std::nullopt;
    }
    // Step 3.
    for (int r : {0, 1, 2})
        v.summen[0] += v.zelle(r, 5);
    for (int r : {7, 8, 9}) {
        v.summen[3] += v.zelle(r, 4);
        v.summen[4] += v.zelle(r, 5);
    }
    for (int r : {10, 14, 15, 16, 17, 18})
        v.summen[5] += v.zelle(r, 5);
    return v;
}

} // namespace zelto::euer
