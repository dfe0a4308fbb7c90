/*
 * Runs the export against a test client and compares the files it leaves with the expected text. A
 * typical test books rows or assets, ticks boxes in umfang, calls laufen and reads the files back
 * from the folder. The bookings of journal2024 serve several tests, so a change to one of them
 * shifts expected lines, account lists and sums in all of those. The last test calls the folder
 * functions directly, without a run.
 */
#include "exchange/gdpdu/asset_files.h"
#include "exchange/gdpdu/audit_export.h"
#include "exchange/gdpdu/audit_test_client.h"
#include "exchange/gdpdu/gdpdu_format.h"

#include "assets/asset_schema.h"
#include "core/datamodule/client_data_module.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::gdpdu {
namespace {

using testing::Anlagenzeile;
using testing::Buchung;

class AuditExportTest : public testing::AuditClientTest {
protected:
    // Leaves key 3 as the one row of ustcases, so that another key in the journal, such as 77, has
    // no description there.
    void SetUp() override
    {
        AuditClientTest::SetUp();
        module->books().exec(u"DELETE FROM ustcases"_s);
        module->books().exec(
            u"INSERT INTO ustcases (Schl, UStFall) VALUES (3, 'Umsatzsteuer 19 %')"_s);
    }

    // Clears the announced groups first, so after a second run in the same test they are those of
    // the last run alone. The folder is not emptied in between: a file of the first run stays
    // unless it is written again.
    QStringList laufen(const Pruefperiode &periode)
    {
        gruppen.clear();
        return pruefcdSchreiben(*module, umfang, periode, ordner,
                                [this](Gruppe g) { gruppen << g; });
    }

    // The journal of 2024: a sale at 19 %, a split booking without debit account, an opening
    // balance, a sale whose tax lies at the limit, and a payment from an EU customer.
    void journal2024()
    {
        buchen({.datum = tag(2024, 3, 1),
                .soll = 10000,
                .haben = 4400,
                .netto = 1000,
                .satz = 0.19,
                .ustart = 3,
                .stsoll = 10000,
                .sthaben = 3806,
                .steuer = 190,
                .kommentar = u"Rechnung 1"_s,
                .beleg = u"  R1"_s});
        // Account 0 stands for the missing debit side: the journal shows it as 0, while the
        // booking file gets the credit line alone.
        buchen({.datum = tag(2024, 6, 1),
                .soll = 0,
                .haben = 4400,
                .netto = 200,
                .kommentar = u"Split"_s});
        // The row on 9999 is left out of the journal and the booking file, so both cover four
        // bookings instead of five.
        buchen({.datum = tag(2024, 1, 1), .soll = 1200, .haben = 9999, .netto = 5000});
        // The tax of 0.004 rounds to 0,00: the journal still shows the tax accounts of the row,
        // but no tax line is made of it. Key 77 has no row in ustcases and is described as
        // unknown.
        buchen({.datum = tag(2024, 4, 1),
                .soll = 10002,
                .haben = 4400,
                .netto = 100,
                .satz = 0.19,
                .ustart = 77,
                .stsoll = 10002,
                .sthaben = 3806,
                .steuer = 0.004});
        // Key -1 is not in ustcases either, yet the key table gives it a text of its own. The
        // UStIdNr in the journal line is the one of account 10001.
        buchen({.datum = tag(2024, 4, 5), .soll = 1200, .haben = 10001, .netto = 50, .ustart = -1});
    }

