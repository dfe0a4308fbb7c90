// The balance sheet and profit-and-loss window on clients opened with the shipped SKR04 chart:
// options, comparison periods, the printed pages read back from the PDF printer.

#include "statements/ui/balance_sheet_window.h"

#include "statements/ui/menu_registration.h"
#include "statements/ui/statement_window_test_fixture.h"

#include "core/datamodule/form_sizes.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/message_list_window.h"
#include "core/ui/radio_group.h"
#include "core/ui/window_geometry.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace zelto::statements {
namespace {

using report::testing::PdfPage;

// Drives the real statement window through its child widgets and checks what it prints. A test
// sets up a client and its bookings, opens the window with `zeigen()`, sets a period and other
// controls, and calls `drucken()`, which hands back one text per printed page. `mit()` then picks
// single lines out of a page, so an expectation can name a whole line with its amounts. Data has
// to be in place before the window opens, and modal dialogs have to be announced before the click
// that raises them. Tests without a printout look at the margin, the keys, the window size and the
// menu handlers.
class BalanceSheetWindowTest : public StatementWindowTest<TD_G1> {
protected:
    void zeitraum(const QString &von, const QString &bis)
    {
        kind<QLineEdit>(u"Edit1"_s).setText(von);
        kind<QLineEdit>(u"Edit2"_s).setText(bis);
    }
    // "Drucken": a statement was there to print.
    QStringList drucken()
    {
        // The qualified call is needed because this method hides the one of the base class; an
        // unqualified call would recurse without end.
        const QStringList seiten = StatementWindowTest::drucken();
        EXPECT_TRUE(fenster->bilvorhanden);
        return seiten;
    }
};

// The lines of a page text that hold `wort`.
QStringList mit(const QString &seite, const QString &wort)
{
    // The search runs on the raw line and only the result is simplified. `wort` must therefore
    // match the spacing of the page text, while expected lines are written with single blanks
    // between columns. A line counts once however often it holds `wort`.
    QStringList zeilen;
    for (const QString &z : seite.split(u'\n')) {
        if (z.contains(wort))
            zeilen << z.simplified();
    }
    return zeilen;
}

// Follows one full year through the three parts of the document: balance sheet on the first two
// pages, profit and loss from the third, remaining terms on the last. The print job's title
// carries the year and the client's name.
TEST_F(BalanceSheetWindowTest, YearOfAGmbhPrintedOnThePdfPrinter)
{
    gmbh2024();
    TD_G1 &f = zeigen();
    EXPECT_EQ(f.windowTitle(), u"Bilanz und GuV"_s);
    zeitraum(u"01.01.2024"_s, u"31.12.2024"_s);
    const QStringList seiten = drucken();
    EXPECT_EQ(fake.printer.jobTitle, u"Bilanz, Erfolgsrechnung 2024 "_s + module->getname1());
    ASSERT_GE(seiten.size(), 4);
    // The page selector of the preview must reach exactly as far as the printout, so preview and
    // paper have the same number of pages.
    EXPECT_EQ(kind<QSpinBox>(u"UpDown1"_s).maximum(), seiten.size());

    // Assets on page 1, equity and liabilities on page 2, each closing with the same total.
    EXPECT_EQ(mit(seiten[0], u"Bilanz am"_s), QStringList{u"Bilanz am 31.12.2024"_s});
    EXPECT_EQ(mit(seiten[0], u"52.800,00"_s).size(), 1);
    EXPECT_TRUE(mit(seiten[1], u"(Seite 2)"_s).size() == 1);
    EXPECT_EQ(mit(seiten[1], u"52.800,00"_s).size(), 1);
    // The P&L starts its own count of pages.
    EXPECT_EQ(mit(seiten[2], u"Gewinn- und Verlustrechnung vom"_s),
              QStringList{u"Gewinn- und Verlustrechnung vom 01.01.2024 bis zum 31.12.2024"_s});
    EXPECT_TRUE(mit(seiten[2], u"(Seite"_s).isEmpty());
    // The loan by remaining term, all positive.
    const QString anhang = seiten.last();
    EXPECT_EQ(mit(anhang, u"Forderungen und Verbindlichkeiten am"_s),
              QStringList{u"Forderungen und Verbindlichkeiten am 31.12.2024"_s});
    // The last amount is the sum of the three terms before it: 2.000 + 3.000 + 5.000 = 10.000.
    EXPECT_EQ(mit(anhang, u"Kreditinstituten"_s),
              QStringList{u"Kreditinstituten 2.000,00 3.000,00 5.000,00 10.000,00"_s});

    const QList<PdfPage> woerter = report::testing::readPdfWords(fake.printer.outputFile);
    // Agreement is expected as an empty string; on a mismatch the returned text appears in the
    // failure message.
    EXPECT_EQ(report::testing::compareWithReference(woerter, u"balance_sheet_gmbh_2024"_s),
              QString());
}

TEST_F(BalanceSheetWindowTest, LayoutOfGroupsResultsLiabilitiesAndAccounts)
{
    gmbh2024();
    // With account 99999 in the chart, the bank account 1800 is expected as 01800, filled up to
    // five digits.
    module->books().exec(u"INSERT INTO K (Ktonr, Bezeichnung) VALUES (99999, 'Letztes')"_s);
    zeigen();
    zeitraum(u"01.01.2024"_s, u"31.12.2024"_s);
    kind<QCheckBox>(u"CheckBox7"_s).setChecked(true);
    QStringList seiten = drucken();
    // The bank lists its account with five digits; the payables of 800 print positive.
    EXPECT_EQ(mit(seiten[0], u"01800"_s), QStringList{u"01800 Bank 42.800,00"_s});
    EXPECT_EQ(mit(seiten[1], u"Lieferungen und Leistungen"_s),
              QStringList{u"Lieferungen und Leistungen 800,00 10"_s});
    // Code 12: "Ergebnis"; 2024 has the layout of BilRUG, without the result of ordinary
    // activities (code 11, whose title stands on its closing line in earlier years).
    const QString guv = seiten[2];
    ASSERT_GE(guv.indexOf(u"1. Umsatzerlöse"_s), 0);
    EXPECT_FALSE(guv.contains(u"Ergebnis der gewöhnlichen Geschäftstätigkeit"_s));
    // The leading line break and the amount right after the word pin this to the unnumbered
    // closing line. A numbered position, or "Ergebnis" followed by further words, does not match.
    EXPECT_TRUE(guv.contains(QRegularExpression(u"\\n\\s*Ergebnis\\s+17.000,00"_s)));

    // "nie": no account lines.
    kind<coreui::RadioGroup>(u"RadioGroup1"_s).setItemIndex(2);
    // `CheckBox7` is still ticked from above, so this also shows that "nie" wins over the wish for
    // account numbers.
    seiten = drucken();
    EXPECT_TRUE(mit(seiten[0], u"01800"_s).isEmpty());
    EXPECT_TRUE(mit(seiten[0], u"Bank "_s).isEmpty());
}

// The P&L of a fiscal year from 2016 has no result of ordinary activities and no extraordinary
// items, and "Ergebnis nach Steuern" before the other taxes; 2015 keeps the older layout.
TEST_F(BalanceSheetWindowTest, TheProfitAndLossTakesTheLayoutOfItsFiscalYear)
{
    // Per year the bookings give 10.000 + 1.000 - 2.000 - 1.500 = 7.500 after income taxes, and
    // less 200 of other taxes 7.300.
    mandant(gmbh, {1800, 4400, 6300, 7400, 7600, 7685});
    // Both years get the same bookings, so differences between the two statements come from the
    // layout of the year and not from the amounts. `arg` replaces each `%1` in the block.
    for (const QString &jahr : {u"2015"_s, u"2026"_s}) {
        buchungen(uR"(
            10.03.%1 1800 4400 10000,00
            12.03.%1 1800 7400  1000,00
            20.03.%1 6300 1800  2000,00
            30.06.%1 7600 1800  1500,00
            30.06.%1 7685 1800   200,00
        )"_s.arg(jahr));
    }
    zeigen();
    // Collects pages by their heading instead of by index, so the number of balance sheet pages
    // before them does not matter.
    const auto guv = [this](const QString &jahr) {
        zeitraum(u"01.01."_s + jahr, u"31.12."_s + jahr);
        QString text;
        for (const QString &seite : drucken()) {
            if (seite.contains(u"Gewinn- und Verlustrechnung vom"_s))
                text += seite;
        }
        return text;
    };
    const QString neu = guv(u"2026"_s);
    EXPECT_FALSE(neu.contains(u"gewöhnlichen Geschäftstätigkeit"_s)) << neu.toStdString();
    // The first letter is left out so that both the capitalised and the lower-case spelling are
    // caught.
    EXPECT_FALSE(neu.contains(u"ußerordentlich"_s)) << neu.toStdString();
    EXPECT_TRUE(mit(neu, u"4. Sonstige betriebliche Erträge"_s).value(0).contains(u"1.000,00"_s));
    // `indexOf` gives -1 for a missing title. Once the first position is known to be there, the
    // two "greater than" checks prove the order and also that the later titles exist.
    const qsizetype ertragsteuern = neu.indexOf(u"14. Steuern vom Einkommen"_s);
    const qsizetype nachSteuern = neu.indexOf(u"15. Ergebnis nach Steuern"_s);
    const qsizetype sonstige = neu.indexOf(u"16. Sonstige Steuern"_s);
    ASSERT_GE(ertragsteuern, 0);
    EXPECT_GT(nachSteuern, ertragsteuern);
    EXPECT_GT(sonstige, nachSteuern);
    // `value(0)` yields an empty string when no line was found, so a missing position fails the
    // check instead of reading past the end of the list.
    EXPECT_TRUE(mit(neu, u"Ergebnis nach Steuern"_s).value(0).contains(u"7.500,00"_s));
    EXPECT_TRUE(neu.contains(QRegularExpression(u"\\n\\s*Ergebnis\\s+7.300,00"_s)));

    const QString alt = guv(u"2015"_s);
    // Code 11: the title only on the closing line, after the positions below it.
    EXPECT_EQ(alt.count(u"14. Ergebnis der gewöhnlichen Geschäftstätigkeit"_s), 1);
    EXPECT_GT(alt.indexOf(u"14. Ergebnis der gewöhnlichen Geschäftstätigkeit"_s),
              alt.indexOf(u"1. Umsatzerlöse"_s));
    EXPECT_EQ(mit(alt, u"15. Außerordentliche Erträge"_s).size(), 1);
    // The additional positions of the older layout move the numbers: income taxes stand at 18
    // instead of 14, other taxes at 19 instead of 16.
    EXPECT_EQ(mit(alt, u"18. Steuern vom Einkommen"_s).size(), 1);
    EXPECT_EQ(mit(alt, u"19. Sonstige Steuern"_s).size(), 1);
    EXPECT_FALSE(alt.contains(u"Ergebnis nach Steuern"_s));
}

// A position name with a word wider than its column breaks after its "/", never inside a word.
TEST_F(BalanceSheetWindowTest, ALongPositionNameBreaksAtAWordBoundary)
{
    gmbh2024();
    zeigen();
    zeitraum(u"01.01.2024"_s, u"31.12.2024"_s);
    const QStringList seiten = drucken();
    const QString alles = seiten.join(u'\n');
    // A break inside the word would leave "Jahresfehlbetra" followed by white space, with the "g"
    // on the next line.
    EXPECT_FALSE(alles.contains(QRegularExpression(u"Jahresfehlbetra\\s"_s)))
        << alles.toStdString();
    // `\s*` also matches a line break, so the name may stand on one line or be split after the
    // slash.
    EXPECT_TRUE(alles.contains(QRegularExpression(u"Jahresüberschuss/\\s*Jahresfehlbetrag"_s)))
        << alles.toStdString();
}

TEST_F(BalanceSheetWindowTest, ComparisonPeriodsAndTheirHeads)
{
    // The amounts of 2023 are chosen for the rounding check at the end: 4400 has 1.400 + 100 =
    // 1.500 and 4830 has 2.500, both exactly half a thousand.
    mandant(gmbh, {1800, 4400, 4830});
    buchungen(uR"(
        15.02.2023 1800 4400 1400,00
        15.02.2023 1800 4830 2500,00
        15.05.2023 1800 4400  100,00
        15.02.2024 1800 4400  700,00
    )"_s);
    TD_G1 &f = zeigen();

    // The preceding period of a quarter: the quarter before.
    zeitraum(u"01.04.2023"_s, u"30.06.2023"_s);
    kind<QRadioButton>(u"RadioButton2"_s).setChecked(true);
    QStringList seiten = drucken();
    // The window's own fields are checked as well as the printed head, so a wrong period can be
    // told from a wrong caption.
    EXPECT_EQ(f.vvon, datum(u"01.01.2023"_s));
    EXPECT_EQ(f.vbis, datum(u"31.03.2023"_s));
    EXPECT_EQ(mit(seiten.value(2), u"01.04.2023 - 30.06.2023"_s).value(0),
              u"01.04.2023 - 30.06.2023 01.01.2023 - 31.03.2023"_s);

    // The budget: no comparison period.
    kind<QRadioButton>(u"RadioButton3"_s).setChecked(true);
    seiten = drucken();
    // The fields still held the first quarter from the printing before; choosing the budget has to
    // set them back to 0.
    EXPECT_EQ(f.vvon, 0);
    EXPECT_EQ(f.vbis, 0);
    EXPECT_EQ(mit(seiten.value(2), u"01.04.2023 - 30.06.2023"_s).value(0),
              u"01.04.2023 - 30.06.2023 Etatansatz"_s);

    // The previous year in thousands: halves to even.
    zeitraum(u"01.01.2024"_s, u"31.12.2024"_s);
    kind<QRadioButton>(u"RadioButton4"_s).setChecked(true);
    seiten = drucken();
    const QString guv = seiten.value(2);
    EXPECT_EQ(mit(guv, u"TEUR"_s).size(), 1);
    // 1.500 is 1,5 thousand and goes up to the even 2, while the 2.500 of the next check is 2,5
    // and goes down to 2. Rounding halves up would give 3 there.
    EXPECT_EQ(mit(guv, u"1. Umsatzerlöse"_s), QStringList{u"1. Umsatzerlöse 700,00 2"_s});
    EXPECT_EQ(mit(guv, u"4. Sonstige betriebliche Erträge"_s),
              QStringList{u"4. Sonstige betriebliche Erträge 0,00 2"_s});
}

// A cash-basis client has other captions throughout, and its statement can be limited to a group
// of accounts that share a Y value.
TEST_F(BalanceSheetWindowTest, CashBasisClientAndYValueGroup)
{
    mandant(einzelunternehmen, {1800, 4400, 6300}, true);
    // Both accounts get the same Y value, so income and expense belong to the group that is chosen
    // below.
    konto(4400, u"Ywert = 2"_s);
    konto(6300, u"Ywert = 2"_s);
    module->books().exec(u"INSERT INTO EMD (Art, Ab, TextA, TextB, Descr) VALUES"
                         u" (202, 0, 'Laden', 'Ladengeschäft', 'Kostenstelle')"_s);
    buchungen(uR"(
        10.02.2024 1800 4400 5000,00
        12.03.2024 6300 1800 1000,00
    )"_s);
    TD_G1 &f = zeigen();
    EXPECT_EQ(f.windowTitle(), u"Bilanz und Einnahmenüberschussrechnung"_s);
    EXPECT_EQ(kind<QCheckBox>(u"CheckBox2"_s).text(), u"EÜR"_s);
    EXPECT_EQ(kind<QCheckBox>(u"CheckBox6"_s).text(), u"EÜR-Vergleich"_s);
    EXPECT_EQ(kind<QGroupBox>(u"GroupBox1"_s).title(), u"Vergleich (EÜR) mit"_s);
    EXPECT_EQ(kind<QLabel>(u"Label5"_s).text(), u"EÜR für"_s);

    zeitraum(u"01.01.2024"_s, u"31.12.2024"_s);
    QComboBox &gruppen = kind<QComboBox>(u"ComboBox5"_s);
    // One entry is there besides the group inserted above, which follows at index 1 and shows its
    // `TextB`, not its `TextA`.
    ASSERT_EQ(gruppen.count(), 2);
    EXPECT_EQ(gruppen.itemText(1), u"Ladengeschäft"_s);
    gruppen.setCurrentIndex(1);
    // `setCurrentIndex` does not emit `activated`, which Qt reserves for a choice by the user, so
    // the signal is sent by hand.
    Q_EMIT gruppen.activated(1);
    EXPECT_FALSE(kind<QCheckBox>(u"CheckBox1"_s).isChecked());
    const QStringList seiten = drucken();
    ASSERT_FALSE(seiten.isEmpty());
    for (const QString &seite : seiten) {
        // `trimmed()` drops blank lines at the top, so section 0 is the first printed line: the
        // group's name heads every page.
        EXPECT_EQ(seite.trimmed().section(u'\n', 0, 0).simplified(), u"Ladengeschäft"_s);
        EXPECT_EQ(mit(seite, u"Einnahmenüberschussrechnung vom"_s),
                  QStringList{u"Einnahmenüberschussrechnung vom 01.01.2024 bis zum 31.12.2024"_s});
    }
}

// A sole trader with a cash-basis statement: F10 opens without the balance sheet, the statement's
// heading keeps its words whole and its last line is the labelled result.
TEST_F(BalanceSheetWindowTest, ACashBasisClientGetsItsStatementWithTheLabelledResult)
{
    mandant(einzelunternehmen, {1800, 4400, 6300}, true);
    buchungen(uR"(
        10.02.2024 1800 4400 5000,00
        12.03.2024 6300 1800 1000,00
    )"_s);
    zeigen();
    EXPECT_FALSE(kind<QCheckBox>(u"CheckBox1"_s).isChecked());
    EXPECT_TRUE(kind<QCheckBox>(u"CheckBox2"_s).isChecked());
    zeitraum(u"01.01.2024"_s, u"31.12.2024"_s);
    const QStringList seiten = drucken();
    ASSERT_EQ(seiten.size(), 1);
    // A heading broken within the word would leave a line with "Einnahmenüberschuss" alone, which
    // does not start with the full word.
    for (const QString &zeile : mit(seiten[0], u"Einnahmenüberschuss"_s))
        EXPECT_TRUE(zeile.startsWith(u"Einnahmenüberschussrechnung"_s)) << zeile.toStdString();
    // 5.000 of income less 1.000 of expense gives 4.000.
    EXPECT_TRUE(seiten[0].contains(QRegularExpression(u"\\n\\s*Ergebnis\\s+4.000,00\\s"_s)))
        << seiten[0].toStdString();
}

TEST_F(BalanceSheetWindowTest, TopMarginIsKeptWithTheWindow)
{
    // Held until the end of the test so that the object lives across both openings of the window.
    const std::unique_ptr<datamodule::TSizes> sizes = coreui::SizesCreate();
    // Opens the window modally, returns the margin it shows at first and then enters `neuerRand`;
    // 0 leaves the margin as it is. The callback has to be set up before `bilanzZeigen`, which
    // does not return until the window is closed.
    const auto oeffnen = [](int neuerRand) {
        int gezeigt = 0;
        zelto::testing::erwarteModalen<TD_G1>([&](TD_G1 &f) {
            auto *rand = f.findChild<QSpinBox *>(u"UpDown2"_s);
            gezeigt = rand->value();
            if (neuerRand > 0)
                rand->setValue(neuerRand);
            f.reject();
        });
        QWidget hauptfenster;
        bilanzZeigen(hauptfenster);
        return gezeigt;
    };
    // The result is the value before the change: the first opening shows 15 and stores 7, the
    // second shows that 7. The margin is kept although the window is left by `reject()`.
    EXPECT_EQ(oeffnen(7), 15);
    EXPECT_EQ(oeffnen(0), 7);

    // A stored margin outside 1 to 20 opens as 15.
    zeigen();
    fenster->hide();
    // The tag is changed while the window is hidden, so it is the next showing that has to read
    // the 30 and fall back to 15.
    coreui::setFormTag(*fenster, 30);
    fenster->show();
    pumpen();
    EXPECT_EQ(kind<QSpinBox>(u"UpDown2"_s).value(), 15);
}

// Printing takes the printer stored for print kind 2 and asks nothing: no message may have
// appeared by the end.
TEST_F(BalanceSheetWindowTest, PrintGoesAtOnceToThePrinterOfTheStatements)
{
    mandant(gmbh, {1800, 4400});
    buchungen(u"10.02.2024 1800 4400 300,00"_s);
    zelto::testing::fakePrinters().setPrinterNames({u"PDF"_s, u"Laser"_s});
    // Stored before the window opens, because the button's tooltip already names the printer.
    module->storeprinter(2, u"Laser"_s);
    zeigen();
    EXPECT_EQ(kind<QPushButton>(u"Button1"_s).toolTip(), u"Laser"_s);
    zeitraum(u"01.01.2024"_s, u"31.12.2024"_s);
    drucken();
    EXPECT_EQ(fake.printer.name, u"Laser"_s);
    EXPECT_GE(fake.printer.sheets, 3);
    EXPECT_TRUE(zelto::testing::scriptedDialogs().messageTexts().isEmpty());
}

TEST_F(BalanceSheetWindowTest, UnreadableDateAndEngineLines)
{
    mandant(gmbh, {1800});
    // Position 999999 is deliberately one that the balance sheet table does not have, which makes
    // the engine return a line for the error log.
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Aktivbilpos, Abp, Bezeichnung) VALUES"
                         u" (4711, 2, 999999, 49, 'Ohne Position')"_s);
    refresh();
    buchungen(u"10.02.2024 4711 1800 50,00"_s);
    // The start of the fiscal year is the date expected in place of the unreadable one.
    module->setwjstart(datum(u"01.01.2024"_s));
    TD_G1 &f = zeigen();
    // The field is emptied first, so that the typed keys make up its whole text. Real key events
    // are needed here, as `setText` would bypass the key handling that turns "," into ".".
    zeitraum(QString(), u"31.12.2024"_s);
    // A typed "," becomes ".".
    QTest::keyClicks(&kind<QLineEdit>(u"Edit1"_s), u"32,13,2024"_s);
    EXPECT_EQ(kind<QLineEdit>(u"Edit1"_s).text(), u"32.13.2024"_s);
    // Both the message and the error log come up during the click on `BitBtn1`, so both are
    // announced before it.
    zelto::testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"\"32.13.2024\" ist kein gültiges Datum. Verwenden Sie das unter Windows"
        u" (Ländereinstellungen) festgelegte Datumsformat!"_s);
    QStringList protokoll;
    zelto::testing::erwarteModalen<coreui::TD_X5>([&](coreui::TD_X5 &log) {
        for (int i = 0; i < log.ListBox1->count(); ++i)
            protokoll << log.ListBox1->item(i)->text();
        log.reject();
    });
    klick(u"BitBtn1"_s);
    // The unreadable date does not stop the run: the period begins with the fiscal year and the
    // statement is still computed.
    EXPECT_EQ(f.von, datum(u"01.01.2024"_s));
    EXPECT_EQ(protokoll,
              QStringList{u"Konto 4711: Position 999999 fehlt in der"
                          u" Bilanzgliederung, 50,00 unter \"ohne GuV-Position\" ausgewiesen"_s});
}

