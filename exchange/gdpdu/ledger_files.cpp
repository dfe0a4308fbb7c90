#include "exchange/gdpdu/ledger_files.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/address_tags.h"
#include "core/routines/dates.h"
#include "exchange/gdpdu/gdpdu_format.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::gdpdu {

namespace {

constexpr int eroeffnungskonto = 9999;

// A row the journal and the trial balance both leave out, so that the two files reconcile: a row
// on account 9999 (the opening balance of older clients, the profit-and-loss account of the
// closing) and a row of the year-end closing (`Art` 1024, or a document "<year>_" of its year as
// the trial balance reads it).
bool abschlusszeile(int soll, int haben, int art, const QString &beleg, int datum)
{
    return soll == eroeffnungskonto || haben == eroeffnungskonto || (art & 1024) != 0 ||
           (datum > 0 &&
            beleg.trimmed().left(5) == QString::number(routines::jahrvon(datum)) + u'_');
}

// The name the program gives its system accounts when the stored one is empty.
QString kontoname(int konto, const QString &bezeichnung)
{
    if (!bezeichnung.trimmed().isEmpty())
        return bezeichnung;
    if (konto == 9999)
        return u"Gewinn- und Verlustrechnungskonto"_s;
    if (konto == 9000)
        return u"Eröffnungsbilanzkonto"_s;
    return bezeichnung;
}

// A file with the header of its table; recorded in the context once it is in place.
class Tabellendatei {
public:
    Tabellendatei(Pruefkontext &k, const Tabelle &tabelle)
        : k_(k), url_(tabelle.url), datei_(k.ordner, tabelle.url)
    {
        datei_.zeile(tabelle.kopfzeile());
    }
    void zeile(const QStringList &werte) { datei_.zeile(werte); }
    void schliessen()
    {
        datei_.schliessen();
        k_.geschrieben << url_;
    }

private:
    Pruefkontext &k_;
    QString url_;
    Datei datei_;
};

QString zahl(int wert)
{
    return QString::number(wert);
}

// The VAT ID of a journal row: the debit account's, else the credit account's; a value holding
// an at sign is an e-mail address typed into the wrong field and counts as empty.
QString buchungsustidnr(datamodule::TD_C1 &c1, int soll, int haben)
{
    const auto ustidnr = [&c1](int konto) {
        const QString wert = c1.getustidnr(konto);
        return wert.contains(u'@') ? QString() : wert;
    };
    const QString wert = ustidnr(soll);
    return wert.isEmpty() ? ustidnr(haben) : wert;
}

// Distinct values of one column (or two merged) of the journal rows dated from `von` to `bis`,
// ascending; a missing value counts as 0.
void kontenliste(Pruefkontext &k, const Tabelle &tabelle, const QString &spalte,
                 const QString &zweite, int von, int bis)
{
    QString sql =
        u"SELECT COALESCE("_s + spalte + u", 0) FROM J WHERE Belegdatum BETWEEN :von AND :bis"_s;
    if (!zweite.isEmpty())
        sql += u" UNION SELECT COALESCE("_s + zweite +
               u", 0) FROM J WHERE Belegdatum BETWEEN :von AND :bis"_s;
    else
        sql = u"SELECT DISTINCT"_s + sql.mid(6);
    db::Rows r(k.c1.books(), sql + u" ORDER BY 1"_s, QVariantMap{{u"von"_s, von}, {u"bis"_s, bis}});
    Tabellendatei datei(k, tabelle);
    while (r.next())
        datei.zeile({zahl(r.integer(0)), zahl(r.integer(0))});
    datei.schliessen();
}

// The distinct statement positions of one side of the accounts, each written twice.
void positionsliste(Pruefkontext &k, const Tabelle &tabelle, const QString &spalte)
{
    db::Rows r(k.c1.books(), u"SELECT DISTINCT COALESCE("_s + spalte + u", 0) FROM K ORDER BY 1"_s);
    if (!r.next())
        return;
    Tabellendatei datei(k, tabelle);
    do
        datei.zeile({zahl(r.integer(0)), zahl(r.integer(0))});
    while (r.next());
    datei.schliessen();
}

bool nahenull(double wert)
{
    return std::fabs(wert) < 0.001;
}

} // namespace

QString Pruefkontext::betrag(double wert) const
{
    return gdpdubetrag(wert, faktor);
}

bool firmaschreiben(Pruefkontext &k)
{
    datamodule::TD_C1 &c1 = k.c1;
    Tabellendatei datei(k, firmaTabelle());
    const QString name = QString(c1.getname1() + u' ' + c1.getname2()).trimmed();
    QStringList werte;
    for (const QString &wert : {name, c1.getstrasse(), c1.getplz(), c1.getort(), c1.getemail(),
                                c1.gettel(), c1.getsystemwaehrung(k.periode.beginn()),
                                c1.getsteuernummer(), c1.geteigeneustidnr(), c1.GetStIdNummer()})
        werte << gdpdutext(wert);
    datei.zeile(werte);
    datei.schliessen();
    return true;
}

