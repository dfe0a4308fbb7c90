#include "accounts/account_sheet_print.h"

#include "accounts/portrait_print.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "report/report_works.h"

#include <QHash>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

constexpr double seitenhoehe = 29.7;
constexpr double tabellenbreite = 18;
constexpr int eroeffnungskonto = 9000;

enum class Inhalt { Nummer, Datum, Beleg, Kommentar, Gegenkonto, Erfolg, USt, Soll, Haben, Saldo };

struct Spalte {
    Inhalt inhalt;
    QString titel;
    int relativ;
    report::TJustify ausrichtung;
    bool titelKuerzen;
    double links = 0;
    double breite = 0;
};

std::vector<Spalte> spalten(bool erfolgsspalte, bool ustspalte)
{
    using report::jCenter;
    using report::jLeft;
    using report::jRight;
    std::vector<Spalte> s = {
        {Inhalt::Nummer, u"Buchung"_s, 48, jRight, true},
        {Inhalt::Datum, u"Datum"_s, 64, jCenter, false},
        {Inhalt::Beleg, u"Beleg"_s, 48, jRight, false},
        {Inhalt::Kommentar, u"Kommentar"_s, 120, jLeft, false},
        {Inhalt::Gegenkonto, u"Gegenkto."_s, 64, jRight, true},
    };
    if (erfolgsspalte)
        s.push_back({Inhalt::Erfolg, u"Erfolgsrechn."_s, 80, jLeft, false});
    if (ustspalte)
        s.push_back({Inhalt::USt, u"USt"_s, 48, jRight, true});
    s.push_back({Inhalt::Soll, u"Soll"_s, 72, jRight, true});
    s.push_back({Inhalt::Haben, u"Haben"_s, 72, jRight, true});
    s.push_back({Inhalt::Saldo, u"Saldo"_s, 72, jRight, true});
    int summe = 0;
    for (const Spalte &sp : s)
        summe += sp.relativ;
    double links = 0;
    for (Spalte &sp : s) {
        sp.links = links;
        sp.breite = tabellenbreite * sp.relativ / summe;
        links += sp.breite;
    }
    return s;
}

// One run over the chosen accounts: the position, the box or page the sheet is in, and what a
// continuation carries over.
class Layout {
public:
    Layout(report::TReportWorks &rw, datamodule::TD_C1 &c1, const Kontoblattdruck &d)
        : rw_(rw), c1_(c1), d_(d), spalten_(spalten(d.erfolgsspalte, d.ustspalte)),
          zeilenhoehe_(d.klein ? 0.3 : 0.35), listenschrift_(d.klein ? 7 : 8),
          rand_(d.randMm / 10.0), kopfzeile_(c1.getkopfzeile())
    {}

    // A sheet: its header, its lines, the rest of a comment cut off after its last line.
    // False when the preview is full.
    bool blatt(const Kontoblatt &b);

private:
    bool fortlaufend() const { return d_.maxkasten == 0; }
    // Below this position a line goes to the next box or page.
    double zeilengrenze() const
    {
        return fortlaufend() ? untergrenze_ : untergrenze_ - zeilenhoehe_;
    }
    const Spalte &spalte(Inhalt inhalt) const;
    // The width of `t` in the current font. Measured once per font: sheets repeat their dates,
    // accounts and amounts, and measuring is what a long print spends most of its time on.
    double breite(const QString &t) const;
    void text(const Spalte &s, double y, const QString &t);
    // Drops characters at the end until the text is narrower than the column less 0.3.
    QString gekuerzt(const Spalte &s, QString t) const;
    bool kopf();
    void kastenRahmen(double y1);
    void fortlaufenderRahmen(double y);
    void zeile(const Kontoblattzeile &z);
    // The rest of a cut-off comment from the current position on.
    void kommentarRest();
    bool fortsetzung();
    void kanten(double von, double bis);
    void abschluss();

