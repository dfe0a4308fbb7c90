// VAT return figures of a period: the VAT matrix (`getustwerte`), the EC sales list lines
// (`erzeugeZMdata`) and the one-stop-shop figures (`erzeugemossdata`).
//
// Signs: a row's VAT-relevant side `bmih` (+1 credit, -1 debit) turns its amounts into sales
// (positive) or their reversal; acquisitions book base and tax as positive amounts under their
// key and the tax again under the key of its deduction. Key 79 (a § 13b service from another
// member state with deduction) is its own deduction key: the returns read its tax once as owed and
// once as input tax (§ 15 (1) Nr. 4 UStG), never under the acquisitions' key 30.

#include "core/datamodule/client_data_module.h"

#include "core/datamodule/journal_period_reading.h"

#include "core/datamodule/tbuchung.h"
#include "core/datamodule/vat_type.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// Rounded to the nearest whole number, halves to the even neighbour.
int gerundet(double x)
{
    return int(std::nearbyint(x));
}

int slotFuer(int prozent)
{
    switch (prozent) {
    case 16:
        return 2;
    case 19:
        return 3;
    case 7:
        return 4;
    default:
        return 1;
    }
}

// The journal columns a VAT row is read with, in the order of `zeileLesen`.
const QString journalSpalten = u"SELECT belegdatum, soll, haben, nettobetrag, bruttobetrag, "
                               "ustsatz, ustart, ustsollkonto, usthabenkonto, steuerbetrag, art, "
                               "bmih, zaehler FROM j "_s;
constexpr int zaehlerSpalte = 12;

TJournalsatz zeileLesen(const db::Rows &q)
{
    TJournalsatz js;
    js.belegdatum = q.number(0);
    js.soll = q.integer(1);
    js.haben = q.integer(2);
    js.netto = q.number(3);
    js.brutto = q.number(4);
    js.ustsatz = q.number(5);
    js.ustart = q.integer(6);
    js.ustsoll = q.integer(7);
    js.usthaben = q.integer(8);
    js.steuerbetrag = q.number(9);
    js.art = quint16(q.integer(10));
    js.bmimhaben = qint16(q.integer(11));
    return js;
}

// A reduced rate stored as a German number text ("0,07"); 0 when it is none.
double satzAusText(const QString &text)
{
    return routines::zahlaustext(text).value_or(0);
}

bool zwischen(int x, int von, int bis)
{
    return x >= von && x <= bis;
}

// Keys of sales and of their reversal: base and tax under the key itself. The returns read
// every one of them: 49 (passenger air transport, with 75), 61 (deliveries of the first buyer
// in a triangular deal) and 71 (withdrawals of goods, with the taxable turnover) too.
bool umsatzschluessel(int key)
{
    return key == 3 || zwischen(key, 6, 14) || key == 19 || zwischen(key, 24, 26) ||
           zwischen(key, 44, 49) || key == 61 || zwischen(key, 66, 68) || key == 70 || key == 71 ||
           key == 75 || key == 77 || key == 78 || key == 99;
}

} // namespace

void TD_C1::setUStwerte(quint8 schl, double satz, double BM, double st)
{
    // Step 1: the rate the amounts carry; tiny bases give none.
    const double effektiv = std::fabs(BM) > 0.03 ? st / BM : 0;
    // Step 2: the slot, by the given rate or else by the effective one.
    int slot = 1;
    if (schl == 66 || schl == 67) {
        switch (gerundet(satz * 1000)) {
        case 55:
            slot = 2;
            break;
        case 65:
            slot = 3;
            break;
        case 60:
            slot = 4;
            break;
        default:
            slot = 1;
        }
    } else {
        slot = slotFuer(gerundet(satz * 100));
        if (slot == 1)
            slot = slotFuer(gerundet(effektiv * 100));
    }
    // Step 3: keys reported under another key.
    int key = schl;
    if (key == 3)
        key = 19;
    else if (key == 4)
        key = 29;
    // Step 4:
    if (key < 1 || key > ustSchlMax)
        return;
    ustmatrix[key][slot].bm += BM;
    ustmatrix[key][slot].st += st;
}

