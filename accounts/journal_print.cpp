/*
 * Lays out the booking journal as a table on landscape pages. journaldruckspalten first fixes the
 * columns and their widths; Journalausgabe::drucken then walks the dataset, and zeileDrucken
 * places each row, with the change log below it on request. The rows share two heights: y_ is the
 * line being printed, m_ the lowest line that wrapped text has reached, or 0 if there is none. A
 * row that would start too low calls seitenkopf, which opens the page and resets y_. When the page
 * limit is reached, seitenkopf throws Abbruch, and drucken ends the document with the pages laid
 * out so far.
 */
#include "accounts/journal_print.h"

#include "core/datamodule/change_log.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/dataset.h"
#include "report/report_works.h"

#include <QHash>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// Right limit for the stretched columns, in centimetres from the left margin.
constexpr double zeilenende = 25.7;
// Lowest height at which a row may start. Wrapped text gets the further limit textgrenze, so a row
// starting at 18 still has room for more lines.
constexpr double seitenende = 18;
constexpr double textgrenze = 19;
const QString schrift = u"Arial"_s;

// The values are single bits because Journaldruck::spalten combines them into a mask of chosen
// columns. They also serve as keys for the texts of a row.
enum Bit {
    Buchung = 1,
    Buchungsdatum = 2,
    Belegdatum = 4,
    Beleg = 8,
    Soll = 16,
    Haben = 32,
    Netto = 64,
    Brutto = 128,
    Satz = 256,
    Schl = 512,
    Steuer = 1024,
    StSoll = 2048,
    StHaben = 4096,
    Erfolgsrechnung = 8192,
    Kommentar = 16384,
};

struct Definition {
    int bit;
    const char16_t *titel;
    report::TJustify ausrichtung;
};

// The order here is the order of the printed columns from left to right. The two text columns
// stand last, which lets them take whatever the others leave of the line.
constexpr std::array<Definition, 15> definitionen = {{
    {Buchung, u"Buchung", report::jRight},
    {Buchungsdatum, u"Buchungsdatum", report::jCenter},
    {Belegdatum, u"Belegdatum", report::jCenter},
    {Beleg, u"Beleg", report::jRight},
    {Soll, u"Soll", report::jRight},
    {Haben, u"Haben", report::jRight},
    {Netto, u"Nettobetrag", report::jRight},
    {Brutto, u"Bruttobetrag", report::jRight},
    {Satz, u"USt %", report::jRight},
    {Schl, u"Schl", report::jRight},
    {Steuer, u"Steuer", report::jRight},
    {StSoll, u"St S", report::jRight},
    {StHaben, u"St H", report::jRight},
    {Erfolgsrechnung, u"Erfolgsrechnung", report::jLeft},
    {Kommentar, u"Kommentar", report::jLeft},
}};

// The text that sets a column's width; none for the two text columns (and, with "Klartext", for
// the accounts): they share the rest of the line.
QString muster(int bit, bool klartext)
{
    switch (bit) {
    case Buchung:
        return u"999999"_s;
    case Buchungsdatum:
    case Belegdatum:
        return routines::datumtext(routines::sicheresdatum(2000, 12, 31));
    case Beleg:
        return u"WWWWWW"_s;
    case Soll:
    case Haben:
        return klartext ? QString() : u"99999999"_s;
    case Netto:
    case Brutto:
    case Steuer:
        return u"10.000.000,00"_s;
    case Satz:
        return u"10.00"_s;
    case Schl:
        return u"99"_s;
    case StSoll:
    case StHaben:
        return u"99999999"_s;
    default:
        return {};
    }
}

// Columns without a fixed width under "Klartext". Without it the account columns have a sample
// width and only the two text columns are stretched.
bool flexibel(int bit)
{
    return bit == Soll || bit == Haben || bit == Erfolgsrechnung || bit == Kommentar;
}

// Sets each left edge to the sum of the widths before it. It has to run again after a width
// changes, or the columns to the right keep their old edges.
void kantenNeu(std::vector<Journaldruckspalte> &spalten)
{
    double links = 0;
    for (Journaldruckspalte &s : spalten) {
        s.links = links;
        links += s.breite;
    }
}

// The values of one row (or one change-log line) by column.
struct Werte {
    // Keyed by the column's bit; a column without an entry prints as empty text.
    QHash<int, QString> text;
};

// The layout stops after the page asked for.
struct Abbruch {};

