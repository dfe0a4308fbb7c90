#include "shell/tablebridge.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

os::ProcessResult tablebridgeStarten(const QString &programm, const QString &programmordner,
                                     const QStringList &argumente)
{
    // QProcess would search PATH for a missing file; a missing tool must not start a namesake.
    if (!QFileInfo(programm).isFile())
        return {-1, u"Das Programm \"%1\" wurde nicht gefunden."_s.arg(programm)};
    return os::runProcess(programm, argumente, programmordner);
}

} // namespace zelto::shell
