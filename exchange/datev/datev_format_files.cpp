/*
 * Turns a client's journal and accounts into DATEV-Format text files in the requested folder.
 * writedatevpro drives the run: per file period it reads the journal rows, pairs the one-sided
 * rows of compound bookings and streams a header, a heading line and the booking lines; then
 * follow the notes and, on request, the account labels and the debtors and creditors. Nachschlagen
 * carries cached account data through the booking files, and one list collects their notes. The
 * positions used by the line builders must agree with the heading texts, and both depend on the
 * chosen layout.
 */
#include "exchange/datev/datev_format_files.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/address_tags.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "exchange/datev/datev_file_stream.h"
#include "exchange/datev/datev_tax_keys.h"
#include "platform/db/day_number.h"
#include "platform/db/query.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

using namespace routines;

namespace {

enum class Art { Buchungen, Beschriftungen, DebKred };

// A text field: quoted, quotes doubled, line breaks made blanks, blanks at both ends removed
// (document numbers are kept right-aligned and names may end in a blank: DATEV matches open items
// by the exact text), cut to `max` characters.
QString text(QString s, int max)
{
    s.replace(u'\r', u' ').replace(u'\n', u' ');
    // The cut comes before the doubling, so it cannot split a pair of quotes: ab"c cut to 3 is
    // ab", written as "ab""" with its outer quotes. Trimming first keeps leading blanks from using
    // up the length.
    return u'"' + s.trimmed().left(max).replace(u"\""_s, u"\"\""_s) + u'"';
}

// `n` fields, those in `quoted` (1-based ranges) holding "", the others empty.
QStringList felder(int n, std::initializer_list<std::pair<int, int>> quoted)
{
    // Fields start as empty strings, which join() writes as nothing between two semicolons. The
    // ranges include both ends and must lie within 1 to n, so {8, 10} fills the indexes 7 to 9.
    QStringList z(n);
    for (const auto &[von, bis] : quoted) {
        for (int i = von; i <= bis; ++i)
            z[i - 1] = u"\"\""_s;
    }
    return z;
}

QString jjjjmmtt(int datum)
{
    return datumjjjjmmtt(datum);
}

QString zeitstempel()
{
    // Fourteen digits down to the second plus a fixed 000 give the 17 digits of the header field.
    return db::dateTimeOfNumber(jetzt()).toString(u"yyyyMMddhhmmss"_s) + u"000"_s;
}

// The header record, 31 fields in both layouts; they differ in the header version and the
// format versions of the categories.
QString kopf(Art art, const DatevProAuftrag &a, int wjbeginn, const QString &rahmen, int von,
             int bis)
{
    // The ranges count fields from 1, the assignments below index from 0: header field 22 is
    // z[21].
    QStringList z = felder(31, {{8, 10}, {18, 18}, {24, 24}, {30, 31}});
    const bool buchungen = art == Art::Buchungen;
    const bool alt = a.aelteresFormat;
    z[0] = u"\"EXTF\""_s;
    z[1] = alt ? u"510"_s : u"700"_s;
    switch (art) {
    case Art::Buchungen:
        z[2] = u"21"_s;
        z[3] = u"\"Buchungsstapel\""_s;
        z[4] = alt ? u"7"_s : u"13"_s;
        break;
    case Art::Beschriftungen:
        z[2] = u"20"_s;
        z[3] = u"\"Kontenbeschriftungen\""_s;
        z[4] = alt ? u"2"_s : u"3"_s;
        break;
    case Art::DebKred:
        z[2] = u"16"_s;
        z[3] = u"\"Debitoren/Kreditoren\""_s;
        z[4] = alt ? u"4"_s : u"5"_s;
        break;
    }
    z[5] = zeitstempel();
    z[10] = a.beraterNummer.trimmed();
    z[11] = a.mandantenNummer.trimmed();
    z[12] = jjjjmmtt(wjbeginn);
    // The length of general ledger accounts is written as 4 whatever the client's accounts look
    // like.
    z[13] = u"4"_s;
    // Text fields without content still need their quotes, so the files without bookings get ""
    // here. The fields set in the block below are numbers and dates and stay wholly empty there.
    z[16] = buchungen ? text(u"ZELTO Buchungen"_s, 30) : u"\"\""_s;
    z[21] = buchungen ? u"\"EUR\""_s : u"\"\""_s;
    z[26] = buchungen ? text(rahmen, 2) : u"\"\""_s;
    if (buchungen) {
        z[14] = jjjjmmtt(von);
        z[15] = jjjjmmtt(bis);
        z[18] = u"1"_s;
        z[19] = u"0"_s;
        z[20] = u"0"_s;
    }
    return z.join(u';');
}

// The pieces form one string, and a line break in the source may fall inside a heading. A
// semicolon gained or lost would shift the headings against the fields of buchungszeile and make
// buchungsspalten700 rename the wrong ones.
const QString buchungsspalten =
    u"Umsatz (ohne Soll/Haben-Kz);Soll/Haben-Kennzeichen;WKZ Umsatz;Kurs;Basis-Umsatz;WKZ "
    u"Basis-Umsatz;Konto;Gegenkonto (ohne BU-Schlüssel);BU-Schlüssel;Belegdatum;Belegfeld "
    u"1;Belegfeld 2;Skonto;Buchungstext;Postensperre;Diverse Adressnummer;Geschäftspartnerbank;"
    u"Sachverhalt;Zinssperre;Beleglink;Beleginfo - Art 1;Beleginfo - Inhalt 1;Beleginfo - Art "
    u"2;Beleginfo - Inhalt 2;Beleginfo - Art 3;Beleginfo - Inhalt 3;Beleginfo - Art 4;Beleginfo "
    u"- Inhalt 4;Beleginfo - Art 5;Beleginfo - Inhalt 5;Beleginfo - Art 6;Beleginfo - Inhalt "
    u"6;Beleginfo - Art 7;Beleginfo - Inhalt 7;Beleginfo - Art 8;Beleginfo - Inhalt 8;KOST1 - "
    u"Kostenstelle;KOST2 - Kostenstelle;Kost-Menge;EU-Land u. UStID;EU-Steuersatz;Abw. "
    u"Versteuerungsart;Sachverhalt L+L;Funktionsergänzung L+L;BU 49 Hauptfunktionstyp;BU 49 "
    u"Hauptfunktionsnummer;BU 49 Funktionsergänzung;Zusatzinformation - Art 1;Zusatzinformation- "
    u"Inhalt 1;Zusatzinformation - Art 2;Zusatzinformation- Inhalt 2;Zusatzinformation - Art "
    u"3;Zusatzinformation- Inhalt 3;Zusatzinformation - Art 4;Zusatzinformation- Inhalt "
    u"4;Zusatzinformation - Art 5;Zusatzinformation- Inhalt 5;Zusatzinformation - Art "
    u"6;Zusatzinformation- Inhalt 6;Zusatzinformation - Art 7;Zusatzinformation- Inhalt "
    u"7;Zusatzinformation - Art 8;Zusatzinformation- Inhalt 8;Zusatzinformation - Art "
    u"9;Zusatzinformation- Inhalt 9;Zusatzinformation - Art 10;Zusatzinformation- Inhalt "
    u"10;Zusatzinformation - Art 11;Zusatzinformation- Inhalt 11;Zusatzinformation - Art "
    u"12;Zusatzinformation- Inhalt 12;Zusatzinformation - Art 13;Zusatzinformation- Inhalt "
    u"13;Zusatzinformation - Art 14;Zusatzinformation- Inhalt 14;Zusatzinformation - Art "
    u"15;Zusatzinformation- Inhalt 15;Zusatzinformation - Art 16;Zusatzinformation- Inhalt "
    u"16;Zusatzinformation - Art 17;Zusatzinformation- Inhalt 17;Zusatzinformation - Art "
    u"18;Zusatzinformation- Inhalt 18;Zusatzinformation - Art 19;Zusatzinformation- Inhalt "
    u"19;Zusatzinformation - Art 20;Zusatzinformation- Inhalt "
    u"20;Stück;Gewicht;Zahlweise;Forderungsart;Veranlagungsjahr;Zugeordnete "
    u"Fälligkeit;Skontotyp;Auftragsnummer;Buchungstyp;Ust-Schlüssel (Anzahlungen);EU-Land "
    u"(Anzahlungen);Sachverhalt L+L (Anzahlungen);EU-Steuersatz (Anzahlungen);Erlöskonto "
    u"(Anzahlungen);Herkunft-Kz;Leerfeld;KOST-Datum;Mandatsreferenz;Skontosperre;"
    u"Gesellschaftername;Beteiligtennummer;Identifikationsnummer;Zeichnernummer;Postensperre "
    u"bis;Bezeichnung SoBil-Sachverhalt;Kennzeichen SoBil-Buchung;Festschreibung;Leistungsdatum;"
    u"Datum Zuord.Steuerperiode"_s;

// The headings of the current layout: the older 116 with the names DATEV gives them today, and
// nine more columns.
QString buchungsspalten700()
{
    QStringList s = buchungsspalten.split(u';');
    // Numbers are columns counted from 1 in the older layout. The renaming works on positions, so
    // new headings may be added at the end but not in between.
    const std::pair<int, QString> umbenannt[] = {
        {40, u"EU-Land u. UStID (Bestimmung)"_s}, {41, u"EU-Steuersatz (Bestimmung)"_s},
        {97, u"USt-Schlüssel (Anzahlungen)"_s},   {103, u"Buchungs GUID"_s},
        {105, u"SEPA-Mandatsreferenz"_s},         {116, u"Datum Zuord. Steuerperiode"_s}};
    for (const auto &[spalte, name] : umbenannt)
        s[spalte - 1] = name;
    s << u"Fälligkeit"_s << u"Generalumkehr (GU)"_s << u"Steuersatz"_s << u"Land"_s
      << u"Abrechnungsreferenz"_s << u"BVV-Position"_s << u"EU-Land u. UStID (Ursprung)"_s
      << u"EU-Steuersatz (Ursprung)"_s << u"Abw. Skontokonto"_s;
    return s.join(u';');
}

const QString beschriftungsspalten = u"Konto;Kontobeschriftung;SprachId"_s;
// One column more than in the older layout, the long label, which writedatevpro adds to the rows
// under the same condition.
const QString beschriftungsspalten700 =
    u"Konto;Kontenbeschriftung;Sprach-ID;Kontenbeschriftung lang"_s;

// The headings of the debtor/creditor file, 243 in the older layout and 254 in the current one
// (same positions, some renamed, eleven more at the end); the numbered bank blocks 1 to 10
// repeat.
QString debkredspalten(bool alt)
{
    // Gives the eleven headings of one bank block. The two texts go in with a single arg() call,
    // which fills each %1 and the one %2 together. For block 3 the sixth heading is "IBAN3
    // korrekt" in the older layout and "Leerfeld" in the current one.
    const auto bank = [alt](int i) {
        const QString n = QString::number(i);
        return u"Bankleitzahl %1;Bankbezeichnung %1;Bank-Kontonummer %1;Länderkennzeichen %1;"
               u"IBAN-Nr. %1;%2;SWIFT-Code %1;Abw. Kontoinhaber %1;Kennz. "
               u"Hauptbankverb. %1;Bankverb %1 Gültig von;Bankverb %1 Gültig bis"_s.arg(
                   n, alt ? u"IBAN"_s + n + u" korrekt"_s : u"Leerfeld"_s);
    };
    // An element may hold many headings already joined by semicolons, since the list is joined
    // with the same character in the end. This first one covers columns 1 to 40, so bank block 1
    // takes 41 to 51.
    QStringList s{
        u"Konto;Name (Adressattyp Unternehmen);Unternehmensgegenstand;Name (Adressattyp natürl. "
        u"Person);Vorname (Adressattyp natürl. Person);Name (Adressattyp keine "
        u"Angabe);Adressattyp;Kurzbezeichnung;EU-Land;EU-UStID;Anrede;Titel/Akad. "
        u"Grad;Adelstitel;Namensvorsatz;Adressart;Straße;Postfach;Postleitzahl;Ort;Land;"
        u"Versandzusatz;Adresszusatz;Abweichende Anrede;Abw. Zustellbezeichnung 1;Abw. "
        u"Zustellbezeichnung 2;Kennz. Korrespondenzadresse;Adresse Gültig von;Adresse Gültig "
        u"bis;Telefon;Bemerkung (Telefon);Telefon GL;Bemerkung (Telefon GL);E-Mail;Bemerkung "
        u"(E-Mail);Internet;Bemerkung (Internet);Fax;Bemerkung (Fax);Sonstige;Bemerkung "
        u"(Sonstige)"_s};
    for (int i = 1; i <= 5; ++i)
        s << bank(i);
    s << u"Leerfeld;Briefanrede;Grußformel;Kundennummer;Steuernummer;Sprache;Ansprechpartner;"
         u"Vertreter;Sachbearbeiter;Diverse-Konto;Ausgabeziel;Währungssteuerung;Kreditlimit "
         u"(Debitor);Zahlungsbedingung;Fälligkeit in Tagen (Debitor);Skonto in Prozent "
         u"(Debitor);Kreditoren-Ziel 1 Tg.;Kreditoren-Skonto 1 %;Kreditoren-Ziel 2 "
         u"Tg.;Kreditoren-Skonto 2 %;Kreditoren-Ziel 3 Brutto Tg.;Kreditoren-Ziel 4 "
         u"Tg.;Kreditoren-Skonto 4 %;Kreditoren-Ziel 5 Tg.;Kreditoren-Skonto 5 "
         u"%;Mahnung;Kontoauszug;Mahntext 1;Mahntext 2;Mahntext 3;Kontoauszugstext;Mahnlimit "
         u"Betrag;Mahnlimit %;Zinsberechnung;Mahnzinssatz 1;Mahnzinssatz 2;Mahnzinssatz "
         u"3;Lastschrift;Verfahren;Mandantenbank;Zahlungsträger;Indiv. Feld 1;Indiv. Feld "
         u"2;Indiv. Feld 3;Indiv. Feld 4;Indiv. Feld 5;Indiv. Feld 6;Indiv. Feld 7;Indiv. Feld "
         u"8;Indiv. Feld 9;Indiv. Feld 10;Indiv. Feld 11;Indiv. Feld 12;Indiv. Feld 13;Indiv. "
         u"Feld 14;Indiv. Feld 15;Abweichende Anrede (Rechnungsadresse);Adressart "
         u"(Rechnungsadresse);Straße (Rechnungsadresse);Postfach (Rechnungsadresse);Postleitzahl "
         u"(Rechnungsadresse);Ort (Rechnungsadresse);Land (Rechnungsadresse);Versandzusatz "
         u"(Rechnungsadresse);Adresszusatz (Rechnungsadresse);Abw. Zustellbezeichnung 1 "
         u"(Rechnungsadresse);Abw. Zustellbezeichnung 2 (Rechnungsadresse);Adresse Gültig von "
         u"(Rechnungsadresse);Adresse Gültig bis (Rechnungsadresse)"_s;
    for (int i = 6; i <= 10; ++i)
        s << bank(i);
    s << u"Nummer Fremdsystem;Insolvent"_s;
    for (int i = 1; i <= 10; ++i)
        s << (alt ? u"Mandatsreferenz "_s : u"SEPA-Mandatsreferenz "_s) + QString::number(i);
    s << u"Verknüpftes OPOS-Konto;Mahnsperre bis;Lastschriftsperre bis;Zahlungssperre "
         u"bis;Gebührenberechnung;Mahngebühr 1;Mahngebühr 2;Mahngebühr "
         u"3;Pauschalenberechnung;Verzugspauschale 1;Verzugspauschale 2;Verzugspauschale 3"_s;
    if (!alt)
        s << u"Alternativer Suchname;Status;Anschrift manuell geändert (Korrespondenzadresse);"
             u"Anschrift individuell (Korrespondenzadresse);Anschrift manuell geändert "
             u"(Rechnungsadresse);Anschrift individuell (Rechnungsadresse);Fristberechnung bei "
             u"Debitor;Mahnfrist 1;Mahnfrist 2;Mahnfrist 3;Letzte Frist"_s;
    // The renaming is done on the joined text. The semicolons around the search text confine it to
    // whole headings, so "Lastschriftsperre bis" is left alone, and the number of columns does not
    // change.
    QString alles = s.join(u';');
    if (!alt)
        alles.replace(u";Kundennummer;"_s, u";Kunden-/Lief.-Nr.;"_s)
            .replace(u";Lastschrift;Verfahren;"_s, u";Lastschrift;Leerfeld;"_s);
    return alles;
}

// What a run looks up per account and per month, read once.
class Nachschlagen {
public:
    // Both arguments are kept as references and must outlive the object.
    Nachschlagen(datamodule::TD_C1 &c1, const DatevKontenlisten &listen)
        : c1_(c1), listen_(listen), rahmen_(c1.getkrname()),
          listenRahmen_(rahmen_ == u"03"_s || rahmen_ == u"04"_s)
    {}

