#include "platform/os/ini_file.h"

#include "platform/os/code_page.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <limits>
#include <optional>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::os {

namespace {

const QByteArray utf8ByteOrderMark("\xEF\xBB\xBF");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The name of a section header line ("[Name]"; a missing "]" ends the name at the line end).
std::optional<QString> sectionOf(const QString &line)
{
    const QString text = line.trimmed();
    if (!text.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = text.indexOf(u']');
    return (close < 0 ? text.mid(1) : text.mid(1, close - 1)).trimmed();
}

struct Entry {
    QString key;
    QString value;
};

// A "key=value" line; comments (";"), headers and lines without a key are none.
std::optional<Entry> entryOf(const QString &line)
{
    const QString text = line.trimmed();
    if (text.startsWith(u';') || text.startsWith(u'['))
        return std::nullopt;
    const qsizetype equals = text.indexOf(u'=');
    if (equals <= 0)
        return std::nullopt;
    return Entry{text.left(equals).trimmed(), text.mid(equals + 1).trimmed()};
}

struct Position {
    qsizetype header = -1; // line of the section header, -1 when the section is missing
    qsizetype end = -1;    // first line after the section
};

// The first section of that name.
Position findSection(const QStringList &lines, const QString &section)
{
    Position where;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = sectionOf(lines.at(i));
        if (!name)
            continue;
        if (where.header >= 0) {
            where.end = i;
            return where;
        }
        if (sameName(*name, section.trimmed()))
            where.header = i;
    }
    if (where.header >= 0)
        where.end = lines.size();
    return where;
}

// The line of the first entry of that key inside the section, -1 when there is none.
qsizetype findKey(const QStringList &lines, const Position &where, const QString &key)
{
    for (qsizetype i = where.header + 1; where.header >= 0 && i < where.end; ++i) {
        const std::optional<Entry> entry = entryOf(lines.at(i));
        if (entry && sameName(entry->key, key.trimmed()))
            return i;
    }
    return -1;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

bool validSection(const QString &section)
{
    return !section.trimmed().isEmpty() && !section.contains(u']') && !hasLineBreak(section);
}

bool validKey(const QString &key)
{
    const QString text = key.trimmed();
    return !text.isEmpty() && !text.contains(u'=') && !text.startsWith(u';') &&
           !text.startsWith(u'[') && !hasLineBreak(text);
}

// Decimal with optional sign, or hexadecimal after "$" or "0x" as Delphi's StrToIntDef reads it.
std::optional<int> parseInteger(const QString &text)
{
    QStringView digits(text);
    bool negative = false;
    if (digits.startsWith(u'+') || digits.startsWith(u'-')) {
        negative = digits.startsWith(u'-');
        digits = digits.mid(1);
    }
    int base = 10;
    if (digits.startsWith(u'$')) {
        base = 16;
        digits = digits.mid(1);
    } else if (digits.startsWith(u"0x"_s, Qt::CaseInsensitive)) {
        base = 16;
        digits = digits.mid(2);
    }
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        const bool decimal = c >= u'0' && c <= u'9';
        const bool hex = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!decimal && !(base == 16 && hex))
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong magnitude = digits.toLongLong(&ok, base);
    const qlonglong value = negative ? -magnitude : magnitude;
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

IniFile::IniFile(const QString &fileName) : fileName_(fileName) {}

IniFile::Stamp IniFile::stampOnDisk() const
{
    struct stat info {};
    if (stat(QFile::encodeName(fileName_).constData(), &info) != 0)
        return {};
    return {true, info.st_ino, info.st_size,
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

void IniFile::refresh() const
{
    if (pending_)
        return; // the batch's changes win; they are written when it ends
    const Stamp now = stampOnDisk();
    if (now == stamp_ && !unreadable_ && !stale_)
        return;
    stamp_ = now;
    lines_.clear();
    unreadable_ = false;
    stale_ = false;
    if (!now.exists)
        return;
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly)) {
        unreadable_ = true;
        return;
    }
    QByteArray bytes = file.readAll();
    byteOrderMark_ = bytes.startsWith(utf8ByteOrderMark);
    if (byteOrderMark_)
        bytes.remove(0, utf8ByteOrderMark.size());
    crlf_ = bytes.contains("\r\n");
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = fromWindows1252(bytes);
    lines_ = text.split(u'\n');
    if (lines_.last().isEmpty())
        lines_.removeLast();
    for (QString &line : lines_) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
}

bool IniFile::save(const QStringList &lines)
{
    if (batchDepth_ == 0 || unreadable_) // an unreadable file is refused at once
        return writeToDisk(lines);
    lines_ = lines;
    pending_ = true;
    return true;
}

bool IniFile::endBatch()
{
    if (--batchDepth_ > 0 || !pending_)
        return true;
    pending_ = false;
    if (writeToDisk(lines_))
        return true;
    stale_ = true;
    return false;
}

IniFile::Batch::Batch(IniFile &ini) : ini_(ini)
{
    ++ini_.batchDepth_;
}

IniFile::Batch::~Batch()
{
    commit();
}

bool IniFile::Batch::commit()
{
    if (open_) {
        open_ = false;
        written_ = ini_.endBatch();
    }
    return written_;
}

bool IniFile::writeToDisk(const QStringList &lines)
{
    if (unreadable_) {
        lastError_ = u"Die Datei %1 kann nicht gelesen werden und wird deshalb nicht "
                     u"überschrieben."_s.arg(fileName_);
        return false;
    }
    const QString lineEnd = crlf_ ? u"\r\n"_s : u"\n"_s;
    QByteArray bytes = byteOrderMark_ ? utf8ByteOrderMark : QByteArray();
    for (const QString &line : lines)
        bytes += (line + lineEnd).toUtf8();
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        lastError_ = u"Die Datei %1 kann nicht geschrieben werden (%2)."_s.arg(fileName_,
                                                                               file.errorString());
        return false;
    }
    lines_ = lines;
    stamp_ = stampOnDisk();
    lastError_.clear();
    return true;
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    refresh();
    const qsizetype line = findKey(lines_, findSection(lines_, section), key);
    return line < 0 ? defaultValue : entryOf(lines_.at(line))->value;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    return parseInteger(readString(section, key, QString())).value_or(defaultValue);
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (!validSection(section) || !validKey(key)) {
        lastError_ = u"Der Eintrag \"%1\" im Abschnitt \"%2\" kann in %3 nicht gespeichert "
                     u"werden: der Name ist ungültig."_s.arg(key, section, fileName_);
        return false;
    }
    refresh();
    QString text = value;
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    QStringList lines = lines_;
    const Position where = findSection(lines, section);
    if (where.header < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(u'[' + section.trimmed() + u']');
        lines.append(key.trimmed() + u'=' + text);
        return save(lines);
    }
    const qsizetype line = findKey(lines, where, key);
    if (line >= 0) {
        // Keep the key as spelled in the file.
        lines[line] = entryOf(lines.at(line))->key + u'=' + text;
        return save(lines);
    }
    // A new key goes behind the section's last non-blank line, before the blank separator.
    qsizetype insertAt = where.end;
    while (insertAt - 1 > where.header && lines.at(insertAt - 1).trimmed().isEmpty())
        --insertAt;
    lines.insert(insertAt, key.trimmed() + u'=' + text);
    return save(lines);
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? u"1"_s : u"0"_s);
}

