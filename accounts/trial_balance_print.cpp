#include "accounts/trial_balance_print.h"

#include "accounts/account_list_table.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/dataset.h"
#include "report/report_works.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

constexpr double seitenende = 18;
constexpr double tabAbstand = 0.2;
constexpr double buchstabenAbstand = 0.5;
// A cut text ends this far before its column's right edge.
constexpr double kuerzungsabstand = 0.3;
const QString schrift = u"Arial"_s;

struct Spaltendefinition {
    Kontenspalte spalte;
    int relativ;
    report::TJustify ausrichtung;
    bool mitBuchstabe;
};

constexpr std::array<Spaltendefinition, 11> definitionen = {{
    {Kontenspalte::Kontonummer, 48, report::jRight, false},
    {Kontenspalte::Bezeichnung, 144, report::jLeft, false},
    {Kontenspalte::Kalkulation, 32, report::jRight, false},
    {Kontenspalte::Bilanzposition, 80, report::jCenter, false},
    {Kontenspalte::ErsteBuchung, 64, report::jCenter, false},
    {Kontenspalte::LetzteBuchung, 64, report::jCenter, false},
    {Kontenspalte::Saldo, 72, report::jRight, true},
    {Kontenspalte::Anfangssaldo, 72, report::jRight, true},
    {Kontenspalte::Sollumsatz, 72, report::jRight, false},
    {Kontenspalte::Habenumsatz, 72, report::jRight, false},
    {Kontenspalte::Endsaldo, 72, report::jRight, true},
}};

bool gewaehlt(const Kontenlistendruck &d, Kontenspalte s)
{
    switch (s) {
    case Kontenspalte::Kontonummer:
    case Kontenspalte::Bezeichnung:
        return true;
    case Kontenspalte::Kalkulation:
    case Kontenspalte::Bilanzposition:
        return d.verwaltungsdaten;
    case Kontenspalte::ErsteBuchung:
    case Kontenspalte::LetzteBuchung:
        return d.benutzungsdaten;
    case Kontenspalte::Saldo:
        return d.saldo;
    default:
        return d.verkehrszahlen;
    }
}

// Opening balance, debit and credit turnover and balance of a group of rows.
struct Summen {
    double anfang = 0;
    double soll = 0;
    double haben = 0;
    double saldo = 0;

    void add(const Summen &z)
    {
        anfang += z.anfang;
        soll += z.soll;
        haben += z.haben;
        saldo += z.saldo;
    }
};

// A row with the sums it adds: the balance summed is the period's closing balance with the
// period columns, the current balance without them.
struct Zeile : Kontenlistenzeile {
    Summen summen;
};

Zeile zeileLesen(const db::DataSet &ds, bool verkehrszahlen)
{
    Zeile z{kontenlistenzeile(ds), {}};
    z.summen = {z.aanfang, z.asoll, z.ahaben, verkehrszahlen ? z.aende : z.saldo};
    return z;
}

class Listendruck {
public:
    Listendruck(report::TReportWorks &rw, datamodule::TD_C1 &c1, const Kontenlistendruck &d)
        : rw_(rw), c1_(c1), d_(d), spalten_(kontenspalten(d)), zeilenhoehe_(d.klein ? 0.35 : 0.5),
          schriftgroesse_(d.klein ? 8 : 10)
    {}

    int drucken(db::DataSet &zeilen);

private:
    // A group line (label regular, single line under it) or a class or total line (all bold,
    // double line under it).
    enum class Art { Gruppe, Klasse };

