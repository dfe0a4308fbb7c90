#include "euer/ui/anlage_euer_window.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/form_sizes.h"
#include "core/routines/dates.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/print_button.h"
#include "core/ui/window_geometry.h"
#include "euer/asset_register_test_support.h"
#include "euer/kept_entries.h"
#include "euer/ui/menu_registration.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"
#include "statements/statement_test_fixture.h"
#include "vat/elster/eric_folders.h"
#include "vat/elster/eric_loader.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace zelto::euer {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;

// Counts the print jobs of the fake printer; each job lands in a file of its own, "druck1.pdf",
// "druck2.pdf" ... beside `outputFile`.
class ZaehlenderDrucker : public report::testing::FakeReportPrinter {
public:
    // The title is appended before the size is read, so the first job becomes "druck1.pdf". Only
    // the folder of `outputFile` is carried over from job to job, and the new path is set before
    // the base class hears of the job.
    void setJobTitle(const QString &title) override
    {
        auftraege << title;
        outputFile = QFileInfo(outputFile).dir().filePath(u"druck%1.pdf"_s.arg(auftraege.size()));
        dateien << outputFile;
        FakeReportPrinter::setJobTitle(title);
    }
    // The numbering hangs on this list. A test that clears it starts again at "druck1.pdf" and may
    // reuse a path, while clearing `dateien` alone lets the numbers run on.
    QStringList auftraege;
    QStringList dateien;
};

// A sole trader keeping cash-basis accounts on the chart SKR04, today being 15 June 2024.
class AnlageEuerWindowTest : public statements::StatementFixture {
protected:
    void SetUp() override
    {
        // The clock is set before the base class sets up, so that nothing there runs on the real
        // date. The half day added puts it at noon.
        routines::setTestuhr(sicheresdatum(2024, 6, 15) + 0.5);
        StatementFixture::SetUp();
        mandant(statements::einzelunternehmen, {1800, 2100, 2150, 4400, 6300}, true);
        module->setwjstart(sicheresdatum(2024, 1, 1));
        // With the question switched off, a click on "Drucken" goes straight to the printer. The
        // test of the setup dialog switches it on again.
        module->setpromptvordemdruck(false);
        drucker.outputFile = QDir(qEnvironmentVariable("ZELTO_HOME")).filePath(u"druck.pdf"_s);
        report::setReportPrinter(&drucker);
    }
    void TearDown() override
    {
        // The window holds a reference to the data module, so it goes before the base class tears
        // down. The printer was registered as a bare pointer to a member of this fixture and must
        // be withdrawn before that member dies.
        fenster.reset();
        report::setReportPrinter(nullptr);
        StatementFixture::TearDown();
        routines::setTestuhr(std::nullopt);
    }

    // Opens a new window on the same books. An earlier window is destroyed first, so a reference
    // returned by an earlier call must not be used afterwards. Filing is switched on before the
    // window shows, whether or not a library exists.
    TD_G3 &zeigen()
    {
        fenster.reset();
        fenster = std::make_unique<TD_G3>(*module);
        fenster->setUebermittlung(true);
        fenster->show();
        return *fenster;
    }
    void jahr(int j)
    {
        // The caption is compared by its beginning, so with a fiscal year from July 2023 finds
        // "2023/2024" and not "2022/2023". Without a match the test is marked as failed, but the
        // calling test goes on.
        for (QAbstractButton *b : fenster->jahrknoepfe->buttons()) {
            if (b->text().startsWith(QString::number(j))) {
                b->click();
                return;
            }
        }
        FAIL() << "no button for " << j;
    }
    // Puts `text` into the field as typed and leaves it with Return.
    static void tippen(QLineEdit *feld, const QString &text)
    {
        // `insert` works like an edit by the user, whereas `setText` would reset the field's
        // modified flag. Return then ends the editing, which is when the window takes the amount.
        feld->clear();
        feld->insert(text);
        QTest::keyClick(feld, Qt::Key_Return);
    }

    // Declared before the window so that it is destroyed after it.
    ZaehlenderDrucker drucker;
    std::unique_ptr<TD_G3> fenster;
};

