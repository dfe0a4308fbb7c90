#include "assets/rate_adjustment.h"

#include "assets/asset_routines.h"
#include "assets/depreciation_module.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

Ratenplan::Ratenplan(TC1 &c1, int kto) : c1_(c1), kto_(kto)
{
    db::Rows r(c1_.books(),
               u"SELECT Indexdummy, Termin, Art, Betrag, Restwert FROM AnlPlan WHERE Betrieb = 1"
               u" AND KtoNr = ? AND Art BETWEEN 10 AND 35 ORDER BY Termin, Art, Indexdummy"_s,
               QVariantList{kto});
    while (r.next()) {
        Rate z;
        z.indexdummy = r.integer(0);
        z.termin = r.integer(1);
        z.art = r.integer(2);
        z.betrag = z.betragGespeichert = r.number(3);
        z.rest = z.restGespeichert = r.number(4);
        zeilen_.push_back(z);
    }
}

bool Ratenplan::anpassbar() const
{
    for (const Rate &z : zeilen_) {
        if (planmaessig(z.art))
            return true;
    }
    return false;
}

bool Ratenplan::setzen(int zeile, double betrag)
{
    if (zeile < 0 || zeile >= int(zeilen_.size()) || !planmaessig(zeilen_[zeile].art))
        return false;
    zeilen_[zeile].betrag = betrag > 0 ? -betrag : betrag;
    neuRechnen(zeile);
    return true;
}

// From row `ab` down: the book value runs on; a planned rate that would take it below zero, and
// the closing rate, end at the closing value (zero, or what a final disposal takes out).
void Ratenplan::neuRechnen(int ab)
{
    if (zeilen_.empty())
        return;
    const int letzte = int(zeilen_.size()) - 1;
    double schluss = 0;
    int schlusszeile = letzte;
    if (zeilen_[letzte].art == 30) {
        schluss = -zeilen_[letzte].betrag;
        schlusszeile = letzte - 1;
    }
    double wert = ab > 0 ? zeilen_[ab - 1].rest : 0;
    for (int r = ab; r <= letzte; ++r) {
        Rate &z = zeilen_[r];
        if (planmaessig(z.art) && (wert + z.betrag < 0 || r == schlusszeile)) {
            z.betrag = schluss - wert;
            wert = schluss;
        } else {
            wert += z.betrag;
        }
        z.rest = wert;
    }
}

bool Ratenplan::geaendert(int zeile) const
{
    const Rate &z = zeilen_.at(zeile);
    return !betragfastgleich(z.betrag, z.betragGespeichert) ||
           !betragfastgleich(z.rest, z.restGespeichert);
}

void Ratenplan::speichern()
{
    db::Database &b = c1_.books();
    db::Transaction transaction(b);
    for (int i = 0; i < int(zeilen_.size()); ++i) {
        if (!geaendert(i))
            continue;
        const Rate &z = zeilen_[i];
        if (!betragfastgleich(z.betrag, z.betragGespeichert)) {
            b.exec(u"UPDATE AnlPlan SET Art = ?, Betrag = ?, Restwert = ? WHERE Indexdummy = ?"_s,
                   {planmaessig(z.art) ? 25 : z.art, z.betrag, z.rest, z.indexdummy});
        } else {
            b.exec(u"UPDATE AnlPlan SET Restwert = ? WHERE Indexdummy = ?"_s,
                   {z.rest, z.indexdummy});
        }
    }
    c1_.aktualisierefortschreibung(kto_);
    c1_.makep15a(kto_);
    transaction.commit();
    for (Rate &z : zeilen_) {
        z.betragGespeichert = z.betrag;
        z.restGespeichert = z.rest;
    }
}

} // namespace zelto::assets
