/*
 * Drives the payment windows through their widgets against the books of the ledger fixture and
 * checks grid rows, stored settings, dialog results and printed text. The base fixture holds the
 * widget and data helpers; one derived fixture adds two open items of a customer, another a
 * customer due for dunning and a fake printer. Windows started from a menu handler block until
 * closed, so what is to happen inside them is queued before the handler is called. Expected
 * message boxes are likewise announced before the click that raises them.
 */
#include "accounts/ui/modal_window_test_support.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/ledger_test_fixture.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_geometry.h"
#include "payments/ui/dunning_settings_window.h"
#include "payments/ui/dunning_window.h"
#include "payments/ui/open_item_choice.h"
#include "payments/ui/open_item_list_window.h"
#include "payments/ui/open_item_print_window.h"
#include "payments/ui/payment_menus.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::payments {
namespace {

using namespace Qt::Literals::StringLiterals;
using accounts::fenstertest::pumpen;

class PaymentWindowsTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        // Needs the module that the base SetUp() has just provided, hence the order.
        b1 = std::make_unique<datamodule::TD_B1>(*module);
    }

    void TearDown() override
    {
        // Released before the base class tears down, because it was built on the module.
        b1.reset();
        LedgerFixture::TearDown();
    }

    // Widgets are found by object name, so renaming one in a window breaks the tests that ask for
    // it here.
    template <typename T> static T &kind(QWidget &in, const QString &name)
    {
        T *w = in.findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return *w;
    }
    static void klick(QAbstractButton &b)
    {
        QTest::mouseClick(&b, Qt::LeftButton);
        pumpen();
    }
    // The texts of a grid's rows, each as its cells joined by "|".
    static QStringList zeilenVon(QTableView &grid)
    {
        QStringList result;
        QAbstractItemModel *m = grid.model();
        // Reads the model with its display role and not the view, so the texts are the formatted
        // ones and a column hidden in the view would still appear.
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList zellen;
            for (int c = 0; c < m->columnCount(); ++c)
                zellen << m->index(r, c).data().toString();
            result << zellen.join(u'|');
        }
        return result;
    }
    // The frame geometry includes the title bar and borders, so the whole window has to fit into
    // 1366 by 768 pixels.
    static void passtAufDenSchirm(QWidget &w)
    {
        EXPECT_LE(w.frameGeometry().width(), 1366);
        EXPECT_LE(w.frameGeometry().height(), 768);
    }
    // Writes the row straight into OP without a booking. The sign of `offen` selects the side
    // shown in the list: 119 appears as "119,00 S" and -200 as "200,00 H".
    void posten(int kunde, int re, int verzug, double offen, const QString &ref)
    {
        module->books().exec(u"INSERT INTO OP (Kunde, Re, Verzug, Offen, Ref, bunr)"
                             u" VALUES (?, ?, ?, ?, ?, 0)"_s,
                             QVariantList{kunde, re, verzug, offen, ref});
    }
    // Replaces the rows of kind 3 by two currencies: DM from day 1 with factor 1.95583, and EUR
    // from 1 January 2002 with factor 1. An amount of 5 in EUR thus reads 9,78 in DM.
    void waehrungen()
    {
        module->books().exec(u"DELETE FROM emd WHERE art = 3"_s);
        module->books().exec(u"INSERT INTO emd (art, ab, texta, werta) VALUES"
                             u" (3, 1, 'DM', 1.95583), (3, ?, 'EUR', 1)"_s,
                             QVariantList{tag(2002, 1, 1)});
    }

    std::unique_ptr<datamodule::TD_B1> b1;
    // Stands in for the main window: the handlers take it as parent, and the hooks for modal
    // windows are given it too.
    QWidget hauptfenster;
};

