// The VAT automatic of a journal row (`TD_B1.ustautomatik`): the tax key, the tax accounts of
// both sides, the tax amount and, for some keys, the sign of the rate and the net amount, from the
// row's accounts, rate and amounts.
//
// Sign of the rate: a positive `ustsatz` is contained in the gross amount (tax = gross - net); a
// negative one is computed on top of the amount by the recipient (acquisition tax, reverse
// charge): the amount carries no tax and the tax is |`ustsatz`| x gross.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/tbuchung.h"
#include "core/datamodule/vat_queries.h"
#include "core/datamodule/vat_type.h"
#include "core/routines/amounts.h"
#include "platform/db/db_error.h"

#include <cmath>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// Keys whose tax account follows from the key and the rate alone.
bool gewoehnlicherSchluessel(int schl)
{
    return (schl >= 6 && schl <= 14) || (schl >= 19 && schl <= 26) || schl == 41 || schl == 42 ||
           (schl >= 44 && schl <= 48) || schl == 66 || schl == 67 || schl == 77 || schl == 78 ||
           schl == 99;
}

bool sonderschluessel(int schl)
{
    switch (schl) {
    case 15:
    case 16:
    case 17:
    case 18:
    case 29:
    case 39:
    case 43:
    case 53:
    case 54:
    case 55:
    case 56:
    case 60:
    case 63:
    case 73:
    case 74:
    case 76:
    case 79:
    case 80:
        return true;
    default:
        return false;
    }
}

// A rate within half a hundredth of a percent point of zero is no rate.
bool ohneSatz(double satz)
{
    return std::abs(satz) < 0.0049;
}

} // namespace

