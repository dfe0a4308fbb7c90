#include "shell/balance_position_overview.h"

#include "core/datamodule/client_data_module.h"
#include "platform/db/query.h"
#include "report/report_works.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

int bilanzpositionAusSuche(const QString &text)
{
    bool zahl = false;
    const int nummer = text.left(6).leftJustified(6, u'0').toInt(&zahl);
    return zahl ? nummer : 0;
}

QString bilanzabschnitt(int bilpos)
{
    switch (bilpos / 100000) {
    case 1:
        return u"Aktiva"_s;
    case 2:
        return u"Passiva"_s;
    case 3:
        return u"Gewinn- und Verlustrechnung (Betriebsvermögensvergleich)"_s;
    case 4:
        return u"Gewinn- und Verlustrechnung (Vereine)"_s;
    case 5:
        return u"Einnahmeüberschussrechnung"_s;
    default:
        return {};
    }
}

namespace {

// Below this height a page takes no further position.
constexpr double seitenende = 26;
constexpr double textgrenze = 27;
constexpr double zeilenschritt = 0.4;

void seitenkopf(report::TReportWorks &rw, bool ersteSeite, int abschnitt)
{
    if (!ersteSeite)
        rw.NewPage();
    rw.SetFont(u"Arial"_s, 14);
    rw.GoToXY(0, 0);
    rw.Print(u"ZELTO - Liste der Bilanzpositionen"_s);
    rw.GoToXY(0, 1.5);
    rw.Print(bilanzabschnitt(abschnitt * 100000));
    rw.SetFont(u"Arial"_s, 10);
}

} // namespace

// Steps:
//   1. portrait, centimetres, margins 2 and 1.5; a tab per level and the right tab for "ja"/"nein";
//   2. a page header before the first position of a section and when the page is full;
//   3. each position: its number, for a position proper in bold with its disclosure, and its text
//      wrapped; a position without text still takes a line.
void bilanzpositionenDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1)
{
    // Step 1:
    rw.setOrientation(report::poPortrait);
    rw.setUnits(report::uMM);
    rw.setLeftMargin(2);
    rw.setTopMargin(1.5);
    rw.setTitle(u"Bilanzpositionen "_s + c1.getname1());
    rw.StartDoc();
    rw.ClearTabs();
    for (const double tab : {0.0, 0.75, 1.5, 2.25, 3.0})
        rw.SetTab(tab, report::jLeft);
    rw.SetTab(17.5, report::jRight);
    rw.SetFont(u"Arial"_s, 10);

    db::Query q(c1.books(),
                u"SELECT Bilpos, Ebene, Detailausweis, Text FROM BIL ORDER BY Bilpos"_s);
    q.open();
    double y = 50;
    int abschnitt = -1;
    bool ersteSeite = true;
    for (; !q.eof(); q.next()) {
        const int bilpos = q.field(0).asInteger();
        // Step 2:
        if (bilpos / 100000 != abschnitt || y > seitenende) {
            abschnitt = bilpos / 100000;
            seitenkopf(rw, ersteSeite, abschnitt);
            ersteSeite = false;
            y = 2.5;
        }
        // Step 3:
        const bool eigentlich = bilpos % 100 != 0;
        rw.GoToXY(0, y);
        if (eigentlich)
            rw.FontBold();
        rw.PrintTab(std::clamp(q.field(1).asInteger(), 0, 4) + 1, QString::number(bilpos));
        rw.FontRegular();
        if (eigentlich)
            rw.PrintTab(6, q.field(2).asBoolean() ? u"ja"_s : u"nein"_s);
        double unten = y;
        rw.printwrapped(datamodule::rautezuparagraph(q.field(3).asString()), 5, 10, y,
                        zeilenschritt, unten, textgrenze);
        y = std::max(unten, y + zeilenschritt);
    }
    rw.EndDoc();
}

} // namespace zelto::shell
