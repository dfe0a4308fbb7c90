// The settling rule of open items (see open_items.h).

#include "core/datamodule/open_items.h"

#include "core/routines/amounts.h"
#include "core/routines/dates.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int eroeffnungskonto = 9000;
// The running account of a customer or supplier: open amounts booked without an invoice number.
constexpr int laufendeVerrechnung = -1;
// 1 January 1900, the due date of running-account items.
constexpr int verzugLaufend = 2;
constexpr int refLaenge = 30;

// Whether the scan still has an amount to settle.
bool offen(double r)
{
    return r > 0 && !routines::betraggleich(r, 0);
}

// Settles the item against `r`: a debit amount uses up open credit (and absorbs open debit of the
// same invoice), a credit amount the mirror.
void ausgleichen(OffenerPosten &p, double &r, int vorzeichen)
{
    if (vorzeichen > 0) {
        if (p.offen <= -r) {
            p.offen += r;
            r = 0;
        } else {
            r += p.offen;
            p.offen = 0;
        }
    } else {
        if (p.offen < r) {
            r -= p.offen;
            p.offen = 0;
        } else {
            p.offen -= r;
            r = 0;
        }
    }
}

void speichern(OpenItemStore &store, int kto, const OffenerPosten &p)
{
    if (routines::betraggleich(p.offen, 0))
        store.schliessen(kto, p);
    else
        store.aendern(kto, p);
}

// Debit side (`vorzeichen` +1) or credit side (-1) of account `kto` with amount `r`.
void buchen(OpenItemStore &store, const TJournalsatz &js, int re, const QString &wort, int verzug,
            int kto, double r, int vorzeichen)
{
    // Same invoice first: the item with the lowest due date.
    if (std::optional<OffenerPosten> p = store.erster(kto, re)) {
        ausgleichen(*p, r, vorzeichen);
        speichern(store, kto, *p);
    }
    // Then the opposite items of the account in key order while something is left. Only
    // opposite items and settled ones are touched by the scan, so only they are read.
    if (offen(r)) {
        for (OffenerPosten &p : store.gegenposten(kto, vorzeichen)) {
            if (!offen(r))
                break;
            if (vorzeichen * p.offen < -0.004) {
                ausgleichen(p, r, vorzeichen);
                speichern(store, kto, p);
            } else if (routines::betraggleich(p.offen, 0)) {
                store.schliessen(kto, p);
            }
        }
    }
    if (routines::betraggleich(r, 0))
        return;
    // An item with the key of an existing one (same invoice and due date) is merged into it.
    const bool laufend = re == laufendeVerrechnung;
    const OffenerPosten neu = store.hinzufuegen(
        kto, re, laufend ? verzugLaufend : verzug, vorzeichen * r,
        laufend ? u"lfd. Verrechnung"_s : wort.left(refLaenge), laufend ? -1 : js.zaehler);
    if (routines::betraggleich(neu.offen, 0))
        store.schliessen(kto, neu);
}

} // namespace

void offenePostenBuchen(OpenItemStore &store, const TJournalsatz &js, qint16 opos,
                        bool sollPersonal, bool habenPersonal)
{
    routines::InvoiceNumber nummer = routines::rechnungsnummeraustext(js.Kommentar);
    // The customer's or supplier's row of a compound booking often carries no text of its own:
    // its invoice is the booking's document number, as it would be named in a simple booking's
    // text; never the running account.
    if (nummer.number < 0 && (js.art & (art::sammelanfang | art::sammelfolge)))
        nummer = routines::rechnungsnummeraustext(js.beleg.trimmed());
    const int verzug = routines::faelligkeitaustext(js.Kommentar, int(js.belegdatum));
    if (sollPersonal && !(opos == 2 && js.haben == eroeffnungskonto))
        buchen(store, js, nummer.number, nummer.word, verzug, js.soll, js.brutto, +1);
    if (habenPersonal && !(opos == 2 && js.soll == eroeffnungskonto))
        buchen(store, js, nummer.number, nummer.word, verzug, js.haben, js.brutto, -1);
}

} // namespace zelto::datamodule
