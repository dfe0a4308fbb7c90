// The changeover, in this order, inside one transaction:
//   1. every opening value rounded with the currency valid today;
//   2. the balances rebuilt;
//   3. the fiscal year of the day before the changeover made the open one, the last journal
//      counter m remembered;
//   4. for every account but the summary accounts, the difference account, 9000 and 9999: the
//      difference o between its balance at the end of `datum` - 1 and that balance rounded at
//      the changeover date; a magnitude above 0.0001 counts into the sum, one above 0.00001 gets
//      a rounding row that moves the account onto its rounded balance;
//   5. a sum that is not 0 by the tolerance moved from the difference account to the capital
//      account;
//   6. the rows up to m dated from the changeover date on re-rounded at their dates;
//   7. the balances rebuilt again, the fiscal-year start set back.

#include "exchange/changeover/currency_changeover.h"

#include "exchange/changeover/account_sheet_pause.h"
#include "exchange/changeover/journal_rerounding.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_row.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/command.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"
#include "statements/capital_accounts.h"

#include <cmath>
#include <utility>

namespace zelto::exchange {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int eroeffnungskonto = 9000;
constexpr int abschlusskonto = 9999;
constexpr double summenschwelle = 0.0001;
constexpr double zeilenschwelle = 0.00001;

// The accounts that are not summary accounts, in account order, less `ohne`.
QList<int> einzelkonten(datamodule::TD_C1 &c1, const QList<int> &ohne)
{
    QList<int> konten;
    db::Rows k(c1.books(), u"SELECT Ktonr FROM K WHERE typeof(Ktonr) = 'integer' AND"
                           u" (Isvkto IS NULL OR Isvkto = 0 OR Isvkto = '') ORDER BY Ktonr"_s);
    while (k.next()) {
        const int konto = k.integer(0);
        if (!ohne.contains(konto))
            konten << konto;
    }
    return konten;
}

// Balances at the end of `tag`, as `getsaldo` gives them, read in one pass for all accounts.
QHash<int, datamodule::Umsatzzahlen> salden(datamodule::TD_C1 &c1, const QList<int> &konten,
                                            int tag)
{
    return c1.getumsdatenliste(konten, routines::monatsanfang(tag), tag, true);
}

// Appends one row of the changeover through `TD_C1::J`.
void zeileAnhaengen(datamodule::TD_C1 &c1, int belegdatum, int soll, int haben, double betrag,
                    const QString &kommentar)
{
    db::Table &J = c1.J;
    const int zaehler = c1.getlastj() + 1;
    try {
        if (!J.active())
            J.open();
        J.append();
        J.fieldByName(u"Zaehler"_s).setAsInteger(zaehler);
        J.fieldByName(u"Belegdatum"_s).setAsFloat(belegdatum);
        J.fieldByName(u"Buchungsdatum"_s).setAsFloat(routines::heute());
        J.fieldByName(u"Beleg"_s).setAsString(u"      "_s);
        J.fieldByName(u"Soll"_s).setAsInteger(soll);
        J.fieldByName(u"Haben"_s).setAsInteger(haben);
        J.fieldByName(u"Nettobetrag"_s).setAsFloat(betrag);
        J.fieldByName(u"Bruttobetrag"_s).setAsFloat(betrag);
        J.fieldByName(u"Ustsatz"_s).setAsFloat(0);
        J.fieldByName(u"Ustart"_s).setAsInteger(-1);
        J.fieldByName(u"UStSollkonto"_s).setAsInteger(0);
        J.fieldByName(u"USthabenkonto"_s).setAsInteger(0);
        J.fieldByName(u"Steuerbetrag"_s).setAsFloat(0);
        J.fieldByName(u"Erfolgsrechnung"_s).setAsString({});
        J.fieldByName(u"Art"_s).setAsInteger(datamodule::art::rundung);
        J.fieldByName(u"Kommentar"_s).setAsString(kommentar);
        J.fieldByName(u"Bmih"_s).setAsInteger(0);
        J.fieldByName(u"Data"_s).setAsString({});
        J.post();
    } catch (const db::Abort &) {
        J.cancel();
        throw BuchungNichtGespeichert(zaehler);
    } catch (const db::DbError &) {
        J.cancel();
        throw BuchungNichtGespeichert(zaehler);
    }
}

// Why the changeover stops without a capital account for the transfer row.
class OhneKapitalkonto : public std::exception {
public:
    const char *what() const noexcept override { return "OhneKapitalkonto"; }
};

// Steps 1 to 7 (see the file comment); throws on any failure, the caller rolls back.
bool umstellungslauf(datamodule::TD_C1 &c1, const Umstellungswaehrung &w, int datum,
                     int differenzkonto, Umstellungsanzeige *anzeige, double wjstart)
{
    db::Database &books = c1.books();
    // Step 1:
    {
        std::vector<std::pair<int, double>> eroeffnung;
        db::Rows k(books, u"SELECT Ktonr, Ebwert FROM K WHERE Ebwert <> 0"_s);
        while (k.next())
            eroeffnung.emplace_back(k.integer(0), k.number(1));
        db::Command setzen(books, u"UPDATE K SET Ebwert = ? WHERE Ktonr = ?"_s);
        for (const auto &[konto, wert] : eroeffnung)
            setzen.bind(1, routines::rundebetragheute(wert)).bind(2, konto).run();
    }
    // Step 2:
    c1.saldenneubuchen();
    // Step 3:
    const int vortag = w.eurodat - 1;
    c1.setwjstart(routines::jahresanfang(vortag));
    const int m = c1.getlastj();
    // Step 4:
    bool geaendert = false;
    double summe = 0;
    const QList<int> konten = einzelkonten(c1, {differenzkonto, eroeffnungskonto, abschlusskonto});
    const QHash<int, datamodule::Umsatzzahlen> stand = salden(c1, konten, datum - 1);
    const QString kommentar = rundungskommentar(w.name);
    for (const int konto : konten) {
        const double B = stand.value(konto).endsaldo;
        const double R = routines::rundebetragdatum(B, w.eurodat);
        const double o = R - B;
        if (std::abs(o) > summenschwelle)
            summe += o;
        if (anzeige)
            anzeige->konto(konto, o * w.faktor, summe * w.faktor);
        if (std::abs(o) > zeilenschwelle) {
            const bool hoch = R > B;
            zeileAnhaengen(c1, vortag, hoch ? konto : differenzkonto, hoch ? differenzkonto : konto,
                           std::abs(o), kommentar);
            geaendert = true;
        }
    }
    if (anzeige)
        anzeige->alle(summe * w.faktor);
    // Step 5:
    if (!routines::betraggleich(summe, 0)) {
        const int kapital = statements::getkapkonto(c1, vortag);
        if (kapital <= 0)
            throw OhneKapitalkonto();
        const bool positiv = summe > 0;
        zeileAnhaengen(c1, vortag, positiv ? differenzkonto : kapital,
                       positiv ? kapital : differenzkonto, std::abs(summe), umbuchungskommentar);
        geaendert = true;
    }
    // Step 6:
    for (const Journalbetraege &b :
         journalbetraege(c1, u"Zaehler <= ? AND Belegdatum >= ?"_s, {m, w.eurodat})) {
        if (anzeige)
            anzeige->buchung(b.zaehler);
        const Journalbetraege r = gerundet(b);
        if (abweichend(b, r))
            betraegeSpeichern(c1, r);
    }
    // Step 7:
    c1.saldenneubuchen();
    c1.setwjstart(wjstart);
    return geaendert;
}

} // namespace

