#include "accounts/standard_chart_print.h"

#include "accounts/standard_chart.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/view_texts.h"
#include "report/report_works.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// Page geometry in centimetres from the margins.
constexpr double seitenende = 25;
constexpr double ersteZeile = 1.2;
constexpr double kopfzeile = 0.7;

class Druck {
public:
    Druck(report::TReportWorks &rw, datamodule::TD_C1 &c1, int kr) : rw_(rw), c1_(c1), kr_(kr) {}

    // A new page (not before the first) with the chart name and the column heads.
    void seitenkopf()
    {
        if (seiten_ > 0)
            rw_.NewPage();
        ++seiten_;
        rw_.SetFont(u"Arial"_s, 12);
        rw_.GoToXY(0, 0);
        rw_.Print(kontenrahmenname(kr_));
        rw_.SetFont(u"Arial"_s, 8);
        rw_.FontBold();
        rw_.GotoY(kopfzeile);
        rw_.PrintTab(1, u"(Kto"_s);
        rw_.PrintTab(2, u"Bezeichnung"_s);
        rw_.PrintTab(3, u"BilPos"_s);
        rw_.PrintTab(4, u"Umsatzsteuerautom.)"_s);
        rw_.FontRegular();
        y_ = ersteZeile;
    }

    // A heading in bold after `vorher` space; a new page when that space ends below `grenze`.
    void ueberschrift(const QString &text, double vorher, double grenze)
    {
        y_ += vorher;
        if (y_ > grenze)
            seitenkopf();
        rw_.GoToXY(0, y_);
        rw_.FontBold();
        rw_.Print(text);
        rw_.FontRegular();
        y_ += 0.6;
    }

    void zeile(const Kontenplanzeile &z, bool vorhanden)
    {
        if (y_ > seitenende)
            seitenkopf();
        rw_.GotoY(y_);
        if (vorhanden)
            rw_.FontBold();
        else
            rw_.FontRegular();
        rw_.PrintTab(1, QString::number(z.nr));
        rw_.PrintTab(3, QString::number(z.position));
        rw_.PrintTab(4, datamodule::umsatzsteuerautomatik(z.ust, z.position));
        double letzte = 0;
        rw_.printwrapped(z.text, 1.7, 10, y_, 0.35, letzte, 26);
        y_ = letzte != 0 ? letzte + 0.05 : y_ + 0.4;
        rw_.FontRegular();
    }

    double y() const { return y_; }

private:
    report::TReportWorks &rw_;
    datamodule::TD_C1 &c1_;
    int kr_;
    int seiten_ = 0;
    double y_ = 0;
};

} // namespace

// Steps:
//   1. portrait, centimetres, margins 1.5 left and 1 top, the chart name as title, four tab
//      stops, Arial 8;
//   2. the page head;
//   3. in number order: a class heading when the class (number div 1000) changes, a group
//      heading when the group (number div 100) changes;
//   4. each row, in bold when the client has the account.
void standardkontenDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1,
                           const std::vector<Kontenplanzeile> &zeilen, int kr, bool nachNummer)
{
    // Step 1.
    rw.setOrientation(report::poPortrait);
    rw.setUnits(report::uMM);
    rw.setLeftMargin(1.5);
    rw.setTopMargin(1);
    rw.setTitle(kontenrahmenname(kr));
    rw.StartDoc();
    rw.ClearTabs();
    rw.SetTab(1.5, report::jRight);
    rw.SetTab(1.7, report::jLeft);
    rw.SetTab(14, report::jRight);
    rw.SetTab(14.2, report::jLeft);
    rw.SetFont(u"Arial"_s, 8);
    Druck druck(rw, c1, kr);
    // Step 2.
    druck.seitenkopf();
    int klasse = -1;
    int gruppe = -1;
    for (const Kontenplanzeile &z : zeilen) {
        // Step 3. The shipped charts number their classes 10 x class.
        if (nachNummer && z.nr / 1000 != klasse) {
            klasse = z.nr / 1000;
            druck.ueberschrift(u"Kontenklasse "_s + QString::number(klasse) + u" - "_s +
                                   c1.getk1text(kr, klasse * 10),
                               0.2, 23);
        }
        if (nachNummer && z.nr / 100 != gruppe) {
            gruppe = z.nr / 100;
            druck.ueberschrift(c1.getk2text(kr, gruppe), 0.1, 24);
        }
        // Step 4.
        druck.zeile(z, c1.Ktoexists(z.nr));
    }
    rw.EndDoc();
}

} // namespace zelto::accounts
