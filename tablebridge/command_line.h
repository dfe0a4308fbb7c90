// The command line of tablebridge: source, target, and one argument of options and table words.
//
//   tablebridge <source> <target> ["NoLogfile NoDeleteTable NoMessage NoScreen Kk.DB IL.db"]
//
// The callers pass an argument vector (no shell, no quoting rules). With fewer than two arguments
// the tool is a plain wizard; arguments after the third are ignored. The source is a folder when
// it is an absolute path or its second character is ":", otherwise an alias (alias_list.h). A
// relative target resolves against the folder the tool was started in.
//
// Options are whole words of the third argument in any case and order, so a table word such as
// "NOMESSAGE.DB" switches nothing. Table words are the words holding ".DB" (any case); they select
// tables of an alias source only.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelto::tablebridge {

struct Options {
    bool noDeleteTable = false;
    bool noLogfile = false;
    bool noMessage = false;
    bool noScreen = false;
};

struct CommandLine {
    QString source;
    QString target; // absolute
    Options options;
    QStringList tableWords;
};

// The command line of `arguments` (without the program name); none for a wizard run.
std::optional<CommandLine> parseCommandLine(const QStringList &arguments,
                                            const QString &startFolder);

Options parseOptions(const QString &optionsText);
bool isFolderSource(const QString &source);

} // namespace zelto::tablebridge
