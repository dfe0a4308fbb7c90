/*
 * Drives the client settings dialog TD_V1 through its widgets and checks what ends up in the open
 * client's database. A test typically opens the dialog with zeigen, types into numbered fields
 * with tippen, closes it with schliessen and then reads the emd table or the module back. The
 * number that finds a field in the dialog is also the art of its stored row, so one number ties
 * input to result. Partner records are the exception to reading after the close: they are checked
 * while the dialog is still open. The tax number calculator has a test of its own, and the last
 * test reaches the dialog through the main menu.
 */
#include "shell/ui/client_settings_dialog.h"

#include "core/datamodule/bank_code_file_fixture.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/partner_records.h"
#include "core/datamodule/test_client.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/db/database.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/small_screen.h"
#include "platform/testing/test_seams.h"
#include "shell/ui/settings_menus.h"
#include "shell/ui/tax_number_calculator.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;

using zelto::testing::laptop;

// Typed character by character; QTest::keyClicks knows ASCII only.
void tasten(QWidget *w, const QString &text)
{
    // The event carries the character as its text and no real key code, which is enough for a line
    // edit to insert it. Unlike setText, this counts as user input and raises textEdited.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Fixture that owns one dialog at a time on top of an open client. Expected values are read from
// the database rather than from the dialog, so a test sees what was really stored.
class ClientSettingsTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        // One bank code row is enough for 37040044 to lead to a BIC. The row sets no bank name.
        module->books().exec(u"INSERT INTO "_s + module->IBK.tableName() +
                             u" (BLZ, BIC) VALUES ('37040044', 'COBADEFFXXX')"_s);
    }
    void TearDown() override
    {
        // The dialog goes first, so that it is not destroyed after the base class has torn down
        // the client.
        dialog.reset();
        OpenClientTest::TearDown();
    }

    // Creates and shows a new dialog, so a second call after schliessen shows what the database
    // holds and not leftover widget state. The returned reference is valid until the dialog is
    // reset.
    TD_V1 &zeigen()
    {
        dialog = std::make_unique<TD_V1>();
        dialog->show();
        dialog->move(0, 0);
        dialog->activateWindow();
        // Leaving a field only works as for a user if the window is active, because focus changes
        // depend on it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }
    // Closed by the window's close box.
    void schliessen()
    {
        // The close has to come before the reset: destroying a widget sends it no close event, and
        // the tests read the stored values after this step.
        dialog->close();
        dialog.reset();
    }
    QLineEdit &feld(int nummer)
    {
        QLineEdit *edit = dialog->feld(nummer);
        EXPECT_TRUE(edit) << nummer;
        return *edit;
    }
    // Typed into the field, which is then left with Tab.
    void tippen(QLineEdit &edit, const QString &text)
    {
        // A field on a hidden page cannot take the focus, so its page is brought to the front
        // first. Selecting the old text lets the typing replace it, and Tab then triggers whatever
        // the dialog does when the field is left.
        dialog->seiten()->setCurrentWidget(seiteVon(edit));
        edit.setFocus();
        edit.selectAll();
        tasten(&edit, text);
        QTest::keyClick(&edit, Qt::Key_Tab);
    }
    // Searches the pages for the one that contains the widget at whatever depth. For a widget
    // outside the pages it returns the current page, so tippen then changes nothing.
    QWidget *seiteVon(QWidget &w)
    {
        for (int i = 0; i < dialog->seiten()->count(); ++i) {
            if (dialog->seiten()->widget(i)->isAncestorOf(&w))
                return dialog->seiten()->widget(i);
        }
        return dialog->seiten()->currentWidget();
    }
    // Returns text and description of the row with the lowest ab for this art. A NULL text becomes
    // an empty string, and Qt treats null and empty strings as equal, so tests that care about the
    // number of rows ask rowsOf as well.
    std::pair<QString, QString> setting(int art)
    {
        const QVariant text = module->books().selectValue(
            u"SELECT texta FROM emd WHERE art = ? ORDER BY ab LIMIT 1"_s, QVariantList{art});
        const QVariant descr = module->books().selectValue(
            u"SELECT descr FROM emd WHERE art = ? ORDER BY ab LIMIT 1"_s, QVariantList{art});
        return {text.toString(), descr.toString()};
    }
    QStringList warnungen() { return zelto::testing::scriptedDialogs().messageTexts(); }

    // Null before zeigen and after schliessen; the helpers above dereference it, so they need an
    // open dialog.
    std::unique_ptr<TD_V1> dialog;
};

