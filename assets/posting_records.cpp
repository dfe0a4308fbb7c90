// Posting records of the fixed-asset register (see posting_records.h).

#include "assets/posting_records.h"

#include "assets/depreciation_module.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/rows.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <QScopeGuard>
#include <QVariantList>

#include <QSet>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

using routines::sicheresdatum;

// One record as it is appended to `DPN`; an unset account is stored as NULL.
struct Satz {
    // An account of 0 is one the user still has to choose, while an unset one is stored as NULL;
    // nurRealisierbare removes records with either. `mitKaks` tells an empty cost key, which is
    // stored, from none at all, which becomes NULL.
    int bedatum = 0;
    int beleg = 0;
    std::optional<int> soll;
    std::optional<int> haben;
    QString kaks;
    bool mitKaks = false;
    double betrag = 0;
    QString kommentar;
    std::optional<int> referenz;
    int art = 0;
};

// An unlisted kind gives an empty comment, but its record is still written.
QString kommentarZurArt(int art, int kto)
{
    const QString n = QString::number(kto);
    switch (art) {
    case 10:
        return u"A/H ("_s + n + u')';
    case 11:
        return u"Nachtr. A/H ("_s + n + u')';
    case 21:
        return u"Sofortabschr. ("_s + n + u')';
    case 22:
        return u"Lineare Abschr. ("_s + n + u')';
    case 23:
        return u"Degr. Abschr. ("_s + n + u')';
    case 24:
    case 25:
        return u"planm. Abschr. ("_s + n + u')';
    case 30:
        return u"Abgang ("_s + n + u')';
    case 31:
        return u"Teilw. Abg. ("_s + n + u')';
    case 32:
        return u"AfAA ("_s + n + u')';
    case 33:
        return u"Abschr.a.d. Teilw. ("_s + n + u')';
    case 34:
        return u"Sonderabschr. ("_s + n + u')';
    case 35:
        return u"Zuschreibung ("_s + n + u')';
    default:
        return {};
    }
}

// The kind group that decides whether a record opens a new document.
int artgruppe(int art, int vorige)
{
    // Kinds 21 to 25 form one group, so depreciation rows of one date can share a document
    // whatever their method. Any other kind takes over the previous group, so that it opens a new
    // document just when the date changes.
    if (art == 10 || art == 11)
        return art;
    if (art >= 21 && art <= 25)
        return 20;
    if (art >= 30 && art <= 35)
        return art;
    return vorige;
}

// Called before each access to the table, since books that have not yet had a transfer may lack
// it. Existing rows are left alone.
void gebuchtTabelle(db::Database &b)
{
    b.exec(u"CREATE TABLE IF NOT EXISTS AnlGebucht (Quelle TEXT PRIMARY KEY, Gebucht INTEGER,"
           u" Beleg TEXT)"_s);
}

// Turns source rows into records of DPN and remembers which source each record came from. Rows
// must arrive in date order, because the document number depends on the row before. It keeps
// references to the engine and the selection, so both must outlive it.
class Erzeugung {
public:
    Erzeugung(TC1 &c1, const Primanotenwahl &wahl) : c1_(c1), b_(c1.books()), wahl_(wahl)
    {
        bool ok = false;
        const int start = wahl.startbeleg.trimmed().toInt(&ok);
        // belegnummer counts up before it returns, hence the start less one: "17" gives 16 and the
        // first document is 17. A start that is not a whole number leaves 0, and numbering begins
        // at 1.
        zaehler_ = ok ? start - 1 : 0;
        budatum_ = wahl.buchungsdatum > 0 ? wahl.buchungsdatum : routines::heute();
        gebuchtTabelle(b_);
        // The transferred sources are read once; planzeile uses them to tell the register's own
        // postings from those made by hand.
        db::Rows r(b_, u"SELECT Quelle FROM AnlGebucht"_s);
        while (r.next())
            uebertragen_.insert(r.text(0));
    }

