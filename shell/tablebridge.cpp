#include "shell/tablebridge.h"

namespace zelto::shell {

os::ProcessResult tablebridgeStarten(const QString &programm, const QString &programmordner,
                                     const QStringList &argumente, const os::ProcessLimit &grenze)
{
    return os::runProgramFile(programm, argumente, programmordner, grenze);
}

} // namespace zelto::shell
