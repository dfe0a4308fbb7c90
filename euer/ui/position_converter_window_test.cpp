/*
 * Tests the dialog `TD_G9` on the books database of the statement fixture, and the menu handler
 * that opens it. The dialog tests show the window without a modal run, drive its public lists and
 * buttons, and check list texts, current rows or stored account columns. The last test goes
 * through the registered handler instead, where a watcher has to close the modal dialog.
 */
#include "euer/ui/position_converter_dialog.h"

#include "euer/position_converter.h"
#include "euer/ui/menu_registration.h"

#include "core/datamodule/client_data_module.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/db/database.h"
#include "platform/testing/modal_dialogs.h"
#include "statements/statement_test_fixture.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zelto::euer {
namespace {

using namespace Qt::Literals::StringLiterals;

// A sole trader on cash basis with three accounts on cash-basis positions: one on the study
// (523101), one on the income group (510000), one the chart does not know.
class PositionConverterTest : public statements::StatementFixture {
protected:
    void SetUp() override
    {
        StatementFixture::SetUp();
        mandant(statements::einzelunternehmen, {1800, 6300}, true);
        module->ea_new();
        db::Database &books = module->books();
        books.exec(u"UPDATE K SET Bilpos = 523101 WHERE Ktonr = 6300"_s);
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung, Bilpos) VALUES"
                   u" (4711, 2, 'Einnahmen', 510000), (7654321, 2, 'Ohne Rahmen', 523901)"_s);
        refresh();
    }

    // Returns the first row whose text begins with `anfang`, or -1, which one test uses to show
    // that an entry is absent.
    static int zeileVon(QListWidget *liste, const QString &anfang)
    {
        for (int i = 0; i < liste->count(); ++i) {
            if (liste->item(i)->text().startsWith(anfang))
                return i;
        }
        return -1;
    }

    // No current row yields an empty string, so a comparison fails with a message instead of
    // dereferencing null.
    static QString aktuell(QListWidget *liste)
    {
        return liste->currentItem() ? liste->currentItem()->text() : QString();
    }

    void waehlen(TD_G9 &fenster, const QString &konto)
    {
        // The two spaces end the number, so 4711 cannot match a longer account number that begins
        // with the same digits.
        const int zeile = zeileVon(fenster.ListBox1, konto + u"  "_s);
        // A fatal assertion returns from the function it stands in, which is why this helper is
        // void.
        ASSERT_GE(zeile, 0) << konto.toStdString();
        fenster.ListBox1->setCurrentRow(zeile);
        // Setting the row in code does not emit `itemClicked`, so the other lists are aligned by
        // hand.
        fenster.setlistboxes(fenster.ListBox1->item(zeile)->text());
    }

    int feld(int konto, const QString &name)
    {
        // A column name cannot be bound as a parameter and is spliced in; the account number is
        // bound.
        return module->books()
            .selectValue(u"SELECT "_s + name + u" FROM K WHERE Ktonr = ?"_s, QVariantList{konto})
            .toInt();
    }
};

TEST_F(PositionConverterTest, ListsShowThePreviousPositionAndTheChartsProposal)
{
    TD_G9 fenster(*module);
    // Showing the window triggers `showEvent`, which fills the lists and selects row 0 without
    // entering a modal loop.
    fenster.show();
    EXPECT_EQ(fenster.windowTitle(), u"Umstellung der BilPos für Einnahmeüberschussrechnung"_s);
    // Account 1800 of the fixture is not listed; the three rows are 6300, 4711 and 7654321.
    EXPECT_EQ(fenster.ListBox1->count(), 3);
    EXPECT_EQ(fenster.ListBox1->currentRow(), 0);
    EXPECT_EQ(fenster.ListBox4->count(), 93);
    // The last of the 93 rows is the catch-all for positions outside the old list, such as the
    // 510000 of account 4711.
    EXPECT_EQ(fenster.ListBox4->item(92)->text(), u"xxxxxxx  Andere Bilpos"_s);
    EXPECT_EQ(fenster.ListBox3->item(0)->text(), u"210111  Nicht abziehbare Aufw für Geschenke"_s);
    EXPECT_EQ(fenster.ListBox3->item(3)->text(), u"210115  Nicht abziehbare Schuldzinsen"_s);
    EXPECT_GE(zeileVon(fenster.ListBox3, u"513101  davon: Betriebseinnahmen § 19 (3)"_s), 4);
    EXPECT_EQ(zeileVon(fenster.ListBox3, u"510000"_s), -1);

    const struct {
        QString konto;
        QString bisher;
    } faelle[] = {
        {u"6300"_s, u"523101  neu: Aufwendungen für ein häusliches Arbeitszimmer inkl. AfA und"
                    u" Zinsen"_s},
        {u"4711"_s, u"xxxxxxx  Andere Bilpos"_s},
        {u"7654321"_s, u"523901  Übrige unbeschränkt abziehbare Betriebsausgaben"_s},
    };
    // The order matters: 7654321 comes last and stays selected for the checks after the loop.
    for (const auto &f : faelle) {
        waehlen(fenster, f.konto);
        EXPECT_EQ(aktuell(fenster.ListBox4), f.bisher) << f.konto.toStdString();
        EXPECT_EQ(fenster.ListBox2->currentRow(), fenster.ListBox3->currentRow());
    }
    // No chart position for the account: the first proposal.
    EXPECT_EQ(aktuell(fenster.ListBox3), u"210111  Nicht abziehbare Aufw für Geschenke"_s);
    EXPECT_EQ(aktuell(fenster.ListBox2), u"210111  Nicht abziehbare Aufw für Geschenke"_s);
    // The constructor asks for 1320 by 560; the lists' minimum widths, 4 times 250, must not push
    // the window beyond these limits.
    EXPECT_LE(fenster.width(), 1366);
    EXPECT_LE(fenster.height(), 768);
}

