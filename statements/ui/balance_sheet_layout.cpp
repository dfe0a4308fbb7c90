// The balance-sheet and profit-and-loss pages (see balance_sheet_layout.h).
//
// Positions and lengths are centimetres from the margins; the body of a statement page ends at
// y = 24, an appendix page at y = 25. Amounts of positions from 200000 on are printed negated, so
// that equity, liabilities and income read positive. Six columns p0..p5 carry the comparison
// figures, the totals by level, the account amounts and the left end of the rules.

#include "statements/ui/balance_sheet_layout.h"

#include "statements/comparison.h"
#include "statements/position_services.h"
#include "statements/profit_loss_layout.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "core/routines/fiscal_periods.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "report/report_works.h"

#include <QHash>

#include <array>
#include <cmath>
#include <list>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;
using report::jCenter;
using report::jRight;

namespace {

constexpr double seitenende = 24;
// The width a heading line may take: up to the page counter's stop.
constexpr double ueberschriftbreite = 17.5;
constexpr double anhangende = 25;

// A statement row whose children with a value are still to be printed.
struct TStuc {
    int bilpos = 0;
    int value = 0;
    int ebene = 0;
    double wert = 0;
    double vergleich = 0;
    int darstellung = 0;
    bool detail = false;
    QString text;
};

using Zeile = Gliederungszeile;

// Amounts of equity, liabilities, income and expenses read positive.
double anzeigevorzeichen(int bilpos)
{
    return bilpos >= 200000 ? -1 : 1;
}

class Layout {
public:
    Layout(report::TReportWorks &rw, datamodule::TD_C1 &c1, const Bilanzoptionen &o)
        : RW(rw), m_c1(c1), m_o(o)
    {
        const std::array<double, 6> mit = {17.5, 15.0, 12.5, 10.0, 7.5, 5.0};
        const std::array<double, 6> ohne = {100.0, 17.5, 15.0, 12.5, 10.0, 7.5};
        tpos = o.vergleichszahlen ? mit : ohne;
    }

    int run(int kopie);

private:
    void seitenkopf(bool anhang);
    void statementTabs();
    void zeile(const Zeile &z);
    void betragszeile(double wert, double vergleich, int ebene);
    void kontenliste(const Zeile &z, int ebene, double wert, double vergleich);
    void schliessen(const TStuc &s, int ebeneDerZeile);
    void anhang();
    void anhangblock(bool forderungen);
    // Prints `text` wrapped from the current y; a page end starts a new page and goes on there.
    void umbrochen(const QString &text, double x, double breite, double schritt, double ende,
                   bool anhang);
    QString eingepasst(const QString &text, double breite, int groesse, bool fettGedruckt);
    bool kontenAusweisen(bool detail) const
    {
        return (detail && m_o.detailausweis != 2) || m_o.detailausweis == 1;
    }
    bool guvSeite(int bilpos) const { return bilpos >= 300000 && bilpos < 600000; }
    QString betrag(double wert) const { return routines::betragtext(wert * m_o.waehrungsfaktor); }
    // The comparison figure: whole currency units (thousands), halves to even, no separators.
    QString vergleichsfigur(double vergleich) const
    {
        const double wert = vergleich * m_o.waehrungsfaktor / (m_o.inTausend ? 1000.0 : 1.0);
        return QString::number(qint64(std::nearbyint(wert)));
    }
    void schriftUeberschrift(int groesse) { RW.SetFont(m_o.schriftUeberschrift, groesse); }
    void schriftPositionen(int groesse) { RW.SetFont(m_o.schriftPositionen, groesse); }
    void schriftBetraege(int groesse) { RW.SetFont(m_o.schriftBetraege, groesse); }
    static int positionsgroesse(int ebene)
    {
        return ebene == 0 ? 14 : ebene == 1 ? 12 : ebene == 2 ? 11 : 10;
    }
    void fett(bool ja)
    {
        if (ja)
            RW.FontBold();
        else
            RW.FontRegular();
    }
    void linie(double x1, double x2, double hoehe)
    {
        RW.GoToXY(x1, hoehe);
        RW.LineTo(x2, hoehe);
    }
    void tab(int nr, const QString &text)
    {
        RW.GotoY(y);
        RW.PrintTab(nr, text);
    }

