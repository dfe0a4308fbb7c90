/*
 * Builds the year's posting entries from the asset plans and the § 15a corrections, and lays them
 * out as a paged list. buchungseintraege reads both sources in date order and merges them; the
 * caller puts the result into a Buchungsliste with the months and texts, and buchungslistedrucken
 * prints it. The month selection filters at printing, not at reading, so the same entries serve
 * for any choice of months. Amounts are kept absolute: the sign in the plan decides which side the
 * ledger account stands on.
 */
#include "assets/posting_list_print.h"

#include "assets/asset_routines.h"
#include "assets/depreciation_module.h"
#include "core/routines/dates.h"
#include "platform/db/rows.h"
#include "report/report_works.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

// A number of 0 or below becomes an empty text, which Liste::spalte leaves unprinted.
Buchungsspalte konto(int nummer)
{
    return {nummer > 0 ? QString::number(nummer) : QString(), false};
}

Buchungsspalte wort(const QString &text)
{
    return {text, true};
}

// The text ends with an open bracket; planeintrag adds the asset number and closes it, so kind 30
// of asset 4 reads "Abgang (4)". An unlisted kind gives an empty text, and the line then carries
// none.
QString planText(int art)
{
    switch (art) {
    case 10:
        return u"Anschaffung oder Herstellung ("_s;
    case 11:
        return u"Nachträgl. Anschaffung oder Herstellung ("_s;
    case 21:
        return u"Sofortabschreibung ("_s;
    case 22:
        return u"Lineare Abschreibung ("_s;
    case 23:
        return u"Degressive Abschreibung ("_s;
    case 24:
    case 25:
        return u"planmäßige Abschreibung ("_s;
    case 30:
        return u"Abgang ("_s;
    case 31:
        return u"Teilweiser Abgang ("_s;
    case 32:
        return u"AfAA ("_s;
    case 33:
        return u"Abschreibung auf den Teilwert ("_s;
    case 34:
        return u"Sonderabschreibung ("_s;
    case 35:
        return u"Zuschreibung ("_s;
    default:
        return {};
    }
}

// The numbers behind the fields are the kinds looked up with getwert. buchungseintraege fills the
// struct by position, so the order of the fields must match the order there.
struct Konten {
    int abgangVerlust = 0; // 19
    int abgangGewinn = 0;  // 20
    int erstattung = 0;    // 21
    int nachzahlung = 0;   // 22
    int steuer = 0;        // 23
};

// The lines of a plan row: the movement itself, then the input tax of an acquisition or the
// proceeds of a disposal.
Buchungseintrag planeintrag(TC1 &c1, const Konten &k, const db::Rows &r)
{
    // The column numbers follow the SELECT in buchungseintraege; a change to one needs the same
    // change in the other.
    const int datum = r.integer(0);
    const int kto = r.integer(1);
    const int fibu = r.integer(2);
    const int art = r.integer(3);
    const double betrag = r.number(4);
    const double davonVSt = r.number(5);
    const double vorsteuer = r.number(6);
    const double davonNA = r.number(7);
    Buchungseintrag e{datum, {}};
    Buchungszeile z;
    // A reduction credits the ledger account and an increase debits it. For a full or partial
    // disposal the debit column names both the loss and the gain account, as in "2310 oder 2315".
    if (betrag <= 0) {
        if ((art >= 21 && art <= 25) || (art >= 32 && art <= 34))
            z.soll = konto(c1.getkonto(kto, art));
        else if (art == 30 || art == 31)
            z.soll = {QString::number(k.abgangVerlust) + u" oder "_s +
                          QString::number(k.abgangGewinn),
                      false};
        z.haben = konto(fibu);
    } else {
        z.soll = konto(fibu);
        if (art == 10 || art == 11)
            z.haben = wort(u"Zahlungskonto"_s);
        else if (art == 35)
            z.haben = konto(c1.getkonto(kto, 35));
    }
    z.betrag = std::abs(betrag);
    const QString text = planText(art);
    if (!text.isEmpty())
        z.text = text + QString::number(kto) + u')';
    e.zeilen.append(z);
    if (art == 10 || art == 11) {
        // This is the deductible part of the input tax: 1900 with 0 non-deductible gives a line of
        // 1900, and nothing is added when all of it is non-deductible.
        if (vorsteuer - davonNA > 0)
            e.zeilen.append({wort(u"Vorsteuerkonto"_s),
                             wort(u"Zahlungskonto"_s),
                             std::abs(vorsteuer - davonNA),
                             {},
                             u"Steuerbuchung"_s});
        // With `davonVSt` set, the non-deductible tax has been capitalised with the asset, so a
        // line of its own would count it twice.
        if (davonVSt == 0 && davonNA > 0)
            e.zeilen.append({wort(u"nicht abziehbare Vorsteuer"_s),
                             wort(u"Zahlungskonto"_s),
                             davonNA,
                             {},
                             u"Steuerbuchung"_s});
    }
    // The amount stays 0 because the plan row holds no sale price; the word "Verkaufserlös" is
    // printed in the amount column instead.
    if (art == 30 || art == 31)
        e.zeilen.append({wort(u"Zahlungskonto"_s), wort(u"Erlöskonto"_s), 0, u"Verkaufserlös"_s,
                         u"Erlös aus dem Abgang von Anlageverögen"_s});
    return e;
}

