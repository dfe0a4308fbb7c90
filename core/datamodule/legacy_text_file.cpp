// Reading reference and macro text files (see legacy_text_file.h).

#include "core/datamodule/legacy_text_file.h"

#include "platform/os/code_page.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace zelto::datamodule {

// Reads a whole file before decoding and splitting it, and finds files by name; an empty file
// gives an empty list, which differs from the missing value of a failed read.
std::optional<QStringList> readLegacyTextLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;

    // Stateless makes a sequence cut off at the end an error: a file ending in the single byte
    // 0xE4, "ä" in Windows-1252, thus falls back correctly.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = os::fromWindows1252(bytes);
    else if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QStringList lines = text.split(u'\n');
    // Only one empty piece is dropped, so "a\n\n" keeps its blank second line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

QString findFileIgnoringCase(const QString &folder, const QString &name)
{
    const QString exact = folder + u'/' + name;
    if (QFile::exists(exact))
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + u'/' + entry;
    }
    return exact;
}

} // namespace zelto::datamodule
