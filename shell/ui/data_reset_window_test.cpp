#include "shell/ui/data_reset_dialog.h"

#include "core/datamodule/journal_row.h"
#include "core/datamodule/ledger_test_fixture.h"
#include "core/ui/radio_group.h"
#include "platform/testing/test_seams.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;

class DataResetWindowTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Vkto, Isvkto, Bezeichnung) VALUES"
                             u" (880, 1, 0, 0, 'Kapital')"_s);
        refresh();
        buche({.datum = tag(2024, 3, 1), .soll = 1000, .haben = 8400, .netto = 300});
        buche({.datum = tag(2025, 2, 1), .soll = 1000, .haben = 8400, .netto = 50});
        refresh();
        dialog = std::make_unique<TD_S2>([](double) { return 880; });
        dialog->show();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        dialog.reset();
        LedgerFixture::TearDown();
    }

    coreui::RadioGroup &gruppe(const QString &name)
    {
        return *dialog->findChild<coreui::RadioGroup *>(name);
    }
    QLineEdit &feld(const QString &name) { return *dialog->findChild<QLineEdit *>(name); }
    void waehlen(const QString &name, int i) { gruppe(name).button(i)->click(); }
    void durchfuehren()
    {
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"Durchfuehren"_s), Qt::LeftButton);
    }

    std::unique_ptr<TD_S2> dialog;
    const QString frage = u"Der Datareset löscht die gewählten Buchungen endgültig und kann nicht"
                          u" rückgängig gemacht werden. Soll er jetzt durchgeführt werden?"_s;
};

TEST_F(DataResetWindowTest, TheOpeningValueChoicesFollowTheJournalChoice)
{
    EXPECT_EQ(gruppe(u"Journal"_s).itemIndex(), 1);
    EXPECT_EQ(gruppe(u"Konten"_s).itemIndex(), 1);
    EXPECT_FALSE(gruppe(u"Konten"_s).button(0)->isEnabled());
    EXPECT_FALSE(gruppe(u"Konten"_s).button(2)->isEnabled());
    waehlen(u"Journal"_s, 0);
    EXPECT_TRUE(gruppe(u"Konten"_s).button(0)->isEnabled());
    EXPECT_TRUE(gruppe(u"Konten"_s).button(2)->isEnabled());
    waehlen(u"Konten"_s, 2);
    EXPECT_TRUE(feld(u"SaldoDatum"_s).isVisible());
    waehlen(u"Journal"_s, 1);
    EXPECT_FALSE(gruppe(u"Konten"_s).button(0)->isEnabled());
    EXPECT_FALSE(gruppe(u"Konten"_s).button(2)->isEnabled());
    EXPECT_EQ(gruppe(u"Konten"_s).itemIndex(), 1);
    EXPECT_FALSE(feld(u"SaldoDatum"_s).isVisible());
    EXPECT_TRUE(feld(u"AbDatum"_s).isVisible());
    EXPECT_FALSE(feld(u"BisDatum"_s).isVisible());
}

TEST_F(DataResetWindowTest, TheTwoDatesMirrorEachOtherAndACommaBecomesAPoint)
{
    waehlen(u"Journal"_s, 3);
    QLineEdit &bis = feld(u"BisDatum"_s);
    bis.selectAll();
    QTest::keyClicks(&bis, u"31,12,2024"_s);
    EXPECT_EQ(bis.text(), u"31.12.2024"_s);
    EXPECT_EQ(feld(u"SaldoDatum"_s).text(), u"31.12.2024"_s);
    feld(u"SaldoDatum"_s).setText(u"30.06.2024"_s);
    EXPECT_EQ(bis.text(), u"30.06.2024"_s);
}

TEST_F(DataResetWindowTest, AnInvalidDateChangesNothing)
{
    waehlen(u"Journal"_s, 3);
    feld(u"BisDatum"_s).setText(u"32.13.2024"_s);
    durchfuehren();
    EXPECT_EQ(testing::scriptedDialogs().messageTexts(),
              QStringList{u"32.13.2024 ist keine gültige Datumsangabe!"_s});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(zeilen(u"SELECT COUNT(*) FROM J"_s), QStringList{u"2"_s});
}

TEST_F(DataResetWindowTest, UpToADayWithTheBalancesOfThatDay)
{
    waehlen(u"Journal"_s, 3);
    feld(u"BisDatum"_s).setText(u"31.12.2024"_s);
    waehlen(u"Konten"_s, 2);
    testing::scriptedDialogs().answer(ui::Button::Yes);
    durchfuehren();
    EXPECT_EQ(testing::scriptedDialogs().messageTexts(), QStringList{frage})
        << testing::scriptedDialogs().messageTexts().join(u" | "_s).toStdString();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(zeilen(u"SELECT Zaehler FROM J"_s), QStringList{u"2"_s});
    EXPECT_EQ(zeilen(u"SELECT Ebwert, Saldo FROM K WHERE Ktonr = 1000"_s),
              QStringList{u"300.00|350.00"_s});
    EXPECT_EQ(zeilen(u"SELECT Ebwert, Saldo FROM K WHERE Ktonr = 8400"_s),
              QStringList{u"0.00|-50.00"_s});
    EXPECT_EQ(zeilen(u"SELECT Ebwert FROM K WHERE Ktonr = 880"_s), QStringList{u"-300.00"_s});
}

// The run cannot be undone: it asks once, "Nein" is offered first and changes nothing.
TEST_F(DataResetWindowTest, TheRunAsksOnceAndNoChangesNothing)
{
    waehlen(u"Journal"_s, 0);
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation, frage, ui::Button::No);
    durchfuehren();
    EXPECT_EQ(testing::scriptedDialogs().shown().size(), 1);
    EXPECT_EQ(testing::scriptedDialogs().shown().first().defaultButton, ui::Button::No);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(zeilen(u"SELECT COUNT(*) FROM J"_s), QStringList{u"2"_s});
}

// Deleting from the closing's date on removes the closing of 2024: the fiscal year is 2024 again,
// and the bookkeeper is told so.
TEST_F(DataResetWindowTest, RemovingAClosingSaysWhereTheFiscalYearStartsAgain)
{
    buche({.datum = tag(2024, 12, 31),
           .soll = 8400,
           .haben = 9999,
           .netto = 300,
           .art = datamodule::art::abschluss,
           .beleg = u"2024_1"_s});
    module->setwjstart(tag(2025, 1, 1));
    waehlen(u"Journal"_s, 1);
    feld(u"AbDatum"_s).setText(u"31.12.2024"_s);
    testing::scriptedDialogs().answer(ui::Button::Yes);
    durchfuehren();
    EXPECT_EQ(testing::scriptedDialogs().messageTexts(),
              (QStringList{frage, u"Mit den Buchungen wurde ein Jahresabschluss entfernt. Das"
                                  u" Wirtschaftsjahr beginnt wieder am 01.01.2024."_s}));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(module->getwjstart(), tag(2024, 1, 1));
    EXPECT_EQ(zeilen(u"SELECT Zaehler FROM J"_s), QStringList{u"1"_s});
}

} // namespace
} // namespace zelto::shell
