// Tax key of a booking (`getStSchl`), tax account of a key (`GetSteuerkonto`) and rate of a rate
// key (`GetUStSatz`).
//
// Negative keys tell the VAT automatic why a booking has none: -1 no VAT key, -2 a tax account
// booked directly against an account that gives no base amount, -3 a sale without VAT for a
// client without VAT procedure, -4 a rate that is not the one valid at the date, -8 no valid key
// for the combination.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/tbuchung.h"
#include "core/datamodule/vat_queries.h"

#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"
#include "platform/ui/message_box.h"

#include <QDate>

#include <algorithm>
#include <initializer_list>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

double tag(int y, int m, int d)
{
    return db::dayNumber(QDate(y, m, d));
}

// Answers of `TD_C4` and `TD_C5` in dialog order.
constexpr int steuerfreierUmsatzSchl[] = {-1, 5, 9, 10, 11, 12, 13, 14, 68, 75, 77, 78};
constexpr int steuerfreieEuLieferungSchl[] = {7, 8, 45, 46, 47, 48, 49};

template <std::size_t N> int schlDerAntwort(const int (&schluessel)[N], int index)
{
    return index >= 0 && index < int(N) ? schluessel[index] : 0;
}

// The answers of `TD_C2`: a rate of 0 is key 15 whatever was chosen; a rate that is no number
// is the standard rate.
int schlDesErwerbs(const ErwerbAntwort &a, double standard, double &satz)
{
    satz = prozentsatz(a.option == 0 ? a.satzErwerb : a.satzLeistung).value_or(standard);
    if (satz == 0)
        return 15;
    if (a.option == 0)
        return a.dreiecksgeschaeft ? 63 : (a.vorsteuerErwerb ? 16 : 18);
    return a.vorsteuerLeistung ? 79 : 80;
}

// The answers of `TD_C10`; its paragraph groups give a key with / without input-tax deduction.
int schlDes13bErwerbs(const Erwerb13bAntwort &a, double standard, double &satz)
{
    if (a.abgebrochen)
        return schlNachfrageAbgebrochen;
    constexpr int absatzSchl[4][2] = {{73, 53}, {74, 54}, {76, 56}, {55, 39}};
    switch (a.art) {
    case 0:
        satz = prozentsatz(a.satz).value_or(standard);
        if (satz == 0)
            return -1;
        return a.absatz >= 0 && a.absatz < 4 ? absatzSchl[a.absatz][a.vorsteuer ? 0 : 1] : 0;
    case 1:
        satz = standard;
        return 17;
    case 2:
        return -1;
    default:
        return 0;
    }
}

// A sale with VAT in the amount (kinds 3, 4, 8): a key account decides, else the VAT type.
template <typename SchlKonto>
int umsatzMitSteuer(const TBuchung &buchung, double standard, SchlKonto schlKonto)
{
    const int k = buchung.uststatus & 0xFF;
    const int h = buchung.uststatus / 256;
    if (k == 8 && !routines::betraggleich(buchung.satz, standard))
        return -4;
    const bool inlandOderAusland = h == 0 || h == 3;
    const bool eu = h == 1 || h == 2;
    if (inlandOderAusland) {
        for (const int konto : {19, 20, 21, 22, 23, 44})
            if (schlKonto(konto))
                return konto;
    }
    if (eu && schlKonto(24))
        return 24;
    if (inlandOderAusland && schlKonto(41))
        return 41;
    if (eu && schlKonto(42))
        return 42;
    switch (buchung.uststatus) {
    case 4:
    case 8:
        return 19;
    case 260:
    case 264:
        return 24;
    case 516:
        ui::showInformation(
            u"Innergemeinschaftliche Lieferungen an Abnehmer mit USt-ID-Nr. sind eigentlich "
            "steuerfrei!"_s);
        return 24;
    case 772:
        ui::showInformation(u"Exporterlöse sind eigentlich steuerfrei!"_s);
        return 19;
    case 3:
        return 41;
    case 259:
        return 42;
    default:
        return -8;
    }
}

} // namespace

double TD_C1::GetUStSatz(quint16 schl, quint16 jahr, quint16 monat, int status)
{
    const double d = tag(jahr, monat, 1);
    const int art = schl & 0xFF;
    const int land = schl >> 8;
    if (d > tag(2014, 12, 31) && land != 0)
        return geteusteuersatz(d, land, art);

    // The last rate not after `d`, or with `status` 1 the one before it.
    const auto satzAm = [&](int satzart) {
        return vatLookup(u"SELECT Satz FROM USTST WHERE Art = ? AND Ab <= ? ORDER BY Ab DESC"
                         u" LIMIT 1 OFFSET ?"_s,
                         {satzart, d, status == 1 ? 1 : 0})
            .toDouble();
    };
    // Sales under §24 of sawmill products or spirits: the standard rate less the flat rate.
    if (art == 3)
        return satzAm(1) - satzAm(5);
    return satzAm(art);
}