TEST_F(PaymentWindowsTest, OpenItemListFiltersAndShowsTheRunningAccountDaily)
{
    // Four items cover the cases: a customer's debit, a supplier's credit, a running account with
    // number -1, and a remainder of 0.05 that is small enough to be dropped.
    posten(10000, 1, tag(2025, 3, 1), 119, u"RE1"_s);
    posten(70000, 2, tag(2025, 2, 1), -200, u"ER2"_s);
    posten(10001, -1, 2, 12.5, u"lfd. Verrechnung"_s);
    posten(10001, 3, tag(2025, 1, 1), 0.05, u"klein"_s);
    TD_Y1 fenster;
    fenster.show();
    pumpen();
    passtAufDenSchirm(fenster);
    const auto knopf = [&](int i) -> QPushButton & {
        return kind<QPushButton>(fenster, u"SpeedButton%1"_s.arg(i));
    };
    // The state on opening: buttons 1, 3 and 4 are down, 2 and 5 are up.
    EXPECT_TRUE(knopf(1).isChecked());
    EXPECT_FALSE(knopf(2).isChecked());
    EXPECT_TRUE(knopf(3).isChecked());
    EXPECT_TRUE(knopf(4).isChecked());
    EXPECT_FALSE(knopf(5).isChecked());
    QTableView &grid = kind<QTableView>(fenster, u"DBGrid1"_s);
    // The running account is absent here because button 5 is still up.
    EXPECT_EQ(zeilenVon(grid), (QStringList{u"10000|Kunde A|01.03.2025|119,00 S|RE1"_s,
                                            u"70000|Lieferant|01.02.2025|200,00 H|ER2"_s}));
    // The negligible item was removed on opening.
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM OP WHERE Re = 3"_s).toInt(), 0);

    // With button 5 down the running account joins the list, and its due column reads "täglich"
    // where other rows have a date.
    klick(knopf(5));
    EXPECT_TRUE(zeilenVon(grid).contains(u"10001|Kunde B|täglich|12,50 S|lfd. Verrechnung"_s));
    // Without buttons 3 and 4 no row is left, even though button 5 is still down.
    klick(knopf(3));
    klick(knopf(4));
    EXPECT_TRUE(zeilenVon(grid).isEmpty());
    klick(knopf(2));
    fenster.reject();
    // Button i counts as bit i - 1 in the tag: 2 stands for button 2 and 16 for button 5, the two
    // that were pressed last and stayed down. Buttons 3 and 4 were released, and button 1 is no
    // longer part of the sum.
    EXPECT_EQ(coreui::formTag(fenster), 2 | 16);
}

TEST_F(PaymentWindowsTest, PrintWindowShowsTheListAndPrintsIt)
{
    posten(10000, 1, tag(2025, 3, 1), 119, u"RE1"_s);
    posten(10000, 2, tag(2025, 4, 1), 10, u"RE2"_s);
    report::testing::ScopedFakePrinter drucker;
    QTemporaryDir dir;
    drucker.printer.outputFile = dir.filePath(u"gedruckt.pdf"_s);
    module->setpromptvordemdruck(false);
    TD_Y3 druck;
    // The tag is set before show(), and button 2 has to come up pressed from it, the same bit the
    // list window leaves behind.
    coreui::setFormTag(druck, 2);
    druck.show();
    pumpen();
    passtAufDenSchirm(druck);
    EXPECT_TRUE(kind<QPushButton>(druck, u"SpeedButton2"_s).isChecked());
    klick(kind<QPushButton>(druck, u"BitBtn2"_s));
    // Joining the parts into one string lets the checks find a text wherever it was printed.
    const QString text = report::testing::readPdfLayout(drucker.printer.outputFile).join(u'\f');
    EXPECT_TRUE(text.contains(u"Liste der offenen Posten"_s)) << text.toStdString();
    // Account 10000 has two items, so a sum line would have something to add up; with this tag
    // none may be printed.
    EXPECT_FALSE(text.contains(u"Summe 10000"_s));
    EXPECT_EQ(druck.reportWorks().Destination(), report::dPreview);
    druck.reject();
    // Closing must leave the tag as it was handed in.
    EXPECT_EQ(coreui::formTag(druck), 2);
}

