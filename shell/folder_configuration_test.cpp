#include "shell/folder_configuration.h"

#include "shell/shell_test_support.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

using testsupport::programFolder;
using testsupport::readFile;
using testsupport::writeFile;

QStringList inhalt(const QString &ordner)
{
    QStringList namen;
    const QDir basis(ordner);
    for (const QFileInfo &datei :
         basis.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (datei.isDir()) {
            for (const QString &unten : inhalt(datei.filePath()))
                namen.append(datei.fileName() + u'/' + unten);
        } else {
            namen.append(datei.fileName() + u'=' + QString::fromUtf8(readFile(datei.filePath())));
        }
    }
    return namen;
}

TEST(FolderConfiguration, KopierevzCopiesOrMovesAndListsWhatStays)
{
    struct Fall {
        const char *was;
        bool verschieben;
        bool unterordner;
        QStringList neu;
        QStringList alt;
        int fehler;
    };
    const QList<Fall> faelle{
        {"copy, files only",
         false,
         false,
         {u"a.zip=neu a"_s, u"b.zip=b"_s, u"c.zip/"_s + u"x=blockiert"_s},
         {u"a.zip=neu a"_s, u"b.zip=b"_s, u"c.zip=c"_s, u"sub/s.zip=s"_s},
         1},
        {"move with sub-folders",
         true,
         true,
         {u"a.zip=neu a"_s, u"b.zip=b"_s, u"c.zip/x=blockiert"_s, u"sub/s.zip=s"_s},
         {u"c.zip=c"_s},
         1},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        const QString basis = programFolder() + u'/' + QString::fromLatin1(fall.was);
        const QString alt = basis + u"/alt"_s;
        const QString neu = basis + u"/neu"_s;
        writeFile(alt + u"/a.zip"_s, "neu a");
        writeFile(alt + u"/b.zip"_s, "b");
        writeFile(alt + u"/c.zip"_s, "c");
        writeFile(alt + u"/sub/s.zip"_s, "s");
        writeFile(neu + u"/a.zip"_s, "alt a");       // replaced
        writeFile(neu + u"/c.zip/x"_s, "blockiert"); // a folder where c.zip would go
        const QStringList fehler = kopierevz(alt, neu, fall.verschieben, fall.unterordner);
        EXPECT_EQ(fehler, QStringList{alt + u"/c.zip"_s});
        EXPECT_EQ(inhalt(neu), fall.neu);
        EXPECT_EQ(inhalt(alt), fall.alt);
        EXPECT_EQ(fehler.size(), fall.fehler);
    }
}

TEST(FolderConfiguration, FoldersThatCannotBeMadeOrWritten)
{
    writeFile(programFolder() + u"/datei"_s, "x");
    EXPECT_TRUE(ordnerErzeugbar(programFolder() + u"/neu/tief"_s));
    EXPECT_TRUE(ordnerBeschreibbar(programFolder() + u"/neu/tief"_s));
    EXPECT_FALSE(QFileInfo::exists(programFolder() + u"/neu/tief/testfff"_s));
    EXPECT_FALSE(ordnerErzeugbar(programFolder() + u"/datei/unter"_s));
    EXPECT_FALSE(ordnerBeschreibbar(programFolder() + u"/datei/unter"_s));
    EXPECT_FALSE(ordnerErzeugbar(QString()));
    EXPECT_EQ(ordnervorschlag(u"DATA"_s), QDir::homePath() + u"/DEZUDAdidod/DATA"_s);
}

} // namespace
} // namespace zelto::shell