Buchungseintrag korrektureintrag(const Konten &k, int datum, double summe)
{
    Buchungszeile z;
    // A sum of 0 or below is tax to be repaid: -50 and +20 due on one day give -30, printed as 30
    // from the repayment account to the tax account. A positive sum is a refund and runs from the
    // tax account to the refund account.
    if (summe <= 0) {
        z.soll = konto(k.nachzahlung);
        z.haben = konto(k.steuer);
    } else {
        z.soll = konto(k.steuer);
        z.haben = konto(k.erstattung);
    }
    z.betrag = std::abs(summe);
    z.text = u"Berichtigung der Vorsteuer gem. §15a UStG"_s;
    return {datum, {z}};
}

// Keeps references to the report and the list, so both must outlive it. `y_` is the height of the
// line last printed; kopf resets it and zeile moves it on.
class Liste {
public:
    Liste(report::TReportWorks &rw, const Buchungsliste &l) : rw_(rw), l_(l) {}

    int drucken();

private:
    void kopf(bool neueSeite);
    void spalte(int tab, const Buchungsspalte &s)
    {
        if (s.text.isEmpty())
            return;
        // The size set here stays in force after the call, which is why zeile goes back to 10 pt
        // before it prints the next date.
        rw_.SetFontSize(s.wort ? 7 : 10);
        rw_.GoToXY(0, y_);
        rw_.PrintTab(tab, s.text);
    }
    void zeile(int datum, const Buchungszeile &z);

    report::TReportWorks &rw_;
    const Buchungsliste &l_;
    float y_ = 0;
};

// Steps: 1. tabs cleared, a new page when asked; 2. the header line; 3. the title by the months
// chosen, from the second page on with the page number at the right end of its line; 4. the
// column heads.
void Liste::kopf(bool neueSeite)
{
    // Step 1:
    rw_.ClearTabs();
    if (neueSeite)
        rw_.NewPage();
    // Step 2:
    rw_.SetFont(u"Arial"_s, 14);
    rw_.FontRegular();
    rw_.GoToXY(0, 0);
    rw_.Print(l_.kopfzeile);
    // Step 3:
    rw_.SetFont(u"Arial"_s, 12);
    rw_.FontBold();
    rw_.GoToXY(0, 1.5);
    rw_.Print(monatstitel(u"Buchungsliste"_s, l_.monate, l_.jahr));
    if (rw_.PageNum() > 1) {
        // The right edge is the 21 cm page width less the margins of 1.5 and 1. The tab is cleared
        // again below, as the column tabs are addressed by number and have to start at 1.
        rw_.SetTab(21 - 1.5 - 1, report::jRight);
        rw_.GoToXY(0, 1.5);
        rw_.PrintTab(1, u"Seite "_s + QString::number(rw_.PageNum()));
        rw_.ClearTabs();
    }
    // Step 4:
    y_ = 3;
    rw_.SetFont(u"Arial"_s, 10);
    rw_.FontRegular();
    rw_.SetTab(5, report::jRight);
    rw_.SetTab(9, report::jRight);
    rw_.SetTab(13, report::jRight);
    rw_.SetTab(13.5, report::jLeft);
    rw_.GoToXY(0, y_);
    rw_.Print(u"Datum"_s);
    rw_.PrintTab(1, u"Soll"_s);
    rw_.PrintTab(2, u"Haben"_s);
    rw_.PrintTab(3, u"Betrag("_s + l_.waehrung + u')');
    rw_.PrintTab(4, u"Text"_s);
    y_ = 3.75f;
}