TEST_F(PaymentWindowsTest, SettingsAreStoredInTheBooksCurrencyAndKeepTheDatevFolder)
{
    waehrungen();
    module->books().exec(u"DELETE FROM emd WHERE art = 11"_s);
    // A row with a folder that the window does not show being edited here; the last check proves
    // that storing the other settings leaves it alone.
    module->books().exec(
        u"INSERT INTO emd (art, ab, texta, textb, descr) VALUES (11, 0, '/datev', '', 'DATEV')"_s);
    module->setmg(1, 5);
    module->setmg(2, 20);
    {
        // The window has its own block, so it is destroyed before reopen() and the later checks
        // cannot depend on it.
        TD_Y4 fenster;
        fenster.show();
        pumpen();
        passtAufDenSchirm(fenster);
        const auto edit = [&](int i) -> QLineEdit & {
            return kind<QLineEdit>(fenster, u"Edit%1"_s.arg(i));
        };
        EXPECT_EQ(edit(3).text(), u"5,00"_s);
        EXPECT_EQ(edit(5).text(), u"6,00"_s);
        QComboBox &waehrung = kind<QComboBox>(fenster, u"ComboBox4"_s);
        ASSERT_EQ(waehrung.currentText(), u"EUR"_s);
        waehrung.setCurrentIndex(0);
        // setCurrentIndex() from code does not emit activated(), so the test sends the signal a
        // user's choice would send.
        Q_EMIT waehrung.activated(0);
        // 5 * 1.95583 = 9.77915, shown as 9,78. Going back to EUR has to give 5,00 and 20,00
        // again.
        EXPECT_EQ(edit(3).text(), u"9,78"_s);
        waehrung.setCurrentIndex(1);
        Q_EMIT waehrung.activated(1);
        EXPECT_EQ(edit(3).text(), u"5,00"_s);
        EXPECT_EQ(edit(4).text(), u"20,00"_s);

        edit(1).setText(u"14"_s);
        // A text that is no number marks the edit by a style sheet and is not stored: the interval
        // reads 21 after reopening.
        edit(2).setText(u"zehn"_s);
        EXPECT_FALSE(edit(2).styleSheet().isEmpty());
        // Typed while EUR with factor 1 is chosen, so 7,50 is stored as 7.5.
        edit(3).setText(u"7,50"_s);
        // This edit shows a percentage while the setting holds the fraction, so 8,5 comes back as
        // 0.085.
        edit(5).setText(u"8,5"_s);
        kind<QPlainTextEdit>(fenster, u"Memo1"_s).setPlainText(u"Erinnerungstext"_s);
        // One memo serves several list rows. Changing the row must keep the text typed before: it
        // is read back as getmahntext(1, 1), the one typed afterwards as getmahntext(2, 1).
        kind<QListWidget>(fenster, u"ListBox1"_s).setCurrentRow(1);
        kind<QPlainTextEdit>(fenster, u"Memo1"_s).setPlainText(u"Erste Mahnung"_s);
        fenster.reject();
    }
    // Reading back only after reopen() shows that the values reached the books.
    reopen();
    EXPECT_EQ(module->getmahnkarenz(), 14);
    EXPECT_EQ(module->getmahnabstand(), 21);
    EXPECT_DOUBLE_EQ(module->getmg(1), 7.5);
    EXPECT_DOUBLE_EQ(module->getmg(3), 0.085);
    EXPECT_EQ(module->getmahntext(1, 1), u"Erinnerungstext"_s);
    EXPECT_EQ(module->getmahntext(2, 1), u"Erste Mahnung"_s);
    EXPECT_EQ(module->geteinstellungstr(11, 0, 0), u"/datev"_s);
}

// Two items of customer 10000, 60 and the later 70, make 130 together, so a payment of 100 splits
// the second item and one of 200 leaves a remainder.
class OpenItemChoiceTest : public PaymentWindowsTest {
protected:
    void SetUp() override
    {
        PaymentWindowsTest::SetUp();
        posten(10000, 1, tag(2025, 1, 10), 60, u"RE1"_s);
        posten(10000, 2, tag(2025, 2, 10), 70, u"RE2"_s);
    }

    // Renders each row as reference=amount. A row without an assigned amount ends in the equals
    // sign.
    static QStringList gezahlt(TD_A9 &wahl)
    {
        QStringList z;
        for (const auto &zeile : wahl.zeilen())
            z << zeile.referenz + u'=' + zeile.betrag;
        return z;
    }
};

