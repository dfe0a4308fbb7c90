// The calculator `TD_R1`: its keys, tape and memory, and the hand-back of its result.
#include "shell/ui/calculator.h"

#include "platform/testing/test_seams.h"

#include <QPushButton>
#include <QTest>
#include <cctype>
#include <gtest/gtest.h>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;

// Receives the result message.
class Empfaenger : public QObject, public ui::WindowMessageReceiver {
public:
    // Only the id is recorded, in order of arrival, so comparing the whole list also shows that
    // the message came exactly once.
    void windowMessage(const ui::WindowMessage &message) override { ids << message.id; }
    QList<int> ids;
};

// gtest builds a new fixture for each test, so memory, tape and pending operation start out empty
// every time.
class CalculatorTest : public ::testing::Test {
protected:
    // Keys as typed: "÷" is "/", "E" Enter, "B" Backspace; everything else as written.
    void tippen(const QString &tasten)
    {
        // Characters go one at a time because E and B stand for control keys here; typed as
        // letters the calculator would ignore them.
        for (const QChar t : tasten) {
            if (t == u'E')
                QTest::keyClick(&rechner, Qt::Key_Return);
            else if (t == u'B')
                QTest::keyClick(&rechner, Qt::Key_Backspace);
            else
                QTest::keyClicks(&rechner, QString(t));
        }
    }
    TD_R1 rechner;
};

