#include "assets/fiscal_years.h"

#include "core/routines/dates.h"

#include <cmath>

namespace zelto::assets {

using routines::jahrvon;
using routines::monatvon;
using routines::sicheresdatum;
using routines::tagvon;

int monatsanfangplus(int n, int datum)
{
    const int monate = jahrvon(datum) * 12 + monatvon(datum) - 1 + n;
    return sicheresdatum(monate / 12, monate % 12 + 1, 1);
}

int ganzeMonate(int von, int bis)
{
    int monate = (jahrvon(bis) - jahrvon(von)) * 12 + monatvon(bis) - monatvon(von);
    if (tagvon(bis) < tagvon(von))
        --monate;
    return monate;
}

Wirtschaftsjahre::Wirtschaftsjahre(int wjstart, int gtstart)
    : m_startmonat(wjstart > 0 ? monatvon(wjstart) : 1), m_wjstart(wjstart), m_gtstart(gtstart)
{}

int Wirtschaftsjahre::spiegeljahr(int datum) const
{
    const int jahr = jahrvon(datum);
    return monatvon(datum) < m_startmonat ? jahr - 1 : jahr;
}

int Wirtschaftsjahre::ErsterTagDesJahres(int datum) const
{
    return sicheresdatum(spiegeljahr(datum), m_startmonat, 1);
}

int Wirtschaftsjahre::LetzterTagDesJahres(int datum) const
{
    return monatsanfangplus(12, ErsterTagDesJahres(datum)) - 1;
}

// After the business's first fiscal year the halves start on the first day of the fiscal year
// and six months later. The first year may be short: its length in months (days / 30, rounded)
// is halved from the first day of the business-start month.
int Wirtschaftsjahre::ErsterTagDesHalbjahres(int datum) const
{
    const int ersterJahresletzter = LetzterTagDesJahres(m_gtstart);
    if (datum > ersterJahresletzter) {
        const int anfang = ErsterTagDesJahres(datum);
        const int zweite = monatsanfangplus(6, anfang);
        return datum >= zweite ? zweite : anfang;
    }
    const int monate = int(std::lround((ersterJahresletzter - m_gtstart) / 30.0));
    const int anfang = routines::monatsanfang(m_gtstart);
    const int zweite = monatsanfangplus(monate / 2, anfang);
    return datum >= zweite ? zweite : anfang;
}

int Wirtschaftsjahre::whichgsj(int datum) const
{
    return spiegeljahr(datum) - spiegeljahr(m_wjstart) + 1;
}

int Wirtschaftsjahre::monatebisjahresende(int datum) const
{
    const int letzter = LetzterTagDesJahres(datum);
    return (jahrvon(letzter) - jahrvon(datum)) * 12 + monatvon(letzter) - monatvon(datum) + 1;
}

} // namespace zelto::assets