    report::TReportWorks &rw_;
    datamodule::TD_C1 &c1_;
    const Kontoblattdruck &d_;
    const std::vector<Spalte> spalten_;
    const double zeilenhoehe_;
    const int listenschrift_;
    const double rand_;
    const QString kopfzeile_;

    const Kontoblatt *blatt_ = nullptr;
    bool erstesBlatt_ = true;
    int kasten_ = 0; // the box on the current page, 0 before the first
    double pos_ = 0;
    double untergrenze_ = 0;
    int blattseite_ = 0;
    double vortrag_ = 0;
    QString rest_; // the part of a comment held back for the next box or page
    mutable QHash<int, QHash<QString, double>> breiten_;
};

const Spalte &Layout::spalte(Inhalt inhalt) const
{
    return *std::find_if(spalten_.begin(), spalten_.end(),
                         [inhalt](const Spalte &s) { return s.inhalt == inhalt; });
}

double Layout::breite(const QString &t) const
{
    QHash<QString, double> &bekannt = breiten_[rw_.GetFontSize() * 2 + (rw_.GetFontBold() ? 1 : 0)];
    const auto it = bekannt.constFind(t);
    if (it != bekannt.constEnd())
        return *it;
    return bekannt.insert(t, rw_.GetTextLength(t)).value();
}

void Layout::text(const Spalte &s, double y, const QString &t)
{
    if (t.isEmpty())
        return;
    double x = s.links + 0.2;
    if (s.ausrichtung == report::jRight)
        x = s.links + s.breite - 0.2 - breite(t);
    else if (s.ausrichtung == report::jCenter)
        x = s.links + (s.breite - breite(t)) / 2;
    rw_.GoToXY(x, y);
    rw_.Print(t);
}

QString Layout::gekuerzt(const Spalte &s, QString t) const
{
    while (!t.isEmpty() && breite(t) >= s.breite - 0.3)
        t.chop(1);
    return t;
}

// Step by step:
//   1. Boxes: the next box, on a new page after the last box of a page; its frame, the title
//      cells and the column frames down to the box's bottom limit.
//      Continuously: a new page when less than 2 cm are left above the bottom limit, else 0.5
//      below the position; the frame, the title cells and the ticks that join them to the lines.
//   2. The texts: the report header line, the account, the period and the sheet's page, the
//      column titles.
//   3. The first line 0.5 below the titles, in the list font.
// False when this would begin the preview's second page.
bool Layout::kopf()
{
    // Step 1:
    double y = rand_;
    double versatz = 0.01;
    const bool preview = rw_.Destination() == report::dPreview;
    if (fortlaufend()) {
        versatz = 0.02;
        untergrenze_ = seitenhoehe - 2 * rand_;
        if (!erstesBlatt_) {
            if (pos_ > untergrenze_ - 2) {
                if (preview)
                    return false;
                rw_.NewPage();
            } else {
                y = pos_ + 0.5;
            }
        }
        fortlaufenderRahmen(y);
    } else {
        const double hoehe = seitenhoehe / d_.maxkasten;
        if (++kasten_ > d_.maxkasten) {
            if (preview)
                return false;
            rw_.NewPage();
            kasten_ = 1;
        }
        y = hoehe * (kasten_ - 1) + rand_;
        untergrenze_ = hoehe * kasten_ - rand_;
        kastenRahmen(y);
    }
    erstesBlatt_ = false;

    // Step 2:
    rw_.SetFont(u"Arial"_s, 8);
    rw_.GoToXY(0.1, y + versatz);
    rw_.Print(kopfzeile_);
    rw_.GoToXY(0.1, y + versatz + 0.35);
    rw_.Print(u"Kontoblatt für Konto Nr. "_s);
    rw_.FontBold();
    rw_.Print(QString::number(blatt_->konto) + u" - "_s + c1_.getbezeichnung(blatt_->konto, 0));
    rw_.FontRegular();
    rw_.Print(u" (Beträge in "_s + d_.waehrung + u')');
    rw_.GoToXY(0.1, y + versatz + 0.7);
    rw_.Print(u"Zeitraum: "_s + d_.vonstring + u" bis "_s + d_.bisstring);
    const QString seite = u"Seite "_s + QString::number(blattseite_);
    rw_.GoToXY(tabellenbreite - 0.1 - breite(seite), y + versatz + 0.7);
    rw_.Print(seite);
    for (const Spalte &s : spalten_) {
        const QString titel = s.titelKuerzen ? gekuerzt(s, s.titel) : s.titel;
        rw_.GoToXY(s.links + (s.breite - breite(titel)) / 2, y + versatz + 1.05);
        rw_.Print(titel);
    }
    // Step 3:
    rw_.SetFont(u"Arial"_s, listenschrift_);
    pos_ = y + 1.05 + 0.5;
    return true;
}

