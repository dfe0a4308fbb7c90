/*
 * Books journal lines into a test client, prints the voucher through a fake printer that writes a
 * PDF, and compares the text read back. The helper drucken returns the lines of each page and
 * leaves the number of printed rows in gedruckt. The tests cover the selection by number and date,
 * the page break and the case where no line matches.
 */
#include "accounts/internal_voucher.h"

#include "accounts/accounts_test_fixture.h"
#include "report/report_works.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

class InternalVoucherTest : public AccountsFixture {
protected:
    void SetUp() override
    {
        AccountsFixture::SetUp();
        drucker.printer.outputFile = dir.filePath(u"beleg.pdf"_s);
    }

    // The voucher printed; the lines of each page (blanks squeezed, empty lines dropped).
    QList<QStringList> drucken(const QString &nr, int datum)
    {
        report::TReportWorks rw;
        gedruckt = internenBelegDrucken(rw, module->books(), nr, datum, u"EUR"_s, 1);
        // When no line was found the function under test returns before it starts a document, so
        // there is no output to read.
        if (gedruckt == 0)
            return {};
        EXPECT_EQ(report::testing::qpdfCheck(drucker.printer.outputFile), QString());
        QList<QStringList> seiten;
        for (const QString &seite : report::testing::readPdfLayout(drucker.printer.outputFile)) {
            QStringList zeilen;
            for (const QString &z : seite.split(u'\n')) {
                if (!z.trimmed().isEmpty())
                    zeilen << z.simplified();
            }
            seiten << zeilen;
        }
        return seiten;
    }

    // Accounts and amounts are fixed; the tests tell their lines apart by date, document number
    // and comment.
    void zeile(int datum, const QString &beleg, const QString &kommentar)
    {
        buche({.datum = datum,
               .soll = 4000,
               .haben = 1200,
               .netto = 100,
               .steuer = 19,
               .ustsoll = 1576,
               .usthaben = 1200,
               .kommentar = kommentar,
               .art = 0,
               .beleg = beleg});
    }

    report::testing::ScopedFakePrinter drucker;
    QTemporaryDir dir;
    int gedruckt = 0;
};

TEST_F(InternalVoucherTest, OnlyTheLinesOfTheDatePassed)
{
    zeile(tag(2025, 5, 2), u"4711"_s, u"Bürobedarf"_s);
    zeile(tag(2025, 5, 3), u"4711"_s, u"Porto"_s);
    zeile(tag(2025, 5, 2), u"4712"_s, u"Anderer Beleg"_s);
    // The cost text is written straight into the first booked line, which is the one the voucher
    // has to show.
    module->books().exec(
        u"UPDATE J SET Erfolgsrechnung = 'A1(100)S2(50)3(50)' WHERE Zaehler = 1"_s);
    const QList<QStringList> seiten = drucken(u"4711"_s, tag(2025, 5, 2));
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_EQ(gedruckt, 1);
    EXPECT_EQ(drucker.printer.pageOrientation, report::poLandscape);
    EXPECT_EQ(drucker.printer.jobTitle, u"Interner Beleg 4711"_s);
    const QStringList &z = seiten[0];
    // Head, column titles, one row and the closing date.
    ASSERT_EQ(z.size(), 4);
    EXPECT_EQ(z[0], u"Interner Beleg NR. 4711"_s);
    EXPECT_EQ(z[1], u"Soll Haben Betrag (EUR) Steuer (EUR) Kostenart Kostenstelle Kommentar"_s);
    EXPECT_TRUE(z[2].startsWith(u"4000 1200 100,00 19,00 "_s)) << z[2].toStdString();
    EXPECT_TRUE(z[2].endsWith(u" Bürobedarf"_s)) << z[2].toStdString();
    EXPECT_EQ(z[3], u"02.05.2025"_s);
}

// The first row of a page stands at 2.1 and each further one 0.5 lower. Row 30 is at 2.1 + 29 ×
// 0.5 = 16.6 and still fits; row 31 would be at 17.1, beyond the limit of 17, and opens the second
// page.
TEST_F(InternalVoucherTest, ThirtyOneLinesTakeTwoPagesWithTheHeadRepeated)
{
    for (int i = 1; i <= 31; ++i)
        zeile(tag(2025, 6, 30), u"4711"_s, u"Position %1"_s.arg(i));
    const QList<QStringList> seiten = drucken(u"4711"_s, tag(2025, 6, 30));
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_EQ(drucker.printer.sheets, 2);
    EXPECT_EQ(seiten[0].size(), 2 + 30);
    EXPECT_EQ(seiten[0][0], u"Interner Beleg NR. 4711"_s);
    EXPECT_TRUE(seiten[0].constLast().endsWith(u"Position 30"_s));
    // Head, titles, row 31 and the date, which follows the last row only and so is missing on the
    // first page.
    EXPECT_EQ(seiten[1].size(), 2 + 1 + 1);
    EXPECT_EQ(seiten[1][0], u"Interner Beleg NR. 4711"_s);
    EXPECT_TRUE(seiten[1][2].endsWith(u"Position 31"_s));
    EXPECT_EQ(seiten[1][3], u"30.06.2025"_s);
}

TEST_F(InternalVoucherTest, NothingWhenNoLineCarriesNumberAndDate)
{
    zeile(tag(2025, 5, 2), u"4711"_s, u"Bürobedarf"_s);
    zeile(tag(2025, 5, 2), QString(), u"Ohne Beleg"_s);
    EXPECT_TRUE(drucken(u"4711"_s, tag(2025, 5, 9)).isEmpty());
    EXPECT_EQ(gedruckt, 0);
    EXPECT_EQ(drucker.printer.sheets, 0);
    // An empty number selects the lines without one; a number typed with SQL stays a value.
    EXPECT_EQ(drucken(QString(), tag(2025, 5, 2)).value(0).value(2).section(u' ', -2),
              u"Ohne Beleg"_s);
    EXPECT_TRUE(drucken(u"' OR '1'='1"_s, tag(2025, 5, 2)).isEmpty());
}

} // namespace
} // namespace zelto::accounts
