// Payment orders: the selection of due open items into `DTA` for the DTAUS and SEPA windows (with
// the items each order is made of, and without the items whose file was already written), and
// the bank data of the other party as the address-tag record of its account holds them.

#include "core/datamodule/payment_orders.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"

#include "core/routines/amounts.h"
#include "core/routines/banking_days.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"
#include "platform/db/query.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// A value of the record: up to the next "[" trimmed, or the untrimmed rest of the record.
QString tagwert(const QString &record, QStringView tag)
{
    const qsizetype start = record.indexOf(tag);
    if (start < 0)
        return {};
    const qsizetype von = start + tag.size();
    const qsizetype bis = record.indexOf(u'[', von);
    if (bis < 0)
        return record.mid(von);
    return record.mid(von, bis - von).trimmed();
}

// The mandate date of a "[MU]" text; a text that is no date lets the mandate wait until
// 1 January 2060, so the account gets no direct debit.
int mandatsdatum(const QString &text)
{
    try {
        return routines::textdatum(text.trimmed());
    } catch (const routines::DateError &) {
        return routines::sicheresdatum(2060, 1, 1);
    }
}

bool beginntMitDE(const QString &iban)
{
    return iban.startsWith(u"DE"_s, Qt::CaseInsensitive);
}

// An open item by its key in `OP`: account, invoice, due date as stored.
using Postenschluessel = std::tuple<int, int, double>;

// The open items each order of `DTA` is made of, and the items whose payment file was written.
const QString auftragsposten = u"DTAOP"_s;
const QString geschriebenePosten = u"ZVGESCHRIEBEN"_s;

void postentabellen(db::Database &database)
{
    database.exec(u"CREATE TABLE IF NOT EXISTS "_s + auftragsposten +
                  u" (Nummer INTEGER, Referenz INTEGER, Kunde INTEGER, Re INTEGER, Verzug REAL)"_s);
    database.exec(u"CREATE TABLE IF NOT EXISTS "_s + geschriebenePosten +
                  u" (Kunde INTEGER, Re INTEGER, Verzug REAL, PRIMARY KEY (Kunde, Re, Verzug))"_s);
}

// The items whose file was written and that are still open; those settled meanwhile are
// forgotten, so that an item opened again later (a returned direct debit) can be collected again.
std::set<Postenschluessel> nochOffenGeschrieben(db::Database &database, const QString &op)
{
    std::set<Postenschluessel> offen;
    {
        db::Rows r(database, u"SELECT Kunde, Re, Verzug FROM "_s + op);
        while (r.next())
            offen.insert({r.integer(0), r.integer(1), r.number(2)});
    }
    std::set<Postenschluessel> geschrieben;
    QList<Postenschluessel> erledigt;
    {
        db::Rows r(database, u"SELECT Kunde, Re, Verzug FROM "_s + geschriebenePosten);
        while (r.next()) {
            const Postenschluessel p{r.integer(0), r.integer(1), r.number(2)};
            if (offen.contains(p))
                geschrieben.insert(p);
            else
                erledigt.append(p);
        }
    }
    for (const auto &[kunde, re, verzug] : std::as_const(erledigt))
        database.exec(u"DELETE FROM "_s + geschriebenePosten +
                          u" WHERE Kunde = ? AND Re = ? AND Verzug = ?"_s,
                      QVariantList{kunde, re, verzug});
    return geschrieben;
}

struct Auftrag {
    int nummer = 0;
    int referenz = 0;
    QString inhaber;
    QString konto;
    QString blz;
    double betrag = 0;
    QString verwendung;
    QString iban;
    QString bic;
    QString mref;
    int faellig = 0;
    std::optional<int> unterschrift;
    QList<Postenschluessel> posten;
};

