/*
 * Fills the fields of a ledger account that is being inserted, and picks or checks its number.
 * einrichtenFelder() and vorgabeFelder() both ask rahmendaten() for chart data and fall back to
 * fixed values when it returns nothing, while positionsmodusFelder() tries the chart through the
 * data module and otherwise hands over to positionFelder(). The writers go through setzen() and
 * neither append nor post, so the data set must already hold the new row.
 */
#include "accounts/account_creation_rules.h"

#include "core/datamodule/account_opening.h"
#include "core/routines/amounts.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

constexpr int hoechsteNummer = 99999999;
constexpr int matchcodeLaenge = 20;

void setzen(db::DataSet &k, const QString &feld, const QVariant &wert)
{
    k.fieldByName(feld).setValue(wert);
}

void positionen(db::DataSet &k, int akt, int pass, int bilpos)
{
    setzen(k, u"Aktivbilpos"_s, akt);
    setzen(k, u"Passivbilpos"_s, pass);
    setzen(k, u"Bilpos"_s, bilpos);
}

void ebilanzpositionen(db::DataSet &k, const QString &akt, const QString &pass,
                       const QString &bilpos)
{
    setzen(k, u"NewAktivbilpos"_s, akt);
    setzen(k, u"NewPassivbilpos"_s, pass);
    setzen(k, u"NewBilpos"_s, bilpos);
}

// VAT status, default rate, class, matchcode, name, DATEV key, calculation status and flag.
void stammdaten(db::DataSet &k, const datamodule::TD_C1::StandardKonto &r)
{
    setzen(k, u"Ustart"_s, r.ust);
    setzen(k, u"Ustvorgabe"_s, r.vg);
    setzen(k, u"Klasse"_s, r.klasse);
    // The umlauts are expanded before the cut, so the expansion counts towards the 20 characters:
    // "Erlöse 19 % USt" has 15 and becomes "ERLOESE 19 % UST" with 16.
    setzen(k, u"Matchcode"_s, routines::grossumlaut(r.bez).left(matchcodeLaenge));
    setzen(k, u"Bezeichnung"_s, r.bez);
    setzen(k, u"Datev"_s, r.datev);
    setzen(k, u"Kalkulation"_s, r.kalk);
    setzen(k, u"BilposFlag"_s, r.bpflag);
}

} // namespace

// Tries the exact number first and only then the nearest row below, so 4410 takes the data of 4400
// when no row lies between them. A number above 8999 gets no second lookup: 10000 without a row of
// its own yields nullopt.
std::optional<datamodule::TD_C1::StandardKonto> rahmendaten(datamodule::TD_C1 &c1, int nr)
{
    datamodule::TD_C1::StandardKonto k;
    c1.findstandardkonto(false, nr, k);
    if (k.art == 0 && nr <= 8999 && c1.getkr() != 0)
        c1.findstandardkonto(true, nr, k);
    // Chart rows are of kind 1 or 2; anything else came from no chart row.
    if (k.art != 1 && k.art != 2)
        return std::nullopt;
    return k;
}

void einrichtenFelder(datamodule::TD_C1 &c1, db::DataSet &k, int nr)
{
    setzen(k, u"Ktonr"_s, nr);
    const auto r = rahmendaten(c1, nr);
    // BilposFlag and the E-Bilanz positions are not written here and keep what the appended row
    // holds. The integer division gives 1234567 the class 12345.
    if (!r) {
        setzen(k, u"Ktoart"_s, 1);
        setzen(k, u"Bezeichnung"_s, QString());
        positionen(k, 0, 0, 0);
        setzen(k, u"Klasse"_s, nr / 100);
        setzen(k, u"Ustart"_s, 0);
        setzen(k, u"Ustvorgabe"_s, 0);
        setzen(k, u"Datev"_s, QString());
        setzen(k, u"Kalkulation"_s, 0);
        return;
    }
    setzen(k, u"Ktoart"_s, r->art);
    // From 9999 upwards the name stays untouched, so chart row 12000 passes on its kind, class and
    // positions but not its text.
    if (nr < 9999)
        setzen(k, u"Bezeichnung"_s, r->bez);
    if (c1.isEA()) {
        // A position from 400000 on fills all three fields, as 440001 does; a lower one such as
        // 130401 keeps separate active and passive positions.
        if (r->ea > 399999)
            positionen(k, r->ea, r->ea, r->ea);
        else
            positionen(k, r->akt, r->pass, r->ea);
    } else {
        // Decided by bp but filled from akt: with bp 310101 all three fields get akt, while 130401
        // keeps 240003 on the passive side.
        if (r->bp > 299999)
            positionen(k, r->akt, r->akt, r->akt);
        else
            positionen(k, r->akt, r->pass, r->bp);
        ebilanzpositionen(k, r->newabp, r->newpbp, r->newbp);
    }
    setzen(k, u"BilposFlag"_s, r->bpflag);
    setzen(k, u"Klasse"_s, qint16(r->klasse));
    setzen(k, u"Ustart"_s, r->ust);
    setzen(k, u"Ustvorgabe"_s, r->vg);
    setzen(k, u"Datev"_s, QString());
    setzen(k, u"Kalkulation"_s, 0);
}