// Serves one print run: position and page count start from their initial values and are not reset
// by drucken. The report, the client and the settings are held by reference and must outlive the
// object.
class Journalausgabe {
public:
    Journalausgabe(report::TReportWorks &rw, datamodule::TD_C1 &c1, const Journaldruck &d,
                   int bisSeite)
        : rw_(rw), c1_(c1), d_(d), bisSeite_(bisSeite)
    {}

    Journaldruckergebnis drucken(db::DataSet &zeilen);

private:
    void seitenkopf();
    void zeileDrucken(const Werte &werte, double schritt);
    QString kontotext(const QString &konto);
    QString betrag(double wert) const { return routines::betragtext(wert * d_.waehrungsfaktor); }
    QString betragAusText(const QString &text) const
    {
        // A field that cannot be read as a number counts as 0.
        return betrag(routines::zahlaustext(text).value_or(0));
    }
    void stornos(const QString &data);

    report::TReportWorks &rw_;
    datamodule::TD_C1 &c1_;
    const Journaldruck &d_;
    int bisSeite_;
    std::vector<Journaldruckspalte> spalten_;
    // Account names already looked up, by account number.
    QHash<int, QString> bezeichnungen_;
    // Starts far below the page limit, so the first row (50 + 0.4 > 18) brings up the first page
    // header without a special case.
    double y_ = 50;
    // Lowest line reached by wrapped text since the last reset; 0 stands for none.
    double m_ = 0;
    int seite_ = 0;
};

// Appends the account's name under "Klartext". Each account number is looked up in the client once
// and then taken from the cache. Text that is no number is looked up as account 0, but is itself
// printed unchanged.
QString Journalausgabe::kontotext(const QString &konto)
{
    if (!d_.klartext)
        return konto;
    bool ok = false;
    const int nummer = konto.trimmed().toInt(&ok);
    const int schluessel = ok ? nummer : 0;
    auto it = bezeichnungen_.constFind(schluessel);
    if (it == bezeichnungen_.constEnd())
        it = bezeichnungen_.insert(schluessel, c1_.getbezeichnung(schluessel, 0));
    return konto + u' ' + *it;
}

// Page header: the page counter; the report header line in Arial 12 bold; "Buchungsjournal"
// with the currency; the range line unless a search result is printed; "Seite n"; the column
// titles; the tab stops of the rows.
void Journalausgabe::seitenkopf()
{
    // Tested before the counter rises: with a limit of 2 the third call throws while seite_ is
    // still 2, so the result reports two pages. A limit of 0 means no limit.
    if (bisSeite_ > 0 && seite_ >= bisSeite_)
        throw Abbruch{};
    ++seite_;
    // The first page comes with StartDoc; a page break here would leave it blank.
    if (seite_ > 1)
        rw_.NewPage();
    double y = 1.1;
    rw_.SetFont(schrift, 12);
    rw_.FontBold();
    rw_.GoToXY(0, y);
    rw_.Print(c1_.getkopfzeile());
    y += 0.8;
    rw_.FontRegular();
    rw_.GoToXY(0, y);
    rw_.Print(u"Buchungsjournal (Beträge in "_s + d_.waehrung + u')');
    y += 0.8;
    // An empty header text prints the range line at 2.7 and puts the first row at 4.4. Otherwise
    // the line is dropped and the rows start at 4.0.
    if (d_.headertext.isEmpty()) {
        QString bereich;
        switch (d_.reihenfolge) {
        case 1:
            bereich = u"Zeitraum: "_s + routines::datumtext(d_.vonD) + u" bis "_s +
                      routines::datumtext(d_.bisD);
            break;
        case 2:
            bereich = u"Buchungen: "_s + QString::number(d_.vonBu) + u" bis "_s +
                      QString::number(d_.bisBu);
            break;
        case 3:
            bereich = u"Belege: "_s + d_.vonBel + u" bis "_s + d_.bisBel;
            break;
        default:
            break;
        }
        rw_.GoToXY(0, y);
        rw_.Print(bereich);
        y += 0.8;
    } else {
        y += 0.4;
    }
    rw_.SetFont(schrift, 8);
    rw_.FontBold();
    const double rechts =
        spalten_.empty() ? zeilenende : spalten_.back().links + spalten_.back().breite;
    const QString seite = u"Seite "_s + QString::number(seite_);
    // Set flush right by hand: the text's own length is taken off, so it ends 0.1 before the right
    // edge of the last column.
    rw_.GoToXY(rechts - 0.1 - rw_.GetTextLength(seite), y);
    rw_.Print(seite);
    y += 0.4;
    for (const Journaldruckspalte &s : spalten_) {
        const QString titel = kuerzen(rw_, s.titel, s.breite);
        rw_.GoToXY(s.links + (s.breite - rw_.GetTextLength(titel)) / 2, y + 0.02);
        rw_.Print(titel);
    }
    rw_.ClearTabs();
    // Every column gets a stop, including those printed by wrapping, so that stop i + 1 belongs to
    // column i in zeileDrucken.
    for (const Journaldruckspalte &s : spalten_) {
        switch (s.ausrichtung) {
        case report::jLeft:
            rw_.SetTab(s.links + 0.2, report::jLeft);
            break;
        case report::jRight:
            rw_.SetTab(s.links + s.breite - 0.2, report::jRight);
            break;
        case report::jCenter:
            rw_.SetTab(s.links + s.breite / 2, report::jCenter);
            break;
        }
    }
    y_ = y + 0.5;
    rw_.FontRegular();
}

