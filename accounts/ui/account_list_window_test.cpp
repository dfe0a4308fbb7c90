/*
 * Drives the account list window through real clicks and keystrokes on a test ledger and compares
 * the rows, column titles, SQL fragments and button states that result. Each test starts with a
 * fresh window on the fixture's open client, books what it needs and then shows the window for the
 * period of 2025. Modal windows block the click that opens them, so the step to run inside one is
 * arranged before that click. Some choices take effect at once and others only with
 * "Aktualisieren"; the expectations placed between the clicks pin down which is which.
 */
#include "accounts/ui/account_list_window.h"

#include "accounts/ui/account_list_model.h"
#include "accounts/ui/account_menus.h"
#include "accounts/ui/modal_window_test_support.h"
#include "accounts/ui/trial_balance_window.h"
#include "core/datamodule/form_sizes.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/ledger_test_fixture.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_geometry.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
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

// The text of all pages as `pdftotext -layout` gives it, pages separated by form feeds.
QString seitentext(const QString &pdf)
{
    return report::testing::readPdfLayout(pdf).join(u'\f');
}

// The ledger fixture with the data module and the window on top. The window works on the data
// module's table and supplies its filter, so it is created last and released first; the tests that
// rebuild the two themselves keep the same order.
class AccountListWindowTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        // The base class comes first because it provides the `module` used below. The fiscal year
        // start set next is also the date that replaces an unreadable "Zeitraum" in the date test.
        LedgerFixture::SetUp();
        module->setwjstart(tag(2025, 1, 1));
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        fenster = std::make_unique<TD_J1>();
    }

    void TearDown() override
    {
        fenster.reset();
        b1.reset();
        LedgerFixture::TearDown();
    }

    static void pumpen() { fenstertest::pumpen(); }

    template <typename T> T &kind(const QString &name, QWidget *in = nullptr)
    {
        T *w = (in ? in : fenster.get())->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return *w;
    }
    // Takes the component number from 1 to 19, which is the bit in `Tag` plus one: `knopf(12)` is
    // "bebucht", bit 11.
    QPushButton &knopf(int nummer) { return kind<QPushButton>(u"SpeedButton%1"_s.arg(nummer)); }
    void klick(QAbstractButton &b)
    {
        QTest::mouseClick(&b, Qt::LeftButton);
        pumpen();
    }

    // Shown, with the period of 2025 and the rows built for it.
    void zeigen()
    {
        fenster->show();
        pumpen();
        zeitraum(u"01.01.2025"_s, u"31.12.2025"_s);
    }
    // Setting the texts alone does not rebuild the rows; the click on "Aktualisieren" does, so a
    // test can move the period as often as it likes.
    void zeitraum(const QString &von, const QString &bis)
    {
        kind<QLineEdit>(u"Edit1"_s).setText(von);
        kind<QLineEdit>(u"Edit2"_s).setText(bis);
        klick(kind<QPushButton>(u"Button4"_s));
    }

    // The rows as the grid shows them, cells joined by "|".
    QStringList zeilen()
    {
        const AccountListModel &m = fenster->listModel();
        QStringList result;
        for (int r = 0; r < m.rowCount(); ++r) {
            QStringList zellen;
            for (int c = 0; c < m.columnCount(); ++c)
                zellen << m.index(r, c).data().toString();
            result << zellen.join(u'|');
        }
        return result;
    }
    QStringList titel()
    {
        const AccountListModel &m = fenster->listModel();
        QStringList result;
        for (int c = 0; c < m.columnCount(); ++c)
            result << m.headerData(c, Qt::Horizontal).toString();
        return result;
    }
    // The "Kto-Nr." cells.
    QStringList nummern()
    {
        // The column is looked up by its title because the column groups shift it: with
        // "Verwaltungsdaten" on, "Kl." and "Kalk." stand before it and the number is at index 2,
        // so "0|0|4000 E|Aufwand" yields "4000 E".
        const int spalte = int(titel().indexOf(u"Kto-Nr."_s));
        QStringList result;
        for (const QString &z : zeilen())
            result << z.section(u'|', spalte, spalte);
        return result;
    }

    // Must be called before the click that opens the modal window, since that click returns only
    // after the window has closed. The step therefore has to close the window itself, or the test
    // hangs.
    void imModalen(const QString &name, std::function<void(QWidget &)> schritt)
    {
        zelto::testing::imNaechstenModalen<QWidget>(std::move(schritt), name, fenster.get());
    }

    std::unique_ptr<datamodule::TD_B1> b1;
    std::unique_ptr<TD_J1> fenster;
};

