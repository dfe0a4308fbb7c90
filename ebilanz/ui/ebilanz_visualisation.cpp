#include "ebilanz/ui/ebilanz_visualisation.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/federal_states.h"
#include "core/datamodule/legal_forms.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "ebilanz/ebilanz_basics.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"
#include "platform/db/query.h"
#include "report/report_works.h"
#include "statements/position_services.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace zelto::ebilanz {

QString bilanzabfrage()
{
    return u"SELECT bilpos, standardde, summe, vergleich, ebene, bpflag, stehtunter, darstellung,"
           u" name, standard FROM taxonomie WHERE ((summe<>0) OR (vergleich<>0))"
           u" ORDER BY bilpos"_s;
}

QString nullengefuellt(qint64 zahl, int stellen)
{
    QString text = QString::number(zahl).rightJustified(stellen, u' ');
    for (int i = 0; i < text.size() - 1 && text[i] == u' '; ++i)
        text[i] = u'0';
    return text;
}

int kontostellen(datamodule::TD_C1 &c1)
{
    const qint64 hoechstes =
        c1.K.database().selectValue(u"SELECT COALESCE(MAX(Ktonr), 0) FROM K"_s).toLongLong();
    return std::clamp(int(QString::number(std::max<qint64>(hoechstes, 1)).size()), 1, 8);
}

namespace {

const QString arial = u"Arial"_s;
const QColor gruen(0, 128, 0);
const QString keineposition = u"0000000000"_s;
const QString ersteguvposition = u"3000000000"_s;
// The column of the company page's values: right of its longest labels ("Bilanz enthält Ausweis
// des Bilanzgewinns", "Mutterunternehmen - Bundesfinanzamtsnummer"), which would run into values
// at 6.5.
constexpr double wertspalte = 8.0;

// An open sum: a parent position waiting for its children with a value.
struct TStuc {
    QString bilpos;
    int value = 0; // children with a value still to come
    int ebene = 0;
    double wert = 0; // as printed
    int darstellung = 0;
    bool detail = false;
};

struct Zeile {
    QString bilpos;
    QString text;
    double summe = 0;
    int ebene = 0;
    int bpflag = 0;
    QString stehtunter;
    int darstellung = 0;
    int standard = 0;
};

struct Nachweis {
    int n = 0;
    QString position;
    QString konto;
    QString betrag;
};

double zeilenabstand(int ebene)
{
    if (ebene <= 0)
        return 0.6;
    if (ebene == 1)
        return 0.5;
    if (ebene <= 4)
        return 0.4;
    return 0.35;
}

// A date line of a partner or parent record; a line that is no date counts as far after the
// period.
int datumOderSpaeter(const QString &text, int ersatz)
{
    try {
        return text.trimmed().isEmpty() ? ersatz : routines::textdatum(text.trimmed());
    } catch (...) {
        return ersatz;
    }
}

class Visualisierung {
public:
    Visualisierung(report::TReportWorks &rw, datamodule::TD_C1 &c1, const Visualisierungsauftrag &a)
        : rw_(rw), c1_(c1), a_(a), v_(a.quer ? 1.4277778 : 1.0),
          seitenende_(int(std::lround(25 / v_))), jahrBis_(routines::jahrvon(a.bis)),
          nachweise_(jahrBis_ > 2024)
    {
        const double t[11] = {17.5, 17.5, 16, 14.5, 13, 11.5, 10, 9, 8, 7, 7};
        for (int i = 0; i < 11; ++i)
            tpos_[i] = v_ * t[i];
    }

    void zeichnen();

private:
    // Drawing steps.
    void betragstabs();
    void seitenkopf();
    void unternehmensdaten();
    void position(const Zeile &z);
    void summenSchliessen();
    void nachweisseiten();
    void nachweiseSammeln(const Zeile &z);

    // Small helpers.
    void schrift(int groesse, bool fett = false, const QColor &farbe = Qt::black);
    void schriftFuerEbene(int ebene, int darstellung);
    void text(double x, double y, const QString &s);
    void linie(double x1, double x2, double y);
    void betrag(int ebene, double y, double wert);
    void zeileUnten(double schritt);
    void datenzeile(const QString &label, const QString &wert);
    double druckwert(const QString &bilpos, double summe) const;
    QString betragstext(double wert) const { return routines::betragtext(wert); }

