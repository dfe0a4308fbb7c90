/*
 * Prints the open items as a paged list with up to four sections and two closing sums.
 * `offenePostenListeDrucken` sets up the page, has `Liste` print the first page head and then
 * passes it the sections one by one. Each section runs its own query, prints its rows and returns
 * a signed total, which is added to the receivables or the payables. `Liste` carries the page
 * number and the vertical position from one section to the next, and the page head resets that
 * position and the tabs, so it has to come before any row.
 */
#include "payments/open_item_list_print.h"

#include "core/datamodule/wait_cursor.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/query.h"
#include "report/report_works.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

// Positions in centimetres from the margins.
constexpr double seitenende = 25;
// A section that would start at or below this height moves to a new page, which keeps its title
// from standing alone at the foot.
constexpr double abschnittGrenze = 23;
constexpr double summenGrenze = 24;
// The names start at 1.7 and their box ends at 8, so a width of 6 stays inside the box.
constexpr double namensbreite = 6;
const QString ueberschrift = u"Liste der offenen Posten"_s;

// One section of the list. `bedingung` is SQL placed directly after WHERE, so it must stay fixed
// program text. `mitFaelligkeit` turns on the due date, the reference and the account sub-totals;
// `forderung` picks the closing sum that the total goes to.
struct Abschnitt {
    QString titel;
    QString bedingung;
    bool mitFaelligkeit;
    bool forderung;
};

// Holds references to the report and the data module, so both must outlive it.
class Liste {
public:
    Liste(report::TReportWorks &rw, datamodule::TD_C1 &c1, bool nachFaelligkeit,
          const datamodule::TD_C1::Waehrung &w)
        : rw_(rw), c1_(c1), nachFaelligkeit_(nachFaelligkeit), w_(w)
    {}

    // The page head: the client's header line, the title with the currency, the page number and
    // the boxed column heads; then the data tabs.
    void seitenkopf()
    {
        // StartDoc has already opened the first page; a further one is needed only from the second
        // head on.
        if (seite_ > 0)
            rw_.NewPage();
        ++seite_;
        rw_.FontRegular();
        rw_.SetFont(u"Arial"_s, 14);
        rw_.GoToXY(0, 0);
        rw_.Print(c1_.getkopfzeile());
        rw_.GoToXY(0, 0.7);
        rw_.Print(ueberschrift + u" "_s);
        // Measured while the 14 point font is still set, because the currency note in the smaller
        // font begins 1 to the right of the title's end.
        const double breite = rw_.GetTextLength(ueberschrift);
        rw_.SetFont(u"Arial"_s, 10);
        rw_.GoToXY(breite + 1, 0.8);
        rw_.Print(u" (Beträge in "_s + w_.name + u")"_s);
        rw_.ClearTabs();
        rw_.SetTab(17, report::jRight);
        rw_.PrintTab(1, u"Seite "_s + QString::number(seite_));

        rw_.ClearTabs();
        rw_.SetTab(0.75, report::jCenter);
        rw_.SetTab(1.7, report::jLeft);
        rw_.SetTab(9, report::jCenter);
        rw_.SetTab(11.5, report::jCenter);
        rw_.SetTab(13.2, report::jLeft);
        rw_.GotoY(2.2);
        const QString koepfe[] = {u"Konto"_s, u"Bezeichnung"_s, u"Fällig am"_s, u"Betrag"_s,
                                  u"Referenz"_s};
        for (int i = 0; i < 5; ++i)
            rw_.PrintTab(i + 1, koepfe[i]);
        // Six edges make five boxes: box i reaches from edge i to edge i + 1.
        const double grenzen[] = {0, 1.5, 8, 10, 13, 17};
        for (int i = 0; i < 5; ++i)
            rw_.Rectangle(grenzen[i], 2.1, grenzen[i + 1], 2.7);

        // The rows need other tabs than the column heads: account and amount are right-aligned,
        // each 0.1 short of the edge of its box.
        rw_.ClearTabs();
        rw_.SetTab(1.4, report::jRight);
        rw_.SetTab(1.7, report::jLeft);
        rw_.SetTab(9, report::jCenter);
        rw_.SetTab(12.9, report::jRight);
        rw_.SetTab(13.2, report::jLeft);
        y_ = 3.0;
        rw_.FontRegular();
    }

