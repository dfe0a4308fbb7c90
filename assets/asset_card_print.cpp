/*
 * Reads fixed assets from the books into card structures and prints them as paged cards.
 * anlagennummern() lists the accounts, anlagenkarte() builds one card with its amounts already
 * formatted as text, and anlagenkartedrucken() passes finished cards to Karte for the layout. The
 * printing half needs no database; the two halves meet only in the card structures, whose rows
 * must arrive in the order the queries give them.
 */
#include "assets/asset_card_print.h"

#include "assets/asset_routines.h"
#include "assets/asset_texts.h"
#include "core/routines/dates.h"
#include "platform/db/rows.h"
#include "report/report_works.h"

#include <QMap>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

using report::jLeft;
using report::jRight;

// Each name serves twice: as the word beside a section's first row and after "..." when the
// section runs on to a new page.
const QString abschnittAenderungen = u"Änderungen"_s;
const QString abschnittBewegungen = u"Bewegungen"_s;
const QString abschnittPlan = u"Plan"_s;
const QString abschnittKorrekturen = u"Steuerberichtigung §15a UStG"_s;

QString kartenart(int art)
{
    switch (art) {
    case 10:
        return u"Anschaffung/ Herstellung"_s;
    case 11:
        return u"Nachträgliche Ansch./Herst."_s;
    default:
        return planartstr(art);
    }
}

// wf returns the factor and fills in the currency name valid on that date. It is called in a
// statement of its own because the order in which function arguments are evaluated is not fixed,
// and the name could be read before it is set.
QString amDatum(const Waehrungsfaktor &wf, int datum, double betrag)
{
    QString name;
    const double faktor = wf(datum, name);
    return betragmiteinheit(name, betrag * faktor);
}

// Lays out one print job. y_ is the line position shared by the methods: they print at it and move
// it on, and kopf() resets it for each card and page. The writer and the print data are held by
// reference and must outlive the object.
class Karte {
public:
    Karte(report::TReportWorks &rw, const Kartendruck &d) : rw_(rw), d_(d) {}

    int drucken();

private:
    // Stops 1 and 2 are left-aligned for dates and texts, 3 and 4 right-aligned so that amounts
    // line up by their last digit.
    void tabs()
    {
        rw_.ClearTabs();
        rw_.SetTab(7, jLeft);
        rw_.SetTab(8.8, jLeft);
        rw_.SetTab(15, jRight);
        rw_.SetTab(18, jRight);
    }
    void schrift(int groesse, bool fett = false)
    {
        rw_.SetFont(u"Arial"_s, groesse);
        fett ? rw_.FontBold() : rw_.FontRegular();
    }
    // Does not move y_, so a label and the tab() calls after it share one line.
    void links(const QString &text)
    {
        rw_.GoToXY(0, y_);
        rw_.Print(text);
    }
    void tab(int n, const QString &text)
    {
        rw_.GoToXY(0, y_);
        rw_.PrintTab(n, text);
    }
    // A master line: label at x 0, value at tab 1, then y + dy.
    void stamm(const QString &label, const QString &wert, double dy = 0.5)
    {
        links(label);
        tab(1, wert);
        y_ += dy;
    }
    // Takes its own height and leaves y_ alone. It prints at stop 4, so tabs() must have run
    // before.
    void seitennummer(double y)
    {
        rw_.GoToXY(0, y);
        rw_.PrintTab(4, u"Seite "_s + QString::number(rw_.PageNum()));
    }
    void kopf(bool neueSeite, bool fortsetzung, const QString &abschnitt);
    // Moves on after a line has been printed, then breaks the page: from 25.8 a step of 0.5 gives
    // 26.3, over the limit, and the next line goes to 1.5 on a new page. A position of exactly 26
    // is still used.
    void zeilenvorschub(const QString &abschnitt, double dy)
    {
        y_ += dy;
        if (y_ > 26)
            kopf(true, true, abschnitt);
    }
    void stammdaten(const Anlagenkarte &k);
    void aenderungen(const Anlagenkarte &k);
    void bewegungen(const Anlagenkarte &k);
    void korrekturen(const Anlagenkarte &k);