    // The journal row that already books the purchase of an acquisition (see ImJournal), taken
    // so that no other acquisition is matched with it.
    std::optional<ImJournal> kaufImJournal(int konto, int termin, double betrag)
    {
        const int jahr = routines::jahrvon(termin);
        db::Rows r(
            b_,
            u"SELECT Zaehler, Belegdatum, Beleg, Soll, Nettobetrag, Bruttobetrag FROM J"
            u" WHERE (Soll = ? OR Haben = ?) AND Belegdatum BETWEEN ? AND ?"
            u" ORDER BY Belegdatum, Zaehler"_s,
            QVariantList{konto, konto, sicheresdatum(jahr, 1, 1), sicheresdatum(jahr, 12, 31)});
        std::vector<std::pair<qint64, ImJournal>> kaeufe;
        int umgekehrt = 0;
        while (r.next()) {
            // The journal amount may match the purchase either net or gross, as it is not known
            // which of them the asset was entered with.
            if (!routines::betraggleich(r.number(4), betrag) &&
                !routines::betraggleich(r.number(5), betrag))
                continue;
            // With the asset account not on the debit side, the row takes the same amount out
            // again. It is counted as a reversal and not offered as a purchase.
            if (r.integer(3) != konto) {
                ++umgekehrt;
                continue;
            }
            ImJournal k;
            k.beleg = r.text(2).trimmed();
            k.belegdatum = r.integer(1);
            kaeufe.emplace_back(r.largeInt(0), k);
        }
        for (const auto &[zaehler, kauf] : kaeufe) {
            // Each reversal cancels one purchase, earliest first. With two purchases and one
            // reversal, the first is passed over and the second can be matched.
            if (umgekehrt > 0) {
                --umgekehrt;
                continue;
            }
            // A journal row serves one acquisition. Two assets bought at the same price on the
            // same account therefore need two journal rows before both are withheld.
            if (!genutzt_.contains(zaehler)) {
                genutzt_.insert(zaehler);
                return kauf;
            }
        }
        return std::nullopt;
    }

    bool monatGewaehlt(int datum) const
    {
        const int m = routines::monatvon(datum);
        return m >= 1 && m <= 12 && wahl_.monate[size_t(m - 1)];
    }

    // The document number of a record opening with kind group `gruppe` on `datum`.
    int belegnummer(int gruppe, int datum)
    {
        // The number stays the same while group and date stay the same: linear and declining
        // depreciation on 31 December share one document, a disposal on that day opens the next.
        // The stored date starts at 0 and dates passed in are positive, so the first record always
        // counts up.
        if (gruppe != letzteGruppe_ || datum != letztesDatum_)
            ++zaehler_;
        letzteGruppe_ = gruppe;
        letztesDatum_ = datum;
        return zaehler_;
    }

    qint64 schreiben(const Satz &s, const QString &quelle)
    {
        // An unset account becomes an invalid QVariant, which is bound as NULL.
        const auto wert = [](const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(); };
        b_.exec(u"INSERT INTO DPN (Nummer, BeDatum, BuDatum, Beleg, Soll, Haben, KAKS, BetragN,"
                u" BetragB, UStSatz, UStBetrag, Schl1, Kommentar, Referenz, Art)"
                u" VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?)"_s,
                QVariantList{s.bedatum, budatum_, s.beleg, wert(s.soll), wert(s.haben),
                             s.mitKaks ? QVariant(s.kaks) : QVariant(), s.betrag, s.betrag,
                             s.kommentar, wert(s.referenz), s.art});
        // This must follow the INSERT directly, as another insert on the connection would replace
        // the value. The number is later compared with the "Index" column of DPN.
        const qint64 index = b_.selectValue(u"SELECT last_insert_rowid()"_s).toLongLong();
        quellen_.insert(index, quelle);
        return index;
    }

    // Filled by position from the SELECT in primanoteerzeugen, so the order of the fields must
    // match its columns.
    struct Planzeile {
        int termin, ktonr, fibukto, art;
        double betrag, davonvst, vorsteuer, davonna;
    };

