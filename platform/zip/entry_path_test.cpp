#include "platform/zip/entry_path.h"

#include <gtest/gtest.h>

namespace zelto::zip {
using namespace Qt::Literals::StringLiterals;

namespace {

TEST(EntryPath, AcceptsRelativeNamesAndRefusesEscapes)
{
    struct Case {
        const char *name;
        QString entry;
        std::optional<QString> expected;
    } cases[] = {
        {"plain file", u"libericapi.so"_s, u"libericapi.so"_s},
        {"sub-folder", u"plugins2/libcheckUSt.so"_s, u"plugins2/libcheckUSt.so"_s},
        {"folder entry keeps its slash", u"plugins2/"_s, u"plugins2/"_s},
        {"dot parts and double slashes dropped", u"./a//b/./c"_s, u"a/b/c"_s},
        {"backslashes of a Windows packer", uR"(plugins2\check.so)"_s, u"plugins2/check.so"_s},
        {"two dots inside a name are harmless", u"a..b/c..d"_s, u"a..b/c..d"_s},
        {"colon later in the name", u"a/b:c"_s, u"a/b:c"_s},
        {"parent", u"../x"_s, std::nullopt},
        {"parent after a folder", u"a/../../x"_s, std::nullopt},
        {"parent inside that would stay inside", u"a/../x"_s, std::nullopt},
        {"parent with backslashes", uR"(a\..\..\x)"_s, std::nullopt},
        {"absolute", u"/etc/passwd"_s, std::nullopt},
        {"absolute with backslash", uR"(\etc\passwd)"_s, std::nullopt},
        {"drive", u"C:/Windows/x.dll"_s, std::nullopt},
        {"drive-relative", u"C:x.dll"_s, std::nullopt},
        {"empty", u""_s, std::nullopt},
        {"only a dot", u"./"_s, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(safeEntryPath(c.entry), c.expected);
    }
}

TEST(EntryPath, LinkTargetsMustStayBelowTheLink)
{
    struct Case {
        QString target;
        bool safe;
    } cases[] = {
        {u"libericapi.so.41"_s, true},
        {u"sub/lib.so"_s, true},
        {u"."_s, false},
        {u".."_s, false},
        {u"../x"_s, false},
        {u"sub/../../x"_s, false},
        {u"/tmp"_s, false},
        {u"C:/Windows"_s, false},
        {u""_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        EXPECT_EQ(isSafeLinkTarget(c.target), c.safe);
    }
}

} // namespace
} // namespace zelto::zip
