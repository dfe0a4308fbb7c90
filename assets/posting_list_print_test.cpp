// The posting list of a year on a client's register: its lines per kind, the month runs and the
// titles, read back from the PDF.
#include "assets/posting_list_print.h"

#include "assets/asset_test_fixture.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include <QTemporaryDir>

namespace zelto::assets {
namespace {

// Selects single months, given as 1 to 12, where `von` below selects a whole run.
Monatsauswahl monate(std::initializer_list<int> gewaehlt)
{
    Monatsauswahl a{};
    for (int m : gewaehlt)
        a[std::size_t(m - 1)] = true;
    return a;
}

Monatsauswahl von(int erster, int letzter)
{
    Monatsauswahl a{};
    for (int m = erster; m <= letzter; ++m)
        a[std::size_t(m - 1)] = true;
    return a;
}

// The click toggles the month as the list does, then the run is made whole.
Monatsauswahl klick(Monatsauswahl a, int c)
{
    a[std::size_t(c - 1)] = !a[std::size_t(c - 1)];
    return monatsklick(a, c);
}

TEST(MonthRun, ClicksExtendEndAndClearTheRun)
{
    // Each click works on the result of the one before, so the steps cannot be reordered.
    // Switching 10 on in 1 to 6 fills 7 to 9 as well, and clearing the single month 5 leaves
    // nothing, which selects the whole year.
    Monatsauswahl a = von(1, 12);
    a = klick(a, 6);
    EXPECT_EQ(a, von(1, 6));
    a = klick(a, 10);
    EXPECT_EQ(a, von(1, 10));
    a = klick(a, 10);
    EXPECT_EQ(a, von(1, 9));
    a = klick(a, 1);
    EXPECT_EQ(a, Monatsauswahl{});
    a = klick(a, 5);
    EXPECT_EQ(a, monate({5}));
    a = klick(a, 5);
    EXPECT_EQ(a, von(1, 12));
}

TEST(MonthRun, TitlesByTheMonthsChosen)
{
    EXPECT_EQ(monatstitel(u"Buchungsliste"_s, von(1, 12), 2025), u"Buchungsliste für 2025"_s);
    EXPECT_EQ(monatstitel(u"Buchungsliste"_s, von(3, 5), 2025),
              u"Buchungsliste für die Monate März bis Mai 2025"_s);
    EXPECT_EQ(monatstitel(u"Buchungsliste"_s, monate({6}), 2025), u"Buchungsliste für Juni 2025"_s);
    EXPECT_EQ(monatstitel(u"Buchungsliste"_s, Monatsauswahl{}, 2025), QString());
}

// Adds the standard accounts, one asset with its movements and a way to read the printed list back
// to the common asset fixture.
class PostingListTest : public AssetTest {
protected:
    void SetUp() override
    {
        // The base class must run first, since the accounts below are set through its `c1`.
        AssetTest::SetUp();
        // The SKR03 accounts of depreciation, disposals and the § 15a corrections.
        for (const auto &[art, konto] :
             {std::pair{13, 4830}, std::pair{19, 2310}, std::pair{20, 2315}, std::pair{21, 2700},
              std::pair{22, 2300}, std::pair{23, 1570}})
            c1->setstandardkonto(art, konto);
    }
    // A purchase in January 2025 with 1.900,00 input tax, sold on 30 June.
    void kaufUndVerkauf(int fibukto)
    {
        // The asset row is written directly because the engine calls below record just the
        // movements. A `fibukto` of 0 makes an asset without a ledger account.
        books().exec(u"INSERT INTO AnlK (Betrieb, KtoNr, Bezeichnung, WGArt, Anschaffungsdatum,"
                     u" Gesamtanschaffungspreis, Nutzungsdauer, Abschreibungsschluessel,"
                     u" Abschrbeginn, Vorsteuer, P15A, NutzBeginn, Bilpos, FiBuKto)"
                     u" VALUES (1, 4, 'Maschine', 1, ?, 10000, 60, 2, 1, 1900, 100, ?, 6, ?)"_s,
                     {tag(2025, 1, 15), tag(2025, 1, 15), fibukto});
        Zugang z;
        z.art = 1;
        z.termin = tag(2025, 1, 15);
        z.nutzungsdauer = 60;
        z.betrag = 10000;
        z.verfahren = 2;
        z.wgart = 1;
        z.vorsteuer = 1900;
        z.nutzBeginn = tag(2025, 1, 15);
        // A failed ASSERT leaves this helper but not the calling test, which then goes on and
        // fails in its own checks.
        ASSERT_GT(c1->zugangMitFolgen(4, z, 0), 0);
        // For a disposal the amount is a share in percent, so 100 here is the whole asset and not
        // a price.
        ASSERT_GT(c1->addabgang(4, 30, tag(2025, 6, 30), 100, 100, 0, 0, 0), 0);
    }
    QStringList liste(const Monatsauswahl &m)
    {
        Buchungsliste l;
        l.jahr = 2025;
        l.eintraege = buchungseintraege(*c1, 2025, 1, tag(2025, 12, 1));
        l.monate = m;
        l.waehrung = u"EUR"_s;
        l.kopfzeile = u"Muster GmbH, Köln"_s;
        {
            // The inner block ends the report object before the PDF is opened for reading.
            report::TReportWorks rw;
            rw.setDestination(report::dFile);
            rw.SetFilename(pdf());
            buchungslistedrucken(rw, l);
        }
        QStringList s = report::testing::readPdfLayout(pdf());
        // Collapsing all white space lets the tests match a phrase across columns and line ends
        // with single blanks.
        for (QString &seite : s)
            seite = seite.simplified();
        return s;
    }
    QString pdf() const { return dir.filePath(u"liste.pdf"_s); }

