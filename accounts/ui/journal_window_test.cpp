#include "accounts/ui/journal_window.h"

#include "accounts/ui/account_menus.h"
#include "accounts/ui/journal_print_window.h"
#include "accounts/ui/journal_view_model.h"
#include "accounts/ui/modal_window_test_support.h"
#include "core/datamodule/form_sizes.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/ledger_test_fixture.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_geometry.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

// The main window as the journal window sees it: it records the booking it is asked to show.
class Hauptfenster : public datamodule::JournalMainWindow {
public:
    QObject *messageTarget() override { return &objekt; }
    void setBelegSpaltenEditierbar(bool) override {}
    int markierterZaehler() override { return 0; }
    int angezeigteZeilen() override { return 0; }
    bool geheZuBuchung(int zaehler) override
    {
        // The tests compare this list, so a call too many shows up as well as a missing one.
        gezeigt << zaehler;
        return true;
    }

    QObject objekt;
    QList<int> gezeigt;
};

// Holds the data module, the window and the recording main window for one test. The window is
// created hidden, so tests can act before its first show.
class JournalWindowTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        module->setwjstart(tag(2025, 1, 1));
        client.setOpenfertig(true);
        // Points to a member of this fixture, so `TearDown()` has to take it back before the
        // member dies.
        datamodule::setJournalMainWindow(&haupt);
        // Booking i is dated i March 2025, has the net amount 10 * i and the document number i
        // padded to six characters. Booking 3 thus has 30,00 and "     3".
        for (int i = 1; i <= 12; ++i)
            buche({.datum = tag(2025, 3, i),
                   .soll = 1000,
                   .haben = 8400,
                   .netto = 10.0 * i,
                   .kommentar = u"Zeile "_s + QString::number(i),
                   .beleg = QString::number(i).rightJustified(6, u' ')});
        neu();
    }

    void TearDown() override
    {
        // The window goes before the data module, since its model reads the module's query `JA`.
        fenster.reset();
        b1.reset();
        datamodule::setJournalMainWindow(nullptr);
        client.setOpenfertig(false);
        LedgerFixture::TearDown();
    }

    // The data module comes first, because the window's constructor takes the query from it.
    // Before a second call the old window and module must be released, in that order.
    void neu()
    {
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        fenster = std::make_unique<TD_L1>();
        fenster->resize(1100, 600);
    }

    static void pumpen() { fenstertest::pumpen(); }

    // Looks below the journal window unless `in` names another widget. A wrong object name is
    // reported with the name that was not found.
    template <typename T> T &kind(const QString &name, QWidget *in = nullptr)
    {
        T *w = (in ? in : fenster.get())->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return *w;
    }
    // If the button opens a modal dialog, this returns only after the step given to `imModalen()`
    // has closed it.
    void klick(const QString &name)
    {
        QTest::mouseClick(&kind<QPushButton>(name), Qt::LeftButton);
        pumpen();
    }
    QAction &eintrag(const QString &name) { return kind<QAction>(name); }

    void zeigen()
    {
        fenster->show();
        pumpen();
    }
    // Ends with a refresh, so it also replaces a search result by the range.
    void bereich(const QString &von, const QString &bis)
    {
        kind<QLineEdit>(u"Edit1"_s).setText(von);
        kind<QLineEdit>(u"Edit2"_s).setText(bis);
        klick(u"Button1"_s);
    }

    QStringList titel()
    {
        const JournalViewModel &m = fenster->viewModel();
        QStringList t;
        for (int c = 0; c < m.columnCount(); ++c)
            t << m.headerData(c, Qt::Horizontal).toString();
        return t;
    }
    // The counters of the rows shown.
    QList<int> zaehler()
    {
        QList<int> z;
        for (int r = 0; r < fenster->viewModel().rowCount(); ++r)
            z << fenster->viewModel().zaehler(r);
        return z;
    }
    QString zelle(int row, const QString &titelText)
    {
        // The column is found by its title, as its position depends on the checked columns. A
        // title not shown gives -1, and so an invalid index and an empty text.
        const int c = int(titel().indexOf(titelText));
        return fenster->viewModel().index(row, c).data().toString();
    }

    // Must be called before the click that opens the dialog; afterwards the test would already be
    // waiting inside the dialog's own event loop.
    void imModalen(const QString &name, std::function<void(QWidget &)> schritt)
    {
        zelto::testing::imNaechstenModalen<QWidget>(std::move(schritt), name, fenster.get());
    }

    Hauptfenster haupt;
    std::unique_ptr<datamodule::TD_B1> b1;
    std::unique_ptr<TD_L1> fenster;
};

