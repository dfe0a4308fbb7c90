/*
 * Builds the descriptions of the export's tables as plain values; nothing here reads the books or
 * writes a file. Small helpers supply typed columns and three kinds of start: undated master data,
 * a table dated by one year's window and a table dated by the whole period. The table functions
 * add columns, key and references, and alleTabellen strings the results together. References hold
 * names only, so a renamed column or table has to be followed through every table that refers to
 * it.
 */
#include "exchange/gdpdu/audit_tables.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::gdpdu {

namespace {

Tabelle neu(const QString &name, const QString &url, const QString &beschreibung)
{
    Tabelle t;
    t.name = name;
    t.url = url;
    t.beschreibung = beschreibung;
    return t;
}

Spalte alpha(const QString &name)
{
    return {name, Typ::Alpha};
}
Spalte ganz(const QString &name)
{
    return {name, Typ::Int};
}
Spalte betrag(const QString &name)
{
    return {name, Typ::Betrag};
}
Spalte datum(const QString &name)
{
    return {name, Typ::Datum};
}

// The account lists: their key column and the account number referring to "Konten".
Tabelle kontenliste(const QString &name, const QString &url, const QString &beschreibung,
                    const QString &schluessel)
{
    Tabelle t = neu(name, url, beschreibung);
    t.schluessel = true;
    // The key has to stand first, because schluessel marks the first column. It bears the name of
    // the journal column that refers to the list: Sollkonto leads to the key of Sollkonten, and
    // Kontonummer leads on from there to Konten.
    t.spalten = {ganz(schluessel), ganz(u"Kontonummer"_s)};
    t.verweise = {{u"Kontonummer"_s, u"Konten"_s}};
    return t;
}

// The optional leading columns of the journal and booking files.
QList<Spalte> fuehrendeSpalten(const Pruefumfang &umfang)
{
    // Number before date, each only if its box is ticked; with neither, the file starts at
    // Belegdatum. Journal and booking tables both begin with this list, so a change here shifts
    // the columns of both.
    QList<Spalte> spalten;
    if (umfang.buchungsnummer)
        spalten << ganz(u"Buchungsnummer"_s);
    if (umfang.buchungsdatum)
        spalten << datum(u"Buchungsdatum"_s);
    return spalten;
}

Tabelle fensterTabelle(const QString &name, const QString &url, const QString &beschreibung,
                       const Pruefperiode &periode, int jahr)
{
    Tabelle t = neu(name, url, beschreibung);
    t.gueltigVon = periode.fensterVon(jahr);
    t.gueltigBis = periode.fensterBis(jahr);
    t.dezimal = true;
    return t;
}

Tabelle periodenTabelle(const QString &name, const QString &url, const QString &beschreibung,
                        const Pruefperiode &periode)
{
    // One file covers the whole period, so the text and both limits are asked of the period
    // without a year.
    Tabelle t = neu(name, url, beschreibung + u' ' + periode.periodentext());
    t.gueltigVon = periode.beginn();
    t.gueltigBis = periode.ende();
    t.dezimal = true;
    return t;
}

} // namespace

QString Tabelle::kopfzeile() const
{
    // Joins in list order without a closing separator: UStCases gives
    // "Steuerschluessel;Beschreibung". No columns give an empty line.
    QStringList namen;
    for (const Spalte &s : spalten)
        namen << s.name;
    return namen.join(u';');
}

Tabelle firmaTabelle()
{
    Tabelle t = neu(u"Firma"_s, u"firma.txt"_s, u"Firmenstammblatt"_s);
    // All ten columns are text, also PLZ and Steuernummer, whose leading zeros a whole number
    // would not keep.
    for (const QString &name :
         {u"Name"_s, u"Strasse"_s, u"PLZ"_s, u"Ort"_s, u"EMail"_s, u"Telefon"_s, u"Waehrung"_s,
          u"Steuernummer"_s, u"UStIdNr"_s, u"SteuerIdentNummer"_s})
        t.spalten << alpha(name);
    return t;
}

Tabelle ustcasesTabelle()
{
    Tabelle t = neu(u"UStCases"_s, u"ustcases.txt"_s, u"Steuerschlüssel der Buchungen"_s);
    t.schluessel = true;
    t.spalten = {ganz(u"Steuerschluessel"_s), alpha(u"Beschreibung"_s)};
    return t;
}