// One line of values at `y_`: the accounts and the comment wrapped into their columns (line step
// `schritt`, not below 19), the cost-object text cut to its column, the rest at the tab stops.
void Journalausgabe::zeileDrucken(const Werte &werte, double schritt)
{
    for (int i = 0; i < int(spalten_.size()); ++i) {
        const Journaldruckspalte &s = spalten_[size_t(i)];
        const QString text = werte.text.value(s.bit);
        if (s.bit == Soll || s.bit == Haben || s.bit == Kommentar) {
            // Skipping an empty comment leaves m_ as it is.
            if (s.bit == Kommentar && text.isEmpty())
                continue;
            double lastY = y_;
            rw_.printwrapped(text, s.links - 0.01, s.breite - 0.2, y_, schritt, lastY, textgrenze);
            // Several columns may wrap in one row; the deepest one decides where the next row
            // starts.
            m_ = std::max(m_, lastY);
            continue;
        }
        rw_.GotoY(y_);
        rw_.PrintTab(i + 1, s.bit == Erfolgsrechnung ? kuerzen(rw_, text, s.breite) : text);
    }
}

// The change log under a booking: each line with its fields in the columns, in Arial 6, up to
// the first empty line.
void Journalausgabe::stornos(const QString &data)
{
    rw_.SetFont(schrift, 6);
    // Moves up a little because the loop adds 0.3 before its first line. After wrapped text that
    // line stands at m_ - 0.2 + 0.3, so 0.1 below it; otherwise it stands 0.2 below the booking.
    if (m_ != 0) {
        y_ = m_ - 0.2;
        m_ = 0;
    } else {
        y_ -= 0.1;
    }
    if (y_ > seitenende) {
        seitenkopf();
        // The page header leaves the font at size 8, so the small one must be set again after
        // every page change.
        rw_.SetFont(schrift, 6);
    }
    // An empty line ends the log, while a line of blanks is passed over.
    for (const QString &zeile : data.split(u'\n')) {
        if (zeile.isEmpty())
            break;
        if (zeile.trimmed().isEmpty())
            continue;
        // If the previous log line wrapped, its lowest line sets the start of this one; otherwise
        // the step is 0.3.
        if (m_ != 0) {
            y_ = m_;
            m_ = 0;
        } else {
            y_ += 0.3;
        }
        if (y_ > seitenende) {
            seitenkopf();
            rw_.SetFont(schrift, 6);
        }
        const auto feld = [&zeile](int n) { return datamodule::protokollfeld(zeile, n); };
        // The log's field order differs from that of the columns: field 1 is the document date and
        // field 2 the booking date. Amounts are stored as text and are converted so that the
        // currency factor applies to them as well.
        Werte w;
        w.text = {{Buchung, feld(0)},
                  {Buchungsdatum, feld(2)},
                  {Belegdatum, feld(1)},
                  {Beleg, feld(3)},
                  {Soll, kontotext(feld(4))},
                  {Haben, kontotext(feld(5))},
                  {Netto, betragAusText(feld(6))},
                  {Brutto, betragAusText(feld(7))},
                  {Satz, routines::betragtext(routines::zahlaustext(feld(8)).value_or(0) * 100)},
                  {Schl, feld(9)},
                  {Steuer, betragAusText(feld(14))},
                  {StSoll, feld(12)},
                  {StHaben, feld(13)},
                  {Erfolgsrechnung, feld(10)},
                  {Kommentar, feld(11)}};
        zeileDrucken(w, 0.3);
    }
    // Gives the next booking its normal font back, and a gap of 0.2 in all: 0.1 here and 0.1 in
    // drucken.
    rw_.SetFont(schrift, 8);
    if (m_ != 0)
        m_ += 0.1;
}