TEST_F(AnlageEuerWindowTest, CaptionsOfAFiscalYearFromJulyAndThePeriodOfItsButtons)
{
    // The start of the fiscal year must be changed before the window opens. On 15 June 2024 the
    // year 2023/2024 is still running, yet the last button already offers the one beginning in
    // July 2024.
    module->setwjstart(sicheresdatum(2024, 7, 1));
    TD_G3 &f = zeigen();
    QStringList texte;
    for (int i = 0; i < 5; ++i)
        texte << f.jahrknoepfe->button(i)->text();
    EXPECT_EQ(texte, QStringList({u"2020/2021"_s, u"2021/2022"_s, u"2022/2023"_s, u"2023/2024"_s,
                                  u"2024/2025"_s}));
    // The fourth button is down at the start.
    EXPECT_EQ(f.werte().jahr(), 2023);
    jahr(2023);
    // The period shown runs from July 2023 to June 2024 and the comparison period lies exactly
    // twelve months earlier. `vjahr.ende` holds the end of the year shown, June 2024, not the end
    // of the comparison period.
    const Euerzeitraum &z = f.werte().zeitraum;
    EXPECT_EQ(routines::datumtext(z.von), u"01.07.2023"_s);
    EXPECT_EQ(routines::datumtext(z.bis), u"30.06.2024"_s);
    EXPECT_EQ(routines::datumtext(z.vvon), u"01.07.2022"_s);
    EXPECT_EQ(routines::datumtext(z.vbis), u"30.06.2023"_s);
    EXPECT_EQ(z.vjahr.ende.monat, 6);
    EXPECT_EQ(z.vjahr.ende.jahr, 2024);
}

TEST_F(AnlageEuerWindowTest, CaptionsOfACalendarFiscalYear)
{
    TD_G3 &f = zeigen();
    QStringList texte;
    for (int i = 0; i < 5; ++i)
        texte << f.jahrknoepfe->button(i)->text();
    EXPECT_EQ(texte, QStringList({u"2020"_s, u"2021"_s, u"2022"_s, u"2023"_s, u"2024"_s}));
}

TEST_F(AnlageEuerWindowTest, TheYearRefreshGivesTheYearAndThePreviousYearOfTheBookedPositions)
{
    // In each line an amount counts positive on the first account and negative on the second. The
    // 5000,00 of 2024 therefore give account 4400 a balance of -5000, and the 1000,00 give account
    // 6300 a balance of 1000.
    buchungen(uR"(
        10.02.2023 1800 4400 3000,00
        12.03.2023 6300 1800  400,00
        10.02.2024 1800 4400 5000,00
        12.03.2024 6300 1800 1000,00
    )"_s);
    TD_G3 &f = zeigen();
    jahr(2024);
    EXPECT_DOUBLE_EQ(f.getbilsumme(510101), -5000);
    EXPECT_DOUBLE_EQ(f.getbilvergleich(510101), -3000);
    EXPECT_DOUBLE_EQ(f.getbilsumme(523901), 1000);
    EXPECT_DOUBLE_EQ(f.getbilvergleich(523901), 400);
    // The higher position 510000 takes in 510101, the only income booked, and so shows the same
    // -5000.
    EXPECT_DOUBLE_EQ(f.getbilsumme(510000), -5000);
    jahr(2023);
    EXPECT_DOUBLE_EQ(f.getbilsumme(510101), -3000);
    // Nothing is booked in 2022, so the comparison value is 0 and not a leftover of the refresh of
    // 2024.
    EXPECT_DOUBLE_EQ(f.getbilvergleich(510101), 0);
}