    report::TReportWorks &rw_;
    const Kartendruck &d_;
    // Set by drucken() before kopf() is called, which reads the account number through it for the
    // title.
    const Anlagenkarte *karte_ = nullptr;
    double y_ = 0;
};

// Steps: 1. a new page when asked; 2. a continuation page: "..." and the section at 1.5, the page
// number at the top right; 3. otherwise the header line and the card's title, the page number
// from the second page on; 4. 10 pt regular at the line position.
void Karte::kopf(bool neueSeite, bool fortsetzung, const QString &abschnitt)
{
    // Step 1:
    if (neueSeite)
        rw_.NewPage();
    // The section word is printed at the same height as the row that follows, so a continued page
    // begins like the section itself, with the word on the left and values from stop 1.
    if (fortsetzung) {
        // Step 2:
        y_ = 1.5;
        schrift(10);
        links(u"..."_s + abschnitt);
        seitennummer(0.5);
    } else {
        // Step 3:
        schrift(14);
        rw_.GoToXY(0, 0);
        rw_.Print(d_.kopfzeile);
        schrift(12, true);
        rw_.GoToXY(0, 1.5);
        rw_.Print(d_.alle ? u"Anlagenverzeichnis"_s
                          : u"Anlagenkarte für Konto "_s + QString::number(karte_->ktonr));
        y_ = 2.5;
        if (neueSeite) {
            schrift(10);
            seitennummer(1);
        }
    }
    // Step 4:
    schrift(10);
    rw_.GoToXY(0, y_);
}

// Has no page check of its own: it starts at 2.5 on a fresh page, and with every optional line
// present it ends at 11, well above the limit of 26.
void Karte::stammdaten(const Anlagenkarte &k)
{
    tabs();
    schrift(10);
    // The title names the account only when a single card is printed; in the full register it has
    // to stand here.
    if (d_.alle)
        stamm(u"Konto"_s, QString::number(k.ktonr));
    stamm(u"Art"_s, wgartstr(k.wgart));
    stamm(u"Bezeichnung"_s, k.bezeichnung);
    stamm(u"Inventarnummer"_s, k.inventarnr);
    if (!k.standort.isEmpty())
        stamm(u"Standort"_s, k.standort);
    if (!k.hersteller.isEmpty())
        stamm(u"Hersteller"_s, k.hersteller);
    y_ += 0.25;
    stamm(u"Anschaffungsdatum"_s, routines::datumtext(k.anschaffungsdatum));
    if (k.fertig > 0)
        stamm(u"Herstellungsdatum"_s, routines::datumtext(k.fertig));
    if (k.bauantrag > 0 && (k.wgart == 2 || k.wgart == 3))
        stamm(u"Datum des Bauantrags"_s, routines::datumtext(k.bauantrag));
    static const QList<int> genutzt{1, 2, 3, 5, 6, 9};
    if (k.nutzbeginn > 0 && genutzt.contains(k.wgart))
        stamm(u"Beginn der betrieblichen Nutzung"_s, routines::datumtext(k.nutzbeginn));
    stamm(u"Betriebsgewöhnliche Nutzungsdauer"_s, kartennutzungsdauer(k.nutzungsdauer), 0.75);
    // The step of 0 keeps y_ on the cost line, so the optional input tax line can go 0.5 below it.
    // The 0.75 afterwards applies with or without that line.
    stamm(u"Anschaffungs- oder Herstellungskosten"_s, k.anschaffungskosten, 0);
    if (!k.aktivierteVorsteuer.isEmpty()) {
        y_ += 0.5;
        tab(1, u"  (davon sind "_s + k.aktivierteVorsteuer + u" aktivierte Vorsteuern)"_s);
    }
    y_ += 0.75;
    stamm(u"Abschreibungsverfahren"_s, abschrstr(k.verfahren));
    if (k.verfahren >= 2 && k.verfahren <= 4)
        stamm(u"Beginn der Abschreibung"_s, beginnstr(k.abschrbeginn));
    y_ += 0.25;
}

