// The register's print windows on an opened register: reached through "&Auswertungen", their
// year lists, currency, preview and print on the PDF printer.
#include "accounts/ui/modal_window_test_support.h"
#include "assets/asset_data_module.h"
#include "assets/depreciation_module.h"
#include "assets/ui/asset_card_window.h"
#include "assets/ui/asset_list_window.h"
#include "assets/ui/asset_register.h"
#include "assets/ui/imputed_depreciation_window.h"
#include "assets/ui/input_tax_report_window.h"
#include "assets/ui/posting_list_window.h"
#include "assets/ui/register_window.h"
#include "assets/ui/row_list.h"
#include "assets/ui/schedule_print_window.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "platform/ui/scripted_dialogs.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace zelto::assets {
namespace {

using namespace Qt::Literals::StringLiterals;
using accounts::fenstertest::pumpen;

// Runs each test on a freshly opened client with one currency and a fake printer that writes a
// PDF. Tests add assets with anlage, operate a window and then read the printed text back with
// gedruckt.
class AssetPrintsTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        const QString ziel = client.tempvz() + u"/reserve/ABSCHTAB.txt"_s;
        // QFile::copy does not overwrite, so a file left in place would make the copy fail.
        QFile::remove(ziel);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELTO_ASSET_FIXTURES "/ABSCHTAB.txt"), ziel));
        module->setwjstart(tag(2024, 1, 1));
        module->setgtstart(tag(1980, 1, 1));
        module->seteinstellung(63, 0, u"Muster GmbH, Köln"_s, u"Kopfzeile"_s);
        // The currency row has to be in the table before waehrungenladen reads it. With a factor
        // of 1 the printed amounts equal the amounts entered.
        module->books().exec(u"INSERT INTO EMD (Art, Ab, TextA, WertA, Descr) VALUES (3, ?,"
                             u" 'EUR', 1, 'Systemwaehrung')"_s,
                             QVariantList{tag(2002, 1, 1)});
        module->waehrungenladen();
        // No print dialog comes up, so a click on a print button prints at once.
        module->setpromptvordemdruck(false);
        fake.printer.outputFile = dir.filePath(u"druck.pdf"_s);
    }
    void TearDown() override
    {
        // The register is closed and its events are processed before the asset data is released
        // and the client closed. The pointer is null when a test opened no register.
        if (register_) {
            register_->reject();
            pumpen();
        }
        anlagenverwaltungFreigeben();
        OpenClientTest::TearDown();
    }

    static int tag(int y, int m, int d) { return routines::sicheresdatum(y, m, d); }

    TA1 &oeffnen()
    {
        register_ = anlagenverwaltungOeffnen(besitzer);
        // An ASSERT cannot be used in a function that returns a value, hence EXPECT.
        EXPECT_NE(register_, nullptr);
        return *register_;
    }

    // An asset with its acquisition, through the register's engine.
    void anlage(int kto, const QString &name, int datum, double betrag, int monate, int bilpos)
    {
        // The row is written straight into the table, then its acquisition is booked through the
        // engine with the same date, amount, useful life and method.
        module->books().exec(
            u"INSERT INTO AnlK (Betrieb, KtoNr, Bezeichnung, WGArt, Anschaffungsdatum,"
            u" Gesamtanschaffungspreis, Nutzungsdauer, Abschreibungsschluessel, Abschrbeginn,"
            u" Bilpos) VALUES (1, ?, ?, 1, ?, ?, ?, 2, 1, ?)"_s,
            QVariantList{kto, name, datum, betrag, monate, bilpos});
        Zugang z;
        z.art = 1;
        z.termin = datum;
        z.nutzungsdauer = monate;
        z.betrag = betrag;
        z.verfahren = 2;
        z.wgart = 1;
        C1->AddZugang(kto, z, 0);
        // The insert went past the register's dataset, which has to read again to see the new
        // asset.
        B1->ANLK.refresh();
    }

    // The pages the last print wrote, blanks run together.
    QStringList gedruckt()
    {
        // An empty result means that the check found nothing to report about the file.
        EXPECT_EQ(report::testing::qpdfCheck(fake.printer.outputFile), QString());
        QStringList s = report::testing::readPdfLayout(fake.printer.outputFile);
        // Runs of blanks depend on the column positions; with single blanks a test can look for
        // neighbouring cells as one text.
        for (QString &seite : s)
            seite = seite.simplified();
        return s;
    }

    QWidget besitzer;
    TA1 *register_ = nullptr;
    QTemporaryDir dir;
    report::testing::ScopedFakePrinter fake;
};

