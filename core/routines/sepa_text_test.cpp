#include "core/routines/sepa_text.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::routines;

namespace {

bool onlySepaCharacters(const QString &text)
{
    static const QString allowed = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                   u"0123456789/-?:().,'+ "_s;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return allowed.contains(c); });
}

TEST(SepaText, Transliteration)
{
    struct Case {
        const char *name;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {"umlauts and sharp s", u"Müller Ärger Öl Größe"_s, u"Mueller Aerger Oel Groesse"_s},
        {"ampersand and dollar", u"A & B $"_s, u"A u. B USD"_s},
        {"euro and paragraph", u"100 € § 3"_s, u"100 EUR Paragr. 3"_s},
        {"brackets", u"<a> {b} [c]"_s, u"(a) (b) (c)"_s},
        {"quotes and exclamation", u"\"Hallo!\""_s, u"'Hallo.'"_s},
        {"accents", u"Café Ça Niño Ýves ÿ Łódź"_s, u"Cafe Ca Nino Yves y .odz"_s},
        {"eth dropped", u"AÐB"_s, u"AB"_s},
        {"set characters unchanged", u"Re 12/3-4? a:b (c). d,e 'f' +g"_s,
         u"Re 12/3-4? a:b (c). d,e 'f' +g"_s},
        {"line breaks", u"a\r\nb\tc"_s, u"a  b c"_s},
        {"others become points", u"a@b#c*d%e;f_g"_s, u"a.b.c.d.e.f.g"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString result = SepaText(c.text);
        EXPECT_EQ(result, c.expected);
        EXPECT_TRUE(onlySepaCharacters(result));
    }
}

TEST(SepaText, NothingOutsideTheSetSurvives)
{
    QString every;
    for (char16_t c = 1; c < 0x0250; ++c)
        every += QChar(c);
    every += u"€†•™😀漢"_s;
    EXPECT_TRUE(onlySepaCharacters(SepaText(every)));
}

} // namespace
