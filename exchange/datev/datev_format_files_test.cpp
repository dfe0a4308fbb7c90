/*
 * Runs small journals through writedatevpro and checks the files it leaves in the output folder. A
 * test enters rows with zeile, sets up listen and auftrag, calls exportieren and reads the files
 * back by name. Raw bytes are compared where quoting, encoding or layout matter; elsewhere the
 * lines are parsed into fields, and datevFormatFehler must return an empty list. Field indexes
 * count from 0, so the tax key in column 9 is index 8. GoogleTest builds a new fixture for each
 * test, but within one test listen and auftrag keep their settings, which several tests use to
 * export twice with one thing changed.
 */
#include "exchange/datev/datev_format_files.h"

#include "core/routines/address_tags.h"
#include "exchange/datev/datev_format_checker.h"
#include "exchange/datev/datev_test_client.h"
#include "platform/db/database.h"
#include "platform/os/code_page.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {
namespace {

using testing::datevFelder;
using testing::datevFormatFehler;
using testing::Journalzeile;

// Holds the two inputs of an export next to the test client it inherits, so a test changes just
// the setting it is about before calling exportieren.
class DatevFormatTest : public testing::DatevClientTest {
protected:
    // Overwrites the folder and the period in auftrag and leaves its other settings alone. Both
    // months are inclusive: passing the same month twice exports that one month.
    DatevProErgebnis exportieren(int startJahr, int startMonat, int endeJahr, int endeMonat)
    {
        auftrag.ordner = ordner;
        // February 2024 becomes 24290. December 2023 becomes 24288, which a plain division by 12
        // would read as month 0 of 2024, so code that takes the number apart must subtract 1
        // first.
        auftrag.startMonat = startJahr * 12 + startMonat;
        auftrag.endeMonat = endeJahr * 12 + endeMonat;
        return writedatevpro(*module, listen, auftrag);
    }
    // The fields of the booking lines of a file (header and headings left out).
    QList<QStringList> buchungen(const QString &name)
    {
        QList<QStringList> zeilen;
        const QStringList z = os::fromWindows1252(lesen(name)).split(u"\r\n"_s);
        // Index 0 is the header and 1 the headings. The CR LF after the last line leaves an empty
        // piece at the end of the split, hence size() - 1; a file without bookings gives an empty
        // list.
        for (int i = 2; i < z.size() - 1; ++i)
            zeilen << datevFelder(z[i]);
        return zeilen;
    }
    // The fields of the header line. Index 2 is the format category, 12 the start of the fiscal
    // year, 14 and 15 the first and last day of the period.
    QStringList kopf(const QString &name)
    {
        return datevFelder(os::fromWindows1252(lesen(name)).section(u"\r\n"_s, 0, 0));
    }