TEST_F(JournalWindowTest, NewUserSeesElevenColumnsInDateOrder)
{
    zeigen();
    EXPECT_EQ(titel(), (QStringList{u"Buchung"_s, u"Belegdatum"_s, u"Beleg"_s, u"Soll"_s,
                                    u"Haben"_s, u"Nettobetrag"_s, u"USt %"_s, u"Steuer"_s,
                                    u"StKto S"_s, u"StKto H"_s, u"Kommentar"_s}));
    EXPECT_EQ(kind<QLabel>(u"Label1"_s).text(), u"Zeitraum"_s);
    EXPECT_TRUE(eintrag(u"ReihenfolgeBelegdatum"_s).isChecked());
    // The range includes both ends and covers all twelve bookings.
    bereich(u"01.03.2025"_s, u"31.03.2025"_s);
    EXPECT_EQ(zaehler().size(), 12);
    // Row 2 is the third booking: the padding of its document number is not shown, and its rate of
    // 0 appears as a word instead of a number.
    EXPECT_EQ(zelle(2, u"Beleg"_s), u"3"_s);
    EXPECT_EQ(zelle(2, u"Nettobetrag"_s), u"30,00"_s);
    EXPECT_EQ(zelle(2, u"USt %"_s), u"entfällt"_s);
    // The window has to fit a screen of 1366 by 768 pixels, frame included.
    EXPECT_LE(fenster->frameGeometry().width(), 1366);
    EXPECT_LE(fenster->frameGeometry().height(), 768);
}

TEST_F(JournalWindowTest, OrdersAndTheirRanges)
{
    zeigen();
    // From date order to counter order while both fields hold dates: the last counter.
    eintrag(u"ReihenfolgeBuchungsnummer"_s).trigger();
    EXPECT_EQ(kind<QLabel>(u"Label1"_s).text(), u"Buchungsnummern"_s);
    // Twelve bookings were made, so the last counter is 12, and it replaces both dates.
    EXPECT_EQ(kind<QLineEdit>(u"Edit1"_s).text(), u"12"_s);
    EXPECT_EQ(kind<QLineEdit>(u"Edit2"_s).text(), u"12"_s);
    bereich(u"5"_s, u"9"_s);
    EXPECT_EQ(zaehler(), (QList<int>{5, 6, 7, 8, 9}));
    // To date order with "17" in a field: the start of the open fiscal year there; a valid date
    // stays.
    kind<QLineEdit>(u"Edit1"_s).setText(u"17"_s);
    kind<QLineEdit>(u"Edit2"_s).setText(u"02.03.2025"_s);
    eintrag(u"ReihenfolgeBelegdatum"_s).trigger();
    EXPECT_EQ(kind<QLineEdit>(u"Edit1"_s).text(), u"01.01.2025"_s);
    EXPECT_EQ(kind<QLineEdit>(u"Edit2"_s).text(), u"02.03.2025"_s);
    // Empty fields in date order: the open fiscal year's period, not today's date alone (the
    // year 2025 lies behind today).
    eintrag(u"ReihenfolgeBuchungsnummer"_s).trigger();
    // Left empty in counter order first, so that the change to date order meets texts that are no
    // dates.
    bereich(QString(), QString());
    eintrag(u"ReihenfolgeBelegdatum"_s).trigger();
    EXPECT_EQ(kind<QLineEdit>(u"Edit1"_s).text(), u"01.01.2025"_s);
    EXPECT_EQ(kind<QLineEdit>(u"Edit2"_s).text(), u"31.12.2025"_s);
    klick(u"Button1"_s);
    EXPECT_EQ(zaehler().size(), 12);
    // Document order compares six-character texts.
    eintrag(u"ReihenfolgeBeleg"_s).trigger();
    bereich(u"9"_s, u"11"_s);
    // Padded, "     9" sorts before "    10" and "    11", because a space comes before a digit.
    // Compared unpadded, "9" would come after "11" and the range would be empty.
    EXPECT_EQ(zaehler(), (QList<int>{9, 10, 11}));
}

