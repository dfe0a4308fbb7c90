/*
 * Reads the assets of a fiscal year from the database and lays them out as a ten-column table
 * under a page head that is repeated on each new page. An index into `gliederungen` selects the
 * sort order in `anlagenliste`; its rows travel in `Anlagenlistendruck` to `printliste`, which
 * runs a short-lived `Liste` over them. Inside `Liste` the height `y_` links the two steps: `kopf`
 * sets it to the top of the table and `drucken` moves it down row by row. The tab stops have to be
 * set before the first `kopf`, because heads and rows address their columns by tab number.
 */
#include "assets/asset_list_print.h"

#include "assets/asset_routines.h"
#include "core/routines/dates.h"
#include "platform/db/rows.h"
#include "report/report_works.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

// Kinds 0 to 9 index the table directly, so its order must follow the stored numbers. Kind 10 is
// built separately because its text carries a year; other values leave the column empty.
QString artText(const Listenanlage &a)
{
    static const char16_t *const arten[] = {u"Geringwertiges Wirtschaftsgut",
                                            u"Bewegliches Wirtschaftsgut",
                                            u"Wirtschaftsgebäude",
                                            u"Wohngebäude",
                                            u"Grund und Boden",
                                            u"Immaterielles Wirtschaftsgut",
                                            u"Geschäfts- oder Firmenwert",
                                            u"Anzahlung oder Anlage im Bau",
                                            u"Finanzanlage",
                                            u"Sonstiges"};
    if (a.wgart >= 0 && a.wgart <= 9)
        return QString::fromUtf16(arten[a.wgart]);
    // An acquisition in 2021 gives "GWG (Sammelposten 2021)"; without a date (0) the year is left
    // out and the brackets stay.
    if (a.wgart == 10)
        return u"GWG (Sammelposten "_s +
               (a.anschaffungsdatum > 0 ? QString::number(routines::jahrvon(a.anschaffungsdatum))
                                        : QString()) +
               u')';
    return {};
}

// The method number is the index, so 2 gives "Linear"; a number outside 0 to 5 gives an empty text
// instead of reading past the table.
QString verfahrenText(int verfahren)
{
    static const char16_t *const texte[] = {u"Keine",     u"Sofort",    u"Linear",
                                            u"Degressiv", u"Optimiert", u"Individuell"};
    return verfahren >= 0 && verfahren <= 5 ? QString::fromUtf16(texte[verfahren]) : QString();
}

// Keeps references to the writer and the print data, so both must outlive the object.
class Liste {
public:
    Liste(report::TReportWorks &rw, const Anlagenlistendruck &d) : rw_(rw), d_(d) {}

    int drucken();

private:
    void kopf(bool neueSeite);

    report::TReportWorks &rw_;
    const Anlagenlistendruck &d_;
    double y_ = 0;
};

// Steps: 1. a new page from the second on; 2. the header line; 3. the title with the list's date
// and currency; 4. the column heads with the year under the last two.
void Liste::kopf(bool neueSeite)
{
    // Step 1:
    if (neueSeite)
        rw_.NewPage();
    // Step 2:
    rw_.SetFont(u"Arial"_s, 14);
    rw_.FontRegular();
    rw_.GoToXY(0, 0);
    rw_.Print(d_.kopfzeile);
    // Step 3:
    const QString jahrtext = listenjahrtext(d_.jahr, d_.startmonat);
    // A shifted fiscal year ends in the month before its start month, one calendar year later:
    // year 2023 with start month 4 ends on 31 March 2024.
    const int letzterTag =
        d_.startmonat <= 1
            ? routines::sicheresdatum(d_.jahr, 12, 31)
            : routines::monatsende(routines::sicheresdatum(d_.jahr + 1, d_.startmonat - 1, 1));
    rw_.SetFont(u"Arial"_s, 12);
    rw_.FontBold();
    rw_.GoToXY(0, 1.5);
    rw_.Print(u"Liste der Anlagegüter per "_s +
              (d_.startmonat <= 1 ? jahrtext : routines::datumtext(letzterTag)));
    // Ends the bold type of the title before the currency note that follows on the same line.
    rw_.FontRegular();
    rw_.Print(u"        (Beträge in "_s + d_.waehrung + u')');
    // Step 4:
    rw_.SetFont(u"Arial"_s, 8);
    rw_.GoToXY(0, 3);
    const QStringList koepfe{u"Nummer"_s,       u"Inventarnr."_s,    u"Bezeichnung"_s,
                             u"Kostenstelle"_s, u"Art des WG"_s,     u"Nutzungsdauer"_s,
                             u"Abschreibung"_s, u"hist. A/H-Wert"_s, u"Abschreibung"_s,
                             u"Buchwert per"_s};
    for (int i = 0; i < koepfe.size(); ++i)
        rw_.PrintTab(i + 1, koepfe[i]);
    rw_.GoToXY(0, 3.4);
    if (d_.startmonat <= 1) {
        rw_.PrintTab(9, jahrtext);
        rw_.PrintTab(10, u"Ende "_s + jahrtext);
    } else {
        rw_.PrintTab(9, jahrtext);
        rw_.PrintTab(10, routines::datumtext(letzterTag));
    }
    y_ = 4.25;
}

