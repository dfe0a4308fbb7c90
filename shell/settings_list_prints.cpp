#include "shell/settings_list_prints.h"

#include "platform/db/dataset.h"
#include "report/report_works.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// The view stands still for its grids and returns to its row, however the reading ends.
class Angehalten {
public:
    explicit Angehalten(db::DataSet &view) : view_(view), stelle_(view.bookmark())
    {
        view_.disableControls();
    }
    ~Angehalten()
    {
        view_.gotoBookmark(stelle_);
        view_.enableControls();
    }
    Angehalten(const Angehalten &) = delete;
    Angehalten &operator=(const Angehalten &) = delete;

private:
    db::DataSet &view_;
    db::Bookmark stelle_;
};

} // namespace

QList<QStringList> ansichtszeilen(db::DataSet &view, const QStringList &felder)
{
    QList<QStringList> zeilen;
    const Angehalten angehalten(view);
    for (view.first(); !view.eof(); view.next()) {
        QStringList zeile;
        for (const QString &feld : felder)
            zeile << view.fieldByName(feld).displayText();
        zeilen << zeile;
    }
    return zeilen;
}

namespace {

// Portrait in centimetres, margins 1.5 and 1, no preview.
void seiteEinrichten(report::TReportWorks &rw, const QString &titel)
{
    rw.setOrientation(report::poPortrait);
    rw.setUnits(report::uMM);
    rw.setLeftMargin(1.5);
    rw.setTopMargin(1);
    rw.setTitle(titel);
    rw.StartDoc();
}

QString spalte(const QStringList &zeile, int i)
{
    return zeile.value(i);
}

// One of the two lists: the heading at the top, then 50 rows a page, each under a line, the
// heading repeated on every further page.
void objektliste(report::TReportWorks &rw, const QString &ueberschrift,
                 const QList<QStringList> &zeilen, double ersteZeile)
{
    const auto kopf = [&] {
        rw.SetFont(u"Arial"_s, 10);
        rw.GoToXY(0, 0);
        rw.Print(ueberschrift);
    };
    kopf();
    double y = ersteZeile;
    int aufSeite = 0;
    for (const QStringList &zeile : zeilen) {
        if (aufSeite == 50) {
            rw.NewPage();
            kopf();
            y = ersteZeile;
            aufSeite = 0;
        }
        rw.GoToXY(0, y - 0.05);
        rw.LineTo(18.5, y - 0.05);
        rw.GoToXY(0, y);
        rw.FontBold();
        rw.PrintTab(1, spalte(zeile, 0));
        rw.FontRegular();
        rw.PrintTab(2, spalte(zeile, 1));
        if (zeile.size() > 2)
            rw.PrintTab(3, spalte(zeile, 2));
        y += 0.5;
        ++aufSeite;
    }
}

} // namespace

void textmakrosDrucken(report::TReportWorks &rw, const QString &name1,
                       const QList<QStringList> &makros)
{
    seiteEinrichten(rw, u"Textmakros "_s + name1);
    rw.SetFont(u"Arial"_s, 10);
    rw.GoToXY(0, 0);
    rw.Print(u"Liste der Textbausteine"_s);
    rw.SetFont(u"Arial"_s, 8);
    rw.ClearTabs();
    rw.SetTab(1, report::jLeft);
    double y = 0.7;
    for (const QStringList &makro : makros) {
        rw.GoToXY(0, y);
        rw.FontBold();
        rw.Print(spalte(makro, 0));
        rw.FontRegular();
        rw.PrintTab(1, spalte(makro, 1));
        y += 0.4;
    }
    rw.EndDoc();
}

void erfolgsobjekteDrucken(report::TReportWorks &rw, const QString &name1,
                           const QList<QStringList> &stellen, const QList<QStringList> &arten)
{
    seiteEinrichten(rw, u"Erfolgsstellen und Erfolgsarten "_s + name1);
    rw.setLineWidth(report::lwFine);
    rw.ClearTabs();
    rw.SetTab(1, report::jRight);
    rw.SetTab(1.5, report::jLeft);
    rw.SetTab(16, report::jLeft);
    objektliste(rw, u"Liste der Erfolgsstellen "_s + name1, stellen, 1.0);
    rw.NewPage();
    objektliste(rw, u"Liste der Erfolgsarten "_s + name1, arten, 0.8);
    rw.EndDoc();
}

} // namespace zelto::shell
