#include "platform/os/process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::os;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ProcessTest, RunProcessReturnsTheExitCode)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const int code : {0, 3}) {
        SCOPED_TRACE(code);
        const ProcessResult result =
            runProcess(u"/bin/sh"_s, {u"-c"_s, u"exit %1"_s.arg(code)}, folder.path());
        EXPECT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(result.exitCode, code);
    }
}

TEST(ProcessTest, RunProcessPassesArgumentsVerbatimInTheWorkingFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QStringList arguments = {u"Trevo"_s, u"/daten/Müller & Söhne/zeltov23.abs"_s,
                                   u"NoDeleteTable \"Kk.DB\" $HOME;*"_s};

    const ProcessResult result = runProcess(
        u"/bin/sh"_s,
        QStringList{u"-c"_s, u"pwd > ort.txt; printf '%s\\n' \"$@\" > args.txt"_s, u"sh"_s} +
            arguments,
        folder.path());

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(QString::fromUtf8(readFile(folder.path() + u"/ort.txt"_s)).trimmed(),
              QDir(folder.path()).canonicalPath());
    EXPECT_EQ(QString::fromUtf8(readFile(folder.path() + u"/args.txt"_s)),
              arguments.join(u'\n') + u'\n');
}

TEST(ProcessTest, RunProcessKeepsEventsFlowingWhileWaiting)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);

    const ProcessResult result = runProcess(u"/bin/sleep"_s, {u"0.3"_s}, folder.path());

    EXPECT_TRUE(result.ok());
    EXPECT_GE(ticks, 3);
}

// A program that never ends is killed at its limit or when the user stops it, and the run
// counts as failed with a message saying which.
TEST(ProcessTest, RunProcessEndsAtItsLimitOrWhenStopped)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    int asked = 0;
    const struct {
        const char *name;
        ProcessLimit limit;
        QString words;
    } cases[] = {
        {"time limit", {300, {}}, u"nach einer Sekunde nicht fertig"_s},
        {"stopped by the user", {0, [&] { return ++asked > 2; }}, u"auf Wunsch abgebrochen"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer clock;
        clock.start();
        const ProcessResult result = runProcess(u"/bin/sleep"_s, {u"30"_s}, folder.path(), c.limit);
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.error.contains(c.words)) << result.error.toStdString();
        EXPECT_LT(clock.elapsed(), 10000);
    }
}

TEST(ProcessTest, RunProcessReportsWhatWentWrong)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct {
        const char *name;
        QString program;
        QStringList arguments;
        QString workingFolder;
        QString expectedPart;
    } cases[] = {
        {"missing program",
         folder.path() + u"/tablebridge"_s,
         {},
         folder.path(),
         u"konnte nicht gestartet werden"_s},
        {"missing working folder",
         u"/bin/true"_s,
         {},
         folder.path() + u"/fehlt"_s,
         u"konnte nicht gestartet werden"_s},
        {"killed",
         u"/bin/sh"_s,
         {u"-c"_s, u"kill -9 $$"_s},
         folder.path(),
         u"vorzeitig abgebrochen"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result = runProcess(c.program, c.arguments, c.workingFolder);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.exitCode, -1);
        EXPECT_TRUE(result.error.contains(c.expectedPart)) << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(c.program)) << result.error.toStdString();
    }
}

TEST(ProcessTest, RunProgramFileStartsNothingForAMissingFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.path() + u"/tablebridge"_s;
    ProcessResult result = runProgramFile(program, {}, folder.path());
    EXPECT_EQ(result.exitCode, -1);
    EXPECT_TRUE(result.error.contains(u"wurde nicht gefunden"_s)) << result.error.toStdString();
    EXPECT_TRUE(result.error.contains(program));

    result = runProgramFile(u"/bin/sh"_s, {u"-c"_s, u"exit 3"_s}, folder.path());
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.exitCode, 3);
}

// Puts a stand-in "xdg-open" first on PATH that records its argument.
class FakeOpener {
public:
    FakeOpener() : savedPath_(qgetenv("PATH"))
    {
        const QString script = bin_.path() + u"/xdg-open"_s;
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin_.path()) + ':' + savedPath_);
    }
    ~FakeOpener() { qputenv("PATH", savedPath_); }

    // What the opener was given; empty when it did not run within five seconds.
    QString received() const
    {
        const QString out = bin_.path() + u"/xdg-open.out"_s;
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(out) && clock.elapsed() < 5000)
            QThread::msleep(10);
        return QString::fromUtf8(readFile(out));
    }

private:
    QTemporaryDir bin_;
    QByteArray savedPath_;
};

TEST(ProcessTest, OpenWithAssociatedProgramPassesAddressesAsTheyAre)
{
    const FakeOpener opener;
    const QString address = u"https://example.org/hilfe?thema=ust&seite=2"_s;
    EXPECT_TRUE(openWithAssociatedProgram(address));
    EXPECT_EQ(opener.received(), address);
}

TEST(ProcessTest, OpenWithAssociatedProgramMakesFileNamesAbsolute)
{
    const FakeOpener opener;
    EXPECT_TRUE(openWithAssociatedProgram(u"-Bilanz.pdf"_s));
    EXPECT_EQ(opener.received(), QDir::current().absoluteFilePath(u"-Bilanz.pdf"_s));
}

TEST(ProcessTest, OpenWithAssociatedProgramWithoutOpener)
{
    QTemporaryDir emptyBin;
    ASSERT_TRUE(emptyBin.isValid());
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyBin.path()));
    QString error;
    const bool opened = openWithAssociatedProgram(u"/daten/Bilanz.pdf"_s, &error);
    qputenv("PATH", savedPath);

    EXPECT_FALSE(opened);
    EXPECT_TRUE(error.contains(u"/daten/Bilanz.pdf"_s)) << error.toStdString();
}

} // namespace
