/*
 * Runs the registered Trevo menu handler with a fake net client in place of the server. The
 * fixture sets link mode 2 with host, port and business and registers the handler on its own link.
 * The tests fill the fake's folder or leave it out, call `abholen`, then check the messages, the
 * error log and the rows in `J`.
 */
#include "shell/ui/trevo_menu.h"

#include "core/datamodule/booking_test_support.h"
#include "core/routines/dates.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/message_list_window.h"
#include "platform/db/database.h"
#include "platform/net/testing/fake_net_client.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "shell/trevo_link.h"

#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

// The key under which the fake holds the batch files; it has to match the folder the link asks
// for, with business 42 written as 00042.
const QString ordner = u"/TRV00042\\Buchungen"_s;

class TrevoMenuTest : public datamodule::BookingTest {
protected:
    void SetUp() override
    {
        BookingTest::SetUp();
        module->setwjstart(routines::sicheresdatum(2025, 1, 1));
        module->setusetrevo(2);
        module->setTrevohost(u"trevo.example"_s);
        module->setTrevohttpport(u"8443"_s);
        module->setTrevokorrmandant(u"42"_s);
        netz.antworten[u"/dataport"_s] = u"2121"_s;
        link = std::make_unique<TrevoLink>(netz);
        // A no-op wait, so no test spends real time on it.
        link->warten = [](int) {};
        registerTrevoMenu(*link);
    }
    void TearDown() override
    {
        // The handler was registered on `link`, so it goes before the link does.
        coreui::unregisterMenuHandler(coreui::menu::BuchungenabholenTrevo1);
        link.reset();
        BookingTest::TearDown();
    }
    void abholen()
    {
        QWidget hauptfenster;
        coreui::menuHandler(coreui::menu::BuchungenabholenTrevo1)(hauptfenster);
    }
    // Closes the error log when it comes, keeping its caption and lines.
    void protokollAbfangen()
    {
        // Has to be armed before `abholen`, which opens the log as a modal dialog; the lines are
        // copied out while the dialog still exists.
        zelto::testing::erwarteModalen<coreui::TD_X5>([this](coreui::TD_X5 &log) {
            titel = log.windowTitle();
            for (int i = 0; i < log.ListBox1->count(); ++i)
                protokoll << log.ListBox1->item(i)->text();
            log.reject();
        });
    }
    int zeilen() { return module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(); }
    QStringList meldungen() { return zelto::testing::scriptedDialogs().messageTexts(); }

    net::FakeNetClient netz;
    std::unique_ptr<TrevoLink> link;
    QString titel;
    QStringList protokoll;
};

TEST_F(TrevoMenuTest, ABatchOfValidLinesIsReportedRead)
{
    netz.ordner[ordner] = {{u"AB1.txt"_s, "01.03.2025;1;1200;4500;10,00;0;;Porto;;\r\n"}};
    abholen();
    EXPECT_EQ(meldungen(), QStringList{u"Die Buchungen wurden eingelesen."_s});
    EXPECT_EQ(zeilen(), 1);
}

TEST_F(TrevoMenuTest, RefusedLinesAreShownInTheProtocolAndEmptyBatchesNamed)
{
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Isvkto) VALUES (1400, 1, 3)"_s);
    // The row went in by SQL, past the table object `K`, which therefore has to be read again.
    module->K.refresh();
    // The first line of AB1 is booked; the one on account 1400 and the one with abc as account go
    // to the log. AB2 has no content.
    netz.ordner[ordner] = {{u"AB1.txt"_s, "01.03.2025;1;1200;4500;10,00;0;;Porto;;\r\n"
                                          "01.03.2025;2;1400;4500;10,00;0;;Sammel;;\r\n"
                                          "01.03.2025;3;abc;4500;10,00;0;;falsch;;\r\n"},
                           {u"AB2.txt"_s, {}}};
    protokollAbfangen();
    abholen();
    EXPECT_EQ(titel, u"Protokoll zurückgewiesener Buchungen aus Trevo Übernahme"_s);
    ASSERT_EQ(protokoll.size(), 2);
    EXPECT_TRUE(protokoll[0].startsWith(u"01.03.2025;2;1400;"_s));
    EXPECT_TRUE(protokoll[1].startsWith(u"01.03.2025;3;abc;"_s));
    EXPECT_EQ(zeilen(), 1);
    EXPECT_TRUE(meldungen().contains(u"Der Buchungsstapel 2 von Trevo war leer."_s))
        << meldungen().join(u" | "_s).toStdString();
    // The empty batch counts too: the number ends at 2, not at 1.
    EXPECT_EQ(module->getTrevopn(), 2);
}

TEST_F(TrevoMenuTest, NoBusinessAndAMissingFolderAreErrorBoxes)
{
    module->setTrevokorrmandant(u"x"_s);
    abholen();
    EXPECT_EQ(meldungen(), QStringList{u"Es ist kein korrespondierer Trevo Betrieb benannt"_s});
    // The business is checked before any request goes out.
    EXPECT_TRUE(netz.anfragen.isEmpty());

    module->setTrevokorrmandant(u"42"_s);
    abholen();
    // The texts add up over both fetches, so the second error is at index 1.
    ASSERT_EQ(meldungen().size(), 2);
    EXPECT_TRUE(meldungen()[1].contains(ordner)) << meldungen()[1].toStdString();
}

} // namespace
} // namespace zelto::shell
