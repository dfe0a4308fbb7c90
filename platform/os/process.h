// Starting other programs: one that the program waits for (tablebridge), and the program the
// desktop associates with a file or address (PDF viewer, browser), which runs on its own.
//
// Arguments travel as a list straight to the new process, never through a shell, so blanks,
// quotes and other special characters in file names need no quoting.
#pragma once

#include <QString>
#include <QStringList>

namespace zelto::os {

struct ProcessResult {
    int exitCode = -1;
    QString error; // German message when the program could not start or did not end normally
    bool ok() const { return error.isEmpty(); }
};

// Starts the program in the working folder and waits without time limit for its end. Events are
// processed meanwhile (a nested event loop), so windows repaint and the user can operate them;
// callers must tolerate that.
ProcessResult runProcess(const QString &program, const QStringList &arguments,
                         const QString &workingFolder);

// As runProcess for a program named by its file; a missing file is reported ("wurde nicht
// gefunden") without starting anything, so no namesake from the search path runs instead.
ProcessResult runProgramFile(const QString &program, const QStringList &arguments,
                             const QString &workingFolder);

// Opens the file or address ("https://...", "mailto:...") with the program the desktop associates
// with it (xdg-open) and returns at once. A relative file name is made absolute first. False with
// a German message in `error` when the opener cannot be started.
bool openWithAssociatedProgram(const QString &fileOrAddress, QString *error = nullptr);

} // namespace zelto::os