// The route through the menu: the window opens modally, shows both assets and prints the schedule
// of 2026 on one page.
TEST_F(AssetPrintsTest, ScheduleWindowFromTheMenuPrintsTheYear)
{
    TA1 &ta1 = oeffnen();
    anlage(1, u"Pkw"_s, tag(2026, 3, 1), 24000, 72, 16);
    anlage(2, u"Regal"_s, tag(2026, 2, 1), 1200, 120, 7);
    QAction *punkt = ta1.findChild<QAction *>(u"Anlagenspiegel1"_s);
    ASSERT_NE(punkt, nullptr);
    EXPECT_EQ(punkt->text(), u"Anlagen&spiegel..."_s);
    QStringList titel;
    // Registered before the trigger because the menu item blocks until the window is closed. The
    // callback collects the caption, so the comparison after the trigger also proves that it ran.
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &w) {
            auto &th1 = static_cast<TH1 &>(w);
            titel << th1.windowTitle();
            EXPECT_EQ(th1.ListBox1->count(), 29);
            EXPECT_EQ(th1.ListBox1->currentItem()->text(), u"2026"_s);
            EXPECT_EQ(th1.DBGrid1->model()->rowCount(), 2);
            // Any earlier output is removed so that the text read later can come only from this
            // print.
            QFile::remove(fake.printer.outputFile);
            QTest::mouseClick(th1.BitBtn1, Qt::LeftButton);
            // Ends the modal loop; without it the trigger would not return.
            th1.reject();
        },
        u"TH1"_s, &besitzer);
    punkt->trigger();
    ASSERT_EQ(titel, QStringList{u"Anlagenspiegel - Muster GmbH, Köln"_s});
    EXPECT_EQ(fake.printer.jobTitle, u"Anlagenspiegel 2026 "_s + module->getname1());
    const QStringList s = gedruckt();
    ASSERT_EQ(s.size(), 1);
    EXPECT_TRUE(s[0].contains(u"Entwicklung des Anlagevermögens für 2026"_s));
    // The vehicle starts the year at 0,00 and is added with 24.000,00.
    EXPECT_TRUE(s[0].contains(u"Kraftfahrzeuge 0,00 24.000,00"_s));
    // The total of both assets: 24.000 and 1.200.
    EXPECT_TRUE(s[0].contains(u"25.200,00"_s));
    // No message box was shown on the way, which a database or report error would have brought up.
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(), QStringList());
}