TEST_F(AccountListWindowTest, NewUserSeesTheShippedChoices)
{
    buche({.datum = tag(2025, 3, 1), .soll = 1000, .haben = 8400, .netto = 100});
    zeigen();
    // Index 0 is `SpeedButton1`. Down are 1, 4, 6, 7, 13 and 18: by number, separated by kind,
    // "Bilanz", "Erfolg", "bebucht o. <>0" and "Verkehrszahlen".
    const bool unten[] = {true,  false, false, true,  false, true,  true,  false, false, false,
                          false, false, true,  false, false, false, false, true,  false};
    for (int i = 0; i < 19; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(knopf(i + 1).isChecked(), unten[i]);
    }
    EXPECT_FALSE(kind<QComboBox>(u"ComboBox1"_s).isVisible());
    EXPECT_TRUE(kind<QCheckBox>(u"CheckBox1"_s).isVisible());
    // "Bilanz" and "Erfolg" give the kinds 1 and 2. With "Verdichtete Ktn. anzeigen" up, `vkto=0`
    // leaves out accounts that belong to a summary account. The balance state does not appear
    // here, as it is applied to the built rows by the filter.
    EXPECT_EQ(fenster->wherestring, u"WHERE (ktoart in (1,2))AND(vkto=0)"_s);
    EXPECT_EQ(fenster->orderbystring, u"ORDER BY ktoart, ktonr"_s);
    EXPECT_EQ(titel(), (QStringList{u"Kto-Nr."_s, u"Bezeichnung"_s, u"Anfang"_s, u"Sollumsatz"_s,
                                    u"Habenumsatz"_s, u"Saldo"_s}));
    EXPECT_EQ(zeilen(), (QStringList{u"1000 B|Kasse|ausgeglichen|100,00||100,00 S"_s,
                                     u"8400 E|Erlöse|ausgeglichen||100,00|100,00 H"_s}));
    // The window fits a laptop screen.
    EXPECT_LE(fenster->frameGeometry().width(), 1366);
    EXPECT_LE(fenster->frameGeometry().height(), 768);
}

TEST_F(AccountListWindowTest, BookedFilterHidesAnAccountWithOnlyABalance)
{
    buche({.datum = tag(2025, 1, 5), .soll = 1000, .haben = 8400, .netto = 80});
    zeigen();
    // The posting of 5 January now lies before the period, so its 80,00 moves into the opening
    // balance and both turnover columns stay empty.
    zeitraum(u"01.02.2025"_s, u"28.02.2025"_s);
    EXPECT_EQ(nummern(), (QStringList{u"1000 B"_s, u"8400 E"_s}));
    EXPECT_EQ(zeilen().first(), u"1000 B|Kasse|80,00 S|||80,00 S"_s);
    // No "Aktualisieren" is needed after these clicks: the four balance buttons exclude each other
    // and refilter the rows already built. "bebucht" asks for turnover within the period and finds
    // none, while "Saldo <> 0" accepts the balance carried forward.
    klick(knopf(12)); // "bebucht"
    EXPECT_TRUE(nummern().isEmpty());
    klick(knopf(11)); // "Saldo <> 0"
    EXPECT_EQ(nummern(), (QStringList{u"1000 B"_s, u"8400 E"_s}));
    klick(knopf(14)); // "alle"
    EXPECT_EQ(nummern(), (QStringList{u"1000 B"_s, u"1576 B"_s, u"1776 B"_s, u"1999 B"_s,
                                      u"4000 E"_s, u"8400 E"_s}));
    klick(knopf(13)); // "bebucht o. <>0"
    EXPECT_EQ(nummern(), (QStringList{u"1000 B"_s, u"8400 E"_s}));
}