void Layout::kastenRahmen(double y1)
{
    rw_.Rectangle(0, y1, tabellenbreite, y1 + 1.05);
    for (const Spalte &s : spalten_) {
        rw_.Rectangle(s.links, y1 + 1.05, s.links + s.breite, y1 + 1.4);
        rw_.Rectangle(s.links, y1 + 1.4, s.links + s.breite, untergrenze_);
    }
}

void Layout::fortlaufenderRahmen(double y)
{
    rw_.Rectangle(0, y, tabellenbreite, y + 1.05);
    for (const Spalte &s : spalten_)
        rw_.Rectangle(s.links, y + 1.05, s.links + s.breite, y + 1.47);
    for (const Spalte &s : spalten_) {
        rw_.GoToXY(s.links, y + 1.4);
        rw_.LineTo(s.links, y + 1.6);
    }
    rw_.GoToXY(tabellenbreite, y + 1.4);
    rw_.LineTo(tabellenbreite, y + 1.6);
}

// Continuously, every line draws the edges of the columns beside it.
void Layout::kanten(double von, double bis)
{
    if (!fortlaufend())
        return;
    for (const Spalte &s : spalten_) {
        rw_.GoToXY(s.links, von);
        rw_.LineTo(s.links, bis);
    }
    rw_.GoToXY(tabellenbreite, von);
    rw_.LineTo(tabellenbreite, bis);
}

// Continuously, the table is closed below its last line.
void Layout::abschluss()
{
    if (!fortlaufend())
        return;
    rw_.GoToXY(0, pos_);
    rw_.LineTo(tabellenbreite, pos_);
}

void Layout::zeile(const Kontoblattzeile &z)
{
    const double f = d_.waehrungsfaktor;
    const double y = pos_ + 0.02;
    for (const Spalte &s : spalten_) {
        switch (s.inhalt) {
        case Inhalt::Nummer:
            text(s, y, z.nummer == 0 ? QString() : QString::number(z.nummer));
            break;
        case Inhalt::Datum:
            text(s, y, z.datum > 0 ? routines::datumtext(z.datum) : QString());
            break;
        case Inhalt::Beleg:
            text(s, y, z.beleg);
            break;
        case Inhalt::Kommentar:
            break;
        case Inhalt::Gegenkonto:
            text(s, y, z.gegenkonto);
            break;
        case Inhalt::Erfolg:
            text(s, y, gekuerzt(s, z.erfolgsrechnung));
            break;
        case Inhalt::USt:
            text(s, y, routines::betragtext(z.ust * 100));
            break;
        case Inhalt::Soll:
            text(s, y, routines::absbetragtext(z.soll * f));
            break;
        case Inhalt::Haben:
            text(s, y, routines::absbetragtext(z.haben * f));
            break;
        case Inhalt::Saldo:
            if (blatt_->konto != eroeffnungskonto)
                text(s, y, routines::saldotext(z.saldo * f));
            break;
        }
    }
    rest_ = z.kommentar;
    kommentarRest();
    vortrag_ = z.saldo;
}

