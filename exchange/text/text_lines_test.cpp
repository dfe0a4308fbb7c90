/*
 * Checks splitting, separator detection, reading and writing on literal lines, without a file or
 * database. The round trip ties writer and reader together: what one encloses and doubles, the
 * other must undo.
 */
#include "exchange/text/text_lines.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {
namespace {

TEST(TextLines, ColumnsRespectQuotedStretchesAndIgnoreATrailingSeparator)
{
    // The expected columns keep their quotes, because splitting just cuts; removing them is left
    // to the reading of a value.
    const struct {
        QString zeile;
        QStringList spalten;
    } faelle[] = {
        {u"a;b;c"_s, {u"a"_s, u"b"_s, u"c"_s}},
        {u"a;b;c;"_s, {u"a"_s, u"b"_s, u"c"_s}},
        {u"a;;c"_s, {u"a"_s, u""_s, u"c"_s}},
        {u"\"Meier; Hans\";b;c"_s, {u"\"Meier; Hans\""_s, u"b"_s, u"c"_s}},
        {u"'x;y';z"_s, {u"'x;y'"_s, u"z"_s}},
        {u""_s, {}},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(spalten(f.zeile, u";"_s), f.spalten) << f.zeile.toStdString();
}

TEST(TextLines, SeparatorIsFoundFromFourOnward)
{
    QString zuletzt;
    // Three semicolons fall one short, so the whole list is tried and its last entry is reported.
    EXPECT_EQ(trennzeichenErkennen(u"a;b;c;d"_s, u"\t"_s, &zuletzt), std::nullopt);
    EXPECT_EQ(zuletzt, u"|"_s);
    EXPECT_EQ(trennzeichenErkennen(u"a;b;c;d;e"_s, u"\t"_s), u";"_s);
    EXPECT_EQ(trennzeichenErkennen(u"a\tb\tc\td\te"_s, u"\t"_s), u"\t"_s);
    // Separators inside quotes do not count.
    EXPECT_EQ(trennzeichenErkennen(u"\"a;b;c;d;e\"|1|2|3|4"_s, u"\t"_s), u"|"_s);
}

TEST(TextLines, ColumnValueLosesItsEnclosingQuotesOnly)
{
    // The double quotes make the apostrophe in the fourth column plain text. The two separators at
    // the end give an empty fifth column and no sixth, so 5 reads an existing empty value and 9
    // lies beyond the line.
    const QString zeile = u"\"Meier; Hans\";x\"y\"z;\"sagt \"\"hallo\"\"\";l'été;;"_s;
    EXPECT_EQ(spaltenwert(1, zeile, u";"_s), u"Meier; Hans"_s);
    // Quotes that do not enclose the value are part of it: nothing is cut off.
    EXPECT_EQ(spaltenwert(2, zeile, u";"_s), u"x\"y\"z"_s);
    EXPECT_EQ(spaltenwert(3, zeile, u";"_s), u"sagt \"hallo\""_s);
    EXPECT_EQ(spaltenwert(4, zeile, u";"_s), u"l'été"_s);
    EXPECT_EQ(spaltenwert(5, zeile, u";"_s), QString());
    EXPECT_EQ(spaltenwert(9, zeile, u";"_s), QString());
    EXPECT_EQ(spaltenwert(0, zeile, u";"_s), QString());
}

TEST(TextLines, TextValuesComeBackUnchangedFromEveryWriterSetting)
{
    // None of these texts has outer blanks or line breaks, since the writer does not preserve
    // those.
    const QStringList texte = {
        u"Miete; Juni"_s, u"Zoll \"A\" für l'été"_s, u"'"_s, u"schlicht"_s, u"Tab\tda"_s, u""_s};
    // With a blank as separator, ordinary text such as the first entry must be enclosed even when
    // no delimiter is asked for.
    for (const QString &trenner : {u";"_s, u"\t"_s, u" "_s}) {
        for (const bool begrenzer : {false, true}) {
            QStringList werte;
            for (const QString &t : texte)
                werte << textwert(t, trenner, begrenzer);
            // The closing 42 follows the empty text and shows that no value before it has shifted
            // the columns.
            const QString zeile = werte.join(trenner) + trenner + u"42"_s;
            for (qsizetype i = 0; i < texte.size(); ++i)
                EXPECT_EQ(spaltenwert(int(i) + 1, zeile, trenner), texte[i])
                    << zeile.toStdString() << " " << i;
            EXPECT_EQ(spaltenwert(int(texte.size()) + 1, zeile, trenner), u"42"_s)
                << zeile.toStdString();
        }
    }
}

TEST(TextLines, WriterDoublesTheDelimiterAndFlattensLineBreaks)
{
    // The outer blanks go before the quotes are added, and the inner quotes are doubled.
    EXPECT_EQ(textwert(u" Miete \"Juni\" "_s, u";"_s, true), u"\"Miete \"\"Juni\"\"\""_s);
    EXPECT_EQ(textwert(u"Miete\r\nJuni"_s, u";"_s, false), u"Miete Juni"_s);
    EXPECT_EQ(textwert(u"Miete; Juni"_s, u";"_s, false), u"\"Miete; Juni\""_s);
    EXPECT_EQ(textwert(u"Miete Juni"_s, u";"_s, false), u"Miete Juni"_s);
}

} // namespace
} // namespace zelto::exchange