bool ustcasesschreiben(Pruefkontext &k)
{
    // The keys of the rows the journal writes, and 0 for the tax lines of "Steuerbuchungen
    // extra": no key that no line of the journal refers to.
    db::Database &books = k.c1.books();
    db::Rows r(books,
               u"SELECT COALESCE(Ustart, 0), COALESCE(Soll, 0), COALESCE(Haben, 0),"
               u" COALESCE(Art, 0), Beleg, Belegdatum, Steuerbetrag FROM J"
               u" WHERE Belegdatum BETWEEN :von AND :bis"_s,
               QVariantMap{{u"von"_s, k.periode.beginn()}, {u"bis"_s, k.periode.ende()}});
    QSet<int> schluessel;
    while (r.next()) {
        if (abschlusszeile(r.integer(1), r.integer(2), r.integer(3), r.text(4), r.integer(5)))
            continue;
        schluessel.insert(r.integer(0));
        if (k.umfang.steuerbuchungenExtra && r.number(6) > 0.004)
            schluessel.insert(0);
    }
    if (schluessel.isEmpty())
        return false;
    QList<int> sortiert(schluessel.cbegin(), schluessel.cend());
    std::sort(sortiert.begin(), sortiert.end());
    QMap<int, QString> faelle;
    db::Rows f(books, u"SELECT Schl, UStFall FROM ustcases"_s);
    while (f.next())
        faelle.insert(f.integer(0), f.text(1));
    Tabellendatei datei(k, ustcasesTabelle());
    for (const int schl : sortiert) {
        const QString text = schl == -1  ? u"Keine Steuerrelevanz"_s
                             : schl == 0 ? u"Steuer(um)buchung"_s
                                         : faelle.value(schl, u"unknown"_s);
        datei.zeile({zahl(schl), gdpdutext(text)});
    }
    datei.schliessen();
    return true;
}

bool abschlussposschreiben(Pruefkontext &k)
{
    db::Rows r(k.c1.books(), u"SELECT Bilpos, StehtUnter, Text FROM BIL ORDER BY Bilpos, rowid"_s);
    if (!r.next())
        return false;
    Tabellendatei datei(k, abschlussposTabelle());
    datei.zeile({u"0"_s, u"0"_s, gdpdutext(u"Keine"_s)});
    do
        datei.zeile({zahl(r.integer(0)), zahl(r.integer(1)), gdpdutext(r.text(2))});
    while (r.next());
    datei.schliessen();
    return true;
}

bool kontenschreiben(Pruefkontext &k)
{
    positionsliste(k, sAbschlussposTabelle(), u"Aktivbilpos"_s);
    positionsliste(k, hAbschlussposTabelle(), u"Passivbilpos"_s);
    db::Rows r(k.c1.books(),
               u"SELECT Ktonr, Bezeichnung, Ktoart, Data, Ustidnr, Aktivbilpos, Passivbilpos"
               u" FROM K WHERE Ktonr > 0 ORDER BY Ktonr"_s);
    if (!r.next())
        return false;
    const bool mitAdresse = k.umfang.personenkontenMitAdresse;
    Tabellendatei datei(k, kontenTabelle(k.umfang));
    QStringList platzhalter{u"0"_s, gdpdutext(u"Kein Konto oder Platzhalter in Splittbuchung"_s)};
    if (mitAdresse)
        platzhalter << gdpdutext(QString());
    platzhalter << gdpdutext(QString()) << u"0"_s << u"0"_s;
    datei.zeile(platzhalter);
    do {
        QStringList werte{zahl(r.integer(0)), gdpdutext(kontoname(r.integer(0), r.text(1)))};
        if (mitAdresse)
            werte << gdpdutext(r.integer(2) == 3 ? personenadresse(r.text(3)) : QString());
        werte << gdpdutext(r.text(4)) << zahl(r.integer(5)) << zahl(r.integer(6));
        datei.zeile(werte);
    } while (r.next());
    datei.schliessen();
    return true;
}

