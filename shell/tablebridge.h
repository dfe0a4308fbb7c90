// Starting the table conversion tool tablebridge and waiting for its end.
//
// The tool is a separate program; zeltov2 only starts it, with the program folder as current
// folder, and waits for it within a time limit. Whether it did its work is judged by its exit
// code and the tables it was to write. Arguments travel as a list, never through a shell.
#pragma once

#include "platform/os/process.h"

#include <QString>
#include <QStringList>

namespace zelto::shell {

// The options of the old form-geometry table's conversion.
inline QString tablebridgeStillOptionen()
{
    return QStringLiteral("NoScreen NoLogfile NoMessage");
}

// Runs `programm` with `argumente` in `programmordner` within `grenze`; the result says whether
// it could start and ended by itself, and with which code.
os::ProcessResult tablebridgeStarten(const QString &programm, const QString &programmordner,
                                     const QStringList &argumente, const os::ProcessLimit &grenze);

} // namespace zelto::shell