TEST_F(ClientSettingsTest, BankDataOfANewClientAreFilledStoredAndShownAgain)
{
    // Setting 26 starts with a value so that the test can show it being emptied: the table below
    // expects no text but the same description.
    module->seteinstellung(26, 0, u"4012345000009"_s, u"(ILN)"_s);
    zeigen();
    tippen(feld(64), u"Müller & Söhne GmbH"_s);
    tippen(feld(36), u"532013000"_s);
    tippen(feld(37), u"37040044"_s);
    // The IBAN is built from DE, two check digits, the bank code 37040044 and the account number
    // padded to ten digits, 0532013000. That gives DE89370400440532013000.
    QTest::mouseDClick(&feld(39), Qt::LeftButton);
    EXPECT_EQ(feld(39).text(), u"DE89370400440532013000"_s);
    EXPECT_EQ(feld(40).text(), u"COBADEFFXXX"_s);
    schliessen();

    // Rows 26 and 85 are not typed in this test; closing the dialog still leaves exactly one row
    // for each, 85 with the text FALSE.
    const std::pair<int, std::pair<QString, QString>> erwartet[] = {
        {64, {u"Müller & Söhne GmbH"_s, u"Name (1)"_s}},
        {36, {u"532013000"_s, u"Bank1 Ktonr"_s}},
        {37, {u"37040044"_s, u"Bank1 Blz"_s}},
        {39, {u"DE89370400440532013000"_s, u"Bank1 IBAN"_s}},
        {40, {u"COBADEFFXXX"_s, u"Bank1 BIC"_s}},
        {26, {QString(), u"(ILN)"_s}},
        {85, {u"FALSE"_s, u"Bank1 SepaL"_s}},
    };
    for (const auto &[art, wert] : erwartet) {
        SCOPED_TRACE(art);
        EXPECT_EQ(setting(art), wert);
        EXPECT_EQ(rowsOf(art), 1);
    }
    EXPECT_TRUE(warnungen().isEmpty()) << warnungen().join(u'\n').toStdString();

    zeigen();
    for (const auto &[art, wert] : erwartet) {
        // A number without a line edit gives null here and is passed over.
        if (QLineEdit *edit = dialog->feld(art)) {
            EXPECT_EQ(edit->text(), wert.first) << art;
        }
    }
}

TEST_F(ClientSettingsTest, ADoubleClickNeedsAccountAndBankCode)
{
    zeigen();
    tippen(feld(77), u"37040044"_s);
    // A marker text that shows whether the double-click wrote anything. With only the bank code
    // present it must survive; once the account number is there too, it is replaced.
    feld(79).setText(u"DE00"_s);
    QTest::mouseDClick(&feld(92), Qt::LeftButton);
    EXPECT_EQ(feld(79).text(), u"DE00"_s);
    tippen(feld(76), u"532013000"_s);
    QTest::mouseDClick(&feld(86), Qt::LeftButton);
    EXPECT_EQ(feld(79).text(), u"DE89370400440532013000"_s);
    EXPECT_EQ(feld(69).text(), u"COBADEFFXXX"_s);
}

