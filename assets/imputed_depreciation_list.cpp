/*
 * Turns the KALK rows of a year into postings and prints them as a paged list. kalkzeilen reads
 * the whole year and decides the accounts; the caller puts its rows into a Kalkliste with the
 * months, currency and headings, and kalklistedrucken lays that out. The choice of months takes
 * effect only while printing.
 */
#include "assets/imputed_depreciation_list.h"

#include "assets/asset_routines.h"
#include "assets/depreciation_module.h"
#include "core/routines/dates.h"
#include "platform/db/rows.h"
#include "report/report_works.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

// The account kind under which the contra account is stored; it is the other side of each posting.
constexpr int gegenkontoArt = 107;

// Keeps references to the report and the list, so both must outlive it; y_ carries the height of
// the current row from one row to the next and is set anew by each page head.
class Liste {
public:
    Liste(report::TReportWorks &rw, const Kalkliste &l) : rw_(rw), l_(l) {}

    int drucken();

private:
    void kopf(bool neueSeite);

    report::TReportWorks &rw_;
    const Kalkliste &l_;
    double y_ = 0;
};

// Steps: 1. a new page from the second on; 2. the header line; 3. the title by the months
// chosen, from the second page on with the page number; 4. the column heads.
void Liste::kopf(bool neueSeite)
{
    // Step 1:
    if (neueSeite)
        rw_.NewPage();
    // The tabs are cleared before they are set because this runs again for each page. PrintTab
    // addresses them by their order here, so the first three right-aligned ones carry the accounts
    // and the amount.
    rw_.ClearTabs();
    rw_.SetTab(4, report::jRight);
    rw_.SetTab(7, report::jRight);
    rw_.SetTab(10, report::jRight);
    rw_.SetTab(10.5, report::jLeft);
    rw_.SetTab(13.5, report::jLeft);
    // Step 2:
    rw_.SetFont(u"Arial"_s, 14);
    rw_.FontRegular();
    rw_.GoToXY(0, 0);
    rw_.Print(l_.kopfzeile);
    // Step 3:
    rw_.SetFont(u"Arial"_s, 12);
    rw_.FontBold();
    rw_.GoToXY(0, 1.5);
    rw_.Print(monatstitel(u"Liste der kalkulatorische Buchungen"_s, l_.monate, l_.jahr));
    if (rw_.PageNum() > 1)
        rw_.PrintTab(5, u"Seite "_s + QString::number(rw_.PageNum()));
    // Step 4:
    rw_.SetFont(u"Arial"_s, 10);
    rw_.FontRegular();
    rw_.GoToXY(0, 3);
    rw_.Print(u"Datum"_s);
    rw_.PrintTab(1, u"Soll"_s);
    rw_.PrintTab(2, u"Haben"_s);
    rw_.PrintTab(3, u"Betrag("_s + l_.waehrung + u')');
    rw_.PrintTab(4, u"Art, Stelle"_s);
    rw_.PrintTab(5, u"Text"_s);
    y_ = 3.75;
}

int Liste::drucken()
{
    rw_.setTitle(u"Buchungsliste (kalkulatorisch) "_s + QString::number(l_.jahr) + u' ' + l_.name1);
    rw_.setUnits(report::uMM);
    rw_.setOrientation(report::poPortrait);
    rw_.setLeftMargin(1.5);
    rw_.setTopMargin(1);
    rw_.setRightMargin(1);
    rw_.setBottomMargin(1);
    rw_.StartDoc();
    kopf(false);
    for (const Kalkzeile &z : l_.zeilen) {
        // Months count from 1, the selection from 0. Skipping comes before the height advances, so
        // unselected rows leave no gap.
        if (!l_.monate[std::size_t(routines::monatvon(z.datum) - 1)])
            continue;
        y_ += 0.5;
        // On the first page rows run from 4.25 to 25.75, which makes 44; the next would land on
        // 26.25 and opens a new page first.
        if (y_ >= 26)
            kopf(true);
        // The text column at the end of each row switches to size 7, so the size has to be
        // restored for the next row.
        rw_.SetFontSize(10);
        rw_.GoToXY(0, y_);
        rw_.Print(routines::datumtext(z.datum));
        rw_.PrintTab(1, QString::number(z.soll));
        rw_.PrintTab(2, QString::number(z.haben));
        rw_.PrintTab(3, produktbetrag(z.betrag, l_.faktor));
        rw_.SetFontSize(7);
        rw_.PrintTab(5, z.text);
    }
    rw_.EndDoc();
    return rw_.PageTotal();
}

} // namespace

QList<Kalkzeile> kalkzeilen(TC1 &c1, int jahr, bool detailliert)
{
    const int gegenkonto = c1.getstandardkonto(gegenkontoArt);
    QList<Kalkzeile> zeilen;
    // The month limits keep the later date and the index into the month selection within range.
    db::Rows r(c1.books(),
               u"SELECT Monat, Art, Konto, Betrag FROM KALK WHERE Jahr = ? AND Monat BETWEEN 1"
               u" AND 12 ORDER BY Jahr, Monat, Art, Konto"_s,
               QVariantList{jahr});
    while (r.next()) {
        const int konto = c1.getstandardkonto(r.integer(1));
        const double betrag = r.number(3);
        Kalkzeile z;
        z.datum = routines::monatsende(routines::sicheresdatum(jahr, r.integer(0), 1));
        // Amounts stored as depreciation are negative: -100 debits the kind's account and credits
        // the contra account with 100. A positive amount swaps the two sides, which is why the
        // sign can be dropped afterwards.
        z.soll = betrag <= 0 ? konto : gegenkonto;
        z.haben = betrag <= 0 ? gegenkonto : konto;
        z.betrag = std::abs(betrag);
        // Column Konto holds the asset number, not a ledger account. Without the detailed option
        // rows are not added up here; only the number is left out of the text.
        z.text = detailliert
                     ? u"Kalkulatorische Abschreibung ("_s + QString::number(r.integer(2)) + u')'
                     : u"Kalkulatorische Abschreibung"_s;
        zeilen.append(z);
    }
    return zeilen;
}

int kalklistedrucken(report::TReportWorks &rw, const Kalkliste &liste)
{
    return Liste(rw, liste).drucken();
}

} // namespace zelto::assets