    DatevKontenlisten listen;
    // The members not named here keep their defaults: the current layout, one booking file for the
    // period, no master files and no substitute for account 0.
    DatevProAuftrag auftrag{.beraterNummer = u"1234567"_s, .mandantenNummer = u"12345"_s};
};

TEST_F(DatevFormatTest, WritesTheOlderBookingBatchByteForByte)
{
    auftrag.aelteresFormat = true;
    zeile({.datum = tag(2024, 2, 1),
           .soll = 1200,
           .haben = 8400,
           .brutto = 119,
           .satz = 0.19,
           .ustart = 19,
           .kommentar = u"Verkauf €"_s,
           .beleg = u"RE-1"_s});
    const DatevProErgebnis e = exportieren(2024, 2, 2024, 2);
    ASSERT_EQ(e.fehler, std::nullopt);
    EXPECT_EQ(e.dateien, QStringList{u"EXTF_Buchungen_202402_202402.csv"_s});

    const QByteArray datei = lesen(u"EXTF_Buchungen_202402_202402.csv"_s);
    // Splitting at LF alone keeps the CR at the end of each piece, so the comparisons below also
    // prove the line ends. Header, headings, one booking and the empty rest make four pieces.
    const QList<QByteArray> zeilen = datei.split('\n');
    ASSERT_EQ(zeilen.size(), 4);
    // The creation time is compared literally, so this holds only while the clock behind the
    // header is pinned to that moment. The period ends on 20240229, which shows that the last day
    // is worked out for a leap year.
    EXPECT_EQ(zeilen[0], "\"EXTF\";510;21;\"Buchungsstapel\";7;20261217101112000;;\"\";\"\";\"\";"
                         "1234567;12345;20240101;4;20240201;20240229;\"ZELTO Buchungen\";\"\";1;0;"
                         "0;\"EUR\";;\"\";;;\"03\";;;\"\";\"\"\r");
    EXPECT_TRUE(zeilen[1].startsWith("Umsatz (ohne Soll/Haben-Kz);Soll/Haben-Kennzeichen;WKZ"));
    EXPECT_TRUE(zeilen[1].endsWith(";Festschreibung;Leistungsdatum;Datum Zuord.Steuerperiode\r"));
    // Columns 1, 2, 7 to 11 and 14 filled, 114 "0"; the others "" or empty as the format has
    // them.
    EXPECT_EQ(zeilen[2],
              "119,00;\"S\";\"\";;;\"\";1200;8400;\"3\";\"0102\";\"RE-1\";\"\";;\"Verkauf \x80\";;"
              "\"\";;;\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\""
              "\";\"\";\"\";\"\";\"\";;\"\";;\"\";;\"\";;;;\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";"
              "\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\""
              ";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";;;;\"\";"
              ";;;\"\";\"\";;\"\";;;;\"\";\"\";;\"\";;\"\";;\"\";\"\";;\"\";;0;;\r");
    // Nothing may follow the final CR LF.
    EXPECT_EQ(zeilen[3], "");
    EXPECT_EQ(datevFormatFehler(datei), QStringList());
}

TEST_F(DatevFormatTest, TextFieldsAreQuotedSafelyAndCut)
{
    // One row for several text rules at once: quotes, a separator and a line break inside the
    // text, a letter outside Windows-1252, a document number of 40 characters and a negative
    // amount.
    zeile({.datum = tag(2024, 3, 5),
           .soll = 4500,
           .haben = 1200,
           .brutto = -12.5,
           .kommentar = u"Er sagte \"Hallo\"\r\nund ging; Ł"_s,
           .beleg = QString(40, u'7')});
    // 70 characters of text, ten more than the field holds.
    zeile({.datum = tag(2024, 3, 6),
           .soll = 1200,
           .haben = 8400,
           .brutto = 1,
           .kommentar = QString(70, u'x')});
    exportieren(2024, 3, 2024, 3);
    const QByteArray datei = lesen(u"EXTF_Buchungen_202403_202403.csv"_s);
    EXPECT_EQ(datevFormatFehler(datei), QStringList());
    // The line break gives two blanks because CR and LF are replaced one by one. The ";" stays as
    // it is, since the quotes around the field protect it.
    EXPECT_TRUE(datei.contains(";\"Er sagte \"\"Hallo\"\"  und ging; ?\";"));
    const QList<QStringList> z = buchungen(u"EXTF_Buchungen_202403_202403.csv"_s);
    ASSERT_EQ(z.size(), 2);
    // A negative amount: its magnitude, credit in column 2.
    EXPECT_EQ(z[0][0], u"12,50"_s);
    EXPECT_EQ(z[0][1], u"H"_s);
    // The document number is cut from 40 to 36 characters, the booking text below from 70 to 60.
    EXPECT_EQ(z[0][10], QString(36, u'7'));
    EXPECT_EQ(z[1][13], QString(60, u'x'));
}

TEST_F(DatevFormatTest, RowsDatevMustNotGetAreLeftOut)
{
    // This row and the next three, with art 4, 8 and 1024, are dropped on purpose. They appear
    // neither in the batch nor in the notes, and they do not add to nichtGeschrieben.
    zeile({.datum = tag(2024, 1, 2), .soll = 1200, .haben = 9000, .brutto = 10});
    zeile({.datum = tag(2024, 1, 3), .soll = 1200, .haben = 8400, .brutto = 11, .art = 4});
    zeile({.datum = tag(2024, 1, 4), .soll = 1200, .haben = 8400, .brutto = 12, .art = 8});
    zeile({.datum = tag(2024, 1, 5), .soll = 1200, .haben = 8400, .brutto = 13, .art = 1024});
    // The row number is kept because the notes name a booking by it.
    const int ohneGegenkonto =
        zeile({.datum = tag(2024, 1, 6), .soll = 1200, .haben = 0, .brutto = 14});
    // An account number that is too long raises a note but does not stop the export: the row is
    // still the first line of the batch.
    const int gross = zeile({.datum = tag(2024, 1, 7),
                             .soll = 100000,
                             .haben = 1200,
                             .brutto = 15,
                             .kommentar = u"lang"_s,
                             .beleg = u"B7"_s});
    zeile({.datum = tag(2024, 1, 8), .soll = 4500, .haben = 1200, .brutto = 16});

    const DatevProErgebnis ohne = exportieren(2024, 1, 2024, 1);
    QList<QStringList> z = buchungen(u"EXTF_Buchungen_202401_202401.csv"_s);
    // Of seven rows, four are dropped silently and one for want of a counter account, which leaves
    // the amounts 15,00 and 16,00.
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[0][6], u"100000"_s);
    EXPECT_EQ(z[1][0], u"16,00"_s);
    // The row without a counter account is not left out silently: it is listed and counted.
    EXPECT_EQ(ohne.nichtGeschrieben, 1);
    // Compared as a whole, so the order of the entries and the three empty lines after each are
    // part of the check. The adjacent literals are joined before arg is applied, so %1 and %2 are
    // filled across the entire text.
    EXPECT_EQ(
        os::fromWindows1252(lesen(u"Fehlerhinweise.txt"_s)),
        u"ZELTO Buchung Nr. %1\r\n"
        u"Datum: 06.01.2024 Beleg:  Soll: 1200 Haben: 0 Betrag: 14,00; Kommentar: \r\n"
        u"Die Buchung hat kein Gegenkonto und wurde nicht exportiert; ein Konto unter "
        u"\"Konto \"0\" ersetzen durch Kto-Nr.\" nimmt sie auf.\r\n\r\n\r\n\r\n"
        u"ZELTO Buchung Nr. %2\r\n"
        u"Datum: 07.01.2024 Beleg: B7 Soll: 100000 Haben: 1200 Betrag: 15,00; Kommentar: "
        u"lang\r\n"
        u"Sollkonto 100000 darf höchstens 5-stellig sein.\r\n\r\n\r\n\r\n"_s.arg(ohneGegenkonto)
            .arg(gross));