double TD_C1::GetUStSatz(quint16 schl, double dat, int status)
{
    const int datum = int(dat);
    return GetUStSatz(schl, quint16(routines::jahrvon(datum)), quint16(routines::monatvon(datum)),
                      status);
}

int TD_C1::GetSteuerkonto(quint16 schl, double satz)
{
    const auto ustkontoVon = [this](int key) {
        return vatLookup(u"SELECT UStKonto FROM ustcases WHERE Schl = ? LIMIT 1"_s, {key});
    };
    const QVariant ustkonto = ustkontoVon(schl);
    if (!ustkonto.isValid() || ustkonto.toInt() == 0)
        return 0;
    int konto = ustkonto.toInt();
    int fall = schl;
    if (konto < 0) {
        // A rule: the tax account of the case for the rate, from `ustsaktn`.
        if (konto <= -2)
            fall = -konto;
        konto = vatLookup(u"SELECT a.Konto FROM ustsaktn a JOIN USTST s ON s.Schl = a.Satzindex"
                          u" WHERE a.Fall = ? AND s.Art IN (1, 2) AND s.Satz = ?"
                          u" ORDER BY a.Satzindex, a.Fall LIMIT 1"_s,
                          {fall, routines::betragsql(satz).toDouble()})
                    .toInt();
    }
    const bool vorsteuer = fall >= 29 && fall <= 40;
    if (konto == 0)
        konto = std::max(0, ustkontoVon(vorsteuer ? 4 : 3).toInt());
    if (konto != 0)
        return konto;

    // Last resort: the user names the account. Only an existing account is taken, so a typing
    // error never turns into a new tax account; cancelling gives the usual account.
    const QString vorgabe = vorsteuer ? u"1570"_s : u"1770"_s;
    const QString frage =
        vorsteuer ? u"Kontonummer des Vorsteuerkontos"_s : u"Kontonummer des Umsatzsteuerkontos"_s;
    QString eingabe = vorgabe;
    for (;;) {
        const std::optional<QString> antwort =
            ui::dialogs().inputText(u"Nachfrage zum Steuerkonto"_s, frage, eingabe);
        if (!antwort)
            return vorgabe.toInt();
        eingabe = antwort->trimmed();
        bool ok = false;
        const int nr = eingabe.toInt(&ok);
        if (!ok || nr <= 0)
            ui::showError(u"„"_s + eingabe +
                          u"“ ist keine Kontonummer. Bitte geben Sie die Nummer eines "
                          "bestehenden Kontos ein."_s);
        else if (!Ktoexists(nr))
            ui::showError(u"Das Konto "_s + QString::number(nr) +
                          u" existiert nicht. Bitte geben Sie die Nummer eines bestehenden "
                          "Kontos ein."_s);
        else
            return nr;
    }
}