TEST_F(JournalWindowTest, RangeThatIsNoNumberIsReportedAndTheGridEmpty)
{
    zeigen();
    eintrag(u"ReihenfolgeBuchungsnummer"_s).trigger();
    // The message is announced before the click, because the refresh shows it while the click is
    // still being handled.
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Error,
                                             u"\"5x\" ist keine gültige Buchungsnummer!"_s);
    bereich(u"5x"_s, u"9"_s);
    EXPECT_EQ(fenster->viewModel().rowCount(), 0);
    // Printing the range opens no print window either.
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Error,
                                             u"\"5x\" ist keine gültige Buchungsnummer!"_s);
    // Printing refreshes first, so the same message comes a second time and the window returns
    // before it creates the print dialog.
    klick(u"Button3"_s);
}

TEST_F(JournalWindowTest, DisplayCurrencyMultipliesTheAmounts)
{
    module->books().exec(u"DELETE FROM EMD WHERE Art = 3"_s);
    module->seteinstellung(3, 1, u"EUR"_s, u"Währung"_s);
    module->books().exec(u"INSERT INTO EMD (Art, Ab, TextA, TextB, WertA) VALUES"
                         u" (3, 2, 'DM', 'DM', 2)"_s);
    // Loaded before the window is shown, since the currency box is filled on showing.
    module->waehrungenladen();
    zeigen();
    bereich(u"01.03.2025"_s, u"31.03.2025"_s);
    QComboBox &waehrung = kind<QComboBox>(u"ComboBox1"_s);
    waehrung.setCurrentIndex(1);
    // `setCurrentIndex()` does not send `activated`, which the window listens to, so the user's
    // choice is imitated by sending it here.
    Q_EMIT waehrung.activated(1);
    EXPECT_EQ(fenster->waehrung, u"DM"_s);
    // The first booking's 10,00 times the factor 2.
    EXPECT_EQ(zelle(0, u"Nettobetrag"_s), u"20,00"_s);
}

TEST_F(JournalWindowTest, ColumnsToggleWithTheMenuStayingOpen)
{
    zeigen();
    QMenu &anzeige = kind<QMenu>(u"Anzeige1"_s);
    anzeige.popup(fenster->mapToGlobal(QPoint(20, 20)));
    pumpen();
    // The object names count from 1 and the column table from 0, so `Spalte8` is the column at
    // index 7, the gross amount.
    QAction &brutto = eintrag(u"Spalte8"_s);
    // A real click on the entry's place is needed: `trigger()` would not pass through the event
    // filter that keeps the menu open.
    QTest::mouseClick(&anzeige, Qt::LeftButton, {}, anzeige.actionGeometry(&brutto).center());
    pumpen();
    EXPECT_TRUE(brutto.isChecked());
    EXPECT_TRUE(anzeige.isVisible());
    EXPECT_TRUE(titel().contains(u"Bruttobetrag"_s));
    anzeige.close();
    // With all 15 unchecked the grid shows no columns and nothing fails.
    for (int i = 1; i <= 15; ++i) {
        QAction &a = eintrag(u"Spalte"_s + QString::number(i));
        if (a.isChecked())
            a.toggle();
    }
    EXPECT_EQ(fenster->viewModel().columnCount(), 0);
    // The refresh runs the query without a column as well; the amount of rows must not bring
    // columns back.
    bereich(u"01.03.2025"_s, u"31.03.2025"_s);
    EXPECT_EQ(fenster->viewModel().columnCount(), 0);
}

