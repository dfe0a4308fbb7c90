/*
 * Loads the plan rows of one asset, answers questions about them from memory and writes changes
 * back to the database. The look-ups rest on two basic scans, `ersteZeile` and `letzteZeileBis`,
 * and on the running sum in `buchwert`; they rely on `m_zeilen` being sorted as `vor` defines.
 * `einfuegen` and `entfernenWenn` change the database at once, whereas edits made through
 * `aendern` reach it only with `speichern`. That call finds the edited rows by comparing them with
 * `m_gespeichert`, the copy of what the database holds.
 */
#include "assets/asset_plan.h"

#include "assets/fiscal_years.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"

#include <QVariantList>

#include <algorithm>
#include <limits>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

// Must stay the same order as the ORDER BY in the constructor. The row number comes last, so of
// two rows with equal date and kind the one with the higher number counts as later.
bool vor(const Planzeile &a, const Planzeile &b)
{
    return std::tie(a.termin, a.art, a.indexdummy) < std::tie(b.termin, b.art, b.indexdummy);
}

// The order of these 15 values matches the column lists of both the INSERT and the UPDATE. The row
// number is left out because the database assigns it on insert and the UPDATE takes it as its last
// parameter.
QVariantList werte(const Planzeile &z)
{
    return {z.termin,
            z.art,
            z.betrag,
            z.davonVSt,
            z.logDat1,
            z.nutzungsdauer,
            z.abschreibungsverfahren,
            z.bemessungsgrundlage,
            z.wgart,
            z.restwert,
            z.vorsteuer,
            z.davonNA,
            z.ndat,
            z.zus,
            z.referenz};
}

} // namespace

// In "VF=12ND=-3" the key "ND=" gives -3: reading stops at the first character that is not a
// digit, which is where the next key begins. A key without digits gives 0 but still counts as
// found.
int zusNummer(const QString &zus, const QString &schluessel, bool *gefunden)
{
    const qsizetype pos = zus.indexOf(schluessel);
    if (gefunden)
        *gefunden = pos >= 0;
    if (pos < 0)
        return 0;
    const QString rest = zus.mid(pos + schluessel.size(), 10);
    qsizetype n = 0;
    if (n < rest.size() && rest.at(n) == u'-')
        ++n;
    while (n < rest.size() && rest.at(n).isDigit())
        ++n;
    return rest.left(n).toInt();
}

// Cuts out the key, an optional minus and the digits, so the neighbours close up: "VF=12ND=7BM=3"
// without "ND=" becomes "VF=12BM=3".
QString zusOhne(const QString &zus, const QString &schluessel)
{
    const qsizetype pos = zus.indexOf(schluessel);
    if (pos < 0)
        return zus;
    qsizetype ende = pos + schluessel.size();
    if (ende < zus.size() && zus.at(ende) == u'-')
        ++ende;
    while (ende < zus.size() && zus.at(ende).isDigit())
        ++ende;
    return zus.left(pos) + zus.mid(ende);
}

QString zusSetzen(const QString &zus, const QString &schluessel, int nummer)
{
    bool gefunden = false;
    zusNummer(zus, schluessel, &gefunden);
    const QString neu = schluessel + QString::number(nummer);
    if (!gefunden)
        return zus + neu;
    // The position stays valid after the removal because the text before the key does not change.
    // Setting "VF=" to 45 in "VF=12ND=7" thus gives "VF=45ND=7", with the order of the keys kept.
    const qsizetype pos = zus.indexOf(schluessel);
    return zusOhne(zus, schluessel).insert(pos, neu);
}

// The list is static, so the returned reference stays valid. "PA=" may also occur in `Zus` but is
// not among these keys.
const QStringList &zusParameterschluessel()
{
    static const QStringList schluessel = {u"VF="_s, u"ND="_s, u"BM="_s, u"UV="_s, u"WA="_s,
                                           u"BJ="_s, u"BA="_s, u"AA="_s, u"B2="_s, u"SO="_s};
    return schluessel;
}

