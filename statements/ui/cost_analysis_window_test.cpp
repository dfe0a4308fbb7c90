// The cost-type by cost-centre evaluation as a bookkeeper uses it: the matrix window with its
// grid, print and export, and the detail list behind a position with its print and export.

#include "statements/ui/cost_analysis_menus.h"
#include "statements/ui/cost_detail_window.h"
#include "statements/ui/cost_matrix_model.h"
#include "statements/ui/cost_matrix_window.h"

#include "statements/cost_test_fixture.h"

#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/period_edits.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace zelto::statements {
namespace {

// Drives the matrix window through its named child widgets, as a user would. A test books first,
// then calls zeigen, and reads the results from the grid, from the PDF the fake printer writes
// into dir, or from an exported file. Helpers that look up a widget need fenster, so they work
// only after zeigen.
class CostAnalysisWindowTest : public CostFixture {
protected:
    void SetUp() override
    {
        CostFixture::SetUp();
        // The printer writes a real file here, which drucken and the detail list test read back as
        // text.
        fake.printer.outputFile = dir.filePath(u"druck.pdf"_s);
        // The first print test expects this company name as a line of its own on the page.
        module->seteinstellung(63, 0, u"Muster GmbH, Köln"_s, u"Kopfzeile"_s);
        module->books().exec(u"INSERT INTO EMD (Art, Ab, TextA, WertA, Descr) VALUES (3, ?,"
                             u" 'EUR', 1, 'Systemwaehrung')"_s,
                             QVariantList{tag(2002, 1, 1)});
        module->setpromptvordemdruck(false);
        module->setNachUserSpeichern(true);
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture is torn down, so it never outlives what
        // that fixture provides.
        fenster.reset();
        CostFixture::TearDown();
    }