TEST_F(JournalWindowTest, OrderAndColumnsSurviveClosingAndReopeningTheClient)
{
    auto sizes = coreui::SizesCreate();
    zeigen();
    eintrag(u"ReihenfolgeBeleg"_s).trigger();
    // One column is switched on and the other off, so both directions have to survive.
    eintrag(u"Spalte14"_s).toggle();
    eintrag(u"Spalte15"_s).toggle();
    const int tag = fenster->einstellung().tag();
    // With the order by document number checked, the low three bits of the stored number are 4.
    EXPECT_EQ(tag & 7, 4);
    // The client closes with the window open.
    coreui::SizesDestroy(sizes);
    fenster.reset();
    b1.reset();
    reopen();
    // A new window starts with the shipped `Tag`; the expected value can only come from what was
    // stored.
    neu();
    sizes = coreui::SizesCreate();
    zeigen();
    EXPECT_EQ(fenster->einstellung().tag(), tag);
    EXPECT_TRUE(titel().contains(u"Erfolgsrechnung"_s));
    EXPECT_FALSE(titel().contains(u"Kommentar"_s));
    fenster->hide();
    coreui::SizesDestroy(sizes);
}

TEST_F(JournalWindowTest, SearchShowsTheResultAndACancelledSearchStillShowsIt)
{
    zeigen();
    bereich(u"01.03.2025"_s, u"31.03.2025"_s);
    EXPECT_FALSE(kind<QPushButton>(u"Button4"_s).isVisible());
    imModalen(u"TD_L2"_s, [](QWidget &suche) {
        // Typed in lower case against "Zeile 1": case must not matter. The text also occurs in
        // "Zeile 10", "Zeile 11" and "Zeile 12", hence four rows.
        suche.findChild<QLineEdit *>(u"Edit3"_s)->setText(u"zeile 1"_s);
        QTest::mouseClick(suche.findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
    });
    klick(u"Button2"_s);
    EXPECT_EQ(zaehler(), (QList<int>{1, 10, 11, 12}));
    EXPECT_TRUE(kind<QPushButton>(u"Button4"_s).isVisible());
    // Cancelling leaves the condition of the first search in place, and it is run again.
    imModalen(u"TD_L2"_s, [](QWidget &suche) { QTest::keyClick(&suche, Qt::Key_Escape); });
    klick(u"Button2"_s);
    EXPECT_EQ(zaehler(), (QList<int>{1, 10, 11, 12}));
    EXPECT_TRUE(kind<QPushButton>(u"Button4"_s).isVisible());
    // The refresh goes back to the range in the fields, which the searches left untouched.
    klick(u"Button1"_s);
    EXPECT_FALSE(kind<QPushButton>(u"Button4"_s).isVisible());
    EXPECT_EQ(zaehler().size(), 12);
}

TEST_F(JournalWindowTest, GoToShowsTheCurrentBookingInTheMainWindow)
{
    zeigen();
    bereich(u"01.03.2025"_s, u"31.03.2025"_s);
    QTableView &grid = kind<QTableView>(u"DBGrid1"_s);
    grid.setCurrentIndex(fenster->viewModel().index(4, 0));
    klick(u"Button5"_s);
    // Row 4 counts from 0 and so holds the fifth booking.
    EXPECT_EQ(haupt.gezeigt, QList<int>{5});
    // On an empty grid nothing happens.
    bereich(u"01.01.2024"_s, u"02.01.2024"_s);
    klick(u"Button5"_s);
    EXPECT_EQ(haupt.gezeigt, QList<int>{5});
}

TEST_F(JournalWindowTest, MainWindowLookUpsPresetRangeOrderAndDefaultButton)
{
    // Registers the look-up that `journalRange()` returns below, so it has to come first.
    registerAccountMenus();
    QWidget hauptfenster;
    // The window is still hidden, so the look-up has to show it and run the query in doing so. The
    // number arrives already padded and must stay as it is.
    coreui::journalRange()(hauptfenster, u"    12"_s, coreui::JournalOrder::Beleg);
    pumpen();
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_TRUE(eintrag(u"ReihenfolgeBeleg"_s).isChecked());
    EXPECT_EQ(kind<QLineEdit>(u"Edit1"_s).text(), u"    12"_s);
    EXPECT_TRUE(kind<QPushButton>(u"Button5"_s).isDefault());
    EXPECT_EQ(zaehler(), QList<int>{12});
    // The window shown already: the date look-up runs the new range at once.
    coreui::journalRange()(hauptfenster, u"03.03.2025"_s, coreui::JournalOrder::Belegdatum);
    pumpen();
    EXPECT_TRUE(eintrag(u"ReihenfolgeBelegdatum"_s).isChecked());
    EXPECT_EQ(zaehler(), QList<int>{3});
    fenster->hide();
    // A widget deletes its children. Detached, the window stays in the hands of `fenster` alone
    // when the local `hauptfenster` goes out of scope.
    fenster->setParent(nullptr);
    EXPECT_TRUE(coreui::hasMenuHandler(coreui::menu::Journal1));
    // The registrations are global and would otherwise reach into the tests that follow.
    for (const QString &item : coreui::registeredMenuItems())
        coreui::unregisterMenuHandler(item);
    coreui::unregisterClosingHook(u"Kontenliste und Standardkonten"_s);
    coreui::registerJournalRange({});
}

TEST_F(JournalWindowTest, PrintWindowForTheRangeAndForTheSearchResult)
{
    // Replaces the printer for the length of this test; the output goes to a file in the temporary
    // directory, which is read back below.
    report::testing::ScopedFakePrinter drucker;
    QTemporaryDir dir;
    drucker.printer.outputFile = dir.filePath(u"journal.pdf"_s);
    module->setpromptvordemdruck(false);
    zeigen();
    bereich(u"01.03.2025"_s, u"31.03.2025"_s);
    QString kopf;
    // The step runs inside `klick()` further down. It hands the header text out through `kopf`,
    // since the dialog no longer exists afterwards.
    imModalen(u"TD_L3"_s, [&kopf](QWidget &druck) {
        auto &d = static_cast<TD_L3 &>(druck);
        kopf = d.druck.headertext;
        // 1 is the print's number for date order, the order a new user starts with.
        EXPECT_EQ(d.druck.reihenfolge, 1);
        EXPECT_EQ(d.druck.spalten, JournalEinstellung::ausTag(journalStandardTag).druckspalten());
        EXPECT_EQ(druck.findChild<QSpinBox *>(u"SpinEdit1"_s)->maximum(), 1);
        EXPECT_LE(druck.frameGeometry().height(), 768);
        QTest::mouseClick(druck.findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
        // Printing does not end the dialog here; without the key the click on `Button3` would not
        // return.
        QTest::keyClick(&druck, Qt::Key_Escape);
    });
    klick(u"Button3"_s);
    // Empty for a range. Only the search result carries a header text of its own.
    EXPECT_EQ(kopf, QString());
    const QString text = report::testing::readPdfLayout(drucker.printer.outputFile).join(u'\f');
    EXPECT_TRUE(text.contains(u"Zeitraum: 01.03.2025 bis 31.03.2025"_s));
    EXPECT_TRUE(text.contains(u"Zeile 12"_s));

    imModalen(u"TD_L2"_s, [](QWidget &suche) {
        // Every booking has account 1000 on one side, so the search finds rows and makes `Button4`
        // visible, which the next click needs.
        suche.findChild<QLineEdit *>(u"Edit1"_s)->setText(u"1000"_s);
        QTest::mouseClick(suche.findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
    });
    klick(u"Button2"_s);
    // Only the header text matters in this pass, so the dialog is closed without printing.
    imModalen(u"TD_L3"_s, [&kopf](QWidget &druck) {
        kopf = static_cast<TD_L3 &>(druck).druck.headertext;
        QTest::keyClick(&druck, Qt::Key_Escape);
    });
    klick(u"Button4"_s);
    EXPECT_EQ(kopf, u"Suchergebnis"_s);
}

} // namespace
} // namespace zelto::accounts
