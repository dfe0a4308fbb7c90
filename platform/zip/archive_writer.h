// Writing a zip archive entry by entry.
//
// libzip writes the archive when it is committed: until then the entries are only listed, and
// data added from memory is kept alive by the writer. An archive that is not committed is
// discarded and leaves no file behind. Entry names are stored as UTF-8; entries are deflated.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <list>
#include <memory>

struct zip;        // libzip's archive (zip_t)
struct zip_source; // libzip's data source (zip_source_t)

namespace zelto::zip {

class ArchiveWriter {
public:
    // How hard the entries are deflated: zlib's usual level, or its fastest for an archive
    // someone waits for (a client's books: a fifth of the time for an archive 5 % larger).
    enum class Compression { Usual, Fast };

    // Starts a new archive at the path, replacing an existing file when committed.
    explicit ArchiveWriter(const QString &archivePath,
                           Compression compression = Compression::Usual);
    ~ArchiveWriter();
    ArchiveWriter(const ArchiveWriter &) = delete;
    ArchiveWriter &operator=(const ArchiveWriter &) = delete;

    bool isOpen() const { return archive_ != nullptr; }

    // Adds an entry with the given bytes; false when the writer is not open or the name is taken.
    bool addData(const QString &entryName, const QByteArray &data);
    // Adds an entry with the content of a file, read when the archive is committed.
    bool addFile(const QString &entryName, const QString &filePath);

    // Writes the archive; false when it cannot be written (then no archive file is left).
    bool commit();

private:
    // Sets the entry's compression once `zip_file_add` gave `index`; frees `source` when the add
    // failed.
    bool added(std::int64_t index, zip_source *source);

    ::zip *archive_ = nullptr;
    std::uint32_t level_;
    std::list<QByteArray> buffers_; // libzip reads added data only at commit
};

} // namespace zelto::zip
