#include "statements/ui/cost_matrix_print.h"

#include "core/routines/amounts.h"
#include "report/report_works.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::statements {

namespace {

constexpr int spaltenJeBlock = 7;
constexpr double kopfEnde = 3.1;

// Column j (1 to 7) of a block: its heading centred on stop 2j + 1, its values ending at stop
// 2j + 2; the row names at stop 1, the corner text at stop 2.
int werteTab(int j)
{
    return 2 * j + 2;
}
int kopfTab(int j)
{
    return 2 * j + 1;
}

class Matrixseiten {
public:
    Matrixseiten(report::TReportWorks &rw, const Matrixdruck &d) : rw_(rw), d_(d), m_(*d.matrix)
    {
        // The grid's columns after the name column: the used cost centres, then the totals.
        for (int ks : m_.usedks())
            spalten_.append(ks);
        spalten_.append(Kostenmatrix::gesamt);
        zeilen_ = m_.usedka();
        zeilen_.append(Kostenmatrix::gesamt);
    }

    // Steps:
    //   1. orientation by the grid's column count, margins, title;
    //   2. the tab stops;
    //   3. the blocks of seven columns, each from a new page with its heading, every row in each;
    //   4. a row that would run past the page's end goes to the next page under a heading.
    int drucken()
    {
        // Step 1:
        hoch_ = m_.kscount() + 1 < 6;
        rw_.setOrientation(hoch_ ? report::poPortrait : report::poLandscape);
        rw_.setUnits(report::uMM);
        rw_.setLeftMargin(2.0);
        rw_.setTopMargin(1.5);
        rw_.setTitle(u"Erfolgsrechnung "_s + QString::number(d_.jahr) + u" "_s + d_.name1);
        rw_.StartDoc();
        // Step 2:
        rw_.ClearTabs();
        rw_.SetTab(0.3, report::jLeft);
        rw_.SetTab(2.5, report::jCenter);
        for (int j = 0; j < spaltenJeBlock; ++j) {
            rw_.SetTab(6.5 + 3 * j, report::jCenter);
            rw_.SetTab(7.9 + 3 * j, report::jRight);
        }
        // Step 3:
        for (qsizetype anfang = 0; anfang < spalten_.size(); anfang += spaltenJeBlock) {
            block_ = spalten_.mid(anfang, spaltenJeBlock);
            seitenkopf();
            for (int ka : std::as_const(zeilen_)) {
                // Step 4:
                y_ += 0.5;
                if (y_ > (hoch_ ? 27.0 : 18.0)) {
                    seitenkopf();
                }
                zeile(ka);
            }
        }
        y_ += 1.0;
        if (y_ > (hoch_ ? 27.0 : 18.0))
            seitenkopf();
        rw_.GotoY(y_);
        rw_.FontBold();
        rw_.PrintTab(1, ohneZuordnungText(m_));
        rw_.FontRegular();
        rw_.EndDoc();
        return rw_.PageTotal();
    }

private:
    void seitenkopf()
    {
        if (!ersteSeite_)
            rw_.NewPage();
        ersteSeite_ = false;
        rw_.SetFont(u"Arial"_s, 14);
        rw_.FontRegular();
        rw_.GoToXY(0, 0);
        rw_.Print(d_.kopfzeile);
        rw_.GoToXY(0, 0.7);
        rw_.Print(u"Aufstellung der Erfolgsarten und -stellen"_s);
        rw_.SetFont(u"Arial"_s, 11);
        rw_.GoToXY(0, 1.4);
        rw_.Print(u"Zeitraum: "_s + d_.vonText + u" bis "_s + d_.bisText +
                  u"     -     Beträge in "_s + d_.waehrung);
        rw_.SetFont(u"Arial"_s, 10);
        rw_.FontBold();
        rw_.GotoY(2.4);
        rw_.PrintTab(2, u"KA \\ KS "_s);
        for (int j = 0; j < block_.size(); ++j) {
            const int ks = block_[j];
            rw_.PrintTab(kopfTab(j + 1), ks == Kostenmatrix::gesamt
                                             ? u"Gesamt"_s
                                             : d_.namen->stellenKurz.value(ks));
        }
        rw_.FontRegular();
        y_ = kopfEnde;
    }

    void zeile(int ka)
    {
        const bool summenzeile = ka == Kostenmatrix::gesamt;
        rw_.GotoY(y_);
        rw_.FontBold();
        rw_.PrintTab(1, summenzeile ? u"Gesamt"_s : d_.namen->arten.value(ka));
        for (int j = 0; j < block_.size(); ++j) {
            const int ks = block_[j];
            if (summenzeile || ks == Kostenmatrix::gesamt)
                rw_.FontBold();
            else
                rw_.FontRegular();
            rw_.PrintTab(werteTab(j + 1), routines::negbetragtext(m_.wert(ka, ks)));
        }
        rw_.FontRegular();
    }

    report::TReportWorks &rw_;
    const Matrixdruck &d_;
    const Kostenmatrix &m_;
    QList<int> spalten_;
    QList<int> zeilen_;
    QList<int> block_;
    bool hoch_ = true;
    bool ersteSeite_ = true;
    double y_ = kopfEnde;
};

} // namespace

QString ohneZuordnungText(const Kostenmatrix &matrix)
{
    return u"ohne Zuordnung: "_s + routines::negbetragtext(matrix.ohneZuordnung()) +
           u"     Periodenergebnis: "_s + routines::negbetragtext(matrix.ergebnis());
}

int matrixdrucken(report::TReportWorks &rw, const Matrixdruck &druck)
{
    return Matrixseiten(rw, druck).drucken();
}

} // namespace zelto::statements
