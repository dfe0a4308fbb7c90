// Reads an ISO 9660 image back through libisofs (Rock Ridge names first, then Joliet): its
// volume name, its files and their contents. Used to check a written image before its sources
// are thinned out, and by tests.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace zelto::disc {

struct IsoEntry {
    QString path; // relative, with "/" between the parts
    qint64 size = 0;
    bool folder = false;
};

class IsoImageReader {
public:
    // Throws DiscError when the file is no readable image.
    explicit IsoImageReader(const QString &imageFile);
    ~IsoImageReader();
    IsoImageReader(const IsoImageReader &) = delete;
    IsoImageReader &operator=(const IsoImageReader &) = delete;

    // The volume name of the primary descriptor.
    QString volumeId() const;
    // Every folder and file, folders before their contents, names in sorted order.
    QList<IsoEntry> entries() const;
    // The contents of the file at `path`; throws DiscError when there is none.
    QByteArray contents(const QString &path) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace zelto::disc