TEST_F(AnlageEuerWindowTest, EntriesAreKeptAndComeBackAtTheNextOpening)
{
    // Stored before the window opens. The amount kept for one year is what the following year
    // shows as that of the previous years.
    module->storeeuerwerte(kept::kumuliert, 2022, {}, {}, 1500);
    // 2023 is shown at the start, with the cumulated amount kept for 2022.
    TD_G3 &f = zeigen();
    EXPECT_EQ(f.kzFeld(kzVorjahresentnahmen)->text(), u"1.500,00"_s);
    tippen(f.Edit1, u"Muster"_s);
    tippen(f.Edit2, u"Erika"_s);
    tippen(f.Edit3, u"Tischlerei"_s);
    f.ComboBox1->setCurrentIndex(6);
    f.CheckBox1->click();
    // Refreshing renders the preview, and rendering is what writes the entries to the books.
    // Without this click the checks below would have nothing to read.
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    // Name and assignment are kept under year 0 and so apply to every fiscal year, while the two
    // questions are kept under the year shown. An unticked question is stored as "0".
    EXPECT_EQ(module->geteuerstring(16, 0), u"Muster"_s);
    EXPECT_EQ(module->geteuerstring(19, 0), u"6"_s);
    EXPECT_EQ(module->geteuerstring(41, 2023), u"1"_s);
    EXPECT_EQ(module->geteuerstring(42, 2023), u"0"_s);
    EXPECT_DOUBLE_EQ(module->geteuerdouble(15, 2022), 1500);
    // Nothing over-withdrawn in 2023: its cumulated amount is 0 (from 2012 the previous years
    // come from Kz 325).
    EXPECT_EQ(rowsOf(15), 2);
    // A 0 alone would not prove that anything was written. The count of two rows does: the one for
    // 2022 stored at the start and the one for 2023 written by the rendering.
    EXPECT_DOUBLE_EQ(module->geteuerdouble(15, 2023), 0);
    fenster->accept();

    TD_G3 &neu = zeigen();
    EXPECT_EQ(neu.Edit1->text(), u"Muster"_s);
    EXPECT_EQ(neu.Edit2->text(), u"Erika"_s);
    EXPECT_EQ(neu.Edit3->text(), u"Tischlerei"_s);
    EXPECT_EQ(neu.ComboBox1->currentIndex(), 6);
    // Unlike the names and the assignment, the tick does not come back at the next opening,
    // although "1" is kept for 2023.
    EXPECT_FALSE(neu.CheckBox1->isChecked());
    EXPECT_EQ(neu.kzFeld(kzVorjahresentnahmen)->text(), u"1.500,00"_s);
    jahr(2022);
    // 2021 has nothing kept.
    EXPECT_EQ(neu.kzFeld(kzVorjahresentnahmen)->text(), u"0,00"_s);
}

TEST_F(AnlageEuerWindowTest, AmountsWithThousandsPointsCountAndOtherTextsAreMarked)
{
    TD_G3 &f = zeigen();
    jahr(2024);
    QTest::mouseClick(f.radioknoepfe->button(4), Qt::LeftButton);
    // `isHidden` tells whether the panel itself was hidden, independent of whether its parents are
    // on screen.
    ASSERT_FALSE(f.Panel9->isHidden());
    tippen(f.kzFeld(151), u"12.500,00"_s);
    EXPECT_DOUBLE_EQ(f.werte().schuldzinsen.steuerfreiegewinne, 12500);
    // With nothing booked in 2024 the profit consists of the typed amount alone, which shows that
    // the point was read as a thousands separator: 12.500,00 is 12500 and not 12.5.
    EXPECT_DOUBLE_EQ(f.werte().schuldzinsen.gewinn, 12500);
    tippen(f.kzFeld(405), u"zwölf"_s);
    // The mark takes the place of the field's usual hint, and the next valid amount brings the
    // hint back. A wrong text opens no message box, as the last check confirms.
    EXPECT_EQ(f.kzFeld(405)->toolTip(), u"„zwölf“ ist kein Betrag"_s);
    EXPECT_DOUBLE_EQ(f.werte().schuldzinsen.korrekturzinsen, 0);
    tippen(f.kzFeld(405), u"10,00"_s);
    EXPECT_EQ(f.kzFeld(405)->toolTip(), u"Korrekturbetrag zu den übrigen Schuldzinsen"_s);
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(), QStringList());
}