TEST_F(OpenItemChoiceTest, ProposalFillsTheOldestItemsFirst)
{
    // With 100, RE1 takes 60, RE2 the remaining 40, and the running account stays empty. With 200,
    // both items are filled with 130, and the remaining 70 go to the running account.
    const struct {
        const char *name;
        double betrag;
        QStringList erwartet;
    } faelle[] = {
        {"100", 100, {u"RE1=60,00"_s, u"RE2=40,00"_s, u"lfd. Verrechnung="_s}},
        {"200", 200, {u"RE1=60,00"_s, u"RE2=70,00"_s, u"lfd. Verrechnung=70,00"_s}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        TD_A9 wahl;
        wahl.Konto = 10000;
        wahl.Betrag = f.betrag;
        // Account and amount are set before this call, which answers whether a choice is needed
        // and precedes show().
        ASSERT_TRUE(wahl.ZeigeNoetig());
        wahl.show();
        pumpen();
        passtAufDenSchirm(wahl);
        EXPECT_EQ(gezahlt(wahl), f.erwartet);
    }
    TD_A9 keine;
    // No item was entered for this customer, so there is nothing to choose.
    keine.Konto = 10001;
    EXPECT_FALSE(keine.ZeigeNoetig());
}

TEST_F(OpenItemChoiceTest, TypingIntoTheFirstRowAndTabbingOnSpreadsTheRest)
{
    TD_A9 wahl;
    wahl.Konto = 10000;
    wahl.Betrag = 100;
    ASSERT_TRUE(wahl.ZeigeNoetig());
    wahl.show();
    pumpen();
    // The window opens with the focus in an editor, which the typing below shows to be the amount
    // of the first row.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, u"10,00"_s);
    pumpen();
    // While typing the other rows stay.
    EXPECT_EQ(wahl.zeilen()[1].betrag, u"40,00"_s);
    EXPECT_EQ(wahl.zeilen()[2].betrag, QString());
    // Tab ends the entry and triggers the spreading: RE2 keeps its 40, and 100 - 10 - 40 = 50 go
    // to the running account.
    QTest::keyClick(editor, Qt::Key_Tab);
    pumpen();
    EXPECT_EQ(gezahlt(wahl),
              (QStringList{u"RE1=10,00"_s, u"RE2=40,00"_s, u"lfd. Verrechnung=50,00"_s}));

    // The sums agree: "Übernehmen" closes at once.
    klick(kind<QPushButton>(wahl, u"Button1"_s));
    // 10 + 40 + 50 equals the payment of 100, so no question is announced.
    EXPECT_EQ(wahl.result(), QDialog::Accepted);
}

TEST_F(OpenItemChoiceTest, ChangedSumIsTakenOnlyAfterTheQuestion)
{
    TD_A9 wahl;
    wahl.Konto = 10000;
    wahl.Betrag = 100;
    ASSERT_TRUE(wahl.ZeigeNoetig());
    wahl.show();
    pumpen();
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // No Tab follows, so nothing is spread: 50 + 40 = 90 stands against the payment of 100, and
    // both figures appear in the question.
    QTest::keyClicks(editor, u"50,00"_s);
    const QString frage = u"Die Summe der zugeordneten Beträge (90,00) weicht vom Zahlungsbetrag "
                          u"(100,00) ab. Trotzdem übernehmen?"_s;
    // Answering No has to keep the window open; the same click is then repeated with Yes.
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation, frage, ui::Button::No);
    klick(kind<QPushButton>(wahl, u"Button1"_s));
    EXPECT_TRUE(wahl.isVisible());
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation, frage, ui::Button::Yes);
    klick(kind<QPushButton>(wahl, u"Button1"_s));
    EXPECT_EQ(wahl.result(), QDialog::Accepted);
    // The typed amount survives both questions.
    EXPECT_EQ(wahl.zeilen()[0].betrag, u"50,00"_s);
}