namespace {

// Whether a row of the pair books a tax account: 1 on the debit side, -1 on the credit side, 0
// not. It depends on the two accounts alone (`getStSchl` answers it before it looks at the date
// or the rate).
qint8 steuerkontoseite(TD_C1 &c1, int soll, int haben)
{
    TBuchung buchung;
    buchung.soll = soll;
    buchung.haben = haben;
    qint8 stKto = 0;
    double satz = 0;
    c1.getStSchl(buchung, stKto, true, satz, 0);
    return stKto;
}

// Steps 2 to 4 of `ustbehandlung`, the tax-account side of the row known.
void ustzuordnen(TD_C1 &c1, const TJournalsatz &z, qint8 stKto)
{
    const double rate = z.ustsatz;
    const double rho = std::fabs(rate);
    const double s = z.bmimhaben < 0 ? -1 : 1;
    const double netto = z.netto;
    const double brutto = z.brutto;
    const auto add = [&c1](int k, double satz, double bm, double st) {
        c1.setUStwerte(quint8(k), satz, bm, st);
    };

    // Step 2:
    const int key = z.ustart;
    if (key == -1)
        return;

    // Step 3:
    if (stKto != 0) {
        if (key == 69) {
            const double standard = c1.GetUStSatz(1, z.belegdatum, 0);
            // Without a standard rate there is no base to derive.
            add(69, standard, standard != 0 ? brutto / standard : 0, brutto);
        } else {
            add(key, rate, 0, brutto * stKto);
        }
        return;
    }

    // Step 4: the tax on top of an acquisition, rounded at its date.
    const auto R = [&] { return routines::rundebetragdatum(-rho * brutto * s, z.belegdatum); };
    const auto umsatz = [&](int k) { add(k, rate, s * netto, s * (brutto - netto)); };
    const auto erwerb = [&](int k) { add(k, rho, -s * brutto, R()); };
    if (key == -3) {
        add(52, rate, s * netto, 0);
    } else if (umsatzschluessel(key)) {
        umsatz(key);
    } else if (key == 4 || key == 29) {
        add(key, rate, 0, -s * (brutto - netto));
    } else if (zwischen(key, 20, 23)) {
        umsatz(z.belegdatum >= routines::sicheresdatum(1999, 4, 1) ? 70 : key);
    } else if (key == 16 || key == 17) {
        add(key + 14, rho, 0, R());
        erwerb(key);
    } else if (key == 15 || key == 18 || key == 79 || key == 80 || key == 39 || key == 53 ||
               key == 54 || key == 56) {
        erwerb(key);
    } else if (key == 43 || key == 60) {
        const double e = netto / (1 + rate);
        add(key == 43 ? 19 : 24, rate, s * e, s * (brutto - e));
    } else if (key == 55 || key == 73 || key == 74 || key == 76) {
        add(72, rho, 0, R());
        erwerb(key);
    } else if (key == 63 || key == 64) {
        add(62, rho, 0, R());
        erwerb(key);
    }
}

} // namespace

// One journal row:
//   1. whether it books a tax account, and on which side;
//   2. its key (-1: nothing);
//   3. a tax account booked: the tax alone (key 69: the base derived from the standard rate);
//   4. otherwise base and tax by the key's kind of transaction.
void TD_C1::ustbehandlung(const TJournalsatz &zubuchen)
{
    ustzuordnen(*this, zubuchen, steuerkontoseite(*this, zubuchen.soll, zubuchen.haben));
}

