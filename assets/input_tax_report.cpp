/*
 * Sums one calendar year of rows from `Anlp15a` and lays the sums out as a printed page. The same
 * rows are read by two dates, `Termin` for the year's total and `Korrekturtermin` for the months,
 * so the two results can differ. Between reading and printing the caller fills in the currency and
 * the heading texts. Printing does no database access; its month, quarter and year figures all
 * come from `summe`.
 */
#include "assets/input_tax_report.h"

#include "assets/asset_routines.h"
#include "core/routines/dates.h"
#include "platform/db/rows.h"
#include "report/report_works.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

// Months count from 1 while the array counts from 0. Both bounds must lie within 1 to 12, as the
// index is not checked; `von` above `bis` gives 0.
double Vorsteuerbericht::summe(int von, int bis) const
{
    double s = 0;
    for (int m = von; m <= bis; ++m)
        s += monate[std::size_t(m - 1)];
    return s;
}

Vorsteuerbericht vorsteuerberichtLesen(db::Database &books, int jahr)
{
    Vorsteuerbericht b;
    b.jahr = jahr;
    const int erster = routines::sicheresdatum(jahr, 1, 1);
    const int letzter = routines::sicheresdatum(jahr, 12, 31);
    // Period rows fall into this range too, but they are written with `Korrektur` 0 and add
    // nothing.
    db::Rows s(books,
               u"SELECT SUM(Korrektur) FROM Anlp15a WHERE Betrieb = 1 AND Termin BETWEEN ? AND ?"_s,
               QVariantList{erster, letzter});
    if (s.next())
        b.jahressumme = s.number(0);
    // The condition on `Monat` keeps the index below within the twelve elements; a month without a
    // row keeps its initial 0.
    db::Rows m(books,
               u"SELECT Monat, SUM(Korrektur) FROM Anlp15a WHERE Betrieb = 1 AND Korrektur <> 0"
               u" AND Korrekturtermin BETWEEN ? AND ? AND Monat BETWEEN 1 AND 12 GROUP BY Monat"_s,
               QVariantList{erster, letzter});
    while (m.next())
        b.monate[std::size_t(m.integer(0) - 1)] = m.number(1);
    return b;
}

// Steps:
//   1. the document; 2. header line and title;
//   3. the year's correction as an amount to pay (below 0) or to be refunded;
//   4. the months with the quarters on their middle month's line, then the year.
void berichtdrucken(report::TReportWorks &rw, const Vorsteuerbericht &b)
{
    const auto betrag = [&b](double wert) { return betragmiteinheit(b.waehrung, wert * b.faktor); };
    // Step 1:
    rw.setTitle(u"§15a UStG "_s + b.name1);
    rw.setUnits(report::uMM);
    rw.setOrientation(report::poPortrait);
    rw.setLeftMargin(2.5);
    rw.setTopMargin(1);
    rw.setRightMargin(1);
    rw.setBottomMargin(1);
    rw.ClearTabs();
    rw.StartDoc();
    // Step 2:
    const QString jahr = QString::number(b.jahr);
    rw.SetFont(u"Arial"_s, 14);
    rw.GoToXY(0, 0);
    rw.Print(b.kopfzeile);
    rw.SetFont(u"Arial"_s, 12);
    rw.FontBold();
    rw.GoToXY(0, 1.5);
    rw.Print(u"Vorgänge auf Grund des §15a UStG für "_s + jahr);
    // Step 3:
    rw.SetFontSize(10);
    rw.GoToXY(0, 3);
    rw.Print(u"1. Berichtigung der Vorsteuer für das Kalenderjahr "_s + jahr);
    rw.FontRegular();
    rw.GoToXY(0, 3.75);
    // The wording carries the sign, so the amount is printed without it; exactly 0 counts as a
    // refund.
    rw.Print(b.jahressumme < 0 ? u"An den Fiskus nachzuentrichten sind "_s
                               : u"Vom Fiskus zu erstatten sind "_s);
    rw.FontBold();
    rw.Print(betrag(std::abs(b.jahressumme)));
    rw.GoToXY(0, 4.5);
    rw.Print(u"2. Im Kalenderjahr "_s + jahr + u" anzumeldende Vorsteuerberichtigungen"_s);
    // Step 4:
    rw.SetTab(12, report::jRight);
    rw.SetTab(16, report::jRight);
    rw.FontRegular();
    double y = 5.25;
    for (int m = 1; m <= 12; ++m) {
        rw.GoToXY(0, y);
        rw.Print(routines::monatsname(m));
        rw.PrintTab(1, betrag(b.summe(m, m)));
        // Months 2, 5, 8 and 11 pass, so `m - 1` to `m + 1` is a whole quarter and stays within 1
        // to 12.
        if (m % 3 == 2)
            rw.PrintTab(2, betrag(b.summe(m - 1, m + 1)));
        // No step after December: the year's line then stands 0.75 below it, at 5.25 + 11 * 0.5 +
        // 0.75 = 11.5.
        if (m < 12)
            y += 0.5;
    }
    y += 0.75;
    rw.FontBold();
    rw.GoToXY(0, y);
    rw.Print(u"Kalenderjahr"_s);
    rw.PrintTab(1, betrag(b.summe(1, 12)));
    rw.PrintTab(2, betrag(b.summe(1, 12)));
    rw.FontRegular();
    rw.ClearTabs();
    rw.EndDoc();
}

} // namespace zelto::assets