// One order per account and execution date: amounts summed, purposes joined by ", " while the
// joined text stays within 40 characters, then marked once with " ..." and left as it is.
QList<Auftrag> zusammenfassen(QList<Auftrag> auftraege)
{
    std::stable_sort(auftraege.begin(), auftraege.end(), [](const Auftrag &a, const Auftrag &b) {
        if (a.nummer != b.nummer)
            return a.nummer < b.nummer;
        if (a.faellig != b.faellig)
            return a.faellig < b.faellig;
        return a.referenz < b.referenz;
    });
    QList<Auftrag> ergebnis;
    QHash<std::pair<int, int>, qsizetype> stelle;
    for (const Auftrag &a : std::as_const(auftraege)) {
        const auto schluessel = std::pair{a.nummer, a.faellig};
        const auto gefunden = stelle.constFind(schluessel);
        if (gefunden == stelle.constEnd()) {
            Auftrag neu = a;
            neu.referenz = int(ergebnis.size()) + 1;
            stelle.insert(schluessel, ergebnis.size());
            ergebnis.append(neu);
            continue;
        }
        Auftrag &z = ergebnis[*gefunden];
        z.inhaber = a.inhaber;
        z.konto = a.konto;
        z.blz = a.blz;
        z.iban = a.iban;
        z.bic = a.bic;
        z.mref = a.mref;
        z.unterschrift = a.unterschrift;
        z.posten += a.posten;
        z.betrag += a.betrag;
        if (z.verwendung.contains(u"..."_s))
            continue;
        const QString verbunden = z.verwendung + u", "_s + a.verwendung;
        z.verwendung =
            verbunden.size() > 40 ? QString(z.verwendung + u" ..."_s).left(40) : verbunden;
    }
    return ergebnis;
}

} // namespace

QString Bankdaten::inhaber() const
{
    return n1 + u' ' + n2;
}

Bankdaten bankdatenlesen(const QString &record)
{
    Bankdaten b;
    b.n1 = tagwert(record, u"[N1]");
    b.n2 = tagwert(record, u"[N2]");
    b.kto = tagwert(record, u"[KTO]");
    b.blz = tagwert(record, u"[BLZ]");
    b.iban = tagwert(record, u"[IBAN]");
    b.bic = tagwert(record, u"[BIC]");
    b.mref = tagwert(record, u"[MREF]");
    b.mu = tagwert(record, u"[MU]");
    return b;
}

