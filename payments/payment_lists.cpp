/*
 * Lays out two landscape order lists and a one-page cover sheet by absolute positions and numbered
 * tabs. The lists print a head and then advance a row position y, breaking the page and repeating
 * the head when y passes the limit. The cover sheet has fixed rows and no page break. Tabs have to
 * be set before a head or row is printed, since both address columns by tab number.
 */
#include "payments/payment_lists.h"

#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "report/report_works.h"

#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

// Rows run from 2.5 to 17.5 inclusive in steps of 0.5, which gives 31 rows to a page.
constexpr double zeilenabstand = 0.5;
constexpr double seitenende = 17.5;

void querformat(report::TReportWorks &rw, const QString &titel, double links)
{
    rw.setTitle(titel);
    rw.setUnits(report::uMM);
    rw.setOrientation(report::poLandscape);
    rw.setLeftMargin(links);
    rw.setTopMargin(1.5);
    rw.setRightMargin(0);
    rw.setBottomMargin(0);
}

// Scales the stored amount and appends the currency: 31.5 with factor 1 and EUR gives "31,50 EUR".
// An empty formatted text is replaced by 0,00, so the currency never stands alone.
QString betragMitWaehrung(double betrag, const Listenwaehrung &w)
{
    QString text = routines::betragtext(betrag * w.faktor).trimmed();
    if (text.isEmpty())
        text = u"0,00"_s;
    return text + u' ' + w.waehrung;
}

// The page head of both order lists: title line, date line, column heads and the rule.
void listenkopf(report::TReportWorks &rw, const QString &titel, int heute,
                const QStringList &koepfe)
{
    // Column 0 starts at the left edge and has no tab, so heading i from 1 on goes to tab i, and a
    // list needs one tab fewer than headings.
    rw.SetFont(u"Arial"_s, 12);
    rw.FontBold();
    rw.GoToXY(0, 0);
    rw.Print(titel);
    rw.FontRegular();
    rw.SetFont(u"Arial"_s, 10);
    rw.GoToXY(0, 1);
    rw.Print(u"DTA vom "_s + routines::datumtext(heute));
    rw.FontBold();
    rw.GoToXY(0, 2);
    rw.Print(koepfe.first());
    for (int i = 1; i < koepfe.size(); ++i)
        rw.PrintTab(i, koepfe[i]);
    rw.GoToXY(0, 2.45);
    rw.LineTo(27, 2.45);
    // Leaves the regular 8-point font set, because the row loops set no font themselves and would
    // otherwise go on in bold after each head.
    rw.FontRegular();
    rw.SetFont(u"Arial"_s, 8);
}

} // namespace

void sepaListeDrucken(report::TReportWorks &rw, const QString &name1, bool lastschriften,
                      const QString &inhaber, const QString &bank,
                      const QList<Zahlungsauftrag> &auftraege, const Listenwaehrung &w, int heute)
{
    querformat(rw, u"Überweisungsliste "_s + name1, 2.1);
    rw.StartDoc();
    rw.ClearTabs();
    rw.SetTab(8, report::jLeft);
    rw.SetTab(12.5, report::jLeft);
    rw.SetTab(17.3, report::jRight);
    rw.SetTab(18, report::jLeft);
    const QString titel =
        (lastschriften ? u"Lastschriften - "_s : u"Überweisungen - "_s) + inhaber + u' ' + bank;
    const QStringList koepfe{u"Empfänger"_s, u"IBAN"_s, u"BIC"_s, u"Betrag"_s,
                             u"Verwendungszweck"_s};
    listenkopf(rw, titel, heute, koepfe);
    double y = 2.5;
    for (const Zahlungsauftrag &z : auftraege) {
        // Tested before printing, so the row at 17.5 still goes on the page and a list ending
        // exactly there opens no empty page.
        if (y > seitenende) {
            rw.NewPage();
            listenkopf(rw, titel, heute, koepfe);
            y = 2.5;
        }
        rw.GoToXY(0, y);
        rw.Print(z.inhaber.left(35));
        rw.PrintTab(1, z.iban);
        rw.PrintTab(2, z.bic);
        rw.PrintTab(3, betragMitWaehrung(z.betrag, w));
        rw.PrintTab(4, z.verwendung);
        y += zeilenabstand;
    }
    rw.EndDoc();
}

