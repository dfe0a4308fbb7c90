// Starting other programs: one that the program waits for (tablebridge), and the program the
// desktop associates with a file or address (PDF viewer, browser), which runs on its own.
//
// Arguments travel as a list straight to the new process, never through a shell, so blanks,
// quotes and other special characters in file names need no quoting.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zelto::os {

struct ProcessResult {
    int exitCode = -1;
    QString error; // German message when the program could not start or did not end normally
    bool ok() const { return error.isEmpty(); }
};

// How long a run may take, and how the user stops it. A run that reaches its limit or is stopped
// is killed and counts as failed.
struct ProcessLimit {
    int milliseconds = 0;                // 0: no time limit
    std::function<bool()> stopRequested; // asked a few times a second while the program runs
};

// Starts the program in the working folder and waits for its end (or its limit). Events are
// processed meanwhile (a nested event loop), so windows repaint and the user can operate them;
// callers must tolerate that.
ProcessResult runProcess(const QString &program, const QStringList &arguments,
                         const QString &workingFolder, const ProcessLimit &limit = {});

// As runProcess for a program named by its file; a missing file is reported ("wurde nicht
// gefunden") without starting anything, so no namesake from the search path runs instead.
ProcessResult runProgramFile(const QString &program, const QStringList &arguments,
                             const QString &workingFolder, const ProcessLimit &limit = {});

// Opens the file or address ("https://...", "mailto:...") with the program the desktop associates
// with it (xdg-open) and returns at once. A relative file name is made absolute first. False with
// a German message in `error` when the opener cannot be started.
bool openWithAssociatedProgram(const QString &fileOrAddress, QString *error = nullptr);

} // namespace zelto::os