    report::TReportWorks &rw_;
    datamodule::TD_C1 &c1_;
    const Visualisierungsauftrag &a_;
    const double v_;
    const int seitenende_;
    const int jahrBis_;
    const bool nachweise_;
    std::array<double, 11> tpos_{};
    double y_ = 0;
    int koepfe_ = 0;
    int bilanzseite_ = 0;
    int guvseite_ = 0;
    bool nachweisteil_ = false;
    QString aktuell_;
    std::vector<TStuc> stapel_;
    std::vector<Nachweis> liste_;
    int n_ = 0;
    int stellen_ = 1;
};

void Visualisierung::schrift(int groesse, bool fett, const QColor &farbe)
{
    rw_.SetFontEx(arial, groesse, farbe,
                  fett ? report::TFontStyles(report::fsBold) : report::TFontStyles());
}

// Arial by level: 12 bold, 11 bold, 10, 10, 10, 9, 9, 9 regular; levels 2 to 6 bold for the
// display kinds from 6 on.
void Visualisierung::schriftFuerEbene(int ebene, int darstellung)
{
    if (ebene <= 0)
        schrift(12, true);
    else if (ebene == 1)
        schrift(11, true);
    else if (ebene <= 4)
        schrift(10, darstellung >= 6);
    else if (ebene <= 6)
        schrift(9, darstellung >= 6);
    else
        schrift(9);
}

void Visualisierung::text(double x, double y, const QString &s)
{
    rw_.GoToXY(x, y);
    rw_.Print(s);
}

void Visualisierung::linie(double x1, double x2, double y)
{
    rw_.GoToXY(x1, y);
    rw_.LineTo(x2, y);
}

// Amounts in the size of their level, regular, right-aligned at tab 8 - level.
void Visualisierung::betrag(int ebene, double y, double wert)
{
    const int e = std::clamp(ebene, 0, 7);
    rw_.SetFontStyle({});
    rw_.GotoY(y);
    rw_.PrintTab(8 - e, betragstext(wert));
}

void Visualisierung::betragstabs()
{
    rw_.ClearTabs();
    for (double t : {8.0, 9.0, 10.0, 11.5, 13.0, 14.5, 16.0, 17.5})
        rw_.SetTab(v_ * t, report::jRight);
}

// Positions of assets as stored, all others with the sign reversed; in the window's currency.
double Visualisierung::druckwert(const QString &bilpos, double summe) const
{
    const double wert = bilpos < u"2000000000"_s ? summe : -summe;
    return wert * a_.waehrungsfaktor;
}

void Visualisierung::zeileUnten(double schritt)
{
    y_ += schritt;
    if (y_ >= seitenende_)
        seitenkopf();
}

// Steps:
//   1. from the second header on a new page; the report header line;
//   2. the title of the part: account proofs, balance sheet, profit and loss (their page
//      counters), nothing for later positions;
//   3. "(Seite n)" from the second page of a part;
//   4. the date (and the currency) of the part, not on proof pages.
void Visualisierung::seitenkopf()
{
    // Step 1:
    if (koepfe_++ > 0)
        rw_.NewPage();
    y_ = 0;
    schrift(14);
    text(0, y_, c1_.getkopfzeile());
    y_ += 0.7;
    // Step 2:
    QString titel;
    const bool bilanzteil = aktuell_ < ersteguvposition;
    if (nachweisteil_) {
        titel = u"Kontennachweise zur E-Bilanz am "_s + a_.edit2;
        bilanzseite_ = guvseite_ = 0;
    } else if (bilanzteil) {
        ++bilanzseite_;
        guvseite_ = 0;
        titel = a_.eroeffnung ? u"Eröffnungsbilanz am "_s + a_.edit1 : u"Bilanz am "_s + a_.edit2;
    } else if (aktuell_ < u"4000000000"_s) {
        ++guvseite_;
        bilanzseite_ = 0;
        titel = u"Gewinn- und Verlustrechnung vom "_s + a_.edit1 + u" bis zum "_s + a_.edit2;
    }
    schrift(12, true);
    text(0, y_, titel);
    // Step 3:
    schrift(10);
    const int seite = bilanzseite_ > 0 ? bilanzseite_ : guvseite_;
    if (seite > 1) {
        rw_.Savetabs();
        rw_.ClearTabs();
        rw_.SetTab(17.5, report::jRight);
        rw_.GotoY(y_);
        rw_.PrintTab(1, u"(Seite "_s + QString::number(seite) + u")"_s);
        rw_.RestoreTabs();
    }
    // Step 4:
    y_ += 1.0;
    if (!nachweisteil_) {
        const QString datum =
            bilanzteil ? (a_.eroeffnung ? a_.edit1 : a_.edit2) : a_.edit1 + u" - "_s + a_.edit2;
        schrift(10, true);
        text(v_ * 11.25 - rw_.GetTextLength(datum) / 2, y_, datum);
        y_ += 0.4;
        schrift(10);
        text(v_ * 11.25 - rw_.GetTextLength(a_.waehrung) / 2, y_, a_.waehrung);
    }
    y_ += 0.8;
}

void Visualisierung::datenzeile(const QString &label, const QString &wert)
{
    text(0, y_, label);
    text(wertspalte, y_, wert);
    y_ += 0.5;
}

// The first page: the data of the report and of the company.
void Visualisierung::unternehmensdaten()
{
    const QString stichtag = a_.eroeffnung ? a_.edit1 : a_.edit2;
    const int gruppe = datamodule::rechtsformgruppe(c1_.getgsform());
    y_ = 0;
    schrift(14);
    text(0, y_, c1_.getkopfzeile());
    y_ += 0.7;
    text(0, y_,
         a_.eroeffnung ? QString(u"Eröffnungsbilanz am "_s + a_.edit1)
                       : QString(u"Jahresbericht vom "_s + a_.edit1 + u" bis zum "_s + a_.edit2));
    y_ += 1.0;
    schrift(12);
    text(0, y_, u"Angaben zum Bericht"_s);
    y_ += 0.7;
    schrift(10);
    const QString steuernummer = c1_.getsteuernummer();
    datenzeile(u"Stichtag"_s, stichtag);
    datenzeile(u"Steuernummer"_s, c1_.getfanr() + u"0"_s + steuernummer.right(8));
    datenzeile(u"Erstellungsdatum"_s, routines::datumtext(routines::heute()));
    datenzeile(u"Art des Berichts"_s,
               a_.eroeffnung ? u"Sonstiger Bericht"_s : u"Jahresabschluss"_s);
    datenzeile(u"Fertigstellungsstatus des Berichts"_s, u"endgültig"_s);
    const QString name =
        nachweisname(db::dateOfDayNumber(a_.von), db::dateOfDayNumber(a_.bis), a_.eroeffnung);
    datenzeile(u"Einreichungsstatus des Berichts"_s,
               bereitseingereicht(c1_, name) ? u"Berichtigt"_s : u"Erstmalig"_s);
    QString bestandteile = u"Bilanz"_s;
    bestandteile += a_.eroeffnung ? u" (Eröffnungsbilanz)"_s : u", GuV"_s;
    if (statements::isergverw(c1_))
        bestandteile += u", Ergebnisverwendung"_s;
    if (jahrBis_ < 2025)
        bestandteile += u", Detailinformationen zu Konten"_s;
    if (!a_.eroeffnung && (gruppe == 1 || gruppe == 2))
        bestandteile += u", Steuerliche Gewinnermittlung"_s;
    if (!a_.eroeffnung && gruppe == 2)
        bestandteile += u", Steuerliche Gewinnermittlung bei Personengesellschaften"_s;
    text(0, y_, u"Berichtsbestandteile"_s);
    double letzte = y_;
    rw_.newprintwrapped(bestandteile, wertspalte, 9.5, y_, 0.4, letzte, 1000);
    y_ = letzte + 0.4 + 0.1;
    datenzeile(u"Art der Bilanz"_s, a_.eroeffnung ? u"Eröffnungsbilanz"_s : u"Jahresabschluss"_s);
    if (gruppe == 2)
        datenzeile(u"Steuerliche Art der Bilanz"_s, u"Gesamthändisch"_s);
    datenzeile(u"Bilanz enthält Ausweis des Bilanzgewinns"_s,
               gruppe == 1 || gruppe == 4 || a_.eroeffnung ? u"nein"_s : u"ja"_s);
    datenzeile(u"Bilanzierungsstandard"_s, u"Deutsches Handelsrecht (sog. Einheitsbilanz)"_s);
    datenzeile(u"Taxonomie"_s, u"Kerntaxonomie"_s);
    datenzeile(u"GuV Verfahren"_s, u"Gesamtkostenverfahren"_s);
    datenzeile(u"Konsolidierungsumfang"_s, u"Einzelabschluss"_s);

    y_ += 0.2;
    datenzeile(u"Beginn des Wirtschaftsjahres"_s, routines::datumtext(a_.von));
    datenzeile(u"Ende des Wirtschaftsjahres"_s, routines::datumtext(a_.bis));
    datenzeile(u"Bilanzstichtag"_s, routines::datumtext(a_.eroeffnung ? a_.von : a_.bis));
    datenzeile(u"Beginn des Wirtschaftsjahres (Vorjahr)"_s,
               routines::datumtext(routines::jahresanfang(a_.von - 360)));
    const QString vorjahresende = routines::datumtext(routines::monatsende(a_.bis - 370));
    datenzeile(u"Ende des Wirtschaftsjahres (Vorjahr)"_s, vorjahresende);
    datenzeile(u"Bilanzstichtag (Vorjahr)"_s, vorjahresende);

    y_ += 0.2;
    text(0, y_, u"Name des Unternehmens"_s);
    text(wertspalte, y_, c1_.getname1());
    if (!c1_.getname2().isEmpty()) {
        y_ += 0.4;
        text(wertspalte, y_, c1_.getname2());
    }
    y_ += 0.5;
    if (const datamodule::Rechtsform *form = datamodule::rechtsform(c1_.getgsform()))
        datenzeile(u"Rechtsform des Unternehmens"_s, form->druck);
    else
        datenzeile(u"Rechtsform des Unternehmens"_s, QString());
    const QString strasse = c1_.getstrasse();
    if (!strasse.trimmed().isEmpty()) {
        datenzeile(u"Firmensitz - Straße"_s, strassehausnummer(strasse, 1));
        datenzeile(u"Firmensitz - Hausnummer"_s, strassehausnummer(strasse, 2));
    }
    datenzeile(u"Firmensitz - Postleitzahl"_s, c1_.getplz());
    datenzeile(u"Firmensitz - Ort"_s, c1_.getort());
    const int land = c1_.getbundesland();
    datenzeile(u"Firmensitz - Bundesland"_s, datamodule::bundesland(land));
    datenzeile(u"Steuernummer"_s, c1_.getfanr() + u"0"_s + steuernummer.right(8));
    if (c1_.getgsform() < 200)
        datenzeile(u"Steuer ID"_s, c1_.GetStIdNummer());
    datenzeile(u"Bundesfinanzamtsnummer"_s, c1_.getfanr());

    // A record counts for the period when it began by its end and did not end before its start.
    const int spaeter = a_.bis + 1461;
    const auto imZeitraum = [&](const QStringList &z) {
        return datumOderSpaeter(z.value(0), spaeter) <= a_.bis &&
               datumOderSpaeter(z.value(1), spaeter) >= a_.von;
    };
    const auto neueZeile = [&](double grenze) {
        y_ += 0.2;
        if (y_ > std::lround(grenze / v_)) {
            rw_.NewPage();
            y_ = 1;
        }
    };
    if (gruppe == 2 || gruppe == 3) {
        const std::optional<QStringList> mutter = muttergesellschaft(c1_);
        if (mutter && mutter->size() >= 7 && !mutter->at(2).trimmed().isEmpty() &&
            imZeitraum(*mutter)) {
            const QStringList &m = *mutter;
            neueZeile(25);
            datenzeile(u"Mutterunternehmen - Name"_s, m[2]);
            datenzeile(u"Mutterunternehmen - Rechtsform"_s, m[3]);
            datenzeile(u"Mutterunternehmen - Steuernummer"_s, m[4]);
            if (!m[5].isEmpty())
                datenzeile(u"Mutterunternehmen - Steuer ID Nummer"_s, m[5]);
            if (m[6].size() == 4)
                datenzeile(u"Mutterunternehmen - Bundesfinanzamtsnummer"_s, m[6]);
        }
    }
    if (gruppe == 2) {
        static const QHash<QString, QString> status = {
            {u"0"_s, u"Natürliche Person (Privatvermögen)"_s},
            {u"1"_s, u"Natürliche Person (Betriebsvermögen)"_s},
            {u"2"_s, u"Personengesellschaft"_s},
            {u"3"_s, u"Körperschaft"_s}};
        for (const Gesellschafter &satz : gesellschafter(c1_)) {
            const QStringList &g = satz.zeilen;
            const int n = satz.nr;
            if (g.size() <= 7 || g[2].trimmed().isEmpty() || !imZeitraum(g))
                continue;
            neueZeile(22);
            datenzeile(u"Gesellschafter - Name"_s, g[2]);
            datenzeile(u"Gesellschafter - Nummer"_s, QString::number(n));
            if (!g.value(12).isEmpty())
                datenzeile(u"Gesellschafter - Lfd Nummer"_s, g[12]);
            if (!g.value(13).isEmpty())
                datenzeile(u"Gesellschafter - Zeichnernummer"_s, g[13]);
            if (g[3].size() == 13)
                datenzeile(u"Gesellschafter - Steuernummer"_s, g[3]);
            if (g[7] < u"2"_s)
                datenzeile(u"Gesellschafter - St ID Nummer"_s, g[4]);
            datenzeile(u"Gesellschafter - Haftung"_s,
                       g[6] == u"0"_s ? u"Vollhafter"_s : u"Teilhafter"_s);
            datenzeile(u"Gesellschafter - Status"_s, status.value(g[7]));
            datenzeile(u"Gesellschafter - Beteiligungsschlüssel"_s,
                       g.value(8) + u"/"_s + g.value(9));
            datenzeile(u"Gesellschafter - Sonderbilanz benötigt"_s, u"nein"_s);
            datenzeile(u"Gesellschafter - Ergänzungsbilanz benötigt"_s, u"nein"_s);
        }
    }
    rw_.NewPage();
    betragstabs();
    // The first position draws the header of the statement pages.
    y_ = seitenende_;
}

// Steps:
//   1. a level-0 position on a begun page, or the page end: a header;
//   2. the open sum of the position: put on the stack when it waits for children;
//   3. its line in the font of its level (a label of a deeper level that would not end before
//      the page end starts a new page; one that reaches the page end goes on after a header);
//   4. the proof mark from 2025;
//   5. the amount (and the proofs collected) when it is printed now;
//   6. the sums of the parents that are now complete;
//   7. the line step.
void Visualisierung::position(const Zeile &z)
{
    aktuell_ = z.bilpos;
    const int L = std::clamp(z.ebene, 0, 7);
    const int d = z.darstellung;
    // Step 1:
    if ((L == 0 && y_ > 3) || y_ >= seitenende_)
        seitenkopf();
    // Step 2:
    TStuc s{z.bilpos, c1_.newstehtuntercount(z.bilpos, keineposition),
            L,        druckwert(z.bilpos, z.summe),
            d,        (z.bpflag & 64) != 0};
    bool jetzt = true;
    if (s.value > 0) {
        if (d == 10 || d == 11) {
            stapel_.push_back(s);
            jetzt = false;
        } else if (d <= 9 || d == 12) {
            stapel_.push_back(s);
        }
    }
    // Step 4 (the mark belongs to the label):
    const bool marke = nachweise_ && s.detail && z.standard != 0;
    // Step 3:
    if (d != 11 || s.value == 0) {
        schriftFuerEbene(L, d);
        const double schritt = zeilenabstand(L);
        const double links = L == 0 ? 0 : 0.3 * (L - 1);
        const double breite = L == 0 ? tpos_[2] - 0.5 : tpos_[std::min(L + 2, 10)] - 0.5 - 0.3 * L;
        QString label = z.text;
        if (d == 2) {
            label = u"("_s + label + u": "_s + betragstext(s.wert) + u")"_s;
            y_ -= 0.1;
        } else if (L >= 1) {
            // Measured line by line only near the limit: a label needs at most twice the lines
            // its width fills, and one more.
            const int grenze = int(std::lround((L <= 3 ? 24 : 25) / v_));
            const double hoechstens =
                schritt * (2 * std::ceil(rw_.GetTextLength(label) / breite) + 1);
            if (y_ + hoechstens >= grenze &&
                y_ + rw_.newgetwrappedheight(label, breite, schritt) >= grenze)
                seitenkopf();
        }
        if (marke) {
            ++n_;
            label += u"|"_s + QString::number(n_) + u"|"_s;
        }
        QString rest = label;
        double letzte = y_;
        for (;;) {
            schriftFuerEbene(L, d);
            rest =
                marke ? rw_.newprintwrappedbp(rest, links, breite, y_, schritt, letzte, seitenende_)
                      : rw_.newprintwrapped(rest, links, breite, y_, schritt, letzte, seitenende_);
            if (rest.isEmpty())
                break;
            seitenkopf();
            letzte = y_;
        }
        // Step 5:
        y_ = letzte;
        if (d == 2)
            y_ += 0.1;
        if (jetzt && (d != 2 || marke)) {
            if (marke)
                nachweiseSammeln(z);
            schriftFuerEbene(L, d);
            betrag(L, y_, s.wert);
        }
    }
    // Step 6:
    for (TStuc &offen : stapel_) {
        if (offen.bilpos == z.stehtunter) {
            --offen.value;
            summenSchliessen();
            break;
        }
    }
    // Step 7:
    if (d != 11 || s.value == 0)
        zeileUnten(zeilenabstand(L) + 0.2);
}

// Closes the newest open sums whose children have all been drawn.
void Visualisierung::summenSchliessen()
{
    while (!stapel_.empty() && stapel_.back().value == 0) {
        const TStuc s = stapel_.back();
        stapel_.pop_back();
        const int L = s.ebene;
        if (s.darstellung >= 10) {
            zeileUnten(zeilenabstand(L));
            if (L == 0)
                linie(0, tpos_[0], y_);
            else
                linie(tpos_[L + 1], tpos_[std::min(L + 3, 10)], y_);
            y_ += 0.1;
            if (L == 0) {
                y_ += 0.3;
                linie(tpos_[1], tpos_[4], y_ + 0.6);
                linie(tpos_[1], tpos_[4], y_ + 0.65);
            }
            schriftFuerEbene(L, s.darstellung);
            if (s.darstellung == 11)
                text(L == 0 ? 0 : 0.3 * (L - 1), y_, c1_.getbilposbezeichnung(s.bilpos));
            betrag(L, y_, s.wert);
        } else if (s.detail && nachweise_) {
            zeileUnten(zeilenabstand(L));
            linie(tpos_[L], tpos_[std::min(L + 2, 10)], y_);
            schriftFuerEbene(L, s.darstellung);
            betrag(L, y_, s.wert);
        }
    }
}

// The accounts of a position with a proof mark, in account order.
// Steps:
//   1. the accounts of the position that are no summary accounts: balance positions by the
//      sign of the closing balance on their asset or liability position ("161..." positions
//      through "211..."), profit and loss positions with turnover of the period;
//   2. their turnovers of the period: the closing balance, or for positions "21..." and "16..."
//      and for profit and loss the debit less the credit;
//   3. an account with an amount adds its entry.
void Visualisierung::nachweiseSammeln(const Zeile &z)
{
    // Step 1:
    const QString &p = z.bilpos;
    QString sql;
    QVariantMap werte;
    if (p < ersteguvposition) {
        werte[u"p"_s] = p.startsWith(u"161"_s) ? u"211"_s + p.mid(3) : p;
        sql = u"SELECT Ktonr, Bezeichnung FROM K WHERE COALESCE(Isvkto, 0) = 0 AND"
              u" ((NewAktivbilpos = :p AND Aende > 0.004) OR"
              u" (NewPassivbilpos = :p AND Aende < -0.004)) ORDER BY Ktonr"_s;
    } else {
        werte[u"p"_s] = p;
        sql = u"SELECT Ktonr, Bezeichnung FROM K WHERE COALESCE(Isvkto, 0) = 0 AND"
              u" NewBilpos = :p AND Asoll - Ahaben <> 0 AND COALESCE(Kalkulation, 0) IN (0, 1)"
              u" ORDER BY Ktonr"_s;
    }
    db::Query q(c1_.K.database(), sql);
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    QList<int> konten;
    QHash<int, QString> namen;
    for (q.first(); !q.eof(); q.next()) {
        const int k = q.field(0).asInteger();
        konten << k;
        namen.insert(k, q.field(1).asString());
    }
    if (konten.isEmpty())
        return;
    // Step 2:
    const QHash<int, datamodule::Umsatzzahlen> umsaetze =
        c1_.getumsdatenliste(konten, a_.von, a_.bis, true);
    const bool umsatz = p >= ersteguvposition || p.startsWith(u"21"_s) || p.startsWith(u"16"_s);
    const QString label = datamodule::rautezuparagraph(z.text);
    // Step 3:
    for (const int k : konten) {
        const datamodule::Umsatzzahlen u = umsaetze.value(k);
        const double b = umsatz ? u.sollumsatz - u.habenumsatz : u.endsaldo;
        if (b == 0)
            continue;
        liste_.push_back({n_, label, nullengefuellt(k, stellen_) + u" "_s + namen.value(k),
                          routines::saldotext(b * a_.waehrungsfaktor)});
    }
}

// The pages of the account proofs: each position's number and label, then its accounts in
// green.
void Visualisierung::nachweisseiten()
{
    nachweisteil_ = true;
    const auto kopf = [this] {
        seitenkopf();
        y_ -= 1.5;
        rw_.ClearTabs();
        rw_.SetTab(0.5, report::jRight);
        rw_.SetTab(0.8, report::jLeft);
        rw_.SetTab(1.2, report::jLeft);
        rw_.SetTab(17, report::jRight);
    };
    kopf();
    const int grenze = int(std::lround(26 / v_));
    int vorher = 0;
    for (const Nachweis &e : liste_) {
        if (e.n != vorher) {
            vorher = e.n;
            y_ += 0.3;
            schrift(8, false, gruen);
            rw_.GotoY(y_ - 0.1);
            rw_.PrintTab(1, QString::number(e.n) + u")"_s);
            schrift(10);
            rw_.GotoY(y_);
            rw_.PrintTab(2, e.position);
            y_ += 0.4;
        }
        schrift(10, false, gruen);
        rw_.GotoY(y_);
        rw_.PrintTab(3, e.konto);
        rw_.PrintTab(4, e.betrag);
        y_ += 0.4;
        if (y_ > grenze)
            kopf();
    }
    schrift(10);
}

void Visualisierung::zeichnen()
{
    rw_.setOrientation(a_.quer ? report::poLandscape : report::poPortrait);
    rw_.setUnits(report::uMM);
    rw_.setLeftMargin(2);
    rw_.setTopMargin(1.5);
    rw_.setTitle(a_.eroeffnung ? u"Eröffnungsbilanz am "_s + a_.edit1 + u" "_s + c1_.getname1()
                               : u"Bilanz, Erfolgsrechnung "_s + QString::number(jahrBis_) +
                                     u" "_s + c1_.getname1());
    stellen_ = kontostellen(c1_);
    rw_.StartDoc();
    unternehmensdaten();
    // The shipped taxonomy counts the levels of its roots as 1: the roots are level 0 here.
    const int basis = c1_.Taxonomie.database()
                          .selectValue(u"SELECT COALESCE(MIN(Ebene), 0) FROM Taxonomie"_s)
                          .toInt();
    db::Query q(c1_.Taxonomie.database(), bilanzabfrage());
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        Zeile z;
        z.bilpos = q.field(0).asString();
        z.text = datamodule::rautezuparagraph(q.field(1).asString());
        z.summe = q.field(2).asFloat();
        z.ebene = q.field(4).asInteger() - basis;
        z.bpflag = q.field(5).asInteger();
        z.stehtunter = q.field(6).asString();
        z.darstellung = q.field(7).asInteger();
        z.standard = q.field(9).asInteger();
        position(z);
    }
    if (!liste_.empty())
        nachweisseiten();
    rw_.EndDoc();
}

} // namespace

void printbilanz(report::TReportWorks &rw, datamodule::TD_C1 &c1,
                 const Visualisierungsauftrag &auftrag)
{
    Visualisierung(rw, c1, auftrag).zeichnen();
}

} // namespace zelto::ebilanz