// With a fiscal year that starts in July, entries carry two calendar years and the query takes the
// first of them. The window is shown directly here, without a modal loop, so the test can go on
// step by step.
TEST_F(AssetPrintsTest, ScheduleOfAFiscalYearFromJulyAndItsPreview)
{
    module->setwjstart(tag(2024, 7, 1));
    oeffnen();
    // September 2024 lies in the fiscal year from 01.07.2024 to 30.06.2025, so the asset counts as
    // an addition of 2024/2025.
    anlage(1, u"Pkw"_s, tag(2024, 9, 1), 24000, 72, 16);
    TH1 th1(&besitzer);
    th1.show();
    pumpen();
    EXPECT_EQ(th1.ListBox1->item(6)->text(), u"2024/2025"_s);
    EXPECT_EQ(th1.ListBox1->spalten(), 6);
    th1.ListBox1->setCurrentRow(6);
    // Setting the row by program sends no itemClicked, so the test emits it to make the window
    // react as to a mouse click.
    Q_EMIT th1.ListBox1->itemClicked(th1.ListBox1->item(6));
    EXPECT_EQ(B1->Query1.param(u"jahr"_s).toInt(), 2024);
    EXPECT_EQ(th1.DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(th1.DBGrid1->model()->index(0, 2).data().toString(), u"24.000,00 EUR"_s);

    // The preview covers the grids; the page selector shows with it.
    th1.BitBtn2Click();
    EXPECT_EQ(th1.BitBtn2->text(), u"Vorschau schließen"_s);
    EXPECT_TRUE(th1.ScrollBox1->isVisible());
    EXPECT_FALSE(th1.DBGrid1->isVisible());
    EXPECT_TRUE(th1.UpDown1->isVisible());
    EXPECT_EQ(th1.UpDown1->maximum(), 1);
    // The second call of the same method closes the preview again and brings the grids back.
    th1.BitBtn2Click();
    EXPECT_TRUE(th1.DBGrid1->isVisible());
    // "Schließen" closes the window itself.
    EXPECT_TRUE(th1.Schliessen->isVisible());

    // Printing works with the preview closed, since the document is laid out anew for the printer.
    th1.BitBtn1->click();
    const QStringList s = gedruckt();
    ASSERT_EQ(s.size(), 1);
    EXPECT_TRUE(s[0].contains(u"Entwicklung des Anlagevermögens 01.07.2024 - 30.06.2025"_s));
}

TEST_F(AssetPrintsTest, WheelAnywhereScrollsTheShownPreviewByATwentieth)
{
    oeffnen();
    anlage(1, u"Pkw"_s, tag(2026, 3, 1), 24000, 72, 16);
    TH1 th1(&besitzer);
    // Small enough that a page does not fit, as the frame ignores the wheel while there is no
    // visible scroll bar.
    th1.resize(800, 500);
    th1.show();
    pumpen();
    th1.BitBtn2Click();
    pumpen();
    QScrollBar *balken = th1.ScrollBox1->verticalScrollBar();
    ASSERT_TRUE(balken->isVisible());
    // One notch towards the user. It is sent to a check box outside the preview, so the scroll bar
    // can move only through the event filter of the frame.
    QWheelEvent rad(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(th1.CheckBox1, &rad);
    EXPECT_EQ(balken->value(), th1.ScrollBox1->height() / 20);
    // Two notches back from a position of one step would end one step above the top; the value is
    // held at 0. The combo box would otherwise take the wheel for its own choice.
    QWheelEvent zurueck(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 240), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(th1.ComboBox4, &zurueck);
    EXPECT_EQ(balken->value(), 0);
}

TEST_F(AssetPrintsTest, CardWindowFollowsTheListAndPrintsAllCards)
{
    TA1 &ta1 = oeffnen();
    // Created in the order 3, 1, 2, so that the order in the list and on paper must come from
    // sorting by number.
    anlage(3, u"Regal"_s, tag(2024, 2, 1), 1200, 120, 7);
    anlage(1, u"Pkw"_s, tag(2024, 3, 1), 24000, 72, 16);
    // A useful life of 6 months, less than a year, for the card that prints "entfällt"; the 72
    // months of asset 1 print as 6 years.
    anlage(2, u"Presse"_s, tag(2024, 4, 1), 9000, 6, 6);
    QAction *punkt = ta1.findChild<QAction *>(u"Anlagenverzeichnis1"_s);
    ASSERT_NE(punkt, nullptr);
    QStringList titel;
    int seitenEinzeln = 0;
    QString hinweis;
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &w) {
            auto &ti1 = static_cast<TI1 &>(w);
            titel << ti1.windowTitle();
            // The list by asset number; its card once the timer has fired.
            EXPECT_EQ(ti1.listenkonto(), std::optional<int>(1));
            // The card waits for the timer. Calling its handler directly saves the test the second
            // of waiting, and the handler stops the timer.
            EXPECT_TRUE(ti1.Timer1.isActive());
            ti1.Timer1Timer();
            EXPECT_FALSE(ti1.Timer1.isActive());
            seitenEinzeln = ti1.UpDown1->maximum();
            // The register stands on the asset whose card is shown.
            EXPECT_EQ(B1->ANLK.fieldByName(u"KtoNr"_s).asInteger(), 1);
            // Esc does not close this window.
            QTest::keyClick(&ti1, Qt::Key_Escape);
            EXPECT_TRUE(ti1.isVisible());
            QFile::remove(fake.printer.outputFile);
            QTest::mouseClick(ti1.BitBtn2, Qt::LeftButton);
            // The hint is read from the other button than the one pressed, which shows that the
            // chosen printer is named on both.
            hinweis = ti1.BitBtn1->toolTip();
            ti1.reject();
        },
        u"TI1"_s, &besitzer);
    punkt->trigger();
    ASSERT_EQ(titel, QStringList{u"Anlagenverzeichnis - Muster GmbH, Köln"_s});
    // The single card takes one page, so the three pages checked below are one for each asset.
    EXPECT_EQ(seitenEinzeln, 1);
    EXPECT_EQ(hinweis, fake.printer.printerName());
    EXPECT_EQ(fake.printer.jobTitle, u"Anlagenverzeichnis "_s + module->getname1());
    const QStringList s = gedruckt();
    ASSERT_EQ(s.size(), 3);
    // Page i belongs to asset i + 1, which checks the order of the cards.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(s[i].contains(u"Anlagenverzeichnis Konto %1 Art"_s.arg(i + 1))) << i;
    EXPECT_TRUE(s[0].contains(u"Betriebsgewöhnliche Nutzungsdauer 6 Jahre"_s));
    EXPECT_TRUE(s[1].contains(u"Betriebsgewöhnliche Nutzungsdauer entfällt"_s));
    EXPECT_TRUE(s[0].contains(u"Anschaffungs- oder Herstellungskosten 24.000,00 EUR"_s));
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(), QStringList());
}

