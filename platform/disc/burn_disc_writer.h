// The disc writer over libburn (drives, media, writing, erasing) and libisofs (the image of a
// folder). A drive is grabbed only for the length of one call and then given back, so the
// device stays free for other programs between the calls.
#pragma once

#include "platform/disc/disc_writer.h"

#include <QStringList>

namespace zelto::disc {

class BurnDiscWriter : public DiscWriter {
public:
    // The recorders are the drives libburn finds that the user may open and that can write.
    BurnDiscWriter() = default;
    // Only the drives at these addresses, e.g. libburn's file pseudo-drive "stdio:/tmp/disc".
    explicit BurnDiscWriter(const QStringList &addresses);

    QList<Recorder> recorders() override;
    void closeTray(int recorder) override;
    void eject(int recorder) override;
    MediaState mediaState(int recorder) override;
    MediaType mediaType(int recorder) override;
    int writeSpeed(int recorder) override;
    void erase(int recorder, bool quick, const DiscEvents &events) override;
    Outcome writeImageFile(int recorder, const QString &imageFile,
                           const DiscEvents &events) override;
    Outcome writeFolder(int recorder, const QString &folder, const QString &volume,
                        const DiscEvents &events) override;
    Outcome writeFolderImage(const QString &folder, const QString &volume, const QString &imageFile,
                             const DiscEvents &events) override;

private:
    QString address(int recorder);
    Outcome write(int recorder, void *source, const DiscEvents &events);

    bool fixed_ = false;
    QStringList addresses_; // of the last scan, or the fixed ones
};

} // namespace zelto::disc
