#include "vat/moss_summary.h"

#include "core/routines/amounts.h"
#include "report/report_works.h"
#include "vat/forms/form_drawing.h"

#include <QStringList>

#include <cmath>

namespace zelto::vat {

using namespace Qt::Literals::StringLiterals;

QString mosslandname(int index, const QString &text)
{
    static const QStringList namen{u"BE Belgien"_s,
                                   u"BG Bulgarien"_s,
                                   u"CZ Tschechische Republik"_s,
                                   u"DK Dänemark"_s,
                                   u"DE Deutschland"_s,
                                   u"EE Estland"_s,
                                   u"EL Griechenland"_s,
                                   u"ES Spanien"_s,
                                   u"FR Frankreich"_s,
                                   u"HR Kroatien"_s,
                                   u"IE Irland"_s,
                                   u"IT Italien"_s,
                                   u"CY Zypern"_s,
                                   u"LV Lettland"_s,
                                   u"LT Litauen"_s,
                                   u"LU Luxemburg"_s,
                                   u"HU Ungarn"_s,
                                   u"MT Malta"_s,
                                   u"NL Niederlande"_s,
                                   u"AT Österreich"_s,
                                   u"PL Polen"_s,
                                   u"PT Portugal"_s,
                                   u"RO Rumänien"_s,
                                   u"SI Slowenien"_s,
                                   u"SK Slowakische Republik"_s,
                                   u"FI Finnland"_s,
                                   u"SE Schweden"_s,
                                   u"UK Vereinigtes Königreich"_s};
    return index >= 1 && index <= namen.size() ? namen[index - 1] : text;
}

namespace {

// A base rounded to cents, then cut to whole units.
double ganzeEinheiten(double basis)
{
    return std::trunc(routines::rundebetrag(2, basis, 1.0));
}

class Mossliste {
public:
    Mossliste(report::TReportWorks &rw, const Mosskopf &kopf) : rw(rw), kopf(kopf) {}

    void drucken(const datamodule::TMossData &daten)
    {
        rw.setUnits(report::uMM);
        rw.setTopMargin(2);
        rw.setBottomMargin(0);
        rw.setLeftMargin(2);
        rw.setRightMargin(0);
        rw.setTitle(u"MOSS Zusammenstellung"_s);
        rw.StartDoc();
        ueberschrift();
        bool eintraege = false;
        double gesamt = 0;
        for (const datamodule::TMossRecord &r : daten) {
            if (r.land == 0)
                continue;
            eintraege = true;
            gesamt += land(r);
        }
        if (std::abs(gesamt) > 0.0001) {
            rw.ClearTabs();
            rw.SetTab(17, report::jRight);
            rw.FontBold();
            rw.GoToXY(0, y + 1);
            rw.Print(u"Steuer gesamt für Steuernummer: "_s + kopf.steuernummer +
                     u",   USt-Id-Nummer: "_s + kopf.ustIdNr);
            rw.PrintTab(1, routines::betragtext(gesamt));
            rw.FontRegular();
        }
        seitenraender(y + 0.5);
        if (!eintraege) {
            y += 2;
            rw.GoToXY(0, y);
            rw.Print(u"Steuernummer: "_s + kopf.steuernummer + u"   USt-Id-Nummer: "_s +
                     kopf.ustIdNr);
            y += 1;
            rw.GoToXY(0, y);
            rw.Print(u"Es ist nichts anzumelden"_s);
        }
        rw.EndDoc();
    }

private:
    report::TReportWorks &rw;
    const Mosskopf &kopf;
    double y = 0;
    static constexpr double schritt = 0.5;

    void linie(double x1, double y1, double x2, double y2)
    {
        rw.GoToXY(x1, y1);
        rw.LineTo(x2, y2);
    }

    void seitenraender(double bis)
    {
        linie(-0.2, -0.2, -0.2, bis);
        linie(17.2, -0.2, 17.2, bis);
    }

    QString zeitraum() const
    {
        if (kopf.quartal >= 13 && kopf.quartal <= 16)
            return u"%1. Quartal %2"_s.arg(kopf.quartal - 12).arg(kopf.jahr);
        return u"Jahr %1"_s.arg(kopf.jahr);
    }

    void ueberschrift()
    {
        rw.SetFont(u"Arial"_s, 14);
        rw.FontBold();
        rw.SetPen(Qt::black, vatforms::stiftbreite(rw, 1), Qt::SolidLine);
        linie(-0.2, -0.2, 17.2, -0.2);
        rw.GoToXY(0, y);
        rw.Print(u"In anderen EU-Ländern zu entrichtende Umsatzsteuer für elektro-"_s);
        y += 0.7;
        rw.GoToXY(0, y);
        rw.Print(u"nische Dienstleistungen an Verbraucher im "_s + zeitraum());
        linie(-0.2, y + 0.6, 17.2, y + 0.6);
        rw.SetFont(u"Arial"_s, 10);
        rw.FontRegular();
    }

    // The block of one member state; its tax.
    double land(const datamodule::TMossRecord &r)
    {
        y += 1;
        if (y > 24) {
            seitenraender(y - 0.4);
            rw.NewPage();
            y = 0.2;
        }
        rw.FontBold();
        rw.GoToXY(0, y);
        rw.Print(mosslandname(r.land));
        linie(0, y + 0.4, 17, y + 0.4);
        for (const double x : {4.35, 8.6, 12.85})
            linie(x, y + 0.4, x, y + 1.4);
        y += schritt;
        for (const double x : {2.0, 4.25, 6.25, 8.5, 10.5, 12.75, 14.75, 17.0})
            rw.SetTab(x, report::jRight);
        const double saetze[] = {r.satz1, r.satz2, r.satz3};
        const double basen[] = {r.bm1, r.bm2, r.bm3};
        const bool sonstige = r.bmsonst != 0;
        rw.GotoY(y);
        for (int n = 0; n < 3; ++n) {
            if (saetze[n] == 0)
                continue;
            rw.PrintTab(2 * n + 1, u"Umsatz"_s);
            rw.PrintTab(2 * n + 2, u"Steuer "_s + routines::zahlkomma(saetze[n]) + u" %"_s);
        }
        if (sonstige)
            rw.PrintTab(8, u"Sonstige Steuersätze"_s);
        rw.FontRegular();
        y += schritt;
        rw.GotoY(y);
        double summe = 0;
        for (int n = 0; n < 3; ++n) {
            if (saetze[n] == 0)
                continue;
            const double basis = ganzeEinheiten(basen[n]);
            const double steuer = basis * saetze[n] / 100;
            summe += steuer;
            rw.PrintTab(2 * n + 1, routines::ganzzahltext(basis));
            rw.PrintTab(2 * n + 2, routines::betragtext(steuer));
        }
        if (sonstige) {
            rw.PrintTab(7, routines::ganzzahltext(ganzeEinheiten(r.bmsonst)));
            rw.PrintTab(8, routines::betragtext(r.stsonst));
        }
        summe += r.stsonst;
        linie(0, y + 0.4, 17, y + 0.4);
        y += schritt;
        rw.GotoY(y);
        rw.FontBold();
        rw.PrintTab(8, routines::betragtext(summe));
        linie(-0.2, y + 0.5, 17.2, y + 0.5);
        rw.FontRegular();
        rw.ClearTabs();
        return summe;
    }
};

} // namespace

void printmoss(report::TReportWorks &rw, const datamodule::TMossData &daten, const Mosskopf &kopf)
{
    Mossliste(rw, kopf).drucken(daten);
}

} // namespace zelto::vat