// A comment that fits on one line is printed as it stands; a longer one is wrapped.
void Layout::kommentarRest()
{
    const Spalte &k = spalte(Inhalt::Kommentar);
    const double von = pos_;
    double ende = pos_ + 0.02;
    // Line breaks and other control characters take the wrapping's rules.
    const bool ohneSteuerzeichen =
        std::all_of(rest_.cbegin(), rest_.cend(), [](QChar c) { return c.unicode() >= u' '; });
    const QString einzeilig = rest_.trimmed();
    if (ohneSteuerzeichen && rw_.GetTextLength(einzeilig) < k.breite - 0.3) {
        if (!einzeilig.isEmpty()) {
            rw_.GoToXY(k.links + 0.2, ende);
            rw_.Print(einzeilig);
            ende += zeilenhoehe_;
        }
        rest_.clear();
    } else {
        rest_ = rw_.printwrapped(rest_, k.links + 0.2, k.breite - 0.3, pos_ + 0.02, zeilenhoehe_,
                                 ende, zeilengrenze());
    }
    pos_ = std::max(ende, pos_ + zeilenhoehe_);
    kanten(von, pos_);
}

// The sheet goes on in the next box or page: its header with the next page number, "Übertrag"
// with the balance carried (none on the sheet of 9000), then what was held back of a comment,
// itself continued as often as it needs. False when the preview is full.
bool Layout::fortsetzung()
{
    do {
        abschluss();
        ++blattseite_;
        if (!kopf())
            return false;
        const double y = pos_ + 0.02;
        rw_.FontBold();
        text(spalte(Inhalt::Kommentar), y, u"Übertrag"_s);
        rw_.FontRegular();
        if (blatt_->konto != eroeffnungskonto)
            text(spalte(Inhalt::Saldo), y, routines::saldotext(vortrag_ * d_.waehrungsfaktor));
        kanten(pos_, pos_ + zeilenhoehe_);
        pos_ += zeilenhoehe_;
        if (!rest_.isEmpty())
            kommentarRest();
    } while (!rest_.isEmpty());
    return true;
}

bool Layout::blatt(const Kontoblatt &b)
{
    blatt_ = &b;
    blattseite_ = 1;
    rest_.clear();
    vortrag_ = 0;
    if (!kopf())
        return false;
    Kontoblattleser leser(c1_);
    for (Kontoblattzeile z; leser.naechste(z);) {
        if ((pos_ >= zeilengrenze() || !rest_.isEmpty()) && !fortsetzung())
            return false;
        zeile(z);
    }
    if (!rest_.isEmpty() && !fortsetzung())
        return false;
    abschluss();
    return true;
}

} // namespace

// Steps:
//   1. Portrait, centimetres, left margin 1.5, top margin 0, transparent text, clear shapes;
//      the title "Kontoblätter " with the client's name.
//   2. Every sheet of the selection in turn, until the preview's first page is full.
int kontoblaetterDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1,
                         const Kontoblattdruck &druck)
{
    // Step 1:
    hochformatBeginnen(rw, 1.5, u"Kontoblätter "_s + c1.getname1(), druck.klein ? 7 : 8);
    // Step 2:
    Layout layout(rw, c1, druck);
    int blaetter = 0;
    kontoblaetter(c1, druck.auswahl, [&](const Kontoblatt &b) {
        ++blaetter;
        return layout.blatt(b);
    });
    rw.EndDoc();
    return blaetter;
}

int kontoblattdruckTag(const Kontoblattdruck &druck)
{
    return druck.maxkasten + 8 * (druck.klein ? 1 : 0) + 16 * druck.randMm;
}

void kontoblattdruckAusTag(int tag, Kontoblattdruck &druck)
{
    druck.maxkasten = tag & 3;
    druck.klein = (tag & 8) != 0;
    druck.randMm = tag / 16 == 0 ? 11 : tag / 16;
}

} // namespace zelto::accounts
