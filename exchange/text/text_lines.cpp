/*
 * Cuts delimited lines into columns and reads or writes single values. One private walker decides
 * which separators lie outside quotes; counting and splitting both run through it, so they agree
 * on what ends a column. The walker takes one quote character for the whole line, while the
 * reading of a value chooses it anew for the text already cut out. Nothing is kept between calls.
 */
#include "exchange/text/text_lines.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

namespace {

constexpr QChar doppelt = u'"';
constexpr QChar einfach = u'\'';

// Walks the line and hands each separator outside a quoted stretch to `treffer`.
template <typename F>
void trennerDurchlaufen(const QString &zeile, const QString &trenner, F &&treffer)
{
    if (trenner.isEmpty())
        return;
    // One double quote anywhere in the line makes single quotes plain text, so an apostrophe in
    // another column opens no quoted stretch.
    const std::optional<QChar> q = anfuehrungszeichen(zeile);
    bool innen = false;
    for (qsizetype i = 0; i < zeile.size();) {
        // A doubled quote inside a quoted stretch flips the state twice and leaves it as it was,
        // so it needs no case of its own.
        if (q && zeile[i] == *q) {
            innen = !innen;
            ++i;
        } else if (!innen && QStringView(zeile).mid(i).startsWith(trenner)) {
            treffer(i);
            // The whole separator is skipped, so hits never overlap: with ";;" as separator, ";;;"
            // gives one hit at 0.
            i += trenner.size();
        } else {
            ++i;
        }
    }
}

} // namespace

std::optional<QChar> anfuehrungszeichen(const QString &text)
{
    if (text.contains(doppelt))
        return doppelt;
    if (text.contains(einfach))
        return einfach;
    return std::nullopt;
}

bool anfuehrungGeschlossen(const QString &text)
{
    const std::optional<QChar> q = anfuehrungszeichen(text);
    if (!q)
        return false;
    const qsizetype n = text.count(*q);
    return n > 0 && n % 2 == 0;
}

int trennzeichenZahl(const QString &zeile, const QString &trenner)
{
    int n = 0;
    trennerDurchlaufen(zeile, trenner, [&n](qsizetype) { ++n; });
    return n;
}

QStringList spalten(const QString &zeile, const QString &trenner)
{
    QStringList ergebnis;
    if (zeile.isEmpty())
        return ergebnis;
    qsizetype anfang = 0;
    trennerDurchlaufen(zeile, trenner, [&](qsizetype i) {
        ergebnis << zeile.mid(anfang, i - anfang);
        anfang = i + trenner.size();
    });
    // For "a;b;" the start is then 4, the line's length, and no empty third column is added; the
    // empty one in "a;;c" comes from the walk.
    if (anfang < zeile.size())
        ergebnis << zeile.mid(anfang);
    return ergebnis;
}

QStringList trennzeichenListe()
{
    return {u"TAB"_s, u";"_s, u"/"_s, u"_"_s, u"|"_s};
}

QString trennzeichenAusText(const QString &text)
{
    return text == u"TAB"_s ? u"\t"_s : text;
}

QString trennzeichenText(const QString &trenner)
{
    return trenner == u"\t"_s ? u"TAB"_s : trenner;
}

std::optional<QString> trennzeichenErkennen(const QString &zeile, const QString &aktuell,
                                            QString *zuletzt)
{
    constexpr int mindestens = 4;
    if (zuletzt)
        *zuletzt = aktuell;
    if (trennzeichenZahl(zeile, aktuell) >= mindestens)
        return aktuell;
    // The order of the list decides when several separators reach four.
    for (const QString &text : trennzeichenListe()) {
        const QString trenner = trennzeichenAusText(text);
        if (zuletzt)
            *zuletzt = trenner;
        if (trennzeichenZahl(zeile, trenner) >= mindestens)
            return trenner;
    }
    return std::nullopt;
}

QString spaltenwert(int n, const QString &zeile, const QString &trenner)
{
    if (n < 1)
        return {};
    const QStringList liste = spalten(zeile, trenner);
    if (n > liste.size())
        return {};
    QString wert = liste[n - 1];
    // Only a value that its quotes enclose loses them: stripping any first and last character
    // would cut real text off a value such as x"y"z.
    if (anfuehrungGeschlossen(wert)) {
        const QChar q = *anfuehrungszeichen(wert);
        if (wert.size() >= 2 && wert.front() == q && wert.back() == q) {
            wert = wert.mid(1, wert.size() - 2);
            // After the outer quotes are cut, sagt ""hallo"" becomes sagt "hallo".
            wert.replace(QString(2, q), QString(q));
        }
    }
    return wert;
}

QString textwert(const QString &text, const QString &trenner, bool begrenzer)
{
    QString wert = text;
    // The pair goes first; otherwise CR LF would leave two blanks.
    wert.replace(u"\r\n"_s, u" "_s);
    wert.replace(u'\r', u' ');
    wert.replace(u'\n', u' ');
    wert = wert.trimmed();
    // A lone apostrophe also calls for enclosing: in a line without double quotes it would open a
    // quoted stretch and hide the separators after it.
    const bool einschliessen = begrenzer || (!trenner.isEmpty() && wert.contains(trenner)) ||
                               wert.contains(doppelt) || wert.contains(einfach);
    if (!einschliessen)
        return wert;
    wert.replace(QString(doppelt), u"\"\""_s);
    return doppelt + wert + doppelt;
}

} // namespace zelto::exchange
