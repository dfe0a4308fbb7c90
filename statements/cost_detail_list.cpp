/*
 * Lists the bookings behind one matrix position and turns each line into text cells. The bookings
 * arrive in date order, each text is split into the share of the wanted position, and the shares
 * add up to a running balance. Titles and cells are matched by position alone, so nachweisSpalten
 * and nachweisZellen must keep the same order.
 */
#include "statements/cost_detail_list.h"

#include "statements/cost_bookings.h"
#include "statements/cost_object_split.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::statements {

std::vector<Nachweiszeile> einzelnachweis(datamodule::TD_C1 &c1, int ka, int ks, int von, int bis)
{
    std::vector<Nachweiszeile> liste;
    double summe = 0;
    kostenbuchungenLesen(c1, von, bis, [&](const Kostenbuchung &b) {
        double anteil = kaksanteil(kaksaufteilung(b.schluessel), ka, ks, b.netto);
        if (b.ergebnisImSoll)
            anteil = -anteil;
        // This test comes before the sum, so a share too small to list does not move the balance
        // either.
        if (routines::betraggleich(anteil, 0))
            return;
        summe += anteil;
        const double faktor = c1.wf(b.datum);
        Nachweiszeile z;
        z.zaehler = b.zaehler;
        z.datum = b.datum;
        z.beleg = b.beleg;
        z.soll = b.soll;
        z.haben = b.haben;
        z.betrag = b.netto * faktor;
        z.kommentar = b.kommentar;
        z.schluessel = b.schluessel;
        z.effektiv = anteil * faktor;
        // The sum is kept unconverted and takes this line's factor as a whole: shares of -100 at
        // factor 1 and -10 at factor 2 give a last balance of -110 × 2 = -220.
        z.saldo = faktor * summe;
        liste.push_back(std::move(z));
    });
    return liste;
}

QString betragzweistellig(double betrag)
{
    // "+ 0.0" turns a negative zero into zero: no "-0,00".
    const double gerundet = std::nearbyint(betrag * 100) / 100 + 0.0;
    return QString::number(gerundet, 'f', 2).replace(u'.', u',');
}

QStringList nachweisSpalten()
{
    return {u"Bu-Nr."_s,    u"Datum"_s,     u"Beleg"_s,
            u"Soll"_s,      u"Haben"_s,     u"Betrag"_s,
            u"Kommentar"_s, u"Schlüssel"_s, u"Effektiver Betrag"_s,
            u"Saldo"_s};
}

QString nachweisDateiname(int ka, int ks)
{
    // Zero is a number of its own, so the test is for negative values and not for zero.
    if (ka < 0)
        return u"KAKS_S%1.TXT"_s.arg(ks);
    if (ks < 0)
        return u"KAKS_A%1.TXT"_s.arg(ka);
    return u"KAKS_A%1_S%2.TXT"_s.arg(ka).arg(ks);
}

QStringList nachweisZellen(const Nachweiszeile &zeile)
{
    return {QString::number(zeile.zaehler),
            routines::datumtext(zeile.datum),
            zeile.beleg,
            QString::number(zeile.soll),
            QString::number(zeile.haben),
            betragzweistellig(zeile.betrag),
            zeile.kommentar,
            zeile.schluessel,
            betragzweistellig(zeile.effektiv),
            betragzweistellig(zeile.saldo)};
}

} // namespace zelto::statements