    void planzeile(const Planzeile &p)
    {
        if (!monatGewaehlt(p.termin))
            return;
        // The key has to come out the same at each rebuild, since AnlGebucht stores it to
        // recognise a transferred row. The last part numbers rows with equal asset, date and kind
        // from 0. It counts up even for a row withheld below, so the keys of its twins do not
        // shift.
        const QString grund = u"P;%1;%2;%3;%4"_s.arg(p.ktonr).arg(p.termin).arg(p.art).arg(
            gleiche_[{p.ktonr, p.termin, p.art}]++);
        // An asset without ledger account gets account 0: the user chooses one, and until then
        // the record is never booked.
        const int a = p.fibukto >= 1 ? p.fibukto : 0;
        // A purchase booked by hand is not proposed again, with its tax records. One the
        // register transferred itself stays (shown as transferred), but takes its journal row.
        if ((p.art == 10 || p.art == 11) && a >= 1 && p.betrag > 0) {
            std::optional<ImJournal> kauf = kaufImJournal(a, p.termin, p.betrag);
            if (kauf && !uebertragen_.contains(grund)) {
                // The journal supplied the document and its date; the asset, due date and amount
                // of the plan row are added so that the caller can show both sides of the match.
                kauf->ktonr = p.ktonr;
                kauf->termin = p.termin;
                kauf->betrag = p.betrag;
                imJournal_.append(*kauf);
                return;
            }
        }
        Satz s;
        s.bedatum = p.termin;
        s.beleg = belegnummer(artgruppe(p.art, letzteGruppe_), p.termin);
        s.betrag = std::abs(p.betrag);
        s.kommentar = kommentarZurArt(p.art, p.ktonr);
        s.referenz = p.ktonr;
        s.art = p.art;
        // The sign chooses the side of the ledger account, and the other side depends on the kind.
        // A kind without a rule here keeps that account unset.
        if (p.betrag > 0) {
            s.soll = a;
            if (p.art == 10 || p.art == 11) {
                s.haben = 0;
            } else if (p.art == 35) {
                s.haben = c1_.getkonto(p.ktonr, 35);
                s.kaks = c1_.getks(p.ktonr);
                s.mitKaks = true;
            }
        } else {
            s.haben = a;
            // Depreciation and write-downs debit the expense account of the asset and carry its
            // cost key. A disposal gets account 0, because the choice between gain and loss is
            // open.
            if ((p.art >= 21 && p.art <= 25) || (p.art >= 32 && p.art <= 34)) {
                s.soll = c1_.getkonto(p.ktonr, p.art);
                s.kaks = c1_.getks(p.ktonr);
                s.mitKaks = true;
            } else if (p.art == 30 || p.art == 31) {
                s.soll = 0;
                s.kaks = c1_.getks(p.ktonr);
                s.mitKaks = true;
            }
        }
        schreiben(s, grund);

        // Writes a record that belongs to the plan row. Both accounts are 0 until chosen, and the
        // kind is added to the key of the plan row, as in "...;41", so each follow-up is
        // recognised by itself.
        const auto folge = [&](int art, double betrag, bool mitKs, int beleg, const QString &text) {
            Satz f;
            f.bedatum = p.termin;
            f.beleg = beleg;
            f.soll = 0;
            f.haben = 0;
            f.betrag = betrag;
            f.art = art;
            f.kommentar = text;
            if (mitKs) {
                f.kaks = c1_.getks(p.ktonr);
                f.mitKaks = true;
            }
            schreiben(f, grund + u';' + QString::number(art));
        };
        // Kind 41 holds the deductible tax: 1900 with 400 non-deductible gives 1500. Kind 42 holds
        // the 400, but just when they were not capitalised with the asset, where they would
        // already be in its amount.
        if ((p.art == 10 || p.art == 11) && p.vorsteuer - p.davonna > 0)
            folge(41, p.vorsteuer - p.davonna, false, s.beleg, u"Steuerbuchung"_s);
        if ((p.art == 10 || p.art == 11) && p.davonvst == 0 && p.davonna > 0)
            folge(42, p.davonna, true, s.beleg, u"Steuerbuchung"_s);
        // The proceeds take the next document number and an amount of 0. buchbar refuses the
        // record until an amount and both accounts have been entered.
        if (p.art == 30 || p.art == 31)
            folge(43, 0, true, ++zaehler_, u"Erlös aus Anl.abgang"_s);
    }