    // With a substitute, account 0 is exported as that account.
    auftrag.nullsubstitut = 1590;
    // The second run replaces the files of the first, as the names depend on the period. The row
    // of 6 January now comes first, ahead of that of 7 January.
    exportieren(2024, 1, 2024, 1);
    z = buchungen(u"EXTF_Buchungen_202401_202401.csv"_s);
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0][7], u"1590"_s);
    EXPECT_EQ(z[0][0], u"14,00"_s);
}

TEST_F(DatevFormatTest, NotesOfEveryBookingFileAreKept)
{
    // One account in each of two lists, so that January and February raise different notes and
    // March raises none.
    listen.sammel = {u"1400"_s};
    listen.reserviert = {u"1500"_s};
    zeile({.datum = tag(2024, 1, 10), .soll = 1400, .haben = 8400, .brutto = 1});
    zeile({.datum = tag(2024, 2, 10), .soll = 1200, .haben = 1500, .brutto = 2});
    zeile({.datum = tag(2024, 3, 10), .soll = 1200, .haben = 8400, .brutto = 3});
    auftrag.monatlich = true;
    const DatevProErgebnis e = exportieren(2024, 1, 2024, 3);
    // With monatlich set, each month has its own batch, while the notes are gathered over all of
    // them into one file, named last. Notes started afresh for each batch would lose the entry for
    // January.
    EXPECT_EQ(
        e.dateien,
        (QStringList{u"EXTF_Buchungen_202401_202401.csv"_s, u"EXTF_Buchungen_202402_202402.csv"_s,
                     u"EXTF_Buchungen_202403_202403.csv"_s, u"Fehlerhinweise.txt"_s}));
    const QString notizen = os::fromWindows1252(lesen(u"Fehlerhinweise.txt"_s));
    EXPECT_TRUE(notizen.contains(
        u"Sollkonto 1400 ist im Datev SKR03 für Buchungen geperrt (Sammelkonto)."_s));
    EXPECT_TRUE(notizen.contains(
        u"Habenkonto 1500 ist im Datev SKR03 für Buchungen geperrt (reserviert)."_s));
    // The notes keep the order of the batches, January before February.
    EXPECT_LT(notizen.indexOf(u"1400"_s), notizen.indexOf(u"1500"_s));
}

