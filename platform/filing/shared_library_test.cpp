#include "platform/filing/shared_library.h"

#include <QFile>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace zelto::filing {
using namespace Qt::Literals::StringLiterals;

namespace {

// The probe is copied into the test's own folder, so "released" can be checked on a path that
// nothing else in the process has loaded.
QString probeCopy()
{
    const QString path = qEnvironmentVariable("ZELTO_HOME") + u"/libprobe.so"_s;
    QFile::copy(QString::fromUtf8(ZELTO_FILING_PROBE), path);
    return path;
}

bool isResident(const QString &path)
{
    void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    ::dlclose(handle);
    return true;
}

TEST(SharedLibrary, FindsExportedFunctionsByNameAndReleasesTheLibrary)
{
    const QString path = probeCopy();
    SharedLibrary library;
    ASSERT_TRUE(library.load(path)) << library.errorString().toStdString();
    EXPECT_TRUE(library.isLoaded());
    EXPECT_TRUE(isResident(path));

    auto answer = reinterpret_cast<int (*)()>(library.resolve("zeltoProbeAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(library.resolve("zeltoProbeHidden"), nullptr);
    EXPECT_EQ(library.resolve("EricVersion"), nullptr);

    library.unload();
    EXPECT_FALSE(library.isLoaded());
    EXPECT_EQ(library.resolve("zeltoProbeAnswer"), nullptr);
    EXPECT_FALSE(isResident(path));
}

TEST(SharedLibrary, RefusesFilesThatAreNoLoadableLibrary)
{
    const QString home = qEnvironmentVariable("ZELTO_HOME");
    QFile garbage(home + u"/libgarbage.so"_s);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("this is not an ELF file");
    garbage.close();

    struct Case {
        const char *name;
        QString path;
    } cases[] = {
        {"missing file", home + u"/libmissing.so"_s},
        {"not a library", garbage.fileName()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SharedLibrary library;
        EXPECT_FALSE(library.load(c.path));
        EXPECT_FALSE(library.isLoaded());
        EXPECT_FALSE(library.errorString().isEmpty());
        EXPECT_EQ(library.resolve("zeltoProbeAnswer"), nullptr);
    }
}

TEST(SharedLibrary, LoadingAgainReleasesTheFormerLibrary)
{
    const QString first = probeCopy();
    const QString second = qEnvironmentVariable("ZELTO_HOME") + u"/libprobe2.so"_s;
    ASSERT_TRUE(QFile::copy(first, second));
    SharedLibrary library;
    ASSERT_TRUE(library.load(first));
    ASSERT_TRUE(library.load(second));
    EXPECT_FALSE(isResident(first));
    EXPECT_TRUE(isResident(second));
}

} // namespace
} // namespace zelto::filing
