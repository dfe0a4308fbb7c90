#include "platform/os/process.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace zelto::os {

ProcessResult runProcess(const QString &program, const QStringList &arguments,
                         const QString &workingFolder, const ProcessLimit &limit)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);

    QEventLoop loop;
    bool failedToStart = false;
    enum class Ended { Itself, Limit, Stopped } ended = Ended::Itself;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        ended = Ended::Limit;
        process.kill();
    });
    QTimer stopPoll;
    QObject::connect(&stopPoll, &QTimer::timeout, &loop, [&] {
        if (limit.stopRequested && limit.stopRequested()) {
            ended = Ended::Stopped;
            stopPoll.stop();
            process.kill();
        }
    });
    process.start();
    // A failure to start may already have been reported inside start(); the loop would then wait
    // for a signal that never comes.
    if (!failedToStart && process.state() != QProcess::NotRunning) {
        if (limit.milliseconds > 0)
            deadline.start(limit.milliseconds);
        if (limit.stopRequested)
            stopPoll.start(200);
        loop.exec();
    }

    if (failedToStart || process.error() == QProcess::FailedToStart)
        return {-1, u"Das Programm \"%1\" konnte nicht gestartet werden (%2)."_s.arg(
                        program, process.errorString())};
    if (ended == Ended::Limit) {
        const int seconds = (limit.milliseconds + 999) / 1000;
        return {-1,
                u"Das Programm \"%1\" wurde abgebrochen, weil es nach %2 nicht fertig war."_s.arg(
                    program, seconds == 1 ? u"einer Sekunde"_s : u"%1 Sekunden"_s.arg(seconds))};
    }
    if (ended == Ended::Stopped)
        return {-1, u"Das Programm \"%1\" wurde auf Wunsch abgebrochen."_s.arg(program)};
    if (process.exitStatus() == QProcess::CrashExit)
        return {-1, u"Das Programm \"%1\" wurde vorzeitig abgebrochen."_s.arg(program)};
    return {process.exitCode(), {}};
}

ProcessResult runProgramFile(const QString &program, const QStringList &arguments,
                             const QString &workingFolder, const ProcessLimit &limit)
{
    if (!QFileInfo(program).isFile())
        return {-1, u"Das Programm \"%1\" wurde nicht gefunden."_s.arg(program)};
    return runProcess(program, arguments, workingFolder, limit);
}

bool openWithAssociatedProgram(const QString &fileOrAddress, QString *error)
{
    // "scheme:" marks an address; anything else is a file name. Making it absolute also keeps a
    // name that starts with "-" from being read as an option of the opener.
    static const QRegularExpression address(u"^[A-Za-z][A-Za-z0-9+.-]+:"_s);
    const QString target = address.match(fileOrAddress).hasMatch()
                               ? fileOrAddress
                               : QFileInfo(fileOrAddress).absoluteFilePath();
    if (QProcess::startDetached(u"xdg-open"_s, {target}))
        return true;
    if (error)
        *error = u"\"%1\" konnte nicht geöffnet werden: das Programm xdg-open fehlt."_s.arg(target);
    return false;
}

} // namespace zelto::os
