// The PDF list of the E-Bilanz positions (see position_list_print.h).

#include "accounts/ebilanz_position_list_print.h"

#include "report/report_works.h"

#include <QColor>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

const QColor grau(128, 128, 128);
const QColor gruen(0, 128, 0);
const QColor rotbraun(128, 0, 0);

// An entry may start at up to 24, which leaves room for its wrapped lines before the page number
// at 27. Only the start is compared, since the height of an entry is not known beforehand.
constexpr double seitenende = 24;
constexpr double fusszeile = 27;
constexpr double zeilenschritt = 0.4;

// The heading of the positions that open a page of their own.
QString teilueberschrift(const QString &bilpos)
{
    // The empty result also tells drucken that no new part begins. "Aktiva" is missing here
    // because it is printed before the first entry.
    if (bilpos == u"2000000000"_s)
        return u"Passiva"_s;
    if (bilpos == u"3000000000"_s)
        return u"Gewinn- und Verlustrechnung"_s;
    if (bilpos == u"3700000000"_s)
        return u"Ergebnisverwendung"_s;
    return {};
}

// The order of the tests matters: an automatic position also has davon set, so it must be caught
// first, and a heading wins over both.
QString einordnungstext(const Einordnung &e)
{
    if (e.ueberschrift)
        return u"Überschrift  ||  nicht auswählbar"_s;
    if (e.automatisch)
        return u"autom. (davon ...)-Pos.  ||  nicht auswählbar"_s;
    if (e.davon)
        return u"(davon ...)-Pos.  ||  auswählbar"_s;
    return u"Normale Pos.  ||  auswählbar"_s;
}

// Prints one list from start to end; the running y is handed from entry to entry, and page breaks
// happen only between entries.
class Positionsdruck {
public:
    Positionsdruck(report::TReportWorks &rw, const std::vector<Positionsknoten> &knoten, int gruppe,
                   const std::function<void(int)> &fortschritt)
        : rw_(rw), knoten_(knoten), gruppe_(gruppe), fortschritt_(fortschritt)
    {}

    // Steps:
    //   1. the document; 2. the first page; 3. "Aktiva" on the second;
    //   4. per entry: a new page beyond y 24 and before the positions of a new part, the number
    //      and label, the element name, the parent and the classification;
    //   5. the end.
    int drucken(const QString &titel)
    {
        // Step 1:
        rw_.setTitle(titel);
        rw_.setUnits(report::uMM);
        rw_.setOrientation(report::poPortrait);
        rw_.setLeftMargin(2);
        rw_.setTopMargin(1.5);
        rw_.ClearTabs();
        rw_.StartDoc();
        // Step 2:
        rw_.SetFontEx(u"Arial"_s, 16, Qt::black, report::fsBold);
        zeile(0, u"Anhang"_s);
        zeile(5, u"Liste der E-Bilanz-Positionen"_s);
        rw_.SetFontEx(u"Arial"_s, 10, Qt::black, {});
        const QStringList erklaerung{
            u"Die Liste enthält alle E-Bilanz-Positionen für die Rechtsform Ihrer Unternehmung. "
            u"Positionen,"_s,
            u"denen Sie nicht direkt einzelne Konten zuordnen können, sind grau gedruckt. Bei "
            u"(Davon ...)-"_s,
            u"Positionen ist die Benennung eingeklammert. Falls sie (Davon ...)-Positionen nicht "
            u"direkt zu-"_s,
            u"ordnen können, weil die Werte vom Programm automatisch ermittelt werden, sind diese "
            u"Klammern"_s,
            u"geschweift. Die elektronisch übermittelte Bezeichnungen der Positionen sind grün in "
            u"spitzen"_s,
            u"Klammern gedruckt (evtl. hilfreich bei der Fehlersuche)."_s};
        // One y for each explanation line. The loop runs over the texts, so another line there
        // needs another value here.
        const double zeilen[] = {6, 6.4, 6.8, 7.2, 7.6, 8};
        for (int i = 0; i < erklaerung.size(); ++i)
            zeile(zeilen[i], erklaerung[i]);
        // The bracket opened here is closed by the text from gruppenzusatz.
        zeile(10, u"("_s + QString::number(knoten_.size()) + u" Positionen für "_s +
                      gruppenzusatz(gruppe_));
        // Step 3:
        rw_.NewPage();
        ueberschrift(u"Aktiva"_s);
        double y = 1.5;
        // Step 4:
        int fertig = 0;
        for (const Positionsknoten &k : knoten_) {
            const QString teil = teilueberschrift(k.bilpos);
            // The page number belongs to the page being left, so it is printed before NewPage.
            // After an ordinary break the entry starts at 0; a new part first prints its heading
            // and starts at 1.5. At y 24 exactly the entry still goes on the current page.
            if (y > seitenende || !teil.isEmpty()) {
                rw_.SetFontEx(u"Arial"_s, 10, Qt::black, {});
                rw_.GoToXY(9, fusszeile);
                rw_.Print(u"- "_s + QString::number(rw_.PageNum()) + u" -"_s);
                rw_.NewPage();
                y = 0;
                if (!teil.isEmpty()) {
                    ueberschrift(teil);
                    y = 1.5;
                }
            }
            y = eintrag(k, y);
            // Progress is reported every 20 entries and once more at the end: 45 entries give 20,
            // 40 and 45. An empty function is skipped.
            if (++fertig % 20 == 0 && fortschritt_)
                fortschritt_(fertig);
        }
        if (fortschritt_)
            fortschritt_(fertig);
        // Step 5:
        const int seiten = rw_.PageNum();
        // The number of the last page, the return value, is taken before the document is closed.
        rw_.EndDoc();
        return seiten;
    }

private:
    void zeile(double y, const QString &text)
    {
        rw_.GoToXY(0, y);
        rw_.Print(text);
    }