TEST_F(ClientSettingsTest, BadInputIsReportedAndNothingTypedIsLost)
{
    // The valid office number is stored beforehand, so that the rejected three-digit entry can be
    // told apart from one that was saved or cleared.
    module->seteinstellung(75, 0, u"2181"_s, u"Finanzamt Nr"_s);
    zeigen();
    tippen(feld(75), u"123"_s);
    // The right check digits for this account are 89, so 88 fails only the check digit test. The
    // BIC after it has nine characters, where 8 or 11 are allowed.
    tippen(feld(39), u"DE88370400440532013000"_s);
    tippen(feld(40), u"COBADEFFX"_s);
    tippen(feld(82), u"DE97ZZZ09999999999"_s);
    tippen(feld(28), u"12/345x"_s);
    // The letter is dropped while typing, without a message, so field 28 adds nothing to the list
    // below.
    EXPECT_EQ(feld(28).text(), u"12/345"_s);
    // Each message appears as its field is left, hence the order of typing.
    EXPECT_EQ(warnungen(),
              (QStringList{u"Die Finanzamtsnummer muss vierstellig sein. Eine kürzere Nummer wird "
                           u"nicht gespeichert."_s,
                           u"Die IBAN der Bankverbindung (1) ist nicht gültig: Länge, Aufbau oder "
                           u"Prüfziffern stimmen nicht. Bitte prüfen Sie die Eingabe."_s,
                           u"Der BIC der Bankverbindung (1) muss 8 oder 11 Zeichen lang sein. "
                           u"Bitte prüfen Sie die Eingabe."_s,
                           u"Die Gläubiger-Identifikationsnummer ist nicht gültig: Aufbau oder "
                           u"Prüfziffern stimmen nicht. Bitte prüfen Sie die Eingabe."_s}));
    schliessen();
    // Only the short office number is refused and keeps its old value 2181. The other faulty
    // entries are reported but stored as typed.
    EXPECT_EQ(setting(75).first, u"2181"_s);
    EXPECT_EQ(setting(39).first, u"DE88370400440532013000"_s);
    EXPECT_EQ(setting(40).first, u"COBADEFFX"_s);
    EXPECT_EQ(setting(82).first, u"DE97ZZZ09999999999"_s);
    EXPECT_EQ(setting(28).first, u"12/345"_s);
    EXPECT_EQ(module->getsteuernummer(), u"12345"_s);
}

// Leaving account number and bank code fills IBAN, BIC and the bank's name of both banks, with
// no double-click.
TEST_F(ClientSettingsTest, LeavingAccountNumberAndBankCodeFillsTheBankData)
{
    // Lives until the end of the test, so the bank code file is there while the fields are being
    // left.
    const datamodule::CommerzbankKoelnBankCodeFile bankleitzahlen;
    ASSERT_TRUE(bankleitzahlen.geschrieben());
    zeigen();
    // Bank 1: account number first; bank 2: bank code first.
    for (const auto &[erstes, zweites, iban, bic, name] :
         {std::tuple{36, 37, 39, 40, 38}, std::tuple{77, 76, 79, 69, 78}}) {
        // Fields 37 and 77 take the bank code, 36 and 76 the account number. After the first of
        // the two the IBAN must still be empty, whichever one came first.
        tippen(feld(erstes), erstes == 37 || erstes == 77 ? u"37040044"_s : u"532013000"_s);
        EXPECT_EQ(feld(iban).text(), QString());
        tippen(feld(zweites), zweites == 37 || zweites == 77 ? u"37040044"_s : u"532013000"_s);
        EXPECT_EQ(feld(iban).text(), u"DE89370400440532013000"_s);
        EXPECT_EQ(feld(bic).text(), u"COBADEFFXXX"_s);
        EXPECT_EQ(feld(name).text(), u"Commerzbank Köln"_s);
    }
    schliessen();
    EXPECT_EQ(setting(38).first, u"Commerzbank Köln"_s);
    EXPECT_EQ(setting(79).first, u"DE89370400440532013000"_s);
    EXPECT_TRUE(warnungen().isEmpty()) << warnungen().join(u'\n').toStdString();
}