TEST_F(AccountListWindowTest, KindsOrderAndColumnsFollowTheButtons)
{
    zeigen();
    klick(knopf(14)); // "alle"
    klick(knopf(6));  // "Bilanz" up
    klick(knopf(8));  // "KK" down
    klick(knopf(4));  // not separated
    klick(knopf(16)); // "Verwaltungsdaten"
    klick(knopf(17)); // "Benutzungsdaten"
    klick(knopf(19)); // "Saldo"
    klick(knopf(18)); // "Verkehrszahlen" up
    EXPECT_FALSE(kind<QCheckBox>(u"CheckBox1"_s).isVisible());
    // The column toggles act at once, without a rebuild. With "Verkehrszahlen" up, the opening
    // balance and turnover columns are gone along with the check box.
    EXPECT_EQ(titel(), (QStringList{u"Kl."_s, u"Kalk."_s, u"Kto-Nr."_s, u"Bezeichnung"_s,
                                    u"Bilanzposition"_s, u"Zuerst"_s, u"Zuletzt"_s, u"Saldo"_s}));
    // The rows follow at the next rebuild.
    EXPECT_EQ(nummern().size(), 6);
    klick(kind<QPushButton>(u"Button4"_s));
    // The rebuild applies the kinds: the four "B" accounts drop out with "Bilanz", and the three
    // "K" accounts come in with "KK".
    EXPECT_EQ(nummern(),
              (QStringList{u"4000 E"_s, u"8400 E"_s, u"10000 K"_s, u"10001 K"_s, u"70000 K"_s}));
    EXPECT_EQ(zeilen().first(), u"0|0|4000 E|Aufwand|0|nicht benutzt|nicht benutzt|ausgeglichen"_s);
    // Summarised accounts shown under the summary account 1999.
    klick(knopf(6));
    klick(knopf(15));
    QComboBox &vkto = kind<QComboBox>(u"ComboBox1"_s);
    EXPECT_TRUE(vkto.isVisible());
    EXPECT_EQ(vkto.itemText(0), u"gleichgültig"_s);
    const int banken = vkto.findText(u"1999 Banken"_s);
    ASSERT_GE(banken, 0);
    // `setCurrentIndex` does not emit `activated`, which Qt reserves for a choice by the user, so
    // the signal is sent by hand.
    vkto.setCurrentIndex(banken);
    Q_EMIT vkto.activated(banken);
    klick(kind<QPushButton>(u"Button4"_s));
    EXPECT_EQ(fenster->wherestring, u"WHERE (ktoart in (1,2,3))AND(vkto=1999)"_s);
    // 1200 and 1210 are summarised under 1999, which is why they were missing from the lists with
    // `vkto=0`.
    EXPECT_EQ(nummern(), (QStringList{u"1200 B"_s, u"1210 B"_s}));
}

TEST_F(AccountListWindowTest, EveryButtonSurvivesClosingAndReopeningTheClient)
{
    auto sizes = coreui::SizesCreate();
    zeigen();
    for (int nummer : {2, 4, 5, 9, 11, 15, 16, 17, 19})
        klick(knopf(nummer));
    kind<QCheckBox>(u"CheckBox1"_s).setChecked(true);
    const int tag = fenster->einstellung().tag();
    // The window is hidden before its settings are stored, and it must still exist when
    // `SizesDestroy` runs. Only then are the window and the data module released, because both
    // were made on the client that `reopen` replaces.
    fenster->hide();
    coreui::SizesDestroy(sizes);
    fenster.reset();
    b1.reset();
    reopen();
    b1 = std::make_unique<datamodule::TD_B1>(*module);
    fenster = std::make_unique<TD_J1>();
    sizes = coreui::SizesCreate();
    // The stored `Tag` is back before the window is shown; the buttons themselves are checked only
    // after showing, when they have to yield the same value.
    EXPECT_EQ(coreui::formTag(*fenster), tag);
    fenster->show();
    pumpen();
    EXPECT_EQ(fenster->einstellung().tag(), tag);
    EXPECT_TRUE(knopf(2).isChecked());
    EXPECT_TRUE(kind<QCheckBox>(u"CheckBox1"_s).isChecked());
    fenster->hide();
    coreui::SizesDestroy(sizes);
}