TEST_F(DatevFormatTest, AFiscalYearFromJulyIsSplitAtTheTurnOfTheYear)
{
    // The books already stand in the fiscal year from July 2024, while the export asks for the
    // year before it.
    module->setwjstart(tag(2024, 7, 1));
    zeile({.datum = tag(2023, 8, 1), .soll = 1200, .haben = 8400, .brutto = 1});
    zeile({.datum = tag(2024, 6, 30), .soll = 1200, .haben = 8400, .brutto = 2});
    const DatevProErgebnis e = exportieren(2023, 7, 2024, 6);
    // A document date such as 3006 carries no year. Keeping a batch within one calendar year
    // leaves no doubt about which year is meant, so the twelve months become two files.
    EXPECT_EQ(e.dateien, (QStringList{u"EXTF_Buchungen_202307_202312.csv"_s,
                                      u"EXTF_Buchungen_202401_202406.csv"_s}));
    for (const QString &name : e.dateien) {
        // Both files name the same start of the fiscal year, even the one whose period begins in
        // January 2024. It is derived from the exported period, not taken from the current start
        // of 2024-07-01.
        EXPECT_EQ(kopf(name)[12], u"20230701"_s) << name.toStdString();
        EXPECT_EQ(datevFormatFehler(lesen(name)), QStringList()) << name.toStdString();
    }
    EXPECT_EQ(kopf(e.dateien[0])[14], u"20230701"_s);
    EXPECT_EQ(kopf(e.dateien[1])[15], u"20240630"_s);
}

TEST_F(DatevFormatTest, BuKeysFollowTheTaxKeyRateAndAccounts)
{
    // Each case gives the accounts, rate and tax key of a row and the key expected in column 9.
    // The first four differ in the rate alone: 19, 7, 16 and 0 % on a sale give 3, 2, 5 and 1. The
    // last expects an empty field.
    const struct {
        int soll;
        int haben;
        double satz;
        int ustart;
        const char16_t *bu;
    } faelle[] = {
        {1200, 8400, 0.19, 19, u"3"}, {1200, 8400, 0.07, 19, u"2"},  {1200, 8400, 0.16, 19, u"5"},
        {1200, 8400, 0.0, 19, u"1"},  {3400, 1200, 0.19, 16, u"19"}, {3400, 1200, 0.07, 29, u"8"},
        {4500, 1200, 0.19, 19, u""},
    };
    for (const auto &f : faelle)
        zeile({.datum = tag(2024, 4, 2),
               .soll = f.soll,
               .haben = f.haben,
               .brutto = 100,
               .satz = f.satz,
               .ustart = f.ustart});
    exportieren(2024, 4, 2024, 4);
    const QList<QStringList> z = buchungen(u"EXTF_Buchungen_202404_202404.csv"_s);
    ASSERT_EQ(z.size(), int(std::size(faelle)));
    // Pairs rows with cases by position, which works because all rows share one date and are
    // exported in the order they were entered.
    for (int i = 0; i < z.size(); ++i)
        EXPECT_EQ(z[i][8], QString::fromUtf16(faelle[i].bu)) << i;

    // A result account in the automatic list gets none.
    listen.automatik = {u"8400"_s};
    // The same rows again: the first one, which had key 3 before, must now have an empty field.
    exportieren(2024, 4, 2024, 4);
    EXPECT_EQ(buchungen(u"EXTF_Buchungen_202404_202404.csv"_s)[0][8], u""_s);
}

