/*
 * Drives the VAT workbench window `TD_M1` against a real client database and checks what it shows,
 * stores, prints and hands to the form pages. The first fixture replaces the page table by a
 * recorder, so a print run leaves a list of page, year, period and copy. The second fixture books
 * sales through the posting code and reads the advance-return figures that come out. Both set the
 * clock first, because the offered years and periods depend on today. Printing goes to a fake
 * printer whose PDF some tests read back. Setup that must be in force when the window opens has to
 * come before `show()`.
 */
#include "vat/ui/vat_workbench_window.h"

#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/print_button.h"
#include "platform/db/database.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"
#include "vat/elster/eric_folders.h"
#include "vat/forms/advance_return_fields.h"
#include "vat/ui/anlage_ur_dialog.h"
#include "vat/ui/menu_registration.h"
#include "vat/ui/paragraph_15a_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::vat {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;

// Factor from the stored unit to euros, from the fixed rate of 1.95583 German marks to the euro. A
// 10 typed in euros is therefore stored as 10 / euro = 19.5583.
constexpr double euro = 1 / 1.95583;

QStringList beschriftungen(const QButtonGroup *gruppe)
{
    // The texts keep the order of the group's button list, so the comparisons check the order of
    // the years as well as their wording.
    QStringList result;
    for (const QAbstractButton *b : gruppe->buttons())
        result << b->text();
    return result;
}

// The workbench on an open client, today being 15 March 2025; the pages replaced by a recorder
// of "<page> <year>/<period> c<copy>".
class WorkbenchTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        // The clock is set before the base class opens the client, so that opening it already runs
        // on the test date. Adding 0.5 to the day number puts the time half a day in.
        routines::setTestuhr(sicheresdatum(2025, 3, 15) + 0.5);
        OpenClientTest::SetUp();
        zelto::testing::fakePrinters().setPrinterNames({u"PDF"_s, u"Laser"_s});
        // The path lies in the test's temporary folder, where tests find the PDF after a print.
        fake.printer.outputFile = folder.filePath(u"druck.pdf"_s);
        module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name1"_s);
        // Existing currency rows go first, so the euro row below is the only one of its kind and
        // the expected factor is unambiguous.
        module->books().exec(u"DELETE FROM EMD WHERE Art = 3"_s);
        module->books().exec(u"INSERT INTO EMD (Art, ab, texta, werta, descr)"
                             u" VALUES (3, ?, 'EUR', ?, 'Systemwaehrung')"_s,
                             QVariantList{sicheresdatum(2002, 1, 1), euro});
        // The row was written by SQL, past the module, so the currencies have to be read again
        // before a window uses them.
        module->waehrungenladen();
        module->setpromptvordemdruck(false);
        // Members are constructed before SetUp runs, so `eingesetzt` was built on the table while
        // it was empty; its entries are filled only here, and one test swaps an entry later still.
        for (int s = 0; s < seitenarten; ++s) {
            tabelle[std::size_t(s)] = [this](report::TReportWorks &, Seitenaufruf &a) {
                aufrufe
                    << u"%1 %2/%3 c%4"_s.arg(int(a.seite)).arg(a.jahr).arg(a.zeitraum).arg(a.kopie);
                // A call may come without data or figures, so both pointers are checked before the
                // form's values are computed.
                if (a.daten && a.daten->figures)
                    kz83 = vatforms::voranmeldungswerte(*a.daten->figures, a.jahr, a.zeitraum).kz83;
            };
        }
    }
    void TearDown() override
    {
        // The window was built on a reference to the module, so it has to go before the base class
        // closes the client. The real clock comes back last.
        fenster.reset();
        OpenClientTest::TearDown();
        routines::setTestuhr(std::nullopt);
    }

    TD_M1 &zeigen()
    {
        // A second call builds the new window first and then destroys the old one. A reference
        // from an earlier call must not be used afterwards.
        fenster = std::make_unique<TD_M1>(*module);
        fenster->show();
        return *fenster;
    }

    // The id must exist in the group, since `button()` returns null for an unknown one. Year
    // groups count from 0; in period groups 3 is March and 13 and 14 are the first and second
    // quarter.
    static void klick(QButtonGroup *gruppe, int id) { gruppe->button(id)->click(); }

    int zeilen(int art)
    {
        return module->books()
            .selectValue(u"SELECT COUNT(*) FROM EMD WHERE Art = ?"_s, QVariantList{art})
            .toInt();
    }

    report::testing::ScopedFakePrinter fake;
    QTemporaryDir folder;
    Seitentabelle tabelle;
    // Declared after `tabelle`, so it is built after the table and destroyed before it.
    ScopedSeitentabelle eingesetzt{tabelle};
    QStringList aufrufe;
    double kz83 = 0;
    std::unique_ptr<TD_M1> fenster;
};