    // The window over 2025.
    TD_U1 &zeigen()
    {
        refresh();
        fenster = std::make_unique<TD_U1>();
        fenster->show();
        pumpen();
        // The dates only fill the edit fields; the click on BitBtn1 evaluates them. A test that
        // books more afterwards has to click BitBtn1 again.
        zeitraum(u"01.01.2025"_s, u"31.12.2025"_s);
        klick(u"BitBtn1"_s);
        return *fenster;
    }
    static void pumpen()
    {
        // Several rounds, so that events posted while others are being handled are handled too.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    template <typename T> T &kind(const QString &name)
    {
        // Name and type must both match. Asking for a base class such as QAbstractButton also
        // finds its subclasses, which lets klick serve every kind of button.
        T *w = fenster->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return *w;
    }
    void zeitraum(const QString &von, const QString &bis)
    {
        kind<QLineEdit>(u"Edit1"_s).setText(von);
        kind<QLineEdit>(u"Edit2"_s).setText(bis);
    }
    void klick(const QString &name)
    {
        // Sends mouse events instead of calling a slot, so the button's own state and connections
        // are part of the test.
        QTest::mouseClick(&kind<QAbstractButton>(name), Qt::LeftButton);
        pumpen();
    }
    // The model is fetched from the view at each call, so a test holds no reference across a new
    // evaluation.
    QAbstractItemModel &grid() { return *kind<QTableView>(u"StringGrid1"_s).model(); }
    QVariant zelle(int zeile, int spalte, int rolle = Qt::DisplayRole)
    {
        return grid().data(grid().index(zeile, spalte), rolle);
    }
    // "Drucken" twice: the preview, then the printer; the pages as text, one string per page.
    QStringList drucken()
    {
        // Without this, a print that writes nothing would go unnoticed in a test that prints
        // twice, because the earlier file would be read again.
        QFile::remove(fake.printer.outputFile);
        klick(u"Button1"_s);
        // The window must not be in the preview when drucken starts, since the first click is
        // meant to open it. It is still in the preview afterwards, so a test that prints again
        // clicks Button3 in between.
        EXPECT_TRUE(fenster->vorschauGezeigt());
        klick(u"Button1"_s);
        EXPECT_EQ(report::testing::qpdfCheck(fake.printer.outputFile), QString());
        return report::testing::readPdfLayout(fake.printer.outputFile);
    }
    // Runs `mitListe` on the detail list the action opens, then closes the list.
    void mitEinzelnachweis(const std::function<void()> &oeffnen,
                           const std::function<void(TD_U2 &)> &mitListe)
    {
        // Shows that the callback ran. If no list opened, the checks in mitListe would be skipped
        // and the test would pass without them.
        bool geoeffnet = false;
        // Must be set up before oeffnen, because the modal list keeps oeffnen from returning until
        // reject closes it.
        zelto::testing::erwarteModalen<TD_U2>([&](TD_U2 &liste) {
            geoeffnet = true;
            pumpen();
            mitListe(liste);
            liste.reject();
        });
        oeffnen();
        EXPECT_TRUE(geoeffnet);
    }
    // Returns the raw bytes, so that encoding and line ends are compared as well. A file that
    // can't be opened gives an empty array, which fails against the expected content.
    QByteArray datei(const QString &name)
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order: the window goes first, then the fake printer, and
    // the folder both may write to goes last.
    QTemporaryDir dir;
    report::testing::ScopedFakePrinter fake;
    std::unique_ptr<TD_U1> fenster;
};

// The lines of the pages that hold `wort`, their blanks run together.
QStringList zeilenAufSeiten(const QStringList &seiten, const QString &wort)
{
    // The search is a plain, case-sensitive substring match, and hits come in page order. A word
    // that also occurs in a heading needs a longer search text, such as "Gesamt -" for the totals
    // row.
    QStringList zeilen;
    for (const QString &seite : seiten) {
        for (const QString &z : report::testing::pageLines(seite)) {
            if (z.contains(wort))
                zeilen << z;
        }
    }
    return zeilen;
}

TEST_F(CostAnalysisWindowTest, AnExpenseOnTwoCostTypesShownPrintedAndExported)
{
    // Cost type 3 gets no name on purpose; its booking below has to appear as "nicht benannt".
    kostenart(1, u"Material"_s);
    kostenart(2, u"Löhne"_s);
    kostenstelle(5, u"Werk"_s, u"Werkstatt Süd"_s);
    // The key splits the 100 into 30 for type 1 and 70 for type 2, both at cost centre 5.
    kostenbuchung(tag(2025, 3, 1), 4000, 1200, 100, u"A1(30)2(70)S5"_s);
    // Revenue, with the opposite sign to the expense: the total is 30 + 70 - 40 = 60.
    kostenbuchung(tag(2025, 3, 2), 1200, 8400, 40, u"A3S5"_s);
    TD_U1 &f = zeigen();
    EXPECT_EQ(f.windowTitle(), u"Auswertung Erfolgsrechnung"_s);

    // The grid: heading row, three cost types, "Gesamt"; name column, one cost centre, "Gesamt".
    ASSERT_EQ(grid().rowCount(), 5);
    ASSERT_EQ(grid().columnCount(), 3);
    EXPECT_EQ(zelle(0, 0), u"ErfA \\ ErfS"_s);
    EXPECT_EQ(grid().headerData(1, Qt::Horizontal), u"Werk"_s);
    EXPECT_EQ(grid().headerData(2, Qt::Horizontal), u"Gesamt"_s);
    EXPECT_EQ(zelle(1, 0), u"Material"_s);
    EXPECT_EQ(zelle(3, 0), u"nicht benannt"_s);
    EXPECT_EQ(zelle(4, 0), u"Gesamt"_s);
    // The grid shows expense and revenue alike without a sign; the foreground colour checked below
    // tells them apart.
    EXPECT_EQ(zelle(1, 1), u"30,00"_s);
    EXPECT_EQ(zelle(2, 1), u"70,00"_s);
    EXPECT_EQ(zelle(3, 1), u"40,00"_s);
    EXPECT_EQ(zelle(4, 2), u"60,00"_s);
    EXPECT_EQ(zelle(1, 1, Qt::ForegroundRole).value<QColor>(), kaksPositiv);
    EXPECT_EQ(zelle(2, 1, Qt::ForegroundRole).value<QColor>(), kaksPositiv);
    EXPECT_EQ(zelle(3, 1, Qt::ForegroundRole).value<QColor>(), kaksSonst);
    EXPECT_EQ(zelle(1, 0, Qt::ForegroundRole).value<QColor>(), kaksSonst);
    EXPECT_EQ(zelle(1, 0, Qt::BackgroundRole).value<QColor>(), kaksFest);
    // The mask leaves the vertical part of the alignment out of the comparison.
    EXPECT_EQ(grid().headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(zelle(1, 1, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(kind<QTableView>(u"StringGrid1"_s).columnWidth(0), 200);

    // The print: portrait, expenses negative, the year of the to date in the title.
    const QStringList seiten = drucken();
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_EQ(fake.printer.jobTitle, u"Erfolgsrechnung 2025 "_s + module->getname1());
    // One cost centre fits in portrait; four are expected in landscape in a later test.
    EXPECT_EQ(fake.printer.pageOrientation, report::poPortrait);
    EXPECT_EQ(zeilenAufSeiten(seiten, u"Muster GmbH"_s), QStringList{u"Muster GmbH, Köln"_s});
    EXPECT_EQ(zeilenAufSeiten(seiten, u"Zeitraum"_s),
              QStringList{u"Zeitraum: 01.01.2025 bis 31.12.2025 - Beträge in EUR"_s});
    EXPECT_EQ(zeilenAufSeiten(seiten, u"KA \\ KS"_s), QStringList{u"KA \\ KS Werk Gesamt"_s});
    // The second amount is the row total, equal to the first because there is only one cost
    // centre.
    EXPECT_EQ(zeilenAufSeiten(seiten, u"Material"_s), QStringList{u"Material -30,00 -30,00"_s});
    EXPECT_EQ(zeilenAufSeiten(seiten, u"Löhne"_s), QStringList{u"Löhne -70,00 -70,00"_s});
    EXPECT_EQ(zeilenAufSeiten(seiten, u"nicht benannt"_s),
              QStringList{u"nicht benannt 40,00 40,00"_s});
    // The search text includes the minus sign, because "Gesamt" alone would also find the heading
    // line.
    EXPECT_EQ(zeilenAufSeiten(seiten, u"Gesamt -"_s), QStringList{u"Gesamt -60,00 -60,00"_s});
    // "Schließen" leaves the preview first.
    klick(u"Button3"_s);
    EXPECT_FALSE(f.vorschauGezeigt());
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(kind<QPushButton>(u"Button2"_s).isHidden());

    // The export into the folder chosen, which is remembered.
    auto &dialoge = zelto::testing::scriptedDialogs();
    // The answer is scripted before the click, since the file question is asked while the click is
    // being handled.
    dialoge.chooseFile(dir.filePath(u"KAKS.TXT"_s));
    klick(u"Button2"_s);
    const ui::SaveFileQuestion frage = dialoge.shown().last().file;
    EXPECT_EQ(frage.title, u"Matrix speichern"_s);
    EXPECT_EQ(frage.fileName, u"KAKS.TXT"_s);
    // No folder has been chosen yet, so the question starts in the home directory.
    EXPECT_EQ(frage.folder, QDir::homePath());
    // The export uses the long name "Werkstatt Süd" where the grid has "Werk", the signs of the
    // print, and one byte per umlaut. The literal is split after \xFC because the d that follows
    // would be read as part of the hex escape.
    EXPECT_EQ(datei(u"KAKS.TXT"_s), QByteArray("KAs;Werkstatt S\xFC"
                                               "d;Gesamt\r\n"
                                               "Material;-30;-30\r\n"
                                               "L\xF6"
                                               "hne;-70;-70\r\n"
                                               "nicht benannt;40;40\r\n"
                                               "Gesamt;-60;-60\r\n"));
    EXPECT_EQ(module->getkaksdir(), dir.path());
    dialoge.cancelFile();
    klick(u"Button2"_s);
    // The second question is cancelled; it only shows that the folder of the first is proposed
    // again.
    EXPECT_EQ(dialoge.shown().last().file.folder, dir.path());
}

// Revenue booked without a cost object is shown and printed as "ohne Zuordnung", and with it the
// matrix adds up to the period's result.
TEST_F(CostAnalysisWindowTest, RevenueWithoutACostObjectIsShownSoTheTotalIsTheResult)
{
    // The empty key leaves the 30,000 outside the matrix. The result is 30,000 - 100 = 29,900,
    // where the 100 comes from the expense below.
    kostenbuchung(tag(2025, 2, 1), 1200, 8400, 30000, QString());
    kostenbuchung(tag(2025, 3, 1), 4000, 1200, 100, u"A1S5"_s);
    zeigen();
    const QString erwartet = u"ohne Zuordnung: 30.000,00     Periodenergebnis: 29.900,00"_s;
    EXPECT_EQ(kind<QLabel>(u"LabelOhneZuordnung"_s).text(), erwartet);
    const QStringList seiten = drucken();
    ASSERT_EQ(seiten.size(), 1);
    // The label sets five blanks between the two amounts; the text read from the PDF has them run
    // together.
    EXPECT_EQ(zeilenAufSeiten(seiten, u"ohne Zuordnung"_s),
              QStringList{u"ohne Zuordnung: 30.000,00 Periodenergebnis: 29.900,00"_s});
}

TEST_F(CostAnalysisWindowTest, AnEmptyPeriodShowsTheTotalsOnlyAndExportsTwoLines)
{
    // Dated 2024, so outside the period that zeigen sets. Neither its type nor its centre may get
    // a row or column.
    kostenbuchung(tag(2024, 3, 1), 4000, 1200, 100, u"A1S1"_s);
    zeigen();
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(grid().columnCount(), 2);
    EXPECT_EQ(zelle(1, 0), u"Gesamt"_s);
    EXPECT_EQ(grid().headerData(1, Qt::Horizontal), u"Gesamt"_s);
    // A total of zero is blank in the grid but written as 0 in the export.
    EXPECT_EQ(zelle(1, 1), QString());
    zelto::testing::scriptedDialogs().chooseFile(dir.filePath(u"KAKS.TXT"_s));
    klick(u"Button2"_s);
    EXPECT_EQ(datei(u"KAKS.TXT"_s), QByteArray("KAs;Gesamt\r\nGesamt;0\r\n"));
}

TEST_F(CostAnalysisWindowTest, AToDateThatIsNoDateStopsThePrintWithTheDateMessage)
{
    kostenbuchung(tag(2025, 3, 1), 4000, 1200, 100, u"A1S1"_s);
    TD_U1 &f = zeigen();
    // Set after zeigen has evaluated a valid period, so the print has to check the field itself
    // and not rely on the last evaluation.
    kind<QLineEdit>(u"Edit2"_s).setText(u"31.13.2025"_s);
    klick(u"Button1"_s);
    EXPECT_FALSE(f.vorschauGezeigt());
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(),
              QStringList{coreui::keinDatumText(u"31.13.2025"_s)});
    // The evaluation itself goes on with today.
    klick(u"BitBtn1"_s);
    EXPECT_EQ(f.bis, routines::heute());
}

TEST_F(CostAnalysisWindowTest, FourCostCentresPrintLandscapeTenInTwoBlocks)
{
    // Type 1 gets 10, 20, 30 and 40, which is the 100 expected as its total on the second page.
    for (int ks = 1; ks <= 4; ++ks)
        kostenbuchung(tag(2025, 3, ks), 4000, 1200, 10 * ks, u"A1S%1"_s.arg(ks));
    zeigen();
    drucken();
    EXPECT_EQ(fake.printer.pageOrientation, report::poLandscape);
    // Leaves the preview, so that the first click of the next drucken opens a new one.
    klick(u"Button3"_s);

    // Type 2 gets 50 to 100 in steps of ten, 450 in all; with the 100 of type 1 the grand total is
    // 550.
    for (int ks = 5; ks <= 10; ++ks)
        kostenbuchung(tag(2025, 4, ks), 4000, 1200, 10 * ks, u"A2S%1"_s.arg(ks));
    for (int ks = 1; ks <= 10; ++ks)
        kostenstelle(ks, u"KS%1"_s.arg(ks), u"Stelle %1"_s.arg(ks));
    kostenart(1, u"Material"_s);
    kostenart(2, u"Löhne"_s);
    // The window still holds the evaluation of four centres; this click brings in the new bookings
    // and names.
    klick(u"BitBtn1"_s);
    const QStringList seiten = drucken();
    ASSERT_EQ(seiten.size(), 2);
    const QStringList kopf1 = zeilenAufSeiten({seiten[0]}, u"KA \\ KS"_s);
    // A page holds seven cost centres here, so centres 8 to 10 and the total column move to the
    // second page.
    EXPECT_EQ(kopf1, QStringList{u"KA \\ KS KS1 KS2 KS3 KS4 KS5 KS6 KS7"_s});
    const QStringList kopf2 = zeilenAufSeiten({seiten[1]}, u"KA \\ KS"_s);
    EXPECT_EQ(kopf2, QStringList{u"KA \\ KS KS8 KS9 KS10 Gesamt"_s});
    // The second block repeats the title and the type names, so each page can be read alone.
    EXPECT_EQ(zeilenAufSeiten({seiten[1]}, u"Aufstellung der Erfolgsarten"_s).size(), 1);
    // Type 1 has nothing at centres 8 to 10, which prints as 0,00, while the total still covers
    // the centres of the first page.
    EXPECT_EQ(zeilenAufSeiten({seiten[1]}, u"Material"_s),
              QStringList{u"Material 0,00 0,00 0,00 -100,00"_s});
    EXPECT_EQ(zeilenAufSeiten({seiten[1]}, u"Löhne"_s),
              QStringList{u"Löhne -80,00 -90,00 -100,00 -450,00"_s});
    EXPECT_EQ(zeilenAufSeiten({seiten[1]}, u"Gesamt -"_s),
              QStringList{u"Gesamt -80,00 -90,00 -100,00 -550,00"_s});
}

TEST_F(CostAnalysisWindowTest, EveryPartOfTheGridOpensItsPosition)
{
    kostenbuchung(tag(2025, 3, 1), 4000, 1200, 100, u"A1(30)2(70)S5"_s);
    TD_U1 &f = zeigen();
    using P = std::optional<std::pair<int, int>>;
    // The position is the pair of cost type and cost centre, with -1 for all of them. Cell (1, 2)
    // in the total column and the name cell (1, 0) both give {1, -1}. Cells that fix neither a
    // type nor a centre, such as (3, 2) or (0, 0), have no position.
    struct Fall {
        int zeile, spalte;
        P position;
    };
    // Rows: heading, types 1 and 2, "Gesamt"; columns: names, centre 5, "Gesamt".
    for (const Fall &c :
         {Fall{1, 1, P{{1, 5}}}, Fall{2, 1, P{{2, 5}}}, Fall{3, 1, P{{-1, 5}}},
          Fall{1, 2, P{{1, -1}}}, Fall{3, 2, P{}}, Fall{1, 0, P{{1, -1}}}, Fall{3, 0, P{}},
          Fall{0, 1, P{{-1, 5}}}, Fall{0, 2, P{}}, Fall{0, 0, P{}}})
        EXPECT_EQ(f.position(grid().index(c.zeile, c.spalte)), c.position)
            << c.zeile << " " << c.spalte;
}

TEST_F(CostAnalysisWindowTest, TheDetailListOfACellReconcilesAndExports)
{
    kostenart(2, u"Löhne"_s);
    kostenstelle(5, u"Werk"_s, u"Werkstatt Süd"_s);
    // Type 2 receives 70, the rest left after the 30 of type 1, and not the 50 in its brackets.
    // The list and the matrix must both show that.
    const int nr =
        kostenbuchung(tag(2025, 3, 1), 4000, 1200, 100, u"A1(30)2(50)S5"_s, u"Miete März"_s);
    zeigen();
    auto &tabelle = kind<QTableView>(u"StringGrid1"_s);
    // visualRect gives a usable click point only for a cell that is scrolled into view.
    tabelle.scrollTo(grid().index(2, 1));
    mitEinzelnachweis(
        [&] {
            // Mouse events for cells go to the viewport, not to the table widget around it.
            QTest::mouseClick(tabelle.viewport(), Qt::LeftButton, {},
                              tabelle.visualRect(grid().index(2, 1)).center());
        },
        [&](TD_U2 &liste) {
            EXPECT_EQ(liste.windowTitle(), u"Einzelnachweis Erfolgsrechnungsposition"_s);
            // The clicked cell (2, 1) arrives in the list as cost type 2 and cost centre 5.
            EXPECT_EQ(liste.kart, 2);
            EXPECT_EQ(liste.kstelle, 5);
            EXPECT_EQ(liste.findChild<QLabel *>(u"Label1"_s)->text(),
                      u"Zeitraum 01.01.2025 - 31.12.2025"_s);
            EXPECT_EQ(liste.findChild<QLabel *>(u"Label2"_s)->text(),
                      u"Erfolgsstelle: Werkstatt Süd"_s);
            EXPECT_EQ(liste.findChild<QLabel *>(u"Label3"_s)->text(), u"Erfolgsart    : Löhne"_s);
            QAbstractItemModel &m = *liste.findChild<QTableView *>(u"StringGrid1"_s)->model();
            // A failed ASSERT leaves only this lambda; mitEinzelnachweis still closes the list.
            ASSERT_EQ(m.rowCount(), 1);
            QStringList zeile;
            for (int s = 0; s < m.columnCount(); ++s)
                zeile << m.data(m.index(0, s)).toString();
            // The matrix holds 70.00 in the cell: the list's balance is its negation.
            EXPECT_EQ(zeile, (QStringList{QString::number(nr), u"01.03.2025"_s, u"R1"_s, u"4000"_s,
                                          u"1200"_s, u"100,00"_s, u"Miete März"_s,
                                          u"A1(30)2(50)S5"_s, u"-70,00"_s, u"-70,00"_s}));
            EXPECT_EQ(m.headerData(8, Qt::Horizontal).toString(), u"Effektiver Betrag"_s);

            auto &dialoge = zelto::testing::scriptedDialogs();
            // The proposed name is built from the position: A2 for the cost type, S5 for the cost
            // centre.
            dialoge.chooseFile(dir.filePath(u"KAKS_A2_S5.TXT"_s));
            QTest::mouseClick(liste.findChild<QPushButton *>(u"Button2"_s), Qt::LeftButton);
            EXPECT_EQ(dialoge.shown().last().file.fileName, u"KAKS_A2_S5.TXT"_s);
            // Unlike the matrix export, amounts here keep two decimals and the comma, as in the
            // list.
            EXPECT_EQ(datei(u"KAKS_A2_S5.TXT"_s),
                      QByteArray("Bu-Nr.;Datum;Beleg;Soll;Haben;Betrag;Kommentar;Schl\xFC"
                                 "ssel;Effektiver Betrag;Saldo\r\n") +
                          QByteArray::number(nr) +
                          QByteArray(";01.03.2025;R1;4000;1200;100,00;Miete M\xE4"
                                     "rz;A1(30)2(50)S5;-70,00;-70,00\r\n"));
        });
    // Compared with a tolerance because the share is computed in floating point. The sign is
    // opposite to the list, which shows -70,00.
    EXPECT_NEAR(fenster->matrix().wert(2, 5), 70, 1e-9);
}

TEST_F(CostAnalysisWindowTest, HeadingsOpenTheListOfACostTypeOrACostCentre)
{
    kostenart(3, u"Miete"_s);
    kostenstelle(12, u"Büro"_s, u"Büro Nord"_s);
    // The only booking, so type 3 is in row 1 and centre 12 in column 1.
    kostenbuchung(tag(2025, 3, 1), 4000, 1200, 100, u"A3S12"_s);
    zeigen();
    auto &tabelle = kind<QTableView>(u"StringGrid1"_s);
    auto &dialoge = zelto::testing::scriptedDialogs();
    mitEinzelnachweis(
        [&] {
            // The header has a viewport of its own. The x position is taken from column 1, so the
            // click hits its heading whatever the width of the name column.
            QTest::mouseClick(tabelle.horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(tabelle.columnViewportPosition(1) + 5, 5));
        },
        [&](TD_U2 &liste) {
            // A column heading leaves the cost type open: kart is -1, Label3 stays empty and the
            // file name has no A part.
            EXPECT_EQ(liste.kart, -1);
            EXPECT_EQ(liste.kstelle, 12);
            EXPECT_EQ(liste.findChild<QLabel *>(u"Label2"_s)->text(),
                      u"Erfolgsstelle: Büro Nord"_s);
            EXPECT_EQ(liste.findChild<QLabel *>(u"Label3"_s)->text(), QString());
            dialoge.cancelFile();
            QTest::mouseClick(liste.findChild<QPushButton *>(u"Button2"_s), Qt::LeftButton);
            EXPECT_EQ(dialoge.shown().last().file.fileName, u"KAKS_S12.TXT"_s);
        });
    mitEinzelnachweis(
        [&] {
            QTest::mouseClick(tabelle.viewport(), Qt::LeftButton, {},
                              tabelle.visualRect(grid().index(1, 0)).center());
        },
        [&](TD_U2 &liste) {
            // A row name leaves the cost centre open. The cost type then moves up into Label2, and
            // the file name has no S part.
            EXPECT_EQ(liste.kart, 3);
            EXPECT_EQ(liste.kstelle, -1);
            EXPECT_EQ(liste.findChild<QLabel *>(u"Label2"_s)->text(), u"Erfolgsart: Miete"_s);
            dialoge.cancelFile();
            QTest::mouseClick(liste.findChild<QPushButton *>(u"Button2"_s), Qt::LeftButton);
            EXPECT_EQ(dialoge.shown().last().file.fileName, u"KAKS_A3.TXT"_s);
        });
}

TEST_F(CostAnalysisWindowTest, DetailListPrintsFortyNineBookingsOnItsFirstPage)
{
    // Booking i has the amount i and the date i days after 1 February, so the fiftieth falls on 23
    // March.
    for (int i = 1; i <= 50; ++i)
        kostenbuchung(tag(2025, 2, 1) + i, 4000, 1200, i, u"A1S1"_s);
    zeigen();
    // The list is used without a click in the matrix, so the position, names and period that the
    // window would pass are filled in by hand before show.
    TD_U2 liste;
    liste.kart = 1;
    liste.kartstr = u"Material"_s;
    liste.kstelle = 1;
    liste.kstellestr = u"Werk"_s;
    liste.von = tag(2025, 1, 1);
    liste.bis = tag(2025, 12, 31);
    liste.show();
    pumpen();
    // One click prints at once; the list has no preview step like the matrix window.
    QTest::mouseClick(liste.findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
    const QStringList seiten = report::testing::readPdfLayout(fake.printer.outputFile);
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_EQ(fake.printer.jobTitle, u"Einzelaufstellung"_s);
    const QString kopf = u"Einzelaufstellung für Erfolgsstelle: Werk Erfolgsart : Material"
                         u" Zeitraum 01.01.2025 - 31.12.2025"_s;
    for (const QString &seite : seiten) {
        const QStringList zeilen = report::testing::pageLines(seite);
        // Guards the fixed indexes below: two heading lines and at least one booking.
        ASSERT_GE(zeilen.size(), 3);
        EXPECT_EQ(zeilen[0], kopf);
        EXPECT_EQ(zeilen[1], u"Bu-Nr. Datum Beleg Soll Haben Nettobetrag Kommentar Schlüssel"
                             u" Effekt.Betr. Saldo"_s);
    }
    const QStringList erste = report::testing::pageLines(seiten[0]);
    const QStringList zweite = report::testing::pageLines(seiten[1]);
    // Two heading lines plus 49 bookings; the fiftieth goes to the second page under a repeated
    // heading.
    EXPECT_EQ(erste.size(), 2 + 49);
    EXPECT_EQ(zweite.size(), 2 + 1);
    EXPECT_TRUE(zweite[2].startsWith(u"50 23.03.2025 R1 4000 1200 50,00"_s))
        << zweite[2].toStdString();
    // The balance runs on across the page break: 1 + 2 + ... + 50 = 1275, negative for expenses.
    EXPECT_TRUE(zweite[2].endsWith(u"-50,00 -1275,00"_s)) << zweite[2].toStdString();
}

TEST_F(CostAnalysisWindowTest, AnEmptyDetailListExportsItsTitleLine)
{
    zeigen();
    TD_U2 liste;
    // No booking has this position, so the list stays empty; the export must still write its
    // heading line.
    liste.kart = 4;
    liste.kstelle = 9;
    liste.von = tag(2025, 1, 1);
    liste.bis = tag(2025, 12, 31);
    liste.show();
    pumpen();
    zelto::testing::scriptedDialogs().chooseFile(dir.filePath(u"KAKS_A4_S9.TXT"_s));
    QTest::mouseClick(liste.findChild<QPushButton *>(u"Button2"_s), Qt::LeftButton);
    EXPECT_EQ(datei(u"KAKS_A4_S9.TXT"_s),
              QByteArray("Bu-Nr.;Datum;Beleg;Soll;Haben;Betrag;Kommentar;Schl\xFC"
                         "ssel;Effektiver Betrag;Saldo\r\n"));
}

TEST_F(CostAnalysisWindowTest, TheMenuItemOpensTheWindowThatFitsALaptopScreen)
{
    registerCostAnalysisMenus();
    ASSERT_TRUE(coreui::hasMenuHandler(coreui::menu::Erfolgsrechnung1));
    QWidget hauptfenster;
    // The values are copied out in the callback, because the window is closed by the time the
    // handler returns.
    QString name;
    QSize groesse;
    bool vorgabe = false;
    zelto::testing::erwarteModalen<QWidget>([&](QWidget &f) {
        name = f.objectName();
        // The frame geometry includes the title bar and borders, which also need room on the
        // screen.
        groesse = f.frameGeometry().size();
        vorgabe = f.findChild<QPushButton *>(u"BitBtn1"_s)->isDefault();
        // Escape closes the window; without it the handler call below would not return.
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    coreui::menuHandler(coreui::menu::Erfolgsrechnung1)(hauptfenster);
    // The registration is not tied to this fixture, so it is taken back before later tests run.
    coreui::unregisterMenuHandler(coreui::menu::Erfolgsrechnung1);
    EXPECT_EQ(name, u"TD_U1"_s);
    EXPECT_LE(groesse.width(), 1366);
    EXPECT_LE(groesse.height(), 768);
    EXPECT_TRUE(vorgabe);
}

} // namespace
} // namespace zelto::statements