TEST_F(DatevFormatTest, TheMasterFilesHoldTheAccountsThatMoved)
{
    db::Database &books = module->books();
    books.exec(u"UPDATE K SET Bezeichnung = 'Bank \"Nord\"' WHERE Ktonr = 1200"_s);
    books.exec(u"UPDATE K SET Bezeichnung = 'Erlöse 19 %' WHERE Ktonr = 8400"_s);
    // A private person: salutation 3 in the record becomes addressee type 1 in the file, and the
    // names go to the person columns (indexes 3 and 4) while the company column stays empty.
    routines::AddressRecord herr;
    herr.salutation = u"3"_s;
    herr.name1 = u"Muster"_s;
    herr.name2 = u"Max"_s;
    herr.street = u"Weg 1"_s;
    herr.town = u"12345 Berlin"_s;
    herr.iban = u"DE02120300000000202051"_s;
    // The address is stored as one serialised value in the account's row, so it has to be written
    // by the same routine family that the export reads it with.
    books.exec(u"UPDATE K SET Data = ? WHERE Ktonr = 10000"_s,
               QVariantList{routines::adresseschreiben(herr)});
    zeile({.datum = tag(2024, 5, 2), .soll = 1200, .haben = 8400, .brutto = 50});
    zeile({.datum = tag(2024, 5, 3), .soll = 10000, .haben = 8400, .brutto = 60});
    zeile({.datum = tag(2024, 5, 4), .soll = 3400, .haben = 70000, .brutto = 70});
    // Called after the last row is entered and before the export. The two tests that write master
    // files need this step in their order; those that read only booking files do without it.
    neuBuchen();
    auftrag.kontenbeschriftungen = true;
    auftrag.debitorenKreditoren = true;
    auftrag.aelteresFormat = true;
    const DatevProErgebnis e = exportieren(2024, 5, 2024, 5);
    ASSERT_EQ(e.fehler, std::nullopt);

    const QByteArray labels = lesen(u"EXTF_Sachkontobeschriftungen.csv"_s);
    EXPECT_EQ(datevFormatFehler(labels), QStringList());
    // The accounts come in the order of their numbers, not of the bookings, and 3400 is listed
    // although its label is empty. 10000 and 70000 are missing here because they belong in the
    // debtor and creditor file. "\xF6" is "ö" in Windows-1252.
    EXPECT_TRUE(labels.endsWith("Konto;Kontobeschriftung;SprachId\r\n"
                                "1200;\"Bank \"\"Nord\"\"\";\"de-DE\"\r\n"
                                "3400;\"\";\"de-DE\"\r\n"
                                "8400;\"Erl\xF6se 19 %\";\"de-DE\"\r\n"));
    const QStringList lkopf = kopf(u"EXTF_Sachkontobeschriftungen.csv"_s);
    EXPECT_EQ(lkopf[2], u"20"_s);
    // A label file covers no booking period, so the start date in its header is empty.
    EXPECT_EQ(lkopf[14], u""_s);

    const QByteArray debkred = lesen(u"EXTF_Stammdaten-Deb-Kred.csv"_s);
    EXPECT_EQ(datevFormatFehler(debkred), QStringList());
    const QStringList z = os::fromWindows1252(debkred).split(u"\r\n"_s);
    // Header, headings, one customer, one supplier and the empty piece after the last CR LF.
    ASSERT_EQ(z.size(), 5);
    const QStringList person = datevFelder(z[2]);
    EXPECT_EQ(person[0], u"10000"_s);
    EXPECT_EQ(person[1], u""_s);
    EXPECT_EQ(person[3], u"Muster"_s);
    EXPECT_EQ(person[4], u"Max"_s);
    EXPECT_EQ(person[6], u"1"_s);
    EXPECT_EQ(person[15], u"Weg 1"_s);
    // The town is stored as "12345 Berlin" and divided into postcode and place.
    EXPECT_EQ(person[17], u"12345"_s);
    EXPECT_EQ(person[18], u"Berlin"_s);
    EXPECT_EQ(person[44], u"DE02120300000000202051"_s);
    // A supplier without an address record counts as a company; its EU VAT ID is split.
    const QStringList firma = datevFelder(z[3]);
    EXPECT_EQ(firma[0], u"70000"_s);
    EXPECT_EQ(firma[1], u""_s);
    EXPECT_EQ(firma[6], u"2"_s);
    EXPECT_EQ(firma[8], u"AT"_s);
    EXPECT_EQ(firma[9], u"U12345678"_s);
}