// The matrix of a period:
//   1. cleared;
//   2. every row with a key in the period except key 40;
//   3. key 40 over the whole calendar years of the period.
void TD_C1::getustwerte(double von, double bis)
{
    // Step 1:
    ustmatrix = TUSTMATRIX{};
    db::Database &database = books();
    // Whether a row books a tax account depends on its two accounts alone: asked once a pair.
    QHash<quint64, qint8> steuerkonto;
    const auto zuordnen = [&](const TJournalsatz &z) {
        const quint64 paar = (quint64(quint32(z.soll)) << 32) | quint32(z.haben);
        auto it = steuerkonto.constFind(paar);
        if (it == steuerkonto.constEnd())
            it = steuerkonto.insert(paar, steuerkontoseite(*this, z.soll, z.haben));
        ustzuordnen(*this, z, *it);
    };
    // Step 2 takes the rows of the period, step 3 those of key 40 in the period's calendar years,
    // each in the date index's order (date, counter). Few rows are read through the date index,
    // each step for itself. Many are read in one pass over the table for both steps (a unary plus
    // keeps SQLite off the index); the rows wait in a compact form and are put into that order
    // before they are added, so that every sum adds its amounts in the same order.
    const int jahrVon = routines::sicheresdatum(routines::jahrvon(int(von)), 1, 1);
    const int jahrBis = routines::sicheresdatum(routines::jahrvon(int(bis)), 12, 31);
    const QString schritt2 = u"(ustart > 0) AND (ustart <> 40)"_s;
    const QString schritt3 = u"(ustart = 40)"_s;
    const Zeitraumlesung lesung = zeitraumlesung(database, jahrVon, jahrBis);
    if (!lesung.durchgang) {
        const auto hinzu = [&](const QString &bedingung, int ab, int bis2) {
            db::Rows q(database,
                       journalSpalten + u"WHERE "_s + bedingung +
                           u" AND (belegdatum >= ?) AND (belegdatum <= ?)"_s,
                       {ab, bis2});
            while (q.next())
                zuordnen(zeileLesen(q));
        };
        // Step 2:
        hinzu(schritt2, int(von), int(bis));
        // Step 3:
        hinzu(schritt3, jahrVon, jahrBis);
        return;
    }
    struct Zeile {
        double belegdatum, netto, brutto, ustsatz, steuerbetrag;
        qint32 soll, haben, ustart, ustsoll, usthaben, zaehler;
        quint16 art;
        qint16 bmimhaben;
    };
    struct Platz {
        double belegdatum;
        qint32 zaehler;
        quint32 zeile;
    };
    // Room for the whole journal: a fresh page costs more than the reading of its rows, and room
    // never written takes none.
    std::vector<Zeile> zeilen;
    std::vector<Platz> plaetze2;
    std::vector<Platz> plaetze3;
    zeilen.reserve(std::size_t(lesung.zeilen));
    plaetze2.reserve(std::size_t(lesung.zeilen));
    {
        // The period lies within its calendar years: the rows of both steps are among these.
        db::Rows q(database,
                   journalSpalten + u"WHERE (ustart > 0) AND (+belegdatum >= ?) AND"
                                    u" (+belegdatum <= ?)"_s,
                   {jahrVon, jahrBis});
        while (q.next()) {
            const TJournalsatz z = zeileLesen(q);
            std::vector<Platz> *plaetze = nullptr;
            if (z.ustart == 40)
                plaetze = &plaetze3;
            else if (z.belegdatum >= int(von) && z.belegdatum <= int(bis))
                plaetze = &plaetze2;
            else
                continue;
            const qint32 zaehler = q.integer(zaehlerSpalte);
            plaetze->push_back({z.belegdatum, zaehler, quint32(zeilen.size())});
            zeilen.push_back({z.belegdatum, z.netto, z.brutto, z.ustsatz, z.steuerbetrag, z.soll,
                              z.haben, z.ustart, z.ustsoll, z.usthaben, zaehler, z.art,
                              z.bmimhaben});
        }
    }
    const auto hinzu = [&](std::vector<Platz> &plaetze) {
        const auto ordnung = [](const Platz &a, const Platz &b) {
            return std::tie(a.belegdatum, a.zaehler) < std::tie(b.belegdatum, b.zaehler);
        };
        if (!std::is_sorted(plaetze.cbegin(), plaetze.cend(), ordnung))
            std::sort(plaetze.begin(), plaetze.end(), ordnung);
        for (const Platz &p : plaetze) {
            const Zeile &r = zeilen[p.zeile];
            TJournalsatz z;
            z.belegdatum = r.belegdatum;
            z.soll = r.soll;
            z.haben = r.haben;
            z.netto = r.netto;
            z.brutto = r.brutto;
            z.ustsatz = r.ustsatz;
            z.ustart = r.ustart;
            z.ustsoll = r.ustsoll;
            z.usthaben = r.usthaben;
            z.steuerbetrag = r.steuerbetrag;
            z.art = r.art;
            z.bmimhaben = r.bmimhaben;
            zuordnen(z);
        }
    };
    // Step 2:
    hinzu(plaetze2);
    // Step 3:
    hinzu(plaetze3);
}