    struct Konto {
        int ktoart = 0;
        int ustschl = 0;
        bool automatik = false;
        QString ustidnr;
    };

    // The first request for an account asks the data module and stores the answers; later requests
    // for the same number are met from the hash. A change to an account during the run is
    // therefore not seen once it has been looked up.
    const Konto &konto(int nr)
    {
        auto it = konten_.find(nr);
        if (it == konten_.end()) {
            Konto k;
            bool zahlung = false;
            k.ktoart = c1_.getktoart(nr, zahlung);
            k.ustschl = c1_.getktoustschl(nr);
            // For the charts 03 and 04 the supplied account lists decide whether the account is
            // automatic; for other charts the client's own setting does.
            k.automatik = listenRahmen_ ? listen_.istautomatik(nr) : c1_.getDatevAutomat(nr);
            k.ustidnr = c1_.getustidnr(nr);
            it = konten_.insert(nr, k);
        }
        return *it;
    }

    const DatevSaetze &saetze(int datum) { return saetze_(datum); }

    const QString &rahmen() const { return rahmen_; }

private:
    datamodule::TD_C1 &c1_;
    const DatevKontenlisten &listen_;
    QString rahmen_;
    // Computed from rahmen_ in the constructor, so it must stay declared after it: members are
    // initialised in the order of declaration.
    bool listenRahmen_;
    QHash<int, Konto> konten_;
    // Built from c1_, and for the same reason has to stand below it.
    DatevSatzCache saetze_{c1_};
};

// One journal row, filled by position from the query in writedatevpro, so the order of the fields
// must match the order of the selected columns. gepaart also makes such rows for the pairs it
// forms.
struct Zeile {
    int zaehler = 0;
    int datum = 0;
    QString beleg;
    // An account of 0 on one side means that the row has no counter-account of its own.
    int soll = 0;
    int haben = 0;
    // Signed amount before the factor from c1.wf() is applied; a negative one swaps the debit and
    // credit mark in the booking line.
    double brutto = 0;
    // Tax rate as a fraction: 0.19 is written as 19 percent.
    double satz = 0;
    int ustart = 0;
    QString kommentar;
    // Bit flags: 512 marks the first row of a compound booking, 256 a further one, and rows with 4
    // or 8 are not exported.
    int art = 0;
};

// The tax cases that reach DATEV only through a BU key: the intra-EU acquisitions and the
// services and supplies whose tax the recipient owes (§ 13b UStG).
bool brauchtBuSchluessel(int t)
{
    // Values of Ustart. The set does not choose a key; it decides whether a booking left without
    // one gets a note, so a case missing here would go out without that hint.
    static const QSet<int> faelle{16, 17, 18, 58, 59, 39, 53, 54, 55, 56, 73, 74, 76, 79, 80};
    return faelle.contains(t);
}

// Characters DATEV takes in "Belegfeld 1": letters, digits and $ & % * + - / (the open-item
// matching key).
bool belegfeldZulaessig(const QString &beleg)
{
    // An empty document number passes, as the expression allows zero characters.
    static const QRegularExpression erlaubt(u"^[A-Za-z0-9_$&%*+\\-/]*$"_s);
    return erlaubt.match(beleg).hasMatch();
}

// The notes on a row's accounts, empty when DATEV takes both.
QStringList hinweise(const Zeile &z, const DatevKontenlisten &listen, const QString &rahmen)
{
    QStringList h;
    // The tests do not exclude one another, so one account can raise several notes.
    const auto pruefen = [&](const QString &seite, int konto) {
        const QString n = QString::number(konto);
        if (konto > 99999)
            h << seite + n + u" darf höchstens 5-stellig sein."_s;
        if (listen.istreserviert(konto))
            h << seite + n + u" ist im Datev SKR"_s + rahmen +
                     u" für Buchungen geperrt (reserviert)."_s;
        if (listen.istsammelkonto(konto))
            h << seite + n + u" ist im Datev SKR"_s + rahmen +
                     u" für Buchungen geperrt (Sammelkonto)."_s;
    };
    pruefen(u"Sollkonto "_s, z.soll);
    pruefen(u"Habenkonto "_s, z.haben);
    return h;
}

// The block of notes on one journal row.
QStringList notizblock(const Zeile &z, const QString &betrag, const QStringList &h)
{
    QString kommentar = z.kommentar;
    kommentar.replace(u'\r', u' ').replace(u'\n', u' ');
    // List entries become lines of the notes file, which is why line breaks in the comment are
    // turned into blanks first. The three empty entries at the end set the block apart from the
    // next.
    return QStringList{u"ZELTO Buchung Nr. "_s + QString::number(z.zaehler),
                       u"Datum: "_s + datumtext(z.datum) + u" Beleg: "_s + z.beleg.trimmed() +
                           u" Soll: "_s + QString::number(z.soll) + u" Haben: "_s +
                           QString::number(z.haben) + u" Betrag: "_s + betrag + u";"_s +
                           u" Kommentar: "_s + kommentar}
           << h << QString() << QString() << QString();
}

// One booking line (`buchungszeile`) and, when the row raises notes, their block.
QString buchungszeile(datamodule::TD_C1 &c1, Nachschlagen &n, const DatevKontenlisten &listen,
                      const Zeile &z, const DatevProAuftrag &a, QStringList &notizen)
{
    const bool alt = a.aelteresFormat;
    // An account of 0 is replaced by the substitute. Rows for which no substitute is set do not
    // get this far: einzeln turns them away, and the rows from gepaart have both accounts.
    const int k1 = z.soll == 0 ? a.nullsubstitut : z.soll;
    const int k2 = z.haben == 0 ? a.nullsubstitut : z.haben;
    const Nachschlagen::Konto &soll = n.konto(k1);
    const Nachschlagen::Konto &haben = n.konto(k2);
    // An account of kind 2 on the debit side settles the question, even when it is not automatic;
    // the credit side is asked only if the debit account is of another kind.
    const bool automatik = soll.ktoart == 2    ? soll.automatik
                           : haben.ktoart == 2 ? haben.automatik
                                               : false;
    // The rate is classed against the rates for the date of the booking, not those of the day of
    // export.
    const int c = satzklasse(z.satz, n.saetze(z.datum));
    const int bu = buSchluessel(automatik, soll.ustschl, haben.ustschl, z.ustart, c);

    // The ranges list text columns without content, which need "" in the line. Columns left out
    // are either set below or are numbers and dates that stay empty. A column that is newly filled
    // as text can stay in the ranges, as the assignment replaces the quotes.
    QStringList f = felder(alt ? 116 : 125, {{3, 3},
                                             {6, 6},
                                             {12, 12},
                                             {16, 16},
                                             {19, 38},
                                             {42, 42},
                                             {44, 44},
                                             {48, 87},
                                             {91, 91},
                                             {95, 96},
                                             {98, 98},
                                             {102, 103},
                                             {105, 105},
                                             {107, 107},
                                             {109, 110},
                                             {112, 112}});
    if (!alt) {
        // Text columns among the nine that the current layout adds, again counted from 1.
        for (const int i : {118, 120, 121, 123})
            f[i - 1] = u"\"\""_s;
    }
    const double betrag = z.brutto * c1.wf(z.datum);
    // The amount goes out without a sign, and the sign moves into the mark beside it: with a
    // factor of 1, -50 is written as 50 with H, seen from the account in column 7. An amount of 0
    // gets S.
    f[0] = betragkomma(std::abs(betrag));
    f[1] = betrag < 0 ? u"\"H\""_s : u"\"S\""_s;
    f[6] = QString::number(k1);
    f[7] = QString::number(k2);
    f[8] = bu > 0 ? u'"' + QString::number(bu) + u'"' : u"\"\""_s;
    // The first five characters of 31.03.2024 are 31.03, and without the dot 3103. The older
    // layout puts the value in quotes, the current one does not.
    const QString ttmm = datumttmmjjjj(z.datum).left(5).remove(u'.');
    f[9] = alt ? u'"' + ttmm + u'"' : ttmm;
    f[10] = text(z.beleg, 36);
    f[13] = text(z.kommentar, 60);
    // One column serves both accounts: the debit account's VAT number goes first, the credit
    // account's is taken when that one is empty.
    f[39] = text(soll.ustidnr.isEmpty() ? haben.ustidnr : soll.ustidnr, 15);
    // The rate column is filled for this key alone and stays empty for other bookings.
    if (bu == 44)
        f[40] = betragkomma(z.satz * 100);
    f[113] = u"0"_s;

    // The row is passed as it stands in the journal, so the notes name its own accounts and not
    // the substitute for 0.
    QStringList h = hinweise(z, listen, n.rahmen());
    // The test sees the same text that column 11 gets, trimmed and cut to 36, so a character
    // beyond the cut raises no note. The message shows the uncut number.
    if (!belegfeldZulaessig(z.beleg.trimmed().left(36)))
        h << u"Belegfeld 1 \""_s + z.beleg.trimmed() +
                 u"\" enthält Zeichen, die DATEV nicht annimmt (erlaubt sind Buchstaben, "
                 u"Ziffern und $ & % * + - /)."_s;
    // An automatic account brings its own tax, so the note is kept for cases where neither a key
    // nor the account carries it.
    if (bu == 0 && !automatik && brauchtBuSchluessel(z.ustart))
        h << u"Für den Steuerfall %1 zum Satz %2 % ist kein DATEV-BU-Schlüssel bekannt; "
             u"die Steuer muss in DATEV nacherfasst werden."_s.arg(z.ustart)
                 .arg(betragkomma(z.satz * 100));
    if (!h.isEmpty())
        notizen << notizblock(z, f[0], h);
    return f.join(u';');
}

qint64 cent(double betrag)
{
    // Whole cents make the comparisons in gepaart exact. Rounding is needed because a product such
    // as 19.99 * 100 can come out just below 1999, and a plain conversion would lose a cent.
    return std::llround(betrag * 100);
}

// The lines of a compound booking: each part on one side against the part of the other side it
// settles, in the order of the rows; a part larger than the first counterpart is split over the
// following ones. Tax key, rate, counter and text come from the part that carries a tax key (a
// personal or money account's part carries none). Empty when the one-sided rows do not balance.
std::vector<Zeile> gepaart(const std::vector<Zeile> &einseitig)
{
    // One side's share still to be settled. It points into the list given to gepaart, which must
    // stay unchanged until the pairs are made.
    struct Teil {
        const Zeile *z;
        int konto;
        // Open amount in cents, greater than 0 when the part is stored.
        qint64 rest;
    };
    std::vector<Teil> soll;
    std::vector<Teil> haben;
    for (const Zeile &z : einseitig) {
        const int konto = z.soll != 0 ? z.soll : z.haben;
        // Debit counts as positive and credit as negative, so a negative amount changes sides: a
        // debit of -50 becomes a credit of 50 on the same account. A row of 0 joins neither side.
        const qint64 betrag = z.soll != 0 ? cent(z.brutto) : -cent(z.brutto);
        if (betrag > 0)
            soll.push_back({&z, konto, betrag});
        else if (betrag < 0)
            haben.push_back({&z, konto, -betrag});
    }
    std::vector<Zeile> zeilen;
    std::size_t i = 0;
    std::size_t j = 0;
    // A debit of 100 against credits of 60 and 40 gives two lines: the first takes 60 and leaves
    // 40 open on the debit, the second takes the remaining 40. The smaller rest is used up in each
    // round, so at least one index moves on and the loop ends.
    while (i < soll.size() && j < haben.size()) {
        Teil &s = soll[i];
        Teil &h = haben[j];
        const qint64 m = std::min(s.rest, h.rest);
        // The credit part supplies the tax data if it has a tax case and the debit part has none;
        // in the other cases the debit part does.
        const Zeile &steuer = (h.z->ustart != 0 && s.z->ustart == 0) ? *h.z : *s.z;
        Zeile z = steuer;
        z.soll = s.konto;
        z.haben = h.konto;
        z.brutto = double(m) / 100;
        // A tax part without a comment borrows the text of its partner.
        if (z.kommentar.trimmed().isEmpty())
            z.kommentar = (&steuer == s.z ? h.z : s.z)->kommentar;
        zeilen.push_back(z);
        s.rest -= m;
        h.rest -= m;
        if (s.rest == 0)
            ++i;
        if (h.rest == 0)
            ++j;
    }
    // An open rest on either side means the rows do not balance. The pairs made so far are
    // discarded, and the empty result tells the caller to export the rows one by one.
    if (i < soll.size() || j < haben.size())
        return {};
    return zeilen;
}

// The file periods: whole months, one per month, or up to two split at the turn of the year.
std::vector<std::pair<int, int>> dateizeitraeume(int von, int bis, bool monatlich)
{
    std::vector<std::pair<int, int>> p;
    if (monatlich) {
        // Dates are day numbers, so the day after the end of a month is the start of the next.
        // January to March 2024 gives three periods.
        for (int m = von; m <= bis; m = monatsende(m) + 1)
            p.emplace_back(m, monatsende(m));
    } else if (jahrvon(von) == jahrvon(bis)) {
        p.emplace_back(von, bis);
    } else {
        // July 2023 to June 2024 becomes July to December 2023 and January to June 2024.
        p.emplace_back(von, sicheresdatum(jahrvon(von), 12, 31));
        p.emplace_back(sicheresdatum(jahrvon(bis), 1, 1), bis);
    }
    return p;
}

int monatsbeginn(int monat)
{
    // Months are numbered as year * 12 + month. March 2024 is 24291: 24290 / 12 is 2024 with a
    // rest of 2, hence month 3. Without the - 1, December would fall into the following year.
    return sicheresdatum((monat - 1) / 12, (monat - 1) % 12 + 1, 1);
}

struct Stammkonto {
    int nr = 0;
    QString bezeichnung;
    QString data;
    QString ustidnr;
    int landstatus = 0;
};

// The accounts of `arten` whose four turnover figures over `von`..`bis` are not all 0.
QList<Stammkonto> bewegteKonten(datamodule::TD_C1 &c1, const QString &arten, int von, int bis)
{
    // The kinds go into the statement as text and not as a parameter, because they form a list;
    // callers must pass fixed numbers such as "1, 2".
    db::Query q(c1.books(), u"SELECT Ktonr, Bezeichnung, Data, Ustidnr, Landstatus FROM K"
                            u" WHERE Ktoart IN ("_s +
                                arten + u") ORDER BY Ktonr"_s);
    q.open();
    QList<Stammkonto> alle;
    QList<int> nummern;
    for (; !q.eof(); q.next()) {
        alle << Stammkonto{q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(),
                           q.field(3).asString(), q.field(4).asInteger()};
        nummern << alle.last().nr;
    }
    // The figures of the accounts are fetched in one call after the query has been read to its
    // end.
    const QHash<int, datamodule::Umsatzzahlen> zahlen =
        c1.getumsdatenliste(nummern, von, bis, true);
    QList<Stammkonto> bewegt;
    for (const Stammkonto &k : alle) {
        const datamodule::Umsatzzahlen u = zahlen.value(k.nr);
        // Absolute values are added so that figures of opposite sign, such as 100 and -100, do not
        // cancel and hide an account that has moved. The comparison goes through betraggleich
        // because the sums are floating-point numbers.
        if (!betraggleich(std::abs(u.anfangssaldo) + std::abs(u.sollumsatz) +
                              std::abs(u.habenumsatz) + std::abs(u.endsaldo),
                          0))
            bewegt << k;
    }
    return bewegt;
}

// Status 2 passes the whole number on, 1 and 4 just its first two characters, and other values
// nothing. debkredzeile then fills both VAT columns, the country column alone, or neither.
QString umsatzsteuerId(const QString &ustidnr, int landstatus)
{
    if (landstatus == 2)
        return ustidnr;
    if (landstatus == 1 || landstatus == 4)
        return ustidnr.left(2);
    return {};
}

QString debkredzeile(int konto, const QString &data, const QString &ustid, bool alt)
{
    // As in buchungszeile, the ranges name text columns that get "" when nothing else is set,
    // counted from 1, with two column totals for the two layouts.
    QStringList f = felder(alt ? 243 : 254,
                           {{3, 3},     {6, 6},     {8, 8},     {11, 14},   {17, 17},   {20, 25},
                            {30, 32},   {34, 36},   {38, 40},   {44, 44},   {46, 46},   {48, 48},
                            {52, 60},   {63, 71},   {74, 82},   {85, 93},   {96, 100},  {102, 104},
                            {107, 107}, {133, 134}, {136, 162}, {165, 173}, {176, 184}, {187, 195},
                            {198, 206}, {209, 217}, {220, 220}, {222, 231}});
    const AddressRecord a = adresselesen(data);
    // A missing or non-numeric salutation gives 0 and is treated like 1, as a company.
    const int anrede = a.salutation.toInt();
    const bool firma = anrede == 0 || anrede == 1;
    f[0] = QString::number(konto);
    if (firma) {
        // With an empty second name the joining blank is left at the end, and text() trims it
        // away.
        f[1] = text(a.name1.trimmed() + u' ' + a.name2.trimmed(), 50);
    } else {
        f[3] = text(a.name1, 30);
        f[4] = text(a.name2, 30);
    }
    f[6] = firma ? u"\"2\""_s : u"\"1\""_s;
    // DE123456789 is split into DE and 123456789. If just the country was passed in, the second
    // field is an empty quoted text.
    f[8] = text(ustid.left(2), 2);
    f[9] = text(ustid.mid(2, 13), 13);
    f[14] = u"\"STR\""_s;
    f[15] = text(a.street, 36);
    // The town field is read as a postcode in the first five characters followed by the name:
    // "20095 Hamburg" gives 20095 and, once trimmed, Hamburg.
    f[17] = text(a.town.left(5), 10);
    f[18] = text(a.town.mid(5, 40).trimmed(), 30);
    f[28] = text(a.phone, 60);
    f[32] = text(a.email, 60);
    f[36] = text(a.fax, 60);
    f[40] = text(a.bankCode, 8);
    f[41] = text(a.bankName, 30);
    f[42] = text(a.accountNumber, 10);
    f[44] = text(a.iban, 34);
    f[46] = text(a.bic, 11);
    f[48] = u"\"0\""_s;
    // Further text columns of the current layout, beyond the 243 of the older one.
    if (!alt) {
        for (const int i : {244, 247, 249})
            f[i - 1] = u"\"\""_s;
    }
    return f.join(u';');
}

} // namespace