Anlagenplan::Anlagenplan(db::Database &books, int kto) : m_books(books), m_kto(kto)
{
    db::Rows rows(books,
                  u"SELECT Indexdummy, Termin, Art, Betrag, DavonVSt, LogDat1, Nutzungsdauer,"
                  u" Abschreibungsverfahren, Bemessungsgrundlage, WGArt, Restwert, Vorsteuer,"
                  u" DavonNA, NDat, Zus, Referenz FROM AnlPlan WHERE Betrieb = 1 AND KtoNr = ?"
                  u" ORDER BY Termin, Art, Indexdummy"_s,
                  QVariantList{kto});
    while (rows.next()) {
        Planzeile z;
        z.indexdummy = rows.integer(0);
        z.termin = rows.integer(1);
        z.art = rows.integer(2);
        z.betrag = rows.number(3);
        z.davonVSt = rows.number(4);
        z.logDat1 = rows.integer(5);
        z.nutzungsdauer = rows.integer(6);
        z.abschreibungsverfahren = rows.integer(7);
        z.bemessungsgrundlage = rows.number(8);
        z.wgart = rows.integer(9);
        z.restwert = rows.number(10);
        z.vorsteuer = rows.number(11);
        z.davonNA = rows.number(12);
        z.ndat = rows.integer(13);
        z.zus = rows.text(14);
        z.referenz = rows.integer(15);
        // The copy must be taken before the row is moved into the vector, which may empty its
        // text.
        m_gespeichert.insert(z.indexdummy, z);
        m_zeilen.push_back(std::move(z));
    }
}

// The pointer leads into `m_zeilen`, so inserting, removing or sorting rows makes it unusable. The
// same holds for the other look-ups that return a row and for `aendern`.
const Planzeile *Anlagenplan::zeile(int indexdummy) const
{
    for (const Planzeile &z : m_zeilen) {
        if (z.indexdummy == indexdummy)
            return &z;
    }
    return nullptr;
}

const Planzeile *Anlagenplan::ersteZeile(int art) const
{
    for (const Planzeile &z : m_zeilen) {
        if (z.art == art)
            return &z;
    }
    return nullptr;
}

const Planzeile *Anlagenplan::letzteZeileBis(int art, int datum) const
{
    const Planzeile *letzte = nullptr;
    for (const Planzeile &z : m_zeilen) {
        // Stopping here is only right while the rows are sorted by date. Among several matching
        // rows on the same day the one with the highest row number wins.
        if (z.termin > datum)
            break;
        if (z.art == art)
            letzte = &z;
    }
    return letzte;
}

int Anlagenplan::ersterZugang() const
{
    const Planzeile *z = ersteZeile(planart::Anschaffung);
    return z ? z->termin : 0;
}

int Anlagenplan::abschreibungsbeginn() const
{
    const Planzeile *z = ersteZeile(planart::Anschaffung);
    return z ? z->logDat1 : 0;
}

int Anlagenplan::nutzungsdauerbei(int datum) const
{
    if (const Planzeile *z = letzteZeileBis(planart::Nutzungsdauer, datum))
        return z->nutzungsdauer;
    const Planzeile *erste = ersteZeile(planart::Nutzungsdauer);
    return erste ? erste->nutzungsdauer : 0;
}

int Anlagenplan::restnutzungsdauer(int datum) const
{
    const int beginn = abschreibungsbeginn();
    const int dauer = nutzungsdauerbei(datum);
    // With 60 months of useful life and 14 whole months elapsed, 46 remain. The result is not
    // limited to zero, so it turns negative once the life has run out.
    return datum >= beginn ? dauer - ganzeMonate(beginn, datum) : dauer;
}

double Anlagenplan::bemessungsgrundlagebei(int datum, bool tagDanach) const
{
    const Planzeile *z =
        letzteZeileBis(planart::Bemessungsgrundlage, tagDanach ? datum + 1 : datum);
    return z ? z->bemessungsgrundlage : 0;
}

int Anlagenplan::verfahrenbei(int datum) const
{
    const Planzeile *z = letzteZeileBis(planart::Verfahren, datum);
    return z ? z->abschreibungsverfahren : 0;
}

double Anlagenplan::restwertbei(int datum) const
{
    const Planzeile *z = letzteZeileBis(planart::Restwert, datum);
    // Kind 3 rows carry their amount in `bemessungsgrundlage`; the field `restwert` is for the
    // running book value.
    return z ? z->bemessungsgrundlage : 0;
}

int Anlagenplan::wirtschaftsgutart() const
{
    const Planzeile *z = ersteZeile(planart::Wirtschaftsgutart);
    // The default is -1 because 0 is itself a valid asset kind.
    return z ? z->wgart : -1;
}

int Anlagenplan::fertigstellung() const
{
    // The largest int as date lets every row through, so this finds the last row of the kind
    // however late it is dated.
    const Planzeile *z = letzteZeileBis(planart::Fertigstellung, std::numeric_limits<int>::max());
    return z ? z->termin : 0;
}

int Anlagenplan::bauantrag() const
{
    const Planzeile *z = letzteZeileBis(planart::Bauantrag, std::numeric_limits<int>::max());
    return z ? z->termin : 0;
}