void dtausListeDrucken(report::TReportWorks &rw, const QString &name1, const QString &name2,
                       const QList<Zahlungsauftrag> &auftraege, const Listenwaehrung &w, int heute)
{
    querformat(rw, u"Überweisungsliste "_s + name1, 2.1);
    rw.StartDoc();
    rw.ClearTabs();
    rw.SetTab(8.8, report::jRight);
    rw.SetTab(9.5, report::jLeft);
    rw.SetTab(11.5, report::jLeft);
    rw.SetTab(19.3, report::jRight);
    rw.SetTab(20, report::jLeft);
    const QString titel = u"Banküberweisungsliste - "_s + name1 + u' ' + name2;
    const QStringList koepfe{u"Empfänger"_s, u"Konto-Nr."_s, u"BLZ"_s,
                             u"Bank"_s,      u"Betrag"_s,    u"Verwendungszweck"_s};
    listenkopf(rw, titel, heute, koepfe);
    double y = 2.5;
    for (const Zahlungsauftrag &z : auftraege) {
        // Skipped before the page check, so an order left out takes no row and cannot cause a page
        // break.
        if (!dtausBankdatenPassen(z))
            continue;
        if (y > seitenende) {
            rw.NewPage();
            listenkopf(rw, titel, heute, koepfe);
            y = 2.5;
        }
        rw.GoToXY(0, y);
        rw.Print(z.inhaber.left(35));
        rw.PrintTab(1, z.konto);
        rw.PrintTab(2, z.blz);
        rw.PrintTab(4, betragMitWaehrung(z.betrag, w));
        rw.PrintTab(5, z.verwendung);
        y += zeilenabstand;
    }
    rw.EndDoc();
}

void dtausBegleitzettelDrucken(report::TReportWorks &rw, const Begleitzettel &b)
{
    querformat(rw, u"DTA Begleitzettel "_s + b.name1, 2);
    rw.StartDoc();
    rw.ClearTabs();
    rw.SetTab(11.5, report::jRight);
    rw.SetTab(14.85, report::jLeft);
    rw.SetTab(25.7, report::jRight);
    rw.SetFont(u"Arial"_s, 10);
    // Prints one row of both copies: title at the left edge and value right-aligned at tab 1, then
    // the same pair at tabs 2 and 3. An empty value leaves a title only.
    const auto zeile = [&rw](double y, const QString &titel, const QString &wert) {
        rw.GoToXY(0, y);
        rw.Print(titel);
        rw.PrintTab(1, wert);
        rw.PrintTab(2, titel);
        rw.PrintTab(3, wert);
    };
    // Totals come in cents: 250000 is divided by 100 and printed as 2.500,00.
    const auto summe = [](qint64 cent) { return routines::betragtext(double(cent) / 100); };
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    // German grouping, so 10000000000 prints as 10.000.000.000.
    const auto ganz = [&deutsch](qint64 zahl) { return deutsch.toString(zahl); };
    rw.FontBold();
    zeile(0, u"Datenträger-Begleitzettel"_s, {});
    rw.FontRegular();
    // Printed without the helper, because here the two halves carry different texts.
    rw.GoToXY(0, 1);
    rw.Print(u"(Ausfertigung für das Institut)"_s);
    rw.PrintTab(2, u"(Ausfertigung für den Auftraggeber)"_s);
    zeile(2, u"Belegloser Datenträgeraustausch"_s, {});
    zeile(3, u"Sammel-Überweisungsauftrag an"_s, b.bankname);
    zeile(4, u"VOL Nummer der Diskette"_s, b.volume);
    zeile(4.5, u"Name der Datenträgeraustausch-Datei"_s, u"DTAUS0"_s);
    zeile(5, u"Erstellungsdatum"_s, b.erstellungsdatum);
    zeile(6, b.lastschriften ? u"Anzahl der Lastschriften"_s : u"Anzahl der Überweisungen"_s,
          QString::number(b.summen.anzahl));
    // The total goes to one currency line and the other gets zero, depending on dm.
    zeile(6.5, u"Summe DM"_s, summe(b.dm ? b.summen.cent : 0));
    zeile(7, u"Summe EURO"_s, summe(b.dm ? 0 : b.summen.cent));
    zeile(7.5, u"Kontrollsumme Kontonummern"_s, ganz(b.summen.konten));
    zeile(8, u"Kontrollsumme Bankleitzahlen"_s, ganz(b.summen.bankleitzahlen));
    rw.FontBold();
    zeile(9, u"Absender"_s, {});
    rw.FontRegular();
    zeile(9.5, u"Bankleitzahl"_s, b.blz);
    zeile(10, u"Kontonummer"_s, b.konto);
    zeile(10.5, u"Name"_s, b.inhaber);
    zeile(12, b.ort + u", den "_s + routines::datumtext(b.heute), {});
    zeile(13.5, u"(Unterschriften)"_s, {});
    rw.EndDoc();
}

} // namespace zelto::payments