    void korrektursumme(int termin, double summe, int wjstart)
    {
        if (!monatGewaehlt(termin))
            return;
        const auto konto = [&](int art) { return int(std::lround(c1_.getwert(wjstart, art))); };
        Satz s;
        s.bedatum = termin;
        // Group 50 lies outside the groups of the plan kinds, so a correction does not join the
        // document of a plan row of the same day.
        s.beleg = belegnummer(50, termin);
        s.betrag = std::abs(summe);
        s.art = 43;
        s.kommentar = u"VSt-Bericht. §15a UStG"_s;
        // A sum of 0 or below is a repayment, from account kind 22 to 23; a positive one is a
        // refund, from 23 to 21. The amount itself is stored absolute.
        if (summe <= 0) {
            s.soll = konto(22);
            s.haben = konto(23);
        } else {
            s.soll = konto(23);
            s.haben = konto(21);
        }
        schreiben(s, u"S;"_s + QString::number(termin));
    }

    void kalkulatorisch(int jahr, int monat, int art, int konto, double betrag)
    {
        const int datum = routines::monatsende(sicheresdatum(jahr, monat, 1));
        // The stream also delivers rows of earlier years, which are dropped here. The month is
        // checked on its last day, the date the record will carry.
        if (jahr != wahl_.jahr || !monatGewaehlt(datum))
            return;
        Satz s;
        s.bedatum = datum;
        s.beleg = belegnummer(100, datum);
        s.betrag = std::abs(betrag);
        s.art = 100;
        s.kommentar = wahl_.detailliert
                          ? u"Kalkulatorische Abschr.("_s + QString::number(konto) + u')'
                          : u"Kalkulatorische Abschreibung"_s;
        const int kosten = c1_.getstandardkonto(art);
        const int gegen = c1_.getstandardkonto(107);
        // Imputed depreciation normally debits the cost account against the account of kind 107; a
        // positive amount swaps the two sides.
        s.soll = betrag <= 0 ? kosten : gegen;
        s.haben = betrag <= 0 ? gegen : kosten;
        schreiben(s, u"K;%1;%2;%3;%4"_s.arg(jahr).arg(monat).arg(art).arg(konto));
    }

    Quellen quellen_;
    QList<ImJournal> imJournal_;

private:
    TC1 &c1_;
    db::Database &b_;
    const Primanotenwahl &wahl_;
    // The number last given out, not the next one.
    int zaehler_ = 0;
    int budatum_ = 0;
    int letzteGruppe_ = 0;
    int letztesDatum_ = 0;
    // How often each combination of asset, date and kind has come up so far; the count ends the
    // source key.
    std::map<std::tuple<int, int, int>, int> gleiche_;
    QSet<QString> uebertragen_;
    // Journal rows already matched with an acquisition in this run.
    QSet<qint64> genutzt_;
};

// The rows of one source, read ahead; `datum` of the current row, or none at the end.
template <typename Zeile> struct Strom {
    // A cursor over rows in memory. `aktuell` may be called just while `offen` is true, as it does
    // not check the position.
    std::vector<Zeile> zeilen;
    size_t pos = 0;
    bool offen() const { return pos < zeilen.size(); }
    const Zeile &aktuell() const { return zeilen[pos]; }
};

struct Summe {
    int termin;
    double summe;
};
struct Kalk {
    int jahr, monat, art, konto;
    double betrag;
    int datum;
};

} // namespace