TEST_F(PaymentWindowsTest, NothingToDunIsSaidWithoutOpeningTheWindow)
{
    registerPaymentMenus();
    // No open item was entered, so the handler should stop at this message; no hook for a window
    // is set.
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Information, u"Es gibt nichts zu mahnen. Herzlichen Glückwunsch."_s);
    coreui::menuHandler(coreui::menu::Mahnwesen1)(hauptfenster);
}

// A customer marked for dunning with an invoice due 30 days ago, the printer writing to a file.
class DunningRunTest : public PaymentWindowsTest {
protected:
    void SetUp() override
    {
        PaymentWindowsTest::SetUp();
        registerPaymentMenus();
        module->books().exec(
            u"UPDATE K SET Data = '[ANREDE]Herr[N1]Max Muster[STR]Weg 1[ORT]12345 Stadt[M]TRUE'"
            u" WHERE Ktonr = 10000"_s);
        module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name 1"_s);
        // The 21 days lie below the 30 days of the booking that follows, so the invoice is overdue
        // enough to appear in the list.
        module->setmahnkarenz(21);
        buche({.datum = heute - 30,
               .soll = 10000,
               .haben = 8400,
               .netto = 119,
               .kommentar = u"RE4711"_s});
        module->setpromptvordemdruck(false);
        // The file lies in a fresh temporary directory, so its existence tells whether anything
        // has been printed.
        drucker.printer.outputFile = dir.filePath(u"mahnung.pdf"_s);
    }

    // Opens the dunning window, marks its row and presses "Mahnen"; `inDerVorschau` runs on the
    // preview (nullptr: it never came up). Afterwards the window's rows.
    QStringList mahnen(const std::function<void(QDialog *)> &inDerVorschau)
    {
        QStringList danach;
        bool gesehen = false;
        // Queued before the menu handler runs, because the handler returns only when the dunning
        // window has been closed.
        zelto::testing::imNaechstenModalen<QWidget>(
            [&](QWidget &fenster) {
                gesehen = true;
                passtAufDenSchirm(fenster);
                QTableView &grid = kind<QTableView>(fenster, u"DBGrid1"_s);
                const QStringList zeilen = zeilenVon(grid);
                EXPECT_EQ(zeilen, QStringList{u"E|RE4711|30|10000|Kunde A|119,00"_s});
                grid.selectRow(0);
                // The preview blocks as well, so its hook is set inside the outer one and before
                // the click on "Mahnen".
                bool vorschau = false;
                zelto::testing::imNaechstenModalen<QWidget>(
                    [&](QWidget &v) {
                        vorschau = true;
                        passtAufDenSchirm(v);
                        // Nothing has gone to the printer yet.
                        EXPECT_FALSE(QFileInfo::exists(drucker.printer.outputFile));
                        inDerVorschau(static_cast<QDialog *>(&v));
                    },
                    u"Mahnvorschau"_s, &fenster);
                klick(kind<QPushButton>(fenster, u"BitBtn1"_s));
                EXPECT_TRUE(vorschau);
                // Read after the preview is finished: a recorded row is gone, an unrecorded one is
                // still listed.
                danach = zeilenVon(grid);
                // The list keeps its place in the window, empty or not.
                EXPECT_TRUE(grid.isVisible());
                // Ends the window's exec(), so that the handler can go on and close the table.
                static_cast<QDialog &>(fenster).reject();
            },
            u"TD_Y2"_s, &hauptfenster);
        coreui::menuHandler(coreui::menu::Mahnwesen1)(hauptfenster);
        EXPECT_TRUE(gesehen);
        // The handler has to leave MAHN closed once its window is gone.
        EXPECT_FALSE(b1->MAHN.active());
        return danach;
    }
    // Runs of white space become one blank, so an expected sentence is found even where the layout
    // breaks or spreads it.
    QString gedruckt() const
    {
        return report::testing::readPdfLayout(drucker.printer.outputFile)
            .join(u'\f')
            .replace(QRegularExpression(u"\\s+"_s), u" "_s);
    }
    // A row nobody has recorded reads "|0|True"; after recording it carries the date, another
    // Eform, and False for Faellig.
    QStringList vermerkt() { return zeilen(u"SELECT Edat, Eform, Faellig FROM MAHN"_s); }