TEST_F(WorkbenchTest, OpensOnThePeriodsOfToday)
{
    TD_M1 &f = zeigen();
    EXPECT_EQ(f.windowTitle(), u"ZELTO - Umsatzsteuer"_s);
    EXPECT_EQ(f.reiter()->currentIndex(), TD_M1::Voranmeldung);
    // On 15 March 2025 the advance return offers the year before, the current and the next one,
    // while the other tabs offer the current year and the two before it.
    EXPECT_EQ(beschriftungen(f.jahrknoepfe(TD_M1::Voranmeldung)),
              (QStringList{u"2024"_s, u"2025"_s, u"2026"_s}));
    for (const TD_M1::Reiter r : {TD_M1::ZM, TD_M1::MOSS, TD_M1::Erklaerung})
        EXPECT_EQ(beschriftungen(f.jahrknoepfe(r)), (QStringList{u"2023"_s, u"2024"_s, u"2025"_s}));
    EXPECT_EQ(f.ustvajahr(), 2025);
    EXPECT_EQ(f.ustvazeitraum(), 1);
    EXPECT_EQ(f.zmjahr(), 2025);
    EXPECT_EQ(f.zmzeitraum(), 1);
    EXPECT_EQ(f.mossjahr(), 2025);
    // Quarters are counted on from the twelve months, so 13 is the first quarter.
    EXPECT_EQ(f.mossquartal(), 13);
    // The annual return opens on the year before today's, the last complete one.
    EXPECT_EQ(f.ustejahr(), 2024);
    // The fourth quarter buttons give the filing codes.
    klick(f.zeitraumknoepfe(TD_M1::Voranmeldung), 16);
    EXPECT_EQ(f.ustvazeitraum(), 44);
    // Here the period is the button's own id, 14 in and 14 out, while the advance return turned
    // its button 16 into 44.
    klick(f.zeitraumknoepfe(TD_M1::ZM), 14);
    EXPECT_EQ(f.zmzeitraum(), 14);
    for (const TD_M1::Reiter r : {TD_M1::Voranmeldung, TD_M1::ZM, TD_M1::Erklaerung})
        EXPECT_FALSE(f.sendeknopf(r)->isEnabled());
    EXPECT_EQ(f.waehrung, u"EUR"_s);
    EXPECT_DOUBLE_EQ(f.waehrungsfaktor, euro);
    // The filing buttons show only on the filing tab.
    EXPECT_FALSE(f.sendeknopf(TD_M1::Voranmeldung)->isVisible());
    // `isVisible()` is true only if the ancestors are shown too, so this needs the window shown
    // and the advance-return tab in front.
    f.innererReiter(TD_M1::Voranmeldung)->setCurrentIndex(1);
    EXPECT_TRUE(f.sendeknopf(TD_M1::Voranmeldung)->isVisible());

    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(WorkbenchTest, TheDialogFitsALaptopScreen)
{
    TD_M1 &f = zeigen();
    // `frameGeometry()` includes the window frame, so a title bar counts towards the height.
    EXPECT_LE(f.frameGeometry().width(), 1366);
    EXPECT_LE(f.frameGeometry().height(), 768);
}

TEST_F(WorkbenchTest, TheEcSalesListTabSumsInTheStoredUnit)
{
    TD_M1 &f = zeigen();
    EXPECT_DOUBLE_EQ(f.figures().summenfaktor(), euro);
    // Changing the tab has to change the factor of the shared figures at once: 1.0 on this tab,
    // the euro factor again on the annual tab. The currency factor that pages read stays the same
    // throughout.
    f.reiter()->setCurrentIndex(TD_M1::ZM);
    EXPECT_DOUBLE_EQ(f.figures().summenfaktor(), 1.0);
    EXPECT_DOUBLE_EQ(f.figures().waehrungsfaktor(), euro);
    f.reiter()->setCurrentIndex(TD_M1::Erklaerung);
    EXPECT_DOUBLE_EQ(f.figures().summenfaktor(), euro);
}

TEST_F(WorkbenchTest, TheSharedMatrixLoadsOnlyAnotherPeriod)
{
    TD_M1 &f = zeigen();
    // At show: January 2025 for the advance return, then the year 2024 for the annual preview.
    EXPECT_EQ(f.matrix().ladungen(), 2);
    // The matrix holds one period at a time. March differs from the year 2024 loaded last, so the
    // count goes from 2 to 3; the same click again finds March loaded and leaves it at 3.
    klick(f.zeitraumknoepfe(TD_M1::Voranmeldung), 3);
    EXPECT_EQ(f.matrix().ladungen(), 3);
    EXPECT_EQ(f.matrix().ustwertevon(), sicheresdatum(2025, 3, 1));
    klick(f.zeitraumknoepfe(TD_M1::Voranmeldung), 3);
    EXPECT_EQ(f.matrix().ladungen(), 3);
    // After the March preview the annual "Drucken" prints the whole declared year.
    aufrufe.clear();
    f.reiter()->setCurrentIndex(TD_M1::Erklaerung);
    f.druckknopf(TD_M1::Erklaerung)->click();
    // Period 0 stands for the whole year. Only the first six calls are compared, whatever may be
    // recorded after them.
    EXPECT_EQ(aufrufe.mid(0, 6),
              (QStringList{u"2 2024/0 c1"_s, u"3 2024/0 c1"_s, u"4 2024/0 c1"_s, u"5 2024/0 c1"_s,
                           u"6 2024/0 c1"_s, u"7 2024/0 c1"_s}));
    // The matrix held March 2025 before the print, so these bounds show that the declared year was
    // loaded again instead of printing the month's sums.
    EXPECT_EQ(f.matrix().ustwertevon(), sicheresdatum(2024, 1, 1));
    EXPECT_EQ(f.matrix().ustwertebis(), sicheresdatum(2024, 12, 31));
    // Printing redirects the report to the printer; afterwards it must be back on the preview.
    EXPECT_EQ(f.vorschauseite(TD_M1::Erklaerung).Destination(), report::dPreview);
}

TEST_F(WorkbenchTest, TheOneStopShopTabPrintsTheChosenQuarter)
{
    module->seteinstellung(28, 0, u"1234567890"_s, u"Steuernummer"_s);
    TD_M1 &f = zeigen();
    f.reiter()->setCurrentIndex(TD_M1::MOSS);
    // Button 14 is the second quarter, which the printed heading has to name.
    klick(f.zeitraumknoepfe(TD_M1::MOSS), 14);
    EXPECT_EQ(f.vorschauseite(TD_M1::MOSS).Title(), u"MOSS Zusammenstellung"_s);
    f.druckknopf(TD_M1::MOSS)->click();
    EXPECT_EQ(fake.printer.jobTitle, u"MOSS Zusammenstellung"_s);
    const QStringList seiten = report::testing::readPdfLayout(fake.printer.outputFile);
    ASSERT_EQ(seiten.size(), 1);
    // `simplified()` folds the layout's runs of blanks and line breaks into single spaces, so
    // whole phrases can be compared.
    const QString text = seiten[0].simplified();
    EXPECT_TRUE(text.contains(u"Verbraucher im 2. Quartal 2025"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Steuernummer: 1234567890 USt-Id-Nummer:"_s));
    EXPECT_TRUE(text.endsWith(u"Es ist nichts anzumelden"_s));
    EXPECT_EQ(f.vorschauseite(TD_M1::MOSS).Destination(), report::dPreview);
}

// The figures of a quarter are loaded when another quarter is chosen, not at every rendering.
TEST_F(WorkbenchTest, TheOneStopShopFiguresAreLoadedPerQuarter)
{
    // The window has to open before the rows are inserted: it loads the first quarter while the
    // books hold no such sale, which is what makes a missing reload visible.
    TD_M1 &f = zeigen();
    // Clears an existing account of this number, so the insert below cannot meet a duplicate.
    module->books().exec(u"DELETE FROM K WHERE Ktonr = 10000"_s);
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung, Landstatus, Ustidnr)"
                         u" VALUES (10000, 3, 'Verbraucher Österreich', 4, 'AT')"_s);
    // A sale of 100 net at 20 percent, so 20 tax and 120 gross, dated 10 March 2025 and therefore
    // in the first quarter.
    module->books().exec(
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, Steuerbetrag, Art, Bmih)"
        u" VALUES (1, ?, ?, '1', 10000, 4400, 100, 120, 0.2, 99, 20, 0, 1)"_s,
        QVariantList{sicheresdatum(2025, 3, 10), sicheresdatum(2025, 3, 10)});
    const auto gedruckt = [&] {
        f.druckknopf(TD_M1::MOSS)->click();
        return report::testing::readPdfLayout(fake.printer.outputFile).join(u' ');
    };
    f.reiter()->setCurrentIndex(TD_M1::MOSS);
    // The first quarter was loaded at show, before the booking.
    klick(f.zeitraumknoepfe(TD_M1::MOSS), 13);
    EXPECT_TRUE(gedruckt().contains(u"Es ist nichts anzumelden"_s));
    // Only leaving the quarter and coming back loads it again, and then the booking appears.
    klick(f.zeitraumknoepfe(TD_M1::MOSS), 14);
    klick(f.zeitraumknoepfe(TD_M1::MOSS), 13);
    const QString text = gedruckt();
    EXPECT_TRUE(text.contains(u"AT Österreich"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Es ist nichts anzumelden"_s));
}

// The annual print with the program's pages: pages 5 and 6 are the Anlage UR of the year.
TEST_F(WorkbenchTest, TheAnnualPrintEndsWithTheAnlageUR)
{
    const Seitentabelle programm = standardseiten();
    // Puts the program's own pages in place of the fixture's recorder, so that the PDF holds real
    // text. It is declared after `programm` and so ends before it.
    ScopedSeitentabelle echt(programm);
    module->seteinstellung(28, 0, u"1234567890"_s, u"Steuernummer"_s);
    TD_M1 &f = zeigen();
    f.reiter()->setCurrentIndex(TD_M1::Erklaerung);
    f.druckknopf(TD_M1::Erklaerung)->click();
    const QStringList seiten = report::testing::readPdfLayout(fake.printer.outputFile);
    // Six sheets for the year. The list counts from 0, so form page 5 is `seiten[4]`.
    ASSERT_EQ(seiten.size(), 6);
    EXPECT_TRUE(seiten[4].contains(u"Anlage UR zur Umsatzsteuererklärung"_s));
    EXPECT_TRUE(seiten[4].contains(u"zur Umsatzsteuererklärung 2024"_s));
    // The words of a line (y in cm from the sheet's top), left to right.
    const QList<report::testing::PdfPage> woerter =
        report::testing::readPdfWords(fake.printer.outputFile);
    // Gives the words of one line on the sheet `seite`, counted from 0, that begin to the right of
    // `abCm`. PDF positions are in points, 72 to the inch of 2.54 cm, so 1.85 cm is about 52.4
    // points. A word may lie up to 1.5 points, about half a millimetre, off the line.
    const auto zeile = [&](int seite, double yCm, double abCm) {
        QList<report::testing::PdfWord> treffer;
        for (const report::testing::PdfWord &w : woerter[seite].words) {
            if (std::abs(w.yMin - yCm * 72 / 2.54) < 1.5 && w.xMin > abCm * 72 / 2.54)
                treffer << w;
        }
        // The order of words in a PDF need not be the reading order, so they are sorted by their
        // left edge.
        std::sort(treffer.begin(), treffer.end(),
                  [](const auto &a, const auto &b) { return a.xMin < b.xMin; });
        QStringList texte;
        for (const report::testing::PdfWord &w : treffer)
            texte << w.text;
        return texte.join(u' ');
    };
    // The tax number spaced out in the header of page 5, after "- 2 -" on top of page 6.
    EXPECT_EQ(zeile(4, 1.6 + 0.25, 0.9 + 3.9), u"1 2 3 4 5 6 7 8 9 0"_s);
    EXPECT_EQ(zeile(5, 1.0, 0), u"- 2 - Steuernummer: 1234567890"_s);
}

TEST_F(WorkbenchTest, PagingStopsAtTheFormsEnds)
{
    TD_M1 &f = zeigen();
    EXPECT_FALSE(f.zurueckknopf(TD_M1::Voranmeldung)->isEnabled());
    // The advance return has two pages, so one step reaches the end, where "next" is disabled and
    // "back" becomes usable.
    f.weiterknopf(TD_M1::Voranmeldung)->click();
    EXPECT_EQ(f.vorschauseite(TD_M1::Voranmeldung).CurrentPage(), 2);
    EXPECT_FALSE(f.weiterknopf(TD_M1::Voranmeldung)->isEnabled());
    EXPECT_TRUE(f.zurueckknopf(TD_M1::Voranmeldung)->isEnabled());
    // Five clicks lead from page 1 to page 6. The sixth must change nothing, and `click()` on a
    // disabled button does nothing.
    for (int i = 0; i < 6; ++i)
        f.weiterknopf(TD_M1::Erklaerung)->click();
    EXPECT_EQ(f.vorschauseite(TD_M1::Erklaerung).CurrentPage(), 6);
    EXPECT_FALSE(f.weiterknopf(TD_M1::ZM)->isEnabled() &&
                 f.vorschauseite(TD_M1::ZM).CurrentPage() == 4);
}

TEST_F(WorkbenchTest, TheAdvanceReturnPrintsWithTheFilingOptions)
{
    TD_M1 &f = zeigen();
    // The options belong to the filing tab, so it is brought to the front before printing.
    f.innererReiter(TD_M1::Voranmeldung)->setCurrentIndex(1);
    f.option(TD_M1::Voranmeldung, 0)->setChecked(true);
    f.option(TD_M1::Voranmeldung, 2)->setChecked(true);
    // Starts at a value no combination of options gives, so a page that never reached the printer
    // would fail the comparison.
    int flags = -1;
    tabelle[std::size_t(Seite::UStVA1)] = [&](report::TReportWorks &rw, Seitenaufruf &a) {
        // The preview calls the same page function, so only the call for the printer is recorded.
        if (rw.Destination() == report::dPrinter)
            flags = a.flags;
    };
    f.druckknopf(TD_M1::Voranmeldung)->click();
    // KZ10, KZ29, and no adviser.
    EXPECT_EQ(flags, 1 | 4 | 16);
}

TEST_F(WorkbenchTest, ACancelledPrintDialogGivesThePreview)
{
    // Stands for a user who cancels: `exec` returning false means no print was confirmed.
    struct Abbruch : coreui::PrintSetupDialog {
        bool exec(QWidget *, int &) override { return false; }
        void setCopies(int) override {}
    } abbruch;
    coreui::setPrintSetupDialog(&abbruch);
    // SetUp switched the dialog off; without this line the print would not ask and the cancelling
    // dialog would not be reached.
    module->setpromptvordemdruck(true);
    TD_M1 &f = zeigen();
    aufrufe.clear();
    f.druckknopf(TD_M1::Voranmeldung)->click();
    // The registered pointer leads to a local object, so it has to be taken back before the test
    // returns.
    coreui::setPrintSetupDialog(nullptr);
    // The job ran as a preview (page 1 only) and printed nothing.
    EXPECT_EQ(aufrufe.first(), u"0 2025/1 c1"_s);
    EXPECT_EQ(fake.printer.sheets, 0);
}

TEST_F(WorkbenchTest, TurnoversAreStoredOnlyWhenTyped)
{
    // Each entry is a start day and a procedure, joined by a semicolon. Procedure 0 makes the
    // window show the turnover panel instead of the advance-payment panel.
    module->setUStVerfahren({QString::number(sicheresdatum(1990, 1, 1)) + u";0"_s});
    module->seteinstellung(118, sicheresdatum(2023, 12, 31), u"9000"_s, {});
    const int vorher = zeilen(118);
    TD_M1 &f = zeigen();
    // `isHidden()` asks for the panel's own state, so the result does not depend on which tab is
    // in front.
    EXPECT_FALSE(f.PanelUmsatz->isHidden());
    EXPECT_TRUE(f.PanelUStVA->isHidden());
    EXPECT_EQ(f.LabelUmsatzVJ->text(), u"Umsatz 2023"_s);
    EXPECT_EQ(f.LabelUmsatzDJ->text(), u"Umsatz 2024"_s);
    // The row of 2023 is shown for 2024 but not stored for it.
    EXPECT_EQ(f.Edit6->text(), u"9000"_s);
    // Going to 2023 and back to 2024 refills the fields from the program's side. Such a change
    // must not store anything, so the row counts stay as they were.
    klick(f.jahrknoepfe(TD_M1::Erklaerung), 0);
    klick(f.jahrknoepfe(TD_M1::Erklaerung), 1);
    EXPECT_EQ(zeilen(118), vorher);
    EXPECT_EQ(zeilen(117), 0);

    f.Edit6->clear();
    // Real key strokes are needed, as storing hangs on typing. The letter is refused and 12000
    // remains.
    QTest::keyClicks(f.Edit6, u"12a000"_s);
    EXPECT_EQ(f.Edit6->text(), u"12000"_s);
    // The turnover is stored under the last day of the year it belongs to, here 2024, beside the
    // row of 2023.
    EXPECT_EQ(module->geteinstellungstr(118, 0, sicheresdatum(2024, 12, 31)), u"12000"_s);
    EXPECT_EQ(module->books().selectValue(u"SELECT MAX(ab) FROM EMD WHERE Art = 118"_s).toInt(),
              sicheresdatum(2024, 12, 31));
}

TEST_F(WorkbenchTest, AVatProcedureShowsTheAdvancePaymentPanel)
{
    module->setUStVerfahren({QString::number(sicheresdatum(1990, 1, 1)) + u";1"_s});
    TD_M1 &f = zeigen();
    EXPECT_FALSE(f.PanelUStVA->isHidden());
    // The two panels exclude each other: procedure 1 shows this one and hides the turnovers.
    EXPECT_TRUE(f.PanelUmsatz->isHidden());
    EXPECT_EQ(f.ComboBox1->currentText(), u"Quartal"_s);
}

TEST_F(WorkbenchTest, AnEmptiedNameIsFilledAgainAtTheNextOpening)
{
    TD_M1 &f = zeigen();
    EXPECT_EQ(f.Edit3->text(), u"Muster GmbH"_s);
    f.Edit3->clear();
    f.Edit5->setText(u"Handel"_s);
    // `accept()` stores the fields; the next window reads them back from the settings.
    f.accept();
    EXPECT_EQ(module->geteinstellungstr(116, 0, 0), u"Handel"_s);
    TD_M1 &g = zeigen();
    // An empty name is replaced by the client's name from SetUp, while the other field keeps what
    // was stored.
    EXPECT_EQ(g.Edit3->text(), u"Muster GmbH"_s);
    EXPECT_EQ(g.Edit5->text(), u"Handel"_s);
}

TEST_F(WorkbenchTest, ChoosingTheShownYearKeepsTheSupplements)
{
    TD_M1 &f = zeigen();
    // Button 1 is 2024, the year already shown. The records are filled after this click, so the
    // next one proves that repeating the choice leaves them alone.
    klick(f.jahrknoepfe(TD_M1::Erklaerung), 1);
    f.paragraph15a().naI = 120;
    f.anlageUR().e4 = 500;
    klick(f.jahrknoepfe(TD_M1::Erklaerung), 1);
    EXPECT_EQ(f.paragraph15a().naI, 120);
    EXPECT_EQ(f.anlageUR().e4, 500);
    // The 500 in `e4` is enough by itself, as one supplement amount above 0.1 calls for the Anlage
    // UR.
    EXPECT_TRUE(f.URbei());
    // Another year gives both records the new year and empties their amounts.
    klick(f.jahrknoepfe(TD_M1::Erklaerung), 2);
    EXPECT_EQ(f.paragraph15a().jahr, 2025);
    EXPECT_EQ(f.paragraph15a().naI, 0);
    EXPECT_EQ(f.anlageUR().jahr, 2025);
    EXPECT_EQ(f.anlageUR().e4, 0);
}

// "§15a" and "Anl UR" open the supplement dialogs on the records of the declared year; choosing
// the year shown keeps their entries, another year clears them.
TEST_F(WorkbenchTest, TheSupplementDialogsKeepTheirEntriesForTheYear)
{
    TD_M1 &f = zeigen();
    f.reiter()->setCurrentIndex(TD_M1::Erklaerung);
    // The expectation is registered before the click, because the click returns only after the
    // modal dialog has been closed.
    zelto::testing::erwarteModalen<TD_M7>([](TD_M7 &d) {
        EXPECT_EQ(d.waehrungslabel[0]->text(), u"EUR"_s);
        d.edit[2]->setText(u"10"_s);
        d.ButtonOK->click();
    });
    f.Button15a->click();
    EXPECT_EQ(f.paragraph15a().jahr, 2024);
    // The dialog works in the chosen currency, so the 10 typed is kept as 10 / euro = 19.5583. The
    // Anlage UR amount below is kept as typed, 700.
    EXPECT_DOUBLE_EQ(f.paragraph15a().naI, 10 / euro);
    zelto::testing::erwarteModalen<TD_M5>([](TD_M5 &d) {
        d.edit[4]->setText(u"700"_s);
        d.ButtonOK->click();
    });
    f.ButtonAnlUR->click();
    EXPECT_EQ(f.anlageUR().jahr, 2024);
    EXPECT_EQ(f.anlageUR().e4, 700);
    EXPECT_TRUE(f.URbei());

    klick(f.jahrknoepfe(TD_M1::Erklaerung), 1);
    EXPECT_DOUBLE_EQ(f.paragraph15a().naI, 10 / euro);
    EXPECT_EQ(f.anlageUR().e4, 700);
    klick(f.jahrknoepfe(TD_M1::Erklaerung), 2);
    EXPECT_EQ(f.paragraph15a().naI, 0);
    EXPECT_EQ(f.anlageUR().e4, 0);
}

TEST_F(WorkbenchTest, TheMenuItemOpensTheWorkbenchWithoutTheFilingLibrary)
{
    registerVatMenus();
    ASSERT_TRUE(coreui::hasMenuHandler(coreui::menu::Umsatzsteuer1));
    // The program folder of this test, as the main window sets it.
    const QString vorherigerElsterordner = elster::elsterordner;
    elster::elsterordner = elster::elsterordnerVorgabe();
    const QString vorherigerOrdner = QDir::currentPath();
    QWidget haupt;
    QStringList zeilen;
    // Opens the workbench through the menu handler, notes the line about the library and closes
    // it. The expectation comes first, since the handler runs the window modally.
    const auto oeffnen = [&] {
        zelto::testing::erwarteModalen<TD_M1>([&](TD_M1 &w) {
            EXPECT_FALSE(w.uebermittlung());
            const auto *zeile = w.findChild<QLabel *>(u"Bibliothekszeile"_s);
            ASSERT_NE(zeile, nullptr);
            EXPECT_TRUE(zeile->isVisible());
            zeilen << zeile->text();
            w.accept();
        });
        coreui::menuHandler(coreui::menu::Umsatzsteuer1)(haupt);
    };
    oeffnen();
    oeffnen();
    // The load is tried once per program start: a library that appears later in the run is not
    // loaded, and the workbench keeps the first opening's line.
    ASSERT_TRUE(QDir().mkpath(elster::ericBibliotheksordner()));
    // `QFile::copy` does not overwrite, so this also needs the target folder to hold no such file
    // yet.
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(ZELTO_ERIC_STANDIN_FULL),
                            elster::ericBibliotheksordner() + u'/' +
                                QString::fromUtf16(elster::ericBibliotheksdatei)));
    oeffnen();
    coreui::unregisterMenuHandler(coreui::menu::Umsatzsteuer1);
    QDir::setCurrent(vorherigerOrdner);
    elster::elsterordner = vorherigerElsterordner;
    // No message stops the user at any opening: the workbench says it in a line of its own,
    // naming the Linux library and where it belongs, without archives or downloads.
    EXPECT_TRUE(zelto::testing::scriptedDialogs().messageTexts().isEmpty());
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(zeilen.at(0), zeilen.at(1));
    // The third opening happens with the library in its folder and still has to show the first
    // line.
    EXPECT_EQ(zeilen.at(0), zeilen.at(2));
    EXPECT_TRUE(zeilen.at(0).startsWith(u"ELSTER-Übermittlung nicht verfügbar: "_s));
    EXPECT_TRUE(zeilen.at(0).contains(u"Linux"_s));
    EXPECT_TRUE(zeilen.at(0).contains(u"libericapi.so"_s));
    for (const QString &fremd : {u"dll"_s, u"zip"_s, u"herunter"_s, u"http"_s})
        EXPECT_FALSE(zeilen.at(0).contains(fremd, Qt::CaseInsensitive)) << fremd.toStdString();
}

