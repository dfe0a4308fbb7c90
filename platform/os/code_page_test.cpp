#include "platform/os/code_page.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::os;

namespace {

TEST(CodePageTest, Windows1252RoundTripWithEuro)
{
    const QString text = u"Größe 12,50 €"_s;
    const QByteArray bytes = QByteArray::fromHex("4772F6DF652031322C35302080");

    EXPECT_EQ(toWindows1252(text).toHex(' '), bytes.toHex(' '));
    EXPECT_EQ(fromWindows1252(bytes), text);
}

TEST(CodePageTest, ConversionTable)
{
    const struct {
        const char *name;
        CodePage codePage;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"1252 umlauts", CodePage::windows1252(), u"ÄÖÜäöüß"_s,
         QByteArray::fromHex("C4D6DCE4F6FCDF")},
        {"850 umlauts", CodePage::cp850(), u"Größe Ä"_s, QByteArray::fromHex("477294E165208E")},
        {"850 box drawing", CodePage::cp850(), u"╔═╗"_s, QByteArray::fromHex("C9CDBB")},
        {"plain ASCII", CodePage::cp850(), u"Konto 1200"_s, "Konto 1200"},
        {"empty", CodePage::windows1252(), QString(), QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.codePage.fromUnicode(c.text).toHex(' '), c.bytes.toHex(' '));
        EXPECT_EQ(c.codePage.toUnicode(c.bytes), c.text);
    }
}

TEST(CodePageTest, CharactersACodePageCannotHoldBecomeQuestionMarks)
{
    const struct {
        const char *name;
        CodePage codePage;
        QString text;
        QByteArray expected;
    } cases[] = {
        {"euro in CP850", CodePage::cp850(), u"5 €"_s, "5 ?"},
        {"greek in 1252", CodePage::windows1252(), u"Ωmega"_s, "?mega"},
        {"outside the BMP is one character", CodePage::windows1252(), u"a😀b"_s, "a?b"},
        {"lone surrogate", CodePage::windows1252(), QString(QChar(0xD800)) + u"x"_s, "?x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.codePage.fromUnicode(c.text), c.expected);
    }
}

TEST(CodePageTest, UndefinedBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(fromWindows1252(QByteArray::fromHex("41814290")), u"A\uFFFDB\uFFFD"_s);
    // Every byte is defined in CP850.
    EXPECT_EQ(CodePage::cp850().toUnicode(QByteArray::fromHex("81")), u"ü"_s);
}

TEST(CodePageTest, ByName)
{
    ASSERT_TRUE(CodePage::byName(u"ISO-8859-15"_s).has_value());
    EXPECT_EQ(CodePage::byName(u"ISO-8859-15"_s)->fromUnicode(u"€"_s), QByteArray("\xA4"));
    EXPECT_TRUE(CodePage::byName(u"CP437"_s).has_value());
    EXPECT_FALSE(CodePage::byName(u"KEINE-CODESEITE"_s).has_value());
    EXPECT_FALSE(CodePage::byName(QString()).has_value());
}

} // namespace
