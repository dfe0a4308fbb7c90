/*
 * Checks a year of cash-basis books for two things: accounts that have entries but no position,
 * and depreciation that differs between the asset register and the form. `jahrPruefen` collects
 * the findings from the journal and the year values passed in. `text` turns them into a message
 * for the user, which is empty when there is nothing to report.
 */
#include "euer/year_check.h"

#include "core/routines/amounts.h"
#include "euer/year_values.h"
#include "platform/db/rows.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

namespace {

// The opening-balance and the profit-and-loss account close the books and belong to no position.
constexpr int eroeffnungsbilanzkonto = 9000;
constexpr int guvKonto = 9999;

} // namespace

bool Jahrespruefung::abschreibungenWeichenAb() const
{
    // Sums of floating-point amounts can differ by a tiny remainder although they agree to the
    // cent. Half a cent separates the two cases: 0.004 is ignored, 0.01 is reported.
    return mitAnlagen && std::abs(differenz()) >= 0.005;
}

QString Jahrespruefung::text() const
{
    QStringList zeilen;
    if (!ohnePosition.empty()) {
        zeilen << u"Diese Konten haben Buchungen im Jahr, aber keine Position der "
                  "Einnahmenüberschussrechnung; ihre Beträge fehlen im Formular, im "
                  "ELSTER-Datensatz und in der Einnahmenüberschussrechnung:"_s;
        for (const KontoOhnePosition &k : ohnePosition)
            zeilen << u"Konto "_s + QString::number(k.konto) + u" "_s +
                          (k.bezeichnung.trimmed().isEmpty() ? u"(ohne Bezeichnung)"_s
                                                             : k.bezeichnung.trimmed()) +
                          u": "_s + routines::betragtext(k.betrag);
        zeilen << u"Bitte in der Kontenverwaltung eine Position zuweisen."_s;
    }
    if (abschreibungenWeichenAb())
        zeilen << u"Abschreibungen lt. Anlagenverzeichnis "_s +
                      routines::betragtext(abschreibungenAnlagen) +
                      u", im Formular (Kz 130, 131, 132, 134, 136, 137) "_s +
                      routines::betragtext(abschreibungenFormular) + u": Differenz "_s +
                      routines::betragtext(differenz());
    return zeilen.join(u'\n');
}

Jahrespruefung jahrPruefen(db::Database &books, const Jahreswerte &w)
{
    Jahrespruefung p;
    // A profit-and-loss account (and in cash-basis mode group 24) is placed by its one position,
    // a balance account by either side's.
    const QString ohnePosition =
        u"NOT EXISTS (SELECT 1 FROM BIL WHERE Bilpos = K.Aktivbilpos) AND (Abp > 41 OR Abp = 24"
        " OR NOT EXISTS (SELECT 1 FROM BIL WHERE Bilpos = K.Passivbilpos))"_s;
    // The journal itself, not the engine's work columns: an account the engine passes over
    // (no kind, no flags) has none written.
    const QString imJahr = u"(j.Soll = K.Ktonr OR j.Haben = K.Ktonr) AND j.Belegdatum >= :von"
                           " AND j.Belegdatum <= :bis"_s;
    // The amount is debit minus credit: 100 in `Soll` and 30 in `Haben` give 70. `EXISTS` tests
    // for entries separately, so an account whose entries cancel out to 0 is still reported. A
    // null position matches no row of `BIL` and thus counts as missing. `imJahr` occurs twice, but
    // its named parameters need one value each; both ends of the period are included.
    db::Rows rows(books,
                  u"SELECT Ktonr, Bezeichnung, (SELECT TOTAL(CASE WHEN j.Soll = K.Ktonr THEN"
                  " j.Nettobetrag ELSE 0 END) - TOTAL(CASE WHEN j.Haben = K.Ktonr THEN"
                  " j.Nettobetrag ELSE 0 END) FROM J j WHERE "_s +
                      imJahr +
                      u") FROM K WHERE COALESCE(Vkto, 0) = 0 AND COALESCE(Kalkulation, 0) < 2"
                      " AND Ktonr NOT IN (:eb, :guv) AND EXISTS (SELECT 1 FROM J j WHERE "_s +
                      imJahr + u") AND "_s + ohnePosition + u" ORDER BY Ktonr"_s,
                  QVariantMap{{u"von"_s, int(w.zeitraum.von)},
                              {u"bis"_s, int(w.zeitraum.bis)},
                              {u"eb"_s, eroeffnungsbilanzkonto},
                              {u"guv"_s, guvKonto}});
    while (rows.next())
        p.ohnePosition.push_back(
            {rows.integer(0), rows.text(1), rows.number(2) * w.waehrungsfaktor()});

    p.mitAnlagen = !w.keineanlagenverwaltung;
    // Both totals are built even without asset management; `mitAnlagen` then keeps
    // `abschreibungenWeichenAb` from reporting a difference.
    for (int r = 0; r < anlvzZeilen; ++r)
        p.abschreibungenAnlagen += w.anlagen.zelle(r, 4) + w.anlagen.zelle(r, 5);
    for (int position : abschreibungspositionen)
        p.abschreibungenFormular += w.formwert(position);
    return p;
}

} // namespace zelto::euer
