/*
 * Prints each list through the real report component into a temporary PDF and checks the text read
 * back from it. The fixture's pdf helper runs a print callback, checks the file, stores the page
 * count in seiten and returns the text, so seiten is meaningful only after that call. Sample
 * orders come from auftrag, whose index fixes the name, amount and purpose.
 */
#include "payments/payment_lists.h"

#include "core/routines/dates.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::payments {
namespace {

using namespace Qt::Literals::StringLiterals;

class PaymentListsTest : public ::testing::Test {
protected:
    // The print laid out into a PDF file; its pages as text, blanks run together.
    QString pdf(const std::function<void(report::TReportWorks &)> &drucken)
    {
        const QString datei = dir.filePath(u"liste.pdf"_s);
        report::TReportWorks rw;
        // The destination and file name must be set before the callback, since it runs from
        // StartDoc to EndDoc.
        rw.setDestination(report::dFile);
        rw.SetFilename(datei);
        drucken(rw);
        EXPECT_EQ(report::testing::qpdfCheck(datei), QString());
        seiten = rw.PageTotal();
        // Pages are joined by form feeds and runs of blanks shrink to one, so expected rows need
        // no column spacing.
        return report::testing::readPdfLayout(datei).join(u'\f').replace(
            QRegularExpression(u" +"_s), u" "_s);
    }
    static Zahlungsauftrag auftrag(int i)
    {
        Zahlungsauftrag z;
        z.inhaber = u"Kunde %1"_s.arg(i);
        z.iban = u"DE89370400440532013000"_s;
        z.bic = u"COBADEFFXXX"_s;
        z.konto = u"4711"_s;
        // Order 2 gets a seven-digit bank code instead of eight, which is what keeps it off the
        // DTAUS list.
        z.blz = i == 2 ? u"2000000"_s : u"20000000"_s;
        z.betrag = 10.5 * i;
        z.verwendung = u"REF R%1"_s.arg(i);
        return z;
    }

    QTemporaryDir dir;
    int seiten = 0;
    const int heute = routines::sicheresdatum(2025, 3, 3);
};

TEST_F(PaymentListsTest, SepaListWithItsHeadOnEveryPage)
{
    QList<Zahlungsauftrag> auftraege;
    // With 31 rows to a page, 40 orders leave 9 for the second page.
    for (int i = 1; i <= 40; ++i)
        auftraege << auftrag(i);
    const QString text = pdf([&](report::TReportWorks &rw) {
        sepaListeDrucken(rw, u"Muster GmbH"_s, true, u"Muster GmbH"_s, u"Lastschriften"_s,
                         auftraege, {1, u"EUR"_s}, heute);
    });
    EXPECT_EQ(seiten, 2);
    // The title joins the holder and bank arguments, so "Lastschriften" stands at both ends; two
    // hits mean one head on each page.
    EXPECT_EQ(text.count(u"Lastschriften - Muster GmbH Lastschriften"_s), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(u"DTA vom 03.03.2025"_s));
    EXPECT_TRUE(text.contains(u"Empfänger IBAN BIC Betrag Verwendungszweck"_s));
    EXPECT_TRUE(text.contains(u"Kunde 3 DE89370400440532013000 COBADEFFXXX 31,50 EUR REF R3"_s));
}

TEST_F(PaymentListsTest, DtausListLeavesOutWhatTheFileCannotCarry)
{
    const QString text = pdf([&](report::TReportWorks &rw) {
        dtausListeDrucken(rw, u"Muster"_s, u"GmbH"_s, {auftrag(1), auftrag(2)}, {1, u"EUR"_s},
                          heute);
    });
    EXPECT_TRUE(text.contains(u"Banküberweisungsliste - Muster GmbH"_s));
    EXPECT_TRUE(text.contains(u"Kunde 1 4711 20000000 10,50 EUR REF R1"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Kunde 2"_s));
}

TEST_F(PaymentListsTest, CoverSheetForBankAndOriginator)
{
    Begleitzettel b;
    b.name1 = u"Muster GmbH"_s;
    b.bankname = u"Hausbank"_s;
    b.volume = u"001"_s;
    b.erstellungsdatum = u"03.03.2025"_s;
    b.blz = u"10000000"_s;
    b.konto = u"1234567"_s;
    b.inhaber = u"Muster GmbH"_s;
    b.ort = u"Berlin"_s;
    // Switches the count row from debits, the default, to transfers.
    b.lastschriften = false;
    // With dm left false, the 250000 cents appear in the EURO row as 2.500,00.
    b.summen = {2, 250000, 10000000000, 23000000};
    b.heute = heute;
    const QString text = pdf([&](report::TReportWorks &rw) { dtausBegleitzettelDrucken(rw, b); });
    EXPECT_EQ(seiten, 1);
    for (const QString &zeile :
         {u"(Ausfertigung für das Institut) (Ausfertigung für den Auftraggeber)"_s,
          u"Sammel-Überweisungsauftrag an Hausbank Sammel-Überweisungsauftrag an Hausbank"_s,
          u"Anzahl der Überweisungen 2 Anzahl der Überweisungen 2"_s,
          u"Summe EURO 2.500,00 Summe EURO 2.500,00"_s,
          u"Kontrollsumme Kontonummern 10.000.000.000"_s, u"Berlin, den 03.03.2025"_s})
        EXPECT_TRUE(text.contains(zeile)) << zeile.toStdString() << "\n" << text.toStdString();
}

} // namespace
} // namespace zelto::payments