// A month with a sale, a purchase, a § 13b service, an intra-EU acquisition and a compound
// purchase, in the layout DATEV takes today.
TEST_F(DatevFormatTest, TheCurrentBatchCarriesEveryRowWithItsBuKey)
{
    db::Database &books = module->books();
    // The standard test accounts do not cover the compound purchase and the two foreign purchases,
    // so these are added first. The refresh comes after both inserts and before the rows that use
    // the accounts.
    for (const int nr : {4930, 3100, 3425})
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Ustart) VALUES (?, 2, 1)"_s, QVariantList{nr});
    books.exec(u"INSERT INTO K (Ktonr, Ktoart) VALUES (70001, 3)"_s);
    module->K.refresh();
    const int d = tag(2024, 6, 15);
    // Positional form of a journal row: date, debit, credit, gross amount, rate, tax key, text,
    // document number and art. The blanks in "Verkauf " and "    AR100" are there to be removed.
    zeile({d, 10000, 8400, 1190, 0.19, 19, u"Verkauf "_s, u"    AR100"_s});
    zeile({d, 3400, 70000, 595, 0.19, 29, u"Einkauf"_s, u"ER500"_s});
    zeile({d, 3100, 70001, 1000, 0.19, 73, u"Beratung Wien"_s, u"ER501"_s});
    zeile({d, 3425, 70001, 1000, 0.19, 16, u"Ware aus Italien"_s, u"ER502"_s});
    // A compound booking: art 512 marks its first row, 256 its further ones. 238 and 119 on the
    // debit side equal the 357 on the credit side, so it balances and can be divided into pairs.
    zeile({d, 3400, 0, 238, 0.19, 29, u"Ware"_s, u"ER503"_s, 512});
    zeile({d, 4930, 0, 119, 0.19, 29, u"Bürobedarf"_s, u"ER503"_s, 256});
    zeile({d, 0, 70000, 357, 0, 0, u"Lieferant"_s, u"ER503"_s, 256});

    const DatevProErgebnis e = exportieren(2024, 6, 2024, 6);
    ASSERT_EQ(e.fehler, std::nullopt);
    EXPECT_EQ(e.nichtGeschrieben, 0);
    EXPECT_EQ(e.dateien, QStringList{u"EXTF_Buchungen_202406_202406.csv"_s});
    const QByteArray datei = lesen(e.dateien[0]);
    // Every field as the format description's expressions say, 125 columns a line.
    EXPECT_EQ(datevFormatFehler(datei), QStringList());
    const QStringList zeilen = os::fromWindows1252(datei).split(u"\r\n"_s);
    EXPECT_TRUE(
        zeilen[0].startsWith(u"\"EXTF\";700;21;\"Buchungsstapel\";13;20261217101112000;"_s));
    // A plain split is enough for the headings, as they are unquoted and hold no ";" of their own.
    EXPECT_EQ(zeilen[1].split(u';').size(), 125);
    EXPECT_TRUE(
        zeilen[1].endsWith(u";Datum Zuord. Steuerperiode;Fälligkeit;Generalumkehr (GU);"
                           u"Steuersatz;Land;Abrechnungsreferenz;BVV-Position;EU-Land u. "
                           u"UStID (Ursprung);EU-Steuersatz (Ursprung);Abw. Skontokonto"_s));
    // The document date stands bare, the document number and text without their blanks.
    EXPECT_TRUE(zeilen[2].startsWith(
        u"1190,00;\"S\";\"\";;;\"\";10000;8400;\"3\";1506;\"AR100\";\"\";;\"Verkauf\";"_s));

    const QList<QStringList> z = buchungen(e.dateien[0]);
    // Seven journal rows give six lines: the supplier's row of 357 has no line of its own, it
    // supplies the counter account of the two parts.
    ASSERT_EQ(z.size(), 6);
    // Picks amount, account, counter account, tax key and document number of a line. From here on
    // the name hides the fixture's zeile, so further journal rows must be entered above.
    const auto zeile = [&](int i) {
        return QStringList{z[i][0], z[i][6], z[i][7], z[i][8], z[i][10]};
    };
    EXPECT_EQ(zeile(0), (QStringList{u"1190,00"_s, u"10000"_s, u"8400"_s, u"3"_s, u"AR100"_s}));
    EXPECT_EQ(zeile(1), (QStringList{u"595,00"_s, u"3400"_s, u"70000"_s, u"9"_s, u"ER500"_s}));
    // Tax key 73 at 19 % gives 94, and 16 on the acquisition account below gives 19.
    EXPECT_EQ(zeile(2), (QStringList{u"1000,00"_s, u"3100"_s, u"70001"_s, u"94"_s, u"ER501"_s}));
    EXPECT_EQ(zeile(3), (QStringList{u"1000,00"_s, u"3425"_s, u"70001"_s, u"19"_s, u"ER502"_s}));
    // The compound purchase: each expense part against the supplier, together its 357,00.
    EXPECT_EQ(zeile(4), (QStringList{u"238,00"_s, u"3400"_s, u"70000"_s, u"9"_s, u"ER503"_s}));
    EXPECT_EQ(zeile(5), (QStringList{u"119,00"_s, u"4930"_s, u"70000"_s, u"9"_s, u"ER503"_s}));
    // A part keeps its own text; the supplier row's "Lieferant" is not carried over.
    EXPECT_EQ(z[5][13], u"Bürobedarf"_s);
    // A run without any note leaves no notes file behind.
    EXPECT_FALSE(QFileInfo::exists(ordner + u"/Fehlerhinweise.txt"_s));
}