// `was` also becomes the test's name, so two cases must still differ once their punctuation is
// replaced.
struct Fall {
    const char *was;
    QString tasten;
    QString eingabe;
    QString ergebnis;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of `Fall`.
void PrintTo(const Fall &f, std::ostream *os)
{
    *os << f.was;
}

class CalculatorKeysTest : public CalculatorTest, public ::testing::WithParamInterface<Fall> {};

TEST_P(CalculatorKeysTest, GivesEntryAndResult)
{
    const Fall &f = GetParam();
    tippen(f.tasten);
    EXPECT_EQ(rechner.eingabetext(), f.eingabe);
    EXPECT_EQ(rechner.ergebniszeile(), f.ergebnis);
    // Whatever was typed, no message was shown.
    EXPECT_TRUE(testing::scriptedDialogs().shown().isEmpty());
}

// In "200+19%" the percentage key turns the entry into 200 * 19 / 100 = 38 and leaves the result
// at 200; only "=" adds it, giving 238. "10-4V=" subtracts -4, hence 14. "9+5B2=" drops the 5 but
// keeps the pending plus, hence 11. In "2+3=1" the 1 is appended to the entry 5, while the result
// stays 5 until the next operation.
INSTANTIATE_TEST_SUITE_P(
    Faelle, CalculatorKeysTest,
    ::testing::Values(Fall{"percentage of the result", u"200+19%"_s, u"38"_s, u"200,00"_s},
                      Fall{"percentage added", u"200+19%="_s, u"238"_s, u"238,00"_s},
                      Fall{"Enter is equals", u"200+19%E"_s, u"238"_s, u"238,00"_s},
                      Fall{"division by 0 clears", u"7/0="_s, u""_s, u"0,00"_s},
                      Fall{"a second comma changes nothing", u"1,5,2"_s, u"1,52"_s, u"0,00"_s},
                      Fall{"a comma starts with 0", u",5+1="_s, u"1,5"_s, u"1,50"_s},
                      Fall{"multiply by x or *", u"3x4*2="_s, u"24"_s, u"24,00"_s},
                      Fall{"subtract and sign", u"10-4V="_s, u"14"_s, u"14,00"_s},
                      Fall{"CE clears the entry", u"9+5B2="_s, u"11"_s, u"11,00"_s},
                      Fall{"C clears all", u"9+5C"_s, u""_s, u"0,00"_s},
                      Fall{"a digit after % starts afresh", u"50+10%3"_s, u""_s, u"0,00"_s},
                      Fall{"digits after = go on the result", u"2+3=1"_s, u"51"_s, u"5,00"_s},
                      Fall{"lower-case letters count", u"3x4c"_s, u""_s, u"0,00"_s}),
    [](const ::testing::TestParamInfo<Fall> &info) {
        // gtest accepts only letters, digits and underscores in a name. The cast matters because
        // `isalnum` is undefined for negative `char` values.
        std::string name;
        for (const char *c = info.param.was; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// "M" then "+" adds the result to the memory; "+" alone adds the next entry to the result.
TEST_F(CalculatorTest, MemoryTakesTheResultAfterM)
{
    tippen(u"12+3="_s);
    tippen(u"M+"_s);
    EXPECT_EQ(rechner.speicherzeile(), u"M: 15,00"_s);
    EXPECT_EQ(rechner.ergebniszeile(), u"15,00"_s);
    // The plus after M has used up the prefix, so this one is an ordinary addition: 15 + 5 = 20.
    // M- then takes 20 from the stored 15, leaving -5.
    tippen(u"+5="_s);
    EXPECT_EQ(rechner.ergebniszeile(), u"20,00"_s);
    tippen(u"M-"_s);
    EXPECT_EQ(rechner.speicherzeile(), u"M: -5,00"_s);
    // C without M before it clears the calculation but not the memory, which R then fetches as the
    // entry.
    tippen(u"CR"_s);
    EXPECT_EQ(rechner.eingabetext(), u"-5"_s);
    tippen(u"MC"_s);
    EXPECT_EQ(rechner.speicherzeile(), u"M: 0,00"_s);
}

TEST_F(CalculatorTest, AFourthTapeLinePushesTheFirstOut)
{
    tippen(u"1+2+3"_s);
    EXPECT_EQ(rechner.streifen(), (QStringList{u"1"_s, u"+2"_s, u"+3"_s}));
    tippen(u"+4"_s);
    EXPECT_EQ(rechner.streifen(), (QStringList{u"+2"_s, u"+3"_s, u"+4"_s}));
    // Both keys finish a line, so the tape scrolls twice. The minus is stored as a soft hyphen,
    // and 1+2+3+4-1 gives the 9.
    tippen(u"-1="_s);
    EXPECT_EQ(rechner.streifen(), (QStringList{u"+4"_s, u"\u00AD1"_s, u"=9"_s}));
}

TEST_F(CalculatorTest, OkHandsTheResultToACallerThatIsStillThere)
{
    Empfaenger empfaenger;
    rechner.updatebereich(&empfaenger, 100);
    EXPECT_EQ(rechner.eingabetext(), u"100"_s);
    EXPECT_EQ(rechner.ergebniszeile(), u"100,00"_s);
    rechner.show();
    ASSERT_TRUE(rechner.okButton()->isEnabled());
    tippen(u"+19%="_s);
    rechner.okButton()->click();
    // The result message is posted, so the event loop has to run before the receiver is looked at.
    QCoreApplication::processEvents();
    EXPECT_EQ(empfaenger.ids, QList<int>{TD_R1::WM_RECHNERERGEBNIS});
    EXPECT_DOUBLE_EQ(rechner.aktuellergebnis, 119);
    EXPECT_FALSE(rechner.isVisible());

    // A caller that has gone receives nothing, and OK is not offered.
    auto weg = std::make_unique<Empfaenger>();
    // The caller is alive here, so OK gets enabled; the show event after its deletion checks the
    // guarded pointer again and disables it.
    rechner.updatebereich(weg.get(), 5);
    weg.reset();
    rechner.show();
    EXPECT_FALSE(rechner.okButton()->isEnabled());
}

TEST_F(CalculatorTest, WithoutACallerOkIsDisabledAndEscapeCloses)
{
    rechner.updatebereich(nullptr, 0);
    EXPECT_EQ(rechner.eingabetext(), u"0"_s);
    // The starting 0 gives way to the 2, so the entry reads 25 and not 025.
    tippen(u"25"_s);
    EXPECT_EQ(rechner.eingabetext(), u"25"_s);
    rechner.show();
    EXPECT_FALSE(rechner.okButton()->isEnabled());
    QTest::keyClick(&rechner, Qt::Key_Escape);
    EXPECT_FALSE(rechner.isVisible());
}

} // namespace
} // namespace zelto::shell