    report::TReportWorks &RW;
    datamodule::TD_C1 &m_c1;
    const Bilanzoptionen &m_o;
    std::array<double, 6> tpos{};
    double y = 0;
    bool ersterKopf = true;
    int bilanzseite = 0;
    int andereSeite = 0;
    int aktuellePosition = 0;
    std::list<TStuc> offen; // the most recently opened first
    // The number of printed rows below each position.
    QHash<int, int> kinder;
    int kontostellen = 0;
};

// Steps:
//   1. page set-up: portrait, centimetres, left margin 2, the top margin of the window, the job
//      title; the document is started;
//   2. the statement rows in position order (page header on every level-0 row and at the page
//      end);
//   3. with "Bilanz" the appendix of receivables and liabilities by remaining term;
//   4. the document is ended.
int Layout::run(int kopie)
{
    // Step 1:
    const datamodule::WaitCursor wait;
    RW.setOrientation(report::poPortrait);
    RW.setUnits(report::uMM);
    RW.setLeftMargin(2.0);
    RW.setTopMargin(m_o.obererRand / 10.0);
    QString titel = u"Bilanz, Erfolgsrechnung "_s +
                    QString::number(routines::jahrvon(int(m_o.bis))) + u' ' + m_c1.getname1();
    if (kopie > 1)
        titel += u" ("_s + QString::number(kopie) + u')';
    RW.setTitle(titel);
    RW.StartDoc();
    kontostellen = std::min(
        8, int(QString::number(
                   m_c1.books().selectValue(u"SELECT COALESCE(MAX(Ktonr), 0) FROM K"_s).toInt())
                   .size()));

    // Step 2:
    std::vector<Zeile> alle;
    {
        db::Query q(m_c1.books(), u"SELECT Bilpos, Text, Summe, Vergleich, Ebene, Detailausweis,"
                                  u" StehtUnter, Darstellung FROM BIL ORDER BY Bilpos"_s);
        q.open();
        for (; !q.eof(); q.next()) {
            Zeile z;
            z.bilpos = q.field(0).asInteger();
            z.text = datamodule::rautezuparagraph(q.field(1).asString());
            z.summe = q.field(2).asFloat();
            z.vergleich = q.field(3).asFloat();
            z.ebene = q.field(4).asInteger();
            z.detailausweis = q.field(5).asBoolean();
            z.stehtUnter = q.field(6).asInteger();
            z.darstellung = q.field(7).asInteger();
            alle.push_back(std::move(z));
        }
    }
    // The P&L takes the layout of the fiscal year the report period begins in.
    const int jahr = routines::wirtschaftsjahrnr(int(m_o.von), int(m_c1.getwjstart())) % 10000;
    const std::vector<Zeile> zeilen = gliederung(std::move(alle), jahr);
    kinder.clear();
    for (const Zeile &z : zeilen)
        ++kinder[z.stehtUnter];
    for (const Zeile &z : zeilen)
        zeile(z);
    // A statement without any position with a value shows the page header and the title of the
    // statement asked for.
    if (ersterKopf) {
        aktuellePosition = m_o.bilanz ? 100000 : 300000;
        seitenkopf(false);
    }

    // Step 3:
    if (m_o.bilanz)
        anhang();
    // Step 4:
    RW.EndDoc();
    return RW.PageTotal();
}

void Layout::statementTabs()
{
    RW.ClearTabs();
    for (int i : {4, 3, 2, 1, 1, 0})
        RW.SetTab(tpos[i], jRight);
}

// The page header: the client's header line (or the Y-value group), the title of the statement
// with its page counter, the column heads. The caller's font and tab stops stay.
void Layout::seitenkopf(bool anhang)
{
    if (!ersterKopf)
        RW.NewPage();
    ersterKopf = false;
    const QString schrift = RW.GetFontName();
    const int groesse = RW.GetFontSize();
    const bool warFett = RW.GetFontBold();
    RW.Savetabs();

    // Step 2.1:
    y = 0;
    schriftUeberschrift(14);
    RW.FontRegular();
    RW.GoToXY(0, 0);
    RW.Print(m_o.ywert >= 0 ? m_o.ywertname : m_c1.getkopfzeile());
    y = 0.7;

    if (anhang) {
        // Step 2.2:
        RW.GoToXY(0, y);
        RW.Print(u"Forderungen und Verbindlichkeiten am "_s + m_o.bisText);
        RW.ClearTabs();
        y += 1.8;
        schriftBetraege(10);
    } else {
        // Step 2.3:
        QString titel;
        if (aktuellePosition < 300000) {
            titel = u"Bilanz am "_s + m_o.bisText;
            ++bilanzseite;
            andereSeite = 0;
        } else if (aktuellePosition < 500000) {
            titel =
                u"Gewinn- und Verlustrechnung vom "_s + m_o.vonText + u" bis zum "_s + m_o.bisText;
            ++andereSeite;
            bilanzseite = 0;
        } else if (aktuellePosition < 600000) {
            titel =
                u"Einnahmenüberschussrechnung vom "_s + m_o.vonText + u" bis zum "_s + m_o.bisText;
            ++andereSeite;
            bilanzseite = 0;
        }
        RW.GoToXY(0, y);
        // The cash-basis heading is wider than the page in the heading font: it breaks before
        // its period, at a word, instead of inside the long word.
        const qsizetype vom = titel.indexOf(u" vom "_s);
        if (aktuellePosition >= 500000 && vom > 0 && RW.GetTextLength(titel) > ueberschriftbreite) {
            RW.Print(titel.left(vom));
            y += 0.6;
            RW.GoToXY(0, y);
            RW.Print(titel.mid(vom + 1));
        } else {
            RW.Print(titel);
        }
        const int seite = bilanzseite > 1 ? bilanzseite : andereSeite > 1 ? andereSeite : 0;
        if (seite > 0) {
            schriftUeberschrift(10);
            RW.FontRegular();
            RW.ClearTabs();
            RW.SetTab(17.5, jRight);
            RW.GotoY(y);
            RW.PrintTab(1, u"(Seite "_s + QString::number(seite) + u')');
        }
        // Step 2.4:
        RW.FontBold();
        y += 1.0;
        if (m_o.vergleichszahlen) {
            schriftBetraege(10);
            RW.FontBold();
            RW.ClearTabs();
            RW.SetTab(11.25, jCenter);
            RW.SetTab(17.5, jRight);
            const auto zeitraum = [](double von, double bis) -> QString {
                return routines::datumtext(int(von)) + u" - "_s + routines::datumtext(int(bis));
            };
            QString links;
            QString rechts;
            if (aktuellePosition >= 300000) {
                links = zeitraum(m_o.von, m_o.bis);
                rechts = m_o.vbis - m_o.vvon < 1 ? u"Etatansatz"_s : zeitraum(m_o.vvon, m_o.vbis);
            } else {
                links = m_o.bisText;
                rechts = routines::datumtext(int(m_o.von) - 1);
            }
            tab(1, links);
            tab(2, rechts);
            y += 0.4;
            tab(1, m_o.waehrung);
            tab(2, m_o.inTausend ? u"T"_s + m_o.waehrung : m_o.waehrung);
        } else {
            schriftBetraege(10);
            RW.FontBold();
            RW.ClearTabs();
            RW.SetTab(12.5, jCenter);
            tab(1, m_o.waehrung);
        }
        // Step 2.5:
        y += 0.8;
        statementTabs();
    }
    RW.SetFont(schrift, groesse);
    fett(warFett);
    RW.RestoreTabs();
}

// One statement row: page break, book-keeping of the open positions, title, amount or accounts,
// closing lines of the positions it completes, spacing.
void Layout::zeile(const Zeile &z)
{
    aktuellePosition = z.bilpos;
    // Step 3.1:
    if (z.ebene == 0 || ersterKopf || y >= seitenende)
        seitenkopf(false);
    // Step 3.2:
    TStuc s;
    s.bilpos = z.bilpos;
    s.value = z.zwischensumme ? 0 : kinder.value(z.bilpos);
    s.text = z.text;
    s.ebene = z.ebene;
    s.wert = z.summe * anzeigevorzeichen(z.bilpos);
    s.vergleich = z.vergleich * anzeigevorzeichen(z.bilpos);
    s.darstellung = z.darstellung;
    s.detail = z.detailausweis;
    if (s.value >= 1)
        offen.push_front(s);
    const bool betragJetzt = !(s.value >= 1 && s.darstellung >= 10);

    // Step 3.3/3.4:
    schriftPositionen(positionsgroesse(z.ebene));
    if (z.darstellung != 11) {
        fett(z.ebene <= 2);
        if (z.ebene == 4) {
            umbrochen(z.text + u": "_s + betrag(s.wert), 0.9, tpos[4] - 1.7, 0.4, seitenende,
                      false);
        } else {
            const double x = z.ebene == 0 ? 0 : 0.3 * z.ebene - 0.3;
            const double breite = z.ebene == 0 ? tpos[4] - 0.5 : tpos[4] - 0.5 - 0.3 * z.ebene;
            const QString text =
                eingepasst(z.text, breite, positionsgroesse(z.ebene), z.ebene <= 2);
            if (!RW.newsimulateprintwrapped(text, x, breite, y, 0.5, seitenende).isEmpty())
                seitenkopf(false);
            umbrochen(text, x, breite, 0.5, seitenende, false);
        }
        RW.FontRegular();
    }

    // Step 3.5:
    if (betragJetzt) {
        if (kontenAusweisen(z.detailausweis))
            kontenliste(z, z.ebene, s.wert, s.vergleich);
        else
            betragszeile(s.wert, s.vergleich, z.ebene);
    }

    // Step 3.6:
    auto eltern = std::find_if(offen.begin(), offen.end(),
                               [&z](const TStuc &t) { return t.bilpos == z.stehtUnter; });
    if (eltern != offen.end()) {
        --eltern->value;
        while (!offen.empty() && offen.front().value == 0) {
            const TStuc fertig = offen.front();
            offen.pop_front();
            schliessen(fertig, z.ebene);
        }
    }
    // Step 3.7:
    if (z.darstellung != 11)
        y += 0.5 + 0.1 * (4 - z.ebene);
}

// The amount of a row on its title line, in the column of its level; a thereof line (level 4)
// has its amount in the text.
void Layout::betragszeile(double wert, double vergleich, int ebene)
{
    if (ebene > 3)
        return;
    schriftBetraege(10);
    fett(ebene <= 1);
    tab(5 - ebene, betrag(wert));
    if (m_o.vergleichszahlen)
        tab(6, vergleichsfigur(vergleich));
    RW.FontRegular();
}

// The accounts behind a position with their amounts, a rule and the position's total.
void Layout::kontenliste(const Zeile &z, int ebene, double wert, double vergleich)
{
    struct Konto {
        int nr;
        QString name;
        double betrag;
        QString data;
    };
    QList<Konto> konten;
    const bool guv = guvSeite(z.bilpos);
    {
        QString sql;
        if (!guv) {
            sql = u"SELECT Ktonr, Bezeichnung, Aende, Data FROM K WHERE Vkto = 0 AND"
                  u" ((Aktivbilpos = :bp AND Aende > 0.004) OR (Passivbilpos = :bp AND"
                  u" Aende < -0.004)) ORDER BY Ktonr"_s;
        } else {
            sql = u"SELECT Ktonr, Bezeichnung, Ahaben - Asoll, Data FROM K WHERE Vkto = 0 AND"
                  u" Aktivbilpos = :bp"_s;
            if (!m_o.guvVergleich)
                sql += u" AND Asoll - Ahaben <> 0"_s;
            if (m_o.ywert >= 0)
                sql += u" AND Ywert = :ywert"_s;
            sql += m_o.kalkulatorisch ? u" AND Kalkulation IN (0, 2)"_s
                                      : u" AND Kalkulation IN (0, 1)"_s;
            sql += u" ORDER BY Ktonr"_s;
        }
        db::Query q(m_c1.books(), sql);
        q.setParam(u"bp"_s, z.bilpos);
        if (guv && m_o.ywert >= 0)
            q.setParam(u"ywert"_s, m_o.ywert);
        q.open();
        for (; !q.eof(); q.next()) {
            const double betrag =
                z.bilpos >= 200000 && !guv ? -q.field(2).asFloat() : q.field(2).asFloat();
            konten.append(
                {q.field(0).asInteger(), q.field(1).asString(), betrag, q.field(3).asString()});
        }
    }
    const bool kontovergleich = guv && m_o.vergleichszahlen && m_o.guvVergleich;
    QList<std::pair<Konto, double>> zeilen;
    for (const Konto &k : konten) {
        double v = 0;
        if (kontovergleich) {
            if (m_o.etatansatz) {
                v = etatanteil(getetatansatz(routines::jahrvon(int(m_o.von)), k.data), m_o.von,
                               m_o.bis);
            } else {
                double anfang = 0, soll = 0, haben = 0, ende = 0;
                m_c1.getumsdata(k.nr, m_o.vvon, m_o.vbis, anfang, soll, haben, ende, false, false);
                v = haben - soll;
            }
        }
        if (k.betrag != 0 || v != 0)
            zeilen.append({k, v});
    }
    if (zeilen.isEmpty()) {
        betragszeile(wert, vergleich, ebene);
        return;
    }

    y += 0.6;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const auto &[k, v] = zeilen[i];
        QString text = k.name;
        if (m_o.kontonummern)
            text = QString::number(k.nr).rightJustified(kontostellen, u'0') + u' ' + k.name;
        if (kontovergleich)
            schriftBetraege(6);
        else
            schriftPositionen(8);
        umbrochen(text, 0.9, tpos[5], 0.4, seitenende, false);
        schriftBetraege(8);
        tab(1, betrag(k.betrag));
        if (kontovergleich)
            tab(2, u"("_s + betrag(v) + u')');
        y += 0.4;
        if (i + 1 < zeilen.size() && y >= seitenende)
            seitenkopf(false);
    }
    const double bis = ebene <= 1 ? tpos[1] : ebene == 2 ? tpos[2] : tpos[3];
    linie(tpos[5], bis, y);
    y += 0.1;
    schriftBetraege(10);
    fett(ebene <= 1);
    tab(ebene == 4 ? 2 : 5 - ebene, betrag(wert));
    if (m_o.vergleichszahlen)
        tab(6, vergleichsfigur(vergleich));
    RW.FontRegular();
}

