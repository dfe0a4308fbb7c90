/*
 * Translates stored codes into German display texts and back, using one list per code family in
 * which a text's position is its code. Both directions read the same list, through ausListe for
 * the text and codeAusListe for the code, so they stay in step. Plan-row kinds have gaps in their
 * numbering and go through a switch instead, with no way back from the text. Useful lives and
 * schedule years are calculated rather than looked up.
 */
#include "assets/asset_texts.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

// A code below 0 or past the end gives an empty string; liste.at() itself must not be called with
// such an index.
QString ausListe(const QStringList &liste, int code)
{
    return code >= 0 && code < liste.size() ? liste.at(code) : QString();
}

// An empty text returns ohne without a search, because it would otherwise match the blank entry at
// position 0 of bilpostexte or ereignistexte. The comparison is case-sensitive.
int codeAusListe(const QStringList &liste, const QString &text, int ohne)
{
    const qsizetype i = text.isEmpty() ? -1 : liste.indexOf(text);
    return i < 0 ? ohne : int(i);
}

} // namespace

// Inserting or reordering entries would change the meaning of codes already stored, so a new text
// can only go at the end.
QStringList wgarttexte()
{
    return {u"Geringwertiges Wirtschaftsgut"_s,
            u"Bewegliches Wirtschaftsgut"_s,
            u"Wirtschaftsgebäude"_s,
            u"Wohngebäude"_s,
            u"Grund und Boden"_s,
            u"Immaterielles Wirtschaftsgut"_s,
            u"Geschäfts- oder Firmenwert"_s,
            u"Anzahlung oder Anlage im Bau"_s,
            u"Finanzanlage"_s,
            u"Sonstiges"_s,
            u"Geringwertiges WG (Sammelposten)"_s};
}

// Positions 1 to 5 are the method numbers that TC1::abschreibungenBerechnen switches on, so this
// order is tied to the calculation as well as to the display.
QStringList abschrtexte()
{
    return {u"Keine"_s,
            u"Sofort (GWG)"_s,
            u"Linear"_s,
            u"Degressiv"_s,
            u"Optimiert (degr.->linear)"_s,
            u"Individueller Plan"_s};
}

// The positions match the start rules in TC1::zugangEintragen: 0 keeps the acquisition date, while
// 1 moves 15.3. back to 1.3.
QStringList beginntexte()
{
    return {u"---"_s, u"Monatsbeginn"_s, u"Beginn des Halbjahres"_s, u"Jahresbeginn"_s};
}

QStringList bilpostexte()
{
    return {QString(),
            u"Aktivierte Aufwendungen zur Ingangsetzung oder Erweiterung des Geschäftsbetriebs"_s,
            u"Konzessionen, Schutzrechte etc."_s,
            u"Geschäfts- oder Firmenwert"_s,
            u"Anzahlungen auf immat. Vermögensgegenstände"_s,
            u"Grundstücke, Bauten etc."_s,
            u"Technische Anlagen und Maschinen"_s,
            u"Andere Anlagen, BuG-Ausstattung"_s,
            u"Anzahlungen und Anlagen im Bau"_s,
            u"Anteile an verb. Unternehmen"_s,
            u"Ausleihungen an verb. Unternehmen"_s,
            u"Beteiligungen"_s,
            u"Ausleihungen an Untern. mit Beteiligungsverhältnis"_s,
            u"Wertpapiere des Anlagevermögens"_s,
            u"Sonstige Ausleihungen"_s,
            u"Häusliches Arbeitszimmer im eigenen selbstbewohnten Gebäude"_s,
            u"Pkw"_s,
            u"Büroeinrichtungen"_s,
            u"Anteile an Unternehmen"_s,
            u"Sammelposten geringwertige Wirtschaftsgüter"_s};
}

QString wgartstr(int art)
{
    return ausListe(wgarttexte(), art);
}