int TD_C1::getStSchl(const TBuchung &buchung, qint8 &StKtoEnthalten, bool nurenthaltentesten,
                     double &satz, int fremdland)
{
    const int soll = buchung.soll;
    const int haben = buchung.haben;
    const double datum = buchung.datum;
    StKtoEnthalten = 0;
    // The profit-and-loss account carries no VAT.
    if (soll == 9999 || haben == 9999) {
        satz = 0;
        return -1;
    }
    const int fs = ustfallfuer(soll);
    const int fh = ustfallfuer(haben);
    if (fs > 0 && fh > 0) {
        // Between two tax accounts only an input- or output-tax payment (cases 1, 2) has a key.
        if ((fs == 1 || fs == 2) && fh > 2) {
            StKtoEnthalten = 1;
            return fs;
        }
        if ((fh == 1 || fh == 2) && fs > 2) {
            StKtoEnthalten = -1;
            return fh;
        }
        return 0;
    }
    StKtoEnthalten = fs > 0 ? 1 : (fh > 0 ? -1 : 0);
    if (nurenthaltentesten)
        return 0;

    const int bs = bmkontofuer(soll);
    const int bh = bmkontofuer(haben);
    const auto fall = [&](int f) { return fs == f || fh == f; };
    const auto schlKonto = [&](int k) { return bs == k || bh == k; };

    if (isEA()) {
        if (fall(1) || fall(2))
            return 0;
    } else if ((fs == 1 && fh == 0) || (fs == 0 && fh == 1) || (fs == 0 && fh == 2) ||
               (fs == 2 && fh == 0)) {
        return 0;
    }

    // A tax account booked directly: its own case; a later line overrides an earlier one.
    const bool ab1993 = datum >= tag(1993, 1, 1);
    int schl = 0;
    for (const int f : {27, 28, 32, 36, 37, 38, 39, 40, 50, 51, 52, 57})
        if (fall(f))
            schl = f;
    if (fall(29) || fall(4))
        schl = 29;
    for (const int f : {69, 72})
        if (fall(f))
            schl = f;
    if (fall(30) || fall(31))
        schl = ab1993 ? 30 : 29;
    for (const int f : {33, 34})
        if (fall(f))
            schl = f;
    if (fall(62))
        schl = ab1993 && ((fs == 62 && haben != 0) || (fh == 62 && soll != 0)) ? 62 : 29;
    if (schl == 0 && (fs == 0) != (fh == 0)) {
        const Kontodaten *gegen = kontodaten(fs == 0 ? soll : haben);
        schl = gegen && gegen->ktoart == 2 ? -1 : -2;
    }
    if (schl != 0)
        return schl;

    const int k = buchung.uststatus & 0xFF;
    const int h = buchung.uststatus / 256;
    const bool mitUstId = !buchung.ustidnr.isEmpty();
    const quint8 verfahren = getUStVerfahren(datum);
    const double standard = GetUStSatz(1, datum, 0);
    const double ermaessigt = GetUStSatz(2, datum, 0);

    if (buchung.satz == 0) {
        if (verfahren == 0)
            return k == 4 ? -3 : -1;
        if (k == 0 || k == 1) {
            schl = -1;
        } else if (k == 2 || k == 7) {
            if (h == 0 || k == 7) {
                schl = -1;
            } else if (h >= 3) {
                schl = 0;
            } else {
                // An EU purchase or a reverse-charge purchase: a key account decides, else the
                // user is asked.
                struct Regel {
                    int konto;
                    int schl;
                    double satz;
                };
                const Regel regeln[] = {
                    {15, 15, 0},          {16, 16, standard},   {18, 18, standard},
                    {17, 17, standard},   {63, 63, standard},   {53, 53, standard},
                    {54, 54, standard},   {56, 56, standard},   {39, 39, standard},
                    {73, 73, standard},   {74, 74, standard},   {76, 76, standard},
                    {55, 55, standard},   {58, 16, ermaessigt}, {59, 18, ermaessigt},
                    {64, 63, ermaessigt}, {75, 75, 0},          {79, 79, standard},
                    {80, 80, standard}};
                const auto regel = std::find_if(std::begin(regeln), std::end(regeln),
                                                [&](const Regel &r) { return schlKonto(r.konto); });
                if (regel != std::end(regeln)) {
                    schl = regel->schl;
                    satz = regel->satz;
                } else if (mitUstId) {
                    schl = schlDesErwerbs(vatQueries().innergemeinschaftlicherErwerb(standard),
                                          standard, satz);
                } else if (getis13b4() && datum > tag(2004, 3, 31)) {
                    schl = schlDes13bErwerbs(vatQueries().erwerb13b(standard), standard, satz);
                } else {
                    schl = -1;
                }
            }
        } else if (k == 3 || k == 4 || k == 8) {
            const auto ersterSchlKonto = [&](std::initializer_list<int> keys) {
                const auto it = std::find_if(keys.begin(), keys.end(), schlKonto);
                return it != keys.end() ? *it : 0;
            };
            if (verfahren == 3) {
                schl = mitUstId ? 25 : 26;
            } else if (const int s = ersterSchlKonto({9, 10, 11, 12, 13, 14, 68, 75, 77, 78})) {
                schl = s;
            } else if (h == 2) {
                if (mitUstId) {
                    const int s2 = ersterSchlKonto({61, 65, 45, 46, 47, 48});
                    schl = s2 != 0 ? s2 : 6;
                } else if (const int s2 = ersterSchlKonto({7, 8, 49, 75, 77, 78})) {
                    schl = s2;
                } else {
                    schl = schlDerAntwort(steuerfreieEuLieferungSchl,
                                          vatQueries().steuerfreieEuLieferung());
                }
            } else if (h == 3) {
                schl = 9;
            } else if (h >= 4) {
                schl = 0;
            } else {
                schl = schlDerAntwort(steuerfreierUmsatzSchl, vatQueries().steuerfreierUmsatz());
            }
        }
    } else if (verfahren == 3) {
        schl = schlKonto(66) ? 66 : 67;
    } else if (k == 0 || k == 1) {
        schl = -1;
    } else if (k == 2) {
        schl = 29;
    } else if (k == 5) {
        schl = h > 0 ? 60 : 43;
    } else if (k == 7) {
        schl = routines::betraggleich(buchung.satz, standard) ? 29 : -4;
    } else if (k == 3 || k == 4 || k == 8) {
        schl = umsatzMitSteuer(buchung, standard, [&](int konto) { return schlKonto(konto); });
    }

    if (fremdland > 0)
        schl = 99;
    return schl;
}

} // namespace zelto::datamodule
