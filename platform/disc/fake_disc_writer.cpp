/*
 * Simulates recorders in memory, so that code using DiscWriter can run without a drive. Each
 * recorder has a Medium at the same index; burning and erasing change its state as a real drive
 * would, and the calls are recorded for later inspection. Writing a folder image is the exception:
 * it produces a real file.
 */
#include "platform/disc/fake_disc_writer.h"

#include "platform/disc/iso_image.h"

#include <chrono>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace zelto::disc {

int FakeDiscWriter::addRecorder(const QString &productId, const QString &name)
{
    // The size is read before the append, so unnamed recorders are numbered from 0: the second one
    // added becomes /dev/sr1.
    recorders_.append({productId, name.isEmpty() ? u"/dev/sr%1"_s.arg(recorders_.size()) : name});
    media_.append(Medium{});
    return int(recorders_.size()) - 1;
}

void FakeDiscWriter::insert(int recorder, const Medium &medium)
{
    // The parameter hides the method of the same name, hence this->.
    this->medium(recorder) = medium;
}

FakeDiscWriter::Medium &FakeDiscWriter::medium(int recorder)
{
    if (recorder < 0 || recorder >= media_.size())
        throw DiscError(u"Dieser Brenner ist nicht mehr vorhanden."_s);
    return media_[recorder];
}

QList<Recorder> FakeDiscWriter::recorders()
{
    return recorders_;
}

void FakeDiscWriter::closeTray(int recorder)
{
    // Called for its range check alone: an unknown index throws before the counter moves.
    medium(recorder);
    ++trayClosings_;
}

void FakeDiscWriter::eject(int recorder)
{
    // An ejected medium is gone: the slot falls back to a default Medium.
    medium(recorder) = {};
    ++ejections_;
}

MediaState FakeDiscWriter::mediaState(int recorder)
{
    const Medium &m = medium(recorder);
    if (m.unreadable)
        throw DiscError(u"Der Zustand des Mediums lässt sich nicht lesen."_s);
    return m.state;
}

MediaType FakeDiscWriter::mediaType(int recorder)
{
    return medium(recorder).type;
}

int FakeDiscWriter::writeSpeed(int recorder)
{
    return medium(recorder).speed;
}

void FakeDiscWriter::erase(int recorder, bool quick, const DiscEvents &events)
{
    Medium &m = medium(recorder);
    if (events.erasing)
        events.erasing({1, 2});
    erasures_.append({recorder, quick});
    m.state = MediaFlag::Blank;
}

Outcome FakeDiscWriter::writeImageFile(int recorder, const QString &imageFile,
                                       const DiscEvents &events)
{
    return write({recorder, imageFile, {}, {}}, events);
}

Outcome FakeDiscWriter::writeFolder(int recorder, const QString &folder, const QString &volume,
                                    const DiscEvents &events)
{
    if (events.importing)
        events.importing(folder);
    return write({recorder, {}, folder, volume}, events);
}

// A write runs its steps; the medium is closed afterwards, as a real one would be.
Outcome FakeDiscWriter::write(const Burn &burn, const DiscEvents &events)
{
    // A reference, so the new state set below lands in the recorder's slot.
    Medium &m = medium(burn.recorder);
    if (!m.state.testFlag(MediaFlag::Blank))
        throw DiscError(u"Im Brenner liegt kein leeres Medium."_s);
    for (int step = 1; step <= writeSteps_; ++step) {
        WriteProgress progress;
        progress.action = WriteAction::WritingData;
        progress.elapsedSeconds = step;
        progress.totalSeconds = writeSteps_;
        progress.remainingSeconds = writeSteps_ - step;
        progress.bufferTotalKb = 4096;
        progress.bufferUsedKb = 2048;
        progress.bufferFreeKb = 2048;
        // The report comes before the planned failure, so a caller sees one step first, and a
        // cancel wins over the failure.
        if (events.writing && events.writing(progress))
            return Outcome::Cancelled;
        if (writeFailure_)
            throw DiscError(*writeFailure_);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Reached after the last step only; cancelled and failed burns leave neither a record nor a
    // changed medium.
    burns_.append(burn);
    m.state = MediaFlag::Finalized | MediaFlag::NonEmptySession;
    return Outcome::Done;
}

Outcome FakeDiscWriter::writeFolderImage(const QString &folder, const QString &volume,
                                         const QString &imageFile, const DiscEvents &events)
{
    // Recorded before the planned failure, so failed attempts are listed too.
    images_.append({imageFile, volume});
    if (imageFailure_)
        throw DiscError(*imageFailure_);
    return writeFolderImageFile(folder, volume, imageFile, events);
}

} // namespace zelto::disc
