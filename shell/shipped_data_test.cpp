#include "shell/shipped_data.h"

#include "shell/shell_test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

using testsupport::readFile;
using testsupport::writeFile;

const QString archiv = u"ZELTODATA.ZIP"_s;
const QString bankleitzahlen = u"blz_20200420.txt"_s;

// A program folder ($ZELTO_HOME) and an installation folder beside it.
class ShippedDataTest : public ::testing::Test {
protected:
    QString program = testsupport::programFolder() + u"/home"_s;
    QString installation = testsupport::programFolder() + u"/install"_s;

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(program));
        ASSERT_TRUE(QDir().mkpath(installation));
    }
    void ship(const QByteArray &edition)
    {
        ASSERT_TRUE(writeFile(installation + u'/' + archiv, "zip " + edition));
        ASSERT_TRUE(writeFile(installation + u'/' + bankleitzahlen, "blz " + edition));
    }
    static void age(const QString &path, int days)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-days),
                                     QFileDevice::FileModificationTime));
    }
};

TEST_F(ShippedDataTest, TheFilesAreTheArchiveAndTheBankCodeFile)
{
    EXPECT_EQ(shippedFiles(), (QStringList{archiv, bankleitzahlen}));
}

TEST_F(ShippedDataTest, TheDatevListsReachTheProgramFolderAndMayBeMissing)
{
    ship("1");
    ASSERT_TRUE(writeFile(installation + u"/auto_SKR04.lst"_s, "4400\r\n5400\r\n"));
    ASSERT_TRUE(writeFile(installation + u"/sammel_SKR03.lst"_s, "1400\r\n"));
    EXPECT_EQ(optionalShippedFiles(),
              (QStringList{u"auto_SKR03.lst"_s, u"auto_SKR04.lst"_s, u"sammel_SKR03.lst"_s,
                           u"sammel_SKR04.lst"_s, u"reserviert_SKR03.lst"_s,
                           u"reserviert_SKR04.lst"_s, u"Dokumentation/zelto.pdf"_s}));
    // The other four lists are missing: no reason to stop the program.
    EXPECT_EQ(installShippedData(program, installation), QString());
    EXPECT_EQ(readFile(program + u"/auto_SKR04.lst"_s), "4400\r\n5400\r\n");
    EXPECT_EQ(readFile(program + u"/sammel_SKR03.lst"_s), "1400\r\n");
    EXPECT_FALSE(QFileInfo::exists(program + u"/auto_SKR03.lst"_s));
}

// The manual goes into the program folder's "Dokumentation", made when missing.
TEST_F(ShippedDataTest, TheManualReachesTheProgramFolder)
{
    ship("1");
    ASSERT_TRUE(QDir().mkpath(installation + u"/Dokumentation"_s));
    ASSERT_TRUE(writeFile(installation + u"/Dokumentation/zelto.pdf"_s, "%PDF-1.4 Handbuch"));
    EXPECT_EQ(installShippedData(program, installation), QString());
    EXPECT_EQ(readFile(program + u"/Dokumentation/zelto.pdf"_s), "%PDF-1.4 Handbuch");
}

TEST_F(ShippedDataTest, AnEmptyProgramFolderGetsTheInstallationsFiles)
{
    ship("1");
    EXPECT_EQ(installShippedData(program, installation), QString());
    EXPECT_EQ(readFile(program + u'/' + archiv), "zip 1");
    EXPECT_EQ(readFile(program + u'/' + bankleitzahlen), "blz 1");
    EXPECT_FALSE(QFileInfo::exists(program + u'/' + archiv + u".part"_s));
}

TEST_F(ShippedDataTest, ACurrentCopyIsKept)
{
    ship("1");
    ASSERT_EQ(installShippedData(program, installation), QString());
    const QDateTime before = QFileInfo(program + u'/' + archiv).lastModified();
    age(installation + u'/' + archiv, 1);
    EXPECT_EQ(installShippedData(program, installation), QString());
    EXPECT_EQ(QFileInfo(program + u'/' + archiv).lastModified(), before);
}

TEST_F(ShippedDataTest, AnotherEditionInTheInstallationReplacesTheCopy)
{
    struct Case {
        const char *name;
        QByteArray copy;
        int copyAgeDays;
    };
    const Case cases[] = {
        {"older copy of the same size", "zip 1", 2},
        {"copy of another size", "zip 12345", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ship("2");
        age(installation + u'/' + archiv, 1);
        ASSERT_TRUE(writeFile(program + u'/' + archiv, c.copy));
        age(program + u'/' + archiv, c.copyAgeDays);
        EXPECT_EQ(installShippedData(program, installation), QString());
        EXPECT_EQ(readFile(program + u'/' + archiv), "zip 2");
    }
}

TEST_F(ShippedDataTest, TheProgramFolderMayKeepItsCopyWithoutAnInstallation)
{
    ASSERT_TRUE(writeFile(program + u'/' + archiv, "zip 1"));
    ASSERT_TRUE(writeFile(program + u'/' + bankleitzahlen, "blz 1"));
    EXPECT_EQ(installShippedData(program, installation), QString());
    EXPECT_EQ(readFile(program + u'/' + archiv), "zip 1");
}

TEST_F(ShippedDataTest, AMissingFileIsNamedWithTheFoldersSearched)
{
    struct Case {
        const char *name;
        bool sameFolder;
        QString missing;
        QString searched;
    };
    const Case cases[] = {
        {"apart, archive missing", false, archiv,
         u"Gesucht in den Ordnern %1 und %2."_s.arg(program, installation)},
        {"apart, bank codes missing", false, bankleitzahlen,
         u"Gesucht in den Ordnern %1 und %2."_s.arg(program, installation)},
        {"one folder, archive missing", true, archiv, u"Gesucht im Ordner %1."_s.arg(installation)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ship("1");
        QFile::remove(program + u'/' + c.missing);
        ASSERT_TRUE(QFile::remove(installation + u'/' + c.missing));
        EXPECT_EQ(installShippedData(c.sameFolder ? installation : program, installation),
                  c.missing + u" nicht gefunden. ZELTO kann nicht ausgeführt werden.\r"_s +
                      c.searched);
    }
}

TEST_F(ShippedDataTest, TheSameFolderNeedsNoCopy)
{
    ship("1");
    EXPECT_EQ(installShippedData(installation + u"/"_s, installation), QString());
    EXPECT_EQ(QDir(installation).entryList(QDir::Files).size(), 2);
}

TEST_F(ShippedDataTest, ACopyThatCannotBeWrittenIsReported)
{
    ship("1");
    // A folder under the archive's name cannot be replaced by the file.
    ASSERT_TRUE(QDir().mkpath(program + u'/' + archiv + u"/inhalt"_s));
    EXPECT_EQ(installShippedData(program, installation),
              u"ZELTODATA.ZIP kann nicht aus dem Ordner %1 in den Programmordner %2 kopiert "
              "werden. ZELTO kann nicht ausgeführt werden."_s.arg(installation, program));
}

} // namespace
} // namespace zelto::shell