TEST_F(PositionConverterTest, SavingSetsAllThreePositionsAndMovesOnFromTheLastToTheFirst)
{
    {
        TD_G9 fenster(*module);
        fenster.show();
        const int letzte = fenster.ListBox1->count() - 1;
        fenster.ListBox1->setCurrentRow(letzte);
        fenster.setlistboxes(fenster.ListBox1->item(letzte)->text());
        const int konto = kontoVonEintrag(aktuell(fenster.ListBox1));
        fenster.ListBox2->setCurrentRow(zeileVon(fenster.ListBox2, u"210112"_s));
        // `click()` runs the slot before it returns, so the database can be checked at once.
        fenster.BitBtn2->click();
        for (const QString &name : {u"Aktivbilpos"_s, u"Passivbilpos"_s, u"Bilpos"_s})
            EXPECT_EQ(feld(konto, name), 210112) << name.toStdString();
        // Saving on row 2 of three moves on to (2 + 1) % 3 = 0.
        EXPECT_EQ(fenster.ListBox1->currentRow(), 0);
        EXPECT_EQ(fenster.ListBox1->count(), 3);
    }
    // Only a new dialog reads the accounts again; the one saved with 210112 has then dropped out.
    TD_G9 wieder(*module);
    wieder.show();
    EXPECT_EQ(wieder.ListBox1->count(), 2);
}

TEST_F(PositionConverterTest, ArrowsWrapAroundAndADeletedAccountIsSavedWithoutEffect)
{
    TD_G9 fenster(*module);
    fenster.show();
    fenster.UpDownLinks->click();
    EXPECT_EQ(fenster.ListBox1->currentRow(), 2);
    fenster.UpDownRechts->click();
    EXPECT_EQ(fenster.ListBox1->currentRow(), 0);

    waehlen(fenster, u"4711"_s);
    // The open dialog still shows the item for 4711, so saving meets an account that is gone and
    // must not create it again.
    module->books().exec(u"DELETE FROM K WHERE Ktonr = 4711"_s);
    refresh();
    fenster.BitBtn2->click();
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM K WHERE Ktonr = 4711"_s).toInt(),
              0);
}

TEST_F(PositionConverterTest, UmstellhilfeSetsTheCurrentLayoutAndOpensTheDialog)
{
    registerEuerMenus();
    // Starting from the old layout gives the final check its meaning: heading 510100 returns only
    // if the handler switches the layout.
    module->ea_old();
    QStringList geoeffnet;
    // The handler blocks in `exec`, so the watcher must exist beforehand; it notes the name and
    // then closes the dialog.
    const QPointer<QTimer> wache = zelto::testing::beiJedemModalen<QDialog>([&](QDialog &d) {
        geoeffnet << d.objectName();
        d.accept();
    });
    QWidget hauptfenster;
    coreui::menuHandler(coreui::menu::Umstellhilfe1)(hauptfenster);
    delete wache.data();
    // The handlers are registered outside the fixture and would otherwise stay in place for later
    // tests in the same process.
    coreui::unregisterMenuHandler(coreui::menu::AnlageEUER1);
    coreui::unregisterMenuHandler(coreui::menu::Umstellhilfe1);
    // Exactly one entry also shows that no second dialog came up during the run.
    EXPECT_EQ(geoeffnet, QStringList{u"TD_G9"_s});
    // The current layout's heading of the income subject to VAT is back.
    EXPECT_EQ(
        module->books().selectValue(u"SELECT COUNT(*) FROM BIL WHERE Bilpos = 510100"_s).toInt(),
        1);
}

} // namespace
} // namespace zelto::euer