    // One section; its total in the display currency (signed as stored).
    double abschnitt(const Abschnitt &a, bool erster)
    {
        // Sorting by account first keeps the items of an account together, which the sub-totals
        // rely on. Sorted by due date alone, an account can come up several times, so no
        // sub-totals are printed then.
        db::Query q(
            c1_.books(),
            u"SELECT op.Kunde, k.Bezeichnung, op.Verzug, op.Offen, op.Ref FROM OP op"
            u" JOIN K k ON k.Ktonr = op.Kunde WHERE "_s +
                a.bedingung +
                (nachFaelligkeit_ ? u" ORDER BY op.Verzug"_s : u" ORDER BY op.Kunde, op.Verzug"_s));
        q.open();
        // A section without items leaves no title and no total.
        if (q.isEmpty())
            return 0;
        // Step 3.1:
        if (!erster) {
            y_ += 0.5;
            if (y_ >= abschnittGrenze)
                seitenkopf();
        }
        fett(0, a.titel);
        y_ += 1;
        const bool zwischensummen = a.mitFaelligkeit && !nachFaelligkeit_;
        double gesamt = 0;
        int konto = 0;
        double kontosumme = 0;
        int anzahl = 0;
        bool erste = true;
        for (; !q.eof(); q.next()) {
            // Step 3.2:
            if (y_ >= seitenende)
                seitenkopf();
            const int kunde = q.field(0).asInteger();
            // Each item is converted and rounded before it is added, so the total is the sum of
            // the amounts as printed.
            const double betrag = routines::rundebetrag(2, q.field(3).asFloat() * w_.faktor, 1);
            if (a.mitFaelligkeit) {
                if (!erste && kunde == konto) {
                    kontosumme += betrag;
                    ++anzahl;
                } else {
                    // A new account begins, so the sub-total of the previous one is printed before
                    // its values are overwritten. Items of 50 and 119 for account 10000 give 169
                    // from 2 items once account 10001 appears.
                    if (!erste && zwischensummen)
                        kontosummeDrucken(konto, anzahl, kontosumme);
                    konto = kunde;
                    kontosumme = betrag;
                    anzahl = 1;
                }
            }
            erste = false;
            // Step 3.3:
            rw_.GotoY(y_);
            rw_.PrintTab(1, QString::number(kunde));
            rw_.PrintTab(2, gekuerzt(q.field(1).asString()));
            if (a.mitFaelligkeit) {
                rw_.PrintTab(3, routines::datumtext(q.field(2).asInteger()));
                rw_.PrintTab(5, q.field(4).asString());
            }
            // Payables are stored as negative amounts and shown without the sign; `gesamt` keeps
            // it.
            rw_.PrintTab(4, routines::betragtext(std::abs(betrag)));
            y_ += 0.5;
            gesamt += betrag;
        }
        // Step 3.4:
        if (zwischensummen)
            kontosummeDrucken(konto, anzahl, kontosumme);
        // The last account has no successor to trigger its sub-total, hence the extra call just
        // before this step.
        y_ += 0.2;
        fett(0.2, u"Gesamt"_s);
        rw_.FontBold();
        rw_.PrintTab(4, routines::betragtext(std::abs(gesamt)));
        rw_.FontRegular();
        y_ += 0.5;
        return gesamt;
    }

