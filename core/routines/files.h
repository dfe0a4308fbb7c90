// Free-standing routines for paths, folders and files, and a wait that keeps the interface alive.
//
// The names are the program's own. Paths are Linux paths: "/" is the separator where a Windows
// installation had "\", so the routines that trim, normalise or split paths work on "/". A "\"
// that a caller still passes (old settings, paths typed by habit) is turned into "/" by
// `pfadnormieren` and `verzeichnisanlegen`. The routines hold no state.
#pragma once

#include <QString>

namespace zelto::routines {

// The path without one trailing "/"; an empty path stays empty. "/" alone becomes empty, as
// "\" did: callers append "/" + name again.
QString ohnebackslash(const QString &path);

// Every "\" turned into "/"; after the first character runs of "/" collapsed to one, so a leading
// "//" (a network path written the Windows way, "\\server\share") keeps both characters.
QString pfadnormieren(const QString &path);

// Length of the root part that cannot be created: 1 for an absolute path ("/..."), for a path
// starting with "//" the position of the "/" that ends the server name, 0 otherwise and for paths
// shorter than 2 characters. Separators "\" count as "/".
int pfadwurzellaenge(const QString &path);

// Creates every missing folder of the path and makes the path the current folder of the process.
// True when the change of folder succeeded; folders that cannot be created are passed over (the
// change of folder decides). Paths shorter than 3 characters give false at once.
bool verzeichnisanlegen(const QString &path);

// 0 when a subfolder "testfff" can be created in the folder (it is removed again), 1 when not.
int schreibtest(const QString &folder);

// Copies the file, replacing an existing target. False when the target cannot be created, the
// source cannot be read or the copy fails anywhere on the way (disk full, also at the final sync);
// `error` then holds a German message with the reason. The copy is written under a temporary name
// (mode 0600), synced, its size compared with the source, and only then renamed over the target,
// so a failed copy leaves the old target untouched and a copy of a file onto itself loses nothing.
bool dateikopieren(const QString &source, const QString &target, QString *error = nullptr);

// The reason of a failed system call (an errno value) in German where it is a common one of
// file work ("auf dem Datenträger ist kein Platz mehr frei"), else the system's own text.
QString systemfehlertext(int error);

// Deletes the file (never a folder); true when deleted.
bool dateiloeschen(const QString &file);

// Deletes the files of the folder: hidden files, symlinks (the link, never its target) and other
// non-folders included, subfolders left alone. 0 when every file was deleted (or there was none,
// or the folder is missing), 2 when any deletion failed or the folder cannot be read. As on any
// Linux system a file without write permission is deleted when its folder allows it.
int dateienloeschen(const QString &folder);

// The text with each of the characters : ? \ / | < > * " replaced by a blank.
QString dateinamebereinigen(const QString &text);

// The number as five (three) digits with leading zeros: 42 gives "00042", 7 gives "007".
QString nullfuenfstellig(int value);
QString nulldreistellig(int value);

// Returns after more than `milliseconds` have passed, processing pending events meanwhile, so the
// user can operate the interface during the wait; callers must tolerate that.
void wartems(int milliseconds);

} // namespace zelto::routines
