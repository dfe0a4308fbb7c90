#include "shell/ui/main_window_test_support.h"

#include "platform/testing/test_seams.h"
#include "shell/close_codes.h"

namespace zelto::shell {
namespace {

using S = JournalGridModel;

const QString verwerfen =
    u"Die Buchung in der Eingabezeile ist noch nicht gespeichert. Wollen Sie sie verwerfen?"_s;

class MainWindowClosingTest : public MainWindowTest {
protected:
    // A row the booking rules refuse: an imputed account against a normal one.
    void verweigerteZeileTippen()
    {
        aufSpalte(S::Soll);
        tippen(u"4990"_s);
        taste(Qt::Key_Return);
        tippen(u"1200"_s);
        taste(Qt::Key_Return);
        tippen(u"100"_s);
        taste(Qt::Key_Return);
        while (aktuelleSpalte() != S::Kommentar)
            taste(Qt::Key_Return);
        taste(Qt::Key_Return);
        ASSERT_TRUE(testing::scriptedDialogs().messageTexts().last().startsWith(
            u"Falsches Gegenkonto zu einem Konto mit kalkulatorischer Funktion."_s));
        ASSERT_EQ(J().state(), db::DataSetState::Insert);
    }
};

// A refused row is not dropped by an Escape that closes the window: the question comes, "Nein"
// keeps the window and the row, "Ja" lets both go.
TEST_F(MainWindowClosingTest, ClosingWithARefusedRowAsksAndNoKeepsTheRow)
{
    zeigen();
    verweigerteZeileTippen();

    testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation, verwerfen,
                                             ui::Button::No);
    grid().setFocus();
    taste(Qt::Key_Escape);
    testing::scriptedDialogs().verifyAllAnswersUsed();
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(J().state(), db::DataSetState::Insert);
    EXPECT_EQ(J().fieldByName(u"Soll"_s).asInteger(), 4990);
    EXPECT_EQ(J().fieldByName(u"Haben"_s).asInteger(), 1200);

    testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation, verwerfen,
                                             ui::Button::Yes);
    fenster->close();
    pumpen();
    testing::scriptedDialogs().verifyAllAnswersUsed();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(), 0);
}

// A new row nobody typed into, and a view-only opening, close without the question.
TEST_F(MainWindowClosingTest, AnUntouchedRowOrAViewOnlyOpeningClosesWithoutAsking)
{
    zeigen();
    ASSERT_EQ(J().state(), db::DataSetState::Insert);
    fenster->close();
    pumpen();
    EXPECT_FALSE(fenster->isVisible());

    zeigen(TD_A1::TagBrutto | TD_A1::TagUSt, codeAnsehen);
    J().fieldByName(u"Kommentar"_s).setAsString(u"nur angesehen"_s);
    fenster->close();
    pumpen();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty());
}

} // namespace
} // namespace zelto::shell