int Liste::drucken()
{
    rw_.setTitle(u"Anlagenliste "_s + d_.name1);
    rw_.setUnits(report::uMM);
    rw_.setOrientation(report::poLandscape);
    rw_.setLeftMargin(1.5);
    rw_.setTopMargin(1);
    rw_.setRightMargin(1);
    rw_.setBottomMargin(1);
    rw_.StartDoc();
    // Old stops are cleared so that the ten set below are numbered 1 to 10 from left to right,
    // matching the ten heads in `kopf` and the `PrintTab` numbers of the rows.
    rw_.ClearTabs();
    for (double x : {1.5, 3.5})
        rw_.SetTab(x, report::jRight);
    for (double x : {3.8, 7.6, 9.6})
        rw_.SetTab(x, report::jLeft);
    rw_.SetTab(15.4, report::jRight);
    rw_.SetTab(15.7, report::jLeft);
    for (double x : {20.7, 23.7, 26.7})
        rw_.SetTab(x, report::jRight);
    // The first head is printed without a page change and before the loop, so an empty list still
    // gives a page with its head.
    kopf(false);
    for (const Listenanlage &a : d_.anlagen) {
        // The test looks only at where a row starts. Single-line rows advance by 0.4 from 4.25, so
        // the 30th starts at 15.85 and still fits, while the next, at 16.25, opens a new page.
        if (y_ > 16)
            kopf(true);
        rw_.SetFont(u"Arial"_s, 8);
        rw_.GoToXY(0, y_);
        rw_.PrintTab(1, QString::number(a.ktonr));
        rw_.PrintTab(2, a.inventarnr);
        double hoehe = 0.35;
        if (!a.bezeichnung.isEmpty()) {
            // `nach` takes the height reached by the wrapped text. If it comes back 0.7 below
            // `y_`, the next row starts 0.75 lower; a short or empty name keeps the minimum of
            // 0.35.
            double nach = y_;
            rw_.printwrapped(a.bezeichnung, 3.8, 3.6, y_, 0.35, nach, 18);
            hoehe = std::max(hoehe, nach - y_);
        }
        // Wrapping may have moved the print position down, so the remaining columns return to the
        // first line of the row.
        rw_.GoToXY(0, y_);
        rw_.PrintTab(4, a.ks);
        rw_.PrintTab(5, artText(a));
        rw_.PrintTab(6, listennutzungsdauer(a.nutzungsdauer));
        rw_.PrintTab(7, verfahrenText(a.verfahren));
        rw_.PrintTab(8, produktbetrag(a.aSumme, d_.faktor));
        rw_.PrintTab(9, produktbetrag(a.abDiesesJahr, d_.faktor));
        rw_.PrintTab(10, produktbetrag(a.rest, d_.faktor));
        y_ += hoehe + 0.05;
    }
    rw_.EndDoc();
    return rw_.PageTotal();
}

} // namespace

// The position of each text is the `gliederung` value, so this list and `ordnungen` in
// `anlagenliste` must be changed together.
QStringList gliederungen()
{
    return {u"Nummer"_s,
            u"Inventarnummer / (Nummer)"_s,
            u"Kostenstelle / Nummer"_s,
            u"Kostenstelle / Bilanz / Nummer"_s,
            u"Bilanz / Nummer"_s,
            u"FiBu Konto / Nummer"_s};
}

QList<Listenanlage> anlagenliste(db::Database &books, int jahr, bool nurVorhandene, int gliederung)
{
    // The orders are a fixed set of clauses; the year is a bound value.
    static const char16_t *const ordnungen[] = {u"a.KtoNr",           u"a.InventarNr, a.KtoNr",
                                                u"a.KS, a.KtoNr",     u"a.KS, a.Bilpos, a.KtoNr",
                                                u"a.Bilpos, a.KtoNr", u"a.FiBuKto, a.KtoNr"};
    // An index out of range falls back to the order by number.
    const int o = gliederung >= 0 && gliederung <= 5 ? gliederung : 0;
    QList<Listenanlage> liste;
    // The inner join drops assets that have no schedule row for the year, even without
    // `nurVorhandene`. Each order ends in the account number, which settles ties.
    db::Rows r(books,
               u"SELECT a.KtoNr, a.InventarNr, a.Bezeichnung, a.KS, a.WGArt, a.Nutzungsdauer,"
               u" a.Abschreibungsschluessel, s.A_Summe, s.Ab_DiesesJahr, s.Rest,"
               u" a.Anschaffungsdatum FROM AnlK a JOIN AnlSpieg s ON s.Betrieb = a.Betrieb"
               u" AND s.KtoNr = a.KtoNr WHERE a.Betrieb = 1 AND s.Jahr = ?"_s +
                   (nurVorhandene ? u" AND s.A_Summe > 0.0001"_s : QString()) + u" ORDER BY "_s +
                   QString::fromUtf16(ordnungen[o]),
               QVariantList{jahr});
    // The values fill `Listenanlage` by position, so the column order of the query and the field
    // order of the struct must agree.
    while (r.next())
        liste.append({r.integer(0), r.text(1), r.text(2), r.text(3), r.integer(4), r.integer(5),
                      r.integer(6), r.number(7), r.number(8), r.number(9), r.integer(10)});
    return liste;
}

// Halves round up: 18 months give "2 Jahre", 17 give "1 Jahre".
QString listennutzungsdauer(int monate)
{
    if (monate < 12)
        return u"---"_s;
    if (monate > 999)
        return u"unbegrenzt"_s;
    return QString::number(std::lround(monate / 12.0)) + u" Jahre"_s;
}

QString listenjahrtext(int jahr, int startmonat)
{
    return startmonat <= 1 ? QString::number(jahr)
                           : QString::number(jahr) + u'/' + QString::number(jahr + 1);
}

int printliste(report::TReportWorks &rw, const Anlagenlistendruck &druck)
{
    return Liste(rw, druck).drucken();
}

} // namespace zelto::assets
