#include "core/datamodule/tablebridge_call.h"

#include "platform/os/program_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// A stand-in tablebridge in the program folder: writes its arguments, one a line, and its current
// folder into "aufruf.txt".
void writeFakeTablebridge()
{
    QFile tool(os::programFolder() + u"/tablebridge"_s);
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\n"
               "out=\"$(dirname \"$0\")/aufruf.txt\"\n"
               "printf '%s\\n' \"$@\" > \"$out\"\n"
               "pwd >> \"$out\"\n");
    tool.close();
    tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner);
}

QStringList recordedCall()
{
    QFile file(os::programFolder() + u"/aufruf.txt"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

TEST(TablebridgeCall, TheToolGetsTheTrevoArgumentsInTheProgramFolder)
{
    writeFakeTablebridge();
    const QString ziel = u"/tmp/ein \"Ordner\"/trevov1.abs"_s;
    const os::ProcessResult result = tablebridgeAufrufen(trevoTablebridgeArgumente(ziel));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const QStringList expected{
        u"Trevo"_s, ziel,
        u"NoDeleteTable NoLogFile NoMessage NoScreen Kk.DB KADR.DB KBK.DB KTEL.DB IL.db"_s,
        QDir(os::programFolder()).canonicalPath()};
    EXPECT_EQ(recordedCall(), expected);
}

TEST(TablebridgeCall, AMissingToolStartsNothing)
{
    const os::ProcessResult result = tablebridgeAufrufen({u"Trevo"_s});
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(u"nicht gefunden"_s)) << result.error.toStdString();
}

} // namespace
} // namespace zelto::datamodule