void Liste::zeile(int datum, const Buchungszeile &z)
{
    y_ += 0.5f;
    // Lines run from 4.25 to 25.75 on the first page. On a page break kopf leaves `y_` at 3.75 and
    // the pending line is printed there, so later pages start half a centimetre higher.
    if (y_ >= 26) {
        kopf(true);
    }
    rw_.SetFontSize(10);
    rw_.GoToXY(0, y_);
    rw_.Print(routines::datumtext(datum));
    spalte(1, z.soll);
    spalte(2, z.haben);
    spalte(3, z.betragwort.isEmpty() ? Buchungsspalte{produktbetrag(z.betrag, l_.faktor), false}
                                     : wort(z.betragwort));
    spalte(4, wort(z.text));
}

int Liste::drucken()
{
    rw_.setTitle(u"Buchungsliste "_s + QString::number(l_.jahr) + u' ' + l_.name1);
    rw_.setUnits(report::uMM);
    rw_.setOrientation(report::poPortrait);
    rw_.setLeftMargin(1.5);
    rw_.setTopMargin(1);
    rw_.setRightMargin(1);
    rw_.setBottomMargin(1);
    rw_.StartDoc();
    kopf(false);
    for (const Buchungseintrag &e : l_.eintraege) {
        // The date is tested first because a month taken from an unset date could index outside
        // the array.
        if (e.datum <= 0 || !l_.monate[std::size_t(routines::monatvon(e.datum) - 1)])
            continue;
        for (const Buchungszeile &z : e.zeilen)
            zeile(e.datum, z);
    }
    rw_.EndDoc();
    return rw_.PageTotal();
}

} // namespace

