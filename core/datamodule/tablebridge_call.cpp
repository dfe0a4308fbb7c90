#include "core/datamodule/tablebridge_call.h"

#include "platform/os/program_folder.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

QStringList trevoTablebridgeArgumente(const QString &ziel)
{
    return {u"Trevo"_s, ziel,
            u"NoDeleteTable NoLogFile NoMessage NoScreen Kk.DB KADR.DB KBK.DB KTEL.DB IL.db"_s};
}

os::ProcessResult tablebridgeAufrufen(const QStringList &argumente)
{
    const QString ordner = os::programFolder();
    // The first-generation tables are small; a run that takes longer is caught in a damaged one.
    constexpr int zeitgrenzeMs = 5 * 60 * 1000;
    return os::runProgramFile(os::companionProgram(ordner, u"tablebridge"_s), argumente, ordner,
                              {zeitgrenzeMs, {}});
}

} // namespace zelto::datamodule