double Anlagenplan::buchwert(int termin, int art) const
{
    double summe = 0;
    for (const Planzeile &z : m_zeilen) {
        // Since the order is date, then kind, the first row at or past the limit ends the sum.
        // Amounts of 1000 and -200 before it give 800.
        if (z.termin > termin || (z.termin == termin && z.art >= art))
            break;
        summe += z.betrag;
    }
    return summe;
}

double Anlagenplan::jahresbasis(const Wirtschaftsjahre &wj, int datum) const
{
    const int anfang = wj.ErsterTagDesJahres(datum);
    const int ende = wj.LetzterTagDesJahres(datum);
    // Kind 0 as limit leaves out all rows of the first day, so an acquisition on that day is
    // counted once, by the loop below. An opening value of 800 and an addition of 300 during the
    // year give 1100; disposals and depreciation of the year have no effect.
    double basis = buchwert(anfang, 0);
    for (const Planzeile &z : m_zeilen) {
        if (z.termin >= ende)
            break;
        if (z.termin >= anfang && (z.art == planart::Anschaffung || z.art == planart::Zugang))
            basis += z.betrag;
    }
    return basis;
}

int Anlagenplan::einfuegen(Planzeile zeile)
{
    QVariantList p{m_kto};
    p << werte(zeile);
    m_books.exec(u"INSERT INTO AnlPlan (Betrieb, KtoNr, Termin, Art, Betrag, DavonVSt, LogDat1,"
                 u" Nutzungsdauer, Abschreibungsverfahren, Bemessungsgrundlage, WGArt, Restwert,"
                 u" Vorsteuer, DavonNA, NDat, Zus, Referenz)"
                 u" VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 p);
    // Has to follow the INSERT directly on the same connection, as any other insert would change
    // the value. It replaces whatever number the caller had put in the row.
    zeile.indexdummy = m_books.selectValue(u"SELECT last_insert_rowid()"_s).toInt();
    m_gespeichert.insert(zeile.indexdummy, zeile);
    // The binary search below needs sorted rows, and an earlier change in place may have disturbed
    // the order.
    ordnen();
    const auto pos = std::upper_bound(m_zeilen.begin(), m_zeilen.end(), zeile, vor);
    m_zeilen.insert(pos, zeile);
    return zeile.indexdummy;
}

void Anlagenplan::entfernen(int indexdummy)
{
    entfernenWenn([indexdummy](const Planzeile &z) { return z.indexdummy == indexdummy; });
}

// Rows that stay are moved to a new vector in their old order. `wahl` should judge only the row it
// is given, because rows already passed have been moved from while the loop runs.
void Anlagenplan::entfernenWenn(const std::function<bool(const Planzeile &)> &wahl)
{
    std::vector<Planzeile> bleiben;
    bleiben.reserve(m_zeilen.size());
    for (Planzeile &z : m_zeilen) {
        if (!wahl(z)) {
            bleiben.push_back(std::move(z));
            continue;
        }
        m_books.exec(u"DELETE FROM AnlPlan WHERE Indexdummy = ?"_s, QVariantList{z.indexdummy});
        m_gespeichert.remove(z.indexdummy);
    }
    m_zeilen = std::move(bleiben);
}

// Look-ups see a change at once. The row number must not be altered, since it is the key for both
// the stored copy and the UPDATE.
Planzeile *Anlagenplan::aendern(int indexdummy)
{
    for (Planzeile &z : m_zeilen) {
        if (z.indexdummy == indexdummy)
            return &z;
    }
    return nullptr;
}

void Anlagenplan::ordnen()
{
    // The check spares the sort in the usual case where the order still holds.
    if (!std::is_sorted(m_zeilen.begin(), m_zeilen.end(), vor))
        std::stable_sort(m_zeilen.begin(), m_zeilen.end(), vor);
}

void Anlagenplan::speichern()
{
    ordnen();
    for (const Planzeile &z : m_zeilen) {
        const auto alt = m_gespeichert.constFind(z.indexdummy);
        // The comparison covers all fields, so a row that was changed and set back to its old
        // values causes no write.
        if (alt != m_gespeichert.constEnd() && *alt == z)
            continue;
        QVariantList p = werte(z);
        p << z.indexdummy;
        m_books.exec(u"UPDATE AnlPlan SET Termin = ?, Art = ?, Betrag = ?, DavonVSt = ?,"
                     u" LogDat1 = ?, Nutzungsdauer = ?, Abschreibungsverfahren = ?,"
                     u" Bemessungsgrundlage = ?, WGArt = ?, Restwert = ?, Vorsteuer = ?,"
                     u" DavonNA = ?, NDat = ?, Zus = ?, Referenz = ? WHERE Indexdummy = ?"_s,
                     p);
        // Refreshes the copy, so that a later call does not write the same change again.
        m_gespeichert.insert(z.indexdummy, z);
    }
}

} // namespace zelto::assets
