/*
 * Converts between the cost-object text and lists of entries, compares two texts by their split,
 * and balances a column of shares to 100 %. Reading cuts the text into its two groups and parses
 * each in one pass; writing joins dialog rows back together. The comparison chains both, so its
 * result depends on reader and writer agreeing. The balancing works on plain share texts and uses
 * neither.
 */
#include "core/datamodule/cost_object_text.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// Blanks around the number are ignored. Empty text, a mixed text such as "3x" and a number too
// large for an int give 0.
int ganzzahl(QStringView text)
{
    bool ok = false;
    const int wert = text.trimmed().toInt(&ok);
    return ok ? wert : 0;
}

// A share as the balancing counts it: no whole number and negative shares are 0.
int anteil(const QString &text)
{
    return std::max(0, ganzzahl(text));
}

void gruppeBilden(QString &text, const QList<KostenZeile> &zeilen)
{
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        // Compares the text, not the value: "x" or an empty share is still written. The first row
        // is kept even with "0", so a group is never left without an entry.
        if (i > 0 && zeilen.at(i).prozent == u"0"_s)
            continue;
        text += QString::number(zeilen.at(i).nummer) + u'(' + zeilen.at(i).prozent + u')';
    }
}

QList<KostenZeile> zeilen(const QList<KostenEintrag> &eintraege)
{
    QList<KostenZeile> result;
    for (const KostenEintrag &e : eintraege)
        result.append({e.nummer, QString::number(e.prozent)});
    return result;
}

// Reading makes the implied rest explicit, so "A3(60)7S5" becomes "A3(60)7(40)S5(100)". The order
// of the entries is kept and therefore counts in a comparison.
QString normalform(const QString &text)
{
    const Kostenaufteilung k = kostenLesen(text);
    return kostentextBilden(zeilen(k.arten), zeilen(k.stellen));
}

} // namespace

QList<KostenEintrag> kostengruppeLesen(QStringView gruppe)
{
    QList<KostenEintrag> eintraege;
    KostenEintrag aktuell;
    QString puffer;
    int summe = 0;
    // `puffer` collects characters until a parenthesis shows what they were: the number before
    // "(", the share before ")". For "3(60)7" the loop ends with 60 in `summe` and "7" in the
    // buffer.
    for (const QChar c : gruppe) {
        if (c == u'(') {
            aktuell.nummer = ganzzahl(puffer);
            puffer.clear();
        } else if (c == u')') {
            aktuell.prozent = ganzzahl(puffer);
            puffer.clear();
            summe += aktuell.prozent;
            eintraege.append(aktuell);
            // Resets the number to 0, which a rest without a number of its own then takes.
            aktuell = {};
        } else {
            puffer += c;
        }
    }
    // The entry after the last closed one: the number left in the buffer, or cost object 0 for
    // a rest that the closed entries leave.
    const int rest = 100 - summe;
    if (!puffer.trimmed().isEmpty())
        eintraege.append({ganzzahl(puffer), rest});
    else if (eintraege.isEmpty() || rest != 0)
        eintraege.append({aktuell.nummer, rest});
    return eintraege;
}

std::pair<QString, QString> kostenGruppen(const QString &text)
{
    const qsizetype a = text.indexOf(u'A');
    // Without an "A" the first group starts at the beginning, so "12S7" gives "12" and "7".
    const qsizetype von = a < 0 ? 0 : a + 1;
    const qsizetype s = text.indexOf(u'S', von);
    if (s < 0)
        return {text.mid(von), QString()};
    return {text.mid(von, s - von), text.mid(s + 1)};
}

Kostenaufteilung kostenLesen(const QString &text)
{
    // The two strings must outlive the views passed to `kostengruppeLesen`.
    const auto [arten, stellen] = kostenGruppen(text.isEmpty() ? u"A0S0"_s : text);
    return {kostengruppeLesen(arten), kostengruppeLesen(stellen)};
}

QString kostentextBilden(const QList<KostenZeile> &arten, const QList<KostenZeile> &stellen)
{
    QString text = u"A"_s;
    gruppeBilden(text, arten);
    text += u'S';
    gruppeBilden(text, stellen);
    return text;
}

bool kostengleich(const QString &a, const QString &b)
{
    return normalform(a) == normalform(b);
}

QStringList prozenteAusgleichen(QStringList p)
{
    const int zeilen = int(p.size());
    if (zeilen == 0)
        return p;
    int summe = 0;
    // `k` counts rows from 1, so row k is `p[k - 1]`; `pk` is the share read last.
    int k = 1;
    int pk = 0;
    do {
        pk = anteil(p.at(k - 1));
        if (pk > 0) {
            summe += pk;
            // `k` stays on the row that reaches 100, because that row is cut down below.
            if (summe < 100)
                ++k;
        }
    } while (summe < 100 && k <= zeilen && pk != 0);
    // When all rows are positive and stay below 100, the loop leaves `k` one past the end.
    k = std::min(k, zeilen);
    const auto nullenAb = [&p, zeilen](int zeile) {
        for (int i = zeile; i <= zeilen; ++i)
            p[i - 1] = u"0"_s;
    };
    if (summe < 100) {
        // Steps back from the row that ended the list to the last positive one. If that was row 1,
        // `k` becomes 0 and neither branch below applies.
        if (pk == 0)
            --k;
        const int rest = 100 - summe;
        if (k >= 1 && k < zeilen) {
            // `p[k]` is the row after row k. With 60 in row 1 it sets row 2 to 40 and clears from
            // row 3 on.
            p[k] = QString::number(rest);
            nullenAb(k + 2);
        } else if (k == zeilen) {
            p[k - 1] = QString::number(anteil(p.at(k - 1)) + rest);
        }
    } else {
        // With 60 and 70 the sum is 130, so the second row drops to 70 - 30 = 40.
        p[k - 1] = QString::number(pk - (summe - 100));
        nullenAb(k + 1);
    }
    return p;
}

} // namespace zelto::datamodule
