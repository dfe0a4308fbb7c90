// The disc recorders of this computer and what can be done with them: read the medium's state,
// close the tray, eject, erase, write an image file or a folder onto a medium, and write a folder
// as an ISO 9660 image file (Joliet and Rock Ridge, so long and mixed-case names survive).
//
// Long operations run in the caller's thread and report their progress through `DiscEvents`
// every few tenths of a second; the caller keeps its window alive there (process pending
// events) and answers whether to cancel. Failures throw `DiscError` with a German text.
//
// The program's writer is `discWriter()`: libburn and libisofs (burn_disc_writer.h) unless a
// test installed another, usually a `FakeDiscWriter` (fake_disc_writer.h).
#pragma once

#include "platform/disc/disc_media.h"

#include <QList>
#include <QString>

#include <functional>
#include <stdexcept>

namespace zelto::disc {

class DiscError : public std::runtime_error {
public:
    explicit DiscError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message)
    {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

struct Recorder {
    QString productId; // vendor and product as the drive names itself; may be empty
    QString name;      // the device address, e.g. "/dev/sr0"
};

// What the recorder is doing while it writes.
enum class WriteAction {
    Other,
    ValidatingMedia,
    FormattingMedia,
    InitializingHardware,
    CalibratingPower,
    WritingData,
    Finalizing,
    Completed,
    Verifying,
};

struct WriteProgress {
    WriteAction action = WriteAction::Other;
    int elapsedSeconds = 0;
    int totalSeconds = 0; // estimated; 0 while unknown
    int remainingSeconds = 0;
    qint64 bufferTotalKb = 0; // the program's write buffer between the image and the drive
    qint64 bufferUsedKb = 0;
    qint64 bufferFreeKb = 0;
};

struct EraseProgress {
    int elapsedSeconds = 0;
    int estimatedTotalSeconds = 0;
};

// An image being written into a file.
struct ImageProgress {
    qint64 copiedSectors = 0; // of 2048 bytes
    qint64 totalSectors = 0;
};

// Every member may be left empty. The answers `true` ask to cancel.
struct DiscEvents {
    std::function<void(const QString &path)> importing; // each file taken into an image
    std::function<bool(const ImageProgress &)> imaging;
    std::function<bool(const WriteProgress &)> writing;
    std::function<void(const EraseProgress &)> erasing;
};

enum class Outcome { Done, Cancelled };

class DiscWriter {
public:
    virtual ~DiscWriter() = default;

    // The recorders the user may open, in a stable order; indices below count from 0.
    virtual QList<Recorder> recorders() = 0;

    virtual void closeTray(int recorder) = 0;
    virtual void eject(int recorder) = 0;

    // The state of the medium; throws when it cannot be read.
    virtual MediaState mediaState(int recorder) = 0;
    virtual MediaType mediaType(int recorder) = 0;
    // The highest write speed for the medium in kB/s of user data (single CD speed = 150).
    virtual int writeSpeed(int recorder) = 0;

    // A full or a quick erase of a rewritable medium; it cannot be cancelled.
    virtual void erase(int recorder, bool quick, const DiscEvents &events) = 0;
    // Writes an image file onto the medium and closes it.
    virtual Outcome writeImageFile(int recorder, const QString &imageFile,
                                   const DiscEvents &events) = 0;
    // Writes the folder with its sub-folders as an image with the volume name onto the medium
    // and closes it.
    virtual Outcome writeFolder(int recorder, const QString &folder, const QString &volume,
                                const DiscEvents &events) = 0;
    // Writes the folder with its sub-folders as an image file. The file appears complete or not
    // at all: it is written under a temporary name and renamed.
    virtual Outcome writeFolderImage(const QString &folder, const QString &volume,
                                     const QString &imageFile, const DiscEvents &events) = 0;
};

// The installed writer; the libburn one when none is installed.
DiscWriter &discWriter();
// Installs `writer` (kept by the caller; nullptr restores the libburn one) and returns the
// previous installation.
DiscWriter *setDiscWriter(DiscWriter *writer);

// Installs a writer for a scope, typically a test.
class ScopedDiscWriter {
public:
    explicit ScopedDiscWriter(DiscWriter &writer) : previous_(setDiscWriter(&writer)) {}
    ~ScopedDiscWriter() { setDiscWriter(previous_); }
    ScopedDiscWriter(const ScopedDiscWriter &) = delete;
    ScopedDiscWriter &operator=(const ScopedDiscWriter &) = delete;

private:
    DiscWriter *previous_;
};

} // namespace zelto::disc
