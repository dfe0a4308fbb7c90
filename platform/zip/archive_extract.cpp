#include "platform/zip/archive_extract.h"

#include "platform/zip/entry_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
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
    qint64 size = 0;        // the unpacked size the archive claims
    qint64 packed = 0;      // its size in the archive
};

constexpr qint64 absoluteBound = qint64(4) << 30;

// Deflate packs at most about 1:1030, reached only by runs of one byte; books and libraries stay
// far below. Small entries may pack as tightly as they like.
constexpr qint64 maxInflation = 1000;
constexpr qint64 inflationFloor = qint64(1) << 20;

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

// Step 1 of the extraction: reads and checks every entry without writing anything; the sizes
// the entries claim must stay within `bound` together.
ExtractResult planEntries(zip_t *archive, qint64 bound, std::vector<PlannedEntry> &plan)
{
    qint64 total = 0;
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
        zip_stat_t sizeStat;
        zip_stat_init(&sizeStat);
        if (zip_stat_index(archive, index, 0, &sizeStat) != 0 || !(sizeStat.valid & ZIP_STAT_SIZE))
            return {ExtractError::CannotRead, entry.name};
        if (entry.kind != EntryKind::Folder) {
            const zip_uint64_t claimed = sizeStat.size;
            if (claimed > zip_uint64_t(bound) || total + qint64(claimed) > bound)
                return {ExtractError::TooLarge, entry.name, bound,
                        total + qint64(std::min<zip_uint64_t>(claimed, absoluteBound * 4))};
            const qint64 packed =
                (sizeStat.valid & ZIP_STAT_COMP_SIZE) ? qint64(sizeStat.comp_size) : 0;
            if (qint64(claimed) > inflationFloor &&
                qint64(claimed) / maxInflation > std::max<qint64>(packed, 1))
                return {ExtractError::Inflated, entry.name, bound, qint64(claimed), packed};
            entry.size = qint64(claimed);
            entry.packed = packed;
            total += entry.size;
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
    Extractor(QString root, qint64 bound) : root_(std::move(root)), bound_(bound) {}

    // Removes the files and folders this extraction created, the newest first.
    void takeBack()
    {
        for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
            if (QFileInfo(*it).isDir() && !QFileInfo(*it).isSymLink())
                QDir().rmdir(*it);
            else
                QFile::remove(*it);
        }
        created_.clear();
    }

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
            created_.push_back(target);
            return {};
        }
        created_.push_back(target);
        return writeFile(archive, entry, target);
    }

private:
    // Creates the folders one by one, each only after its parent was found inside the root.
    ExtractError ensureFolder(const QStringList &parts, QString &folder)
    {
        folder = root_;
        for (const QString &part : parts) {
            const QString next = folder + u'/' + part;
            const QFileInfo info(next);
            if (!info.exists() && !info.isSymLink()) {
                if (!QDir().mkdir(next))
                    return ExtractError::CannotWrite;
                created_.push_back(next);
            }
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

    // Writes the entry's data; more than it claims, or more than the bound in all, stops it.
    ExtractResult writeFile(zip_t *archive, const PlannedEntry &entry, const QString &target)
    {
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return {ExtractError::CannotWrite, entry.name};
        bool writeFailed = false;
        bool holdsMore = false;
        bool tooLarge = false;
        qint64 written = 0;
        const bool read = readEntry(archive, entry.index, [&](const char *data, zip_int64_t size) {
            written += size;
            written_ += size;
            holdsMore = written > entry.size;
            tooLarge = written_ > bound_;
            writeFailed = !holdsMore && !tooLarge && file.write(data, size) != size;
            return !holdsMore && !tooLarge && !writeFailed;
        });
        file.close();
        if (holdsMore)
            return {ExtractError::Inflated, entry.name, bound_, written, entry.packed};
        if (tooLarge)
            return {ExtractError::TooLarge, entry.name, bound_, written_};
        if (!read || writeFailed || file.error() != QFileDevice::NoError) {
            file.remove(); // a truncated library must not be mistaken for a whole one
            return {writeFailed ? ExtractError::CannotWrite : ExtractError::CannotRead, entry.name};
        }
        // The archive's mode, narrowed by the process's mask like every file it creates.
        if (entry.permissions != 0) {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::chmod(QFile::encodeName(target).constData(), entry.permissions & ~mask);
        }
        return {};
    }

    QString root_;
    qint64 bound_;
    qint64 written_ = 0;
    std::vector<QString> created_;
};

} // namespace

qint64 extractionBound(const QString &folder)
{
    // The volume of the folder, or of the nearest folder above it that exists.
    QString existing = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    while (!QFileInfo::exists(existing) && existing != QDir::rootPath())
        existing = QFileInfo(existing).absolutePath();
    const QStorageInfo volume(existing);
    if (!volume.isValid())
        return absoluteBound;
    return std::min(absoluteBound, volume.bytesAvailable() / 5 * 4);
}

// Steps:
// 1. Open the archive and check every entry (names, link targets, file types, the sizes they
//    claim against the bound).
// 2. Create the folder and resolve it, so that entries are compared with its real location.
// 3. Write the entries in archive order, each folder on the way checked against the root; an
//    entry that holds more than it claims takes back everything written.
ExtractResult extractAll(const QString &archivePath, const QString &folder, qint64 bound)
{
    // Step 1:
    int openError = 0;
    Archive archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &openError));
    if (!archive)
        return {ExtractError::CannotOpen, {}};
    if (bound < 0)
        bound = extractionBound(folder);
    std::vector<PlannedEntry> plan;
    if (ExtractResult checked = planEntries(archive.get(), bound, plan); !checked.ok())
        return checked;

    // Step 2:
    const bool newFolder = !QFileInfo::exists(folder);
    if (!QDir().mkpath(folder))
        return {ExtractError::CannotWrite, {}};
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return {ExtractError::CannotWrite, {}};

    // Step 3:
    Extractor extractor(root, bound);
    for (const PlannedEntry &entry : plan) {
        if (ExtractResult written = extractor.write(archive.get(), entry); !written.ok()) {
            if (written.error == ExtractError::TooLarge ||
                written.error == ExtractError::Inflated) {
                extractor.takeBack();
                if (newFolder)
                    QDir().rmdir(root);
            }
            return written;
        }
    }
    return {};
}

} // namespace zelto::zip
