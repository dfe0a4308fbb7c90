// The rule that picks the program folder, apart from the environment it reads, so that every
// branch can be checked without changing the running process.
#pragma once

#include <QString>

namespace zelto::os {

struct ProgramFolderSources {
    QString zeltoHome;        // $ZELTO_HOME
    QString executableFolder; // folder of the running executable
    bool executableFolderWritable = false;
    QString xdgDataHome; // $XDG_DATA_HOME; ignored unless absolute, as the XDG rules say
    QString home;        // the user's home folder
};

// $ZELTO_HOME; else the executable's folder when writable and not part of the system's package
// tree under /usr (root could write there, but an installed program is no portable install);
// else $XDG_DATA_HOME/zeltov2 or ~/.local/share/zeltov2.
QString chooseProgramFolder(const ProgramFolderSources &sources);

} // namespace zelto::os