TEST_F(AnlageEuerWindowTest, PanelsFollowThePageAndTheYear)
{
    TD_G3 &f = zeigen();
    jahr(2024);
    EXPECT_FALSE(f.Panel10->isHidden());
    QTest::mouseClick(f.radioknoepfe->button(4), Qt::LeftButton);
    // The radio buttons and the page buttons follow each other: choosing one checks its
    // counterpart with the same id, here in one direction and further down in the other.
    EXPECT_EQ(f.seitenknoepfe->checkedId(), 4);
    EXPECT_TRUE(f.Panel10->isHidden());
    EXPECT_FALSE(f.Panel9->isHidden());
    EXPECT_TRUE(f.Label5->isHidden());
    // The texts are only set, not left with Return, because this part looks at the emptying of the
    // fields and not at the reading of amounts.
    f.kzFeld(151)->setText(u"100"_s);
    f.kzFeld(325)->setText(u"200"_s);
    // Leaving the interest page empties its entries.
    QTest::mouseClick(f.seitenknoepfe->button(2), Qt::LeftButton);
    EXPECT_EQ(f.radioknoepfe->checkedId(), 2);
    EXPECT_FALSE(f.Panel7->isHidden());
    EXPECT_TRUE(f.Panel9->isHidden());
    EXPECT_EQ(f.kzFeld(151)->text(), QString());
    EXPECT_EQ(f.kzFeld(325)->text(), QString());
    QTest::mouseClick(f.seitenknoepfe->button(3), Qt::LeftButton);
    EXPECT_EQ(f.Label17->text(), u"Manuell einzutragen:"_s);
    EXPECT_FALSE(f.kzFeld(180)->isHidden());
    QTest::mouseClick(f.seitenknoepfe->button(5), Qt::LeftButton);
    // The panel numbers do not follow the pages: page 1 shows `Panel10`, page 2 `Panel7`, page 4
    // `Panel9` and page 5 `Panel6`.
    EXPECT_FALSE(f.Panel6->isHidden());
    EXPECT_TRUE(f.Panel8->isHidden());
}

TEST_F(AnlageEuerWindowTest, BeforeTwentyTwelveTheInterestPageShowsPageOnesPanel)
{
    // With today in 2024 the buttons begin at 2020. Moving the clock to 2013 before the window
    // opens brings 2011 within reach.
    routines::setTestuhr(sicheresdatum(2013, 6, 15) + 0.5);
    TD_G3 &f = zeigen();
    jahr(2011);
    QTest::mouseClick(f.radioknoepfe->button(4), Qt::LeftButton);
    EXPECT_TRUE(f.Panel9->isHidden());
    EXPECT_FALSE(f.Panel10->isHidden());
    EXPECT_FALSE(f.Label5->isHidden());
    EXPECT_TRUE(f.kzFeld(255)->isHidden());
    QTest::mouseClick(f.radioknoepfe->button(3), Qt::LeftButton);
    EXPECT_TRUE(f.kzFeld(180)->isHidden());
    EXPECT_EQ(f.Label17->text(), u"Manuell in Seite 3 der Anlage EÜR einzutragende Daten"_s);
    // The two groups of fields start in different years: in 2013 Kz 255 is there while Kz 180 is
    // still hidden, and for 2024 the test above finds Kz 180 shown.
    jahr(2013);
    EXPECT_FALSE(f.kzFeld(255)->isHidden());
    EXPECT_TRUE(f.kzFeld(180)->isHidden());
}

