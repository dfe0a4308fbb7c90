#include "tablebridge/command_line.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace zelto::tablebridge {

namespace {

QStringList words(const QString &text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

} // namespace

Options parseOptions(const QString &optionsText)
{
    Options o;
    for (const QString &word : words(optionsText)) {
        const QString w = word.toUpper();
        o.noDeleteTable = o.noDeleteTable || w == u"NODELETETABLE"_s;
        o.noLogfile = o.noLogfile || w == u"NOLOGFILE"_s;
        o.noMessage = o.noMessage || w == u"NOMESSAGE"_s;
        o.noScreen = o.noScreen || w == u"NOSCREEN"_s;
    }
    return o;
}

bool isFolderSource(const QString &source)
{
    return QDir::isAbsolutePath(source) || (source.size() >= 2 && source[1] == u':');
}

std::optional<CommandLine> parseCommandLine(const QStringList &arguments,
                                            const QString &startFolder)
{
    if (arguments.size() < 2)
        return std::nullopt;
    CommandLine c;
    c.source = arguments[0];
    c.target = QDir::cleanPath(QDir(startFolder).absoluteFilePath(arguments[1]));
    const QString third = arguments.size() > 2 ? arguments[2] : QString();
    c.options = parseOptions(third);
    for (const QString &word : words(third)) {
        if (word.contains(u".DB"_s, Qt::CaseInsensitive))
            c.tableWords << word;
    }
    return c;
}

} // namespace zelto::tablebridge