// Steps:
//   1. landscape, centimetres, left margin 1.5, top margin 0.5; the document title;
//   2. the column table;
//   3. every row: its height (0.1 below the last wrapped line, else 0.4 below the last row), a
//      new page beyond 18, the row, with "Stornos" its change log;
//   4. a document without rows gets its header; the document ended.
Journaldruckergebnis Journalausgabe::drucken(db::DataSet &zeilen)
{
    const datamodule::WaitCursor warten;
    // Step 1:
    rw_.setOrientation(report::poLandscape);
    rw_.setUnits(report::uMM);
    rw_.setLeftMargin(1.5);
    rw_.setTopMargin(0.5);
    rw_.setTitle(u"Journal "_s + c1_.getname1());
    rw_.StartDoc();
    // Step 2:
    spalten_ = journaldruckspalten(rw_, d_);
    // Measuring the columns changed the font, so it is set again for the rows.
    rw_.SetFont(schrift, 8);
    // Step 3:
    const auto f = [&zeilen](const char16_t *name) -> db::Field & {
        return zeilen.fieldByName(QString::fromUtf16(name));
    };
    Journaldruckergebnis ergebnis;
    // Keeps controls bound to the dataset from following the loop. They are switched on again on
    // every way out, including the exceptions.
    zeilen.disableControls();
    try {
        // The fields are fetched once; after each next() the same references give the values of
        // the new current row.
        db::Field &zaehler = f(u"Zaehler");
        db::Field &buchungsdatum = f(u"Buchungsdatum");
        db::Field &belegdatum = f(u"Belegdatum");
        db::Field &beleg = f(u"Beleg");
        db::Field &soll = f(u"Soll");
        db::Field &haben = f(u"Haben");
        db::Field &netto = f(u"Nettobetrag");
        db::Field &brutto = f(u"Bruttobetrag");
        db::Field &satz = f(u"Ustsatz");
        db::Field &schl = f(u"Ustart");
        db::Field &steuer = f(u"Steuerbetrag");
        db::Field &stsoll = f(u"UStSollkonto");
        db::Field &sthaben = f(u"USthabenkonto");
        db::Field &erfolg = f(u"Erfolgsrechnung");
        db::Field &kommentar = f(u"Kommentar");
        db::Field &data = f(u"Data");
        for (zeilen.first(); !zeilen.eof(); zeilen.next()) {
            // Uses the m_ of the row before, including its change log, so it must come before the
            // reset below. Wrapped text down to 10.2 puts this row at 10.3; without any, it goes
            // 0.4 below the last line.
            y_ = m_ != 0 ? m_ + 0.1 : y_ + 0.4;
            if (y_ > seitenende)
                seitenkopf();
            m_ = 0;
            Werte w;
            w.text = {{Buchung, QString::number(zaehler.asInteger())},
                      {Buchungsdatum, routines::datumtext(buchungsdatum.asInteger())},
                      {Belegdatum, routines::datumtext(belegdatum.asInteger())},
                      {Beleg, beleg.asString()},
                      {Soll, kontotext(QString::number(soll.asInteger()))},
                      {Haben, kontotext(QString::number(haben.asInteger()))},
                      {Netto, betrag(netto.asFloat())},
                      {Brutto, betrag(brutto.asFloat())},
                      {Satz, routines::betragtext(satz.asFloat() * 100)},
                      {Schl, QString::number(schl.asInteger())},
                      {Steuer, betrag(steuer.asFloat())},
                      {StSoll, QString::number(stsoll.asInteger())},
                      {StHaben, QString::number(sthaben.asInteger())},
                      {Erfolgsrechnung, erfolg.asString()},
                      {Kommentar, kommentar.asString()}};
            zeileDrucken(w, 0.35);
            if (d_.stornos && !data.asString().isEmpty())
                stornos(data.asString());
        }
        // Step 4:
        if (seite_ == 0)
            seitenkopf();
    } catch (const Abbruch &) {
        // Reaching the page limit is a normal end: the document is still closed below, and the
        // caller learns that rows are left over.
        ergebnis.vollstaendig = false;
    } catch (...) {
        // Other errors go on to the caller without EndDoc.
        zeilen.enableControls();
        throw;
    }
    zeilen.enableControls();
    rw_.EndDoc();
    ergebnis.seiten = seite_;
    return ergebnis;
}

} // namespace

