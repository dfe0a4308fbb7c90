#include "platform/os/process.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace zelto::os {

ProcessResult runProcess(const QString &program, const QStringList &arguments,
                         const QString &workingFolder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);

    QEventLoop loop;
    bool failedToStart = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });
    process.start();
    // A failure to start may already have been reported inside start(); the loop would then wait
    // for a signal that never comes.
    if (!failedToStart && process.state() != QProcess::NotRunning)
        loop.exec();

    if (failedToStart || process.error() == QProcess::FailedToStart)
        return {-1, u"Das Programm \"%1\" konnte nicht gestartet werden (%2)."_s.arg(
                        program, process.errorString())};
    if (process.exitStatus() == QProcess::CrashExit)
        return {-1, u"Das Programm \"%1\" wurde vorzeitig abgebrochen."_s.arg(program)};
    return {process.exitCode(), {}};
}

ProcessResult runProgramFile(const QString &program, const QStringList &arguments,
                             const QString &workingFolder)
{
    if (!QFileInfo(program).isFile())
        return {-1, u"Das Programm \"%1\" wurde nicht gefunden."_s.arg(program)};
    return runProcess(program, arguments, workingFolder);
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
