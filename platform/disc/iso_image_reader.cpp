#include "platform/disc/iso_image_reader.h"

#include "platform/disc/disc_writer.h"
#include "platform/disc/libisofs_use.h"

#include <QDir>
#include <QFile>

#define LIBISOFS_WITHOUT_LIBBURN
#include <libisofs/libisofs.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::disc {

namespace {

struct Child {
    QString name;
    IsoNode *node;
};

QList<Child> children(IsoDir *dir)
{
    QList<Child> list;
    IsoDirIter *iter = nullptr;
    if (iso_dir_get_children(dir, &iter) < 0)
        return list;
    IsoNode *node = nullptr;
    while (iso_dir_iter_next(iter, &node) == 1)
        list.append({QString::fromUtf8(iso_node_get_name(node)), node});
    iso_dir_iter_free(iter);
    std::sort(list.begin(), list.end(),
              [](const Child &a, const Child &b) { return a.name < b.name; });
    return list;
}

void collect(IsoDir *dir, const QString &prefix, QList<IsoEntry> &entries)
{
    for (const Child &child : children(dir)) {
        const QString path = prefix.isEmpty() ? child.name : prefix + u'/' + child.name;
        switch (iso_node_get_type(child.node)) {
        case LIBISO_DIR:
            entries.append({path, 0, true});
            collect(reinterpret_cast<IsoDir *>(child.node), path, entries);
            break;
        case LIBISO_FILE:
            entries.append(
                {path, iso_file_get_size(reinterpret_cast<IsoFile *>(child.node)), false});
            break;
        default:
            break;
        }
    }
}

} // namespace

struct IsoImageReader::Parts {
    IsoImage *image = nullptr;
    ~Parts()
    {
        if (image)
            iso_image_unref(image);
    }
};

// Steps: open the file as a data source, import its tree (Rock Ridge names preferred, which is
// libisofs' default), keep the image for the questions.
IsoImageReader::IsoImageReader(const QString &imageFile) : parts_(std::make_unique<Parts>())
{
    useLibisofs();
    const auto fail = [&](int code) {
        throw DiscError(u"Das Abbild %1 lässt sich nicht lesen (%2)."_s.arg(
            QDir::toNativeSeparators(imageFile), libisofsError(code)));
    };
    IsoDataSource *source = nullptr;
    int result = iso_data_source_new_from_file(QFile::encodeName(imageFile).constData(), &source);
    if (result < 0)
        fail(result);
    IsoReadOpts *options = nullptr;
    result = iso_read_opts_new(&options, 0);
    if (result >= 0) // the files' contents are read from the source later
        result = iso_read_opts_keep_import_src(options, 1);
    if (result >= 0)
        result = iso_image_new("", &parts_->image);
    if (result >= 0)
        result = iso_image_import(parts_->image, source, options, nullptr);
    if (options)
        iso_read_opts_free(options);
    iso_data_source_unref(source);
    if (result < 0)
        fail(result);
}

IsoImageReader::~IsoImageReader() = default;

QString IsoImageReader::volumeId() const
{
    const char *id = iso_image_get_volume_id(parts_->image);
    return id ? QString::fromUtf8(id) : QString();
}

QList<IsoEntry> IsoImageReader::entries() const
{
    QList<IsoEntry> list;
    collect(iso_image_get_root(parts_->image), QString(), list);
    return list;
}

QByteArray IsoImageReader::contents(const QString &path) const
{
    IsoNode *node = nullptr;
    const QByteArray inner = (u'/' + path).toUtf8();
    if (iso_tree_path_to_node(parts_->image, inner.constData(), &node) != 1 ||
        iso_node_get_type(node) != LIBISO_FILE)
        throw DiscError(u"Das Abbild enthält die Datei %1 nicht."_s.arg(path));
    IsoStream *stream = iso_file_get_stream(reinterpret_cast<IsoFile *>(node));
    QByteArray data;
    if (iso_stream_open(stream) < 0)
        throw DiscError(u"Die Datei %1 im Abbild lässt sich nicht lesen."_s.arg(path));
    char buffer[65536];
    int got = 0;
    while ((got = iso_stream_read(stream, buffer, sizeof buffer)) > 0)
        data.append(buffer, got);
    iso_stream_close(stream);
    if (got < 0)
        throw DiscError(u"Die Datei %1 im Abbild lässt sich nicht lesen."_s.arg(path));
    return data;
}

} // namespace zelto::disc
