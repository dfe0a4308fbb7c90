#include "vat/forms/form_drawing.h"

#include "report/report_works.h"

#include <algorithm>

namespace zelto::vatforms {

using namespace Qt::Literals::StringLiterals;

void seitenraender(report::TReportWorks &rw, double links, double oben)
{
    rw.setUnits(report::uMM);
    rw.setLeftMargin(links);
    rw.setTopMargin(oben);
    rw.setRightMargin(0);
    rw.setBottomMargin(0);
}

bool mitHintergrund(const report::TReportWorks &rw)
{
    return rw.Tag() == 0;
}

void flaeche(report::TReportWorks &rw, const QColor &farbe)
{
    rw.SetPen(farbe, 1, Qt::SolidLine);
    rw.SetBrush(farbe, Qt::SolidPattern);
}

void umriss(report::TReportWorks &rw, int breite)
{
    rw.SetPen(Qt::black, breite, Qt::SolidLine);
    rw.SetBrush(Qt::black, Qt::NoBrush);
}

int stiftbreite(const report::TReportWorks &rw, int breite)
{
    return std::max(1, report::rnd(breite * rw.dotsPerInch().y() / 96.0));
}

void schwarzFlaeche(report::TReportWorks &rw)
{
    rw.SetPen(Qt::black, 1, Qt::SolidLine);
    rw.SetBrush(Qt::black, Qt::SolidPattern);
}

void kasten(report::TReportWorks &rw, double x1, double y1, double x2, double y2)
{
    rw.Rectangle(x1, y1, x2, y2);
}

void linie(report::TReportWorks &rw, double x1, double y1, double x2, double y2)
{
    rw.GoToXY(x1, y1);
    rw.LineTo(x2, y2);
}

void schrift(report::TReportWorks &rw, int groesse, bool fett)
{
    rw.SetFont(u"Arial"_s, groesse);
    if (fett)
        rw.FontBold();
    else
        rw.FontRegular();
}

// Steps:
// 1. the parts between the "*" are printed one after the other, every second one bold unless
//    the line started bold;
// 2. the font style of before.
void text(report::TReportWorks &rw, double x, double y, const QString &zeile)
{
    rw.GoToXY(x, y);
    const bool fettVorher = rw.GetFontBold();
    // Step 1:
    bool fett = fettVorher;
    const QStringList teile = zeile.split(u'*');
    for (qsizetype i = 0; i < teile.size(); ++i) {
        if (i > 0) {
            fett = !fett;
            if (fett)
                rw.FontBold();
            else
                rw.FontRegular();
        }
        if (!teile[i].isEmpty())
            rw.Print(teile[i]);
    }
    // Step 2:
    if (fett != fettVorher) {
        if (fettVorher)
            rw.FontBold();
        else
            rw.FontRegular();
    }
}

void rechtsbuendig(report::TReportWorks &rw, double x, double y, const QString &s)
{
    rw.GoToXY(x - rw.GetTextLength(s), y);
    rw.Print(s);
}

void zentriert(report::TReportWorks &rw, double x, double y, const QString &s)
{
    rw.GoToXY(x - rw.GetTextLength(s) / 2, y);
    rw.Print(s);
}

} // namespace zelto::vatforms