QString zehnstellentext(double wert)
{
    return QString::number(wert, 'f', 10);
}

QString rundungskommentar(const QString &waehrung)
{
    return u"Rundungsdifferenz wegen Umstellung auf "_s + waehrung;
}

bool istErfolgskonto(datamodule::TD_C1 &c1, int konto)
{
    if (konto <= 0)
        return false;
    const QVariant art =
        c1.books().selectValue(u"SELECT Ktoart FROM K WHERE Ktonr = ?"_s, QVariantList{konto});
    return art.isValid() && !art.isNull() && art.toInt() == 2;
}

QString differenzkontoFehler(datamodule::TD_C1 &c1, const QString &eingabe)
{
    bool zahl = false;
    const int konto = eingabe.trimmed().toInt(&zahl);
    if (!zahl || konto <= 0)
        return u"Geben Sie ein Erfolgskonto für die Buchung der Differenzen an!"_s;
    const QVariant art =
        c1.books().selectValue(u"SELECT Ktoart FROM K WHERE Ktonr = ?"_s, QVariantList{konto});
    if (!art.isValid())
        return u"Konto \""_s + eingabe.trimmed() + u"\" existiert nicht!"_s;
    if (art.toInt() != 2)
        return u"Konto \""_s + eingabe.trimmed() + u"\" ist kein Erfolgskonto!"_s;
    return {};
}