TEST_F(AssetPrintsTest, InputTaxReportOfTheChosenYearAndEscCloses)
{
    TA1 &ta1 = oeffnen();
    // The correction is written directly into its table. No asset is created for it, as the report
    // is expected to print from these rows.
    module->books().exec(u"INSERT INTO Anlp15a (Indexnummer, KtoNr, Termin, Korrektur,"
                         u" Korrekturtermin, Monat, Betrieb) VALUES (1, 1, ?, -120, ?, 3, 1)"_s,
                         {tag(2024, 3, 31), tag(2024, 3, 31)});
    QAction *punkt = ta1.findChild<QAction *>(u"Vorsteuerberichtigungen1"_s);
    ASSERT_NE(punkt, nullptr);
    // Starts as true, so the check after the trigger also fails when the window never opened.
    bool offen = true;
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &w) {
            auto &tk1 = static_cast<TK1 &>(w);
            EXPECT_EQ(tk1.windowTitle(), u"Berichtigung der Vorsteuer nach §15a UStG"_s);
            // The twelve years run from eight back to three ahead.
            EXPECT_EQ(tk1.ListBox1->count(), 12);
            EXPECT_EQ(tk1.jahr(), routines::jahrvon(routines::heute()));
            // The list starts eight years before today, so in 2026 the year 2024 is row 2024 -
            // 2018 = 6.
            tk1.ListBox1->setCurrentRow(2024 - (routines::jahrvon(routines::heute()) - 8));
            Q_EMIT tk1.ListBox1->itemClicked(tk1.ListBox1->currentItem());
            EXPECT_EQ(tk1.jahr(), 2024);
            QFile::remove(fake.printer.outputFile);
            tk1.BitBtn1->click();
            // This window keeps the frame's default, so here Esc closes it, unlike the card
            // window.
            QTest::keyClick(&tk1, Qt::Key_Escape);
            offen = tk1.isVisible();
        },
        u"TK1"_s, &besitzer);
    punkt->trigger();
    EXPECT_FALSE(offen);
    const QStringList s = gedruckt();
    ASSERT_EQ(s.size(), 1);
    // The negative correction of -120 appears without its sign as an amount to be paid, and with
    // its sign in the line of its month.
    EXPECT_TRUE(s[0].contains(u"An den Fiskus nachzuentrichten sind 120,00 EUR"_s));
    EXPECT_TRUE(s[0].contains(u"März -120,00 EUR"_s));
}

