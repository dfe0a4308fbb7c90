// The folder and backup configuration of the client selection: where the client data, the
// backups, the user settings and the disc images live, and what happens to the backups. When a
// folder changes, its files can be carried over into the new one (`kopierevz`).
#pragma once

#include <QString>
#include <QStringList>

namespace zelto::shell {

// Whether the folder exists or can be made with all its missing parents.
bool ordnerErzeugbar(const QString &ordner);
// Whether files can be written there: the folder is made, and a sub-folder "testfff" can be made
// in it and removed again.
bool ordnerBeschreibbar(const QString &ordner);

// The proposal for an empty folder field: "DEZUDAdidod/<name>" below the user's home folder.
QString ordnervorschlag(const QString &name);

// Carries the files of `alt` over into `neu` (made when missing), with `unterordner` also those
// of its sub-folders. Each file is copied under a temporary name in the target and renamed over
// a file of the same name there; with `verschieben` the source goes only once its copy is
// complete. Each file gets four tries. Returns the files that could not be carried over; they
// stay where they were.
QStringList kopierevz(const QString &alt, const QString &neu, bool verschieben, bool unterordner);

} // namespace zelto::shell
