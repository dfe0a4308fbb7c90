#include "loans/loan_data_sheet.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "report/report_works.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::loans {

namespace {

using report::jLeft;
using report::jRight;

// Below this a page is full; a block heading needs room for a few lines under it.
constexpr double seitenende = 25;
constexpr double blockende = 23;

QString rhythmuswort(const QString &code)
{
    switch (code.isEmpty() ? u' ' : code.front().unicode()) {
    case u'M':
        return u"Monatliche"_s;
    case u'V':
        return u"Vierteljährliche"_s;
    case u'H':
        return u"Halbjährliche"_s;
    case u'J':
        return u"Jährliche"_s;
    default:
        return {};
    }
}

QString zinsterminText(const QString &code)
{
    switch (code.isEmpty() ? u' ' : code.front().unicode()) {
    case u'M':
        return u"Zinsen werden monatlich fällig"_s;
    case u'V':
        return u"Zinsen werden vierteljährlich fällig"_s;
    case u'H':
        return u"Zinsen werden halbjährlich fällig"_s;
    case u'J':
        return u"Zinsen werden jährlich fällig"_s;
    default:
        return {};
    }
}

QString vorauszahlungText(const QString &code)
{
    switch (code.isEmpty() ? u' ' : code.front().unicode()) {
    case u'M':
        return u"Auf Zinsen und Tilgung werden jeweils am Monatsersten Vorauszahlungen geleistet"_s;
    case u'V':
        return u"Auf Zinsen und Tilgung werden jeweils am Qurtalsbeginn Vorauszahlungen geleistet"_s;
    case u'H':
        return u"Auf Zinsen und Tilgung werden jeweils am 1.1. und am 1.7. Vorauszahlungen"
               u" geleistet"_s;
    default:
        return {};
    }
}

QString jahrtext(int jahr)
{
    return jahr > 9999 ? QString::number(jahr - 10000) + u'/' + QString::number(jahr - 9999)
                       : QString::number(jahr);
}

struct Datiert {
    int termin = 0;
    double wert = 0;
};

QList<Datiert> datiert(db::Database &books, const QString &tabelle, const QString &feld, int konto)
{
    QList<Datiert> zeilen;
    db::Rows rows(books,
                  u"SELECT Termin, "_s + feld + u" FROM "_s + tabelle +
                      u" WHERE Ktonr = ? ORDER BY Termin, \"Index\""_s,
                  QVariantList{konto});
    while (rows.next())
        zeilen.append({rows.integer(0), rows.number(1)});
    return zeilen;
}

class Blatt {
public:
    Blatt(report::TReportWorks &rw, const QString &waehrung, double faktor)
        : rw_(rw), waehrung_(waehrung), faktor_(faktor)
    {}

    double y = 0;

    QString betrag(double wert) const { return routines::betragtext(wert * faktor_); }
    QString betragOderLeer(double wert) const { return wert == 0 ? QString() : betrag(wert); }
    const QString &waehrung() const { return waehrung_; }

    void zeile(double schritt)
    {
        y += schritt;
        rw_.GoToXY(0, y);
    }
    // y moved on; beyond the page a new one starts at its top.
    void zeileGeprueft(double schritt, double grenze = seitenende)
    {
        y += schritt;
        if (y > grenze) {
            rw_.NewPage();
            y = 0;
        }
        rw_.GoToXY(0, y);
    }
    void tab(int n, const QString &s) { rw_.PrintTab(n, s); }
    void fett(bool an) { an ? rw_.FontBold() : rw_.FontRegular(); }
    void text(const QString &s) { rw_.Print(s); }
    // A row of a dated amount: "am "/"ab " and the date, the amount, its unit.
    void posten(const QString &vor, int termin, const QString &wert, const QString &einheit,
                bool wertFett)
    {
        tab(1, vor + routines::datumtext(termin));
        fett(wertFett);
        tab(2, wert);
        tab(3, einheit);
        fett(false);
    }

    // A block of columns under a bold heading; `zeilen` gives the rows, a new page repeats the
    // column heads in bold.
    void tabelle(const QString &titel, const QStringList &koepfe, const QList<QStringList> &zeilen)
    {
        rw_.ClearTabs();
        rw_.SetTab(0, jLeft);
        for (double x : {5.0, 9.0, 13.0, 17.0})
            rw_.SetTab(x, jRight);
        zeileGeprueft(0.6, blockende);
        fett(true);
        text(titel);
        zeile(0.6);
        koepfeDrucken(koepfe);
        fett(false);
        y += 0.2;
        for (const QStringList &z : zeilen) {
            y += 0.4;
            if (y > seitenende) {
                rw_.NewPage();
                y = 0;
                rw_.GoToXY(0, y);
                fett(true);
                koepfeDrucken(koepfe);
                fett(false);
                y = 0.6;
            }
            rw_.GoToXY(0, y);
            for (int i = 0; i < z.size(); ++i)
                if (!z[i].isEmpty())
                    tab(i + 1, z[i]);
        }
    }

private:
    void koepfeDrucken(const QStringList &koepfe)
    {
        for (int i = 0; i < koepfe.size(); ++i)
            tab(i + 1, koepfe[i]);
    }