// Drops characters from the end until the text fits into the width less 0.1, so a width of 2
// allows 1.9; the result may be empty. Lengths are measured in the font currently set, which the
// caller must choose first. A width below 0.1 returns the text uncut.
QString kuerzen(const report::TReportWorks &rw, const QString &text, double breite)
{
    if (breite < 0.1)
        return text;
    QString t = text;
    while (!t.isEmpty() && rw.GetTextLength(t) > breite - 0.1)
        t.chop(1);
    return t;
}

// Steps: every entry measured in Arial 8 bold (the larger of sample and title, plus 0.2); the
// text columns take the rest of the line up to 25.7, or with "Klartext" the accounts and the text
// columns share what is free equally.
std::vector<Journaldruckspalte> journaldruckspalten(report::TReportWorks &rw,
                                                    const Journaldruck &druck)
{
    // Bold, because the titles are printed bold and must fit in the widths measured here.
    rw.SetFont(schrift, 8);
    rw.FontBold();
    std::vector<Journaldruckspalte> spalten;
    for (const Definition &def : definitionen) {
        if (!(druck.spalten & def.bit))
            continue;
        Journaldruckspalte s;
        s.bit = def.bit;
        s.titel = QString::fromUtf16(def.titel);
        s.ausrichtung = def.ausrichtung;
        if (druck.klartext && flexibel(def.bit)) {
            // Zero for now, so that the sum of widths further down counts the fixed columns alone.
            s.breite = 0;
        } else {
            const QString probe = muster(def.bit, druck.klartext);
            s.breite = std::max(rw.GetTextLength(probe), rw.GetTextLength(s.titel)) + 0.2;
        }
        spalten.push_back(s);
    }
    // The widths of the text columns are worked out from their left edges, which must therefore be
    // known first.
    kantenNeu(spalten);
    const auto finde = [&spalten](int bit) -> Journaldruckspalte * {
        // The pointers handed out stay valid because the vector no longer grows.
        for (Journaldruckspalte &s : spalten) {
            if (s.bit == bit)
                return &s;
        }
        return nullptr;
    };
    if (!druck.klartext) {
        Journaldruckspalte *erfolg = finde(Erfolgsrechnung);
        Journaldruckspalte *kommentar = finde(Kommentar);
        if (erfolg && kommentar) {
            // With a left edge at 15.7 this column gets 10 / 2 + 0.2 = 5.2. The edges are then
            // renewed, the comment starts at 20.9 and gets 25.7 - 20.9 + 0.2 = 5, so the table
            // ends at 25.9.
            erfolg->breite = (zeilenende - erfolg->links) / 2 + 0.2;
            kantenNeu(spalten);
            kommentar->breite = zeilenende - kommentar->links + 0.2;
        } else if (erfolg) {
            erfolg->breite = zeilenende - erfolg->links + 0.2;
        } else if (kommentar) {
            kommentar->breite = zeilenende - kommentar->links + 0.2;
        }
    } else {
        double belegt = 0;
        int flexible = 0;
        for (const Journaldruckspalte &s : spalten) {
            belegt += s.breite;
            if (flexibel(s.bit))
                ++flexible;
        }
        for (Journaldruckspalte &s : spalten) {
            // With 13.7 taken by fixed columns and four flexible ones, each gets 12 / 4 = 3. The
            // division is reached for a flexible column only, so the count is at least 1.
            if (flexibel(s.bit))
                s.breite = (zeilenende - belegt) / flexible;
        }
        kantenNeu(spalten);
    }
    rw.FontRegular();
    return spalten;
}

Journaldruckergebnis printjournal(report::TReportWorks &rw, datamodule::TD_C1 &c1,
                                  db::DataSet &zeilen, const Journaldruck &druck, int bisSeite)
{
    // A fresh object for each call gives every print its own page count and name cache.
    return Journalausgabe(rw, c1, druck, bisSeite).drucken(zeilen);
}

} // namespace zelto::accounts
