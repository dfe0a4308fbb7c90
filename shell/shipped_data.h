// The files the program ships beside its executable and reads from its program folder: the
// reference archive "ZELTODATA.ZIP" (the template client), the bank-code file, the DATEV
// account lists of SKR03 and SKR04 (the DATEV export writes no tax key on DATEV's automatic
// accounts and warns of its collective and reserved ones) and the manual.
//
// A build or a portable install has them beside the executable, which is then the program folder
// too. A program folder elsewhere ($ZELTO_HOME, the per-user folder) gets them from the
// installation at start-up, and again whenever the installation holds another edition.
#pragma once

#include <QString>
#include <QStringList>

namespace zelto::shell {

// "ZELTODATA.ZIP" and the bank-code file, by name: the program cannot run without them.
QStringList shippedFiles();

// The DATEV account lists ("auto_SKR03.lst" ...) and the manual "Dokumentation/zelto.pdf", by
// name relative to the folders: copied like the others, but one that is missing in both folders
// only leaves its list empty (or the manual missing, which "Handbuch..." then names).
QStringList optionalShippedFiles();

// Copies every shipped file (both lists) from `installationFolder` into `programFolder` when the
// program folder lacks it or holds a copy that differs in size or is older. A program folder that
// keeps its copy needs no installation copy. Returns the German message of the first file that is
// neither there nor can be copied (it ends the program), empty when all are in place.
QString installShippedData(const QString &programFolder, const QString &installationFolder);

} // namespace zelto::shell