TEST_F(AssetPrintsTest, PostingListByMonthRunsOfTheYear)
{
    TA1 &ta1 = oeffnen();
    // Dates are built from today's year because the window opens on the current year.
    const int jahr = routines::jahrvon(routines::heute());
    anlage(1, u"Pkw"_s, tag(jahr, 3, 1), 24000, 72, 16);
    QAction *punkt = ta1.findChild<QAction *>(u"BuchungslisteStandard1"_s);
    ASSERT_NE(punkt, nullptr);
    QStringList auswahl;
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &w) {
            auto &tl1 = static_cast<TL1 &>(w);
            EXPECT_EQ(tl1.windowTitle(), u"Buchungsliste"_s);
            EXPECT_EQ(tl1.jahr(), jahr);
            // Writes the selection as one character per month, x for chosen, so that a whole state
            // can be compared as a text.
            const auto gewaehlt = [&tl1] {
                QString t;
                for (bool b : tl1.ListBox2->auswahl())
                    t += b ? u'x' : u'.';
                return t;
            };
            auswahl << gewaehlt();
            // Qt's list toggles the clicked month, the window makes the run whole.
            QTest::mouseClick(tl1.ListBox2->viewport(), Qt::LeftButton, {},
                              tl1.ListBox2->visualItemRect(tl1.ListBox2->item(5)).center());
            auswahl << gewaehlt();
            // The double-click handler takes the month itself, counted from 1, and leaves March
            // alone chosen.
            tl1.monatDoppelklick(3);
            auswahl << gewaehlt();
            QFile::remove(fake.printer.outputFile);
            tl1.BitBtn1->click();
            tl1.reject();
        },
        u"TL1"_s, &besitzer);
    punkt->trigger();
    // The three states in order: on opening, after the click and after the double click.
    EXPECT_EQ(auswahl, (QStringList{u"xxxxxxxxxxxx"_s, u"xxxxxx......"_s, u"..x........."_s}));
    const QStringList s = gedruckt();
    ASSERT_EQ(s.size(), 1);
    EXPECT_TRUE(s[0].contains(u"Buchungsliste für März %1"_s.arg(jahr)));
    // The acquisition of 1 March falls in the one month left chosen, so its posting is the one
    // looked for.
    EXPECT_TRUE(s[0].contains(
        u"01.03.%1 Zahlungskonto 24.000,00 Anschaffung oder Herstellung (1)"_s.arg(jahr)));
}

