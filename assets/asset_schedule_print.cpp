#include "assets/asset_schedule_print.h"

#include "assets/asset_routines.h"
#include "core/routines/dates.h"
#include "platform/db/rows.h"
#include "report/report_works.h"

#include <QVariantMap>

#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

using report::jCenter;
using report::jRight;

constexpr double beschriftung = 4.55; // the caption column ends here, the amounts begin

struct Gruppe {
    QString titel;
    QList<int> positionen; // print order
    bool imGesamt = true;
};

const QList<Gruppe> &gruppen()
{
    static const QList<Gruppe> g{
        {u"Immaterielle Vermögensgegenstände"_s, {2, 3, 4}, true},
        {u"Sachanlagen"_s, {5, 15, 6, 16, 7, 17, 8}, true},
        {u"Sammelposten"_s, {19}, true},
        {u"Finanzanlagen"_s, {9, 10, 11, 12, 13, 18, 14}, true},
        {u"ohne Bilanzposition"_s, {0}, false},
    };
    return g;
}

Spiegelbetraege plus(Spiegelbetraege a, const Spiegelbetraege &b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] += b[i];
    return a;
}

class Spiegel {
public:
    Spiegel(report::TReportWorks &rw, const Spiegeldruck &d)
        : rw_(rw), d_(d), p_(double(spiegelspalte(d.rechterRand)))
    {}

    int drucken();

private:
    double spalte(double i) const { return beschriftung + i * p_; }
    double rechts() const { return spalte(10); }
    void linie(double x1, double y1, double x2, double y2)
    {
        rw_.GoToXY(x1, y1);
        rw_.LineTo(x2, y2);
    }
    void stift(int breite) { rw_.SetPen(Qt::black, breite, Qt::SolidLine); }
    void schrift(int groesse, bool fett = false)
    {
        rw_.SetFont(u"Arial"_s, groesse);
        fett ? rw_.FontBold() : rw_.FontRegular();
    }
    void betraege(double x, const Spiegelbetraege &b)
    {
        rw_.GoToXY(x, y_);
        for (int i = 0; i < 10; ++i)
            rw_.PrintTab(i + 1, produktbetrag(b[std::size_t(i)], d_.faktor));
    }
    void kopf(bool umbruch);
    void rahmen(double bis);
    void position(int bilpos, int n);
    void gruppe(const Gruppe &g, Spiegelbetraege &gesamt);

    report::TReportWorks &rw_;
    const Spiegeldruck &d_;
    double p_;
    double y_ = 0;
};

// Steps 1 and 2 only at a page break:
//   1. the frame of the finished page down to 18;
//   2. a new page;
//   3. the header line; 4. the title, by calendar or other fiscal year;
//   5. the block captions; 6. the notes of the pool; 7. the column heads; 8. the currency;
//   9. the amount tabs; 10. from the second page on the page number at the end of the title line.
void Spiegel::kopf(bool umbruch)
{
    if (umbruch) {
        // Step 1:
        rahmen(18);
        // Step 2:
        rw_.ClearTabs();
        rw_.NewPage();
    }
    // Step 3:
    schrift(14);
    rw_.GoToXY(0, 0);
    rw_.Print(d_.kopfzeile);
    // Step 4:
    schrift(12, true);
    rw_.GoToXY(0, 1.5);
    if (d_.startmonat <= 1) {
        rw_.Print(u"Entwicklung des Anlagevermögens für "_s + d_.jahrtext);
    } else {
        const int jahr = d_.jahrtext.left(4).toInt();
        const int erster = routines::sicheresdatum(jahr, d_.startmonat, 1);
        const int letzter =
            routines::monatsende(routines::sicheresdatum(jahr + 1, d_.startmonat - 1, 1));
        rw_.Print(u"Entwicklung des Anlagevermögens "_s + routines::datumtext(erster) + u" - "_s +
                  routines::datumtext(letzter));
    }
    // Step 5:
    y_ = 3.0;
    schrift(9);
    for (double i : {2.0, 6.0, 9.0})
        rw_.SetTab(spalte(i), jCenter);
    rw_.GoToXY(0, y_);
    rw_.PrintTab(1, u"Anschaffungs- und Herstellungskosten"_s);
    rw_.PrintTab(2, u"Abschreibungen"_s);
    rw_.PrintTab(3, u"Buchwerte"_s);
    // Step 6, in the 7 pt of the column heads below: the notes only when the schedule holds the
    // pool, since a schedule without pooled assets would speak of a pool the business lacks.
    rw_.SetFontSize(7);
    if (d_.positionen.contains(19)) {
        rw_.GoToXY(0, 3.35);
        rw_.PrintTab(1, u"(Einstellung in den Sammelposten)"_s);
        rw_.PrintTab(2, u"(Auflösung des Sammelpostens)"_s);
    }
    // Step 7:
    rw_.ClearTabs();
    y_ = 4.0;
    for (int i = 1; i <= 10; ++i)
        rw_.SetTab(spalte(i - 0.5), jCenter);
    rw_.GoToXY(0, y_);
    static const char16_t *const koepfe[] = {
        u"Jahresanfang", u"Zugänge", u"Abgänge",    u"Jahresende",   u"Jahresanfang",
        u"Zugänge",      u"Abgänge", u"Jahresende", u"Jahresanfang", u"Jahresende"};
    for (int i = 0; i < 10; ++i)
        rw_.PrintTab(i + 1, QString::fromUtf16(koepfe[i]));
    // Step 8:
    y_ = 4.75;
    rw_.GoToXY(0, y_);
    for (int i = 1; i <= 10; ++i)
        rw_.PrintTab(i, d_.waehrung);
    // Step 9:
    rw_.ClearTabs();
    for (int i = 1; i <= 10; ++i)
        rw_.SetTab(spalte(i) - 0.05, jRight);
    // Step 10:
    if (rw_.PageNum() > 1) {
        rw_.GoToXY(0, 1.5);
        rw_.PrintTab(10, u"Seite "_s + QString::number(rw_.PageNum()));
    }
    y_ = 4.75;
}

