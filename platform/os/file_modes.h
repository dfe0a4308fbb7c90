// The program's files are the user's alone: books, backups, settings and passwords.
//
// The program runs with a file-creation mask of 077, so every file it makes is 0600 and every
// folder 0700 whatever mask the desktop started it with. Folders that an earlier version made
// open to others are narrowed at the start; files keep their mode (a closed folder protects
// them, and a file in a folder shared on purpose keeps what its owner set).
#pragma once

#include <QString>

namespace zelto::os {

// Sets the process's file-creation mask to 077.
void keepNewFilesPrivate();

// `root` and every folder below it that this user owns lose all group and other permissions.
// Symlinks are not followed; folders of other users are left alone.
void narrowFolders(const QString &root);

} // namespace zelto::os
