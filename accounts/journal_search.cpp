#include "accounts/journal_search.h"

#include "accounts/journal_query.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// Stored amounts and rates are doubles: a bound takes them within this much.
constexpr double toleranz = 0.000001;
constexpr int satzDezimalen = 4;

double zahl(const QString &text)
{
    return routines::zahlaustext(text).value_or(0);
}

int datum(const QString &text, int heute)
{
    try {
        return routines::textdatum(text.trimmed());
    } catch (const routines::DateError &) {
        return heute;
    }
}

// `spalte` from `von` up to `bis`; without `bis` no upper limit.
void spanne(BedingungBauer &bauer, const QString &spalte, double von, std::optional<double> bis)
{
    QString teil = spalte + u" >= "_s + bauer.wert(von - toleranz);
    if (bis)
        teil += u" AND "_s + spalte + u" <= "_s + bauer.wert(*bis + toleranz);
    bauer.teil(teil);
}

} // namespace

// The criteria in the order of the dialog; each filled one adds its part.
SqlBedingung journalsuchbedingung(const Journalsuche &s, bool und)
{
    BedingungBauer bauer;
    const auto gefuellt = [](const QString &a, const QString &b) {
        return !a.isEmpty() || !b.isEmpty();
    };
    // Step 1: any of the four accounts in the range.
    if (gefuellt(s.kontoVon, s.kontoBis)) {
        bool ok = false;
        int von = s.kontoVon.trimmed().toInt(&ok);
        if (!ok)
            von = 1;
        int bis = s.kontoBis.trimmed().toInt(&ok);
        if (!ok)
            bis = 99999999;
        QStringList konten;
        for (const QString &spalte : {u"soll"_s, u"haben"_s, u"ustsollkonto"_s, u"usthabenkonto"_s})
            konten << bauer.zwischen(spalte, von, bis);
        bauer.teil(konten.join(u" OR "_s));
    }
    // Step 2:
    if (!s.kommentar.isEmpty())
        bauer.teil(
            bauer.enthaeltGefaltet(u"kommentar"_s, u'%' + likeWoertlich(s.kommentar) + u'%'));
    // Steps 3 to 5: amounts in the stored currency.
    const auto betrag = [&s](const QString &text) {
        return routines::rundebetrag(routines::currencyDecimals, zahl(text) / s.waehrungsfaktor, 1);
    };
    const auto betraege = [&](const QString &spalte, const QString &von, const QString &bis) {
        if (!gefuellt(von, bis))
            return;
        spanne(bauer, spalte, betrag(von),
               bis.isEmpty() ? std::nullopt : std::optional<double>(betrag(bis)));
    };
    betraege(u"nettobetrag"_s, s.nettoVon, s.nettoBis);
    betraege(u"bruttobetrag"_s, s.bruttoVon, s.bruttoBis);
    betraege(u"steuerbetrag"_s, s.steuerVon, s.steuerBis);
    // Step 6: rates as fractions.
    if (gefuellt(s.satzVon, s.satzBis)) {
        const auto satz = [](double prozent) {
            return routines::rundebetrag(satzDezimalen, prozent / 100, 1);
        };
        const double bis = s.satzBis.isEmpty() ? 0 : routines::zahlaustext(s.satzBis).value_or(30);
        spanne(bauer, u"ustsatz"_s, satz(zahl(s.satzVon)),
               s.satzBis.isEmpty() ? std::nullopt : std::optional<double>(satz(bis)));
    }
    // Step 7: whole days.
    if (gefuellt(s.datumVon, s.datumBis)) {
        const int von = datum(s.datumVon, s.heute);
        const int bis = datum(s.datumBis, s.heute);
        bauer.teil(bauer.ganzeTage(u"belegdatum"_s, von, bis));
    }
    // Step 8: document numbers compared as six-character texts.
    if (gefuellt(s.belegVon, s.belegBis)) {
        const QString von = s.belegVon.isEmpty() ? u"      "_s : belegformat(s.belegVon);
        const QString bis = s.belegBis.isEmpty() ? u"ZZZZZZ"_s : belegformat(s.belegBis);
        bauer.teil(bauer.zwischen(u"beleg"_s, von, bis));
    }
    return bauer.verbinden(und);
}

} // namespace zelto::accounts