// The closing line of a position whose children are all printed: groups (codes 10 to 12) close
// under a rule with their total; other positions repeat their total only under their accounts.
void Layout::schliessen(const TStuc &s, int ebeneDerZeile)
{
    if (s.darstellung >= 10) {
        y += 0.6;
        switch (s.ebene) {
        case 0:
            linie(0, tpos[1], y - 0.1);
            break;
        case 1:
            linie(tpos[3], tpos[1], y - 0.2);
            break;
        case 2:
            linie(tpos[4], tpos[2], y - 0.2);
            break;
        case 3:
            linie(tpos[5], tpos[3], y - 0.2);
            break;
        default:
            break;
        }
        y += 0.3;
        if (s.ebene == 0) {
            y += 0.3;
            linie(tpos[5], tpos[1], y + 0.6);
            linie(tpos[5], tpos[1], y + 0.65);
        }
        schriftPositionen(positionsgroesse(s.ebene));
        fett(s.ebene <= 1);
        RW.GoToXY(0.3 * s.ebene - 0.3, y);
        if (s.darstellung == 11)
            RW.Print(s.text);
        else if (s.darstellung == 12 && (s.bilpos < 500000 || s.ebene == 0))
            // The results of the profit and loss, and the result of the cash-basis statement.
            RW.Print(u"Ergebnis"_s);
        schriftBetraege(10);
        tab(5 - s.ebene, betrag(s.wert));
        if (m_o.vergleichszahlen)
            tab(6, vergleichsfigur(s.vergleich));
        RW.FontRegular();
        return;
    }
    if (!kontenAusweisen(s.detail) || s.ebene >= 2)
        return;
    y += 0.5;
    linie(tpos[5], tpos[1], y);
    y += 0.1;
    schriftBetraege(10);
    RW.FontBold();
    tab(5 - ebeneDerZeile, betrag(s.wert));
    if (m_o.vergleichszahlen)
        tab(6, vergleichsfigur(s.vergleich));
    RW.FontRegular();
}