// Rebuilds DPN from the plan rows, the § 15a sums and the imputed depreciation, and returns which
// source each record came from. primanoteBuchen needs that map to mark and recognise transferred
// records. Deleting and refilling share one transaction, so an error on the way leaves the earlier
// proposal in place.
Quellen primanoteerzeugen(TC1 &c1, const Primanotenwahl &wahl, QList<ImJournal> *imJournal)
{
    db::Database &b = c1.books();
    const int y = wahl.jahr;
    // Takes just the month from the client's fiscal year start and sets it into the chosen year,
    // so a client year starting in July gives 1 July of `y`.
    const int wjstart =
        sicheresdatum(y, routines::monatvon(int(datamodule::D_C1->getwjstart())), 1);
    const int von = sicheresdatum(y, 1, 1);
    const int bis = sicheresdatum(y, 12, 31);
    const bool nurKalk = wahl.kalkulatorisch == Kalkulatorisch::Nur;

    // The imputed depreciation is rebuilt first (its own transaction).
    Strom<Kalk> k;
    if (wahl.kalkulatorisch != Kalkulatorisch::Ohne) {
        c1.makekalk(wahl.detailliert);
        db::Rows r(b, u"SELECT Jahr, Monat, Art, Konto, Betrag FROM KALK"
                      u" ORDER BY Jahr, Monat, Art, Konto"_s);
        while (r.next()) {
            const int jahr = r.integer(0);
            // Rows of later years end the stream.
            if (jahr > y)
                break;
            const int monat = r.integer(1);
            // A row without a valid year and month gets date 0. It then comes first in the merge
            // and is passed over there without a record.
            const int datum = jahr > 0 && monat >= 1 && monat <= 12
                                  ? routines::monatsende(sicheresdatum(jahr, monat, 1))
                                  : 0;
            k.zeilen.push_back({jahr, monat, r.integer(2), r.integer(3), r.number(4), datum});
        }
    }

    db::Transaction transaction(b);
    // The whole table is emptied, so accounts or amounts entered in an earlier proposal are lost.
    b.exec(u"DELETE FROM DPN"_s);
    Erzeugung e(c1, wahl);

    // The year's bounds are bound values; SQLite has no EXTRACT.
    Strom<Summe> s;
    Strom<Erzeugung::Planzeile> p;
    // With imputed depreciation alone, both streams stay empty and the merge below runs on the
    // third one.
    if (!nurKalk) {
        db::Rows rs(b,
                    u"SELECT Korrekturtermin, SUM(Korrektur) FROM Anlp15a"
                    u" WHERE Korrekturtermin BETWEEN ? AND ? AND Korrektur <> 0"
                    u" AND Betrieb = 1 GROUP BY Korrekturtermin ORDER BY Korrekturtermin"_s,
                    QVariantList{von, bis});
        while (rs.next())
            s.zeilen.push_back({rs.integer(0), rs.number(1)});
        // Sorting by Indexdummy last gives rows of equal date and asset a fixed order, on which
        // the counter in the source key relies.
        db::Rows rp(b,
                    u"SELECT a.Termin, a.KtoNr, b.FiBuKto, a.Art, a.Betrag, a.DavonVSt,"
                    u" a.Vorsteuer, a.DavonNA FROM AnlPlan a, AnlK b"
                    u" WHERE a.KtoNr = b.KtoNr AND b.Betrieb = 1 AND a.Termin BETWEEN ? AND ?"
                    u" AND a.Betrag <> 0 ORDER BY a.Termin, a.KtoNr, a.Indexdummy"_s,
                    QVariantList{von, bis});
        while (rp.next())
            p.zeilen.push_back({rp.integer(0), rp.integer(1), rp.integer(2), rp.integer(3),
                                rp.number(4), rp.number(5), rp.number(6), rp.number(7)});
    }

    // Merge by date: on equal dates the plan row first, then the correction sum, then the
    // imputed row.
    while (p.offen() || s.offen() || k.offen()) {
        // INT_MAX is a mere starting value: the loop condition guarantees at least one open
        // stream, whose date replaces it.
        int datum = INT_MAX;
        if (p.offen())
            datum = std::min(datum, p.aktuell().termin);
        if (s.offen())
            datum = std::min(datum, s.aktuell().termin);
        if (k.offen())
            datum = std::min(datum, k.aktuell().datum);
        // Each pass moves exactly one stream on, even when the date is 0 and nothing is written;
        // otherwise the loop would not end.
        if (p.offen() && p.aktuell().termin == datum) {
            if (datum > 0)
                e.planzeile(p.aktuell());
            ++p.pos;
        } else if (s.offen() && s.aktuell().termin == datum) {
            if (datum > 0)
                e.korrektursumme(datum, s.aktuell().summe, wjstart);
            ++s.pos;
        } else {
            const Kalk &z = k.aktuell();
            if (z.jahr > 0 && z.datum > 0)
                e.kalkulatorisch(z.jahr, z.monat, z.art, z.konto, z.betrag);
            ++k.pos;
        }
    }
    transaction.commit();
    if (imJournal)
        *imJournal = e.imJournal_;
    // A member of a local object is not moved on return by itself, so the move is spelled out to
    // avoid copying the map.
    return std::move(e.quellen_);
}

