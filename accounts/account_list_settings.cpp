/*
 * Turns the account list's packed integer of button states into named choices and back, and
 * derives the WHERE and ORDER BY text, the row filter and the opening period. ausTag() and tag()
 * must agree on each bit, or a choice would come back changed. The other functions take what they
 * need as arguments and keep no state.
 */
#include "accounts/account_list_settings.h"

#include "core/routines/amounts.h"
#include "core/routines/dates.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

using namespace kontenlistenbit;

bool gesetzt(int tag, int bit)
{
    return (tag >> bit) & 1;
}

int bit(bool wert, int nummer)
{
    return wert ? 1 << nummer : 0;
}

bool null(double wert)
{
    return routines::betraggleich(wert, 0);
}

} // namespace

KontenlistenEinstellung KontenlistenEinstellung::ausTag(int tag)
{
    // The members start as Numerisch and Alle, which remain when no other bit applies. If several
    // sort bits are set, Numerisch wins, then Matchcode.
    KontenlistenEinstellung e;
    if (gesetzt(tag, Matchcode) && !gesetzt(tag, Numerisch))
        e.sortierung = Kontensortierung::Matchcode;
    else if (gesetzt(tag, Bilanzposition) && !gesetzt(tag, Numerisch))
        e.sortierung = Kontensortierung::Bilanzposition;
    e.separiert = gesetzt(tag, Separiert);
    for (int art = 0; art < kontoartenAnzahl; ++art)
        e.arten[size_t(art)] = gesetzt(tag, ErsteArt + art);
    // The first set bit in this order decides. The bit Alle is not read, because that filter is
    // the default.
    if (gesetzt(tag, SaldoUngleichNull))
        e.filter = Saldofilter::SaldoUngleichNull;
    else if (gesetzt(tag, Bebucht))
        e.filter = Saldofilter::Bebucht;
    else if (gesetzt(tag, BebuchtOderSaldo))
        e.filter = Saldofilter::BebuchtOderSaldo;
    e.verdichteteAnzeigen = !gesetzt(tag, VerdichteteOben);
    e.verwaltungsdaten = gesetzt(tag, Verwaltungsdaten);
    e.benutzungsdaten = gesetzt(tag, Benutzungsdaten);
    e.verkehrszahlen = gesetzt(tag, Verkehrszahlen);
    e.saldo = gesetzt(tag, Saldo);
    e.erfolgZeitraum = gesetzt(tag, ErfolgZeitraum);
    return e;
}

int KontenlistenEinstellung::tag() const
{
    // Exactly one sort bit and one filter bit are written, so a value without them is completed: 0
    // read by ausTag() comes back as 8193, bit 0 plus bit 13.
    int t = bit(sortierung == Kontensortierung::Numerisch, Numerisch) |
            bit(sortierung == Kontensortierung::Matchcode, Matchcode) |
            bit(sortierung == Kontensortierung::Bilanzposition, Bilanzposition) |
            bit(separiert, Separiert);
    for (int art = 0; art < kontoartenAnzahl; ++art)
        t |= bit(arten[size_t(art)], ErsteArt + art);
    t |= bit(filter == Saldofilter::SaldoUngleichNull, SaldoUngleichNull) |
         bit(filter == Saldofilter::Bebucht, Bebucht) |
         bit(filter == Saldofilter::BebuchtOderSaldo, BebuchtOderSaldo) |
         bit(filter == Saldofilter::Alle, Alle) | bit(!verdichteteAnzeigen, VerdichteteOben) |
         bit(verwaltungsdaten, Verwaltungsdaten) | bit(benutzungsdaten, Benutzungsdaten) |
         bit(verkehrszahlen, Verkehrszahlen) | bit(saldo, Saldo) |
         bit(erfolgZeitraum, ErfolgZeitraum);
    return t;
}

QString kontenWherestring(const std::array<bool, kontoartenAnzahl> &arten, bool verdichteteAnzeigen,
                          int verdichtungskto)
{
    QStringList gewaehlt;
    for (int art = 0; art < kontoartenAnzahl; ++art) {
        if (arten[size_t(art)])
            gewaehlt << QString::number(art);
    }
    // An empty list would give the invalid `ktoart in ()`. The summary account is ignored here as
    // well, even while summarised accounts are shown.
    if (gewaehlt.isEmpty())
        return verdichteteAnzeigen ? QString() : u"WHERE (vkto=0)"_s;
    QString where = u"WHERE (ktoart in ("_s + gewaehlt.join(u',') + u"))"_s;
    // Hiding summarised accounts already pins vkto to 0, so a chosen summary account counts only
    // while they are shown.
    if (!verdichteteAnzeigen)
        where += u"AND(vkto=0)"_s;
    else if (verdichtungskto != 0)
        where += u"AND(vkto="_s + QString::number(verdichtungskto) + u')';
    return where;
}

QString kontenOrderbystring(Kontensortierung sortierung, bool separiert)
{
    QString order = u"ORDER BY "_s;
    if (separiert)
        order += u"ktoart, "_s;
    switch (sortierung) {
    case Kontensortierung::Matchcode:
        return order + u"matchcode"_s;
    case Kontensortierung::Numerisch:
        return order + u"ktonr"_s;
    case Kontensortierung::Bilanzposition:
        return order + u"bilpos, ktonr"_s;
    }
    return order + u"ktonr"_s;
}

int verdichtungskontoAusEintrag(const QString &eintrag)
{
    const qsizetype blank = eintrag.indexOf(u' ');
    bool ok = false;
    const int konto = (blank < 0 ? eintrag : eintrag.left(blank)).toInt(&ok);
    return ok ? konto : 0;
}

bool saldofilterLaesstDurch(Saldofilter filter, double aende, double asoll, double ahaben)
{
    switch (filter) {
    case Saldofilter::SaldoUngleichNull:
        return !null(aende);
    case Saldofilter::Bebucht:
        // The two sides are tested separately and not netted, so 50 against 50 counts as booked
        // although the balance is 0.
        return !null(asoll) || !null(ahaben);
    case Saldofilter::BebuchtOderSaldo:
        return !null(aende) || !null(asoll) || !null(ahaben);
    case Saldofilter::Alle:
        break;
    }
    return true;
}

std::pair<int, int> kontenlistenZeitraum(int wjstart, int heute)
{
    // One day before the start month comes round again: a start on 1 July 2025 gives 30 June 2026.
    const int jahresende =
        routines::sicheresdatum(routines::jahrvon(wjstart) + 1, routines::monatvon(wjstart), 1) - 1;
    // Taking the later date keeps the end from falling before the start: on 18 December 2026, with
    // a year starting on 1 January 2027, it is 31 January 2027.
    const int bis = routines::monatsende(std::max(heute, wjstart));
    return {wjstart, std::min(bis, jahresende)};
}

} // namespace zelto::accounts