    const int heute = routines::heute();
    report::testing::ScopedFakePrinter drucker;
    QTemporaryDir dir;
    const QString frage = u"Sind die Mahnungen vollständig gedruckt und werden sie verschickt?\n"
                          u"Nur dann wird die Mahnstufe vermerkt."_s;
};

TEST_F(DunningRunTest, NothingMarkedGivesTheHint)
{
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &fenster) {
            testing::scriptedDialogs().expectMessage(
                ui::MessageKind::Information,
                u"Anzufertigende Mahnungen müssen zunächst\nmarkiert werden (Strg + linke "
                u"Maustaste)."_s);
            // Clears the selection explicitly, so the test does not depend on what the window
            // selects on opening.
            kind<QTableView>(fenster, u"DBGrid1"_s).clearSelection();
            klick(kind<QPushButton>(fenster, u"BitBtn1"_s));
            static_cast<QDialog &>(fenster).reject();
        },
        u"TD_Y2"_s, &hauptfenster);
    coreui::menuHandler(coreui::menu::Mahnwesen1)(hauptfenster);
    EXPECT_FALSE(QFileInfo::exists(drucker.printer.outputFile));
}

// "Mahnen" shows the letter first; "Drucken" prints it, and the stage is recorded once the user
// confirms the letters went out; the row leaves the list.
TEST_F(DunningRunTest, ThePreviewComesFirstAndTheStageIsRecordedOnceConfirmed)
{
    // The confirmation is raised while "Drucken" is being handled, so its answer has to be ready
    // before mahnen() starts.
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation, frage, ui::Button::Yes);
    const QStringList danach = mahnen([](QDialog *vorschau) {
        EXPECT_EQ(vorschau->windowTitle(), u"Vorschau der Mahnungen"_s);
        klick(kind<QPushButton>(*vorschau, u"Drucken"_s));
    });
    EXPECT_TRUE(danach.isEmpty());
    const QString text = gedruckt();
    for (const QString &erwartet :
         {u"Zahlungserinnerung"_s, u"Rechnung Nr. RE4711; Ihre Kunden-Nr.: 10000"_s,
          module->getBriefAnrede(10000), u"119,00"_s})
        EXPECT_TRUE(text.contains(erwartet)) << erwartet.toStdString() << "\n"
                                             << text.toStdString();
    // Recording has stored today's date and taken back the due mark, which matches the empty list
    // above.
    EXPECT_EQ(vermerkt(), QStringList{routines::datumtext(heute) + u"|4|False"_s});
}

// Cancelled in the preview (button or Escape): nothing printed, nothing recorded. Printed but not
// confirmed: the row stays due.
TEST_F(DunningRunTest, NothingIsRecordedWithoutTheConfirmation)
{
    const QStringList unveraendert{u"|0|True"_s};
    const std::function<void(QDialog *)> abbruecke[] = {
        [](QDialog *v) { klick(kind<QPushButton>(*v, u"Abbrechen"_s)); },
        [](QDialog *v) {
            QTest::keyClick(v, Qt::Key_Escape);
            pumpen();
        },
    };
    // Both ways out run on the same row one after the other; the second finds it only because the
    // first recorded nothing.
    for (const auto &abbruch : abbruecke) {
        EXPECT_EQ(mahnen(abbruch).size(), 1);
        EXPECT_FALSE(QFileInfo::exists(drucker.printer.outputFile));
        EXPECT_EQ(vermerkt(), unveraendert);
    }

    // This case comes last because it does print: the checks above rely on the output file not
    // existing yet.
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation, frage, ui::Button::No);
    EXPECT_EQ(mahnen([](QDialog *v) { klick(kind<QPushButton>(*v, u"Drucken"_s)); }).size(), 1);
    EXPECT_TRUE(gedruckt().contains(u"Zahlungserinnerung"_s));
    EXPECT_EQ(vermerkt(), unveraendert);
}

} // namespace
} // namespace zelto::payments
