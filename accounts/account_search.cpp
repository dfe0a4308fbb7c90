/*
 * Turns the fields of the account search into one SQL condition with bound values.
 * kontensuchbedingung passes every filled field to a single BedingungBauer, which collects the
 * parts and their values and joins them at the end. Empty fields add nothing, and the small
 * helpers convert typed text into numbers, signed balances and LIKE patterns.
 */
#include "accounts/account_search.h"

#include "core/routines/amounts.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// Empty or unreadable text yields the substitute, which is how a range with one open end gets its
// limit.
int ganzzahl(const QString &text, int ersatz)
{
    bool ok = false;
    const int wert = text.trimmed().toInt(&ok);
    return ok ? wert : ersatz;
}

double betrag(const QString &text)
{
    // Text that is no number counts as 0.
    return routines::zahlaustext(text).value_or(0);
}

// The text between two tags of the address record.
QString zwischenTags(const QString &vorher, const QString &text, const QString &nachher)
{
    // The wildcards around the text let it match anywhere between the two tags.
    return u'%' + vorher + u'%' + likeWoertlich(text) + u'%' + nachher + u'%';
}

} // namespace

// S marks debit and H credit, before or after the amount: "S100" and "100S" give 100, "H50" and
// "50H" give -50. Without a letter the amount is positive. Lower-case letters are not recognised.
double saldoAusEingabe(const QString &text)
{
    if (text.startsWith(u'S'))
        return betrag(text.mid(1));
    if (!text.contains(u'S')) {
        if (text.startsWith(u'H'))
            return -betrag(text.mid(1));
        const qsizetype h = text.indexOf(u'H');
        return h < 0 ? betrag(text) : -betrag(text.left(h));
    }
    return betrag(text.left(text.indexOf(u'S')));
}

// The criteria in the order of the dialog; each filled one adds its part.
SqlBedingung kontensuchbedingung(const Kontensuche &s, bool und)
{
    BedingungBauer bauer;
    const auto gefuellt = [](const QString &a, const QString &b = {}) {
        return !a.isEmpty() || !b.isEmpty();
    };
    // One filled end is enough; "from 1200" alone searches 1200 to 99999999.
    if (gefuellt(s.nummerVon, s.nummerBis))
        bauer.teil(
            bauer.zwischen(u"ktonr"_s, ganzzahl(s.nummerVon, 1), ganzzahl(s.nummerBis, 99999999)));
    if (gefuellt(s.bezeichnung))
        bauer.teil(
            bauer.enthaeltGefaltet(u"bezeichnung"_s, u'%' + likeWoertlich(s.bezeichnung) + u'%'));
    if (gefuellt(s.saldoVon, s.saldoBis)) {
        const auto gespeichert = [&s](const QString &text) {
            // Amounts are typed in the display currency but stored in book units: with factor 2,
            // "S20" searches for 10. An empty end becomes 0.
            return routines::rundebetrag(routines::currencyDecimals,
                                         saldoAusEingabe(text) / s.waehrungsfaktor, 1);
        };
        const double a = gespeichert(s.saldoVon);
        const double b = gespeichert(s.saldoBis);
        // Credits are negative, so "H50" to "H100" gives -50 and -100 and has to be swapped to
        // form a valid range.
        bauer.teil(bauer.zwischen(u"saldo"_s, std::min(a, b), std::max(a, b)));
    }
    if (gefuellt(s.aktivVon, s.aktivBis))
        bauer.teil(bauer.zwischen(u"aktivbilpos"_s, ganzzahl(s.aktivVon, 100000),
                                  ganzzahl(s.aktivBis, 99999999)));
    if (gefuellt(s.passivVon, s.passivBis))
        bauer.teil(bauer.zwischen(u"passivbilpos"_s, ganzzahl(s.passivVon, 100000),
                                  ganzzahl(s.passivBis, 99999999)));
    // A second pattern is for text that may stand in either of two sections; each half gets its
    // own brackets around the OR.
    const auto adresse = [&bauer](const QString &muster1, const QString &muster2 = {}) {
        QString teil = bauer.enthaeltGefaltet(u"data"_s, muster1);
        if (!muster2.isEmpty())
            teil = u'(' + teil + u") OR ("_s + bauer.enthaeltGefaltet(u"data"_s, muster2) + u')';
        bauer.teil(teil);
    };
    if (gefuellt(s.name))
        adresse(zwischenTags(u"[N1]"_s, s.name, u"[N2]"_s),
                zwischenTags(u"[N2]"_s, s.name, u"[STR]"_s));
    if (gefuellt(s.strasse))
        adresse(zwischenTags(u"[STR]"_s, s.strasse, u"[ORT]"_s));
    // Postal code and town are both part of "[ORT]".
    if (gefuellt(s.plz))
        adresse(zwischenTags(u"[ORT]"_s, s.plz, u"[TEL]"_s));
    if (gefuellt(s.ort))
        adresse(zwischenTags(u"[ORT]"_s, s.ort, u"[TEL]"_s));
    if (gefuellt(s.telFax))
        adresse(zwischenTags(u"[TEL]"_s, s.telFax, u"[FAX]"_s),
                zwischenTags(u"[FAX]"_s, s.telFax, u"[@]"_s));
    if (gefuellt(s.email))
        adresse(zwischenTags(u"[@]"_s, s.email, u"[EOSEARCHDATA]"_s));
    // Only a trailing wildcard is added, so the key must begin with the text: "müller" searches
    // for "MUELLER%". The text is brought into the stored spelling before its wildcards are
    // escaped.
    if (gefuellt(s.matchcode))
        bauer.teil(u"matchcode LIKE "_s +
                   bauer.wert(QString(likeWoertlich(routines::grossumlaut(s.matchcode)) + u'%')) +
                   u" ESCAPE '\\'"_s);
    return bauer.verbinden(und);
}

} // namespace zelto::accounts
