#include "shell/tablebridge.h"

namespace zelto::shell {

os::ProcessResult tablebridgeStarten(const QString &programm, const QString &programmordner,
                                     const QStringList &argumente)
{
    return os::runProgramFile(programm, argumente, programmordner);
}

} // namespace zelto::shell