TEST_F(BalanceSheetWindowTest, EscapeClosesAndTheWindowFitsALaptopScreen)
{
    mandant(gmbh, {1800});
    TD_G1 &f = zeigen();
    // `frameGeometry` includes the window frame, so title bar and borders have to fit into 1366 x
    // 768 too.
    EXPECT_LE(f.frameGeometry().width(), 1366);
    EXPECT_LE(f.frameGeometry().height(), 768);
    EXPECT_TRUE(kind<QPushButton>(u"BitBtn1"_s).isDefault());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(BalanceSheetWindowTest, MenuItemsOpenTheWindowAndRewriteTheCashBasisPositions)
{
    registerStatementMenus();
    EXPECT_TRUE(coreui::hasMenuHandler(coreui::menu::Bilanz1));

    // The handlers get only the main window, so the actions are made its children and carry the
    // menu names as object names. The parent also deletes them.
    QWidget hauptfenster;
    auto *alt = new QAction(u"Alte BilPos (bis 9.2008) einsetzen"_s, &hauptfenster);
    alt->setObjectName(QString(coreui::menu::AlteBilPos1));
    auto *neu = new QAction(u"Neue Bilpos (ab 10.2008) einsetzen"_s, &hauptfenster);
    neu->setObjectName(QString(coreui::menu::NeueBilPos1));
    const auto vorhanden = [this](int bilpos) {
        return module->books()
            .selectValue(u"SELECT COUNT(*) FROM BIL WHERE Bilpos = ?"_s, QVariantList{bilpos})
            .toInt();
    };
    // The old positions are set first, so that 510100 is seen to go and to come back; a count of
    // exactly 1 also rules out a duplicate row.
    coreui::menuHandler(coreui::menu::AlteBilPos1)(hauptfenster);
    EXPECT_TRUE(alt->isChecked());
    EXPECT_EQ(vorhanden(510100), 0);
    coreui::menuHandler(coreui::menu::NeueBilPos1)(hauptfenster);
    EXPECT_TRUE(neu->isChecked());
    EXPECT_EQ(vorhanden(510100), 1);

    QString titel;
    // Accepts any modal widget and notes its object name, so opening a wrong window fails the
    // comparison below by name.
    zelto::testing::erwarteModalen<QWidget>([&](QWidget &f) {
        titel = f.objectName();
        f.close();
    });
    coreui::menuHandler(coreui::menu::Bilanz1)(hauptfenster);
    EXPECT_EQ(titel, u"TD_G1"_s);
    // The handlers are registered outside the fixture's objects and would otherwise remain for the
    // tests that run later.
    for (coreui::menu::Name punkt :
         {coreui::menu::Bilanz1, coreui::menu::AlteBilPos1, coreui::menu::NeueBilPos1})
        coreui::unregisterMenuHandler(punkt);
}

} // namespace
} // namespace zelto::statements