// The EC sales list of a period:
//   1. invoices (VAT-relevant amount on the credit side) and credit notes of the keys 6, 61, 65
//      summed per customer, key and revenue account, credit notes negative, in one grouping, so
//      that a customer with several revenue accounts is counted once per account;
//   2. per customer and kind the sum; customers without VAT ID, and sums that cancel out, give
//      no line;
//   3. the lines of step 2 grouped by VAT ID and kind into `USTQuery` through the work table
//      `answer3`, which is dropped again.
int TD_C1::erzeugeZMdata(double von, double bis)
{
    db::Database &database = books();
    // Step 1:
    db::Query q(database, u"SELECT ustart, CASE WHEN bmih > 0 THEN soll ELSE haben END AS konto, "
                          "CASE WHEN bmih > 0 THEN haben ELSE soll END AS gkto, "
                          "SUM(CASE WHEN bmih > 0 THEN nettobetrag ELSE -nettobetrag END) AS summe "
                          "FROM j WHERE (belegdatum >= :von) AND (belegdatum <= :bis) AND "
                          "(ustart IN (6, 61, 65)) AND (bmih <> 0) GROUP BY 2, 1, 3"_s);
    q.setParam(u"von"_s, int(von));
    q.setParam(u"bis"_s, int(bis));
    q.open();

    // Step 2:
    struct Zeile {
        QString uid;
        int art = 0;
        double betrag = 0;
    };
    std::map<std::pair<int, int>, Zeile> jeKunde; // (customer, kind)
    QHash<int, QString> ustids;
    QHash<int, int> arten; // revenue account -> kind 0 or 1
    for (; !q.eof(); q.next()) {
        const int ustart = q.field(0).asInteger();
        const int kunde = q.field(1).asInteger();
        const int gkto = q.field(2).asInteger();
        if (!ustids.contains(kunde))
            ustids.insert(kunde, getustidnr(kunde));
        const QString uid = ustids.value(kunde);
        if (uid.isEmpty())
            continue;
        int art = 2;
        if (ustart != 61 && ustart != 65) {
            if (!arten.contains(gkto)) {
                const QString name = getbezeichnung(gkto, 0);
                arten.insert(gkto,
                             name.contains(u"Leistung"_s) || name.contains(u"Download"_s) ? 1 : 0);
            }
            art = arten.value(gkto);
        }
        Zeile &zeile = jeKunde[{kunde, art}];
        zeile.uid = uid.left(20);
        zeile.art = art;
        zeile.betrag += q.field(3).asFloat();
    }

    // Step 3:
    USTQuery.close();
    db::Transaction transaction(database);
    if (database.tableExists(u"answer3"_s))
        database.deleteTable(u"answer3"_s);
    database.exec(u"CREATE TABLE answer3 (UID VARCHAR(20), Art INTEGER, Betrag FLOAT)"_s);
    for (const auto &[schluessel, zeile] : jeKunde) {
        if (routines::betraggleich(zeile.betrag, 0))
            continue;
        database.exec(
            u"INSERT INTO answer3 (UID, Art, Betrag) VALUES (:u, :a, :b)"_s,
            QVariantMap{{u"u"_s, zeile.uid}, {u"a"_s, zeile.art}, {u"b"_s, zeile.betrag}});
    }
    USTQuery.setSql(u"SELECT uid, art, sum(betrag) FROM answer3 GROUP BY uid, art"_s);
    USTQuery.open();
    database.deleteTable(u"answer3"_s);
    transaction.commit();
    return USTQuery.recordCount();
}

