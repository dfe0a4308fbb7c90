// Limits of low-value assets (see low_value_assets.h). The dated rows follow § 6 (2) and (2a)
// EStG by the acquisition date; data/README names the amending acts.

#include "assets/low_value_assets.h"

#include "core/routines/dates.h"

#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

// 800 DM in euros, the immediate limit up to 2001.
constexpr double achthundertMark = 800 / 1.95583;

constexpr double cent = 0.005;

QString betrag(double euro)
{
    return QLocale(QLocale::German).toString(euro, 'f', 2) + u" EUR"_s;
}

} // namespace

GwgGrenzen gwgGrenzen(int anschaffung)
{
    const auto ab = [anschaffung](int jahr) {
        return anschaffung >= routines::sicheresdatum(jahr, 1, 1);
    };
    // From 2018: 800 EUR, the pool above 250 EUR (Act of 27 June 2017, § 52 (12) EStG).
    if (ab(2018))
        return {800, 250, 1000};
    // 2010 to 2017: 410 EUR or the pool above 150 EUR (Growth Acceleration Act of 2009).
    if (ab(2010))
        return {410, 150, 1000};
    // 2008 and 2009: 150 EUR, the pool compulsory above it (Business Tax Reform Act 2008).
    if (ab(2008))
        return {150, 150, 1000};
    // 2002 to 2007: 410 EUR, no pool; before: 800 DM.
    if (ab(2002))
        return {410, 0, 0};
    return {achthundertMark, 0, 0};
}

GwgPruefung gwgPruefen(int wgart, int anschaffung, double nettoEuro, double sofortEuro)
{
    if (wgart == 0)
        return nettoEuro <= sofortEuro + cent ? GwgPruefung::Zulaessig : GwgPruefung::ZuTeuer;
    if (wgart != 10)
        return GwgPruefung::Zulaessig;
    const GwgGrenzen g = gwgGrenzen(anschaffung);
    if (g.sammelBis == 0)
        return GwgPruefung::KeinSammelposten;
    if (nettoEuro > g.sammelBis + cent)
        return GwgPruefung::ZuTeuer;
    if (nettoEuro <= g.sammelUeber + cent)
        return GwgPruefung::UnterSammelposten;
    return GwgPruefung::Zulaessig;
}

QString gwgMeldung(GwgPruefung ergebnis, const GwgGrenzen &grenzen)
{
    switch (ergebnis) {
    case GwgPruefung::Zulaessig:
        return {};
    case GwgPruefung::ZuTeuer:
        return u"Aufgrund der Höhe des Anschaffungspreises kann das Wirtschaftsgut nicht als "
               u"geringwertiges Wirtschaftsgut behandelt werden!"_s;
    case GwgPruefung::UnterSammelposten:
        return u"Wirtschaftsgüter bis %1 kommen nicht in den Sammelposten; sie werden im Jahr der "
               u"Anschaffung voll abgeschrieben."_s.arg(betrag(grenzen.sammelUeber));
    case GwgPruefung::KeinSammelposten:
        return u"Einen Sammelposten gibt es erst für Wirtschaftsgüter, die ab dem 01.01.2008 "
               u"angeschafft wurden."_s;
    }
    return {};
}

int gwgErsatzart(double nettoEuro, double sofortEuro)
{
    return nettoEuro <= sofortEuro + cent ? 0 : 1;
}

} // namespace zelto::assets