// The tax number stays as the tax office writes it; forms and filings read its digits.
TEST_F(ClientSettingsTest, TheTaxNumberIsShownAsTypedAndStoredAsDigits)
{
    zeigen();
    tippen(feld(28), u"27/815/08151"_s);
    EXPECT_EQ(feld(28).text(), u"27/815/08151"_s);
    schliessen();
    EXPECT_EQ(module->getsteuernummer(), u"2781508151"_s);
    EXPECT_EQ(rowsOf(28), 1);
    zeigen();
    EXPECT_EQ(feld(28).text(), u"27/815/08151"_s);
    // A number stored elsewhere since is shown as stored.
    schliessen();
    // Differs from the typed number in its last digit, so the dialog cannot show the old spelling
    // with slashes for it.
    module->seteinstellung(28, 0, u"2781508152"_s, u"Steuernummer"_s);
    zeigen();
    EXPECT_EQ(feld(28).text(), u"2781508152"_s);
}

TEST_F(ClientSettingsTest, TheClientBecomesItsOwnDataTransmitter)
{
    zeigen();
    feld(64).setText(QString(30, u'A'));
    feld(65).setText(QString(20, u'B'));
    feld(66).setText(u"Hauptstraße 1"_s);
    dialog->findChild<QPushButton *>(u"Button1"_s)->click();
    // Both name lines are joined with a space and cut to 45 characters: 30 + 1 + 14, so six of the
    // twenty B are lost.
    EXPECT_EQ(feld(101).text(), QString(30, u'A') + u' ' + QString(14, u'B'));
    EXPECT_EQ(feld(101).text().size(), 45);
    EXPECT_EQ(feld(102).text(), u"Hauptstraße 1"_s);
    schliessen();
    EXPECT_EQ(setting(101).second, u"DÜ Name"_s);
}