TEST_F(AccountListWindowTest, SearchReplacesTheConditionAndAnEmptySearchKeepsTheRows)
{
    zeigen();
    klick(knopf(14)); // "alle"
    const QStringList vorher = nummern();
    // Confirms the search without any criterion, which must change neither the rows nor
    // `suchenatlast`.
    imModalen(u"TD_J2"_s, [](QWidget &suche) {
        QTest::mouseClick(suche.findChild<QPushButton *>(u"Button2"_s), Qt::LeftButton);
    });
    klick(kind<QPushButton>(u"Button1"_s));
    EXPECT_EQ(nummern(), vorher);
    EXPECT_FALSE(fenster->suchenatlast);

    imModalen(u"TD_J2"_s, [](QWidget &suche) {
        suche.findChild<QLineEdit *>(u"Edit2"_s)->setText(u"1999"_s);
        QTest::mouseClick(suche.findChild<QPushButton *>(u"Button2"_s), Qt::LeftButton);
    });
    klick(kind<QPushButton>(u"Button1"_s));
    EXPECT_TRUE(fenster->suchenatlast);
    // "1999" in this field is the upper limit of the account number. 1200 and 1210 appear although
    // the buttons still exclude summarised accounts, because the search condition replaces that of
    // the buttons instead of adding to it.
    EXPECT_EQ(nummern(), (QStringList{u"1000 B"_s, u"1200 B"_s, u"1210 B"_s, u"1576 B"_s,
                                      u"1776 B"_s, u"1999 B"_s}));
    // "Aktualisieren" ends the search.
    klick(kind<QPushButton>(u"Button4"_s));
    EXPECT_FALSE(fenster->suchenatlast);
    EXPECT_EQ(nummern(), vorher);
}

TEST_F(AccountListWindowTest, UnreadableDateIsReportedAndTheDefaultUsed)
{
    buche({.datum = tag(2025, 3, 1), .soll = 1000, .haben = 8400, .netto = 100});
    zeigen();
    // Announced before the click because the message comes up while the click is being handled.
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"\"31.02.20x5\" ist kein gültiges Datum. Verwenden Sie das unter Windows "
        u"(Ländereinstellungen) festgelegte Datumsformat!"_s);
    QLineEdit &von = kind<QLineEdit>(u"Edit1"_s);
    von.clear();
    // Typed key by key, since `setText` would bypass the key handling of the edit.
    QTest::keyClicks(&von, u"31,02.20x5"_s);
    klick(kind<QPushButton>(u"Button4"_s));
    // The comma became a point; the start of the fiscal year stood in for the date.
    EXPECT_EQ(von.text(), u"31.02.20x5"_s);
    // The posting of 1 March lies between the substituted 1 January and 31 December, so both
    // accounts still pass the filter.
    EXPECT_EQ(nummern(), (QStringList{u"1000 B"_s, u"8400 E"_s}));
}

TEST_F(AccountListWindowTest, CurrencyFactorChangesTheAmountsShown)
{
    module->books().exec(u"DELETE FROM EMD WHERE Art = 3"_s);
    module->seteinstellung(3, 1, u"EUR"_s, u"Währung"_s);
    module->books().exec(u"INSERT INTO EMD (Art, Ab, TextA, TextB, WertA) VALUES"
                         u" (3, 2, 'DM', 'DM', 1.95583)"_s);
    // The currency list has to be reloaded after the direct change to the table and before the
    // window is shown, so that the box offers both entries.
    module->waehrungenladen();
    buche({.datum = tag(2025, 3, 1), .soll = 1000, .haben = 8400, .netto = 100});
    zeigen();
    QComboBox &waehrung = kind<QComboBox>(u"ComboBox2"_s);
    ASSERT_EQ(waehrung.count(), 2);
    waehrung.setCurrentIndex(1);
    Q_EMIT waehrung.activated(1);
    EXPECT_EQ(fenster->waehrung, u"DM"_s);
    // 100 times 1.95583 is 195.583, shown as 195,58. The amounts follow the currency box without
    // "Aktualisieren".
    EXPECT_EQ(zeilen().first(), u"1000 B|Kasse|ausgeglichen|195,58||195,58 S"_s);
}

