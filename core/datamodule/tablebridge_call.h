// Starting the table conversion tool tablebridge from the data module and waiting for its end.
//
// The tool is the executable "tablebridge" of the program folder; it runs with the program folder
// as current folder and gets its arguments as a list, never through a shell. It did its work when
// it ended by itself with exit code 0 and wrote the file.
#pragma once

#include "platform/os/process.h"

#include <QString>
#include <QStringList>

namespace zelto::datamodule {

// The arguments that convert the first-generation Trevo tables (alias "Trevo") into `ziel`,
// keeping the source tables, without log file, message or window.
QStringList trevoTablebridgeArgumente(const QString &ziel);

// Runs tablebridge with `argumente` and waits for it, five minutes at most. A tool missing from the
// program folder is reported without starting anything (no namesake from the search path).
os::ProcessResult tablebridgeAufrufen(const QStringList &argumente);

} // namespace zelto::datamodule
