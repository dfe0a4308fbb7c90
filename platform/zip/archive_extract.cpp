#include "platform/zip/archive_extract.h"

#include "platform/zip/entry_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <memory>
#include <vector>

namespace zelto::zip {

namespace {

struct ArchiveCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

enum class EntryKind { File, Folder, Link };

struct PlannedEntry {
    zip_uint64_t index = 0;
    QString name;     // as stored, for messages
    QStringList path; // checked relative path
    EntryKind kind = EntryKind::File;
    QByteArray linkTarget;
    mode_t permissions = 0; // 0: the process default
};

constexpr zip_uint64_t maxLinkTargetLength = 4096;

// Streams the entry's data to `sink`; false when the data cannot be read or fails its checksum.
template <typename Sink> bool readEntry(zip_t *archive, zip_uint64_t index, Sink sink)
{
    zip_file_t *file = zip_fopen_index(archive, index, 0);
    if (!file)
        return false;
    std::unique_ptr<zip_file_t, EntryCloser> guard(file);
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t read = zip_fread(file, buffer, sizeof buffer);
        if (read < 0)
            return false;
        if (read == 0)
            break;
        if (!sink(buffer, read))
            return false;
    }
    // zip_fclose reports a checksum mismatch that the reads did not.
    return zip_fclose(guard.release()) == 0;
}

// Step 1 of the extraction: reads and checks every entry without writing anything.
ExtractResult planEntries(zip_t *archive, std::vector<PlannedEntry> &plan)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0)
        return {ExtractError::CannotOpen, {}};
    for (zip_uint64_t index = 0; index < zip_uint64_t(count); ++index) {
        const char *rawName = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
        if (!rawName)
            return {ExtractError::CannotRead, {}};
        PlannedEntry entry;
        entry.index = index;
        entry.name = QString::fromUtf8(rawName);
        const std::optional<QString> path = safeEntryPath(entry.name);
        if (!path)
            return {ExtractError::UnsafeEntry, entry.name};
        entry.path = path->split(u'/', Qt::SkipEmptyParts);
        entry.kind = path->endsWith(u'/') ? EntryKind::Folder : EntryKind::File;

        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            const mode_t mode = mode_t(attributes >> 16);
            switch (mode & S_IFMT) {
            case 0: // packers that store no type
            case S_IFREG:
                break;
            case S_IFDIR:
                entry.kind = EntryKind::Folder;
                break;
            case S_IFLNK:
                entry.kind = EntryKind::Link;
                break;
            default:
                return {ExtractError::UnsafeEntry, entry.name};
            }
            // Never group- or world-writable, never set-id: the folder holds a library we load.
            entry.permissions = mode & 0755;
        }
        if (entry.kind == EntryKind::Link) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
                stat.size > maxLinkTargetLength)
                return {ExtractError::CannotRead, entry.name};
            const bool read = readEntry(archive, index, [&](const char *data, zip_int64_t size) {
                entry.linkTarget.append(data, qsizetype(size));
                return true;
            });
            if (!read)
                return {ExtractError::CannotRead, entry.name};
            if (!isSafeLinkTarget(QString::fromUtf8(entry.linkTarget)))
                return {ExtractError::UnsafeEntry, entry.name};
        }
        plan.push_back(std::move(entry));
    }
    return {};
}

class Extractor {
public:
    explicit Extractor(QString root) : root_(std::move(root)) {}

    ExtractResult write(zip_t *archive, const PlannedEntry &entry)
    {
        QStringList folderParts = entry.path;
        const QString leaf = entry.kind == EntryKind::Folder ? QString() : folderParts.takeLast();
        QString folder;
        if (const ExtractError error = ensureFolder(folderParts, folder);
            error != ExtractError::None)
            return {error, entry.name};
        if (entry.kind == EntryKind::Folder)
            return {};

        const QString target = folder + u'/' + leaf;
        const QFileInfo existing(target);
        if (existing.isDir() && !existing.isSymLink())
            return {ExtractError::CannotWrite, entry.name};
        if ((existing.exists() || existing.isSymLink()) && !QFile::remove(target))
            return {ExtractError::CannotWrite, entry.name};

        if (entry.kind == EntryKind::Link) {
            if (::symlink(entry.linkTarget.constData(), QFile::encodeName(target).constData()) != 0)
                return {ExtractError::CannotWrite, entry.name};
            return {};
        }
        return writeFile(archive, entry, target);
    }

private:
    // Creates the folders one by one, each only after its parent was found inside the root.
    ExtractError ensureFolder(const QStringList &parts, QString &folder) const
    {
        folder = root_;
        for (const QString &part : parts) {
            const QString next = folder + u'/' + part;
            const QFileInfo info(next);
            if (!info.exists() && !info.isSymLink() && !QDir().mkdir(next))
                return ExtractError::CannotWrite;
            if (!isInsideRoot(next))
                return ExtractError::UnsafeEntry;
            if (!QFileInfo(next).isDir())
                return ExtractError::CannotWrite;
            folder = next;
        }
        return ExtractError::None;
    }

    bool isInsideRoot(const QString &path) const
    {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        return !canonical.isEmpty() && (canonical == root_ || canonical.startsWith(root_ + u'/'));
    }

    static ExtractResult writeFile(zip_t *archive, const PlannedEntry &entry, const QString &target)
    {
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return {ExtractError::CannotWrite, entry.name};
        bool writeFailed = false;
        const bool read = readEntry(archive, entry.index, [&](const char *data, zip_int64_t size) {
            writeFailed = file.write(data, size) != size;
            return !writeFailed;
        });
        file.close();
        if (!read || writeFailed || file.error() != QFileDevice::NoError) {
            file.remove(); // a truncated library must not be mistaken for a whole one
            return {writeFailed ? ExtractError::CannotWrite : ExtractError::CannotRead, entry.name};
        }
        if (entry.permissions != 0)
            ::chmod(QFile::encodeName(target).constData(), entry.permissions);
        return {};
    }

    QString root_;
};

} // namespace

// Steps:
// 1. Open the archive and check every entry (names, link targets, file types).
// 2. Create the folder and resolve it, so that entries are compared with its real location.
// 3. Write the entries in archive order, each folder on the way checked against the root.
ExtractResult extractAll(const QString &archivePath, const QString &folder)
{
    // Step 1:
    int openError = 0;
    Archive archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &openError));
    if (!archive)
        return {ExtractError::CannotOpen, {}};
    std::vector<PlannedEntry> plan;
    if (ExtractResult checked = planEntries(archive.get(), plan); !checked.ok())
        return checked;

    // Step 2:
    if (!QDir().mkpath(folder))
        return {ExtractError::CannotWrite, {}};
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return {ExtractError::CannotWrite, {}};

    // Step 3:
    Extractor extractor(root);
    for (const PlannedEntry &entry : plan) {
        if (ExtractResult written = extractor.write(archive.get(), entry); !written.ok())
            return written;
    }
    return {};
}

} // namespace zelto::zip
