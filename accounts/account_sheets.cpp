/*
 * Resolves the accounts a text names, builds their sheets one after another in the work table
 * KTOBLATT and reads the lines back in chunks. All sheets share that one table, so the callback
 * given to kontoblaetter() must read the lines before it returns; the next account replaces them.
 * The figures of the sheet travel in Kontoblatt, the lines only through the table.
 */
#include "accounts/account_sheets.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

QList<int> kontenDerAuswahl(datamodule::TD_C1 &c1, const QString &konten)
{
    // A single number is returned without a check that the account exists: " 4711 " gives {4711}.
    // An empty text or one too large for an int does not convert and goes to the list parser.
    bool zahl = false;
    const int konto = konten.trimmed().toInt(&zahl);
    if (zahl)
        return {konto};
    QStringList liste;
    c1.makektoblktnliste(konten, liste);
    QList<int> result;
    result.reserve(liste.size());
    for (const QString &nr : liste)
        result << nr.toInt();
    return result;
}

namespace {

constexpr int stueck = 500;

QString blattTabelle(datamodule::TD_C1 &c1)
{
    return db::quoteIdentifier(c1.KTOBLATT.tableName());
}

} // namespace

Kontoblattleser::Kontoblattleser(datamodule::TD_C1 &c1) : c1_(c1) {}

bool Kontoblattleser::naechste(Kontoblattzeile &zeile)
{
    if (pos_ >= puffer_.size()) {
        // `ende_` must be tested before loading again: after an empty chunk the buffer looks like
        // that of a new reader, and loading would start over at the first line.
        if (ende_)
            return false;
        nachladen();
        if (puffer_.isEmpty())
            return false;
    }
    zeile = puffer_[pos_++];
    return true;
}

// The next chunk after the last line read, found by its key.
void Kontoblattleser::nachladen()
{
    // The row comparison goes on behind the last key in sort order: after (d, 7, 0) comes (d, 7,
    // 1), then (d, 8, 0). The key is taken from the buffer, so it has to be bound before the
    // buffer is cleared.
    const bool erstes = puffer_.isEmpty();
    const Kontoblattzeile letzte = erstes ? Kontoblattzeile() : puffer_.constLast();
    db::Query q(c1_.KTOBLATT.database(),
                u"SELECT Datum, Nummer, ZUS, Beleg, Kommentar, Gegenkonto, Erfolgsrechnung, USt,"
                u" Soll, Haben, Saldo FROM "_s +
                    blattTabelle(c1_) +
                    (erstes ? QString() : u" WHERE (Datum, Nummer, ZUS) > (:d, :n, :z)"_s) +
                    u" ORDER BY Datum, Nummer, ZUS LIMIT "_s + QString::number(stueck));
    if (!erstes) {
        q.setParam(u"d"_s, letzte.datum);
        q.setParam(u"n"_s, letzte.nummer);
        q.setParam(u"z"_s, letzte.zus);
    }
    q.open();
    puffer_.clear();
    pos_ = 0;
    for (; !q.eof(); q.next()) {
        Kontoblattzeile z;
        z.datum = q.field(0).asInteger();
        z.nummer = q.field(1).asInteger();
        z.zus = q.field(2).asInteger();
        z.beleg = q.field(3).asString();
        z.kommentar = q.field(4).asString();
        z.gegenkonto = q.field(5).asString();
        z.erfolgsrechnung = q.field(6).asString();
        z.ust = q.field(7).asFloat();
        z.soll = q.field(8).asFloat();
        z.haben = q.field(9).asFloat();
        z.saldo = q.field(10).asFloat();
        puffer_ << z;
    }
    // A short chunk is the last one. With exactly 500 lines the first chunk is full, and a second,
    // empty one ends the reading.
    ende_ = puffer_.size() < stueck;
}

QList<Kontoblattzeile> kontoblattLesen(datamodule::TD_C1 &c1)
{
    Kontoblattleser leser(c1);
    QList<Kontoblattzeile> zeilen;
    for (Kontoblattzeile z; leser.naechste(z);)
        zeilen << z;
    return zeilen;
}

bool kontoblattAusgeben(const Kontoblatt &blatt, bool nurBebucht)
{
    // The sign does not matter: 0.05 on either side is put out, 0.03 is not.
    return !nurBebucht || blatt.bebucht || std::fabs(blatt.endsaldo) > 0.04;
}

namespace {

// The grids on the sheet table stay still while the run refills it sheet by sheet.
class AnzeigeAngehalten {
public:
    explicit AnzeigeAngehalten(db::DataSet &daten) : daten_(daten) { daten_.disableControls(); }
    // Runs on each way out of the loop, including a callback that ends the run or throws.
    ~AnzeigeAngehalten() { daten_.enableControls(); }
    AnzeigeAngehalten(const AnzeigeAngehalten &) = delete;
    AnzeigeAngehalten &operator=(const AnzeigeAngehalten &) = delete;

private:
    db::DataSet &daten_;
};

} // namespace

void kontoblaetter(datamodule::TD_C1 &c1, const Kontoblattauswahl &auswahl,
                   const std::function<bool(const Kontoblatt &)> &nimm)
{
    const AnzeigeAngehalten angehalten(c1.KTOBLATT);
    for (const int konto : kontenDerAuswahl(c1, auswahl.konten)) {
        // The existence check is needed here because a single number comes through
        // kontenDerAuswahl() unchecked.
        if (!c1.Ktoexists(konto) || (auswahl.ohneVerdichtung && c1.isvkto(konto) != 0))
            continue;
        Kontoblatt blatt;
        blatt.konto = konto;
        c1.MakeKontoblattDatei(konto, auswahl.von, auswahl.bis, auswahl.ustextra,
                               blatt.anfangssaldo, blatt.endsaldo, blatt.sollumsatz,
                               blatt.habenumsatz, auswahl.stornos);
        // The offset skips the opening line, so a row comes back only if there is a second line,
        // without counting them all.
        blatt.bebucht =
            c1.KTOBLATT.database()
                .selectValue(u"SELECT 1 FROM "_s + blattTabelle(c1) + u" LIMIT 1 OFFSET 1"_s)
                .isValid();
        if (kontoblattAusgeben(blatt, auswahl.nurBebucht) && !nimm(blatt))
            return;
    }
}

} // namespace zelto::accounts