QStringList IniFile::readSections() const
{
    refresh();
    QStringList names;
    for (const QString &line : std::as_const(lines_)) {
        const std::optional<QString> name = sectionOf(line);
        if (name && !names.contains(*name, Qt::CaseInsensitive))
            names.append(*name);
    }
    return names;
}

QStringList IniFile::readSection(const QString &section) const
{
    refresh();
    const Position where = findSection(lines_, section);
    QStringList keys;
    for (qsizetype i = where.header + 1; where.header >= 0 && i < where.end; ++i) {
        if (const std::optional<Entry> entry = entryOf(lines_.at(i)))
            keys.append(entry->key);
    }
    return keys;
}

bool IniFile::sectionExists(const QString &section) const
{
    refresh();
    return findSection(lines_, section).header >= 0;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    refresh();
    return findKey(lines_, findSection(lines_, section), key) >= 0;
}

bool IniFile::eraseSection(const QString &section)
{
    refresh();
    QStringList lines = lines_;
    // Every section of that name goes: erasing only the first would bring a duplicate to light.
    for (Position where = findSection(lines, section); where.header >= 0;
         where = findSection(lines, section))
        lines.remove(where.header, where.end - where.header);
    return lines == lines_ || save(lines);
}

bool IniFile::deleteKey(const QString &section, const QString &key)
{
    refresh();
    QStringList lines = lines_;
    for (Position where = findSection(lines, section);; --where.end) {
        const qsizetype line = findKey(lines, where, key);
        if (line < 0)
            break;
        lines.removeAt(line);
    }
    return lines == lines_ || save(lines);
}

} // namespace zelto::os