void Karte::aenderungen(const Anlagenkarte &k)
{
    if (k.aenderungen.isEmpty())
        return;
    links(abschnittAenderungen);
    for (const Kartenaenderung &a : k.aenderungen) {
        tab(1, routines::datumtext(a.datum));
        tab(2, a.text);
        zeilenvorschub(abschnittAenderungen, 0.5);
    }
    zeilenvorschub(QString(), 0.25);
}

// Rows up to today are movements, later ones the plan, which starts 0.25 lower under its own
// word.
void Karte::bewegungen(const Anlagenkarte &k)
{
    if (k.zeilen.isEmpty())
        return;
    // Relies on rows in ascending date order, as anlagenkarte() reads them: the first row decides
    // the opening word, and the switch to the plan happens at most once. A row dated today still
    // counts as a movement; one dated tomorrow is plan.
    bool plan = k.zeilen.first().datum > d_.heute;
    links(plan ? abschnittPlan : abschnittBewegungen);
    for (const Kartenzeile &z : k.zeilen) {
        if (z.datum > d_.heute && !plan) {
            zeilenvorschub(QString(), 0.25);
            links(abschnittPlan);
            plan = true;
        }
        tab(1, routines::datumtext(z.datum));
        // The kind of movement is set smaller and 0.05 lower, then the font goes back to 10 pt for
        // the amounts.
        schrift(8);
        rw_.GoToXY(0, y_ + 0.05);
        rw_.PrintTab(2, z.art);
        schrift(10);
        tab(3, z.betrag);
        tab(4, z.restwert);
        zeilenvorschub(plan ? abschnittPlan : abschnittBewegungen, 0.5);
    }
    zeilenvorschub(QString(), 0.25);
}

void Karte::korrekturen(const Anlagenkarte &k)
{
    if (k.korrekturen.isEmpty())
        return;
    links(abschnittKorrekturen);
    // Processes are numbered from 1 on each card, so 0 makes the first row print a process
    // heading. Rows of one process must be adjacent, or its heading would be repeated.
    int vorgang = 0;
    for (const Kartenkorrektur &z : k.korrekturen) {
        schrift(10);
        if (z.vorgang != vorgang) {
            // Leaves room for the two heading lines and a first year below them. From exactly 25 a
            // later process still fits: headings at 25.25 and 25.75, the year at 26.25.
            if (y_ > 25)
                kopf(true, true, abschnittKorrekturen);
            vorgang = z.vorgang;
            if (vorgang > 1)
                y_ += 0.25;
            zeilenvorschub(abschnittKorrekturen, 0);
            tab(1, u"Berichtigungsvorgang Nr."_s + QString::number(vorgang));
            y_ += 0.5;
            tab(1, z.vorgangszeile);
            y_ += 0.5;
        }
        tab(1, QString::number(z.jahr));
        tab(2, u"Abweichung "_s + QString::number(z.abweichung) + u'%');
        tab(3, z.korrektur);
        tab(4, routines::datumtext(z.korrekturtermin));
        zeilenvorschub(abschnittKorrekturen, 0.5);
    }
}

// Steps:
//   1. the document; 2. per card: the head (a new page from the second card on), master data,
//   changes, movements and plan, corrections; 3. the document ended.
int Karte::drucken()
{
    // Step 1:
    rw_.setTitle(u"Anlagenverzeichnis "_s + d_.name1);
    rw_.setUnits(report::uMM);
    rw_.setOrientation(report::poPortrait);
    rw_.setLeftMargin(1.5);
    rw_.setTopMargin(1);
    rw_.setRightMargin(1);
    rw_.setBottomMargin(1);
    rw_.StartDoc();
    tabs();
    // Step 2:
    bool erste = true;
    for (const Anlagenkarte &k : d_.karten) {
        // Must come before kopf(), which takes the title's account number from this card.
        karte_ = &k;
        kopf(!erste, false, QString());
        erste = false;
        stammdaten(k);
        aenderungen(k);
        bewegungen(k);
        korrekturen(k);
    }
    // Step 3:
    rw_.EndDoc();
    return rw_.PageTotal();
}

} // namespace

