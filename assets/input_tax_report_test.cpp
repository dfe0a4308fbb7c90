// The report of the input-tax corrections of a year read back from its PDF.
#include "assets/input_tax_report.h"

#include "assets/asset_test_fixture.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include <QTemporaryDir>

namespace zelto::assets {
namespace {

// Each test inserts its corrections directly, without an asset plan or `makep15a`, then checks the
// text of the printed page.
class InputTaxReportTest : public AssetTest {
protected:
    // A correction of a period ending `termin`, due at `faellig`.
    void korrektur(int termin, int faellig, double betrag)
    {
        // `Monat` is derived from the due date, as `korrekturSchreiben` does it, because the
        // report groups by this column and not by `Korrekturtermin`.
        books().exec(u"INSERT INTO Anlp15a (Indexnummer, KtoNr, Termin, Korrektur,"
                     u" Korrekturtermin, Monat, Betrieb) VALUES (1, 1, ?, ?, ?, ?, 1)"_s,
                     {termin, betrag, faellig, routines::monatvon(faellig)});
    }
    // Reads, prints and reads back the report of one year. `faktor` stays 1, so the amounts appear
    // as inserted.
    QString bericht(int jahr)
    {
        Vorsteuerbericht b = vorsteuerberichtLesen(books(), jahr);
        b.waehrung = u"EUR"_s;
        b.kopfzeile = u"Muster GmbH, Köln"_s;
        b.name1 = u"Muster GmbH"_s;
        {
            // The inner block destroys the writer before the file is read back.
            report::TReportWorks rw;
            rw.setDestination(report::dFile);
            rw.SetFilename(pdf());
            berichtdrucken(rw, b);
            EXPECT_EQ(rw.Title(), u"§15a UStG Muster GmbH"_s);
        }
        const QStringList s = report::testing::readPdfLayout(pdf());
        EXPECT_EQ(s.size(), 1);
        // Runs of spaces and line breaks become single spaces, so an expected text can span
        // columns and lines. `value(0)` gives an empty string if no page was read.
        return s.value(0).simplified();
    }
    // One path for every report of a test: a later `bericht` replaces the earlier file.
    QString pdf() const { return dir.filePath(u"p15a.pdf"_s); }

    QTemporaryDir dir;
};

TEST_F(InputTaxReportTest, RepaymentAndRefundByMonthQuarterAndYear)
{
    korrektur(tag(2025, 3, 31), tag(2025, 3, 31), -120);
    korrektur(tag(2025, 8, 31), tag(2025, 8, 31), 50);
    // Concerns 2025, due only at the end of the period in 2026.
    korrektur(tag(2025, 12, 31), tag(2026, 4, 30), -30);
    const QString s = bericht(2025);
    EXPECT_TRUE(s.contains(u"Vorgänge auf Grund des §15a UStG für 2025"_s));
    // By `Termin` all three rows count: -120 + 50 - 30 = -100.
    EXPECT_TRUE(s.contains(u"An den Fiskus nachzuentrichten sind 100,00 EUR"_s));
    // The first quarter's total stands on February's line, although the correction itself is
    // March's.
    EXPECT_TRUE(s.contains(u"Januar 0,00 EUR Februar 0,00 EUR -120,00 EUR März -120,00 EUR"_s));
    EXPECT_TRUE(s.contains(u"August 50,00 EUR 50,00 EUR"_s));
    // By due date the third row drops out of 2025: -120 + 50 = -70.
    EXPECT_TRUE(s.contains(u"Kalenderjahr -70,00 EUR -70,00 EUR"_s));
    // Must run before `bericht(2026)` below, which writes to the same path.
    EXPECT_EQ(report::testing::compareWithReference(report::testing::readPdfWords(pdf()),
                                                    u"asset_input_tax_report_2025"_s),
              QString());
    EXPECT_TRUE(bericht(2026).contains(u"April -30,00 EUR"_s));
}

TEST_F(InputTaxReportTest, TheCorrectionsOfTheYearAloneAndAYearWithoutAny)
{
    korrektur(tag(2025, 3, 31), tag(2025, 3, 31), -120);
    korrektur(tag(2025, 8, 31), tag(2025, 8, 31), 50);
    // With no correction due in another year, the total by `Termin` equals the one by due date,
    // 70.
    EXPECT_TRUE(bericht(2025).contains(u"An den Fiskus nachzuentrichten sind 70,00 EUR"_s));
    // No row matches 2024, and a total of 0 takes the refund wording.
    const QString leer = bericht(2024);
    EXPECT_TRUE(leer.contains(u"Vom Fiskus zu erstatten sind 0,00 EUR"_s));
    EXPECT_TRUE(leer.contains(u"Kalenderjahr 0,00 EUR 0,00 EUR"_s));
}

} // namespace
} // namespace zelto::assets