// A real client on the chart SKR03 whose books begin in 2025: it keeps them in euros from the
// start, so 119,00 € are stored as 119.
class WorkbenchEndToEndTest : public datamodule::DataModuleTest {
protected:
    void SetUp() override
    {
        routines::setTestuhr(sicheresdatum(2025, 4, 2) + 0.5);
        configHome.emplace();
        // Points the configuration folder to a temporary directory before the module is created,
        // so the test neither reads nor changes the user's own settings.
        setenv("XDG_CONFIG_HOME", QFile::encodeName(configHome->path()).constData(), 1);
        module = std::make_unique<datamodule::TD_C1>();
        // The chart, legal form and start of the year are set before `oeffnen()`, which opens the
        // client with them.
        module->kontenrahmen = 2;
        module->gesellschaftsform = 310;
        module->abrechnung = 1;
        module->wjbeginn = sicheresdatum(2025, 1, 1);
        module->oeffnen();
        module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name1"_s);
        // A client whose books begin after 2001 is kept in euros from the start.
        module->setUStVerfahren({QString::number(sicheresdatum(1990, 1, 1)) + u";1"_s});
        module->setwjstart(sicheresdatum(2025, 1, 1));
        module->setpromptvordemdruck(false);
        b1 = std::make_unique<datamodule::TD_B1>(*module);
    }
    void TearDown() override
    {
        // `b1` was built on the module, so it goes first; the module is closed in two steps before
        // it is destroyed.
        b1.reset();
        module->schliessen();
        module->schliessen2();
        module.reset();
        unsetenv("XDG_CONFIG_HOME");
        DataModuleTest::TearDown();
        routines::setTestuhr(std::nullopt);
    }

