/*
 * Prints the open-item list to PDF and compares the text of its pages with items written straight
 * into the tables. `posten` adds an item, `drucken` prints the list, keeps the page count in
 * `seiten` and returns the page text, and `normal` evens out the blanks before a comparison. The
 * tests cover sections and totals, the page limit for the closing sums and the shortening of
 * names.
 */
#include "payments/open_item_list_print.h"

#include "core/datamodule/ledger_test_fixture.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::payments {
namespace {

using namespace Qt::Literals::StringLiterals;

class OpenItemListPrintTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        module->seteinstellung(63, 0, u"Muster GmbH, Berlin"_s, u"Kopfzeile"_s);
        module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name 1"_s);
    }

    // Writes to `OP` directly, without a journal posting. The sign of `offen` and the sign of `re`
    // decide which section the item lands in.
    void posten(int kunde, int re, int verzug, double offen, const QString &ref)
    {
        module->books().exec(u"INSERT INTO OP (Kunde, Re, Verzug, Offen, Ref, bunr)"
                             u" VALUES (?, ?, ?, ?, ?, 0)"_s,
                             QVariantList{kunde, re, verzug, offen, ref});
    }

    // The list printed to a PDF file, its pages as laid-out text joined by form feeds.
    QString drucken(bool nachFaelligkeit, double faktor = 1)
    {
        const QString datei = dir.filePath(u"opliste.pdf"_s);
        report::TReportWorks rw;
        rw.setDestination(report::dFile);
        rw.SetFilename(datei);
        offenePostenListeDrucken(rw, *module, nachFaelligkeit, {u"EUR"_s, faktor});
        EXPECT_EQ(report::testing::qpdfCheck(datei), QString());
        // The report is local to this method, so its page count is saved for the test.
        seiten = rw.PageTotal();
        return report::testing::readPdfLayout(datei).join(u'\f');
    }

    // The layout text fills the space between columns with runs of blanks; each run becomes one
    // blank so that whole rows can be compared. Line breaks stay.
    static QString normal(const QString &text)
    {
        return QString(text).replace(QRegularExpression(u" +"_s), u" "_s);
    }

    QTemporaryDir dir;
    int seiten = 0;
};

TEST_F(OpenItemListPrintTest, FourSectionsWithSubTotalsOnlyForAccountsWithSeveralItems)
{
    // RE1 falls due after RE2, so the expected order differs from the order of entry.
    posten(10000, 1, tag(2025, 3, 1), 119, u"RE1"_s);
    posten(10000, 2, tag(2025, 2, 1), 50, u"RE2"_s);
    posten(10001, 3, tag(2025, 1, 15), 30, u"RE3"_s);
    posten(70000, 4, tag(2025, 1, 20), -200, u"ER4"_s);
    // A `Re` of -1 puts the item into a running-account section, where no due date or reference is
    // printed. Receivables come to 119 + 50 + 30 + 12.50 = 211.50, payables to 200 + 7 = 207.
    posten(10001, -1, 2, 12.5, u"lfd. Verrechnung"_s);
    posten(70000, -1, 2, -7, u"lfd. Verrechnung"_s);
    const QString text = normal(drucken(false));
    for (const QString &erwartet :
         {u"Muster GmbH, Berlin"_s, u"Liste der offenen Posten (Beträge in EUR)"_s, u"Seite 1"_s,
          u"Konto Bezeichnung Fällig am Betrag Referenz"_s, u"Forderungen"_s,
          u"10000 Kunde A 01.02.2025 50,00 RE2"_s, u"10000 Kunde A 01.03.2025 119,00 RE1"_s,
          u"Summe 10000 2 offene Posten 169,00"_s, u"10001 Kunde B 15.01.2025 30,00 RE3"_s,
          u"Gesamt 199,00"_s, u"Verbindlichkeiten"_s, u"70000 Lieferant 20.01.2025 200,00 ER4"_s,
          u"Gesamt 200,00"_s, u"Forderungen aus laufender Verrechnung"_s, u"10001 Kunde B 12,50"_s,
          u"Verbindlichkeiten aus laufender Verrechnung"_s, u"70000 Lieferant 7,00"_s,
          u"Summe der Forderungen 211,50"_s, u"Summe der Verbindlichkeiten 207,00"_s})
        EXPECT_TRUE(text.contains(erwartet)) << erwartet.toStdString() << "\n"
                                             << text.toStdString();
    EXPECT_FALSE(text.contains(u"Summe 10001"_s));
    EXPECT_FALSE(text.contains(u"Summe 70000"_s));

    // Sorted by due date and with a factor of 2, the first total doubles from 199 to 398 and the
    // sub-totals disappear.
    const QString nachFaelligkeit = normal(drucken(true, 2));
    EXPECT_FALSE(nachFaelligkeit.contains(u"Summe 10000"_s));
    EXPECT_TRUE(nachFaelligkeit.contains(u"Gesamt 398,00"_s)) << nachFaelligkeit.toStdString();
    EXPECT_LT(nachFaelligkeit.indexOf(u"RE3"_s), nachFaelligkeit.indexOf(u"RE2"_s));
}

TEST_F(OpenItemListPrintTest, ClosingSumsOnlyWhenTheyFitOnTheLastPage)
{
    const auto liste = [this](int anzahl) {
        module->books().exec(u"DELETE FROM OP"_s);
        // Clears the accounts of an earlier call, and the supplier 70000 with them. Every item
        // then gets an account of its own, so no sub-totals take up room.
        module->books().exec(u"DELETE FROM K WHERE Ktonr >= 20000"_s);
        for (int i = 0; i < anzahl; ++i) {
            module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Vkto, Isvkto, Bezeichnung)"
                                 u" VALUES (?, 3, 0, 0, 'Kunde')"_s,
                                 QVariantList{20000 + i});
            posten(20000 + i, i + 1, tag(2025, 1, 1), 10, u"R"_s);
        }
        return drucken(false);
    };
    // 42 rows fill the first page; the sums fit below 30 more, not below 38 more.
    EXPECT_TRUE(liste(72).contains(u"Summe der Forderungen"_s));
    // With 30 rows the second page runs from 3.0 to 18.0; the total brings it to 18.7 and the gap
    // to 20.2, which is below the limit of 24.
    EXPECT_EQ(seiten, 2);
    // With 38 rows the same steps give 22.0, 22.7 and 24.2, which is past the limit, so the sums
    // are left out and the count stays at two pages.
    EXPECT_FALSE(liste(80).contains(u"Summe der Forderungen"_s));
    EXPECT_EQ(seiten, 2);
}

TEST_F(OpenItemListPrintTest, LongNamesAreShortenedToTheirColumn)
{
    module->books().exec(
        u"UPDATE K SET Bezeichnung = ? WHERE Ktonr = 10000"_s,
        QVariantList{u"Sehr lange Firmenbezeichnung mit vielen Worten GmbH & Co. KG"_s});
    posten(10000, 1, tag(2025, 3, 1), 119, u"RE1"_s);
    const QString text = normal(drucken(false));
    // The end of the name must be gone while its beginning is still there.
    EXPECT_FALSE(text.contains(u"Co. KG"_s));
    EXPECT_TRUE(text.contains(u"Sehr lange Firmen"_s));
}

} // namespace
} // namespace zelto::payments