    report::TReportWorks &rw_;
    QString waehrung_;
    double faktor_;
};

} // namespace

// Steps:
//   1. head: number, borrower and lender (the account on the assets side borrows);
//   2. amount and disagio;
//   3. disbursements; 4. rates;
//   5. interest method, first date and rhythm;
//   6. repayment kind and the special repayments;
//   7. prepayments;
//   8. the plan; 9. the overview by fiscal year.
void printdarlehensdaten(report::TReportWorks &rw, datamodule::TD_C1 &c1, int konto,
                         const QString &waehrung, double faktor)
{
    db::Database &books = c1.books();
    db::Rows dk(books,
                u"SELECT Summe, Disagio, Zinsen30, Vorauszahlungen, Zinsen_ab, Zinstermine,"
                " Tilgung, Tilgungstermine, Betrag1Tilgung, Tilgung_ab, BetragTilgung"
                " FROM DK WHERE Ktonr = ?"_s,
                QVariantList{konto});
    if (!dk.next())
        return;
    const double summe = dk.number(0);
    const double disagio = dk.number(1);
    const bool zinsen30 = dk.integer(2) != 0;
    const QString vorauszahlungen = dk.text(3);
    const int zinsenAb = dk.integer(4);
    const QString zinstermine = dk.text(5);
    const QString tilgung = dk.text(6);
    const QString tilgungstermine = dk.text(7);
    const double betrag1 = dk.number(8);
    const int tilgungAb = dk.integer(9);
    const double rate = dk.number(10);

    rw.setOrientation(report::poPortrait);
    rw.setUnits(report::uMM);
    rw.setLeftMargin(1.5);
    rw.setTopMargin(1.5);
    rw.setTitle(u"Darlehensdaten Nummer "_s + QString::number(konto));
    rw.StartDoc();
    Blatt b(rw, waehrung, faktor);

    // Step 1:
    const QString bezeichnung = c1.getbezeichnung(konto, 4);
    const QString mandant = c1.getname1() + u' ' + c1.getname2();
    const bool forderung =
        books.selectValue(u"SELECT Bilpos FROM K WHERE Ktonr = ?"_s, {konto}).toInt() < 200000;
    rw.SetFont(u"Arial"_s, 12);
    rw.ClearTabs();
    rw.SetTab(4, jLeft);
    rw.GoToXY(0, b.y);
    b.text(u"Nummer"_s);
    b.fett(true);
    b.tab(1, QString::number(konto));
    b.fett(false);
    const std::pair<QString, QString> parteien[] = {
        {u"Darlehnsnehmer"_s, forderung ? bezeichnung : mandant},
        {u"Darlehnsgeber"_s, forderung ? mandant : bezeichnung}};
    double schritt = 1;
    for (const auto &[rolle, name] : parteien) {
        b.zeile(schritt);
        schritt = 0.6;
        b.text(rolle);
        b.fett(true);
        b.tab(1, name);
        b.fett(false);
    }

    // Step 2:
    rw.SetFont(u"Arial"_s, 10);
    rw.ClearTabs();
    rw.SetTab(1, jLeft);
    rw.SetTab(6, jRight);
    rw.SetTab(6.2, jLeft);
    b.zeile(1);
    b.text(u"Darlehenssumme"_s);
    b.fett(true);
    b.tab(2, b.betrag(summe));
    b.tab(3, waehrung);
    b.fett(false);
    b.zeile(0.6);
    b.text(u"Disagio"_s);
    b.fett(true);
    b.tab(2, routines::betragtext(disagio));
    b.tab(3, u"%"_s);
    b.fett(false);

    // Step 3:
    const QList<Datiert> auszahlungen = datiert(books, u"DKAUSZ"_s, u"Betrag"_s, konto);
    if (!auszahlungen.isEmpty()) {
        b.zeile(0.6);
        b.text(u"Auszahlung(en)"_s);
        b.zeile(0.4);
        for (const Datiert &a : auszahlungen) {
            b.posten(u"am "_s, a.termin, b.betrag(a.wert), waehrung, true);
            b.zeileGeprueft(0.4);
        }
    } else {
        b.zeile(0.4);
    }
    // Step 4:
    const QList<Datiert> saetze = datiert(books, u"DKZINSEN"_s, u"Satz"_s, konto);
    if (!saetze.isEmpty()) {
        b.zeile(0.2);
        b.text(u"Zinsen"_s);
        b.zeile(0.4);
        for (const Datiert &s : saetze) {
            b.posten(u"ab "_s, s.termin, routines::betragtext(s.wert), u"% p.a."_s, true);
            b.zeileGeprueft(0.4);
        }
    }

    // Step 5:
    b.fett(false);
    b.zeileGeprueft(0.2);
    b.tab(1, zinsen30 ? u"Zinsberechnung auf 30 Tage/Monat"_s : u"Zinsberechnung tagegenau"_s);
    b.zeileGeprueft(0.6);
    b.tab(1, u"Erster Termin für Zinszahlung ist der "_s + routines::datumtext(zinsenAb));
    b.zeileGeprueft(0.6);
    b.tab(1, zinsterminText(zinstermine));

    // Step 6:
    b.zeileGeprueft(0.6);
    b.text(u"Tilgung"_s);
    b.zeileGeprueft(0.6);
    const QChar art = tilgung.isEmpty() ? u' ' : tilgung.front();
    if (art == u'A' || art == u'G') {
        const bool annuitaet = art == u'A';
        b.tab(1, rhythmuswort(tilgungstermine) +
                     (annuitaet ? u" Annuitäten in Höhe von "_s : u" Raten in Höhe von "_s) +
                     b.betrag(rate) + u' ' + waehrung +
                     (annuitaet ? u" (erste Annuität "_s : u" (erste Rate "_s) + b.betrag(betrag1) +
                     u' ' + waehrung + u") ab dem "_s + routines::datumtext(tilgungAb));
    } else if (art == u'U') {
        b.tab(1, u"Unregelmäßige Raten"_s);
    } else if (art == u'E') {
        b.tab(1, u"In einer Summe am "_s + routines::datumtext(tilgungAb));
    } else if (art == u'K') {
        b.tab(1, u"Keine Tilgung"_s);
    }
    const QList<Datiert> sondertilgungen = datiert(books, u"DKTILG"_s, u"Betrag"_s, konto);
    if (!sondertilgungen.isEmpty()) {
        if (art == u'U') {
            b.zeile(0.2);
        } else {
            b.zeile(0.6);
            b.tab(1, u"Sondertilgungen"_s);
        }
        for (const Datiert &t : sondertilgungen) {
            b.zeileGeprueft(0.4);
            b.posten(u"am "_s, t.termin, b.betrag(t.wert), waehrung, false);
        }
    }

    // Step 7:
    b.zeile(0.6);
    const QString vorauszahlung = vorauszahlungText(vorauszahlungen);
    if (!vorauszahlung.isEmpty())
        b.tab(1, vorauszahlung);

    // Step 8:
    const QString inWaehrung = u" ("_s + waehrung + u')';
    QList<QStringList> plan;
    {
        db::Rows rows(books,
                      u"SELECT Termin, Auszahlung, Tilgung, Zinsen, Restsumme FROM DKZiTi"
                      " WHERE Ktonr = ? ORDER BY Termin, IndexDummy"_s,
                      QVariantList{konto});
        while (rows.next())
            plan.append({routines::datumtext(rows.integer(0)), b.betragOderLeer(rows.number(1)),
                         b.betragOderLeer(rows.number(2)), b.betragOderLeer(rows.number(3)),
                         b.betrag(rows.number(4))});
    }
    b.tabelle(u"Zins- und Tilgungsplan"_s,
              {u"Termin"_s, u"Auszahlung"_s + inWaehrung, u"Tilgung"_s + inWaehrung,
               u"Zinsen"_s + inWaehrung, u"Rest"_s + inWaehrung},
              plan);

    // Step 9:
    QList<QStringList> jahre;
    {
        db::Rows rows(books,
                      u"SELECT Jahr, Tilgung, Zinsen, GTilg, GZins FROM DKBelast WHERE Ktonr = ?"
                      " ORDER BY Jahr"_s,
                      QVariantList{konto});
        while (rows.next())
            jahre.append({jahrtext(rows.integer(0)), b.betragOderLeer(rows.number(1)),
                          b.betragOderLeer(rows.number(2)), b.betragOderLeer(rows.number(3)),
                          b.betrag(rows.number(4))});
    }
    b.tabelle(u"Übersicht"_s,
              {u"Jahresende"_s, u"Tilgung"_s + inWaehrung, u"Zinsen"_s + inWaehrung,
               u"Gesamt Tilg."_s + inWaehrung, u"Gesamt Zinsen"_s + inWaehrung},
              jahre);

    // Step 10:
    rw.EndDoc();
}

} // namespace zelto::loans