// The one-stop-shop figures of a period:
//   1. cleared;
//   2. standard and reduced rate of each member state valid at the end of the period;
//   3. the rows of key 99 with a rate in the period;
//   4. the state of each row from the consumer's VAT-ID field: the debit account when it is a
//      personal account (a sale), else the credit account (its reversal);
//   5. the base in the system currency at the start of the period, summed by rate.
int TD_C1::erzeugemossdata(double von, double bis, TMossData &mossdata)
{
    db::Database &database = books();
    // Step 1:
    mossdata = TMossData{};
    // Step 2:
    for (int c = 1; c <= 28; ++c) {
        db::Query r(database, u"SELECT werta, texta FROM emd WHERE "_s +
                                  QString::fromUtf16(euRateRowSql) +
                                  u" AND ab <= :bis ORDER BY ab DESC, texta DESC LIMIT 1"_s);
        r.setParam(u"art"_s, 200 + c);
        r.setParam(u"bis"_s, bis);
        r.open();
        if (r.eof())
            continue;
        mossdata[c - 1].satz1 = r.field(0).asFloat() * 100;
        mossdata[c - 1].satz2 = satzAusText(r.field(1).asString()) * 100;
    }
    // Step 3:
    db::Query q(database, u"SELECT soll, haben, nettobetrag, ustsatz, steuerbetrag FROM j "
                          "WHERE (ustsatz > 0) AND (ustart = 99) AND (belegdatum >= :von) AND "
                          "(belegdatum <= :bis)"_s);
    q.setParam(u"von"_s, int(von));
    q.setParam(u"bis"_s, int(bis));
    q.open();
    const double faktor = wf(von);
    int zeilen = 0;
    for (; !q.eof(); q.next()) {
        ++zeilen;
        // Step 4:
        bool iszahlung = false;
        const int soll = q.field(0).asInteger();
        const bool verkauf = getktoart(soll, iszahlung) == 3;
        const int konto = verkauf ? soll : q.field(1).asInteger();
        const double vorzeichen = verkauf ? 1 : -1;
        const int land = eulandindex(getustidnr(konto).left(2));
        if (land == 0)
            continue;
        // Step 5:
        TMossRecord &eintrag = mossdata[land - 1];
        const double v = q.field(2).asFloat() * vorzeichen * faktor;
        const double p = q.field(3).asFloat() * 100;
        eintrag.land = land;
        const auto gleich = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
        if (eintrag.satz1 == 0 || gleich(p, eintrag.satz1)) {
            eintrag.satz1 = p;
            eintrag.bm1 += v;
        } else if (eintrag.satz2 == 0 || gleich(p, eintrag.satz2)) {
            eintrag.satz2 = p;
            eintrag.bm2 += v;
        } else if (eintrag.satz3 == 0 || gleich(p, eintrag.satz3)) {
            eintrag.satz3 = p;
            eintrag.bm3 += v;
        } else {
            eintrag.bmsonst += v;
            eintrag.stsonst += q.field(4).asFloat() * vorzeichen * faktor;
        }
    }
    return zeilen;
}

} // namespace zelto::datamodule