void vorgabeFelder(datamodule::TD_C1 &c1, db::DataSet &k, int nr)
{
    setzen(k, u"Ktonr"_s, nr);
    const auto r = rahmendaten(c1, nr);
    if (!r) {
        positionen(k, 130401, 240003, 130401);
        setzen(k, u"BilposFlag"_s, 0);
        return;
    }
    if (c1.isEA()) {
        // Up to here only Ktonr has been written, so without such a position kind, name and
        // positions stay as the appended row has them.
        if (r->ea == 0)
            return;
        const int art = r->ea < 400000 ? 1 : 2;
        setzen(k, u"Ktoart"_s, art);
        if (art == 2) {
            positionen(k, r->ea, r->ea, r->ea);
            setzen(k, u"Abp"_s, c1.getstandard(r->ea));
            setzen(k, u"Pbp"_s, c1.getstandard(r->ea));
        } else {
            positionen(k, r->akt, r->pass, r->bp);
            setzen(k, u"Abp"_s, r->abp);
            setzen(k, u"Pbp"_s, r->pbp);
        }
        stammdaten(k, *r);
        return;
    }
    const int art = r->bp >= 300000 ? 2 : (r->art > 2 ? r->art : 1);
    setzen(k, u"Ktoart"_s, art);
    if (art == 2) {
        positionen(k, r->akt, r->akt, r->akt);
        setzen(k, u"Abp"_s, r->abp);
        setzen(k, u"Pbp"_s, r->abp);
    } else {
        positionen(k, r->akt, r->pass, r->bp);
        setzen(k, u"Abp"_s, r->abp);
        setzen(k, u"Pbp"_s, r->pbp);
    }
    if (c1.getkr() < 13)
        ebilanzpositionen(k, r->newabp, r->newpbp, r->newbp);
    stammdaten(k, *r);
}

bool positionsmodus(int ktonr, int standardbilpos, const QString &standardnewbilpos)
{
    // A new position that is neither empty nor ten characters long rules the mode out, even when
    // the group is 0 or higher.
    return ktonr < 0 &&
           (standardnewbilpos.size() == 10 || (standardbilpos >= 0 && standardnewbilpos.isEmpty()));
}

void positionFelder(datamodule::TD_C1 &c1, db::DataSet &k, int standardbilpos,
                    const QString &standardnewbilpos)
{
    db::Database &books = c1.books();
    // The ten-character position wins over the group. The lookup returns the position itself, so
    // one missing from Taxonomie becomes an empty string in all three fields.
    if (standardnewbilpos.size() == 10) {
        const QString gefunden =
            books
                .selectValue(u"SELECT BilPos FROM Taxonomie WHERE BilPos = :bp LIMIT 1"_s,
                             QVariantMap{{u"bp"_s, standardnewbilpos}})
                .toString();
        ebilanzpositionen(k, gefunden, gefunden, gefunden);
        return;
    }
    // The sort makes the lowest position of the group count, so 210101 is taken even if 210102 was
    // stored first; no row converts to 0.
    const int erste =
        books
            .selectValue(u"SELECT Bilpos FROM BIL WHERE Standard = :s ORDER BY Bilpos LIMIT 1"_s,
                         QVariantMap{{u"s"_s, standardbilpos}})
            .toInt();
    positionen(k, erste, erste, erste);
}

int positionsVorschlag(datamodule::TD_C1 &c1, int standardbilpos, const QString &standardnewbilpos)
{
    const bool ebilanz = standardnewbilpos.size() == 10;
    if (c1.getkr() != 0) {
        db::Query q(c1.Rahmen.database(),
                    u"SELECT Nr FROM "_s + db::quoteIdentifier(c1.Rahmen.tableName()) +
                        (ebilanz ? u" WHERE Art = 1 AND KR = :kr AND (NewBP = :p OR NewPass = :p)"_s
                                 : u" WHERE Art = 1 AND KR = :kr AND PBP = :p"_s) +
                        u" ORDER BY Nr"_s);
        q.setParam(u"kr"_s, c1.getkr());
        q.setParam(u"p"_s, ebilanz ? QVariant(standardnewbilpos) : QVariant(standardbilpos));
        q.open();
        for (; !q.eof(); q.next()) {
            const int nr = q.field(0).asInteger();
            datamodule::TD_C1::StandardKonto chart;
            // Rows come in ascending number, and the first one that is unused and that
            // findstandardkonto() also accepts ends the search.
            if (!c1.Ktoexists(nr) && c1.findstandardkonto(false, nr, chart))
                return nr;
        }
    }
    return c1.nextfreek(true, 1);
}

void positionsmodusFelder(datamodule::TD_C1 &c1, db::DataSet &k, int nr, int standardbilpos,
                          const QString &standardnewbilpos)
{
    setzen(k, u"Ktonr"_s, nr);
    if (const auto chart = datamodule::rahmenkonto(c1, nr)) {
        datamodule::rahmenFelder(c1, k, nr, *chart);
        return;
    }
    positionFelder(c1, k, standardbilpos, standardnewbilpos);
}

bool nummerFrei(datamodule::TD_C1 &c1, const QString &text)
{
    bool zahl = false;
    const qlonglong nr = text.toLongLong(&zahl);
    // Parsing as 64 bits lets the range check reject numbers too large for int, and because that
    // check comes before Ktoexists() the cast cannot overflow.
    return zahl && nr >= 1 && nr <= hoechsteNummer && !c1.Ktoexists(int(nr));
}

int naechsteFreieNummer(datamodule::TD_C1 &c1, const QString &text, bool aufwaerts)
{
    bool zahl = false;
    int start = text.toInt(&zahl);
    if (!zahl)
        start = 0;
    const int nr = c1.nextfreek(aufwaerts, start);
    // A search that leaves the admitted range starts again from the top and goes down, whatever
    // direction was asked for.
    if (nr < 1 || nr > hoechsteNummer)
        return c1.nextfreek(false, hoechsteNummer);
    return nr;
}

} // namespace zelto::accounts
