/*
 * Checks reading, writing, comparing and balancing of cost-object texts against fixed examples,
 * without a database or an open client. Reading and balancing run through tables of cases, where a
 * new case is one more row. The other two tests call the functions directly.
 */
#include "core/datamodule/cost_object_text.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// Joins the entries as "number:share", so a whole list fits into one expected string and a failed
// comparison prints readably.
QString alsText(const QList<KostenEintrag> &eintraege)
{
    QStringList teile;
    for (const KostenEintrag &e : eintraege)
        teile << u"%1:%2"_s.arg(e.nummer).arg(e.prozent);
    return teile.join(u' ');
}

TEST(CostObjectText, Reading)
{
    // The first four cases and the plain numbers cover the implied 100 %; the later ones cover
    // closed entries with and without a rest. The last has six entries, because the reader isn't
    // bound to the five rows of the dialog.
    const struct {
        QString text;
        QString arten;
        QString stellen;
    } faelle[] = {
        {u""_s, u"0:100"_s, u"0:100"_s},
        {u"A0S0"_s, u"0:100"_s, u"0:100"_s},
        {u"A12S7"_s, u"12:100"_s, u"7:100"_s},
        {u"A0(100)S0(100)"_s, u"0:100"_s, u"0:100"_s},
        {u"A3(50)7(50)S1(100)"_s, u"3:50 7:50"_s, u"1:100"_s},
        {u"A3(60)7S5"_s, u"3:60 7:40"_s, u"5:100"_s},
        // The rest of a group whose closed entries leave some goes to cost object 0.
        {u"A3(60)S5(100)"_s, u"3:60 0:40"_s, u"5:100"_s},
        {u"A1(10)2(10)3(10)4(10)5(10)6(50)S0"_s, u"1:10 2:10 3:10 4:10 5:10 6:50"_s, u"0:100"_s},
    };
    for (const auto &f : faelle) {
        // Adds the text of the case to a failure message, since the line number is the same for
        // each row of the table.
        SCOPED_TRACE(f.text.toStdString());
        const Kostenaufteilung k = kostenLesen(f.text);
        EXPECT_EQ(alsText(k.arten), f.arten);
        EXPECT_EQ(alsText(k.stellen), f.stellen);
    }
}

TEST(CostObjectText, WritingLeavesOutFurtherRowsWithoutShare)
{
    // Two rows may have the same number 0 and both are written: the share decides what is left
    // out, not the number. In the second list, number 3 is dropped for its share of "0".
    const QList<KostenZeile> arten{
        {0, u"60"_s}, {0, u"40"_s}, {0, u"0"_s}, {0, u"0"_s}, {0, u"0"_s}};
    const QList<KostenZeile> stellen{
        {0, u"100"_s}, {3, u"0"_s}, {0, u"0"_s}, {0, u"0"_s}, {0, u"0"_s}};
    EXPECT_EQ(kostentextBilden(arten, stellen), u"A0(60)0(40)S0(100)"_s);
    // The first row is written whatever its share; a share that is no number as typed.
    EXPECT_EQ(kostentextBilden({{12, u"0"_s}, {4, u"x"_s}}, {{7, u"100"_s}}),
              u"A12(0)4(x)S7(100)"_s);
}

TEST(CostObjectText, SameSplit)
{
    EXPECT_TRUE(kostengleich(u"A0S0"_s, u""_s));
    EXPECT_TRUE(kostengleich(u"A0S0"_s, u"A0(100)S0(100)"_s));
    // 7 without parentheses takes the remaining 40, the same as 7(40).
    EXPECT_TRUE(kostengleich(u"A3(60)7S5"_s, u"A3(60)7(40)S5(100)"_s));
    // Entries with the same number are not added up, so 60 and 40 on number 0 differ from 100 on
    // number 0.
    EXPECT_FALSE(kostengleich(u"A0S0"_s, u"A0(60)0(40)S0(100)"_s));
    EXPECT_FALSE(kostengleich(u"A1S0"_s, u"A0S0"_s));
}

TEST(CostObjectText, Balancing)
{
    // `was` names the case in a failure message; `vorher` and `nachher` are the five shares before
    // and after balancing. The two cases with tens both end in 60: a fifth row of 10 adds the rest
    // of 50 to its own share, while a fifth row of 0 receives the rest of 60. Where "x" or -20
    // ends the list after 30, the rest of 70 replaces that entry and the 50 behind it is cleared.
    const struct {
        const char *was;
        QStringList vorher;
        QStringList nachher;
    } faelle[] = {
        {"60 in row 1",
         {u"60"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s},
         {u"60"_s, u"40"_s, u"0"_s, u"0"_s, u"0"_s}},
        {"70 in row 2 beside 60",
         {u"60"_s, u"70"_s, u"5"_s, u"0"_s, u"0"_s},
         {u"60"_s, u"40"_s, u"0"_s, u"0"_s, u"0"_s}},
        {"five rows of 10",
         {u"10"_s, u"10"_s, u"10"_s, u"10"_s, u"10"_s},
         {u"10"_s, u"10"_s, u"10"_s, u"10"_s, u"60"_s}},
        {"four rows of 10",
         {u"10"_s, u"10"_s, u"10"_s, u"10"_s, u"0"_s},
         {u"10"_s, u"10"_s, u"10"_s, u"10"_s, u"60"_s}},
        {"more than 100 in row 1",
         {u"150"_s, u"20"_s, u"0"_s, u"0"_s, u"0"_s},
         {u"100"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}},
        {"no number ends the list",
         {u"30"_s, u"x"_s, u"50"_s, u"0"_s, u"0"_s},
         {u"30"_s, u"70"_s, u"0"_s, u"0"_s, u"0"_s}},
        {"a negative share ends the list",
         {u"30"_s, u"-20"_s, u"50"_s, u"0"_s, u"0"_s},
         {u"30"_s, u"70"_s, u"0"_s, u"0"_s, u"0"_s}},
        {"first row not positive",
         {u"0"_s, u"30"_s, u"0"_s, u"0"_s, u"0"_s},
         {u"0"_s, u"30"_s, u"0"_s, u"0"_s, u"0"_s}},
        {"balanced stays",
         {u"100"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s},
         {u"100"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(prozenteAusgleichen(f.vorher), f.nachher);
    }
}

} // namespace
} // namespace zelto::datamodule