    void ueberschrift(const QString &text)
    {
        rw_.SetFontEx(u"Arial"_s, 14, Qt::black, report::fsBold);
        zeile(0, text);
    }

    // The entry from `y`; the y below it.
    double eintrag(const Positionsknoten &k, double y)
    {
        const Einordnung e = einordnen(k.bilpos, k.darstellung);
        // The indent moves the left edge and shortens the width by the same amount, so the right
        // edge stays put. At level 2 the label starts at 3.6 with a width of 12.9 and still ends
        // at 16.5.
        const double einzug = 0.3 * k.ebene;
        rw_.SetFontEx(u"Arial"_s, 10, e.auswaehlbar ? Qt::black : grau,
                      e.ueberschrift ? report::TFontStyles(report::fsBold) : report::TFontStyles());
        zeile(y, k.bilpos);
        // Automatic must be asked before davon, since it implies it; otherwise the curly brackets
        // would never appear.
        const QString text = e.automatisch ? u"{"_s + k.text + u"}"_s
                             : e.davon     ? u"("_s + k.text + u")"_s
                                           : k.text;
        // Carries the lower end of one wrapped text to the next: the element name and the parent
        // line each start 0.05 below it, and the entry returns it with a gap of 0.2.
        double unten = y;
        rw_.printwrapped(text, 3 + einzug, 16.5 - (3 + einzug), y, zeilenschritt, unten, fusszeile);
        rw_.SetFontEx(u"Arial"_s, 10, gruen, {});
        rw_.printwrapped(u"<"_s + k.name + u">"_s, 4 + einzug, 17 - (4 + einzug), unten + 0.05,
                         zeilenschritt, unten, fusszeile);
        rw_.SetFontEx(u"Arial"_s, e.automatisch ? 9 : 10, rotbraun, {});
        // Uses the parent as the table names it, not the index in the tree, so a parent missing
        // from the list is still printed. Anything other than ten characters counts as no parent.
        const QString eltern = k.stehtUnter.size() == 10
                                   ? u"Übergeordnet ist: "_s + k.stehtUnter + u"  ||  "_s
                                   : u"Keine übergeordn. Pos., Wurzelpos.  ||  "_s;
        rw_.printwrapped(eltern + einordnungstext(e), 4 + einzug, 17 - (4 + einzug), unten + 0.05,
                         zeilenschritt, unten, fusszeile);
        rw_.SetFontEx(u"Arial"_s, 10, Qt::black, {});
        return unten + 0.2;
    }

    // The printer, the nodes and the progress function are held by reference, so they must outlive
    // this object. A lambda passed straight to the constructor would be gone before drucken runs.
    report::TReportWorks &rw_;
    const std::vector<Positionsknoten> &knoten_;
    int gruppe_;
    const std::function<void(int)> &fortschritt_;
};

} // namespace

// Each text brings the closing bracket of the line on the first page; an unknown group gives an
// empty text.
QString gruppenzusatz(int gsformGruppe)
{
    switch (gsformGruppe) {
    case 1:
        return u"Einzelunternehmen)"_s;
    case 2:
        return u"Personengesellschaften)"_s;
    case 3:
        return u"Kapitalgesellschaften)"_s;
    default:
        return {};
    }
}

// Prints the nodes in the order given, without sorting. The headings of the parts appear wherever
// their numbers come up, so the caller has to supply the tree order.
int positionslistedrucken(report::TReportWorks &rw, const std::vector<Positionsknoten> &knoten,
                          int gsformGruppe, const QString &titel,
                          const std::function<void(int)> &fortschritt)
{
    return Positionsdruck(rw, knoten, gsformGruppe, fortschritt).drucken(titel);
}

} // namespace zelto::accounts
