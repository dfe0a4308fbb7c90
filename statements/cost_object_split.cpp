#include "statements/cost_object_split.h"

#include <array>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace zelto::statements {

namespace {

struct Platz {
    int nummer = -1; // -1: no number yet
    int prozent = 0;
};

bool ziffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The digits as a number; 0 when there are too many to be one.
int zahl(const QString &ziffern)
{
    bool ok = false;
    const qint64 wert = ziffern.toLongLong(&ok);
    return ok && wert <= std::numeric_limits<int>::max() ? int(wert) : 0;
}

// Steps:
//   1. ten slots, the first one number 0 at 100 %;
//   2. the section text after the letter, "0(100)" without the letter; nothing after the letter
//      leaves the first slot as it is;
//   3. the scan: digits collect, "(" after digits sets the slot's number, ")" its percentage and
//      moves to the next slot; any other character ends the scan, inside the parentheses after
//      digits with those digits as the percentage and the section as written;
//   4. digits left complete the current slot (its percentage, or the first slot's bare number);
//      the last slot with a number takes the rest of 100 %;
//   5. the slots up to the first without a number.
QList<KaksEintrag> abschnittLesen(const QString &text, QChar buchstabe)
{
    // Step 1:
    std::array<Platz, kaksEintraege> plaetze{};
    plaetze[0] = {0, 100};
    // Step 2:
    const qsizetype pos = text.toUpper().indexOf(buchstabe);
    const QString abschnitt = pos < 0 ? u"0(100)"_s : text.mid(pos + 1);
    if (abschnitt.isEmpty())
        return {{0, 100}};
    // Step 3:
    QString puffer;
    bool inKlammer = false;
    bool wieGeschrieben = false;
    int k = 0;
    for (const QChar c : abschnitt) {
        if (k >= kaksEintraege)
            break;
        if (ziffer(c)) {
            puffer += c;
        } else if (c == u'(') {
            if (!puffer.isEmpty()) {
                plaetze[k].nummer = zahl(puffer) % kaksAnzahl;
                puffer.clear();
                inKlammer = true;
            }
        } else if (c == u')') {
            if (inKlammer) {
                plaetze[k].prozent = zahl(puffer);
                puffer.clear();
                inKlammer = false;
                ++k;
            }
        } else {
            if (inKlammer && !puffer.isEmpty()) {
                plaetze[k].prozent = zahl(puffer);
                wieGeschrieben = true;
            }
            break;
        }
    }
    // Step 4:
    if (!wieGeschrieben) {
        if (!puffer.isEmpty() && k < kaksEintraege) {
            if (inKlammer)
                plaetze[k].prozent = zahl(puffer);
            else if (k == 0)
                plaetze[0] = {zahl(puffer) % kaksAnzahl, 100};
        }
        int letzter = 0;
        while (letzter + 1 < kaksEintraege && plaetze[letzter + 1].nummer >= 0)
            ++letzter;
        int vorher = 0;
        for (int i = 0; i < letzter; ++i)
            vorher += plaetze[i].prozent;
        plaetze[letzter].prozent = 100 - vorher;
    }
    // Step 5:
    QList<KaksEintrag> eintraege;
    for (const Platz &p : plaetze) {
        if (p.nummer < 0)
            break;
        eintraege.append({p.nummer, p.prozent});
    }
    return eintraege;
}

} // namespace

KaksAufteilung kaksaufteilung(const QString &text)
{
    return {abschnittLesen(text, u'A'), abschnittLesen(text, u'S')};
}

double kaksanteil(const KaksAufteilung &aufteilung, int ka, int ks, double betrag)
{
    double summe = 0;
    for (const KaksEintrag &art : aufteilung.arten) {
        if (art.prozent == 0 || (ka >= 0 && art.nummer != ka))
            continue;
        for (const KaksEintrag &stelle : aufteilung.stellen) {
            if (ks >= 0 && stelle.nummer != ks)
                continue;
            summe += kaksprodukt(art.prozent, betrag, stelle.prozent);
        }
    }
    return summe;
}

} // namespace zelto::statements