    std::optional<QTemporaryDir> configHome;
    std::unique_ptr<datamodule::TD_C1> module;
    std::unique_ptr<datamodule::TD_B1> b1;
};

TEST_F(WorkbenchEndToEndTest, AMarchSaleReachesTheAdvanceReturn)
{
    // The customer and the revenue account as the main window creates them.
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Ustart, Zahlung, Bezeichnung)"
                         u" VALUES (10000, 3, 1, 1, 'Kunde')"_s);
    module->ktonew(8400, true);
    // The customer was inserted by SQL, so the open table has to be read again before a booking
    // can find it.
    module->K.refresh();
    module->holeglobalwerte();

    // The row as the main window posts it: gross typed in euro, the VAT type of the pair.
    db::Table &J = b1->J;
    J.append();
    const int datum = sicheresdatum(2025, 3, 10);
    J.fieldByName(u"Belegdatum"_s).setAsDate(datum);
    J.fieldByName(u"Buchungsdatum"_s).setAsDate(datum);
    J.fieldByName(u"Soll"_s).setAsInteger(10000);
    J.fieldByName(u"Haben"_s).setAsInteger(8400);
    // Only the rate and the gross amount are entered. Net and tax come from posting: 119 / 1.19 =
    // 100 and 19.
    J.fieldByName(u"Ustsatz"_s).setAsFloat(0.19);
    J.fieldByName(u"Bruttobetrag"_s).setAsFloat(119.0);
    // The VAT type is worked out from the day, both accounts and the procedure valid on that day,
    // and has to be set before `post()` stores the row.
    b1->kombiustart = module->getkombiustart(datum, 10000, 8400, module->getUStVerfahren(datum),
                                             b1->vg, b1->bmih, b1->erfart, b1->erfvg);
    J.post();
    // Stops the test here if the row is wrong, since the figures below would mean nothing; the
    // message shows what was stored.
    ASSERT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM J WHERE Ustart = 19"_s).toInt(), 1)
        << module->books()
               .selectValue(u"SELECT Ustart || ' ' || Nettobetrag || ' ' || Bruttobetrag || ' ' ||"
                            u" Steuerbetrag || ' ' || Ustsatz FROM J"_s)
               .toString()
               .toStdString()
        << " kombi " << b1->kombiustart;

    Seitentabelle tabelle;
    QStringList aufrufe;
    vatforms::Voranmeldungswerte werte;
    tabelle[std::size_t(Seite::UStVA1)] = [&](report::TReportWorks &, Seitenaufruf &a) {
        aufrufe << u"%1/%2"_s.arg(a.jahr).arg(a.zeitraum);
        werte = vatforms::voranmeldungswerte(*a.daten->figures, a.jahr, a.zeitraum);
    };
    ScopedSeitentabelle eingesetzt(tabelle);
    report::testing::ScopedFakePrinter fake;
    QTemporaryDir folder;
    fake.printer.outputFile = folder.filePath(u"druck.pdf"_s);

    // Declared last, so the window is destroyed first, while the page table, the captured
    // variables and the printer still exist.
    TD_M1 fenster(*module);
    fenster.show();
    fenster.zeitraumknoepfe(TD_M1::Voranmeldung)->button(3)->click();
    aufrufe.clear();
    fenster.druckknopf(TD_M1::Voranmeldung)->click();
    // The list was cleared after the March click, so the first entry comes from the print.
    EXPECT_EQ(aufrufe.first(), u"2025/3"_s);
    EXPECT_DOUBLE_EQ(werte.wert(81), 100);
    EXPECT_NEAR(werte.kz83, 19.00, 1e-9);
}