// No entry of the list is empty, so the fallback applies just to codes outside 0 to 5.
QString abschrstr(int art)
{
    const QString text = ausListe(abschrtexte(), art);
    return text.isEmpty() ? u"Keine"_s : text;
}

QString beginnstr(int art)
{
    const QString text = ausListe(beginntexte(), art);
    return text.isEmpty() ? u"---"_s : text;
}

QString bilposstr(int bilpos)
{
    return ausListe(bilpostexte(), bilpos);
}

// Kinds 24 and 25 share one text, so the kind cannot be recovered from what is displayed.
QString planartstr(int art)
{
    switch (art) {
    case 10:
        return u"Anschaffung/Herstellung"_s;
    case 11:
        return u"nachträglicher Zugang"_s;
    case 21:
        return u"Sofortabschreibung"_s;
    case 22:
        return u"planm. lineare Abschr."_s;
    case 23:
        return u"planm. degressive Abschr."_s;
    case 24:
    case 25:
        return u"planmäßige Abschreibung"_s;
    case 30:
        return u"Abgang"_s;
    case 31:
        return u"teilweiser Abgang"_s;
    case 32:
        return u"AfAA"_s;
    case 33:
        return u"Abschr. auf den Teilwert"_s;
    case 34:
        return u"Sonderabschreibung"_s;
    case 35:
        return u"Zuschreibung"_s;
    case 36:
        return u"Nutzungsänderung §15a"_s;
    case 37:
        return u"Nutzungsdaueränderung"_s;
    case 38:
        return u"Neues Abschr.verfahren"_s;
    default:
        return {};
    }
}

namespace {
QStringList ereignistexte()
{
    return {QString(),
            u"Nachträgliche Anschaffungs- oder Herstellungskosten"_s,
            u"Verkauf; Teilverkauf"_s,
            u"Untergang; Absetzung für außergew. Abnutzung"_s,
            u"Abschreibung auf den Teilwert"_s,
            u"Sonderabschreibung"_s,
            u"Änderung der betriebsgew. Nutzungsdauer"_s,
            u"Änderung des Abschreibungsverfahrens"_s,
            u"Zuschreibung"_s,
            u"Nutzungsänderung (§15a UStG)"_s};
}
} // namespace

QString ereignisartstr(int art)
{
    return ausListe(ereignistexte(), art);
}

// The result 0 is also the code of the first text, so a caller cannot tell an unknown text from
// that kind.
int wgartAusText(const QString &text)
{
    return codeAusListe(wgarttexte(), text, 0);
}

int abschrAusText(const QString &text)
{
    return codeAusListe(abschrtexte(), text, 0);
}

int beginnAusText(const QString &text)
{
    return codeAusListe(beginntexte(), text, 0);
}

int bilposAusText(const QString &text)
{
    return codeAusListe(bilpostexte(), text, 0);
}

int ereignisartAusText(const QString &text)
{
    const int code = codeAusListe(ereignistexte(), text, -1);
    return code == 0 ? -1 : code;
}

// The division drops odd months: 30 gives "2". 400 gives "33", which nutzungsdauerAusText turns
// back into 400.
QString nutzungsdauertext(int monate)
{
    return monate == 1000 ? u"---"_s : QString::number(monate / 12);
}

std::optional<int> nutzungsdauerAusText(const QString &text)
{
    const QString t = text.trimmed();
    if (t == u"---"_s)
        return 1000;
    bool zahl = false;
    const int jahre = t.toInt(&zahl);
    if (!zahl)
        return std::nullopt;
    // Plain multiplication would make 33 years 396 months, and a stored 400 would change on being
    // shown and entered again.
    return jahre == 33 ? 400 : jahre * 12;
}

QString spiegeljahrtext(int jahr)
{
    // Values above 9999 carry the year in their last four digits, so the remainder of 12023 is
    // 2023 and that of 12024 is 2024.
    if (jahr > 9999)
        return QString::number(jahr % 10000) + u'/' + QString::number((jahr + 1) % 10000);
    return QString::number(jahr);
}

} // namespace zelto::assets