TEST_F(AnlageEuerWindowTest, AssetListOffersItsTransmissionOnlyForAYearWithValues)
{
    // Without the register's tables: nothing, and nothing to send.
    TD_G3 &f = zeigen();
    // Missing register tables are a normal state: the flag is set, the list is empty, and the box
    // for sending it is neither ticked nor available.
    EXPECT_TRUE(f.keineanlagenverwaltung());
    EXPECT_TRUE(f.werte().anlagen.leer());
    EXPECT_FALSE(f.CheckBox3->isChecked());
    EXPECT_FALSE(f.CheckBox3->isEnabled());
    fenster->accept();

    testing::anlagentabellenAnlegen(module->books());
    testing::anlageEintragen(module->books(), testing::Anlage{1, 16, 1, sicheresdatum(2022, 3, 1),
                                                              2023, 30000, 24000, 0, 7000, 17000});
    // The schedule entry is dated in 2023 and carries -1000. The asset list shows it as a positive
    // 1000, so the sign is turned on the way.
    testing::planEintragen(module->books(), 1, sicheresdatum(2023, 12, 31), 34, -1000);
    TD_G3 &neu = zeigen();
    EXPECT_FALSE(neu.keineanlagenverwaltung());
    EXPECT_DOUBLE_EQ(neu.werte().anlagen.zelle(7, 4), 1000);
    EXPECT_TRUE(neu.CheckBox3->isChecked());
    // The only schedule entry belongs to 2023, so the list of 2024 has no values and the box is
    // both cleared and disabled. Going back to 2023 ticks it again without the user's doing.
    jahr(2024);
    EXPECT_FALSE(neu.CheckBox3->isEnabled());
    EXPECT_FALSE(neu.CheckBox3->isChecked());
    jahr(2023);
    EXPECT_TRUE(neu.CheckBox3->isEnabled());
    EXPECT_TRUE(neu.CheckBox3->isChecked());
}

TEST_F(AnlageEuerWindowTest, PrintingPutsTheFormAndTheAssetListOnThePrinterAsTwoDocuments)
{
    TD_G3 &f = zeigen();
    tippen(f.Edit1, u"Muster"_s);
    // From here on the list holds only the jobs of the click that follows.
    drucker.auftraege.clear();
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    // Form first, asset list second, each title with the year and the name typed. The second
    // document is printed even though no register tables were created here.
    EXPECT_EQ(drucker.auftraege, QStringList({u"Anlage EÜR 2023 Muster"_s,
                                              u"Anlagenverzeichnis zur Anlage EÜR 2023 Muster"_s}));
}

// An account with bookings but without cash-basis position is named in the workbench, and
// printing or making the ELSTER document asks first.
TEST_F(AnlageEuerWindowTest, AnAccountWithoutPositionIsNamedAndPrintingAsksFirst)
{
    // Position 0 takes the account out of the statement, so its booking of 1000,00 has no place on
    // the form. The check of the year has to report it.
    konto(6300, u"Aktivbilpos = 0"_s);
    buchungen(uR"(
        10.02.2024 1800 4400 5000,00
        12.03.2024 6300 1800 1000,00
    )"_s);
    TD_G3 &f = zeigen();
    jahr(2024);
    auto *befund = f.findChild<QLabel *>(u"Label29"_s);
    ASSERT_TRUE(befund);
    EXPECT_FALSE(befund->isHidden());
    EXPECT_TRUE(befund->text().contains(u"Konto 6300"_s)) << befund->text().toStdString();
    EXPECT_TRUE(befund->text().contains(u": 1.000,00"_s));

    // The warning is read from the year values so that the dialog can be compared word for word:
    // the findings first, then the question that fits the button.
    const QString warnung = f.werte().pruefung.text();
    drucker.auftraege.clear();
    // The answer has to be scripted before the click, because the question is asked while the
    // click is still being handled.
    zelto::testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Confirmation, warnung + u"\r\rTrotzdem drucken?"_s, ui::Button::No);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(drucker.auftraege.isEmpty());
    zelto::testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Confirmation, warnung + u"\r\rTrotzdem drucken?"_s, ui::Button::Yes);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(drucker.auftraege.size(), 2);
    zelto::testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Confirmation, warnung + u"\r\rTrotzdem erstellen?"_s, ui::Button::No);
    f.Button7->click();
    // After "No" the making of the document stops before anything is written to the status field.
    EXPECT_TRUE(f.Memo1->toPlainText().isEmpty());

    // With the position back, nothing is named and nothing asked.
    konto(6300, u"Aktivbilpos = 523901"_s);
    // The check belongs to the year refresh, so the corrected account counts only after the year
    // button is clicked again, even though 2024 is already chosen.
    jahr(2024);
    EXPECT_TRUE(befund->isHidden());
    drucker.auftraege.clear();
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(drucker.auftraege.size(), 2);
}