// Months are numbered 0 to 11 here. `auswahl` is taken as it stands after the clicked month was
// switched, and a month outside the range returns it unchanged.
Monate monatsbereich(Monate auswahl, int monat)
{
    if (monat < 0 || monat > 11)
        return auswahl;
    int erster = -1;
    int letzter = -1;
    for (int i = 0; i < 12; ++i) {
        if (auswahl[size_t(i)]) {
            if (erster < 0)
                erster = i;
            letzter = i;
        }
    }
    if (erster < 0) {
        auswahl.fill(true);
        return auswahl;
    }
    int von = erster;
    int bis = letzter;
    if (!auswahl[size_t(monat)]) {
        // A start of 12 lies behind the last index, so the loop below selects nothing: switching 2
        // off in 2 to 5 leaves 3 as the first month and clears the rest.
        if (monat < erster) // the first month of the range
            von = 12;
        else if (monat < letzter) // inside the range: it ends with that month
            bis = monat;
        else // the last month of the range
            bis = monat - 1;
    }
    // Writing all twelve months closes the gaps too: with 0 to 3 selected, switching 6 on also
    // selects 4 and 5.
    for (int i = 0; i < 12; ++i)
        auswahl[size_t(i)] = i >= von && i <= bis;
    return auswahl;
}

// Removes the records that still lack an account, one per pass. The query is repeated each time
// because DPNnumerieren runs after each deletion, and the document number read next should reflect
// what it did.
void nurRealisierbare(TC1 &c1)
{
    db::Database &b = c1.books();
    db::Transaction transaction(b);
    for (;;) {
        db::Rows r(b, u"SELECT \"Index\", Beleg FROM DPN WHERE Nummer = 0"
                      u" AND (Soll IS NULL OR Soll = 0 OR Haben IS NULL OR Haben = 0)"
                      u" ORDER BY \"Index\" LIMIT 1"_s);
        if (!r.next())
            break;
        const qint64 index = r.largeInt(0);
        const int beleg = r.integer(1);
        b.exec(u"DELETE FROM DPN WHERE \"Index\" = ?"_s, {index});
        c1.DPNnumerieren(0, beleg);
    }
    transaction.commit();
}

QString startbeleg(datamodule::TD_C1 &c1, int heute)
{
    const QString h = c1.gethighestbeleg(heute);
    bool ziffer = false;
    // A highest document without a digit, or an empty one, gives nothing to count on from, so
    // numbering starts at "1".
    for (const QChar c : h)
        ziffer = ziffer || c.isDigit();
    if (!ziffer)
        return u"1"_s;
    // Way 1 takes the highest document as it stands, way 2 counts it up and way 3 counts up the
    // last one used. The text may contain letters; Erzeugung then cannot read it as a number and
    // starts at 1.
    switch (c1.getbelegfortschreibungsart()) {
    case 1:
        return h.trimmed();
    case 2:
        return datamodule::TD_B1::beleginkrement(h).trimmed();
    case 3:
        return datamodule::TD_B1::beleginkrement(c1.getlastbeleg()).trimmed();
    default:
        return u"1"_s;
    }
}