    const Spaltenbox &spalte(Kontenspalte s) const
    {
        for (const Spaltenbox &b : spalten_) {
            if (b.spalte == s)
                return b;
        }
        return spalten_.front();
    }
    bool hat(Kontenspalte s) const { return gewaehlt(d_, s); }
    double rechterRand() const { return spalten_.back().links + spalten_.back().breite; }
    void listenschrift(bool fett)
    {
        rw_.SetFont(schrift, schriftgroesse_);
        if (fett)
            rw_.FontBold();
        else
            rw_.FontRegular();
    }
    QString gekuerzt(QString text, double breite) const
    {
        while (!text.isEmpty() && rw_.GetTextLength(text) >= breite)
            text.chop(1);
        return text;
    }
    void links(double x, const QString &text)
    {
        rw_.GoToXY(x, y_);
        rw_.Print(text);
    }
    void rechts(double ende, const QString &text)
    {
        rw_.GoToXY(ende - rw_.GetTextLength(text), y_);
        rw_.Print(text);
    }
    void mitte(double mittelpunkt, const QString &text)
    {
        rw_.GoToXY(mittelpunkt - rw_.GetTextLength(text) / 2, y_);
        rw_.Print(text);
    }
    // A text in its column by the column's alignment.
    void inSpalte(const Spaltenbox &b, const QString &text)
    {
        switch (b.ausrichtung) {
        case report::jLeft:
            links(b.links + tabAbstand, text);
            break;
        case report::jRight:
            rechts(b.links + b.breite - (b.mitBuchstabe ? buchstabenAbstand : tabAbstand), text);
            break;
        case report::jCenter:
            mitte(b.links + b.breite / 2, text);
            break;
        }
    }
    // An amount in display currency; balance columns add the side of the stored amount.
    void betrag(Kontenspalte s, double wert)
    {
        if (!hat(s))
            return;
        const Spaltenbox &b = spalte(s);
        inSpalte(b, routines::absbetragtext(wert * d_.waehrungsfaktor));
        if (b.mitBuchstabe && (wert > 0.004 || wert < -0.004))
            rechts(b.links + b.breite - tabAbstand, wert > 0 ? u"S"_s : u"H"_s);
    }
    void linie(double hoehe)
    {
        rw_.GoToXY(spalten_.front().links, hoehe);
        rw_.LineTo(rechterRand(), hoehe);
    }
    void seitenkopf();
    void zeileDrucken(const Zeile &z);
    void summenzeile(Art art, const QString &text, const Summen &summen);
    void zwischensummen(const Zeile *naechste);

    report::TReportWorks &rw_;
    datamodule::TD_C1 &c1_;
    const Kontenlistendruck &d_;
    std::vector<Spaltenbox> spalten_;
    double zeilenhoehe_;
    int schriftgroesse_;
    double y_ = 30;
    int seite_ = 0;
    bool mitSummen_ = false;
    bool nachPosition_ = false;
    int schluessel1_ = 0;
    int schluessel2_ = 0;
    Summen summe1_, summe2_, gesamt_;
};

// Page header:
//   1. from the second page on a new page; the page counter increases;
//   2. the report header line and "Kontenliste " in Arial 14, beside it the currency (and the
//      period) in the list font, and "Seite n" at the right edge of the last column;
//   3. 1.5 lower the column titles centred in their columns, each column framed by a title box
//      and a body box down to 18;
//   4. the first row 0.8 below the titles.
void Listendruck::seitenkopf()
{
    // Step 1:
    if (seite_ > 0)
        rw_.NewPage();
    ++seite_;
    // Step 2:
    rw_.SetPen(Qt::black, 1, Qt::SolidLine);
    rw_.SetFont(schrift, 14);
    rw_.FontRegular();
    y_ = 0;
    links(0, c1_.getkopfzeile());
    y_ = 0.7;
    links(0, u"Kontenliste "_s);
    const double hinterTitel = rw_.GetTextLength(u"Kontenliste"_s) + 1;
    listenschrift(false);
    y_ = 0.8;
    QString klammer = u" (Beträge in "_s + d_.waehrung;
    if (d_.verkehrszahlen)
        klammer += u"; Zeitraum "_s + d_.vonstring + u" - "_s + d_.bisstring;
    links(hinterTitel, klammer + u')');
    rechts(rechterRand(), u"Seite "_s + QString::number(seite_));
    // Step 3:
    const double titelzeile = 0.7 + 1.5;
    y_ = titelzeile;
    listenschrift(true);
    const bool mitDatum = rw_.GetTextLength(u"Anfangssaldo "_s + d_.vonstring) + kuerzungsabstand <
                          spalte(Kontenspalte::Anfangssaldo).breite;
    for (const Spaltenbox &b : spalten_) {
        QString titel;
        bool kuerzen = true;
        switch (b.spalte) {
        case Kontenspalte::Kontonummer:
            titel = u"Kontonummer"_s;
            break;
        case Kontenspalte::Bezeichnung:
            titel = u"Bezeichnung"_s;
            kuerzen = false;
            break;
        case Kontenspalte::Kalkulation:
            titel = u"Kalk."_s;
            kuerzen = false;
            break;
        case Kontenspalte::Bilanzposition:
            titel = u"Bilanzposition"_s;
            kuerzen = false;
            break;
        case Kontenspalte::ErsteBuchung:
            titel = u"Erste Buchung"_s;
            break;
        case Kontenspalte::LetzteBuchung:
            titel = u"Letzte Buchung"_s;
            break;
        case Kontenspalte::Saldo:
            titel = u"Saldo"_s;
            kuerzen = false;
            break;
        case Kontenspalte::Anfangssaldo:
            titel = mitDatum ? u"Anfangssaldo "_s + d_.vonstring : u"Anfangssaldo"_s;
            break;
        case Kontenspalte::Sollumsatz:
            titel = u"Sollumsatz"_s;
            break;
        case Kontenspalte::Habenumsatz:
            titel = u"Habenumsatz"_s;
            break;
        case Kontenspalte::Endsaldo:
            titel = mitDatum ? u"Saldo "_s + d_.bisstring : u"Saldo"_s;
            break;
        }
        if (kuerzen)
            titel = gekuerzt(titel, b.breite - kuerzungsabstand);
        mitte(b.links + b.breite / 2, titel);
        rw_.SetBrush(Qt::white, Qt::NoBrush);
        rw_.Rectangle(b.links, titelzeile - 0.1, b.links + b.breite, titelzeile + 0.5);
        rw_.Rectangle(b.links, titelzeile + 0.5, b.links + b.breite, seitenende);
    }
    // Step 4:
    listenschrift(false);
    y_ = titelzeile + 0.8;
}

