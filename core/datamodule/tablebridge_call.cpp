#include "core/datamodule/tablebridge_call.h"

#include "platform/os/program_folder.h"

#include <QFileInfo>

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
    const QString programm = ordner + u"/tablebridge"_s;
    if (!QFileInfo(programm).isFile())
        return {-1, u"Das Programm \"%1\" wurde nicht gefunden."_s.arg(programm)};
    return os::runProcess(programm, argumente, ordner);
}

} // namespace zelto::datamodule