Tabelle abschlussposTabelle()
{
    Tabelle t = neu(u"AbschlussPos"_s, u"abschlusspos.txt"_s,
                    u"Abschlusspositionen der Konten in Bilanz, GuV, EÜ-Rechnung"_s);
    t.schluessel = true;
    t.spalten = {ganz(u"BilPos"_s), ganz(u"ElternPos"_s), alpha(u"Beschreibung"_s)};
    return t;
}

Tabelle sAbschlussposTabelle()
{
    Tabelle t =
        neu(u"S_AbschlussPos"_s, u"s_abschlusspos.txt"_s, u"Abschlusspositionen bei Sollsaldo"_s);
    t.schluessel = true;
    // The key carries the column name that Konten uses for the position on a debit balance, and
    // BilPos leads on to AbschlussPos. The table for credit balances is built the same way, so
    // both references of Konten end at AbschlussPos by separate paths.
    t.spalten = {ganz(u"BilPos_bei_Sollsaldo"_s), ganz(u"BilPos"_s)};
    t.verweise = {{u"BilPos"_s, u"AbschlussPos"_s}};
    return t;
}

Tabelle hAbschlussposTabelle()
{
    Tabelle t =
        neu(u"H_AbschlussPos"_s, u"h_abschlusspos.txt"_s, u"Abschlusspositionen bei Habensaldo"_s);
    t.schluessel = true;
    t.spalten = {ganz(u"BilPos_bei_Habensaldo"_s), ganz(u"BilPos"_s)};
    t.verweise = {{u"BilPos"_s, u"AbschlussPos"_s}};
    return t;
}

Tabelle kontenTabelle(const Pruefumfang &umfang)
{
    Tabelle t = neu(u"Konten"_s, u"konten.txt"_s, u"Stammdaten der Konten"_s);
    t.schluessel = true;
    t.dezimal = true;
    t.spalten = {ganz(u"Kontonummer"_s), alpha(u"Bezeichnung"_s)};
    // The address goes into the middle, not to the end: UStIdNr is the third column without it and
    // the fourth with it. Code that fills the rows must follow.
    if (umfang.personenkontenMitAdresse)
        t.spalten << alpha(u"Adresse"_s);
    t.spalten << alpha(u"UStIdNr"_s) << ganz(u"BilPos_bei_Sollsaldo"_s)
              << ganz(u"BilPos_bei_Habensaldo"_s);
    t.verweise = {{u"BilPos_bei_Sollsaldo"_s, u"S_AbschlussPos"_s},
                  {u"BilPos_bei_Habensaldo"_s, u"H_AbschlussPos"_s}};
    return t;
}

QList<Tabelle> kontenlistenTabellen(const Pruefumfang &umfang)
{
    QList<Tabelle> listen{
        kontenliste(u"Sollkonten"_s, u"sollkonten.txt"_s, u"Sollkonten"_s, u"Sollkonto"_s),
        kontenliste(u"Habenkonten"_s, u"habenkonten.txt"_s, u"Habenkonten"_s, u"Habenkonto"_s)};
    // journalTabelle tests the same flag before it refers to these two lists. If the conditions
    // parted, the journal would refer to tables that are not described.
    if (!umfang.steuerbuchungenExtra) {
        listen << kontenliste(u"StSollktn"_s, u"stsollktn.txt"_s,
                              u"Sollkonten für Steuerbuchungen"_s, u"SteuerSollkonto"_s)
               << kontenliste(u"StHabenktn"_s, u"sthabenktn.txt"_s,
                              u"Habenkonten für Steuerbuchungen"_s, u"SteuerHabenkonto"_s);
    }
    return listen;
}

// Journal, booking and trial-balance files leave out the same rows, so that they reconcile.
const QString ohneAbschluss =
    u" (ohne die Buchungen des Jahresabschlusses und die Buchungen auf Konto 9999)"_s;

