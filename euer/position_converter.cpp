/*
 * Provides the lists for moving accounts off their cash-basis positions and writes the chosen
 * position. The items are display texts that also serve as keys: the account or position number is
 * parsed back out of the text, so the layout of an item must not change without the matching
 * parser. The index functions take an account item, ask the client module for a position number
 * and look that number up in a list. `speichereneu` then puts the chosen number into the account's
 * row in `K`.
 */
#include "euer/position_converter.h"

#include "core/datamodule/client_data_module.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/rows.h"

namespace zelto::euer {

using namespace Qt::Literals::StringLiterals;

namespace {

// The position number in the first six characters of an item; 0 when they are no number.
int positionVon(const QString &eintrag)
{
    // The flag separates a real number from a failed conversion: "510101  Betriebseinnahmen..."
    // gives 510101, while "xxxxxxx  Andere Bilpos" cuts to "xxxxxx" and gives 0. One blank after
    // the number is enough here, because the cut is by width and not by separator.
    bool zahl = false;
    const int bp = eintrag.left(6).toInt(&zahl);
    return zahl ? bp : 0;
}

// The first item whose number is `bp` among `items` (the last `ohneLetzte` left out); -1 when
// none is.
int indexVon(const QStringList &items, int bp, int ohneLetzte)
{
    // A `bp` of 0 must match nothing, since an item without a number also parses to 0 and would
    // otherwise count as a hit. When a number occurs twice, the earlier item wins.
    for (int i = 0; i < items.size() - ohneLetzte; ++i) {
        if (bp != 0 && positionVon(items[i]) == bp)
            return i;
    }
    return -1;
}

} // namespace

// The list is built once, on the first call, and the returned reference stays valid afterwards.
// Callers work with indexes into it, and `bisherigerIndex` relies on the catch-all item standing
// last, so new positions belong before it.
const QStringList &bisherigePositionen()
{
    // The older layout's names; where a number changed its meaning, "neu:" and the current one.
    static const QStringList items = {
        u"510101  Betriebseinnahmen zum allgemeinen Steuersatz"_s,
        u"510201  Betriebseinnahmen zum ermäßigten Steuersatz"_s,
        u"510301  Betriebseinnahmen zu anderen Steuersätzen"_s,
        u"510401  Provisionserlöse"_s,
        u"510501 Eigenverbrauch | neu: "_s,
        u"510601  Umsätze aus innergemeinschaftlichen Lieferungen, im Inland steuerpflichtig"_s,
        u"510701  Sonstige umsatzsteuerpflichtige Betriebseinnahmen"_s,
        u"510801  Erlösschmälerungen"_s,
        u"510901  [frei]"_s,
        u"511001  neu: Steuerfreie und nicht umsatzsteuerbare Betriebseinnahmen"_s,
        u"511101  [frei]"_s,
        u"511201  [frei]"_s,
        u"511301  [frei]"_s,
        u"511401  [frei]"_s,
        u"511501  neu: Zins- und andere Kapitalerträge"_s,
        u"512001  neu: Erlöse nach § 13b UStG"_s,
        u"512101  [frei]"_s,
        u"513001  neu: Betriebseinnahmen als umsatzsteuerrechtl. Kleinunternehmer"_s,
        u"513101  neu: davon: Betriebseinnahmen § 19 (3) Nrn.1 und 2"_s,
        u"514001  neu: Erlöse durchschnittsbesteuerter Land-/ Forstwirte"_s,
        u"515001  neu: Erlöse durch Veräußerung oder Entnahme von Anlagevermögen"_s,
        u"516101  [frei]"_s,
        u"516201  [frei]"_s,
        u"517001  Sonstige Sach-, Nutzungs- oder Leistungsentnahmen"_s,
        u"517101  Private Kfz-Nutzung"_s,
        u"518001  Aufl. Rücklage nach §§ 6c, 6b"_s,
        u"518101  Aufl. Ansparabschreibung § 7g (3-6) EStG a.F."_s,
        u"518201  Aufl. Ansparabschreibung § 7g (7,8) EStG a.F."_s,
        u"518301  Aufl. Gewinnzuschlag nach § 6b (7,10) EStG a.F."_s,
        u"518401  Aufl. Ausgleichsposten nach § 4g EStG"_s,
        u"519801  Vereinnahmte Umsatzsteuer"_s,
        u"519901  Vom Finanzamt erstattete und ggf. verrechnete Umsatzsteuer"_s,
        u"520101  Betriebsausgaben | neu: Einkauf"_s,
        u"520201  Einkauf | neu: "_s,
        u"520301  Personal | neu: "_s,
        u"520401  Raumkosten | neu: "_s,
        u"520501  Steuern, Versicherungen, Beiträge | neu: "_s,
        u"520601  Kraftfahrzeugkosten | neu: "_s,
        u"520701  Werbekosten | neu: "_s,
        u"520801  Reisekosten | neu: "_s,
        u"520901  Reparaturen | neu: "_s,
        u"521001  Abschreibung | neu: Bezogene Leistungen"_s,
        u"521101  Porto, Telefon, Fax, DSL | neu: "_s,
        u"521201  Bürobedarf | neu: "_s,
        u"521301  Sonstige Ausgaben | neu: "_s,
        u"521401  [frei]"_s,
        u"521501  [frei]"_s,
        u"521601  [frei]"_s,
        u"521701  [frei]"_s,
        u"521801  [frei]"_s,
        u"521901  [frei]"_s,
        u"522001  [frei]"_s,
        u"522101  neu: Löhne und Gehälter"_s,
        u"522201  neu: Sozialversicherung"_s,
        u"522301  neu: Andere Personalausgaben"_s,
        u"523001  Kfz-Kosten und andere Fahrtkosten | neu: Sonstige Kfz-Kosten und andere Fahrtkosten"_s,
        u"523011  neu: Abzug: Anteilige Kfz-Kosten für Fahrten Wohnung <-> Arbeitsstätte"_s,
        u"523101  neu: Aufwendungen für ein häusliches Arbeitszimmer inkl. AfA und Zinsen"_s,
        u"523111  Miete oder Pacht für Geschäftsräume oder betrieblich genutzte Grundstücke"_s,
        u"523121  Sonstige Aufwendungen für betrieblich genutzte Grundstücke"_s,
        u"523201  Porto, Telefon, Büromaterial"_s,
        u"523301  Fachliteratur und Fortbildung"_s,
        u"523401  Rechts- und Steuerberatung, Buchführung"_s,
        u"523501  Geschenke (abziehbar)"_s,
        u"523601  Bewirtung (abziehbar)"_s,
        u"523701  Reisekosten des Steuerpflichtigen"_s,
        u"523801  Sonstige beschränkt abziehbare Kosten"_s,
        u"523901  Übrige unbeschränkt abziehbare Betriebsausgaben"_s,
        u"524001  Betriebsausgabenpauschale für ..."_s,
        u"524101  Betriebsausgabenpauschale Weinbau, Forstwirtschaft"_s,
        u"525001  Restbuchwert veräußerter oder entnommener Anlagegüter"_s,
        u"525101  Aufwendungen für geringwertige Wirtschaftsgüter"_s,
        u"525201  AfA für Geringwertige Wirtschaftsgüter"_s,
        u"525301  AfA auf unbewegliche Wirtschaftsgüter (ohne Arbeitszimmer)"_s,
        u"525401  AfA auf immaterielle Wirtschaftsgüter"_s,
        u"525501  AfA auf bewegliche Wirtschaftsgüter"_s,
        u"526001  Sonderabschreibungen § 7g (1,2) EStG"_s,
        u"526101  Herabsetzungsbeträge nach § 7g (2) EStG"_s,
        u"527001  Schuldzinsen wegen Finanzierung von Investitionen"_s,
        u"527101  Übrige abziehbare Schuldzinsen"_s,
        u"528001  Bildung Rücklage nach §§ 6c, 6b"_s,
        u"528101  Ansparabschreibung § 7g (3-6) EStG a.F."_s,
        u"528201  Ansparabschreibung § 7g (7,8) EStG a.F."_s,
        u"528301  Gewinnzuschlag nach § 6b (7,10) EStG a.F."_s,
        u"528401  Bildung Ausgleichsposten nach § 4g EStG"_s,
        u"529801  Gezahlte Vorsteuerbeträge"_s,
        u"529901  Abgeführte Umsatzsteuer"_s,
        u"530001  Entfernungspauschale"_s,
        u"530101  Erwerbsbedingte Kinderbetreuungskosten"_s,
        u"530201  Investitionsabzugsbeträge nach § 7g EStG"_s,
        u"540001  Hinzurechnung geltend gemachter Investitionsabzugsbeträge nach § 7g EStG"_s,
        u"540101  neu: Hinzurechnung geltend gemachter Investitionsabzugsbeträge nach § 7g EStG wegen nicht getätigter Investition"_s,
        u"xxxxxxx  Andere Bilpos"_s,
    };
    return items;
}

QStringList vorschlagspositionen(datamodule::TD_C1 &c1)
{
    // This fixed block stands first, so index 0, which `vorschlagIndex` falls back to, is always
    // 210111, even if the query below returns no row.
    QStringList items = {
        u"210111  Nicht abziehbare Aufw für Geschenke"_s,
        u"210112  Nicht abziehbare Aufw für Bewirtung"_s,
        u"210113  Nicht abziehbare sonstige Aufw"_s,
        u"210115  Nicht abziehbare Schuldzinsen"_s,
    };
    // The lower bound is included and the upper one excluded. Every number in this range has six
    // digits, which is the width `positionVon` cuts off to read it back.
    db::Rows bil(c1.books(),
                 u"SELECT Bilpos, Text FROM BIL WHERE Bilpos >= ? AND Bilpos < ?"
                 u" AND Standard > 0 ORDER BY Bilpos"_s,
                 {500000, 550000});
    while (bil.next())
        items << QString::number(bil.integer(0)) + u"  "_s +
                     datamodule::rautezuparagraph(bil.text(1));
    return items;
}

QStringList kontenMitEaPosition(datamodule::TD_C1 &c1)
{
    QStringList items;
    // Both bounds are exclusive, so an account on 500000 itself is not offered. The upper bound
    // lies above that of the suggestions: an account on 560000 is listed here although no `BIL`
    // suggestion reaches that number.
    db::Rows k(c1.books(), u"SELECT Ktonr, Bezeichnung FROM K WHERE Bilpos > ? AND Bilpos < ?"_s,
               {500000, 600000});
    // The two blanks are the separator `kontoVonEintrag` splits at, so they have to stay in step
    // with it.
    while (k.next())
        items << QString::number(k.integer(0)) + u"  "_s + k.text(1);
    return items;
}

int kontoVonEintrag(const QString &eintrag)
{
    // Account numbers vary in length, so the split is at the separator and not at a fixed width:
    // "8400  Erlöse" has it at index 4 and gives 8400. Without two blanks the whole text is
    // converted, and a text that is no number gives 0.
    const int ende = eintrag.indexOf(u"  "_s);
    return (ende < 0 ? eintrag : eintrag.left(ende)).trimmed().toInt();
}

int bisherigerIndex(datamodule::TD_C1 &c1, const QString &konto)
{
    const QStringList &items = bisherigePositionen();
    // The last item is kept out of the search and serves as the result when nothing matches. An
    // account on 510401 gives index 3; one on a number unknown to the list gives the index of the
    // catch-all.
    const int i = indexVon(items, c1.getbilpos(kontoVonEintrag(konto)), 1);
    return i < 0 ? int(items.size()) - 1 : i;
}

int vorschlagIndex(datamodule::TD_C1 &c1, const QStringList &vorschlaege, const QString &konto)
{
    // The result is an index into the list passed in, so the caller has to show that same list. No
    // item is left out of the search, because this list has no catch-all at its end.
    const int i = indexVon(vorschlaege, c1.getstandardbilposea(kontoVonEintrag(konto)), 0);
    return i < 0 ? 0 : i;
}

int positionVonEintrag(const QString &eintrag)
{
    return positionVon(eintrag);
}

bool speichereneu(datamodule::TD_C1 &c1, const QString &konto, int bp)
{
    // `K` is the client module's shared table: it is opened only if it is not active yet, stays
    // open afterwards, and is left on the account's row after a hit.
    db::Table &K = c1.K;
    if (!K.active())
        K.open();
    if (!K.findKey({kontoVonEintrag(konto)}))
        return false;
    // Only `db::Abort` counts as a refusal: the pending edit is cancelled, so the table does not
    // stay in edit mode, and the caller gets false. Any other exception passes through to the
    // caller.
    try {
        K.edit();
        // All three fields change in a single post, so the row never holds a mixture of old and
        // new positions. `bp` is written unchecked; `positionVonEintrag` yields 0 for an item
        // without a number.
        for (const QString &feld : {u"Aktivbilpos"_s, u"Passivbilpos"_s, u"Bilpos"_s})
            K.fieldByName(feld).setAsInteger(bp);
        K.post();
    } catch (const db::Abort &) {
        K.cancel();
        return false;
    }
    return true;
}

} // namespace zelto::euer