// A position name breaks between words. A word wider than the column ("Jahresüberschuss/
// Jahresfehlbetrag") may break after its "/" or "-"; a part still too wide is printed in a
// smaller font (down to 6 points), which stays set for the title.
QString Layout::eingepasst(const QString &text, double breite, int groesse, bool fettGedruckt)
{
    const auto zuBreit = [this, breite](const QString &t) {
        for (const QString &wort : t.split(u' ', Qt::SkipEmptyParts)) {
            if (RW.GetTextLength(wort) > breite)
                return true;
        }
        return false;
    };
    if (!zuBreit(text))
        return text;
    QStringList woerter = text.split(u' ');
    for (QString &wort : woerter) {
        if (RW.GetTextLength(wort) <= breite)
            continue;
        for (const QChar trenner : {u'/', u'-'}) {
            const qsizetype i = wort.indexOf(trenner);
            if (i > 0 && i + 1 < wort.size())
                wort.insert(i + 1, u' ');
        }
    }
    const QString ergebnis = woerter.join(u' ');
    for (int g = groesse - 1; g >= 6 && zuBreit(ergebnis); --g) {
        schriftPositionen(g);
        fett(fettGedruckt);
    }
    return ergebnis;
}

void Layout::umbrochen(const QString &text, double x, double breite, double schritt, double ende,
                       bool anhang)
{
    double letzte = y;
    QString rest = RW.newprintwrapped(text, x, breite, y, schritt, letzte, ende);
    y = letzte;
    while (!rest.isEmpty()) {
        seitenkopf(anhang);
        rest = RW.newprintwrapped(rest, x, breite, y, schritt, letzte, ende);
        y = letzte;
    }
}