TEST_F(AssetPrintsTest, ImputedDepreciationListComputedOnOpeningAndPerAsset)
{
    TA1 &ta1 = oeffnen();
    const int jahr = routines::jahrvon(routines::heute());
    // 12.000 over 60 months gives the 200,00 a month expected below. The start in January of last
    // year puts February of this year within the useful life.
    anlage(1, u"Pkw"_s, tag(jahr - 1, 1, 1), 12000, 60, 16);
    // The two accounts that the printed posting line has to show, set before the window computes
    // its list.
    C1->setstandardkonto(106, 4830);
    C1->setstandardkonto(107, 4990);
    QAction *punkt = ta1.findChild<QAction *>(u"BuchungslisteKalkulatorisch1"_s);
    ASSERT_NE(punkt, nullptr);
    EXPECT_EQ(punkt->text(), u"Buchungsliste (&Kalkulatorisch)..."_s);
    QString titel;
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &w) {
            auto &tl2 = static_cast<TL2 &>(w);
            titel = tl2.windowTitle();
            // On opening one month is chosen here, while the standard list starts with all twelve.
            EXPECT_EQ(tl2.ListBox2->auswahl().count(true), 1);
            // Nothing has been clicked yet, so the rows in KALK come from opening the window.
            EXPECT_GT(module->books().selectValue(u"SELECT COUNT(*) FROM KALK"_s).toInt(), 0);
            tl2.CheckBox1->click();
            tl2.monatDoppelklick(2);
            QFile::remove(fake.printer.outputFile);
            tl2.BitBtn1->click();
            tl2.reject();
        },
        u"TL2"_s, &besitzer);
    punkt->trigger();
    EXPECT_EQ(titel, u"Buchungsliste (Kalulatorische Abschreibungen)"_s);
    const QStringList s = gedruckt();
    ASSERT_EQ(s.size(), 1);
    EXPECT_TRUE(s[0].contains(u"Liste der kalkulatorische Buchungen für Februar %1"_s.arg(jahr)));
    // The posting carries the last day of February, which depends on whether the current year is a
    // leap year.
    EXPECT_TRUE(
        s[0].contains(u"28.02.%1 4830 4990 200,00 Kalkulatorische Abschreibung (1)"_s.arg(jahr)) ||
        s[0].contains(u"29.02.%1 4830 4990 200,00 Kalkulatorische Abschreibung (1)"_s.arg(jahr)));
}

TEST_F(AssetPrintsTest, AssetListOfTheChosenYearAndOrder)
{
    TA1 &ta1 = oeffnen();
    const int jahr = routines::jahrvon(routines::heute());
    // Asset 2 is created before asset 1, so the order on paper shows the sort by number and not
    // the order of entry.
    anlage(2, u"Pkw"_s, tag(jahr, 1, 1), 24000, 72, 16);
    anlage(1, u"Halle"_s, tag(jahr, 1, 1), 400000, 400, 5);
    QAction *punkt = ta1.findChild<QAction *>(u"Liste1"_s);
    ASSERT_NE(punkt, nullptr);
    QStringList jahre;
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &w) {
            auto &ta66 = static_cast<TA66 &>(w);
            EXPECT_EQ(ta66.windowTitle(), u"Liste der Anlagengüter"_s);
            // The first, the last and the chosen entry fix the range of years and the preset
            // together.
            jahre << ta66.ComboBox1->itemText(0)
                  << ta66.ComboBox1->itemText(ta66.ComboBox1->count() - 1)
                  << ta66.ComboBox1->currentText();
            EXPECT_TRUE(ta66.CheckBox1->isChecked());
            // The order is left at its preset, which the position of the two names in the print
            // relies on.
            EXPECT_EQ(ta66.ComboBox2->currentText(), u"Nummer"_s);
            QFile::remove(fake.printer.outputFile);
            ta66.BitBtn1->click();
            ta66.reject();
        },
        u"TA66"_s, &besitzer);
    punkt->trigger();
    EXPECT_EQ(jahre, (QStringList{u"1960"_s, QString::number(jahr + 10), QString::number(jahr)}));
    EXPECT_EQ(fake.printer.jobTitle, u"Anlagenliste "_s + module->getname1());
    const QStringList s = gedruckt();
    ASSERT_EQ(s.size(), 1);
    EXPECT_TRUE(s[0].contains(u"Liste der Anlagegüter per %1 (Beträge in EUR)"_s.arg(jahr)));
    // The building has number 1 and must come before the car with number 2.
    EXPECT_LT(s[0].indexOf(u"Halle"_s), s[0].indexOf(u"Pkw"_s));
    // The useful life of 400 months is 33 years and 4 months and is printed in whole years.
    EXPECT_TRUE(s[0].contains(u"33 Jahre"_s));
}

} // namespace
} // namespace zelto::assets
