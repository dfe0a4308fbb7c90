#include "accounts/account_sheets.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

QList<int> kontenDerAuswahl(datamodule::TD_C1 &c1, const QString &konten)
{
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

QList<Kontoblattzeile> kontoblattLesen(datamodule::TD_C1 &c1)
{
    db::Table &blatt = c1.KTOBLATT;
    db::Query q(blatt.database(),
                u"SELECT Datum, Nummer, ZUS, Beleg, Kommentar, Gegenkonto, Erfolgsrechnung, USt,"
                u" Soll, Haben, Saldo FROM "_s +
                    db::quoteIdentifier(blatt.tableName()) + u" ORDER BY Datum, Nummer, ZUS"_s);
    q.open();
    QList<Kontoblattzeile> zeilen;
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
        zeilen << z;
    }
    return zeilen;
}

bool kontoblattAusgeben(const Kontoblatt &blatt, bool nurBebucht)
{
    return !nurBebucht || blatt.zeilen.size() > 1 || std::fabs(blatt.endsaldo) > 0.04;
}

namespace {

// The grids on the sheet table stay still while the run refills it sheet by sheet.
class AnzeigeAngehalten {
public:
    explicit AnzeigeAngehalten(db::DataSet &daten) : daten_(daten) { daten_.disableControls(); }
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
        if (!c1.Ktoexists(konto) || (auswahl.ohneVerdichtung && c1.isvkto(konto) != 0))
            continue;
        Kontoblatt blatt;
        blatt.konto = konto;
        c1.MakeKontoblattDatei(konto, auswahl.von, auswahl.bis, auswahl.ustextra,
                               blatt.anfangssaldo, blatt.endsaldo, blatt.sollumsatz,
                               blatt.habenumsatz, auswahl.stornos);
        blatt.zeilen = kontoblattLesen(c1);
        if (kontoblattAusgeben(blatt, auswahl.nurBebucht) && !nimm(blatt))
            return;
    }
}

} // namespace zelto::accounts
