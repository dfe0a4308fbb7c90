/*
 * Checks the version text with a table of accepted and rejected build strings, then with the
 * version this program was built with.
 */
#include "core/datamodule/program_info.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(ProgramInfoTest, VersionTextHasFourDecimalParts)
{
    struct Case {
        const char *name;
        QString build;
        QString expected;
    };
    // Short versions are filled up with zeros, while a fifth part is an error rather than being
    // cut off.
    const Case cases[] = {
        {"three parts", u"2.3.0"_s, u"2.3.0.0"_s},
        {"four parts", u"1.12.3.7"_s, u"1.12.3.7"_s},
        {"leading zeros dropped", u"01.02"_s, u"1.2.0.0"_s},
        {"no version", QString(), u"Keine Versionsinformationen"_s},
        {"not a number", u"2.x"_s, u"Keine Versionsinformationen"_s},
        {"too many parts", u"1.2.3.4.5"_s, u"Keine Versionsinformationen"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(versionstextOf(c.build), c.expected);
    }
    // Fails when the build passes an empty or malformed version string.
    EXPECT_NE(versionstext(), u"Keine Versionsinformationen"_s);
}

} // namespace
} // namespace zelto::datamodule