void Listendruck::zeileDrucken(const Zeile &z)
{
    for (const Spaltenbox &b : spalten_) {
        switch (b.spalte) {
        case Kontenspalte::Kontonummer:
            inSpalte(b, z.ktonr == 0 ? QString() : QString::number(z.ktonr));
            break;
        case Kontenspalte::Bezeichnung:
            inSpalte(b, gekuerzt(z.bezeichnung, b.breite - tabAbstand - kuerzungsabstand));
            break;
        case Kontenspalte::Kalkulation:
            inSpalte(b, QString::number(z.kalkulation));
            break;
        case Kontenspalte::Bilanzposition:
            inSpalte(b, bilanzpositionDrucktext(z.ktoart, z.bilpos, z.aktivbilpos, z.passivbilpos));
            break;
        case Kontenspalte::ErsteBuchung:
            inSpalte(b, routines::datumoderunbenutzt(z.erstebuchung));
            break;
        case Kontenspalte::LetzteBuchung:
            inSpalte(b, routines::datumoderunbenutzt(z.letztebuchung));
            break;
        case Kontenspalte::Saldo:
            betrag(b.spalte, z.saldo);
            break;
        case Kontenspalte::Anfangssaldo:
            betrag(b.spalte, z.summen.anfang);
            break;
        case Kontenspalte::Sollumsatz:
            betrag(b.spalte, z.summen.soll);
            break;
        case Kontenspalte::Habenumsatz:
            betrag(b.spalte, z.summen.haben);
            break;
        case Kontenspalte::Endsaldo:
            betrag(b.spalte, z.aende);
            break;
        }
    }
    y_ += zeilenhoehe_;
    if (y_ < seitenende)
        linie(y_ - 0.05);
}

// A subtotal line on a grey band: its label over the first two columns and the sums in bold (the
// balance sum in both balance columns); the line under it, or a new page when the page is full.
void Listendruck::summenzeile(Art art, const QString &text, const Summen &summen)
{
    const Spaltenbox &erste = spalten_.front();
    rw_.SetPen(Qt::white, 1, Qt::NoPen);
    rw_.SetBrush(QColor(239, 239, 239), Qt::SolidPattern);
    rw_.Rectangle(erste.links + 0.05, y_, rechterRand() - 0.05, y_ + zeilenhoehe_ - 0.05);
    rw_.SetBrush(Qt::white, Qt::NoBrush);
    rw_.SetPen(Qt::black, 1, Qt::SolidLine);
    listenschrift(art == Art::Klasse);
    const double labelbreite = erste.breite + spalte(Kontenspalte::Bezeichnung).breite;
    links(erste.links + tabAbstand, gekuerzt(text, labelbreite - tabAbstand - kuerzungsabstand));
    listenschrift(true);
    betrag(Kontenspalte::Saldo, summen.saldo);
    betrag(Kontenspalte::Anfangssaldo, summen.anfang);
    betrag(Kontenspalte::Sollumsatz, summen.soll);
    betrag(Kontenspalte::Habenumsatz, summen.haben);
    betrag(Kontenspalte::Endsaldo, summen.saldo);
    listenschrift(false);
    y_ += zeilenhoehe_;
    if (y_ >= seitenende) {
        seitenkopf();
        return;
    }
    linie(y_ - 0.05);
    if (art == Art::Klasse)
        linie(y_ - 0.04);
}