Tabelle journalTabelle(const Pruefumfang &umfang, const Pruefperiode &periode, int jahr)
{
    // The year is part of both names, which keeps the files of several years apart: 2025 gives
    // Journal_2025 in journal2025.txt.
    const QString y = QString::number(jahr);
    Tabelle t =
        fensterTabelle(u"Journal_"_s + y, u"journal"_s + y + u".txt"_s,
                       u"Buchungen "_s + periode.fenstertext(jahr) + ohneAbschluss, periode, jahr);
    t.spalten = fuehrendeSpalten(umfang);
    // Seven fixed columns come here, then three for tax unless it is booked separately, then two
    // at the end. With both leading columns that makes 14; with none of the optional ones, 9.
    t.spalten << datum(u"Belegdatum"_s) << alpha(u"Beleg"_s) << ganz(u"Sollkonto"_s)
              << ganz(u"Habenkonto"_s) << betrag(u"Betrag"_s) << betrag(u"Steuersatz_Prozent"_s)
              << ganz(u"Steuerschluessel"_s);
    if (!umfang.steuerbuchungenExtra)
        t.spalten << ganz(u"SteuerSollkonto"_s) << ganz(u"SteuerHabenkonto"_s)
                  << betrag(u"SteuerBetrag"_s);
    t.spalten << alpha(u"Kommentar"_s) << alpha(u"UStIdNr"_s);
    t.verweise = {{u"Steuerschluessel"_s, u"UStCases"_s},
                  {u"Sollkonto"_s, u"Sollkonten"_s},
                  {u"Habenkonto"_s, u"Habenkonten"_s}};
    // Must follow the condition of the tax columns above, since a reference needs its column in
    // this table.
    if (!umfang.steuerbuchungenExtra)
        t.verweise << Verweis{u"SteuerSollkonto"_s, u"StSollktn"_s}
                   << Verweis{u"SteuerHabenkonto"_s, u"StHabenktn"_s};
    return t;
}

Tabelle buchungenTabelle(const Pruefumfang &umfang, const Pruefperiode &periode, int jahr)
{
    const QString y = QString::number(jahr);
    Tabelle t = fensterTabelle(
        u"BUCHUNGEN_"_s + y, u"buchungen"_s + y + u".txt"_s,
        u"Buchungen nach Konten "_s + periode.fenstertext(jahr) + ohneAbschluss, periode, jahr);
    t.spalten = fuehrendeSpalten(umfang);
    t.spalten << datum(u"Belegdatum"_s) << alpha(u"Beleg"_s) << ganz(u"Konto"_s)
              << betrag(u"Betrag"_s) << alpha(u"SollHaben"_s) << alpha(u"Kommentar"_s)
              << ganz(u"Gegenkonto"_s);
    // Both columns refer straight to Konten, whose key is Kontonummer, so here the referring
    // column and the key differ in name.
    t.verweise = {{u"Konto"_s, u"Konten"_s}, {u"Gegenkonto"_s, u"Konten"_s}};
    return t;
}

Tabelle susaTabelle(const Pruefperiode &periode, int jahr)
{
    const QString y = QString::number(jahr);
    Tabelle t =
        fensterTabelle(u"Summen_Salden_"_s + y, u"susa"_s + y + u".txt"_s,
                       u"Summen- und Saldenliste "_s + periode.fenstertext(jahr) +
                           u" (Umsaetze und Salden ohne die Buchungen des Jahresabschlusses)"_s,
                       periode, jahr);
    t.spalten = {ganz(u"Kontonummer"_s), betrag(u"Anfangssaldo"_s), betrag(u"Sollumsatz"_s),
                 betrag(u"Habenumsatz"_s), betrag(u"Schlusssaldo"_s)};
    t.verweise = {{u"Kontonummer"_s, u"Konten"_s}};
    return t;
}

Tabelle anlagenverzeichnisTabelle(const Pruefperiode &periode)
{
    Tabelle t = periodenTabelle(u"Anlagenverzeichnis"_s, u"anlagenvz.txt"_s,
                                u"Anlagenverzeichnis"_s, periode);
    // The three asset tables below refer to this one by Nummer, which therefore has to stay the
    // first column.
    t.schluessel = true;
    t.spalten = {ganz(u"Nummer"_s),
                 alpha(u"Bezeichnung"_s),
                 datum(u"AHdatum"_s),
                 datum(u"Herstellung_Datum"_s),
                 datum(u"Bauantrag_Datum"_s),
                 betrag(u"AHpreis"_s),
                 alpha(u"Art_WG"_s),
                 alpha(u"Bilanzposition"_s),
                 alpha(u"Jahre_Nutzungsdauer"_s),
                 alpha(u"Abschreibungsverfahren"_s),
                 betrag(u"Erinnerungswert"_s),
                 betrag(u"Restwert"_s),
                 betrag(u"Paragr15aUStG_Basiswert_ProzentStpfl"_s),
                 ganz(u"Kontonummer"_s)};
    t.verweise = {{u"Kontonummer"_s, u"Konten"_s}};
    return t;
}