// Steps, for every row of the window in counter order: the journal line (and with "Steuerbuchungen
// extra" its tax line), then the booking lines of the debit side, its tax, the credit side and
// its tax. Both files are written in one pass over the rows.
bool journalschreiben(Pruefkontext &k, int jahr)
{
    datamodule::TD_C1 &c1 = k.c1;
    const Pruefumfang &u = k.umfang;
    db::Rows r(c1.books(),
               u"SELECT Zaehler, Buchungsdatum, Belegdatum, Beleg, COALESCE(Soll, 0),"
               u" COALESCE(Haben, 0), Nettobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto,"
               u" Steuerbetrag, Kommentar, COALESCE(Art, 0) FROM J"
               u" WHERE Belegdatum BETWEEN :von AND :bis ORDER BY Zaehler"_s,
               QVariantMap{{u"von"_s, k.periode.fensterVon(jahr)},
                           {u"bis"_s, k.periode.fensterBis(jahr)}});
    std::optional<Tabellendatei> journal;
    std::optional<Tabellendatei> buchungen;
    while (r.next()) {
        if (abschlusszeile(r.integer(4), r.integer(5), r.integer(13), r.text(3), r.integer(2)))
            continue;
        if (!journal) {
            journal.emplace(k, journalTabelle(u, k.periode, jahr));
            buchungen.emplace(k, buchungenTabelle(u, k.periode, jahr));
        }
        QStringList vorn;
        if (u.buchungsnummer)
            vorn << zahl(r.integer(0));
        if (u.buchungsdatum)
            vorn << gdpdudatum(r.integer(1));
        QString beleg = r.text(3);
        while (beleg.startsWith(u' '))
            beleg.remove(0, 1);
        vorn << gdpdudatum(r.integer(2)) << gdpdutext(beleg);
        const int soll = r.integer(4);
        const int haben = r.integer(5);
        const double netto = r.number(6);
        const int stsoll = r.integer(9);
        const int sthaben = r.integer(10);
        const double steuer = r.number(11);
        const QString kommentar = gdpdutext(r.text(12));
        const QString ustidnr = gdpdutext(buchungsustidnr(c1, soll, haben));
        const bool steuerzeile = steuer > 0.004;

        QStringList zeile = vorn;
        zeile << zahl(soll) << zahl(haben) << k.betrag(netto) << gdpduprozent(r.number(7))
              << zahl(r.integer(8));
        if (!u.steuerbuchungenExtra)
            zeile << zahl(stsoll) << zahl(sthaben) << k.betrag(steuer);
        zeile << kommentar << ustidnr;
        journal->zeile(zeile);
        if (u.steuerbuchungenExtra && steuerzeile)
            journal->zeile(QStringList(vorn)
                           << zahl(stsoll) << zahl(sthaben) << k.betrag(steuer) << u"0,00"_s
                           << u"0"_s << gdpdutext(u"Steuerbuchung zu oben"_s) << ustidnr);

        const QString steuertext = gdpdutext(u"Steuer in Beleg "_s + beleg);
        if (soll != 0) {
            buchungen->zeile(QStringList(vorn) << zahl(soll) << k.betrag(netto) << u"S"_s
                                               << kommentar << zahl(haben));
            if (steuerzeile)
                buchungen->zeile(QStringList(vorn) << zahl(stsoll) << k.betrag(steuer) << u"S"_s
                                                   << steuertext << zahl(sthaben));
        }
        if (haben != 0) {
            buchungen->zeile(QStringList(vorn) << zahl(haben) << k.betrag(netto) << u"H"_s
                                               << kommentar << zahl(soll));
            if (steuerzeile)
                buchungen->zeile(QStringList(vorn) << zahl(sthaben) << k.betrag(steuer) << u"H"_s
                                                   << steuertext << zahl(stsoll));
        }
    }
    if (!journal)
        return false;
    journal->schliessen();
    buchungen->schliessen();
    return true;
}

void kontenlistenschreiben(Pruefkontext &k)
{
    const QList<int> jahre = k.periode.jahre();
    if (jahre.isEmpty())
        return;
    const int von = k.periode.fensterVon(jahre.first());
    const int bis = k.periode.fensterBis(jahre.last());
    const QList<Tabelle> listen = kontenlistenTabellen(k.umfang);
    const bool extra = k.umfang.steuerbuchungenExtra;
    kontenliste(k, listen[0], u"Soll"_s, extra ? u"UStSollkonto"_s : QString(), von, bis);
    kontenliste(k, listen[1], u"Haben"_s, extra ? u"USthabenkonto"_s : QString(), von, bis);
    if (!extra) {
        kontenliste(k, listen[2], u"UStSollkonto"_s, QString(), von, bis);
        kontenliste(k, listen[3], u"USthabenkonto"_s, QString(), von, bis);
    }
}

bool susaschreiben(Pruefkontext &k, int jahr)
{
    QMap<QString, datamodule::TSUS> liste;
    k.c1.getumsdata2(k.periode.fensterVon(jahr), k.periode.fensterBis(jahr), liste,
                     k.umfang.ohneVerdichtungskonten);
    Tabellendatei datei(k, susaTabelle(k.periode, jahr));
    for (auto it = liste.cbegin(); it != liste.cend(); ++it) {
        const datamodule::TSUS &s = it.value();
        if (nahenull(s.anfang) && nahenull(s.sollums) && nahenull(s.habenums) && nahenull(s.ende))
            continue;
        QString konto = it.key();
        while (konto.startsWith(u'0'))
            konto.remove(0, 1);
        datei.zeile({konto, k.betrag(s.anfang), k.betrag(s.sollums), k.betrag(s.habenums),
                     k.betrag(s.ende)});
    }
    datei.schliessen();
    return true;
}

// The town, its first pair of blanks made one (postal code and town), then the street.
QString personenadresse(const QString &record)
{
    QString ort = routines::adresswert(record, u"[ORT]");
    const QString strasse = routines::adresswert(record, u"[STR]");
    if (ort.isEmpty())
        return {};
    const qsizetype paar = ort.indexOf(u"  "_s);
    if (paar >= 0)
        ort.remove(paar, 1);
    QString adresse = strasse.isEmpty() ? ort : ort + u", "_s + strasse;
    return adresse.startsWith(u',') ? QString() : adresse;
}

} // namespace zelto::exchange::gdpdu
