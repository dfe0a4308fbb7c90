// The names of the key-figure standard numbers (see key_figures.h).

#include "statements/key_figures.h"

#include <iterator>

namespace zelto::statements {

namespace {

// Indexed by standard number 0 to 72; the numbers after 72 have no name.
constexpr const char16_t *namen[] = {
    u"---",
    // Assets.
    u"Immaterielle Vermögensgegenstände",
    u"Anzahlungen auf immaterielle Vermögensgegenstände",
    u"Grundstücke und Bauten",
    u"Technische Anlagen und Maschinen",
    u"Andere Anlagen, BuG Ausstattung",
    u"Anzahlungen auf Sachanlagen",
    u"Sachanlagen im Bau",
    u"Anteile und Ausleihungen an verbundene(n) Unternehmen",
    u"Beteiligungen und Ausleihungen an Untern. mit Beteiligungsverh.",
    u"Wertpapiere des Anlagevermögens und sonstige Ausleihungen",
    u"Vorräte",
    u"Anzahlungen auf Vorräte",
    u"Forderungen aus Lieferung und Leistung",
    u"Forderungen gegen verbundene Unternehmen",
    u"Forderungen gegen Unternehmen mit Beteiligungsverhältnis",
    u"Sonstige Forderungen und Vermögensgegenstände",
    u"Anteile an verbundenen Unternehmen",
    u"Eigene Anteile",
    u"Sonstige Wertpapiere",
    u"Barvermögen",
    u"Aktive Rechnungsabgrenzung",
    // Equity and liabilities.
    u"Kapital Vollhafter/ Gezeichnetes Kapital",
    u"Kapital Teilhafter",
    u"Privat Vollhafter",
    u"Privat Teilhafter",
    u"Rücklagen",
    u"Vorträge",
    u"Ergebnis",
    u"Sonderposten mit Rücklagenanteil",
    u"Pensionsrückstellungen",
    u"Steuerrückstellungen",
    u"Sonstige Rückstellungen",
    u"Anleihen",
    u"Bankschulden",
    u"Erhaltene Anzahlungen",
    u"Verbindlichkeiten aus Lieferung und Leistung",
    u"Wechselverbindlichkeiten",
    u"Verbindlichkeiten gegen verbundene Unternehmen",
    u"Verbindlichkeiten gegen Unternehmen mit Beteiligungsverhältnis",
    u"Sonstige Verbindlichkeiten",
    u"Passive Rechnungsabgrenzung",
    // Profit and loss.
    u"Umsatzerlöse",
    u"Bestandsveränderungen Erzeugnisse",
    u"Andere aktivierte Eigenleistungen",
    u"Sonstige Erträge",
    u"Materialaufwand",
    u"Personalaufwand",
    u"Abschreibungen",
    u"Sonstige Aufwendungen",
    u"Finanzerträge",
    u"Verbunderträge",
    u"Zinserträge",
    u"Finanzaufwand",
    u"Verbundaufwand",
    u"Zinsaufwand",
    u"a.o. Erträge",
    u"a.o. Aufwand",
    u"EuE Steuern",
    u"sonstige Steuern",
    u"Einstellungen in - und Entnahmen aus Rücklagen",
    // Associations.
    u"Erträge aus dem ideellen Bereich",
    u"Aufwendungen aus dem ideellen Bereich",
    u"Erträge aus der Vermögensverwaltung",
    u"Aufwendungen aus der Vermögensverwaltung",
    u"Erträge aus dem Zweckbetrieb",
    u"Aufwendungen des Zweckbetriebs",
    // Cash basis.
    u"Betriebseinnahmen",
    u"Umsatzsteuereinnahmen",
    u"Vorsteuererstattung",
    u"Betriebsausgaben",
    u"Gezahlte Vorsteuer",
    u"Abgeführte Umsatzsteuer",
};

// The dash entry for 0 plus 72 names. A number is found purely by its place in the table, so a
// lost or added line would shift all names after it; this check stops the build in that case. It
// does not notice two swapped lines. The place matters beyond display: number 28, "Ergebnis", is
// also the group whose position receives the balancing figure in the statement engine.
static_assert(std::size(namen) == 73);

} // namespace

// A plain table lookup that needs no client. Number 0 gives the dashes, not an empty string, so
// callers can tell it from a number without a name.
QString getstandardname(int standard)
{
    // Must come before the table access: negative numbers and those from 73 on return an empty
    // string. The size is cast to `int` so that both sides of the comparison are signed.
    if (standard < 0 || standard >= int(std::size(namen)))
        return {};
    // Without a length, `fromUtf16` reads up to the terminating zero of the literal and copies the
    // text.
    return QString::fromUtf16(namen[standard]);
}

} // namespace zelto::statements
