#include "platform/os/replacing_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace zelto::os {
namespace {

mode_t ersetztRechte(const QString &pfad)
{
    struct stat info {};
    ::stat(QFile::encodeName(pfad).constData(), &info);
    return info.st_mode & 07777;
}

QByteArray ersetztInhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(keine Datei)");
}

class ErsetzendeDateiTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ordner.isValid()); }
    QStringList dateien() const
    {
        return QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QTemporaryDir ordner;
};

TEST_F(ErsetzendeDateiTest, ReplacesTheTargetWithAllPiecesAndLeavesNothingElse)
{
    const QString ziel = ordner.filePath(u"liste.txt"_s);
    {
        QFile alt(ziel);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
    }
    ErsetzendeDatei datei(ziel);
    ASSERT_TRUE(datei.offen());
    EXPECT_TRUE(datei.schreiben("neu\r\n"));
    EXPECT_TRUE(datei.schreiben("zweite Zeile"));
    // Until it is finished, a reader still finds the old file.
    EXPECT_EQ(ersetztInhalt(ziel), "alt");
    ASSERT_TRUE(datei.abschliessen());
    EXPECT_EQ(ersetztInhalt(ziel), "neu\r\nzweite Zeile");
    EXPECT_EQ(dateien(), QStringList{u"liste.txt"_s});
}

// The mode of the finished file, under a mask of 022: as any new file, or the owner's alone.
TEST_F(ErsetzendeDateiTest, TheFinishedFileHasTheModeAskedFor)
{
    const mode_t vorher = ::umask(022);
    for (const auto &[rechte, erwartet] :
         {std::pair{ErsetzendeDatei::Rechte::WieNeueDatei, mode_t(0644)},
          std::pair{ErsetzendeDatei::Rechte::NurBesitzer, mode_t(0600)}}) {
        const QString ziel = ordner.filePath(u"datei%1"_s.arg(int(rechte)));
        ErsetzendeDatei datei(ziel, rechte);
        ASSERT_TRUE(datei.schreiben("x"));
        ASSERT_TRUE(datei.abschliessen());
        EXPECT_EQ(ersetztRechte(ziel), erwartet) << int(rechte);
    }
    ::umask(vorher);
}

// A target that cannot be replaced (a folder stands there) and a file never finished: the old
// state stays and no temporary file is left.
TEST_F(ErsetzendeDateiTest, AFailedOrUnfinishedWriteLeavesNoFile)
{
    const QString belegt = ordner.filePath(u"belegt"_s);
    ASSERT_TRUE(QDir().mkpath(belegt + u"/inhalt"_s));
    {
        ErsetzendeDatei datei(belegt);
        ASSERT_TRUE(datei.schreiben("x"));
        EXPECT_FALSE(datei.abschliessen());
        EXPECT_FALSE(datei.schreiben("y"));
    }
    {
        ErsetzendeDatei datei(ordner.filePath(u"halb.txt"_s));
        ASSERT_TRUE(datei.schreiben("x"));
    }
    EXPECT_TRUE(dateien().isEmpty()) << dateien().join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo(belegt).isDir());
}

TEST_F(ErsetzendeDateiTest, AMissingFolderIsReportedAtOnce)
{
    ErsetzendeDatei datei(ordner.filePath(u"fehlt/datei.txt"_s));
    EXPECT_FALSE(datei.offen());
    EXPECT_FALSE(datei.fehlertext().isEmpty());
    EXPECT_FALSE(datei.schreiben("x"));
    EXPECT_FALSE(datei.abschliessen());
}

} // namespace
} // namespace zelto::os
