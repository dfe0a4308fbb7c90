#include "accounts/portrait_print.h"

#include "report/report_works.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

void hochformatBeginnen(report::TReportWorks &rw, double linkerRand, const QString &titel,
                        int schrift)
{
    rw.setOrientation(report::poPortrait);
    rw.setUnits(report::uMM);
    rw.setLeftMargin(linkerRand);
    rw.setTopMargin(0);
    rw.setTextStyle(report::tsTransparent);
    rw.setTitle(titel);
    rw.StartDoc();
    // The frames are drawn before the texts inside them.
    rw.SetBrush(Qt::white, Qt::NoBrush);
    rw.SetFont(u"Arial"_s, schrift);
}

} // namespace zelto::accounts
