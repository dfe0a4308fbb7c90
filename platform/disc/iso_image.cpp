#include "platform/disc/iso_image.h"

#include "platform/disc/libisofs_use.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#define LIBISOFS_WITHOUT_LIBBURN
#include <libisofs/libisofs.h>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace zelto::disc {

namespace {

// libisofs reports each file through a callback without a user pointer; the image carries the
// events as its attached data instead.
int reportFile(IsoImage *image, IsoFileSource *source)
{
    auto *events = static_cast<const DiscEvents *>(iso_image_get_attached_data(image));
    if (events && events->importing) {
        char *path = iso_file_source_get_path(source);
        events->importing(QString::fromUtf8(path));
        std::free(path);
    }
    return 1;
}

} // namespace

struct FolderImage::Parts {
    IsoImage *image = nullptr;
    IsoWriteOpts *options = nullptr;
    burn_source *source = nullptr;
    DiscEvents events;

    ~Parts()
    {
        if (source) {
            source->free_data(source);
            std::free(source);
        }
        if (options)
            iso_write_opts_free(options);
        if (image)
            iso_image_unref(image);
    }
};

// Steps: the image with its volume name, the folder's tree taken in, the write options, and the
// stream, whose production libisofs starts on its own thread.
FolderImage::FolderImage(const QString &folder, const QString &volume, const DiscEvents &events)
    : parts_(std::make_unique<Parts>())
{
    useLibisofs();
    const auto fail = [&](int code) {
        throw DiscError(u"Das Abbild des Ordners %1 lässt sich nicht erstellen (%2)."_s.arg(
            QDir::toNativeSeparators(folder), libisofsError(code)));
    };
    if (!QFileInfo(folder).isDir())
        throw DiscError(u"Der Ordner %1 existiert nicht."_s.arg(QDir::toNativeSeparators(folder)));

    // Step 1: the image.
    int result = iso_image_new(volume.toUtf8().constData(), &parts_->image);
    if (result < 0)
        fail(result);

    // Step 2: the tree; links are kept as links, hidden files are taken.
    parts_->events = events;
    iso_image_attach_data(parts_->image, &parts_->events, nullptr);
    iso_tree_set_report_callback(parts_->image, reportFile);
    iso_tree_set_follow_symlinks(parts_->image, 0);
    iso_tree_set_ignore_hidden(parts_->image, 0);
    result = iso_tree_add_dir_rec(parts_->image, iso_image_get_root(parts_->image),
                                  QFile::encodeName(folder).constData());
    iso_image_attach_data(parts_->image, nullptr, nullptr);
    if (result < 0)
        fail(result);

    // Step 3: ISO level 3 (files over 4 GiB), Rock Ridge, Joliet with long names, the volume
    // name kept as given.
    result = iso_write_opts_new(&parts_->options, 2);
    if (result < 0)
        fail(result);
    iso_write_opts_set_iso_level(parts_->options, 3);
    iso_write_opts_set_rockridge(parts_->options, 1);
    iso_write_opts_set_joliet(parts_->options, 1);
    iso_write_opts_set_joliet_longer_paths(parts_->options, 1);
    iso_write_opts_set_joliet_long_names(parts_->options, 1);
    iso_write_opts_set_relaxed_vol_atts(parts_->options, 1);

    // Step 4: the stream.
    result = iso_image_create_burn_source(parts_->image, parts_->options, &parts_->source);
    if (result < 0)
        fail(result);
}

FolderImage::~FolderImage() = default;

qint64 FolderImage::size() const
{
    return parts_->source ? parts_->source->get_size(parts_->source) : 0;
}

int FolderImage::readSector(char *sector)
{
    const int got =
        parts_->source->read_xt(parts_->source, reinterpret_cast<unsigned char *>(sector), 2048);
    if (got < 0)
        throw DiscError(u"Das Abbild lässt sich nicht fertigstellen."_s);
    return got;
}

void FolderImage::cancel()
{
    if (parts_->source)
        parts_->source->cancel(parts_->source);
}

void *FolderImage::releaseBurnSource()
{
    return std::exchange(parts_->source, nullptr);
}

// Steps: build the image, stream it block by block into a temporary file beside the target,
// reporting the sectors after each part, and rename the file when the last block is in.
Outcome writeFolderImageFile(const QString &folder, const QString &volume, const QString &imageFile,
                             const DiscEvents &events)
{
    FolderImage image(folder, volume, events);
    QSaveFile file(imageFile);
    if (!file.open(QIODevice::WriteOnly)) {
        image.cancel();
        throw DiscError(u"Die Datei %1 lässt sich nicht anlegen (%2)."_s.arg(
            QDir::toNativeSeparators(imageFile), file.errorString()));
    }
    ImageProgress progress;
    progress.totalSectors = image.size() / 2048;
    // libisofs hands out whole sectors only; a larger read would lose the image's last part.
    constexpr int sectorsPerReport = 32;
    char sector[2048];
    bool end = false;
    while (!end) {
        for (int i = 0; i < sectorsPerReport; ++i) {
            const int got = image.readSector(sector);
            if (got == 0) {
                end = true;
                break;
            }
            if (file.write(sector, got) != got) {
                image.cancel();
                throw DiscError(u"Die Datei %1 lässt sich nicht schreiben (%2)."_s.arg(
                    QDir::toNativeSeparators(imageFile), file.errorString()));
            }
            ++progress.copiedSectors;
        }
        if (events.imaging && events.imaging(progress)) {
            image.cancel();
            file.cancelWriting();
            return Outcome::Cancelled;
        }
    }
    if (!file.commit())
        throw DiscError(u"Die Datei %1 lässt sich nicht schreiben (%2)."_s.arg(
            QDir::toNativeSeparators(imageFile), file.errorString()));
    return Outcome::Done;
}

} // namespace zelto::disc