QString kostentraegertext(TC1 &c1, const QString &kaks, int art, int referenz, int heute)
{
    QString text;
    // A key starting with a digit gets an S in front, one that has it already is kept, and any
    // other gives an empty result: "12" becomes "S12".
    if (!kaks.isEmpty() && kaks.front().isDigit())
        text = u'S' + kaks;
    else if (kaks.startsWith(u'S'))
        text = kaks;
    if (text.isEmpty())
        return {};
    int kostenart = 0;
    if ((art >= 21 && art <= 25) || (art >= 32 && art <= 35)) {
        const QVariant pos = c1.books().selectValue(
            u"SELECT Bilpos FROM AnlK WHERE Betrieb = 1 AND KtoNr = ?"_s, {referenz});
        // The balance sheet position chooses the cost type for depreciation and write-ups.
        // Positions not listed leave 0, so the text goes out without a cost type.
        if (pos.isValid()) {
            switch (pos.toInt()) {
            case 0:
            case 1:
            case 5:
            case 6:
            case 7:
                kostenart = 102;
                break;
            case 2:
                kostenart = 100;
                break;
            case 3:
                kostenart = 101;
                break;
            default:
                kostenart = pos.toInt() == 4 || (pos.toInt() >= 8 && pos.toInt() <= 14) ? 103 : 0;
                break;
            }
        }
    } else if (art == 30 || art == 31 || art == 43) {
        kostenart = 104;
    }
    // A cost type that is not set (0) puts nothing in front.
    const int typ = kostenart ? int(std::lround(c1.getwert(heute, kostenart))) : 0;
    // With cost type 5 and key "12" the result is "A5(100)S12"; without a cost type it is "S12".
    return typ > 0 ? u"A"_s + QString::number(typ) + u"(100)"_s + text : text;
}

bool buchbar(int soll, int haben, double betrag, int bedatum, int wjstart)
{
    // betraggleich also refuses positive amounts that count as equal to 0. The start day of the
    // fiscal year itself is still bookable, the day before is not.
    return soll != 0 && haben != 0 && betrag > 0 && !routines::betraggleich(betrag, 0) &&
           bedatum >= wjstart;
}

QList<qint64> bereitsGebucht(db::Database &books, const Quellen &quellen)
{
    gebuchtTabelle(books);
    QSet<QString> gebucht;
    {
        db::Rows r(books, u"SELECT Quelle FROM AnlGebucht"_s);
        while (r.next())
            gebucht.insert(r.text(0));
    }
    // Records added without a source are not in the map and so cannot be reported as transferred.
    // The result is sorted, so its order does not depend on the map.
    QList<qint64> indexe;
    for (auto it = quellen.cbegin(); it != quellen.cend(); ++it) {
        if (gebucht.contains(it.value()))
            indexe << it.key();
    }
    std::sort(indexe.begin(), indexe.end());
    return indexe;
}