TEST_F(AccountListWindowTest, PrintWindowShowsTheListAndOffersSumsForNumberOrder)
{
    buche({.datum = tag(2025, 3, 1), .soll = 1000, .haben = 8400, .netto = 100});
    zeigen();
    bool summenAn = false;
    int seiten = 0;
    imModalen(u"TD_J3"_s, [&](QWidget &druck) {
        // Sums are on offer only while the list is ordered by number; the second half repeats the
        // check with "Matchcode" and expects the button disabled.
        summenAn = druck.findChild<QPushButton *>(u"SpeedButton1"_s)->isEnabled();
        seiten = druck.findChild<QSpinBox *>(u"SpinEdit1"_s)->maximum();
        EXPECT_LE(druck.frameGeometry().height(), 768);
        QTest::keyClick(&druck, Qt::Key_Escape);
    });
    klick(kind<QPushButton>(u"Button2"_s));
    EXPECT_TRUE(summenAn);
    EXPECT_EQ(seiten, 1);

    klick(knopf(2)); // "Matchcode"
    imModalen(u"TD_J3"_s, [&](QWidget &druck) {
        summenAn = druck.findChild<QPushButton *>(u"SpeedButton1"_s)->isEnabled();
        QTest::keyClick(&druck, Qt::Key_Escape);
    });
    klick(kind<QPushButton>(u"Button2"_s));
    EXPECT_FALSE(summenAn);
}

// "Summen- und Salden&liste..." (F5) shows the client's account list modally.
TEST_F(AccountListWindowTest, MenuItemShowsTheListModally)
{
    registerAccountMenus();
    ASSERT_TRUE(coreui::hasMenuHandler(coreui::menu::SummenundSaldenliste1));
    bool gezeigt = false;
    imModalen(u"TD_J1"_s, [&gezeigt](QWidget &liste) {
        gezeigt = true;
        QTest::keyClick(&liste, Qt::Key_Escape);
    });
    QWidget hauptfenster;
    coreui::menuHandler(coreui::menu::SummenundSaldenliste1)(hauptfenster);
    EXPECT_TRUE(gezeigt);
    EXPECT_FALSE(fenster->isVisible());
    // The handlers and the closing hook are registered globally and would outlast this test, so
    // they are removed again. The hook's name must match the one in `registerAccountMenus`.
    for (const QString &item : coreui::registeredMenuItems())
        coreui::unregisterMenuHandler(item);
    coreui::unregisterClosingHook(u"Kontenliste und Standardkonten"_s);
}

// The print window pages through the list in its preview and prints it on the printer of lists.
TEST_F(AccountListWindowTest, PrintWindowPagesThePreviewAndPrints)
{
    // Enough accounts, 2000 to 2089, to fill more than one page. They have no postings, so only
    // "alle" lets them through the filter.
    for (int i = 0; i < 90; ++i)
        module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (?, 1, ?)"_s,
                             QVariantList{2000 + i, QString(u"Konto "_s + QString::number(i))});
    zeigen();
    klick(knopf(14)); // "alle"
    report::testing::ScopedFakePrinter drucker;
    QTemporaryDir dir;
    drucker.printer.outputFile = dir.filePath(u"gedruckt.pdf"_s);
    module->setpromptvordemdruck(false);

    // Built directly instead of through "Drucken", so the test fills in the heading data itself
    // before showing the window.
    TD_J3 druck;
    druck.druck.verkehrszahlen = true;
    druck.druck.waehrung = u"EUR"_s;
    druck.druck.vonstring = u"01.01.2025"_s;
    druck.druck.bisstring = u"31.12.2025"_s;
    druck.show();
    pumpen();
    QSpinBox &zaehler = kind<QSpinBox>(u"SpinEdit1"_s, &druck);
    const int klein = zaehler.maximum();
    EXPECT_GE(klein, 2);
    EXPECT_EQ(druck.reportWorks().CurrentPage(), 1);
    zaehler.setValue(2);
    EXPECT_EQ(druck.reportWorks().CurrentPage(), 2);
    klick(kind<QPushButton>(u"SpeedButton3"_s, &druck)); // "große Schrift"
    // The larger font fits fewer rows on a page, so the page count, which is the maximum of the
    // spin box, must grow.
    EXPECT_GT(zaehler.maximum(), klein);
    EXPECT_EQ(kind<QPushButton>(u"Button1"_s, &druck).toolTip(), u"PDF"_s);
    klick(kind<QPushButton>(u"Button1"_s, &druck));
    EXPECT_EQ(drucker.printer.sheets, zaehler.maximum());
    const QString text = seitentext(drucker.printer.outputFile);
    EXPECT_TRUE(text.contains(u"Kontenliste"_s));
    EXPECT_TRUE(text.contains(u"***Gesamt"_s));
    // Printing switches the destination only for its duration; afterwards the window must be back
    // on its preview.
    EXPECT_EQ(druck.reportWorks().Destination(), report::dPreview);
}

} // namespace
} // namespace zelto::accounts
