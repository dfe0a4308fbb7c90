#include "accounts/turnover_print.h"

#include "accounts/account_sheets.h"
#include "accounts/portrait_print.h"
#include "accounts/turnover_overview.h"
#include "core/routines/amounts.h"
#include "core/routines/fiscal_periods.h"
#include "report/report_works.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

constexpr double spaltenbreite = 3.6;
constexpr int spaltenzahl = 5;
constexpr double kastenhoehe = 14.85;
constexpr double zeilenhoehe = 0.4;

// The fiscal year of a month offset, counted 0 (months -36..-25) to 5 (months 25..36).
int jahresindex(int monat)
{
    return monat < 0 ? (monat + 36) / 12 : 3 + (monat - 1) / 12;
}

double wert(const datamodule::TUMSMATRIX &um, int zeile, int monat)
{
    return um[size_t(zeile)][size_t(monat + 36)];
}

class Layout {
public:
    Layout(report::TReportWorks &rw, datamodule::TD_C1 &c1, const Umsatzdruck &d)
        : rw_(rw), c1_(c1), d_(d), kopfzeile_(c1.getkopfzeile()), wjstart_(int(c1.getwjstart()))
    {}

    // The overview of one account. False when the preview is full.
    bool konto(int konto);

private:
    bool kasten(int konto);
    void zeile(double y, const std::array<QString, spaltenzahl> &texte);
    void betragszeile(double y, const QString &label, double soll, double haben, double netto,
                      double saldo);

    report::TReportWorks &rw_;
    datamodule::TD_C1 &c1_;
    const Umsatzdruck &d_;
    const QString kopfzeile_;
    const int wjstart_;
    int kaesten_ = 0; // boxes begun so far
    double pos_ = 0;
};

// Texts end 0.2 inside their column.
void Layout::zeile(double y, const std::array<QString, spaltenzahl> &texte)
{
    for (int i = 0; i < spaltenzahl; ++i) {
        if (texte[size_t(i)].isEmpty())
            continue;
        rw_.GoToXY((i + 1) * spaltenbreite - 0.2 - rw_.GetTextLength(texte[size_t(i)]), y);
        rw_.Print(texte[size_t(i)]);
    }
}

void Layout::betragszeile(double y, const QString &label, double soll, double haben, double netto,
                          double saldo)
{
    const double f = d_.waehrungsfaktor;
    zeile(y, {label, routines::absbetragtext(soll * f), routines::absbetragtext(haben * f),
              routines::saldotext(netto * f), routines::saldotext(saldo * f)});
}

// A box: the top or bottom half of a page (a new page for the top half of every page after the
// first); its frame, the title cells and the column frames; the report header line, the account
// and the column titles. False when it would begin the preview's second page.
bool Layout::kasten(int konto)
{
    const int k = kaesten_ % 2 + 1;
    if (kaesten_ > 0 && k == 1) {
        if (rw_.Destination() == report::dPreview)
            return false;
        rw_.NewPage();
    }
    ++kaesten_;
    const double y1 = (k - 1) * kastenhoehe + 1.1;
    const double breite = spaltenzahl * spaltenbreite;
    rw_.Rectangle(0, y1, breite, y1 + 0.8);
    for (int i = 0; i < spaltenzahl; ++i) {
        rw_.Rectangle(i * spaltenbreite, y1 + 0.8, (i + 1) * spaltenbreite, y1 + 1.2);
        rw_.Rectangle(i * spaltenbreite, y1 + 1.2, (i + 1) * spaltenbreite, y1 + 12.65);
    }
    rw_.FontRegular();
    rw_.GoToXY(0.1, y1 + 0.02);
    rw_.Print(kopfzeile_);
    rw_.GoToXY(0.1, y1 + 0.42);
    rw_.Print(u"Umsätze des Kontos Nr. "_s + QString::number(konto) + u" - "_s +
              c1_.getbezeichnung(konto, 0) + u" (Beträge in "_s + d_.waehrung + u')');
    static const std::array<QString, spaltenzahl> titel = {u"Zeitraum"_s, u"Soll"_s, u"Haben"_s,
                                                           u"Umsatzsaldo"_s, u"Saldo"_s};
    for (int i = 0; i < spaltenzahl; ++i) {
        const QString &t = titel[size_t(i)];
        rw_.GoToXY(i * spaltenbreite + (spaltenbreite - rw_.GetTextLength(t)) / 2, y1 + 0.82);
        rw_.Print(t);
    }
    pos_ = y1 + 1.32;
    return true;
}

