#include "platform/zip/archive_writer.h"

#include <QFile>

#include <zip.h>

namespace zelto::zip {

namespace {

// zlib's levels. libzip's own default is the highest level, which takes more than twice the time
// of level 6 for an archive hardly smaller (a client's books: 0.2 %).
constexpr zip_uint32_t usualLevel = 6;
constexpr zip_uint32_t fastLevel = 1;

} // namespace

bool ArchiveWriter::added(std::int64_t index, zip_source_t *source)
{
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(archive_, zip_uint64_t(index), ZIP_CM_DEFLATE, level_) == 0;
}

ArchiveWriter::ArchiveWriter(const QString &archivePath, Compression compression)
    : level_(compression == Compression::Fast ? fastLevel : usualLevel)
{
    int error = 0;
    archive_ =
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
}

ArchiveWriter::~ArchiveWriter()
{
    if (archive_)
        zip_discard(archive_);
}

bool ArchiveWriter::addData(const QString &entryName, const QByteArray &data)
{
    if (!archive_)
        return false;
    const QByteArray &kept = buffers_.emplace_back(data);
    zip_source_t *source =
        zip_source_buffer(archive_, kept.constData(), zip_uint64_t(kept.size()), 0);
    if (!source)
        return false;
    return added(zip_file_add(archive_, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8),
                 source);
}

bool ArchiveWriter::addFile(const QString &entryName, const QString &filePath)
{
    if (!archive_)
        return false;
    zip_source_t *source =
        zip_source_file(archive_, QFile::encodeName(filePath).constData(), 0, -1); // -1: to the end
    if (!source)
        return false;
    return added(zip_file_add(archive_, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8),
                 source);
}

bool ArchiveWriter::commit()
{
    if (!archive_)
        return false;
    const bool written = zip_close(archive_) == 0;
    if (!written)
        zip_discard(archive_);
    archive_ = nullptr;
    buffers_.clear();
    return written;
}

} // namespace zelto::zip