// Transfers the bookable records of DPN into the journal, all or none. The removal of incomplete
// records at the start is committed separately, so it stays even if the transfer fails or nothing
// is left to book.
Uebertragung primanoteBuchen(TC1 &c1, datamodule::TD_B1 &b1, const Quellen &quellen,
                             double waehrungsfaktor, const std::function<bool()> &erneutBuchen)
{
    Uebertragung ergebnis;
    nurRealisierbare(c1);
    // Cleared so that the last entry read after a refusal belongs to this run.
    b1.einlesefehler.clear();
    db::Database &b = c1.books();
    const int wjstart = int(b1.c1().getwjstart());
    struct Zeile {
        qint64 index;
        int bedatum, beleg, soll, haben, art;
        QString kaks, kommentar;
        double betrag, satz;
        int referenz;
    };
    std::vector<Zeile> zeilen;
    {
        db::Rows r(b,
                   u"SELECT \"Index\", BeDatum, Beleg, Soll, Haben, Art, KAKS, Kommentar,"
                   u" BetragB, UStSatz, Referenz FROM DPN WHERE Nummer = 0 ORDER BY \"Index\""_s);
        while (r.next()) {
            Zeile z{r.largeInt(0), r.integer(1), r.integer(2), r.integer(3),
                    r.integer(4),  r.integer(5), r.text(6),    r.text(7),
                    r.number(8),   r.number(9),  r.integer(10)};
            // Records with an amount of 0 or a date before the fiscal year are passed over but
            // stay in DPN.
            if (buchbar(z.soll, z.haben, z.betrag, z.bedatum, wjstart))
                zeilen.push_back(std::move(z));
        }
    }
    const QList<qint64> schon = bereitsGebucht(b, quellen);
    bool erneut = false;
    for (const Zeile &z : zeilen)
        erneut = erneut || schon.contains(z.index);
    // The question is asked once for all records and just when one of them was transferred before.
    // On a no, the new ones are still booked.
    if (erneut && !erneutBuchen())
        std::erase_if(zeilen, [&](const Zeile &z) { return schon.contains(z.index); });
    // Nothing left to book counts as success with 0 records.
    if (zeilen.empty()) {
        ergebnis.ok = true;
        return ergebnis;
    }

    db::Table &J = b1.J;
    // An edit left open in the shared journal table is dropped, so that appending starts from a
    // settled state.
    if (J.state() != db::DataSetState::Browse)
        J.cancel();
    const bool vorher = b1.einlesen;
    b1.einlesen = true;
    // Restores the flag on each way out, also for an exception not caught below. Without it the
    // shared module would stay in import mode.
    const auto zurueck = qScopeGuard([&b1, vorher] { b1.einlesen = vorher; });
    const int heute = routines::heute();
    db::Transaction transaction(b);
    // Remembers the record in work for the error message. `zeilen` is neither empty nor changed
    // from here on, so the pointer is set in the first pass and stays valid.
    const Zeile *aktuell = nullptr;
    try {
        for (const Zeile &z : zeilen) {
            aktuell = &z;
            J.append();
            J.fieldByName(u"Belegdatum"_s).setAsDate(z.bedatum);
            J.fieldByName(u"Buchungsdatum"_s).setAsFloat(routines::jetzt());
            J.fieldByName(u"Beleg"_s).setAsString(QString::number(z.beleg));
            J.fieldByName(u"Soll"_s).setAsInteger(z.soll);
            J.fieldByName(u"Haben"_s).setAsInteger(z.haben);
            J.fieldByName(u"Nettobetrag"_s).setAsFloat(0);
            // The gross amount is the stored amount brought to the journal's currency by the
            // factor and rounded; the net field is left at 0.
            J.fieldByName(u"Bruttobetrag"_s)
                .setAsFloat(
                    routines::rundebetrag(routines::currencyDecimals, z.betrag, waehrungsfaktor));
            J.fieldByName(u"Ustsatz"_s).setAsFloat(z.satz);
            J.fieldByName(u"Kommentar"_s).setAsString(z.kommentar);
            const QString kt = kostentraegertext(c1, z.kaks, z.art, z.referenz, heute);
            if (!kt.isEmpty())
                J.fieldByName(u"Erfolgsrechnung"_s).setAsString(kt);
            J.post();
            // The mark is written in the same transaction as the journal row, so a rollback
            // removes both. Booking a source again replaces its mark instead of failing on the
            // primary key.
            if (const auto q = quellen.constFind(z.index); q != quellen.cend()) {
                gebuchtTabelle(b);
                b.exec(u"INSERT OR REPLACE INTO AnlGebucht (Quelle, Gebucht, Beleg)"
                       u" VALUES (?, ?, ?)"_s,
                       QVariantList{*q, heute, QString::number(z.beleg)});
            }
            ++ergebnis.gebucht;
        }
        transaction.commit();
        ergebnis.ok = true;
        return ergebnis;
    } catch (const db::Abort &) {
        // Abort itself brings no text here; the reason is taken from the errors the module
        // collected, with a general sentence when there are none.
        ergebnis.fehler = b1.einlesefehler.isEmpty() ? u"Die Buchung wurde nicht angenommen."_s
                                                     : b1.einlesefehler.last();
    } catch (const db::DbError &f) {
        ergebnis.fehler = f.message();
    } catch (const routines::DateError &f) {
        ergebnis.fehler = f.message();
    }
    // The half-filled journal row is dropped before the rollback undoes the rows already posted.
    if (J.state() != db::DataSetState::Browse)
        J.cancel();
    transaction.rollback();
    // The rows counted so far have been rolled back, so the count goes back to 0.
    ergebnis.gebucht = 0;
    // Comment and reason are put in by one call of arg, so a "%3" inside the comment is not
    // mistaken for a placeholder.
    ergebnis.fehler = u"Die Buchung mit der Belegnummer %1 (\"%2\") wurde nicht angenommen: %3\n"
                      u"Es wurde nichts in das Journal übertragen."_s.arg(aktuell->beleg)
                          .arg(aktuell->kommentar, ergebnis.fehler);
    return ergebnis;
}

} // namespace zelto::assets
