// A disc writer for tests: recorders and media as the test tells it, writes that run slowly or
// fail on demand, and a record of what was done. Images into files are real (libisofs) unless
// told to fail, so a test can read them back.
#pragma once

#include "platform/disc/disc_writer.h"

#include <optional>

namespace zelto::disc {

class FakeDiscWriter : public DiscWriter {
public:
    struct Medium {
        MediaState state;
        MediaType type = MediaType::Unknown;
        int speed = 0; // kB/s
        bool unreadable = false;
    };
    // One write onto a medium: of an image file, or of a folder with a volume name.
    struct Burn {
        int recorder = -1;
        QString imageFile;
        QString folder;
        QString volume;
    };
    struct Erasure {
        int recorder = -1;
        bool quick = false;
    };

    // Adds a recorder without a medium; returns its index.
    int addRecorder(const QString &productId, const QString &name = {});
    void insert(int recorder, const Medium &medium);
    // Each write reports this many steps of progress, a few milliseconds apart (default 3).
    void setWriteSteps(int steps) { writeSteps_ = steps; }
    // Writes onto a medium fail with this message, after their first step.
    void failWrites(const QString &message) { writeFailure_ = message; }
    // Images into files fail with this message, and no file is written.
    void failImages(const QString &message) { imageFailure_ = message; }

    const QList<Burn> &burns() const { return burns_; }
    const QList<Erasure> &erasures() const { return erasures_; }
    int trayClosings() const { return trayClosings_; }
    int ejections() const { return ejections_; }
    // The image files asked for, also those that failed: target and volume name.
    const QList<QPair<QString, QString>> &images() const { return images_; }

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
    Medium &medium(int recorder);
    Outcome write(const Burn &burn, const DiscEvents &events);

    QList<Recorder> recorders_;
    QList<Medium> media_;
    int writeSteps_ = 3;
    std::optional<QString> writeFailure_;
    std::optional<QString> imageFailure_;
    QList<Burn> burns_;
    QList<Erasure> erasures_;
    QList<QPair<QString, QString>> images_;
    int trayClosings_ = 0;
    int ejections_ = 0;
};

} // namespace zelto::disc