Tabelle anlagenspiegelTabelle(const Pruefperiode &periode)
{
    Tabelle t =
        periodenTabelle(u"Anlagenspiegel"_s, u"anlagenspiegel.txt"_s, u"Anlagenspiegel"_s, periode);
    t.spalten = {ganz(u"Nummer"_s)};
    // Four amounts for cost, four for accumulated depreciation and two for book value follow the
    // number, 11 columns in all.
    for (const QString &name :
         {u"AHKosten_Beginn_des_Zeitraums"_s, u"AHKosten_Zugaenge"_s, u"AHKosten_Abgaenge"_s,
          u"AHKosten_Ende_des_Zeitraums"_s, u"KumAbschr_Beginn_des_Zeitraums"_s,
          u"KumAbschr_Zugaenge"_s, u"KumAbschr_Abgaenge"_s, u"KumAbschr_Ende_des_Zeitraums"_s,
          u"Buchwert_Beginn_des_Zeitraums"_s, u"Buchwert_Ende_des_Zeitraums"_s})
        t.spalten << betrag(name);
    t.verweise = {{u"Nummer"_s, u"Anlagenverzeichnis"_s}};
    return t;
}

Tabelle bewegungsplanTabelle(const Pruefperiode &periode)
{
    Tabelle t =
        periodenTabelle(u"Bewegungsplan"_s, u"bewegungen.txt"_s, u"Bewegungsplan"_s, periode);
    t.spalten = {ganz(u"Nummer"_s), datum(u"Termin"_s), alpha(u"Vorgang"_s), betrag(u"Betrag"_s)};
    t.verweise = {{u"Nummer"_s, u"Anlagenverzeichnis"_s}};
    return t;
}

Tabelle korrekturenTabelle(const Pruefperiode &periode)
{
    Tabelle t = periodenTabelle(u"Korrekturen"_s, u"korrekturen_p15a.txt"_s,
                                u"Korrekturen wegen Paragr 15a UStG"_s, periode);
    t.spalten = {ganz(u"Nummer"_s), datum(u"Termin"_s), betrag(u"Betrag"_s)};
    t.verweise = {{u"Nummer"_s, u"Anlagenverzeichnis"_s}};
    return t;
}

QList<Tabelle> alleTabellen(const Pruefumfang &umfang, const Pruefperiode &periode)
{
    // Every table comes after those it refers to. Of the scope, only the number, date, address and
    // separate-tax boxes change the result; the boxes for company data, balances and assets are
    // not consulted, so a caller that wants fewer tables has to pick them out.
    QList<Tabelle> tabellen{firmaTabelle(),         ustcasesTabelle(),      abschlussposTabelle(),
                            sAbschlussposTabelle(), hAbschlussposTabelle(), kontenTabelle(umfang)};
    tabellen << kontenlistenTabellen(umfang);
    const QList<int> jahre = periode.jahre();
    // Separate loops keep the tables grouped by kind: for 2024 and 2025 both journals come first,
    // then both booking tables, then both balance lists. With all four account lists that makes 6
    // + 4 + 6 + 4 = 20 tables.
    for (int jahr : jahre)
        tabellen << journalTabelle(umfang, periode, jahr);
    for (int jahr : jahre)
        tabellen << buchungenTabelle(umfang, periode, jahr);
    for (int jahr : jahre)
        tabellen << susaTabelle(periode, jahr);
    tabellen << anlagenverzeichnisTabelle(periode) << anlagenspiegelTabelle(periode)
             << bewegungsplanTabelle(periode) << korrekturenTabelle(periode);
    return tabellen;
}

} // namespace zelto::exchange::gdpdu