    // Step 4: the two closing sums, only when they fit.
    void schlusssummen(double forderungen, double verbindlichkeiten)
    {
        // The gap is added first, and the height after it decides. At 24 or more both sums are
        // dropped and no new page is started for them.
        y_ += 1.5;
        if (y_ >= summenGrenze)
            return;
        fett(0.2, u"Summe der Forderungen"_s);
        rw_.FontBold();
        // No absolute value is needed here, as the receivable sections select only items above 0.
        rw_.PrintTab(4, routines::betragtext(forderungen));
        y_ += 0.7;
        fett(0.2, u"Summe der Verbindlichkeiten"_s);
        rw_.FontBold();
        rw_.PrintTab(4, routines::betragtext(std::abs(verbindlichkeiten)));
        rw_.FontRegular();
    }

private:
    // Prints bold text at `x` on the current line and switches back to regular. Callers that want
    // a bold amount on the same line must therefore set bold again.
    void fett(double x, const QString &text)
    {
        rw_.GoToXY(x, y_);
        rw_.FontBold();
        rw_.Print(text);
        rw_.FontRegular();
    }

    void kontosummeDrucken(int konto, int anzahl, double summe)
    {
        // A single item already shows the account's sum in its own row.
        if (anzahl <= 1)
            return;
        if (y_ >= seitenende)
            seitenkopf();
        fett(0.2, u"Summe "_s + QString::number(konto) + u"     "_s + QString::number(anzahl) +
                      u" offene Posten"_s);
        rw_.FontBold();
        rw_.PrintTab(4, routines::betragtext(std::abs(summe)));
        rw_.FontRegular();
        y_ += 0.7;
    }

    // Drops characters from the end until the name fits. The width is measured in the current
    // font, so the font of the rows must be set.
    QString gekuerzt(QString name) const
    {
        while (!name.isEmpty() && rw_.GetTextLength(name) > namensbreite)
            name.chop(1);
        return name;
    }

    report::TReportWorks &rw_;
    datamodule::TD_C1 &c1_;
    bool nachFaelligkeit_;
    datamodule::TD_C1::Waehrung w_;
    // 0 until the first page head is printed.
    int seite_ = 0;
    // Height of the next line to print, counted from the top margin.
    double y_ = 0;
};

} // namespace

// Steps:
//   1. hourglass, title, portrait in centimetres with margins 2 and 1.5, the first page head;
//   2. (the page head, `Liste::seitenkopf`);
//   3. the four sections;
//   4. the closing sums;
//   5. end of the document.
void offenePostenListeDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1, bool nachFaelligkeit,
                              const datamodule::TD_C1::Waehrung &waehrung)
{
    // Step 1:
    const datamodule::WaitCursor warten;
    rw.setTitle(u"Offene-Posten-Liste "_s + c1.getname1());
    rw.setOrientation(report::poPortrait);
    rw.setUnits(report::uMM);
    // The page is set up before StartDoc, which begins the output.
    rw.setLeftMargin(2);
    rw.setTopMargin(1.5);
    rw.StartDoc();
    Liste liste(rw, c1, nachFaelligkeit, waehrung);
    liste.seitenkopf();
    // Step 3:
    const Abschnitt abschnitte[] = {
        {u"Forderungen"_s, u"op.Offen > 0 AND op.Re >= 0"_s, true, true},
        {u"Verbindlichkeiten"_s, u"op.Offen < 0 AND op.Re >= 0"_s, true, false},
        {u"Forderungen aus laufender Verrechnung"_s, u"op.Offen > 0 AND op.Re < 0"_s, false, true},
        {u"Verbindlichkeiten aus laufender Verrechnung"_s, u"op.Offen < 0 AND op.Re < 0"_s, false,
         false},
    };
    // Items with a negative `Re` belong to the running account, and an item of exactly 0 matches
    // none of the four conditions.
    double forderungen = 0;
    double verbindlichkeiten = 0;
    bool erster = true;
    for (const Abschnitt &a : abschnitte) {
        // Totals keep their sign: payables of -200 and -7 add up to -207, and `schlusssummen`
        // prints 207.
        const double summe = liste.abschnitt(a, erster);
        erster = false;
        (a.forderung ? forderungen : verbindlichkeiten) += summe;
    }
    // Step 4:
    liste.schlusssummen(forderungen, verbindlichkeiten);
    // Step 5:
    rw.ClearTabs();
    rw.EndDoc();
}

} // namespace zelto::payments