// The result is the office number, a zero and at most the last eight digits of the tax number.
// From 12345678901 this leaves 45678901 and gives 13 digits; 1234567 gives only 12, and OK stays
// disabled.
TEST_F(ClientSettingsTest, TaxNumberCalculator)
{
    Telsterrechner rechner;
    rechner.show();
    const struct {
        const char *name;
        QString finanzamt;
        QString steuernummer;
        QString ergebnis;
        bool ok;
    } cases[] = {
        {"eleven digits", u"2181"_s, u"12345678901"_s, u"2181045678901"_s, true},
        {"seven digits", u"2181"_s, u"1234567"_s, u"218101234567"_s, false},
        {"no letters", u"21x81"_s, u"12a345678901"_s, u"2181045678901"_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rechner.finanzamt()->clear();
        rechner.steuernummer()->clear();
        tasten(rechner.finanzamt(), c.finanzamt);
        tasten(rechner.steuernummer(), c.steuernummer);
        EXPECT_EQ(rechner.ergebnis(), c.ergebnis);
        EXPECT_EQ(rechner.ok()->isEnabled(), c.ok);
    }
}

TEST_F(ClientSettingsTest, PartnersOfAPartnershipAreStoredAtOnce)
{
    // Legal form 210 shows both the partner and the parent company page. Further down, 300 shows
    // only the parent page, and 100 and 400 show neither.
    module->setgsform(210);
    zeigen();
    EXPECT_TRUE(dialog->seiten()->isTabVisible(TD_V1::Gesellschafter));
    EXPECT_TRUE(dialog->seiten()->isTabVisible(TD_V1::Konzernmutter));
    dialog->seiten()->setCurrentIndex(TD_V1::Gesellschafter);
    // No record yet: empty, full liability, private holding.
    EXPECT_EQ(dialog->haftung()->checkedId(), 0);
    EXPECT_EQ(dialog->beteiligung()->checkedId(), 0);
    EXPECT_FALSE(datamodule::readPartnerRecord(module->books(), 1));

    tasten(dialog->gesellschafterfeld(2), u"Anna Berg"_s);
    tasten(dialog->gesellschafterfeld(10), u"3"_s);
    dialog->beteiligung()->button(2)->click();
    tasten(dialog->gesellschafterfeld(0), u"1.7.2020"_s);
    // Read before the dialog is closed, because partner entries must be in the database as soon as
    // they are made.
    const std::optional<QStringList> gespeichert =
        datamodule::readPartnerRecord(module->books(), 1);
    ASSERT_TRUE(gespeichert);
    EXPECT_EQ(gespeichert->size(), 14);
    EXPECT_EQ(gespeichert->value(0), u"1.7.2020"_s);
    EXPECT_EQ(gespeichert->value(2), u"Anna Berg"_s);
    // Position 7 of the record holds the id of the checked holding button, not a text field.
    EXPECT_EQ(gespeichert->value(7), u"2"_s);
    EXPECT_EQ(gespeichert->value(10), u"3"_s);

    dialog->gesellschafternummer()->stepUp();
    EXPECT_EQ(dialog->gesellschafterfeld(10)->text(), QString());
    EXPECT_EQ(dialog->gesellschafterfeld(2)->text(), QString());
    // Looking at partner 2 writes nothing for it.
    EXPECT_FALSE(datamodule::readPartnerRecord(module->books(), 2));
    dialog->gesellschafternummer()->stepDown();
    EXPECT_EQ(dialog->gesellschafterfeld(10)->text(), u"3"_s);
    EXPECT_EQ(dialog->beteiligung()->checkedId(), 2);
    schliessen();

    // A cost type added afterwards takes a number no record holds, and its view lists no record.
    datamodule::TD_B1 b1(*module);
    b1.KA.open();
    EXPECT_EQ(b1.KA.recordCount(), 0);
    b1.KA.append();
    EXPECT_EQ(b1.KA.fieldByName(u"Art"_s).asInteger(), 500);
    b1.KA.post();
    b1.KA.append();
    // The number jumps from 500 to 502. The one partner record stored in this test is partner 1's,
    // and the new cost type must not collide with it.
    EXPECT_EQ(b1.KA.fieldByName(u"Art"_s).asInteger(), 502);
    b1.KA.post();
    EXPECT_EQ(b1.KA.recordCount(), 2);
}

TEST_F(ClientSettingsTest, AShortRecordShowsHalfSharesAndTheParentIsKeptForCorporations)
{
    module->setgsform(210);
    // Two entries instead of the full fourteen. Fields 8 and 10 then show 50, while a partner
    // without a record shows field 10 empty; the x in the date field 0 is not shown.
    datamodule::writePartnerRecord(module->books(), 1, {u"x"_s, u"y"_s});
    zeigen();
    EXPECT_EQ(dialog->gesellschafterfeld(8)->text(), u"50"_s);
    EXPECT_EQ(dialog->gesellschafterfeld(10)->text(), u"50"_s);
    EXPECT_EQ(dialog->gesellschafterfeld(0)->text(), QString());
    schliessen();

    module->setgsform(300);
    zeigen();
    EXPECT_FALSE(dialog->seiten()->isTabVisible(TD_V1::Gesellschafter));
    EXPECT_TRUE(dialog->seiten()->isTabVisible(TD_V1::Konzernmutter));
    dialog->mutterfeld(2)->setText(u"Holding AG"_s);
    // February has no 31st, so this date is stored as an empty entry while the valid one beside it
    // is kept.
    dialog->mutterfeld(0)->setText(u"31.02.2020"_s);
    dialog->mutterfeld(1)->setText(u"01.01.2021"_s);
    schliessen();
    EXPECT_EQ(datamodule::readParentRecord(module->books()),
              (QStringList{QString(), u"01.01.2021"_s, u"Holding AG"_s, QString(), QString(),
                           QString(), QString()}));
    zeigen();
    EXPECT_EQ(dialog->mutterfeld(2)->text(), u"Holding AG"_s);
    schliessen();

    for (int form : {100, 400}) {
        SCOPED_TRACE(form);
        module->setgsform(form);
        zeigen();
        EXPECT_FALSE(dialog->seiten()->isTabVisible(TD_V1::Gesellschafter));
        EXPECT_FALSE(dialog->seiten()->isTabVisible(TD_V1::Konzernmutter));
        schliessen();
    }
}

TEST_F(ClientSettingsTest, PicturesAreLoadedAndStoredWithTheirPreviews)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(u"kopf.bmp"_s);
    QImage bild(380, 76, QImage::Format_RGB32);
    bild.fill(Qt::darkBlue);
    ASSERT_TRUE(bild.save(datei, "BMP"));
    // The answers are used up in order: Button94 gets the saved bitmap, Button99 a path where no
    // file exists. That accounts for the single message and for picture 99 staying null.
    zelto::testing::scriptedDialogs().openFile(datei).openFile(ordner.filePath(u"fehlt.bmp"_s));
    zeigen();
    dialog->findChild<QPushButton *>(u"Button94"_s)->click();
    dialog->findChild<QPushButton *>(u"Button99"_s)->click();
    EXPECT_EQ(warnungen().size(), 1);
    feld(91).setText(u"190"_s);
    feld(90).setText(u"38"_s);
    // 190 by 38 is five to one, as is the picture; a width of 327 then gives 65.4, shown as 65.
    EXPECT_EQ(dialog->vorschau(94)->size(), QSize(327, 65));
    feld(96).setText(u"60"_s);
    feld(95).setText(u"40"_s);
    EXPECT_EQ(dialog->vorschau(99)->size(), QSize(180, 90));
    schliessen();

    QImage gespeichert;
    module->geteinstellunggraphic(94, 0, gespeichert);
    EXPECT_EQ(gespeichert.size(), QSize(380, 76));
    QImage keins;
    module->geteinstellunggraphic(99, 0, keins);
    EXPECT_TRUE(keins.isNull());
    EXPECT_EQ(setting(91), (std::pair{u"190"_s, u"Briefkopf Breite mm"_s}));
    EXPECT_EQ(setting(95), (std::pair{u"40"_s, u"Stempel Höhe mm"_s}));
}