void Spiegel::rahmen(double bis)
{
    stift(1);
    for (double y : {2.8, 3.8, 5.2})
        linie(beschriftung, y, rechts(), y);
    for (double x : {beschriftung, rechts()})
        linie(x, 2.8, x, bis);
    for (int k : {1, 2, 3, 5, 6, 7, 9})
        linie(spalte(k), 3.8, spalte(k), bis);
    stift(2);
    for (int k : {4, 8})
        linie(spalte(k), 2.8, spalte(k), bis);
    stift(1);
}

// One position with `n` present positions in its group: its caption, then its amounts (bold when
// it stands alone for its group) or, with "Einzelnachweis", its assets and, when the group has
// more than it, its own total.
void Spiegel::position(int bilpos, int n)
{
    const QString titel = spiegelpositionstext(bilpos);
    const QString caption = bilpos == 0 ? QString() : titel;
    y_ += 0.5;
    if (y_ + rw_.getwrappedheight(caption, 4, 0.35) > 17) {
        kopf(true);
        y_ += 0.5;
    }
    schrift(8);
    double zuletzt = y_;
    rw_.newprintwrapped(caption, 0, 4, y_, 0.35, zuletzt, 19);
    y_ = zuletzt;
    const Spiegelbetraege &summen = d_.positionen.value(bilpos);
    if (!d_.einzelnachweis) {
        schrift(8, n == 1);
        betraege(0, summen);
        schrift(8);
    } else {
        schrift(6);
        const QList<Spiegelanlage> anlagen = d_.anlagen.value(bilpos);
        if (!anlagen.isEmpty()) {
            y_ += 0.2;
            for (const Spiegelanlage &a : anlagen) {
                y_ += 0.3;
                if (y_ > 17) {
                    kopf(true);
                    y_ += 0.5;
                    schrift(6);
                }
                if (!a.bezeichnung.isEmpty()) {
                    rw_.newprintwrapped(a.bezeichnung, 0.3, 3.7, y_, 0.3, zuletzt, 18);
                    y_ = zuletzt;
                }
                betraege(0.3, a.betraege);
            }
            if (n > 1) {
                y_ += 0.3;
                stift(1);
                linie(beschriftung, y_, 27, y_);
                y_ += 0.05;
                schrift(6, true);
                betraege(0, summen);
                schrift(6);
            }
        }
    }
    schrift(9);
}

// A group with at least one position present: caption, positions, then either the double rule
// under its only position or its total between rules.
void Spiegel::gruppe(const Gruppe &g, Spiegelbetraege &gesamt)
{
    int n = 0;
    Spiegelbetraege summe{};
    for (int bp : g.positionen) {
        if (d_.positionen.contains(bp)) {
            ++n;
            summe = plus(summe, d_.positionen.value(bp));
        }
    }
    if (n == 0)
        return;
    if (g.imGesamt)
        gesamt = plus(gesamt, summe);
    y_ += 0.7;
    if (y_ > 16) {
        kopf(true);
        y_ += 0.5;
    }
    schrift(10, true);
    double nach = y_;
    rw_.printwrapped(g.titel, 0, 4, y_, 0.35, nach, 19);
    schrift(10);
    y_ = nach - 0.25;
    for (int bp : g.positionen) {
        if (d_.positionen.contains(bp))
            position(bp, n);
    }
    y_ += 0.5;
    stift(1);
    if (n <= 1 && !d_.einzelnachweis) {
        linie(beschriftung, y_ - 0.02, rechts(), y_ - 0.02);
        linie(beschriftung, y_ - 0.05, rechts(), y_ - 0.05);
        return;
    }
    linie(beschriftung, y_ - 0.05, rechts(), y_ - 0.05);
    schrift(8, true);
    betraege(0, summe);
    schrift(8);
    linie(beschriftung, y_ + 0.4, rechts(), y_ + 0.4);
    linie(beschriftung, y_ + 0.43, rechts(), y_ + 0.43);
}