int TD_C1::makeDTA(const QString &art, double von, double bis, bool max90, int modus,
                   const QString &bula)
{
    TD_C1 &c1 = *this;
    const bool lastschrift = art == u"05"_s;
    const bool ueberweisung = art == u"51"_s;
    const bool sepa = modus == 0;
    const double jetztZeit = routines::jetzt();
    const QDateTime jetzt = db::dateTimeOfNumber(jetztZeit);
    db::Database &database = c1.books();
    const QString dta = db::quoteIdentifier(c1.DTA.tableName());

    db::Transaction tx(database);
    // Step 1:
    database.exec(u"DELETE FROM "_s + dta);
    postentabellen(database);
    database.exec(u"DELETE FROM "_s + auftragsposten);
    const std::set<Postenschluessel> geschrieben =
        nochOffenGeschrieben(database, db::quoteIdentifier(c1.OP.tableName()));
    QList<Auftrag> auftraege;
    int zaehler = 0;
    if (lastschrift || ueberweisung) {
        // The records of the accounts read once each: one account has many items.
        QHash<int, std::optional<Bankdaten>> konten;
        const auto bankdaten = [&](int nr) -> const std::optional<Bankdaten> & {
            auto it = konten.find(nr);
            if (it == konten.end()) {
                const QVariant data = database.selectValue(
                    u"SELECT COALESCE(Data, '') FROM "_s + db::quoteIdentifier(c1.K.tableName()) +
                        u" WHERE Ktonr = ?"_s,
                    QVariantList{nr});
                it = konten.insert(nr, data.isValid()
                                           ? std::optional(bankdatenlesen(data.toString()))
                                           : std::nullopt);
            }
            return *it;
        };
        // Step 2:
        db::Query op(database, u"SELECT Kunde, Re, Verzug, Offen, COALESCE(Ref, '') FROM "_s +
                                   db::quoteIdentifier(c1.OP.tableName()) +
                                   u" ORDER BY Kunde, Re, Verzug"_s);
        op.open();
        for (; !op.eof() && !(max90 && zaehler >= 90); op.next()) {
            const int kunde = op.field(0).asInteger();
            const int re = op.field(1).asInteger();
            const Postenschluessel schluessel{kunde, re, op.field(2).asFloat()};
            const double verzug = std::floor(op.field(2).asFloat());
            const double offen = op.field(3).asFloat();
            // Step 3:
            if (re == -1 || verzug < von || verzug > bis)
                continue;
            // A claim whose file was written is never offered again while it is open.
            if (geschrieben.contains(schluessel))
                continue;
            if (lastschrift ? offen < 0.9 : offen >= 0.9)
                continue;
            // Step 4:
            const std::optional<Bankdaten> &b = bankdaten(kunde);
            if (!b)
                continue;
            const QString inhaber = b->inhaber();
            const QString ref = op.field(4).asString();
            Auftrag a;
            a.nummer = kunde;
            a.inhaber = inhaber.left(40);
            a.konto = b->kto.left(10);
            a.blz = b->blz.left(8);
            a.betrag = lastschrift ? offen : -offen;
            const QString zweck =
                lastschrift ? QString(u"Ku "_s + QString::number(kunde) + u" Ref "_s + ref)
                            : QString(u"Ref "_s + ref);
            a.verwendung = routines::grossumlaut(zweck).left(40);
            // IBAN and mandate reference are never cut: a shortened one names another account or
            // mandate. The IBAN is kept without blanks; the payment file refuses what is too long.
            a.iban = QString(b->iban).remove(u' ');
            a.bic = b->bic.left(11);
            a.mref = b->mref;
            a.faellig = int(verzug);
            if (!sepa) {
                // Steps 5 and 6:
                const bool bank = b->blz.size() == 8 || (ueberweisung && beginntMitDE(b->iban));
                if (!bank || b->kto.size() <= 1 || inhaber.size() <= 1)
                    continue;
            } else if (lastschrift) {
                // Step 7:
                // The BIC is the payment file's check: within SEPA none is needed, and an
                // order it refuses is listed there rather than left out unseen.
                if (b->iban.size() <= 1 || inhaber.size() <= 1 || b->mref.size() <= 1)
                    continue;
                const bool folge = b->mref.startsWith(u'A') || b->mref.startsWith(u'F');
                int ausfuehrung = int(
                    std::floor(routines::naechsterbanktag(folge ? 3 : 6, bula, jetztZeit, jetzt)));
                if (verzug > ausfuehrung)
                    ausfuehrung =
                        int(std::floor(routines::naechsterbanktag(0, bula, verzug, jetzt)));
                const int mandat = mandatsdatum(b->mu);
                if (ausfuehrung < mandat)
                    continue;
                a.faellig = ausfuehrung;
                a.unterschrift = mandat;
            } else {
                // Step 8:
                if (b->iban.size() <= 1 || inhaber.size() <= 1)
                    continue;
                int ausfuehrung =
                    int(std::floor(routines::naechsterbanktag(1, bula, jetztZeit, jetzt)));
                if (verzug > ausfuehrung)
                    ausfuehrung =
                        int(std::floor(routines::naechsterbanktag(0, bula, verzug, jetzt)));
                a.faellig = ausfuehrung;
            }
            // Step 9:
            a.posten = {schluessel};
            a.referenz = zaehler++;
            auftraege.append(a);
        }
    }
    const QList<Auftrag> auftraegeDerDatei = sepa ? zusammenfassen(auftraege) : auftraege;
    const QString insert =
        u"INSERT INTO "_s + dta +
        u" (Nummer, Referenz, PN, Inhaber, Konto, BLZ, Betrag, Verwendung, FiBu, IBAN, BIC, MRef,"
        u" Faellig, Unterschrift) VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    const QString postenInsert = u"INSERT INTO "_s + auftragsposten +
                                 u" (Nummer, Referenz, Kunde, Re, Verzug) VALUES (?, ?, ?, ?, ?)"_s;
    for (const Auftrag &a : auftraegeDerDatei) {
        database.exec(insert,
                      QVariantList{a.nummer, a.referenz, a.inhaber, a.konto, a.blz, a.betrag,
                                   a.verwendung, a.nummer, a.iban, a.bic, a.mref, a.faellig,
                                   a.unterschrift ? QVariant(*a.unterschrift) : QVariant()});
        for (const auto &[kunde, re, verzug] : a.posten)
            database.exec(postenInsert, QVariantList{a.nummer, a.referenz, kunde, re, verzug});
    }
    tx.commit();
    if (c1.DTA.active())
        c1.DTA.refresh();
    if (D_B1 && D_B1->DTA.active())
        D_B1->DTA.refresh();
    return zaehler;
}

void geschriebenMerken(TD_C1 &c1, const QList<std::pair<int, int>> &auftraege)
{
    db::Database &database = c1.books();
    db::Transaction tx(database);
    postentabellen(database);
    for (const auto &[nummer, referenz] : auftraege)
        database.exec(u"INSERT OR IGNORE INTO "_s + geschriebenePosten +
                          u" (Kunde, Re, Verzug) SELECT Kunde, Re, Verzug FROM "_s +
                          auftragsposten + u" WHERE Nummer = ? AND Referenz = ?"_s,
                      QVariantList{nummer, referenz});
    tx.commit();
}

QString TD_B1::JBeleg()
{
    return J.active() && !J.isEmpty() ? J.fieldByName(u"Beleg"_s).asString() : QString();
}

} // namespace zelto::datamodule
