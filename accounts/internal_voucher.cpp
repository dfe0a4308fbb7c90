#include "accounts/internal_voucher.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/query.h"
#include "report/report_works.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

constexpr double zeilenabstand = 0.5;
// A line below this starts a new page.
constexpr double seitenende = 17;

void seitenkopf(report::TReportWorks &rw, const QString &nr, const QString &waehrung)
{
    rw.SetFont(u"Arial"_s, 20);
    rw.GoToXY(0, 0);
    rw.Print(u"Interner Beleg NR. "_s + nr);
    rw.SetFont(u"Arial"_s, 10);
    rw.FontBold();
    rw.GoToXY(0, 1.5);
    const QString titel[] = {u"Soll"_s,
                             u"Haben"_s,
                             u"Betrag ("_s + waehrung + u')',
                             u"Steuer ("_s + waehrung + u')',
                             u"Kostenart"_s,
                             u"Kostenstelle"_s,
                             u"Kommentar"_s};
    for (int tab = 1; tab <= 7; ++tab)
        rw.PrintTab(tab, titel[tab - 1]);
    rw.FontRegular();
}

} // namespace

// Steps:
//   1. The lines of the document number and date, both bound as parameters; none: nothing.
//   2. Landscape, centimetres, margins top 1.5, bottom 0, left 2, right 0, to the printer;
//      Arial 10; four right-aligned tab stops for the accounts and amounts, three left-aligned
//      ones for the cost type, the cost centre and the comment.
//   3. Each line 0.5 below the one before; a line that would lie below 17 begins a page (also
//      the first) with the head, the column titles at 1.5 and the line at 2.1.
//   4. 1.5 below the last line the document date.
int internenBelegDrucken(report::TReportWorks &rw, db::Database &books, const QString &nr,
                         int beldat, const QString &waehrung, double waehrungsfaktor)
{
    // Step 1:
    db::Query q(books, u"SELECT Soll, Haben, Nettobetrag, Steuerbetrag, Erfolgsrechnung,"
                       u" Kommentar, Belegdatum FROM J WHERE Beleg = :nr AND Belegdatum = :datum"
                       u" ORDER BY Zaehler"_s);
    q.setParam(u"nr"_s, nr);
    q.setParam(u"datum"_s, beldat);
    q.open();
    if (q.eof())
        return 0;
    // Step 2:
    rw.setOrientation(report::poLandscape);
    rw.setUnits(report::uMM);
    rw.setTopMargin(1.5);
    rw.setBottomMargin(0);
    rw.setLeftMargin(2);
    rw.setRightMargin(0);
    rw.setTitle(u"Interner Beleg "_s + nr);
    rw.setDestination(report::dPrinter);
    rw.StartDoc();
    rw.SetFont(u"Arial"_s, 10);
    rw.ClearTabs();
    for (double stop : {1.5, 3.5, 6.5, 9.5})
        rw.SetTab(stop, report::jRight);
    for (double stop : {9.8, 13.3, 16.8})
        rw.SetTab(stop, report::jLeft);
    // Step 3:
    double y = seitenende;
    int zeilen = 0;
    int datum = beldat;
    for (; !q.eof(); q.next()) {
        y += zeilenabstand;
        if (y > seitenende) {
            if (zeilen > 0)
                rw.NewPage();
            seitenkopf(rw, nr, waehrung);
            y = 2.1;
        }
        const QString erfolg = q.field(4).asString();
        const QString texte[] = {QString::number(q.field(0).asInteger()),
                                 QString::number(q.field(1).asInteger()),
                                 routines::betragtext(q.field(2).asFloat() * waehrungsfaktor),
                                 routines::betragtext(q.field(3).asFloat() * waehrungsfaktor),
                                 datamodule::TD_C1::getka(erfolg),
                                 datamodule::TD_C1::getks(erfolg),
                                 q.field(5).asString()};
        rw.GoToXY(0, y);
        for (int tab = 1; tab <= 7; ++tab)
            rw.PrintTab(tab, texte[tab - 1]);
        datum = q.field(6).asInteger();
        ++zeilen;
    }
    // Step 4:
    rw.GoToXY(0, y + 1.5);
    rw.Print(routines::datumtext(datum));
    rw.EndDoc();
    return zeilen;
}

} // namespace zelto::accounts