    QTemporaryDir dir;
};

TEST_F(PostingListTest, PurchaseDepreciationAndDisposalOfTheYear)
{
    kaufUndVerkauf(440);
    const QStringList s = liste(von(1, 12));
    ASSERT_EQ(s.size(), 1);
    const QString &t = s[0];
    EXPECT_TRUE(t.contains(u"Buchungsliste für 2025 Datum Soll Haben Betrag(EUR) Text"_s));
    EXPECT_TRUE(t.contains(u"15.01.2025 440 Zahlungskonto 10.000,00 Anschaffung oder"
                           u" Herstellung (4)"_s));
    EXPECT_TRUE(t.contains(u"15.01.2025 Vorsteuerkonto Zahlungskonto 1.900,00 Steuerbuchung"_s));
    // Both disposal accounts come from SetUp, kinds 19 and 20; the 440 after them is the ledger
    // account passed to kaufUndVerkauf.
    EXPECT_TRUE(t.contains(u"30.06.2025 2310 oder 2315 440"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"30.06.2025 Zahlungskonto Erlöskonto Verkaufserlös Erlös aus dem"
                           u" Abgang von Anlageverögen"_s));
    // The amount agrees with 10.000 over 60 months, that is 2.000 a year, times 180 / 365. Account
    // 4830 is the one SetUp stores for kind 13.
    EXPECT_TRUE(t.contains(u"30.06.2025 4830 440 986,30 planmäßige Abschreibung (4)"_s));
    // The first line 4.25 cm below the top margin of 1 cm.
    const QList<report::testing::PdfPage> p = report::testing::readPdfWords(pdf());
    ASSERT_EQ(p.size(), 1);
    // The purchase and its tax line carry the same date, so the smallest height is taken to find
    // the upper one.
    double erste = 1e9;
    for (const report::testing::PdfWord &w : p[0].words) {
        if (w.text == u"15.01.2025"_s)
            erste = std::min(erste, w.yMin);
    }
    // 5.25 cm are converted to points at 72 per 2.54 cm, about 148.8, with 1.5 points of
    // tolerance.
    EXPECT_NEAR(erste, 5.25 * 72 / 2.54, 1.5);
    // The comparison returns a description of the differences, so an empty string means that the
    // pages agree.
    EXPECT_EQ(report::testing::compareWithReference(p, u"asset_posting_list_2025"_s), QString());
}

TEST_F(PostingListTest, MonthRunsTitleTheListAndChooseItsLines)
{
    kaufUndVerkauf(0);
    QString t = liste(von(3, 5))[0];
    EXPECT_TRUE(t.contains(u"Buchungsliste für die Monate März bis Mai 2025"_s));
    // The purchase in January and the sale in June both lie outside March to May, so their absence
    // shows that the month filter works on the lines and not just on the title.
    EXPECT_FALSE(t.contains(u"15.01.2025"_s));
    EXPECT_FALSE(t.contains(u"30.06.2025"_s));
    t = liste(monate({6}))[0];
    EXPECT_TRUE(t.contains(u"Buchungsliste für Juni 2025"_s));
    // Without a ledger account the asset's column stays empty.
    EXPECT_TRUE(t.contains(u"30.06.2025 2310 oder 2315 "_s));
    // The asset number 4 must not slip into the account column in place of the missing ledger
    // account.
    EXPECT_FALSE(t.contains(u"2315 4 "_s));
    EXPECT_FALSE(t.contains(u"Buchungsliste für 2025"_s));
}

TEST_F(PostingListTest, CorrectionSumsPerDueDateAfterThePlanRowsOfTheirDay)
{
    // Two corrections share the due date 31 March, -50 and +20, and must come out as one entry of
    // -30; the third, 80 on 30 April, stays alone.
    books().exec(u"INSERT INTO Anlp15a (Indexnummer, KtoNr, Termin, Korrektur, Korrekturtermin,"
                 u" Monat, Betrieb) VALUES (1, 1, ?, -50, ?, 3, 1), (2, 2, ?, 20, ?, 3, 1),"
                 u" (3, 3, ?, 80, ?, 4, 1)"_s,
                 {tag(2025, 3, 31), tag(2025, 3, 31), tag(2025, 3, 31), tag(2025, 3, 31),
                  tag(2025, 4, 30), tag(2025, 4, 30)});
    const QList<Buchungseintrag> e = buchungseintraege(*c1, 2025, 1, tag(2025, 12, 1));
    ASSERT_EQ(e.size(), 2);
    // A repayment from 22 to 23, a refund from 23 to 21.
    EXPECT_EQ(e[0].zeilen[0].soll.text, u"2300"_s);
    EXPECT_EQ(e[0].zeilen[0].haben.text, u"1570"_s);
    // The entry holds the absolute value; that it is a repayment shows just in the accounts above.
    EXPECT_DOUBLE_EQ(e[0].zeilen[0].betrag, 30);
    EXPECT_EQ(e[1].zeilen[0].soll.text, u"1570"_s);
    EXPECT_EQ(e[1].zeilen[0].haben.text, u"2700"_s);
    EXPECT_EQ(e[1].zeilen[0].text, u"Berichtigung der Vorsteuer gem. §15a UStG"_s);
}

} // namespace
} // namespace zelto::assets