// A cash-basis client taxing on receipts: a sale on account counts in the quarter of its
// payment, a cash sale in its own.
TEST_F(WorkbenchEndToEndTest, OnReceiptsASaleOnAccountCountsWhenPaid)
{
    // Moves the clock past June, so that both quarters of the test lie behind it.
    routines::setTestuhr(sicheresdatum(2025, 7, 2) + 0.5);
    module->setUStVerfahren({QString::number(sicheresdatum(1990, 1, 1)) + u";2"_s});
    ASSERT_TRUE(module->isEA());
    ASSERT_EQ(module->getUStVerfahren(sicheresdatum(2025, 3, 20)), 2);
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Ustart, Zahlung, Bezeichnung)"
                         u" VALUES (10000, 3, 1, 1, 'Kunde')"_s);
    for (int konto : {8400, 1000, 1200})
        module->ktonew(konto, true);
    module->K.refresh();
    module->holeglobalwerte();

    db::Table &J = b1->J;
    // Posts one row as entered in the main window. The VAT type is worked out anew for each row,
    // because it depends on the account pair.
    const auto buche = [&](int datum, int soll, int haben, double brutto, double satz) {
        J.append();
        J.fieldByName(u"Belegdatum"_s).setAsDate(datum);
        J.fieldByName(u"Buchungsdatum"_s).setAsDate(datum);
        J.fieldByName(u"Soll"_s).setAsInteger(soll);
        J.fieldByName(u"Haben"_s).setAsInteger(haben);
        J.fieldByName(u"Ustsatz"_s).setAsFloat(satz);
        J.fieldByName(u"Bruttobetrag"_s).setAsFloat(brutto);
        b1->kombiustart = module->getkombiustart(datum, soll, haben, module->getUStVerfahren(datum),
                                                 b1->vg, b1->bmih, b1->erfart, b1->erfvg);
        J.post();
    };
    buche(sicheresdatum(2025, 3, 15), 1000, 8400, 119, 0.19);   // cash sale
    buche(sicheresdatum(2025, 3, 20), 10000, 8400, 1190, 0.19); // invoice
    buche(sicheresdatum(2025, 4, 10), 1200, 10000, 1190, 0.19); // its payment, VAT included
    // The invoice's VAT waits on the chart's not-yet-due account; the payment moves it to the
    // due one.
    const auto steuer = [this](int soll, int haben) {
        return module->books()
            .selectValue(u"SELECT printf('%.2f %d/%d', Steuerbetrag, UStSollkonto, USthabenkonto)"
                         u" FROM J WHERE Soll = ? AND Haben = ?"_s,
                         QVariantList{soll, haben})
            .toString();
    };
    EXPECT_EQ(steuer(10000, 8400), u"190.00 10000/1766"_s);
    // The payment carries the same 190.00 from account 1766 to 1776, and that is what brings the
    // tax into the second quarter.
    EXPECT_EQ(steuer(1200, 10000), u"190.00 1766/1776"_s);

    Seitentabelle tabelle;
    vatforms::Voranmeldungswerte werte;
    tabelle[std::size_t(Seite::UStVA1)] = [&](report::TReportWorks &, Seitenaufruf &a) {
        werte = vatforms::voranmeldungswerte(*a.daten->figures, a.jahr, a.zeitraum);
    };
    ScopedSeitentabelle eingesetzt(tabelle);
    report::testing::ScopedFakePrinter fake;
    QTemporaryDir folder;
    fake.printer.outputFile = folder.filePath(u"druck.pdf"_s);
    TD_M1 fenster(*module);
    fenster.show();
    const struct {
        int knopf;
        double kz81;
    } quartale[] = {{13, 100}, {14, 1000}};
    for (const auto &q : quartale) {
        SCOPED_TRACE(q.knopf);
        fenster.zeitraumknoepfe(TD_M1::Voranmeldung)->button(q.knopf)->click();
        fenster.druckknopf(TD_M1::Voranmeldung)->click();
        EXPECT_NEAR(werte.wert(81), q.kz81, 1e-6);
        EXPECT_NEAR(werte.kz83, q.kz81 * 0.19, 1e-6);
    }
}

} // namespace
} // namespace zelto::vat