// The subtotal lines due before row `naechste` (after the last row: nullptr, with the class
// line without its name and the grand total).
void Listendruck::zwischensummen(const Zeile *naechste)
{
    const int neu1 = naechste ? (nachPosition_ ? naechste->bilpos : naechste->klasse) : 0;
    const int neu2 = nachPosition_ ? neu1 / 100000 : neu1 / 10;
    if (naechste && neu1 == schluessel1_)
        return;
    const QString gruppe = nachPosition_
                               ? u"***Bilanzposition "_s + QString::number(schluessel1_) + u' ' +
                                     c1_.getbilposbezeichnung(QString::number(schluessel1_))
                               : u"***Kontengruppe "_s +
                                     QString::number(schluessel1_).rightJustified(2, u'0') + u' ' +
                                     c1_.getgruppennamen(schluessel1_);
    summenzeile(Art::Gruppe, gruppe, summe1_);
    summe1_ = {};
    schluessel1_ = neu1;
    if (naechste && neu2 == schluessel2_)
        return;
    QString klasse = u"***"_s;
    if (!nachPosition_) {
        klasse = u"***Kontenklasse "_s + QString::number(schluessel2_);
        if (naechste)
            klasse += u' ' + c1_.getklassennamen(schluessel2_);
    }
    summenzeile(Art::Klasse, klasse, summe2_);
    summe2_ = {};
    schluessel2_ = neu2;
}

// Steps:
//   1. landscape, centimetres, margins 1.5; the list font; the document title;
//   2. the column table; the position below the page so that the first row starts a page;
//   3. every row: a new page when the position has reached 18, the subtotals due before it
//      (only with "mit Summen" for the sorts by number and by balance position), the row
//      added to all sums and printed;
//   4. after the last row the last subtotals and the grand total;
//   5. the document ended.
int Listendruck::drucken(db::DataSet &zeilen)
{
    const datamodule::WaitCursor warten;
    // Step 1:
    rw_.setOrientation(report::poLandscape);
    rw_.setUnits(report::uMM);
    rw_.setLeftMargin(1.5);
    rw_.setTopMargin(1.5);
    rw_.setTitle(u"Summen- und Saldenliste "_s + c1_.getname1());
    rw_.StartDoc();
    listenschrift(false);
    // Step 2:
    const int sortierung = d_.sortierung % 10;
    mitSummen_ = d_.summenbilden && (sortierung == 1 || sortierung == 3);
    nachPosition_ = sortierung == 3;
    y_ = 30;
    seite_ = 0;
    // Step 3:
    bool erste = true;
    zeilen.disableControls();
    try {
        for (zeilen.first(); !zeilen.eof(); zeilen.next()) {
            const Zeile z = zeileLesen(zeilen, d_.verkehrszahlen);
            if (y_ >= seitenende)
                seitenkopf();
            if (mitSummen_) {
                if (erste) {
                    schluessel1_ = nachPosition_ ? z.bilpos : z.klasse;
                    schluessel2_ = nachPosition_ ? schluessel1_ / 100000 : schluessel1_ / 10;
                } else {
                    zwischensummen(&z);
                }
                summe1_.add(z.summen);
                summe2_.add(z.summen);
                gesamt_.add(z.summen);
            }
            erste = false;
            zeileDrucken(z);
        }
        // Step 4:
        if (mitSummen_ && !erste) {
            zwischensummen(nullptr);
            summenzeile(Art::Klasse, u"***Gesamt"_s, gesamt_);
        }
    } catch (...) {
        zeilen.enableControls();
        throw;
    }
    zeilen.enableControls();
    // Step 5:
    rw_.EndDoc();
    return std::max(seite_, 1);
}

} // namespace

std::vector<Spaltenbox> kontenspalten(const Kontenlistendruck &druck)
{
    int summe = 0;
    for (const Spaltendefinition &def : definitionen) {
        if (gewaehlt(druck, def.spalte))
            summe += def.relativ;
    }
    std::vector<Spaltenbox> spalten;
    double links = 0;
    for (const Spaltendefinition &def : definitionen) {
        if (!gewaehlt(druck, def.spalte))
            continue;
        const double breite = kontenlistenBreite * def.relativ / summe;
        spalten.push_back({def.spalte, links, breite, def.ausrichtung, def.mitBuchstabe});
        links += breite;
    }
    return spalten;
}

int kontenlisteDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1, db::DataSet &zeilen,
                       const Kontenlistendruck &druck)
{
    return Listendruck(rw, c1, druck).drucken(zeilen);
}

} // namespace zelto::accounts