// Whole years only, the remaining months are dropped: 30 gives "2 Jahre". Less than a year, and
// the special value 1000, give "entfällt".
QString kartennutzungsdauer(int monate)
{
    if (monate < 12 || monate == 1000)
        return u"entfällt"_s;
    return QString::number(monate / 12) + u" Jahre"_s;
}

// Uses the same Betrieb filter as anlagenkarte(), so a number from this list finds its master row
// there.
QList<int> anlagennummern(db::Database &books)
{
    QList<int> nummern;
    db::Rows r(books, u"SELECT KtoNr FROM AnlK WHERE Betrieb = 1 ORDER BY KtoNr"_s);
    while (r.next())
        nummern.append(r.integer(0));
    return nummern;
}

// Steps:
//   1. the master row; none: no card;
//   2. the acquisition cost at its date, in parentheses in the display currency when that differs;
//   3. changes of method (0) and useful life (1) after the acquisition;
//   4. movements and depreciation, each at its date's currency;
//   5. the corrections by their plan row, each process with its period row.
std::optional<Anlagenkarte> anlagenkarte(db::Database &books, const Waehrungsfaktor &wf, int kto,
                                         const QString &waehrung, double faktor)
{
    // Step 1:
    db::Rows a(books,
               u"SELECT KtoNr, WGArt, Bezeichnung, InventarNr, Standort, Hersteller,"
               u" Anschaffungsdatum, Fertig, Bauantrag, NutzBeginn, Nutzungsdauer,"
               u" Gesamtanschaffungspreis, NAVorsteuer, VStAkt, Abschreibungsschluessel,"
               u" Abschrbeginn FROM AnlK WHERE Betrieb = 1 AND KtoNr = ?"_s,
               QVariantList{kto});
    if (!a.next())
        return std::nullopt;
    Anlagenkarte k;
    // The numbers are positions in the SELECT list above; a column inserted there shifts every
    // later one, including those read in step 2.
    k.ktonr = a.integer(0);
    k.wgart = a.integer(1);
    k.bezeichnung = a.text(2);
    k.inventarnr = a.text(3);
    k.standort = a.text(4);
    k.hersteller = a.text(5);
    k.anschaffungsdatum = a.integer(6);
    k.fertig = a.integer(7);
    k.bauantrag = a.integer(8);
    k.nutzbeginn = a.integer(9);
    k.nutzungsdauer = a.integer(10);
    // Step 2:
    const double preis = a.number(11);
    QString name;
    // Two factors apply to the same price: f belongs to the acquisition date, faktor to the
    // display currency. With a price of 100, f 2 and faktor 1, the text shows 200 in the old
    // currency and 100 in parentheses.
    const double f = wf(k.anschaffungsdatum, name);
    k.anschaffungskosten = betragmiteinheit(name, preis * f);
    if (name != waehrung)
        k.anschaffungskosten += u" ("_s + betragmiteinheit(waehrung, preis * faktor) + u')';
    // Without a positive amount and the flag the text stays empty, and stammdaten() leaves the
    // line out.
    if (a.number(12) > 0 && a.boolean(13))
        k.aktivierteVorsteuer = betragmiteinheit(name, a.number(12) * f);
    k.verfahren = a.integer(14);
    k.abschrbeginn = a.integer(15);
    // Step 3:
    db::Rows ae(books,
                u"SELECT Termin, Art, Nutzungsdauer FROM AnlPlan WHERE Betrieb = 1 AND KtoNr = ?"
                u" AND Art IN (0, 1) AND Termin > ? ORDER BY Termin, Art"_s,
                QVariantList{kto, k.anschaffungsdatum});
    while (ae.next()) {
        // The useful life is stored in months and shown in whole years, so 120 becomes 10.
        k.aenderungen.append(
            {ae.integer(0),
             ae.integer(1) == 1
                 ? u"Änderung der betriebsgewöhnlichen Nutzungsdauer auf "_s +
                       QString::number(ae.integer(2) / 12) + u" Jahre"_s
                 : u"Änderung des Abschreibungsverfahrens auf lineare Abschreibung"_s});
    }
    // Step 4:
    db::Rows p(books,
               u"SELECT Termin, Art, Betrag, Restwert FROM AnlPlan WHERE Betrieb = 1 AND KtoNr = ?"
               u" AND (Art IN (10, 11) OR Art BETWEEN 21 AND 25 OR Art BETWEEN 30 AND 35)"
               u" ORDER BY Termin, Art, Indexdummy"_s,
               QVariantList{kto});
    // Sorting by date first is what bewegungen() needs to split movements from plan. Amount and
    // remaining value are both converted at the row's own date, so neighbouring rows may show
    // different currencies.
    while (p.next()) {
        const int datum = p.integer(0);
        k.zeilen.append({datum, kartenart(p.integer(1)), amDatum(wf, datum, p.number(2)),
                         amDatum(wf, datum, p.number(3))});
    }
    // Step 5:
    db::Rows z(books,
               u"SELECT q.Indexnummer, q.Termin, q.P15AWert, q.Korrektur, q.Korrekturtermin,"
               u" p.Vorsteuer FROM Anlp15a q JOIN AnlPlan p ON p.Indexdummy = q.Indexnummer"
               u" WHERE q.KtoNr = ? AND q.Betrieb = 1 AND q.Korrektur <> 0"
               u" ORDER BY p.Termin, p.Art, p.Indexdummy, q.Korrekturtermin, q.Termin"_s,
               QVariantList{kto});
    // The query keeps the corrections of one plan row together, so a change of Indexnummer marks a
    // new process; -1 lets the first row start one.
    int index = -1;
    int vorgang = 0;
    int start = 0;
    QString zeile;
    while (z.next()) {
        if (z.integer(0) != index) {
            index = z.integer(0);
            ++vorgang;
            zeile.clear();
            // A separate query, because the outer one skips rows with a correction of 0, and the
            // period's first row may be one of these. Its percentage is the base for the
            // deviations.
            db::Rows periode(books,
                             u"SELECT Termin, P15AWert FROM Anlp15a WHERE Indexnummer = ?"
                             u" ORDER BY Indexnummer, KtoNr, Termin, VIndex LIMIT 1"_s,
                             QVariantList{index});
            if (periode.next()) {
                start = periode.integer(1);
                zeile = u"Nutzung ab "_s + routines::datumtext(periode.integer(0)) + u" (VSt "_s +
                        amDatum(wf, periode.integer(0), z.number(5)) + u"; Abzugsber. zu "_s +
                        QString::number(start) + u"%)"_s;
            }
        }
        // The deviation is the row's percentage minus the base: 80 after a start of 100 gives -20.
        // The correction uses the display currency, unlike the input tax in the process line,
        // which is converted at the period's date.
        k.korrekturen.append({vorgang, zeile, routines::jahrvon(z.integer(1)), z.integer(2) - start,
                              betragmiteinheit(waehrung, z.number(3) * faktor), z.integer(4)});
    }
    return k;
}

int anlagenkartedrucken(report::TReportWorks &rw, const Kartendruck &druck)
{
    // Returns before a document is started, so an empty selection prints nothing and counts 0
    // pages.
    if (druck.karten.isEmpty())
        return 0;
    return Karte(rw, druck).drucken();
}

} // namespace zelto::assets