// The books of 2023 refreshed and printed: the form pages carry the year's values, and the
// carry-over of page 1 stands again at the top of page 2.
TEST_F(AnlageEuerWindowTest, ThePrintedFormCarriesTheYearsValues)
{
    // Account 5200 is not among those the fixture creates and must exist before it is booked on.
    module->ktonew(5200, true);
    buchungen(uR"(
        10.02.2023 1800 4400 5000,00
        12.03.2023 5200 1800 1200,00
        14.03.2023 6300 1800  300,00
    )"_s);
    TD_G3 &f = zeigen();
    ASSERT_DOUBLE_EQ(f.getbilsumme(520100), 1200);
    tippen(f.Edit1, u"Muster"_s);
    drucker.dateien.clear();
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(drucker.dateien.size(), 2);
    // The first file is the form, the second the asset list.
    const QList<report::testing::PdfPage> seiten =
        report::testing::readPdfWords(drucker.dateien.at(0));
    ASSERT_EQ(seiten.size(), 4);
    // The amounts of a page from top to bottom.
    const auto betraege = [](const report::testing::PdfPage &seite) {
        // Accepts an optional minus, digits and points, a comma and exactly two digits. "5.000,00"
        // passes, while a year, a row number or a date does not.
        static const QRegularExpression betrag(u"^-?[0-9.]+,[0-9][0-9]$"_s);
        QList<report::testing::PdfWord> woerter;
        for (const report::testing::PdfWord &w : seite.words) {
            if (betrag.match(w.text).hasMatch())
                woerter << w;
        }
        // The order of words in a PDF need not be the order in which they are read, so they are
        // sorted by height and then from left to right.
        std::sort(woerter.begin(), woerter.end(), [](const auto &a, const auto &b) {
            return std::pair(a.yMin, a.xMin) < std::pair(b.yMin, b.xMin);
        });
        QStringList texte;
        for (const report::testing::PdfWord &w : woerter)
            texte << w.text;
        return texte;
    };
    // Kz 112, Kz 103, the release of reserves and Kz 159; Kz 100 and the carry-over; then
    // page 2: the carry-over, Kz 234 (no interest), Kz 183 and Kz 199.
    EXPECT_EQ(betraege(seiten[0]).join(u' '), u"5.000,00 0,00 0,00 5.000,00 1.200,00 1.200,00"_s);
    // The second page adds up from the carry-over: 1.200,00 + 0,00 + 300,00 = 1.500,00. The 300,00
    // are the booking on account 6300.
    EXPECT_EQ(betraege(seiten[1]).join(u' '), u"1.200,00 0,00 300,00 1.500,00"_s);
}

// A sole trader who withdrew more than the profit: 10,000 income, 3,000 other interest, 14,000
// withdrawn, 500 deposited in 2023. Over-withdrawn 14,000 − 7,000 − 500 = 6,500; 6 % of it is 390,
// below the ceiling of 3,000 − 2,050 = 950: 390 of the interest is not deductible. Page 3(4) adds
// it to the profit (Kz 271, row 83), the interest page ends with it (row 26).
TEST_F(AnlageEuerWindowTest, TheNonDeductibleInterestOfPageThreeIsTheInterestPagesResult)
{
    module->ktonew(7300, true);
    module->ktonew(2180, true);
    // The profit of 7,000 used above comes from these lines: 10,000 income less 3,000 interest.
    // Withdrawal and deposit do not touch it.
    buchungen(uR"(
        10.02.2023 1800 4400 10000,00
        15.03.2023 7300 1800  3000,00
        20.03.2023 2100 1800 14000,00
        25.03.2023 1800 2180   500,00
    )"_s);
    TD_G3 &f = zeigen();
    ASSERT_DOUBLE_EQ(f.getbilsumme(527101), 3000);
    drucker.dateien.clear();
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(drucker.dateien.size(), 2);
    const QList<report::testing::PdfPage> seiten =
        report::testing::readPdfWords(drucker.dateien.at(0));
    ASSERT_EQ(seiten.size(), 4);
    // The amount in the line of a row number (at the page's left edge).
    const auto betragDerZeile = [](const report::testing::PdfPage &seite, const QString &nr) {
        // A PDF point is 1/72 inch, which makes about 28.35 points to the centimetre.
        constexpr double punkteJeCm = 72 / 2.54;
        for (const report::testing::PdfWord &n : seite.words) {
            // A row number counts only if it ends within 2.7 cm (about 77 points) of the left
            // edge. The same digits elsewhere on the page are passed over.
            if (n.text != nr || n.xMax > 2.7 * punkteJeCm)
                continue;
            // The amount must begin more than 14 cm from the left, contain a comma, and have its
            // lower edge within 0.3 cm (about 8.5 points) of that of the row number. If the line
            // has none, the search goes on with the next match.
            for (const report::testing::PdfWord &w : seite.words) {
                if (w.xMin > 14 * punkteJeCm && w.text.contains(u',') &&
                    std::abs(w.yMax - n.yMax) < 0.3 * punkteJeCm)
                    return w.text;
            }
        }
        // An empty text makes the comparison fail with a readable message when the row or its
        // amount is not found.
        return QString();
    };
    EXPECT_EQ(betragDerZeile(seiten[2], u"83"_s), u"390,00"_s);
    EXPECT_EQ(betragDerZeile(seiten[3], u"26"_s), u"390,00"_s);
    EXPECT_EQ(betragDerZeile(seiten[2], u"93"_s), u"14.000,00"_s);
    EXPECT_EQ(betragDerZeile(seiten[2], u"94"_s), u"500,00"_s);
}