QString datumFehler(const QString &eingabe)
{
    return u"\""_s + eingabe + u"\" ist kein gültiges Datum"_s;
}

double testlauf(datamodule::TD_C1 &c1, const Umstellungswaehrung &w, int datum,
                Umstellungsanzeige *anzeige)
{
    const QList<int> konten = einzelkonten(c1, {});
    const QHash<int, datamodule::Umsatzzahlen> stand = salden(c1, konten, datum - 1);
    double summe = 0;
    for (const int konto : konten) {
        const double B = stand.value(konto).endsaldo;
        const double R = routines::rundebetragdatum(B, w.eurodat);
        if (std::abs(B - R) > zeilenschwelle / w.faktor)
            summe += R - B;
        if (anzeige)
            anzeige->konto(konto, (R - B) * w.faktor, summe * w.faktor);
    }
    if (anzeige)
        anzeige->alle(summe * w.faktor);
    return summe;
}

Umstellungsergebnis umstellen(datamodule::TD_C1 &c1, const Umstellungswaehrung &w, int datum,
                              int differenzkonto, Umstellungsanzeige *anzeige)
{
    Umstellungsergebnis ergebnis;
    if (w.eurodat < 1) {
        ergebnis.fehler =
            u"Für die Währung \""_s + w.name + u"\" ist kein Umstellungstermin hinterlegt."_s;
        return ergebnis;
    }
    ergebnis.fehler = differenzkontoFehler(c1, QString::number(differenzkonto));
    if (!ergebnis.fehler.isEmpty())
        return ergebnis;

    const double wjstart = c1.getwjstart();
    const KontoblattPause pause;
    try {
        db::Transaction tx(c1.books());
        const bool geaendert = umstellungslauf(c1, w, datum, differenzkonto, anzeige, wjstart);
        tx.commit();
        ergebnis.umgestellt = true;
        ergebnis.geaendert = geaendert;
    } catch (const BuchungNichtGespeichert &e) {
        ergebnis.fehler = buchungsfehlerText(e.zaehler());
    } catch (const OhneKapitalkonto &) {
        ergebnis.fehler = u"Es gibt kein Kapitalkonto für die Umbuchung der Rundungsdifferenzen;"
                          u" es wurde nichts geändert."_s;
    } catch (const db::DbError &e) {
        ergebnis.fehler = laufFehlerText(e.message());
    } catch (const db::Abort &) {
        ergebnis.fehler = laufFehlerText(u"Der Lauf wurde abgebrochen."_s);
    }
    if (!ergebnis.umgestellt)
        c1.Fwjstart = wjstart;
    for (db::Table *t : {&c1.K, &c1.KUMSATZ, &c1.J}) {
        if (t->active())
            t->refresh();
    }
    return ergebnis;
}

} // namespace zelto::exchange