void Layout::anhang()
{
    RW.ClearTabs();
    seitenkopf(true);
    anhangblock(true);
    anhangblock(false);
}

// "Forderungen" (receivables with their parts up to and beyond one year) or "Verbindlichkeiten"
// (liabilities with three parts), each only when it has positions.
void Layout::anhangblock(bool forderungen)
{
    struct Posten {
        QString text;
        double f1, f2, f3, summe;
    };
    QList<Posten> posten;
    {
        db::Query q(m_c1.books(),
                    forderungen
                        ? u"SELECT Text, F1, F2, F3, Summe FROM BIL WHERE Standard IN (2, 6, 8, 9,"
                          u" 10, 12, 13, 14, 15, 16) AND Summe > 0 AND Ebene <> 4"
                          u" ORDER BY Bilpos"_s
                        : u"SELECT Text, F1, F2, F3, Summe FROM BIL WHERE Standard BETWEEN 33"
                          u" AND 40 AND Summe < 0 AND Ebene <> 4 ORDER BY Bilpos"_s);
        q.open();
        for (; !q.eof(); q.next())
            posten.append({datamodule::rautezuparagraph(q.field(0).asString()),
                           q.field(1).asFloat(), q.field(2).asFloat(), q.field(3).asFloat(),
                           q.field(4).asFloat()});
    }
    if (posten.isEmpty())
        return;

    schriftBetraege(10);
    RW.FontBold();
    y += forderungen ? 1 : 2;
    RW.GoToXY(0, y);
    RW.Print(forderungen ? u"Forderungen"_s : u"Verbindlichkeiten"_s);
    RW.FontRegular();
    const auto kopf = [this](std::initializer_list<std::pair<double, QString>> texte) {
        RW.ClearTabs();
        int nr = 0;
        for (const auto &[x, text] : texte)
            RW.SetTab(x, jCenter);
        for (const auto &[x, text] : texte)
            tab(++nr, text);
    };
    const QString w = m_o.waehrung;
    if (forderungen) {
        y += 0.5;
        kopf({{12.0, u"Restlaufzeit"_s}});
        y += 0.2;
        kopf({{16.5, u"Summe"_s}});
        y += 0.2;
        kopf({{10.5, u"bis 1 Jahr"_s}, {13.5, u"mehr als 1 Jahr"_s}});
        y += 0.4;
        kopf({{10.5, w}, {13.5, w}, {16.5, w}});
    } else {
        y += 0.5;
        kopf({{10.5, u"Restlaufzeit"_s}});
        y += 0.2;
        kopf({{16.5, u"Summe"_s}});
        y += 0.2;
        kopf({{7.5, u"bis 1 Jahr"_s}, {10.5, u"1 bis 5 Jahre"_s}, {13.5, u"mehr als 5 Jahre"_s}});
        y += 0.4;
        kopf({{7.5, w}, {10.5, w}, {13.5, w}, {16.5, w}});
    }
    RW.ClearTabs();
    for (double x : {8.8, 11.8, 14.8, 17.8})
        RW.SetTab(x, jRight);
    y += 0.2;
    for (const Posten &p : posten) {
        y += 0.5;
        umbrochen(p.text, 0, 6, 0.45, anhangende, true);
        if (forderungen) {
            tab(2, betrag(p.f1));
            tab(3, betrag(p.f2 + p.f3));
            tab(4, betrag(p.summe));
        } else {
            tab(1, betrag(-p.f1));
            tab(2, betrag(-p.f2));
            tab(3, betrag(-p.f3));
            tab(4, betrag(-p.summe));
        }
    }
}

} // namespace

int printbilanz(report::TReportWorks &RW, datamodule::TD_C1 &c1, const Bilanzoptionen &o, int kopie)
{
    if (!o.bilvorhanden)
        return 0;
    return Layout(RW, c1, o).run(kopie);
}

} // namespace zelto::statements