// Steps:
//   1. the standard accounts: disposals at today, § 15a at the start of the fiscal year;
//   2. the correction sums per due date and the plan rows of the year;
//   3. both merged by date, the plan rows first on equal dates.
QList<Buchungseintrag> buchungseintraege(TC1 &c1, int jahr, int startmonat, int heute)
{
    // Step 1:
    const int wjStart = routines::sicheresdatum(jahr, startmonat, 1);
    // Account numbers are stored as floating-point values and are rounded, not cut, to whole
    // numbers.
    const auto wert = [&c1](int datum, int art) {
        return int(std::lround(c1.getwert(datum, art)));
    };
    const Konten k{wert(heute, 19), wert(heute, 20), wert(wjStart, 21), wert(wjStart, 22),
                   wert(wjStart, 23)};
    // Step 2:
    const int von = routines::sicheresdatum(jahr, 1, 1);
    const int bis = routines::sicheresdatum(jahr, 12, 31);
    QList<Buchungseintrag> korrekturen;
    {
        db::Rows r(c1.books(),
                   u"SELECT Korrekturtermin, SUM(Korrektur) FROM Anlp15a WHERE Betrieb = 1"
                   u" AND Korrektur <> 0 AND Korrekturtermin BETWEEN ? AND ?"
                   u" GROUP BY Korrekturtermin ORDER BY Korrekturtermin"_s,
                   QVariantList{von, bis});
        while (r.next())
            korrekturen.append(korrektureintrag(k, r.integer(0), r.number(1)));
    }
    QList<Buchungseintrag> plan;
    {
        // The LEFT JOIN keeps plan rows whose asset has no row in AnlK. Rows with amount 0 are
        // left out here, so the sign test in planeintrag meets real movements.
        db::Rows r(c1.books(),
                   u"SELECT p.Termin, p.KtoNr, a.FiBuKto, p.Art, p.Betrag, p.DavonVSt,"
                   u" p.Vorsteuer, p.DavonNA FROM AnlPlan p LEFT JOIN AnlK a"
                   u" ON a.KtoNr = p.KtoNr AND a.Betrieb = p.Betrieb WHERE p.Betrieb = 1"
                   u" AND p.Termin BETWEEN ? AND ? AND p.Betrag <> 0"
                   u" ORDER BY p.Termin, p.KtoNr"_s,
                   QVariantList{von, bis});
        while (r.next())
            plan.append(planeintrag(c1, k, r));
    }
    // Step 3:
    QList<Buchungseintrag> alle;
    qsizetype i = 0;
    qsizetype j = 0;
    // Both lists are already sorted by date, so comparing their heads is enough. When one list is
    // used up, the rest of the other follows unchanged.
    while (i < plan.size() || j < korrekturen.size()) {
        if (j >= korrekturen.size() || (i < plan.size() && plan[i].datum <= korrekturen[j].datum))
            alle.append(plan[i++]);
        else
            alle.append(korrekturen[j++]);
    }
    return alle;
}

Monatsauswahl monatsklick(Monatsauswahl a, int c)
{
    int erster = 0;
    int letzter = 0;
    for (int m = 1; m <= 12; ++m) {
        if (a[std::size_t(m - 1)]) {
            if (erster == 0)
                erster = m;
            letzter = m;
        }
    }
    if (erster == 0) {
        a.fill(true);
        return a;
    }
    // The cut is the first unselected month that follows a selected one or is the clicked month.
    // Switching 6 off in 1 to 12 cuts at 6 and keeps 1 to 6; switching 1 off in 1 to 9 cuts at 1,
    // before all that remains, and clears the run.
    int schnitt = 0;
    for (int m = 1; m <= 12 && schnitt == 0; ++m) {
        if (!a[std::size_t(m - 1)] && ((m > 1 && a[std::size_t(m - 2)]) || m == c))
            schnitt = m;
    }
    // The range of `c` is tested before it is used as an index. A month just switched on fills
    // every gap between the first and last selected month, whatever the cut.
    const bool gewaehlt = c >= 1 && c <= 12 && a[std::size_t(c - 1)];
    for (int m = erster; m <= letzter; ++m)
        a[std::size_t(m - 1)] = gewaehlt || schnitt == 0 || m <= schnitt;
    return a;
}

QString monatstitel(const QString &wort, const Monatsauswahl &monate, int jahr)
{
    // Just the first and last selected month count; a gap between them would not show in the
    // title.
    int erster = 0;
    int letzter = 0;
    for (int m = 1; m <= 12; ++m) {
        if (monate[std::size_t(m - 1)]) {
            if (erster == 0)
                erster = m;
            letzter = m;
        }
    }
    const QString j = QString::number(jahr);
    if (erster == 0)
        return {};
    QString f;
    QString l;
    monatsnameoderkeine(erster, f);
    monatsnameoderkeine(letzter, l);
    if (erster == 1 && letzter == 12)
        return wort + u" für "_s + j;
    if (erster != letzter)
        return wort + u" für die Monate "_s + f + u" bis "_s + l + u' ' + j;
    return wort + u" für "_s + f + u' ' + j;
}

int buchungslistedrucken(report::TReportWorks &rw, const Buchungsliste &liste)
{
    return Liste(rw, liste).drucken();
}

} // namespace zelto::assets