    Pruefumfang umfang;
    QList<Gruppe> gruppen;
};

TEST_F(AuditExportTest, JournalAndBookingFilesListTheRowsOfTheWindowInCounterOrder)
{
    journal2024();
    laufen({1, 2024, 12, 2024});
    EXPECT_EQ(
        zeilen(u"journal2024.txt"_s),
        (QStringList{
            u"Belegdatum;Beleg;Sollkonto;Habenkonto;Betrag;Steuersatz_Prozent;"
            u"Steuerschluessel;SteuerSollkonto;SteuerHabenkonto;SteuerBetrag;Kommentar;"
            u"UStIdNr"_s,
            u"20240301;\"R1\";10000;4400;1000,00;19,00;3;10000;3806;190,00;\"Rechnung 1\";\"\""_s,
            u"20240601;\"\";0;4400;200,00;0,00;0;0;0;0,00;\"Split\";\"\""_s,
            u"20240401;\"\";10002;4400;100,00;19,00;77;10002;3806;0,00;\"\";\"\""_s,
            u"20240405;\"\";1200;10001;50,00;0,00;-1;0;0;0,00;\"\";\"ATU12345678\""_s}));
    // The split booking has no debit line; a tax of 0.004 gives no tax line.
    EXPECT_EQ(zeilen(u"buchungen2024.txt"_s),
              (QStringList{u"Belegdatum;Beleg;Konto;Betrag;SollHaben;Kommentar;Gegenkonto"_s,
                           u"20240301;\"R1\";10000;1000,00;S;\"Rechnung 1\";4400"_s,
                           u"20240301;\"R1\";10000;190,00;S;\"Steuer in Beleg R1\";3806"_s,
                           u"20240301;\"R1\";4400;1000,00;H;\"Rechnung 1\";10000"_s,
                           u"20240301;\"R1\";3806;190,00;H;\"Steuer in Beleg R1\";10000"_s,
                           u"20240601;\"\";4400;200,00;H;\"Split\";0"_s,
                           u"20240401;\"\";10002;100,00;S;\"\";4400"_s,
                           u"20240401;\"\";4400;100,00;H;\"\";10002"_s,
                           u"20240405;\"\";1200;50,00;S;\"\";10001"_s,
                           u"20240405;\"\";10001;50,00;H;\"\";1200"_s}));
    // Four bookings give four keys: 0 belongs to the split booking, which sets no key, the others
    // to the rows that name them. The table is sorted by number, so -1 comes first.
    EXPECT_EQ(zeilen(u"ustcases.txt"_s),
              (QStringList{u"Steuerschluessel;Beschreibung"_s, u"-1;\"Keine Steuerrelevanz\""_s,
                           u"0;\"Steuer(um)buchung\""_s, u"3;\"Umsatzsteuer 19 %\""_s,
                           u"77;\"unknown\""_s}));
    EXPECT_EQ(zeilen(u"stsollktn.txt"_s), (QStringList{u"SteuerSollkonto;Kontonummer"_s, u"0;0"_s,
                                                       u"10000;10000"_s, u"10002;10002"_s}));
    // The credit turnover of 4400 is 1000 + 200 + 100 = 1300. With no debit turnover the balance
    // is 0 - 1300, so a credit balance is negative.
    EXPECT_TRUE(zeilen(u"susa2024.txt"_s).contains(u"4400;0,00;0,00;1300,00;-1300,00"_s));
    EXPECT_EQ(indexPruefen(), QString());
}

// Sums per account and side of a booking file, or of the trial balance's turnover columns.
QMap<QString, QPair<double, double>> umsaetzeAusBuchungen(const QStringList &zeilen)
{
    QMap<QString, QPair<double, double>> u;
    // mid(1) skips the heading. The fields read, 2 to 4, lie before the comment, so a semicolon
    // inside a comment cannot shift them; ticking the boxes for leading columns would.
    for (const QString &z : zeilen.mid(1)) {
        const QStringList f = z.split(u';');
        const double betrag = QString(f[3]).replace(u',', u'.').toDouble();
        (f[4] == u"S"_s ? u[f[2]].first : u[f[2]].second) += betrag;
    }
    return u;
}

QMap<QString, QPair<double, double>> umsaetzeAusSusa(const QStringList &zeilen)
{
    QMap<QString, QPair<double, double>> u;
    for (const QString &z : zeilen.mid(1)) {
        const QStringList f = z.split(u';');
        const double soll = QString(f[2]).replace(u',', u'.').toDouble();
        const double haben = QString(f[3]).replace(u',', u'.').toDouble();
        // Accounts without turnover stay out: the booking file has no line for them, and the
        // comparison of the keys would fail.
        if (soll != 0 || haben != 0)
            u[f[0]] = {soll, haben};
    }
    return u;
}

// The closing rows (on 9999, or a document "<year>_") are in neither the journal nor the trial
// balance, so both reconcile account by account; the description says so.
TEST_F(AuditExportTest, JournalAndTrialBalanceLeaveOutTheSameClosingRows)
{
    journal2024();
    // The amount is the whole turnover of 4400, 1000 + 200 + 100. If the row got into just one of
    // the files, 4400 would have a debit of 1300 there and the comparison would fail.
    buchen({.datum = tag(2024, 12, 31),
            .soll = 4400,
            .haben = 9999,
            .netto = 1300,
            .kommentar = u"Jahresabschluss 2024"_s,
            .beleg = u"2024_2"_s});
    // Does not touch 9999, so it covers the other mark of a closing row, the document number that
    // begins with the year and an underscore.
    buchen({.datum = tag(2024, 12, 31),
            .soll = 1200,
            .haben = 10001,
            .netto = 7,
            .kommentar = u"Jahresabschluss 2024; Abrechnung"_s,
            .beleg = u"2024_1"_s});
    // Blanks the name of 9999 in the account table, so the name expected in konten.txt further
    // down has to come from the export itself.
    module->books().exec(u"UPDATE K SET Bezeichnung = '' WHERE Ktonr = 9999"_s);
    laufen({1, 2024, 12, 2024});
    for (const QString &z : zeilen(u"journal2024.txt"_s))
        EXPECT_FALSE(z.contains(u"2024_"_s)) << z.toStdString();
    const auto buchungen = umsaetzeAusBuchungen(zeilen(u"buchungen2024.txt"_s));
    auto susa = umsaetzeAusSusa(zeilen(u"susa2024.txt"_s));
    susa.remove(u""_s); // the placeholder account 0 of split bookings
    // QMap returns its keys sorted, so the lists are equal exactly when the same accounts occur.
    // The loop below cannot replace this check: it walks susa and would miss an account found in
    // the booking file alone.
    EXPECT_EQ(buchungen.keys(), susa.keys());
    for (auto it = susa.cbegin(); it != susa.cend(); ++it) {
        EXPECT_NEAR(buchungen.value(it.key()).first, it->first, 0.005) << it.key().toStdString();
        EXPECT_NEAR(buchungen.value(it.key()).second, it->second, 0.005) << it.key().toStdString();
    }
    const QString index = QString::fromLatin1([&] {
        QFile f(ordner + u"/index.xml"_s);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());
    // Two tables carry this note for the single year of the run, the journal and the booking file.
    // The trial balance has its own wording, checked next.
    EXPECT_EQ(index.count(u"(ohne die Buchungen des Jahresabschlusses und die Buchungen auf "
                          u"Konto 9999)"_s),
              2);
    EXPECT_TRUE(index.contains(u"(Umsaetze und Salden ohne die Buchungen des "
                               u"Jahresabschlusses)"_s));
    // The profit-and-loss account keeps its name in the account list.
    bool benannt = false;
    for (const QString &z : zeilen(u"konten.txt"_s))
        benannt = benannt || z.startsWith(u"9999;\"Gewinn- und Verlustrechnungskonto\";"_s);
    EXPECT_TRUE(benannt);
    EXPECT_EQ(indexPruefen(), QString());
}

// The key table holds the keys the journal refers to: not the key of a row the journal leaves
// out, but 0 for the tax lines of "Steuerbuchungen extra".
TEST_F(AuditExportTest, TheTaxKeysAreThoseTheJournalRefersTo)
{
    buchen({.datum = tag(2024, 3, 1),
            .soll = 10000,
            .haben = 4400,
            .netto = 1000,
            .satz = 0.19,
            .ustart = 3,
            .stsoll = 10000,
            .sthaben = 3806,
            .steuer = 190,
            .beleg = u"R1"_s});
    // Key 44 occurs on this row alone, and the row is left out because it is on 9999, so 44 must
    // be missing from the table in both runs.
    buchen({.datum = tag(2024, 1, 1), .soll = 1200, .haben = 9999, .netto = 5000, .ustart = 44});
    umfang.steuerbuchungenExtra = true;
    laufen({1, 2024, 12, 2024});
    EXPECT_EQ(zeilen(u"ustcases.txt"_s),
              (QStringList{u"Steuerschluessel;Beschreibung"_s, u"0;\"Steuer(um)buchung\""_s,
                           u"3;\"Umsatzsteuer 19 %\""_s}));
    // The same rows again: the tax now stays in the row of its booking, no line carries key 0, and
    // the file of the first run is overwritten.
    umfang.steuerbuchungenExtra = false;
    laufen({1, 2024, 12, 2024});
    EXPECT_EQ(zeilen(u"ustcases.txt"_s),
              (QStringList{u"Steuerschluessel;Beschreibung"_s, u"3;\"Umsatzsteuer 19 %\""_s}));
    EXPECT_EQ(indexPruefen(), QString());
}

TEST_F(AuditExportTest, LeadingColumnsFollowTheirBoxes)
{
    journal2024();
    umfang.buchungsnummer = true;
    umfang.buchungsdatum = true;
    laufen({1, 2024, 12, 2024});
    const QStringList journal = zeilen(u"journal2024.txt"_s);
    EXPECT_TRUE(journal[0].startsWith(u"Buchungsnummer;Buchungsdatum;Belegdatum;"_s));
    EXPECT_TRUE(journal[1].startsWith(u"1;20240302;20240301;\"R1\";"_s));
    // Index 2 is the tax line of the first booking, with 0 as the heading; it carries the number
    // and the date of that booking.
    EXPECT_TRUE(zeilen(u"buchungen2024.txt"_s)[2].startsWith(
        u"1;20240302;20240301;\"R1\";10000;190,00;S"_s));
    EXPECT_EQ(indexPruefen(), QString());
}

TEST_F(AuditExportTest, TaxBookingsAsLinesOfTheirOwn)
{
    journal2024();
    umfang.steuerbuchungenExtra = true;
    laufen({1, 2024, 12, 2024});
    const QStringList journal = zeilen(u"journal2024.txt"_s);
    EXPECT_EQ(journal[0], u"Belegdatum;Beleg;Sollkonto;Habenkonto;Betrag;Steuersatz_Prozent;"
                          u"Steuerschluessel;Kommentar;UStIdNr"_s);
    EXPECT_EQ(journal[1], u"20240301;\"R1\";10000;4400;1000,00;19,00;3;\"Rechnung 1\";\"\""_s);
    // The tax line follows directly after its booking. It keeps the debit account 10000, takes the
    // tax account 3806 as credit account and the tax of 190 as amount, and has rate and key 0.
    EXPECT_EQ(journal[2],
              u"20240301;\"R1\";10000;3806;190,00;0,00;0;\"Steuerbuchung zu oben\";\"\""_s);
    // Heading, four bookings and one tax line make 6; the tax of 0.004 gives no line here either.
    EXPECT_EQ(journal.size(), 6);
    EXPECT_EQ(zeilen(u"sollkonten.txt"_s),
              (QStringList{u"Sollkonto;Kontonummer"_s, u"0;0"_s, u"1200;1200"_s, u"10000;10000"_s,
                           u"10002;10002"_s}));
    // 3806 is listed as the credit account of the tax line. 9999 is listed too, although the
    // journal leaves out the opening balance booked on it.
    EXPECT_EQ(zeilen(u"habenkonten.txt"_s),
              (QStringList{u"Habenkonto;Kontonummer"_s, u"0;0"_s, u"3806;3806"_s, u"4400;4400"_s,
                           u"9999;9999"_s, u"10001;10001"_s}));
    EXPECT_FALSE(vorhanden(u"stsollktn.txt"_s));
    EXPECT_FALSE(vorhanden(u"sthabenktn.txt"_s));
    EXPECT_FALSE(tabellen().contains(u"StSollktn"_s));
    EXPECT_FALSE(tabellen().contains(u"StHabenktn"_s));
    EXPECT_EQ(indexPruefen(), QString());
}

// The account lists serve the journal of every year: an account booked only in the first year
// stays in them.
TEST_F(AuditExportTest, AccountListsCoverEveryFiscalYear)
{
    buchen({.datum = tag(2023, 5, 10), .soll = 4980, .haben = 1200, .netto = 50});
    journal2024();
    laufen({1, 2023, 12, 2024});
    EXPECT_TRUE(zeilen(u"sollkonten.txt"_s).contains(u"4980;4980"_s));
    EXPECT_TRUE(zeilen(u"habenkonten.txt"_s).contains(u"10001;10001"_s));
    EXPECT_EQ(indexPruefen(), QString());
}

// Summen- und Salden unticked, no assets: the tables in the standard's order, and a year without
// journal rows gets no journal table.
TEST_F(AuditExportTest, DescribesTheTablesWrittenInTheirOrder)
{
    journal2024();
    umfang.summenSalden = false;
    const QStringList dateien = laufen({1, 2023, 12, 2024});
    // Firma is described first though it is written third, after the closing positions and the tax
    // keys; compare the order of the groups below.
    EXPECT_EQ(tabellen(), (QStringList{u"Firma"_s, u"UStCases"_s, u"AbschlussPos"_s,
                                       u"S_AbschlussPos"_s, u"H_AbschlussPos"_s, u"Konten"_s,
                                       u"Sollkonten"_s, u"Habenkonten"_s, u"StSollktn"_s,
                                       u"StHabenktn"_s, u"Journal_2024"_s, u"BUCHUNGEN_2024"_s}));
    EXPECT_FALSE(vorhanden(u"journal2023.txt"_s));
    EXPECT_TRUE(dateien.contains(u"gdpdu-01-08-2002.dtd"_s));
    EXPECT_EQ(zeilen(u"abschlusspos.txt"_s).value(1), u"0;0;\"Keine\""_s);
    // The journal is announced once although the period has two years, and a group whose box is
    // unticked is not announced.
    EXPECT_EQ(gruppen,
              (QList<Gruppe>{Gruppe::Abschlusspositionen, Gruppe::Umsatzsteuerschluessel,
                             Gruppe::Firmenstamm, Gruppe::Journal, Gruppe::Kontenverzeichnis}));
    EXPECT_EQ(indexPruefen(), QString());
}

TEST_F(AuditExportTest, AccountsWithTheAddressesOfPersonalAccounts)
{
    umfang.personenkontenMitAdresse = true;
    laufen({1, 2024, 12, 2024});
    const QStringList konten = zeilen(u"konten.txt"_s);
    EXPECT_EQ(konten[0], u"Kontonummer;Bezeichnung;Adresse;UStIdNr;BilPos_bei_Sollsaldo;"
                         u"BilPos_bei_Habensaldo"_s);
    EXPECT_EQ(konten[1], u"0;\"Kein Konto oder Platzhalter in Splittbuchung\";\"\";\"\";0;0"_s);
    EXPECT_TRUE(konten.contains(u"4400;\"Erlöse 19 %\";\"\";\"\";301;301"_s));
    // A quotation mark inside a text field is doubled. The name therefore ends in three marks: two
    // for the mark after Nord, one to close the field.
    EXPECT_TRUE(konten.contains(
        u"10000;\"Kunde \"\"Nord\"\"\";\"20095 Hamburg, Hafenweg 1\";\"\";102;102"_s));
    // A street without a town gives no address.
    EXPECT_TRUE(konten.contains(u"10001;\"Kunde Wien\";\"\";\"ATU12345678\";102;102"_s));
    EXPECT_EQ(zeilen(u"s_abschlusspos.txt"_s).mid(0, 3),
              (QStringList{u"BilPos_bei_Sollsaldo;BilPos"_s, u"0;0"_s, u"101;101"_s}));
    // Without journal rows there is no journal file and no account list.
    EXPECT_FALSE(vorhanden(u"journal2024.txt"_s));
    EXPECT_FALSE(vorhanden(u"sollkonten.txt"_s));
    // The key table is built from the keys of the journal rows, so without rows it is not written
    // either.
    EXPECT_FALSE(vorhanden(u"ustcases.txt"_s));
    EXPECT_EQ(indexPruefen(), QString());
}

TEST_F(AuditExportTest, TheSupplierNameIsEscapedAndEveryYearHasItsOwnTables)
{
    setzen(64, u"Müller & Söhne"_s);
    setzen(68, u"Köln"_s);
    for (int jahr : {2022, 2023, 2024})
        buchen({.datum = tag(jahr, 2, 1), .soll = 1200, .haben = 4400, .netto = 10});
    laufen({1, 2022, 12, 2024});
    QFile f(ordner + u"/index.xml"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromLatin1(f.readAll());
    // The umlaut becomes a hexadecimal reference to its code point, 00FC, while the ampersand
    // takes its named entity.
    EXPECT_TRUE(xml.contains(u"<Name>M&#x00FC;ller &amp; S&#x00F6;hne</Name>"_s));
    EXPECT_TRUE(xml.contains(u"<Location>K&#x00F6;ln</Location>"_s));
    const QStringList namen = tabellen();
    for (const QString &praefix : {u"Journal_"_s, u"BUCHUNGEN_"_s, u"Summen_Salden_"_s}) {
        for (int jahr : {2022, 2023, 2024})
            EXPECT_TRUE(namen.contains(praefix + QString::number(jahr)));
    }
    // Journal, booking file and trial balance for each of three years give 3 * 3 = 9; the tables
    // that do not belong to a year have no Validity.
    EXPECT_EQ(xml.count(u"<Validity>"_s), 9);
    // Compared as one piece, so the CR LF line ends count, as do the places where a tag follows
    // without one. The text 1/2023 bis 12/2023 and the range 20230101 to 20231231 must name the
    // same window.
    EXPECT_TRUE(xml.contains(
        u"<Name>Journal_2023</Name>\r\n<Description>Buchungen 1/2023 bis"
        u" 12/2023 (ohne die Buchungen des Jahresabschlusses und die"
        u" Buchungen auf Konto 9999)</Description>\r\n<Validity>\r\n<Range>\r\n<From>20230101"
        u"</From>\r\n<To>20231231</To></Range>\r\n<Format>YYYYMMDD</Format>"
        u"</Validity>\r\n<DecimalSymbol>,</DecimalSymbol>"_s));
    EXPECT_TRUE(xml.startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE DataSet SYSTEM"
                               u" \"gdpdu-01-08-2002.dtd\">\r\n<DataSet>"_s));
    EXPECT_EQ(indexPruefen(), QString());
}

TEST_F(AuditExportTest, AssetRegisterOfThePeriod)
{
    // Bought before the period and still held: it is in the register but has no movement in 2024.
    // Its 36 months come out as 3 years.
    anlage({.nummer = 1,
            .bezeichnung = u"Laptop"_s,
            .anschaffung = tag(2022, 5, 1),
            .preis = 1200,
            .nutzungsdauer = 36});
    // Gone on 1 June 2023, before the period begins, so it is in neither the register nor the
    // movements.
    anlage({.nummer = 2,
            .bezeichnung = u"Alt"_s,
            .anschaffung = tag(2021, 1, 10),
            .preis = 500,
            .abgang = tag(2023, 6, 1)});
    // Disposed of within the period: still in the register, with its price as a movement of -300.
    // Its 30 months are 2.5 years and come out as 2.
    anlage({.nummer = 3,
            .bezeichnung = u"Drucker"_s,
            .anschaffung = tag(2023, 2, 1),
            .preis = 300,
            .nutzungsdauer = 30,
            .abgang = tag(2024, 3, 1)});
    // Acquired within the period, so its price is a positive movement. 1000 months would be more
    // than 83 years; the register shows two dashes instead of a number.
    anlage({.nummer = 4,
            .bezeichnung = u"Halle"_s,
            .anschaffung = tag(2024, 7, 1),
            .preis = 9000,
            .nutzungsdauer = 1000});
    anlage({.nummer = 5, .bezeichnung = u"Später"_s, .anschaffung = tag(2025, 1, 5), .preis = 10});
    // Both corrections belong to asset 3, but one is dated 2022 and must stay out. The other is
    // dated 1 January 2024, so the first day of the period has to count as inside.
    module->books().exec(u"INSERT INTO Anlp15a (Indexnummer, KtoNr, Termin, Korrektur, Betrieb)"
                         u" VALUES (1, 3, ?, -12.5, 1), (2, 3, ?, 7, 1)"_s,
                         QVariantList{tag(2024, 1, 1), tag(2022, 1, 1)});
    umfang.anlagenverzeichnis = umfang.anlagenspiegel = umfang.bewegungsplaene =
        umfang.korrekturen = true;
    laufen({1, 2024, 12, 2024});
    const QStringList vz = zeilen(u"anlagenvz.txt"_s);
    // A date left unset, here Herstellung_Datum and Bauantrag_Datum, is written as 18991230 and
    // not as an empty field.
    EXPECT_EQ(
        vz, (QStringList{u"Nummer;Bezeichnung;AHdatum;Herstellung_Datum;Bauantrag_Datum;AHpreis;"
                         u"Art_WG;Bilanzposition;Jahre_Nutzungsdauer;Abschreibungsverfahren;"
                         u"Erinnerungswert;Restwert;Paragr15aUStG_Basiswert_ProzentStpfl;"
                         u"Kontonummer"_s,
                         u"1;\"Laptop\";20220501;18991230;18991230;1200,00;\"Bewegliches "
                         u"Wirtschaftsgut\";\"Andere Anlagen, BuG-Ausstattung\";\"3\";\"Linear\";"
                         u"1,00;0,00;100,00;480"_s,
                         u"3;\"Drucker\";20230201;18991230;18991230;300,00;\"Bewegliches "
                         u"Wirtschaftsgut\";\"Andere Anlagen, BuG-Ausstattung\";\"2\";\"Linear\";"
                         u"1,00;0,00;100,00;480"_s,
                         u"4;\"Halle\";20240701;18991230;18991230;9000,00;\"Bewegliches "
                         u"Wirtschaftsgut\";\"Andere Anlagen, BuG-Ausstattung\";\"--\";\"Linear\";"
                         u"1,00;0,00;100,00;480"_s}));
    EXPECT_EQ(zeilen(u"bewegungen.txt"_s),
              (QStringList{u"Nummer;Termin;Vorgang;Betrag"_s, u"3;20240301;\"Abgang\";-300,00"_s,
                           u"4;20240701;\"Anschaffung/Herstellung\";9000,00"_s}));
    EXPECT_EQ(zeilen(u"korrekturen_p15a.txt"_s),
              (QStringList{u"Nummer;Termin;Betrag"_s, u"3;20240101;-12,50"_s}));
    // No schedule rows: no schedule file and no schedule table.
    EXPECT_FALSE(vorhanden(u"anlagenspiegel.txt"_s));
    // Both boxes are ticked, but a ticked box alone does not bring a table into the description;
    // its file must have been written.
    EXPECT_TRUE(tabellen().contains(u"Anlagenverzeichnis"_s));
    EXPECT_FALSE(tabellen().contains(u"Anlagenspiegel"_s));
    EXPECT_EQ(indexPruefen(), QString());
}

// A fiscal year from July: the schedule sums the fiscal years named 2022 and 2023 (July 2022 to
// June 2024); an asset acquired within the period starts at zero.
TEST_F(AuditExportTest, AssetScheduleSumsTheFiscalYearsOfThePeriod)
{
    anlage(
        {.nummer = 1, .bezeichnung = u"Maschine"_s, .anschaffung = tag(2020, 8, 1), .preis = 1000});
    anlage({.nummer = 3, .bezeichnung = u"Regal"_s, .anschaffung = tag(2023, 9, 1), .preis = 500});
    // The rows of 2021 and 2024 lie outside the period; their ones and nines would change the
    // totals below if they were counted.
    spiegel(1, 2021, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // The ten values follow the columns of the file: cost at the start, additions, disposals and
    // cost at the end, the same four for depreciation, then book value at the start and at the
    // end.
    spiegel(1, 2022, {1000, 200, 0, 1200, 100, 300, 0, 400, 900, 800});
    spiegel(1, 2023, {1200, 50, 0, 1250, 400, 310, 0, 710, 800, 540});
    spiegel(1, 2024, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    spiegel(3, 2023, {0, 500, 0, 500, 0, 100, 0, 100, 0, 400});
    umfang.anlagenspiegel = true;
    laufen({7, 2022, 6, 2024});
    // For asset 1 the opening values come from 2022 (1000, 100, 900) and the closing values from
    // 2023 (1250, 710, 540), while the movements are added up: 200 + 50 = 250 and 300 + 310 = 610.
    // The totals still agree: 1000 + 250 = 1250 and 100 + 610 = 710.
    EXPECT_EQ(
        zeilen(u"anlagenspiegel.txt"_s),
        (QStringList{u"Nummer;AHKosten_Beginn_des_Zeitraums;AHKosten_Zugaenge;"
                     u"AHKosten_Abgaenge;AHKosten_Ende_des_Zeitraums;"
                     u"KumAbschr_Beginn_des_Zeitraums;KumAbschr_Zugaenge;KumAbschr_Abgaenge;"
                     u"KumAbschr_Ende_des_Zeitraums;Buchwert_Beginn_des_Zeitraums;"
                     u"Buchwert_Ende_des_Zeitraums"_s,
                     u"1;1000,00;250,00;0,00;1250,00;100,00;610,00;0,00;710,00;900,00;540,00"_s,
                     u"3;0,00;500,00;0,00;500,00;0,00;100,00;0,00;100,00;0,00;400,00"_s}));
    EXPECT_EQ(indexPruefen(), QString());
}

TEST_F(AuditExportTest, WithoutTheRegisterTablesThereAreNoAssets)
{
    EXPECT_FALSE(hatAnlagen(module->books()));
    assets::schema::createMissing(module->books());
    // Empty register tables count as no assets too; the answer changes once an asset is entered.
    EXPECT_FALSE(hatAnlagen(module->books()));
    anlage({.nummer = 1, .anschaffung = tag(2024, 1, 1), .preis = 1});
    EXPECT_TRUE(hatAnlagen(module->books()));
}

TEST_F(AuditExportTest, AMissingDocumentTypeDefinitionStopsTheRun)
{
    QFile::remove(client.tempvz() + u"/reserve/gdpdu-01-08-2002.dtd"_s);
    EXPECT_THROW(laufen({1, 2024, 12, 2024}), Dateifehler);
    EXPECT_FALSE(vorhanden(u"index.xml"_s));
}

TEST_F(AuditExportTest, EmptyingLeavesLinksHiddenFilesAndSubfoldersAlone)
{
    const QString aussen = ausgabe.path() + u"/aussen"_s;
    QDir().mkpath(aussen);
    QFile(aussen + u"/wichtig.txt"_s).open(QIODevice::WriteOnly);
    for (const QString &name : {u"a.txt"_s, u".versteckt"_s})
        QFile(ordner + u'/' + name).open(QIODevice::WriteOnly);
    QDir().mkpath(ordner + u"/unter"_s);
    // The link has a visible name and points to a file, so it appears in the folder's file list;
    // the link check in the loop is what keeps it from being deleted.
    QFile::link(aussen + u"/wichtig.txt"_s, ordner + u"/verweis.txt"_s);
    verzeichnisleeren(ordner);
    EXPECT_FALSE(vorhanden(u"a.txt"_s));
    EXPECT_TRUE(vorhanden(u".versteckt"_s));
    EXPECT_TRUE(QFileInfo(ordner + u"/verweis.txt"_s).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(ordner + u"/unter"_s));
    EXPECT_TRUE(QFileInfo::exists(aussen + u"/wichtig.txt"_s));

    // A link in place of the export folder is replaced by a folder of its own.
    const QString verlinkt = ausgabe.path() + u"/verlinkt"_s;
    // The linked folder holds wichtig.txt. If the link were followed, the emptying would delete
    // that file and the last check would fail.
    QFile::link(aussen, verlinkt);
    ordnerVorbereiten(verlinkt);
    EXPECT_FALSE(QFileInfo(verlinkt).isSymLink());
    EXPECT_TRUE(QFileInfo(verlinkt).isDir());
    EXPECT_TRUE(QFileInfo::exists(aussen + u"/wichtig.txt"_s));
}

} // namespace
} // namespace zelto::exchange::gdpdu