// Steps:
//   1. the document in landscape, the head of the first page;
//   2. position 1 before the groups, in no total;
//   3. the groups, each adding to the grand total (the assets without position do not);
//   4. the grand total without caption;
//   5. the frame of the last page down to just below it, the closing double rule.
int Spiegel::drucken()
{
    // Step 1:
    rw_.setTitle(u"Anlagenspiegel "_s + d_.jahrtext.left(4) + u' ' + d_.name1);
    rw_.setUnits(report::uMM);
    rw_.setOrientation(report::poLandscape);
    rw_.setLeftMargin(1.5);
    rw_.setTopMargin(1);
    rw_.setRightMargin(1);
    rw_.setBottomMargin(1);
    rw_.ClearTabs();
    rw_.StartDoc();
    kopf(false);
    // Step 2:
    if (d_.positionen.contains(1)) {
        y_ += 0.5;
        schrift(10);
        double zuletzt = y_;
        rw_.newprintwrapped(spiegelpositionstext(1), 0, 4, y_, 0.35, zuletzt, 19);
        y_ = zuletzt;
        betraege(0, d_.positionen.value(1));
        y_ += 0.2;
    }
    // Step 3:
    Spiegelbetraege gesamt{};
    for (const Gruppe &g : gruppen())
        gruppe(g, gesamt);
    // Step 4:
    schrift(8, true);
    y_ += 0.7;
    betraege(0, gesamt);
    // Step 5:
    y_ += 0.5;
    rahmen(y_);
    stift(3);
    linie(beschriftung, y_, rechts(), y_);
    linie(0, y_ + 0.07, rechts(), y_ + 0.07);
    stift(1);
    schrift(8);
    rw_.EndDoc();
    return rw_.PageTotal();
}

Spiegelbetraege zeilenbetraege(const db::Rows &r, int ab)
{
    Spiegelbetraege b{};
    for (int i = 0; i < 10; ++i)
        b[std::size_t(i)] = r.number(ab + i);
    return b;
}

} // namespace

QString spiegelpositionstext(int bilpos)
{
    static const char16_t *const texte[] = {
        u"ohne Bilanzposition",
        u"Aktivierte Aufwendungen ...",
        u"Konzessionen, gewerbliche Schutzrechte und ähnliche Rechte und Werte sowie Lizenzen an "
        u"solchen Rechten und Werten",
        u"Geschäfts- oder Firmenwert",
        u"Geleistete Anzahlungen",
        u"Grundstücke, grundstücksgleiche Rechte und Bauten einschließlich der Bauten auf fremden "
        u"Grundstücken",
        u"Technische Anlagen und Maschinen",
        u"Andere Anlagen, Betriebs- und Geschäftsausstattung",
        u"Geleistete Anzahlungen und Anlagen im Bau",
        u"Anteile an verbundenen Unternehmen",
        u"Ausleihungen an verbundene Unternehmen",
        u"Beteiligungen",
        u"Ausleihungen an Unternehmen, mit denen ein Beteilgungsverhältnis besteht",
        u"Wertpapiere des Anlagevermögens",
        u"Sonstige Ausleihungen",
        u"Häusliches Arbeitszimmer im eigenen selbstbewohnten Gebäude",
        u"Kraftfahrzeuge",
        u"Büroausstattung",
        u"Anteile an Unternehmen",
        u"Sammelposten geringwertige Wirtschaftsgüter",
    };
    if (bilpos < 0 || bilpos > 19)
        return {};
    return QString::fromUtf16(texte[bilpos]);
}

float spiegelspalte(int rand)
{
    return float(2.35 - rand / 100.0);
}

QMap<int, Spiegelbetraege> spiegelsummen(db::Database &books, const QString &sql, int jahr)
{
    QMap<int, Spiegelbetraege> summen;
    db::Rows r(books, sql, QVariantMap{{u"jahr"_s, jahr}});
    while (r.next()) {
        const int bp = r.integer(0);
        if (bp >= 0 && bp <= 19)
            summen.insert(bp, zeilenbetraege(r, 1));
    }
    return summen;
}

QMap<int, QList<Spiegelanlage>> spiegelanlagen(db::Database &books, int jahr)
{
    QMap<int, QList<Spiegelanlage>> anlagen;
    db::Rows r(books,
               u"SELECT a.Bilpos, a.KtoNr, a.Bezeichnung, s.A_Vortrag, s.A_Zugang, s.A_Abgang,"
               u" s.A_Summe, s.Ab_Vortrag, s.Ab_DiesesJahr, s.Ab_Abgang, s.Ab_Summe,"
               u" s.Rest_Vortrag, s.Rest FROM AnlSpieg s JOIN AnlK a ON s.KtoNr = a.KtoNr"
               u" WHERE s.Betrieb = 1 AND a.Betrieb = 1 AND s.Jahr = ?"
               u" ORDER BY a.Bilpos, a.KtoNr"_s,
               QVariantList{jahr});
    while (r.next())
        anlagen[r.integer(0)].append({r.integer(1), r.text(2), zeilenbetraege(r, 3)});
    return anlagen;
}

int anlagenspiegeldrucken(report::TReportWorks &rw, const Spiegeldruck &druck)
{
    if (druck.positionen.isEmpty())
        return 0;
    return Spiegel(rw, druck).drucken();
}

} // namespace zelto::assets