// Steps:
//   1. The months: up to the last month reached today; from the earliest previous fiscal year
//      with turnovers (-36, -24, -12), else from the first month of the open year.
//   2. A box; the carried-forward line in bold: "bis " and the month before the first (empty
//      before month 1), the balance before month -36.
//   3. Every month but offset 0, a new box before each third fiscal year counted from the first;
//      after a fiscal year's last month its line in bold with the sums and the year-end balance.
bool Layout::konto(int konto)
{
    // Step 1:
    const int letzter = letzterUmsatzmonat(d_.heute, wjstart_);
    datamodule::TUMSMATRIX um{};
    const int frueh = c1_.makeumsmatrix(konto, umsatzstichtag(wjstart_), um);
    const int erster = frueh < 0 ? 12 * frueh : 1;
    // Step 2:
    if (!kasten(konto))
        return false;
    rw_.FontBold();
    betragszeile(pos_ + 0.02,
                 erster == 1 ? QString()
                             : u"bis "_s + routines::monatsperiode(erster - 1, wjstart_),
                 0, 0, 0, wert(um, 3, 0));
    rw_.FontRegular();
    pos_ += zeilenhoehe;
    // Step 3:
    const int ersterJahr = jahresindex(erster);
    for (int m = erster; m <= letzter; ++m) {
        if (m == 0)
            continue;
        const int jahr = jahresindex(m);
        const bool jahresbeginn = m < 0 ? m % 12 == 0 : (m - 1) % 12 == 0;
        if (jahresbeginn && jahr != ersterJahr && (jahr - ersterJahr) % 2 == 0 && !kasten(konto))
            return false;
        betragszeile(pos_ + 0.02, routines::monatsperiode(m, wjstart_), wert(um, 0, m),
                     wert(um, 1, m), wert(um, 2, m), wert(um, 3, m));
        pos_ += zeilenhoehe;
        const bool jahresende = m < 0 ? (m + 1) % 12 == 0 : m % 12 == 0;
        if (!jahresende)
            continue;
        double soll = 0;
        double haben = 0;
        double netto = 0;
        for (int j = m - 11; j <= m; ++j) {
            soll += wert(um, 0, j);
            haben += wert(um, 1, j);
            netto += wert(um, 2, j);
        }
        const int nummer = m < 0 ? (m + 1) / 12 - 1 : m / 12;
        rw_.FontBold();
        betragszeile(pos_, routines::jahresperiode(nummer, wjstart_), soll, haben, netto,
                     wert(um, 3, m));
        rw_.FontRegular();
        pos_ += zeilenhoehe;
    }
    return true;
}

} // namespace

int letzterUmsatzmonat(int heute, int wjstart)
{
    const int tage = heute - wjstart;
    if (tage > 730)
        return 36;
    if (tage > 365)
        return 24;
    if (tage > 0)
        return 12;
    return -1;
}

// Steps:
//   1. Portrait, centimetres, left margin 2, top margin 0, Arial 8, clear shapes; the title
//      "Umsatzübersichten " with the client's name.
//   2. Every existing account of the selection in turn, until the preview's first page is full.
int umsatzuebersichtenDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1,
                              const Umsatzdruck &druck)
{
    // Step 1:
    hochformatBeginnen(rw, 2, u"Umsatzübersichten "_s + c1.getname1(), 8);
    // Step 2:
    Layout layout(rw, c1, druck);
    int konten = 0;
    for (const int konto : kontenDerAuswahl(c1, druck.konten)) {
        if (!c1.Ktoexists(konto))
            continue;
        ++konten;
        if (!layout.konto(konto))
            break;
    }
    rw.EndDoc();
    return konten;
}

} // namespace zelto::accounts