TEST_F(ClientSettingsTest, EveryPageFitsALaptopScreen)
{
    // This form makes both optional pages visible, so they are measured too.
    module->setgsform(210);
    zeigen();
    for (int seite = 0; seite < dialog->seiten()->count(); ++seite) {
        SCOPED_TRACE(seite);
        dialog->seiten()->setCurrentIndex(seite);
        // Lets the layout settle after the page change; the geometry read next could otherwise
        // still be that of the previous page.
        QApplication::processEvents();
        EXPECT_TRUE(laptop.contains(dialog->frameGeometry()))
            << dialog->frameGeometry().width() << "x" << dialog->frameGeometry().height();
        auto *ok = dialog->findChild<QPushButton *>(u"BitBtn1"_s);
        EXPECT_TRUE(ok->isVisible());
        EXPECT_TRUE(laptop.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    }
}

TEST_F(ClientSettingsTest, TheMenuItemShowsTheDialogModally)
{
    registerSettingsMenus();
    QWidget hauptfenster;
    // Has to be set up before the menu handler runs, since the modal call returns only once the
    // dialog is closed, and it is this callback that closes it.
    zelto::testing::erwarteModalen<TD_V1>([](TD_V1 &v1) {
        v1.feld(63)->setText(u"MÜLLER"_s);
        v1.close();
    });
    coreui::menuHandler(coreui::menu::Mandant1)(hauptfenster);
    EXPECT_EQ(setting(63), (std::pair{u"MÜLLER"_s, u"Kopfzeile"_s}));
}

} // namespace
} // namespace zelto::shell