TEST_F(DatevFormatTest, ACompoundBookingThatDoesNotBalanceIsListed)
{
    // 100 on the debit side against 90 on the credit side: the parts cannot be paired without a
    // remainder, so neither row is written.
    zeile({tag(2024, 7, 1), 3400, 0, 100, 0.19, 29, u"Teil"_s, u"ER9"_s, 512});
    const int offen = zeile({tag(2024, 7, 1), 0, 70000, 90, 0, 0, u"Rest"_s, u"ER9"_s, 256});
    const DatevProErgebnis e = exportieren(2024, 7, 2024, 7);
    EXPECT_EQ(e.nichtGeschrieben, 2);
    EXPECT_TRUE(buchungen(u"EXTF_Buchungen_202407_202407.csv"_s).isEmpty());
    const QString notizen = os::fromWindows1252(lesen(u"Fehlerhinweise.txt"_s));
    EXPECT_TRUE(notizen.contains(u"ZELTO Buchung Nr. %1\r\n"_s.arg(offen)));
    // Each row of the booking has its own entry, which matches the count of 2 above.
    EXPECT_EQ(notizen.count(u"wurde nicht exportiert"_s), 2);

    // With a substitute account both rows go against it.
    auftrag.nullsubstitut = 1590;
    // Account 0 is replaced on either side, giving 3400 against 1590 and 1590 against 70000, so
    // the rows no longer have to balance with each other.
    EXPECT_EQ(exportieren(2024, 7, 2024, 7).nichtGeschrieben, 0);
    EXPECT_EQ(buchungen(u"EXTF_Buchungen_202407_202407.csv"_s).size(), 2);
}

TEST_F(DatevFormatTest, ReverseChargeWithoutAKnownKeyRaisesANote)
{
    db::Database &books = module->books();
    books.exec(u"INSERT INTO K (Ktonr, Ktoart, Ustart) VALUES (3100, 2, 1)"_s);
    module->K.refresh();
    // The rate is what makes the difference: key 73 at 19 % is known and gives 94, at 7 % it is
    // not. The document number adds a second, separate note.
    zeile({tag(2024, 8, 1), 3100, 70000, 100, 0.07, 73, u"Dienst"_s, u"ER 7."_s});
    const DatevProErgebnis e = exportieren(2024, 8, 2024, 8);
    // A missing key is a warning, not a refusal: the row is exported with an empty key field and
    // does not count as left out.
    EXPECT_EQ(e.nichtGeschrieben, 0);
    const QList<QStringList> z = buchungen(u"EXTF_Buchungen_202408_202408.csv"_s);
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z[0][8], u""_s);
    const QString notizen = os::fromWindows1252(lesen(u"Fehlerhinweise.txt"_s));
    EXPECT_TRUE(notizen.contains(u"Für den Steuerfall 73 zum Satz 7,00 % ist kein "
                                 u"DATEV-BU-Schlüssel bekannt"_s));
    EXPECT_TRUE(notizen.contains(u"Belegfeld 1 \"ER 7.\" enthält Zeichen, die DATEV nicht "
                                 u"annimmt"_s));
}

