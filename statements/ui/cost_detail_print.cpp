/*
 * Prints the booking list as a table on ten tab stops, driving the report component it is given
 * from StartDoc to EndDoc. Page, font and stops are set first, because the heading and the row
 * loop both address columns by stop number. The loop keeps its own line position and starts each
 * further page itself, repeating the heading there.
 */
#include "statements/ui/cost_detail_print.h"

#include "report/report_works.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::statements {

namespace {

constexpr int zeilenJeSeite = 50;
constexpr int textlaenge = 23;

void seitenkopf(report::TReportWorks &rw, const QString &ueberschrift)
{
    rw.GoToXY(1, 1);
    rw.Print(u"Einzelaufstellung für "_s + ueberschrift);
    rw.GoToXY(1, 1.8);
    const QStringList titel{u"Bu-Nr."_s,       u"Datum"_s,       u"Beleg"_s,     u"Soll"_s,
                            u"Haben"_s,        u"Nettobetrag"_s, u"Kommentar"_s, u"Schlüssel"_s,
                            u"Effekt.Betr."_s, u"Saldo"_s};
    for (int i = 0; i < titel.size(); ++i)
        rw.PrintTab(i + 1, titel[i]);
}

} // namespace

int listedrucken(report::TReportWorks &rw, const QString &ueberschrift,
                 const std::vector<Nachweiszeile> &liste)
{
    rw.setOrientation(report::poPortrait);
    rw.setUnits(report::uMM);
    rw.setLeftMargin(0);
    rw.setTopMargin(0);
    rw.setRightMargin(0);
    rw.setBottomMargin(0);
    rw.setLineWidth(report::lwFine);
    rw.setTitle(u"Einzelaufstellung"_s);
    rw.StartDoc();
    rw.SetFont(u"Arial"_s, 8);
    rw.FontRegular();
    rw.ClearTabs();
    for (double stop : {2.0, 3.5, 5.0, 6.0, 7.0, 8.8})
        rw.SetTab(stop, report::jRight);
    rw.SetTab(9, report::jLeft);
    rw.SetTab(12.5, report::jLeft);
    rw.SetTab(18.2, report::jRight);
    rw.SetTab(20, report::jRight);
    seitenkopf(rw, ueberschrift);
    double y = 2.3;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        // i counts from 0, so i = 49 is the first to break. A full page then runs from 2.3 to 2.3
        // + 49 * 0.5 = 26.8; a larger step or row count moves that end down.
        if ((i + 1) % zeilenJeSeite == 0) {
            rw.NewPage();
            seitenkopf(rw, ueberschrift);
            y = 2.3;
        }
        QStringList zellen = nachweisZellen(liste[i]);
        // Cells 6 and 7 print at the left-aligned stops 9 and 12.5, where longer text would run
        // into the next column.
        zellen[6] = zellen[6].left(textlaenge);
        zellen[7] = zellen[7].left(textlaenge);
        rw.GotoY(y);
        for (int s = 0; s < zellen.size(); ++s)
            rw.PrintTab(s + 1, zellen[s]);
        y += 0.5;
    }
    rw.EndDoc();
    return rw.PageTotal();
}

} // namespace zelto::statements