// VAT automatic:
//   1. a closing entry is left alone;
//   2. the booking for the key rules, with a rate on top passed on as a positive rate;
//   3. the VAT type of the pair: determined here for a reversal image and during a bulk writer,
//      otherwise the one the main window's account automatic set;
//   4. a user's row without VAT in the amount counts as land status 1 (reverse-charge and
//      tax-free questions);
//   5. the VAT ID or the consumer country of the partner;
//   6. the user's row: key (possibly asked), a rate from the rules stored on top, refusals;
//   7. a reversal image keeps its key;
//   8. the VAT fields by key;
//   9. the key stored in the user's row.
void TD_B1::ustautomatik(TJournalsatz &js, quint8 umkehrung, qint16 bmimhaben)
{
    // Step 1:
    if (js.art & art::abschluss)
        return;

    // Step 2: any negative rate is a rate on top; a rate of 5 % on top (second half of 2020) is a
    // rate like any other.
    TBuchung b;
    b.datum = js.belegdatum;
    b.soll = js.soll;
    b.haben = js.haben;
    b.satz = js.ustsatz > 0 ? js.ustsatz : 0;
    double r = js.ustsatz < 0 && !ohneSatz(js.ustsatz) ? -js.ustsatz : 0;

    // Step 3:
    int t = kombiustart;
    if (umkehrung == 1 || einlesen) {
        quint16 vgPaar = 0;
        t = m_c1.kombiustartAusCache(js.belegdatum, js.soll, js.haben,
                                     m_c1.getUStVerfahren(js.belegdatum), vgPaar, bmimhaben, erfart,
                                     erfvg);
    }

    // Step 4:
    if (umkehrung == 0 && b.satz == 0 && t < 256)
        t += 256;
    b.uststatus = t;

    // Step 5: a two-letter "VAT ID" is the country of a consumer in another member state.
    QString verbraucherland;
    const auto ustidVon = [&](int kto) {
        const QString id = m_c1.getustidnr(kto).left(20);
        if (id.size() == 2) {
            verbraucherland = id;
            return QString();
        }
        return id;
    };
    b.ustidnr = ustidVon(js.soll);
    if (verbraucherland.isEmpty() && b.ustidnr.isEmpty())
        b.ustidnr = ustidVon(js.haben);
    const int fremdland = verbraucherland.isEmpty() ? 0 : eulandindex(verbraucherland);

    qint8 stKto = 0;
    int schl = 0;
    if (umkehrung == 0) {
        // Step 6:
        schl = m_c1.getStSchl(b, stKto, false, r, fremdland);
        if (!routines::betraggleich(0, r))
            js.ustsatz = -r;
        if (schl == -2) {
            verweigern(J,
                       u"Das direkte Buchen auf Steuerkonten wird in diesem Fall nicht "
                       u"zugelassen, weil das Programm die Bemessungsgrundlage für den "
                       u"Steuerbetrag nicht ermitteln kann!"_s,
                       !einlesen, true);
        }
        if (schl == -4) {
            verweigern(J, u"Bei der Mindestistbesteuerung muss ein Steuersatz angegeben werden, "
                          u"der zur Zeit gültig ist!"_s);
        }
        if (schl == schlNachfrageAbgebrochen)
            verweigern(J,
                       u"Die Nachfrage zu einem Erwerb wurde abgebrochen; die Buchung wurde nicht "
                       u"gespeichert."_s,
                       false);
        if (schl == -8)
            verweigern(J,
                       u"Für die Buchung kann kein gültiger Steuerschlüssel ermittelt werden!"_s);
    } else {
        // Step 7:
        m_c1.getStSchl(b, stKto, true, r, fremdland);
        if (!routines::betraggleich(0, r))
            js.ustsatz = -r;
        schl = js.ustart;
    }

    // Step 8: a tax account, and the row's own accounts where the table names them, are created
    // when the ledger does not have them yet.
    // A customer or supplier of the server link is asked for at the server as `Ktoexists` does;
    // any other account the cache knows exists.
    const auto vorhanden = [this](int kto) {
        const Kontodaten *konto = m_c1.kontodaten(kto);
        if (konto && ((konto->ktoart != 3 && konto->ktoart != 4) || m_c1.getusetrevo() != 2))
            return true;
        return m_c1.Ktoexists(kto);
    };
    const auto angelegt = [&](int kto) {
        if (kto != 0 && !vorhanden(kto))
            m_c1.ktonew(kto, false);
        return kto;
    };
    const auto acct = [&](int fall, double satz) {
        return angelegt(m_c1.GetSteuerkonto(quint16(fall), satz));
    };
    const bool sollSeite = bmimhaben < 0;
    const auto aufgeschlagen = [&js] {
        js.steuerbetrag =
            routines::rundebetragdatum(std::abs(js.ustsatz) * js.brutto, js.belegdatum);
    };
    // The tax accounts of cases `sollFall` / `habenFall` when the VAT-relevant amount is on the
    // debit side, exchanged otherwise; asked in that order.
    const auto steuerkonten = [&](int sollFall, int habenFall, double satz) {
        const int erstes = acct(sollSeite ? sollFall : habenFall, satz);
        const int zweites = acct(sollSeite ? habenFall : sollFall, satz);
        js.ustsoll = erstes;
        js.usthaben = zweites;
    };
    if (schl == -1) {
        js.ustsoll = js.usthaben = 0;
        js.steuerbetrag = 0;
    } else if (stKto != 0 || schl == -3) {
        // A tax account booked directly: the row's own values stand.
    } else if (gewoehnlicherSchluessel(schl)) {
        if (ohneSatz(js.ustsatz)) {
            js.ustsoll = js.usthaben = 0;
            js.steuerbetrag = 0;
        } else if (umkehrung == 0) {
            if (sollSeite) {
                js.ustsoll = acct(schl, js.ustsatz);
                js.usthaben = js.haben;
            } else {
                js.ustsoll = js.soll;
                js.usthaben = acct(schl, js.ustsatz);
            }
            js.steuerbetrag = js.brutto - js.netto;
        }
    } else if (sonderschluessel(schl)) {
        if (umkehrung == 0) {
            const double rho = -js.ustsatz;
            switch (schl) {
            case 15:
                aufgeschlagen();
                break;
            case 16:
            case 17:
                // Acquisition tax on the case's own account, input tax on case 30 or 31.
                steuerkonten(schl + 14, schl, rho);
                aufgeschlagen();
                break;
            case 63:
                steuerkonten(62, 63, rho);
                aufgeschlagen();
                break;
            case 79:
                // A § 13b service's input tax belongs on the § 13b input-tax account (case
                // 72), not on the acquisitions' one.
                steuerkonten(72, 79, rho);
                aufgeschlagen();
                break;
            case 18:
            case 80:
            case 39:
            case 53:
            case 54:
            case 56:
                if (sollSeite) {
                    js.ustsoll = angelegt(js.soll);
                    js.usthaben = acct(schl, rho);
                } else {
                    js.ustsoll = acct(schl, rho);
                    js.usthaben = angelegt(js.haben);
                }
                aufgeschlagen();
                break;
            case 55:
            case 73:
            case 74:
            case 76:
                // Reverse charge with deduction: input tax on case 72.
                steuerkonten(72, schl, rho);
                aufgeschlagen();
                break;
            case 29:
                if (sollSeite) {
                    js.ustsoll = acct(29, js.ustsatz);
                    js.usthaben = js.haben;
                } else {
                    js.ustsoll = js.soll;
                    js.usthaben = acct(29, js.ustsatz);
                }
                js.steuerbetrag = js.brutto - js.netto;
                break;
            case 43:
            case 60:
                // A cash-basis payment moves the tax from the not-yet-due to the due account.
                if (schl == 43)
                    steuerkonten(19, 41, js.ustsatz);
                else
                    steuerkonten(24, 42, js.ustsatz);
                js.steuerbetrag = js.brutto - js.netto;
                js.netto = js.brutto;
                break;
            default:
                break;
            }
        } else if (schl == 43 || schl == 60) {
            js.netto = js.brutto;
        }
    } else {
        // A key without a rule: the row is posted without VAT.
        js.ustsatz = 0;
        js.ustsoll = js.usthaben = 0;
        js.steuerbetrag = 0;
        js.netto = js.brutto;
    }

    // Step 9:
    if (umkehrung == 0)
        js.ustart = schl;
}

} // namespace zelto::datamodule