TEST_F(DatevFormatTest, TheCurrentMasterFilesHaveTheirVersionsAndTrimmedNames)
{
    db::Database &books = module->books();
    // No salutation is set, so the record counts as a company and name1 goes to index 1, not to
    // the person columns. The stray blanks in the name, the street and the label 'Bank ' must be
    // gone in the files.
    routines::AddressRecord firma;
    firma.name1 = u"Alpha KG "_s;
    firma.street = u" Hauptstr. 5 "_s;
    firma.town = u"50667 Köln"_s;
    books.exec(u"UPDATE K SET Data = ? WHERE Ktonr = 10000"_s,
               QVariantList{routines::adresseschreiben(firma)});
    books.exec(u"UPDATE K SET Bezeichnung = 'Bank ' WHERE Ktonr = 1200"_s);
    // Customer 10000 is debited and credited with 60 and ends at nil. It must still be listed,
    // since what matters is that the account moved, not its balance.
    zeile({.datum = tag(2024, 5, 3), .soll = 10000, .haben = 8400, .brutto = 60});
    zeile({.datum = tag(2024, 5, 4), .soll = 1200, .haben = 10000, .brutto = 60});
    neuBuchen();
    auftrag.kontenbeschriftungen = true;
    auftrag.debitorenKreditoren = true;
    ASSERT_EQ(exportieren(2024, 5, 2024, 5).fehler, std::nullopt);

    const QByteArray labels = lesen(u"EXTF_Sachkontobeschriftungen.csv"_s);
    EXPECT_EQ(datevFormatFehler(labels), QStringList());
    EXPECT_TRUE(labels.startsWith("\"EXTF\";700;20;\"Kontenbeschriftungen\";3;"));
    // The current layout has a fourth column for the long label, which repeats the short one.
    EXPECT_TRUE(labels.contains("\r\nKonto;Kontenbeschriftung;Sprach-ID;Kontenbeschriftung lang\r\n"
                                "1200;\"Bank\";\"de-DE\";\"Bank\"\r\n"));

    const QByteArray debkred = lesen(u"EXTF_Stammdaten-Deb-Kred.csv"_s);
    EXPECT_EQ(datevFormatFehler(debkred), QStringList());
    EXPECT_TRUE(debkred.startsWith("\"EXTF\";700;16;\"Debitoren/Kreditoren\";5;"));
    const QStringList z = os::fromWindows1252(debkred).split(u"\r\n"_s);
    EXPECT_EQ(z[1].split(u';').size(), 254);
    EXPECT_TRUE(z[1].endsWith(u";Mahnfrist 3;Letzte Frist"_s));
    const QStringList kunde = datevFelder(z[2]);
    EXPECT_EQ(kunde[0], u"10000"_s);
    EXPECT_EQ(kunde[1], u"Alpha KG"_s);
    EXPECT_EQ(kunde[15], u"Hauptstr. 5"_s);
    EXPECT_EQ(kunde[18], u"Köln"_s);
}

// The lists shipped into the program folder: SKR04 4400 and 5400 are DATEV automatic accounts,
// whose rows carry no key (DATEV would book the tax twice).
TEST_F(DatevFormatTest, TheShippedListsKeepTheKeyOffSkr04AutomaticAccounts)
{
    db::Database &books = module->books();
    // Switches the client to the other chart of accounts by SQL; holeglobalwerte must run
    // afterwards for the module to take it up, which the ASSERT confirms.
    books.exec(u"UPDATE emd SET texta = '3', textb = '3' WHERE art = 4"_s);
    module->holeglobalwerte();
    ASSERT_EQ(module->getkrname(), u"04"_s);
    books.exec(u"INSERT INTO K (Ktonr, Ktoart, Ustart) VALUES (4400, 2, 2), (5400, 2, 1),"
               u" (4300, 2, 2)"_s);
    module->K.refresh();
    listen = datevKontenlistenLaden(QStringLiteral(ZELTO_DATA_FOLDER), u"04"_s);
    // Checked first so that the empty keys below can be put down to the lists. At the same rate,
    // tax key 19 on a sale gives 3 and 29 on a purchase gives 9 when the account is not an
    // automatic one.
    ASSERT_TRUE(listen.istautomatik(4400));
    ASSERT_TRUE(listen.istautomatik(5400));
    zeile({tag(2024, 9, 2), 10000, 4400, 119, 0.19, 19, u"Verkauf"_s, u"AR1"_s});
    zeile({tag(2024, 9, 3), 5400, 70000, 119, 0.19, 29, u"Ware"_s, u"ER1"_s});
    exportieren(2024, 9, 2024, 9);
    const QList<QStringList> z = buchungen(u"EXTF_Buchungen_202409_202409.csv"_s);
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[0][7], u"4400"_s);
    EXPECT_EQ(z[0][8], u""_s);
    EXPECT_EQ(z[1][6], u"5400"_s);
    EXPECT_EQ(z[1][8], u""_s);
}

TEST_F(DatevFormatTest, AFileThatCannotBeWrittenIsNamed)
{
    // The folder does not exist and the export does not create it. writedatevpro is called
    // directly because exportieren would set the folder back to the valid one.
    auftrag.ordner = ausgabe.path() + u"/fehlt"_s;
    auftrag.startMonat = 2024 * 12 + 1;
    auftrag.endeMonat = 2024 * 12 + 1;
    const DatevProErgebnis e = writedatevpro(*module, listen, auftrag);
    ASSERT_TRUE(e.fehler.has_value());
    // The first file already fails, so the message names it and the list of written files stays
    // empty.
    EXPECT_TRUE(e.fehler->contains(u"EXTF_Buchungen_202401_202401.csv"_s));
    EXPECT_TRUE(e.dateien.isEmpty());
}

} // namespace
} // namespace zelto::exchange
