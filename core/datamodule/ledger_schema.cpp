// Table layouts of the client databases (see ledger_schema.h).

#include "core/datamodule/ledger_schema.h"
#include "platform/db/field_shorthand.h"

namespace zelto::datamodule::schema {

using namespace Qt::Literals::StringLiterals;
using db::FieldDef;
using db::FieldType;
using namespace db::fields;
using db::IndexDef;
using db::IndexOption;
using db::TableDef;

namespace {

// Tables with this flag pair hold one row per key value, so a writer has to update an existing row
// instead of adding a second one.
constexpr int primaryUnique = IndexOption::Primary | IndexOption::Unique;
// Asks for the primary key without the Unique flag. Code that needs one row per key in such a
// table cannot rely on this layout for it.
constexpr int primary = int(IndexOption::Primary);
constexpr int caseInsensitive = int(IndexOption::CaseInsensitive);

// J and JNEU are both built here, so their columns and indexes cannot drift apart. A change to
// this list changes both tables.
TableDef journal(const QString &name)
{
    // Zaehler alone identifies a row. NachDatum appends it to the date, which lets many rows share
    // a day while the index stays unique and gives them a fixed order within that day.
    return {name,
            {f(u"Zaehler"_s, Int), f(u"Belegdatum"_s, Date), f(u"Buchungsdatum"_s, Date),
             str(u"Beleg"_s, 6), f(u"Soll"_s, Int), f(u"Haben"_s, Int), f(u"Nettobetrag"_s, Float),
             f(u"Bruttobetrag"_s, Float), f(u"Ustsatz"_s, Float), f(u"Ustart"_s, Small),
             f(u"UStSollkonto"_s, Int), f(u"USthabenkonto"_s, Int), f(u"Steuerbetrag"_s, Float),
             str(u"Erfolgsrechnung"_s, 60), f(u"Art"_s, Small), str(u"Kommentar"_s, 80),
             f(u"Bmih"_s, Small), f(u"Data"_s, Memo)},
            {{u"idxPrimaryKey"_s, u"Zaehler"_s, primaryUnique},
             {u"NachDatum"_s, u"Belegdatum;Zaehler"_s, int(IndexOption::Unique)},
             // The rows of one account (account sheets and their prints and exports), found on
             // either side or as either tax account.
             {u"JSoll"_s, u"Soll"_s, 0},
             {u"JHaben"_s, u"Haben"_s, 0},
             {u"JUStSoll"_s, u"UStSollkonto"_s, 0},
             {u"JUStHaben"_s, u"USthabenkonto"_s, 0}}};
}

} // namespace

// Like the other table functions below, this builds its layout on the first call and then returns
// the same object. The reference stays valid until the program ends, and no layout depends on the
// initialization order of another source file.
const TableDef &J()
{
    static const TableDef def = journal(u"J"_s);
    return def;
}

const TableDef &JNEU()
{
    static const TableDef def = journal(u"JNEU"_s);
    return def;
}

// Kept apart from K() so that these columns can also be had on their own. Unlike the table
// functions it returns a new list on each call.
QList<FieldDef> kEBilanzFields()
{
    // The three strings are as wide as NewAkt, NewPass and NewBP in Rahmen, so a value from there
    // fits without being cut. Widen them together.
    return {str(u"NewAktivbilpos"_s, 10), str(u"NewPassivbilpos"_s, 10), str(u"NewBilpos"_s, 10),
            f(u"BilposFlag"_s, Int)};
}

// Refers to NewBilpos, so a table needs the columns of kEBilanzFields() before it can take this
// index. Ktonr as the second part sorts the accounts that share a position.
IndexDef kEBilanzIndex()
{
    return {u"KNewbilpos"_s, u"NewBilpos;Ktonr"_s, caseInsensitive};
}

const TableDef &K()
{
    // The layout is put together in steps inside a lambda that is called at once, which lets the
    // finished object be const.
    static const TableDef def = [] {
        // Ebwert holds the opening value and Saldo the balance including it: posting an opening
        // value of 10000 raises both by 10000. Of the indexes only the one on Ktonr is unique, so
        // accounts may share a matchcode or a position.
        TableDef t{u"K"_s,
                   {f(u"Ktonr"_s, Int),
                    f(u"Ktoart"_s, Small),
                    f(u"Aktivbilpos"_s, Int),
                    f(u"Abp"_s, Small),
                    f(u"Passivbilpos"_s, Int),
                    f(u"Pbp"_s, Small),
                    f(u"Vkto"_s, Int),
                    f(u"Isvkto"_s, Small),
                    f(u"Ustart"_s, Small),
                    f(u"Ustvorgabe"_s, Small),
                    f(u"Landstatus"_s, Small),
                    f(u"Ustidnr"_s, Memo),
                    f(u"Abzugsverfahren"_s, Small),
                    f(u"Barzahlung"_s, Bool),
                    f(u"Zahlung"_s, Bool),
                    f(u"Vstanzahlung"_s, Bool),
                    f(u"Ustanzahlung"_s, Bool),
                    f(u"Anlage"_s, Bool),
                    f(u"Klasse"_s, Small),
                    f(u"Xwert"_s, Small),
                    f(u"Ywert"_s, Small),
                    f(u"Erstebuchung"_s, Date),
                    f(u"Letztebuchung"_s, Date),
                    f(u"Ebwert"_s, Float),
                    f(u"Saldo"_s, Float),
                    str(u"Matchcode"_s, 20),
                    f(u"Bezeichnung"_s, Memo),
                    str(u"Datev"_s, 3),
                    f(u"Data"_s, Memo),
                    f(u"Kostenstelle"_s, Memo),
                    f(u"Kalkulation"_s, Small),
                    f(u"Aanfang"_s, Float),
                    f(u"Asoll"_s, Float),
                    f(u"Ahaben"_s, Float),
                    f(u"Aende"_s, Float),
                    f(u"Bilpos"_s, Int)},
                   {{u"idxPrimaryKey"_s, u"Ktonr"_s, primaryUnique},
                    {u"Kmatchcode"_s, u"Matchcode"_s, caseInsensitive},
                    {u"Kbilpos"_s, u"Bilpos;Ktonr"_s, caseInsensitive}}};
        // The extra columns go behind Bilpos, at the end of the table. Code that reads fields by
        // position depends on that order.
        t.fields += kEBilanzFields();
        t.indexes += kEBilanzIndex();
        return t;
    }();
    return def;
}

// One row holds the sums of one account in one month, such as 1200, 2025, 3. Ktonr leads the key,
// so all months of an account lie together in order of time. A month without turnover needs no
// row.
const TableDef &KUMSATZ()
{
    // Soll and Haben take amounts without a sign for ordinary bookings. Abschluss is signed: a
    // closing entry of 500 gives +500 on the debit account and -500 on the credit account.
    static const TableDef def{u"KUMSATZ"_s,
                              {f(u"Ktonr"_s, Int), f(u"Jahr"_s, Small), f(u"Monat"_s, Small),
                               f(u"Soll"_s, Float), f(u"Haben"_s, Float), f(u"Abschluss"_s, Float)},
                              {{u"idxPrimaryKey"_s, u"Ktonr;Jahr;Monat"_s, primaryUnique}}};
    return def;
}

// Verzug belongs to the key, so one invoice can have several items with different due dates, for
// instance 45000 and 45001 for invoice 17. A search by customer and invoice alone may therefore
// find more than one row.
const TableDef &OP()
{
    // Offen is positive for a debit and negative for a credit. Items of the running account carry
    // -1 in both Re and bunr; otherwise posting stores the counter of the journal row in bunr.
    static const TableDef def{u"OP"_s,
                              {f(u"Kunde"_s, Int), f(u"Re"_s, Int), f(u"Verzug"_s, Date),
                               f(u"Offen"_s, Float), str(u"Ref"_s, 30), f(u"bunr"_s, Int)},
                              {{u"idxPrimaryKey"_s, u"Kunde;Re;Verzug"_s, primaryUnique},
                               {u"OPOffen"_s, u"Kunde;Offen"_s, 0}}};
    return def;
}

// The key has no due date, so one row stands for an invoice of a customer however many items OP
// holds for it. Re comes first here, which is why a search by customer needs the index Ku.
const TableDef &MAHN()
{
    // Column names such as 1Mdat begin with a digit and have to be quoted in SQL text.
    static const TableDef def{u"MAHN"_s,
                              {f(u"Re"_s, Int), f(u"Kunde"_s, Int), f(u"Verzug"_s, Date),
                               f(u"Edat"_s, Date), f(u"Ebetr"_s, Float), f(u"Eform"_s, Small),
                               f(u"1Mdat"_s, Date), f(u"1Mbetr"_s, Float), f(u"1Mform"_s, Small),
                               f(u"2Mdat"_s, Date), f(u"2Mbetr"_s, Float), f(u"2Mform"_s, Small),
                               f(u"MBdat"_s, Date), f(u"MBbetr"_s, Float), f(u"Erledigt"_s, Bool),
                               f(u"Faellig"_s, Bool), f(u"Z"_s, Int)},
                              {{u"idxPrimaryKey"_s, u"Re;Kunde"_s, primaryUnique},
                               {u"Ku"_s, u"Kunde"_s, caseInsensitive}}};
    return def;
}

// `IBAN` holds the longest IBAN of the registry (34), `MRef` the status letter and a mandate
// reference of 35 characters: a cut IBAN or reference would name another account or mandate.
const TableDef &DTA()
{
    // BLZ and BIC are as wide as in IBK, so a BIC looked up there fits here. Nummer, Faellig and
    // Referenz form the key without the Unique flag.
    static const TableDef def{u"DTA"_s,
                              {f(u"Nummer"_s, Int), f(u"Referenz"_s, Int), f(u"PN"_s, Int),
                               str(u"Inhaber"_s, 40), str(u"Konto"_s, 10), str(u"BLZ"_s, 8),
                               f(u"Betrag"_s, Float), str(u"Verwendung"_s, 40), f(u"FiBu"_s, Int),
                               str(u"IBAN"_s, 34), str(u"BIC"_s, 11), str(u"MRef"_s, 36),
                               f(u"Faellig"_s, Date), f(u"Unterschrift"_s, Date)},
                              {{u"idxPrimaryKey"_s, u"Nummer;Faellig;Referenz"_s, primary}}};
    return def;
}

const TableDef &ktoblatt()
{
    // Beleg, Kommentar and Erfolgsrechnung have the widths of the journal columns of the same
    // names: 6, 80 and 60. Widen them in both places, or a longer journal text no longer fits
    // here. ZUS lets several rows share a date and number.
    static const TableDef def{
        u"ktoblatt"_s,
        {f(u"Datum"_s, Date), f(u"Nummer"_s, Int), f(u"ZUS"_s, Small), str(u"Beleg"_s, 6),
         str(u"Kommentar"_s, 80), str(u"Gegenkonto"_s, 13), str(u"Erfolgsrechnung"_s, 60),
         f(u"USt"_s, Float), f(u"Soll"_s, Float), f(u"Haben"_s, Float), f(u"Saldo"_s, Float)},
        {{u"idxPrimaryKey"_s, u"Datum;Nummer;ZUS"_s, primaryUnique}}};
    return def;
}

const TableDef &DKZiTi()
{
    // The automatic number at the end of the key allows two rows for the same account on the same
    // date.
    static const TableDef def{u"DKZiTi"_s,
                              {f(u"Ktonr"_s, Int), f(u"Termin"_s, Date),
                               f(u"IndexDummy"_s, AutoInc), f(u"Auszahlung"_s, Float),
                               f(u"Tilgung"_s, Float), f(u"Zinsen"_s, Float),
                               f(u"Restsumme"_s, Float)},
                              {{u"idxPrimaryKey"_s, u"KtoNr;Termin;IndexDummy"_s, primaryUnique}}};
    return def;
}

const TableDef &BILDAT()
{
    static const TableDef def = [] {
        // Aktuell is 1 while the stored figures of a month hold. Posting a journal row in normal
        // mode sets it to 0 for that month and the later ones, provided the month has a row.
        TableDef t{u"BILDAT"_s,
                   {f(u"Jahr"_s, Small), f(u"Monat"_s, Small), f(u"Aktuell"_s, Small)},
                   {{u"idxPrimaryKey"_s, u"Jahr;Monat"_s, primaryUnique}}};
        // Both ends count, so this adds 81 columns, P00 to P80. Padding to two digits turns 7 into
        // P07 and keeps the names in numeric order when sorted as text; from 100 on that would no
        // longer hold.
        for (int i = 0; i <= 80; ++i)
            t.fields.append(f(u"P"_s + QString::number(i).rightJustified(2, u'0'), Float));
        return t;
    }();
    return def;
}

const TableDef &FATexte()
{
    // Lfd is assigned automatically and closes the key, so several texts may share Art and Datum.
    // Beleg is a memo here, not the short document number of the journal.
    static const TableDef def{u"FATexte"_s,
                              {f(u"Art"_s, Int), f(u"Datum"_s, Date), f(u"Lfd"_s, AutoInc),
                               str(u"Name"_s, 40), f(u"BelegArt"_s, Int), f(u"Beleg"_s, Memo)},
                              {{u"idxPrimaryKey"_s, u"Art;Datum;Lfd"_s, primaryUnique}}};
    return def;
}

const TableDef &USTBMKTN()
{
    // Konto is the key, so an account has at most one Schl. The way back, from a Schl to its
    // accounts, goes through the second index and may give many rows.
    static const TableDef def{u"USTBMKTN"_s,
                              {f(u"Konto"_s, Int), f(u"Schl"_s, Small)},
                              {{u"idxPrimaryKey"_s, u"Konto"_s, primaryUnique},
                               {u"nachSchl"_s, u"Schl"_s, caseInsensitive}}};
    return def;
}

const TableDef &ustsaktn()
{
    // Each pair of Satzindex and Fall leads to one Konto. The key helps only when Satzindex is
    // known, so Konto and Fall have indexes of their own.
    static const TableDef def{u"ustsaktn"_s,
                              {f(u"Satzindex"_s, Int), f(u"Fall"_s, Small), f(u"Konto"_s, Int)},
                              {{u"idxPrimaryKey"_s, u"Satzindex;Fall"_s, primaryUnique},
                               {u"KONTO_"_s, u"Konto"_s, caseInsensitive},
                               {u"Fall_"_s, u"Fall"_s, caseInsensitive}}};
    return def;
}

const TableDef &BM()
{
    // The name itself is the key, so renaming an entry changes its key, and two entries cannot
    // share a name.
    static const TableDef def{u"BM"_s,
                              {str(u"BMName"_s, 80), str(u"BMShortCut"_s, 1),
                               f(u"BMBuchungen"_s, Memo), f(u"BMausgefuehrt"_s, Memo)},
                              {{u"idxPrimaryKey"_s, u"BMName"_s, primaryUnique}}};
    return def;
}

const TableDef &abschtab()
{
    static const TableDef def{u"abschtab"_s,
                              {str(u"Bez"_s, 100), f(u"NDauer"_s, Int), f(u"Proz"_s, Float)},
                              {{u"idxPrimaryKey"_s, u"Bez"_s, primary}}};
    return def;
}

const TableDef &BIL()
{
    // Bilpos is an integer here, as are Bilpos, Aktivbilpos and Passivbilpos in K, so they can be
    // compared directly. The string positions in K do not fit this table.
    static const TableDef def{u"BIL"_s,
                              {f(u"Bilpos"_s, Int), f(u"Standard"_s, Small), f(u"ZARirur"_s, Small),
                               f(u"KR08"_s, Small), f(u"StehtUnter"_s, Int), f(u"Ebene"_s, Small),
                               f(u"Darstellung"_s, Small), f(u"Anlagenspiegel"_s, Bool),
                               f(u"Fristen"_s, Bool), f(u"Detailausweis"_s, Bool),
                               str(u"Kurz"_s, 20), str(u"Text"_s, 150), f(u"Textstaerke"_s, Small),
                               f(u"Vergleich"_s, Float), f(u"Summe"_s, Float), f(u"F1"_s, Float),
                               f(u"F2"_s, Float), f(u"F3"_s, Float), f(u"Benutzt"_s, Small)},
                              {{u"idxPrimaryKey"_s, u"Bilpos"_s, primary}}};
    return def;
}

const TableDef &Laender()
{
    // KFZ is the key, while EUkennung has no index, so a search by that code has to go through the
    // rows.
    static const TableDef def{u"Laender"_s,
                              {str(u"KFZ"_s, 3), str(u"Land"_s, 30), f(u"Status"_s, Small),
                               str(u"Waehrung"_s, 15), str(u"Waehrungskuerzel"_s, 5),
                               str(u"SozKennziffer"_s, 3), str(u"Vorwahl"_s, 5),
                               str(u"EUkennung"_s, 2), f(u"MWStSatz"_s, Float)},
                              {{u"idxPrimaryKey"_s, u"KFZ"_s, primary}}};
    return def;
}

const TableDef &Rahmen()
{
    // Five columns make up the key, so the same Nr may occur again within one KR and Art with
    // another Text or Akt. A search by number has to allow for several hits.
    static const TableDef def{
        u"Rahmen"_s,
        {f(u"KR"_s, Small),    f(u"Art"_s, Small),    f(u"Nr"_s, Int),    str(u"Text"_s, 100),
         f(u"Akt"_s, Int),     f(u"ABP"_s, Int),      f(u"Pass"_s, Int),  f(u"PBP"_s, Int),
         f(u"BP"_s, Int),      f(u"Klasse"_s, Int),   f(u"Ust"_s, Small), f(u"VG"_s, Int),
         f(u"GF1"_s, Bool),    f(u"GF2"_s, Bool),     f(u"GF3"_s, Bool),  f(u"GF4"_s, Bool),
         str(u"DATEV"_s, 3),   f(u"Kalk"_s, Small),   f(u"EA"_s, Int),    str(u"NewBP"_s, 10),
         str(u"NewAkt"_s, 10), str(u"NewPass"_s, 10), f(u"BPFlag"_s, Int)},
        {{u"idxPrimaryKey"_s, u"KR;Art;Nr;Text;Akt"_s, primary}}};
    return def;
}

const TableDef &Taxonomie()
{
    // BilPos and Name are written out in full to set their fourth value to true. StehtUnter and
    // AlternativeBilpos have the same width of 12 as BilPos, so a complete position fits. The key
    // includes Taxoversions, so a position can appear again with another value there.
    static const TableDef def{u"Taxonomie"_s,
                              {{u"BilPos"_s, FieldType::String, 12, true},
                               f(u"Standard"_s, Int),
                               f(u"KR08"_s, Int),
                               f(u"alteBilpos"_s, Int),
                               {u"Name"_s, FieldType::String, 127, true},
                               f(u"balance"_s, Int),
                               f(u"nillable"_s, Bool),
                               f(u"Weight"_s, Int),
                               str(u"StehtUnter"_s, 12),
                               f(u"Ebene"_s, Int),
                               f(u"Darstellung"_s, Int),
                               f(u"standardDe"_s, Memo),
                               f(u"terseDe"_s, Memo),
                               f(u"fiscalRequirement"_s, Int),
                               f(u"BpFlag"_s, Int),
                               f(u"Vergleich"_s, Float),
                               f(u"Summe"_s, Float),
                               f(u"Verbund"_s, Float),
                               f(u"VerglVerbund"_s, Float),
                               f(u"Gesellschafter"_s, Float),
                               f(u"VerglGesellschafter"_s, Float),
                               f(u"F1"_s, Float),
                               f(u"VerglF1"_s, Float),
                               f(u"F2"_s, Float),
                               f(u"VerglF2"_s, Float),
                               f(u"Taxoversions"_s, Int),
                               str(u"AlternativeBilpos"_s, 12)},
                              {{u"idxPrimaryKey"_s, u"Bilpos;Taxoversions"_s, primary}}};
    return def;
}

const TableDef &Unternehmensangaben()
{
    // Taxoversion is an ordinary column here and, unlike in Taxonomie, no part of the key.
    // AlternativeNr is as wide as Nr and can hold any number of this table.
    static const TableDef def{u"Unternehmensangaben"_s,
                              {{u"Nr"_s, FieldType::String, 4, true},
                               str(u"XMLTag"_s, 255),
                               f(u"Lvl"_s, Int),
                               f(u"TextDe"_s, Memo),
                               f(u"Req"_s, Int),
                               f(u"BpFlag"_s, Int),
                               f(u"Taxoversion"_s, Int),
                               str(u"AlternativeNr"_s, 4)},
                              {{u"idxPrimaryKey"_s, u"Nr"_s, primary}}};
    return def;
}

const TableDef &ustcases()
{
    // One column name contains an umlaut. The source has to be compiled as UTF-8, and SQL text
    // must spell the name the same way, or the column is not found.
    static const TableDef def{u"ustcases"_s,
                              {f(u"Schl"_s, Small), str(u"UStFall"_s, 80), f(u"Satz"_s, Small),
                               f(u"UStKonto"_s, Int), f(u"Erläuterung"_s, Memo), f(u"Nr"_s, Small)},
                              {{u"idxPrimaryKey"_s, u"Schl"_s, primary}, {u"Nr_"_s, u"Nr"_s, 0}}};
    return def;
}

const TableDef &USTST()
{
    // The date in the key lets one Art keep several rates over time, sorted so that the last row
    // up to a given day is easy to find.
    static const TableDef def{
        u"USTST"_s,
        {f(u"Art"_s, Small), f(u"Ab"_s, Date), f(u"Satz"_s, Float), f(u"Schl"_s, Int)},
        {{u"idxPrimaryKey"_s, u"Art;Ab"_s, primary}}};
    return def;
}

const TableDef &IBK()
{
    // BLZ is unique, so a bank code leads to one BIC at most. The same BIC may stand behind
    // several codes.
    static const TableDef def{u"IBK"_s,
                              {str(u"BLZ"_s, 8), str(u"BIC"_s, 11)},
                              {{u"idxPrimaryKey"_s, u"BLZ"_s, primaryUnique}}};
    return def;
}

const TableDef &EMD()
{
    // The short text is part of the key, so changing it gives the row another key; the memo and
    // the picture can change freely.
    static const TableDef def{u"EMD"_s,
                              {f(u"Art"_s, Int), f(u"ab"_s, Date), str(u"texta"_s, 40),
                               f(u"textb"_s, Memo), str(u"descr"_s, 40), f(u"werta"_s, Float),
                               f(u"bild"_s, FieldType::Graphic)},
                              {{u"idxPrimaryKey"_s, u"Art;Ab;Texta"_s, primaryUnique}}};
    return def;
}

const TableDef &EUD()
{
    // Has the columns of EMD without the amount and the picture. texta holds only 20 characters
    // against 40 there, so a text from EMD may be too long for this table.
    static const TableDef def{u"EUD"_s,
                              {f(u"art"_s, Int), f(u"ab"_s, Date), str(u"texta"_s, 20),
                               f(u"textb"_s, Memo), str(u"descr"_s, 40)},
                              {{u"idxPrimaryKey"_s, u"Art;Ab;TextA"_s, primaryUnique}}};
    return def;
}

} // namespace zelto::datamodule::schema