DatevProErgebnis writedatevpro(datamodule::TD_C1 &c1, const DatevKontenlisten &listen,
                               const DatevProAuftrag &a)
{
    DatevProErgebnis e;
    // The order names months, the queries and headers need days: the first day of the start month
    // to the last day of the end month.
    const int von = monatsbeginn(a.startMonat);
    const int bis = monatsende(monatsbeginn(a.endeMonat));
    int wjbeginn = int(c1.getwjstart());
    // The stored start of the fiscal year may lie after the exported period. It is moved back a
    // year at a time until it no longer does: 1 July 2024 becomes 1 July 2023 for an export from
    // January 2024.
    while (wjbeginn > von)
        wjbeginn = sicheresdatum(jahrvon(wjbeginn) - 1, monatvon(wjbeginn), 1);

    // Created once for the run, so accounts looked up for one period need not be read again for
    // the next.
    Nachschlagen n(c1, listen);
    // A file is put in place once complete; after a failure the later files are dropped.
    const auto schreiben = [&](const QString &name, DatevDateiStrom &strom) {
        // After a failure the remaining streams are not completed, and the first error is the one
        // that is returned.
        if (e.fehler)
            return;
        e.fehler = strom.abschliessen();
        if (!e.fehler)
            e.dateien << name;
    };
    const auto schreibenZeilen = [&](const QString &name, const QStringList &zeilen) {
        DatevDateiStrom strom(a.ordner + u'/' + name);
        for (const QString &z : zeilen)
            strom.zeile(z);
        schreiben(name, strom);
    };

    QStringList notizen;
    for (const auto &[dvon, dbis] : dateizeitraeume(von, bis, a.monatlich)) {
        // The booking lines go to the file as they are made.
        const QString name = u"EXTF_Buchungen_"_s + jjjjmmtt(dvon).left(6) + u'_' +
                             jjjjmmtt(dbis).left(6) + u".csv"_s;
        DatevDateiStrom zeilen(a.ordner + u'/' + name);
        zeilen.zeile(kopf(Art::Buchungen, a, wjbeginn, n.rahmen(), dvon, dbis));
        zeilen.zeile(a.aelteresFormat ? buchungsspalten : buchungsspalten700());
        // COALESCE keeps rows whose Art is null, which a bare comparison would drop. The order by
        // Zaehler matters as well, since a compound booking is recognised by rows that follow one
        // another.
        db::Query q(c1.books(),
                    u"SELECT Zaehler, Belegdatum, Beleg, Soll, Haben, Bruttobetrag, Ustsatz,"
                    u" Ustart, Kommentar, Art FROM J WHERE COALESCE(Art, 0) <> 1024"
                    u" AND Belegdatum BETWEEN :von AND :bis ORDER BY Zaehler"_s);
        q.setParam(u"von"_s, dvon);
        q.setParam(u"bis"_s, dbis);
        q.open();
        // The rows of a period are held in memory because the grouping below has to look ahead.
        std::vector<Zeile> alle;
        for (; !q.eof(); q.next()) {
            const Zeile z{q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asString(),
                          q.field(3).asInteger(), q.field(4).asInteger(), q.field(5).asFloat(),
                          q.field(6).asFloat(),   q.field(7).asInteger(), q.field(8).asString(),
                          q.field(9).asInteger()};
            // These rows are left out without a note, and before the grouping, so they neither
            // join a compound booking nor cut it in two.
            if (z.soll == 9000 || z.haben == 9000 || (z.art & (4 | 8)) != 0)
                continue;
            alle.push_back(z);
        }
        const auto einzeln = [&](const Zeile &z) {
            // A row without a counter-account can be written only with a substitute for 0. Without
            // one it is counted and noted, so that the user learns what is missing from the file.
            if ((z.soll == 0 || z.haben == 0) && a.nullsubstitut == 0) {
                ++e.nichtGeschrieben;
                notizen << notizblock(
                    z, betragkomma(std::abs(z.brutto * c1.wf(z.datum))),
                    {u"Die Buchung hat kein Gegenkonto und wurde nicht exportiert; ein Konto "
                     u"unter \"Konto \"0\" ersetzen durch Kto-Nr.\" nimmt sie auf."_s});
                return;
            }
            zeilen.zeile(buchungszeile(c1, n, listen, z, a, notizen));
        };
        for (std::size_t i = 0; i < alle.size();) {
            // A compound booking: its first row and the further rows that follow it.
            std::size_t ende = i + 1;
            // The group runs on while rows carry 256 and stops at the next 512, so two compound
            // bookings in succession stay apart. A row without 512 forms a group of its own.
            if (alle[i].art & 512) {
                while (ende < alle.size() && (alle[ende].art & 256) && !(alle[ende].art & 512))
                    ++ende;
            }
            std::vector<Zeile> einseitig;
            for (std::size_t k = i; k < ende; ++k) {
                // The comparison holds when exactly one of the two accounts is 0. Rows of the
                // group with both accounts set need no partner.
                if (ende - i > 1 && (alle[k].soll == 0) != (alle[k].haben == 0))
                    einseitig.push_back(alle[k]);
            }
            // The result is empty when there was nothing to pair or when the sides do not balance;
            // both cases are handled alike below.
            const std::vector<Zeile> paare = gepaart(einseitig);
            for (std::size_t k = i; k < ende; ++k) {
                const bool einseitigeZeile =
                    ende - i > 1 && (alle[k].soll == 0) != (alle[k].haben == 0);
                // Complete rows go out singly in either case. One-sided rows do so only when
                // pairing failed, as otherwise they would be exported twice, here and as pairs.
                if (!einseitigeZeile || paare.empty())
                    einzeln(alle[k]);
            }
            for (const Zeile &z : paare)
                zeilen.zeile(buchungszeile(c1, n, listen, z, a, notizen));
            i = ende;
        }
        // The file is completed only after its last line, and is listed in the result if that
        // succeeds.
        schreiben(name, zeilen);
    }
    // One notes file covers the whole run, across the booking files, and is not made when there is
    // nothing to report.
    if (!notizen.isEmpty())
        schreibenZeilen(u"Fehlerhinweise.txt"_s, notizen);

    if (a.kontenbeschriftungen) {
        QStringList zeilen{kopf(Art::Beschriftungen, a, wjbeginn, n.rahmen(), von, bis),
                           a.aelteresFormat ? beschriftungsspalten : beschriftungsspalten700};
        // The label files cover the whole export period even when the bookings are split. In the
        // current layout the name is written twice, cut to 40 and to 300 characters.
        for (const Stammkonto &k : bewegteKonten(c1, u"1, 2"_s, von, bis))
            zeilen << QString::number(k.nr) + u';' + text(k.bezeichnung, 40) + u";\"de-DE\""_s +
                          (a.aelteresFormat ? QString() : u';' + text(k.bezeichnung, 300));
        schreibenZeilen(u"EXTF_Sachkontobeschriftungen.csv"_s, zeilen);
    }
    if (a.debitorenKreditoren) {
        QStringList zeilen{kopf(Art::DebKred, a, wjbeginn, n.rahmen(), von, bis),
                           debkredspalten(a.aelteresFormat)};
        // Columns come from two sources: the VAT number and country status from the account row,
        // the address and bank details from its Data field.
        for (const Stammkonto &k : bewegteKonten(c1, u"3, 4"_s, von, bis))
            zeilen << debkredzeile(k.nr, k.data, umsatzsteuerId(k.ustidnr, k.landstatus),
                                   a.aelteresFormat);
        schreibenZeilen(u"EXTF_Stammdaten-Deb-Kred.csv"_s, zeilen);
    }
    return e;
}

} // namespace zelto::exchange