TEST_F(AnlageEuerWindowTest, WithTheQuestionBeforePrintingTheDialogDecides)
{
    // Stands in for the printer setup dialog: it counts how often it is asked and returns the
    // answer set by the test.
    struct Dialog : coreui::PrintSetupDialog {
        bool exec(QWidget *, int &) override
        {
            ++gefragt;
            return antwort;
        }
        void setCopies(int) override {}
        bool antwort = false;
        int gefragt = 0;
    } dialog;
    coreui::setPrintSetupDialog(&dialog);
    module->setpromptvordemdruck(true);
    TD_G3 &f = zeigen();
    drucker.auftraege.clear();
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dialog.gefragt, 1);
    // A dialog that is cancelled stops both documents, and it was asked once for the click, not
    // once per document.
    EXPECT_EQ(drucker.auftraege, QStringList());
    dialog.antwort = true;
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    // The registered pointer leads to a local object and must be withdrawn before the test ends.
    coreui::setPrintSetupDialog(nullptr);
    EXPECT_EQ(drucker.auftraege.size(), 2);
    // The printer chosen is the one of this print from now on.
    EXPECT_EQ(f.BitBtn1->toolTip(), drucker.printerName());
}

TEST_F(AnlageEuerWindowTest, FitsTheSmallScreen)
{
    TD_G3 &f = zeigen();
    EXPECT_LE(f.width(), 1366);
    EXPECT_LE(f.height(), 768);
    // The minimum counts as well as the opening size: if the contents demanded more, the window
    // could not be made to fit.
    EXPECT_LE(f.minimumSizeHint().width(), 1366);
    EXPECT_LE(f.minimumSizeHint().height(), 700);
}

// The menu item with the stand-in library in the program folder.
class AnlageEuerMenuTest : public AnlageEuerWindowTest {
protected:
    void SetUp() override
    {
        AnlageEuerWindowTest::SetUp();
        home_ = qEnvironmentVariable("ZELTO_HOME");
        elster::elsterordner = elster::elsterordnerVorgabe();
        // The archive is looked for in the same folder as the library, so the tests touch no other
        // place.
        elster::ericzipordner = elster::elsterordner;
        elster::ericzipname = QString::fromUtf16(elster::ericArchivname);
        qputenv("ZELTO_ERIC_STANDIN_LOG", QFile::encodeName(home_ + u"/eric-calls.log"_s));
        registerEuerMenus();
    }
    void TearDown() override
    {
        coreui::unregisterMenuHandler(coreui::menu::AnlageEUER1);
        // The library is unloaded while the log variable is still set and before the base fixture
        // is torn down.
        elster::ericentladen();
        qunsetenv("ZELTO_ERIC_STANDIN_LOG");
        AnlageEuerWindowTest::TearDown();
    }
    void bibliothekEinsetzen()
    {
        // The assertions end only this helper, not the calling test. `QFile::copy` does not
        // overwrite, so the library file must not be there yet.
        ASSERT_TRUE(QDir().mkpath(elster::ericBibliotheksordner()));
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(ZELTO_ERIC_STANDIN_FULL),
                                elster::ericBibliotheksordner() + u'/' +
                                    QString::fromUtf16(elster::ericBibliotheksdatei)));
    }
    QStringList aufrufe() const
    {
        QFile log(home_ + u"/eric-calls.log"_s);
        // No log file means that the library was never called, which is a valid result and gives
        // an empty list.
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Runs the menu item; `imFenster` gets the dialog while it is shown modally.
    bool menue(const std::function<void(TD_G3 &)> &imFenster)
    {
        bool gezeigt = false;
        // The watcher must be armed before the handler runs, because the handler returns only
        // after the modal dialog is closed. The callback closes it with `accept`, having first set
        // the width that is later looked up in the stored geometry.
        const QPointer<QTimer> wache = zelto::testing::imNaechstenModalen<TD_G3>([&](TD_G3 &w) {
            gezeigt = true;
            imFenster(w);
            w.resize(1200, 650);
            w.accept();
        });
        QWidget haupt;
        coreui::menuHandler(coreui::menu::AnlageEUER1)(haupt);
        // The `QPointer` is null if the timer is already gone, and deleting null does nothing. A
        // timer still waiting because no dialog appeared is removed here.
        delete wache.data();
        return gezeigt;
    }
    QString home_;
};

TEST_F(AnlageEuerMenuTest, TheDialogRunsInsideTheFilingLibrarysLifetime)
{
    bibliothekEinsetzen();
    auto sizes = coreui::SizesCreate();
    const bool gezeigt = menue([&](TD_G3 &f) {
        EXPECT_TRUE(f.uebermittlung());
        // The test writes its own line into the library's log while the dialog is open. Appending
        // keeps the earlier calls, so the order of the lines shows what ran before and after the
        // dialog.
        QFile log(home_ + u"/eric-calls.log"_s);
        ASSERT_TRUE(log.open(QIODevice::Append));
        log.write("Fenster\n");
    });
    EXPECT_TRUE(gezeigt);
    const QStringList a = aufrufe();
    // Presence is asserted first, because `indexOf` gives -1 for a missing line, and -1 would pass
    // the first comparison below.
    ASSERT_TRUE(a.contains(u"EricInitialisiere"_s)) << a.join(u' ').toStdString();
    ASSERT_TRUE(a.contains(u"EricBeende"_s)) << a.join(u' ').toStdString();
    EXPECT_LT(a.indexOf(u"EricInitialisiere"_s), a.indexOf(u"Fenster"_s));
    EXPECT_LT(a.indexOf(u"Fenster"_s), a.indexOf(u"EricBeende"_s));
    // The geometry was stored after the run.
    EXPECT_EQ(
        module->userBooks().selectValue(u"SELECT W FROM SS WHERE Formular = 'TD_G3'"_s).toInt(),
        1200);
    coreui::SizesDestroy(sizes);
}

TEST_F(AnlageEuerMenuTest, WithoutTheLibraryTheDialogWorksWithoutFiling)
{
    // `bibliothekEinsetzen` is not called, so the program folder holds no library.
    const bool gezeigt = menue([&](TD_G3 &f) {
        EXPECT_FALSE(f.uebermittlung());
        // The document can be shown, nothing can be sent.
        EXPECT_TRUE(f.PageControl1->isTabEnabled(1));
        EXPECT_TRUE(f.Button7->isEnabled());
        EXPECT_FALSE(f.Button6->isEnabled());
        // The year refresh has run as usual, so the window starts with the same year as with the
        // library.
        EXPECT_EQ(f.werte().jahr(), 2023);
    });
    EXPECT_TRUE(gezeigt);
    EXPECT_FALSE(aufrufe().contains(u"EricInitialisiere"_s));
    // One message tells where the library belongs.
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts().size(), 1);
}

} // namespace
} // namespace zelto::euer
