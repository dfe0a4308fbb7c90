/*
 * Drives optical recorders through libburn. An operation on a medium turns the recorder index into
 * a device address, holds that drive in a GrabbedDrive and gives it back when the object leaves
 * scope, also when an exception is thrown. Burning an image file and burning a folder both end in
 * write(), which takes over a libburn source and frees it through Job. Erasing and writing run
 * asynchronously in libburn, so the calling thread polls the drive status and calls the DiscEvents
 * callbacks between polls. Indices count positions in addresses_, which is either given to the
 * constructor or refilled by recorders(), so an index belongs to the latest scan.
 */
#include "platform/disc/burn_disc_writer.h"

#include "platform/disc/iso_image.h"
#include "platform/disc/libburn_use.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <libburn/libburn.h>

#include <chrono>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace zelto::disc {

namespace {

// libburn.h puts its C API into the namespace `burn` when compiled as C++.
using namespace burn;

// Pause between two status polls, and so roughly the interval at which the callbacks run; a cancel
// answer is asked for at this pace too.
constexpr auto pollInterval = std::chrono::milliseconds(100);
constexpr int profileStdioFile = 0xffff; // libburn's own number for a file pseudo-drive

QString field(const char *text, int size)
{
    // qstrnlen stops at the array size, so a text that fills its array without a terminating zero
    // is not read past the end.
    return QString::fromLatin1(text, qstrnlen(text, size)).trimmed();
}

bool canWrite(const burn_drive_info &drive)
{
    // One write capability is enough; a drive that reports none of the four is left out of the
    // recorder list.
    return drive.write_cdr || drive.write_cdrw || drive.write_dvdr || drive.write_dvdram;
}

QString failureText(const QString &what)
{
    // Taking the detail here ties libburn's message to the step that just failed, so call this
    // right after the failure and before other libburn work.
    const QString detail = takeLibburnFailure();
    return detail.isEmpty() ? what : what + u" ("_s + detail + u')';
}

// One drive, grabbed for the length of a call: libburn running, the drive locked and
// assessed, then released (and ejected when asked).
class GrabbedDrive {
public:
    // Opens the drive at the address; load asks libburn to pull in the tray first. When this
    // throws, the destructor does not run, so the constructor has to free a partly filled info_
    // itself.
    GrabbedDrive(const QString &address, bool load)
    {
        if (!useLibburn())
            throw DiscError(u"Die Bibliothek libburn lässt sich nicht starten."_s);
        // The result is dropped on purpose: a message left from earlier work must not be quoted as
        // the reason for a failure of this grab.
        takeLibburnFailure();
        // libburn wants a writable char array, so the address needs a named copy that lives until
        // the call returns.
        QByteArray adr = address.toLocal8Bit();
        if (burn_drive_scan_and_grab(&info_, adr.data(), load ? 1 : 0) != 1 || !info_) {
            if (info_)
                burn_drive_info_free(info_);
            info_ = nullptr;
            throw DiscError(failureText(u"Der Brenner %1 lässt sich nicht öffnen."_s.arg(address)));
        }
    }
    ~GrabbedDrive()
    {
        if (!info_)
            return;
        // The order matters: the drive pointer lies inside info_, so the drive is released before
        // the array is freed.
        burn_drive_release(info_[0].drive, eject_ ? 1 : 0);
        burn_drive_info_free(info_);
    }
    // A copy would release and free the same drive a second time.
    GrabbedDrive(const GrabbedDrive &) = delete;
    GrabbedDrive &operator=(const GrabbedDrive &) = delete;

    burn_drive *drive() const { return info_[0].drive; }
    void ejectOnRelease() { eject_ = true; }
    // The MMC profile number of the medium, or 0 when libburn reports no valid one; typeOfProfile
    // maps that 0 to Unknown.
    int profile() const
    {
        int number = 0;
        // libburn writes the profile's name here and requires room for 80 characters; the name
        // itself is not used.
        char name[80] = {};
        return burn_disc_get_profile(drive(), &number, name) == 1 ? number : 0;
    }

private:
    burn_drive_info *info_ = nullptr;
    bool eject_ = false;
};

bool isCd(int profile)
{
    // The CD profiles are consecutive: 0x08 CD-ROM, 0x09 CD-R, 0x0a CD-RW.
    return profile >= 0x08 && profile <= 0x0a;
}

bool isReadOnly(int profile)
{
    // These are the four pressed kinds, the same numbers that typeOfProfile maps to CdRom, DvdRom,
    // BdRom and HdDvdRom; keep the two in step.
    return profile == 0x08 || profile == 0x10 || profile == 0x40 || profile == 0x50;
}

// Maps MMC profile numbers to media kinds. Several profiles may share a kind where they differ
// only in recording mode, for instance 0x13 and 0x14, which are both DVD-RW.
MediaType typeOfProfile(int profile)
{
    switch (profile) {
    case 0x01:
    case 0x02:
    case 0x03:
    case profileStdioFile:
        return MediaType::RandomAccessDisk;
    case 0x08:
        return MediaType::CdRom;
    case 0x09:
        return MediaType::CdR;
    case 0x0a:
        return MediaType::CdRw;
    case 0x10:
        return MediaType::DvdRom;
    case 0x11:
        return MediaType::DvdDashR;
    case 0x12:
        return MediaType::DvdRam;
    case 0x13:
    case 0x14:
        return MediaType::DvdDashRw;
    case 0x15:
    case 0x16:
        return MediaType::DvdDashRDualLayer;
    case 0x1a:
        return MediaType::DvdPlusRw;
    case 0x1b:
        return MediaType::DvdPlusR;
    case 0x2a:
        return MediaType::DvdPlusRwDualLayer;
    case 0x2b:
        return MediaType::DvdPlusRDualLayer;
    case 0x40:
        return MediaType::BdRom;
    case 0x41:
    case 0x42:
        return MediaType::BdR;
    case 0x43:
        return MediaType::BdRe;
    case 0x50:
        return MediaType::HdDvdRom;
    case 0x51:
        return MediaType::HdDvdR;
    case 0x52:
        return MediaType::HdDvdRam;
    default:
        return MediaType::Unknown;
    }
}

// Condenses libburn's drive states into the steps shown to the user. Idle maps to Completed,
// although the loop in write() ends before it would pass that state on.
WriteAction actionOf(burn_drive_status status)
{
    switch (status) {
    case BURN_DRIVE_SPAWNING:
    case BURN_DRIVE_GRABBING:
    case BURN_DRIVE_WRITING_LEADIN:
    case BURN_DRIVE_WRITING_PREGAP:
        return WriteAction::InitializingHardware;
    case BURN_DRIVE_WRITING:
    case BURN_DRIVE_WRITING_SYNC:
        return WriteAction::WritingData;
    case BURN_DRIVE_WRITING_LEADOUT:
    case BURN_DRIVE_CLOSING_TRACK:
    case BURN_DRIVE_CLOSING_SESSION:
        return WriteAction::Finalizing;
    case BURN_DRIVE_FORMATTING:
        return WriteAction::FormattingMedia;
    case BURN_DRIVE_READING:
    case BURN_DRIVE_READING_SYNC:
        return WriteAction::Verifying;
    case BURN_DRIVE_IDLE:
        return WriteAction::Completed;
    default:
        return WriteAction::Other;
    }
}

// Seconds in total when `done` of `all` took `elapsed` seconds so far.
int estimate(int elapsed, qint64 done, qint64 all)
{
    // Linear projection: 10 seconds for 5000 of 20000 sectors gives 10 * 20000 / 5000 = 40. The
    // sector counts make the product 64 bits wide, which a long burn of a large medium needs.
    // Before the first sector the answer is 0, meaning unknown, and the division by zero is
    // avoided.
    return done > 0 && all > 0 ? int(elapsed * all / done) : 0;
}

// The pieces libburn needs to write one track, freed together.
struct Job {
    // The image's bytes. The Job owns this reference from the moment write() stores it, whichever
    // caller made the source.
    burn_source *data = nullptr;
    burn_source *fifo = nullptr;
    burn_disc *disc = nullptr;
    burn_session *session = nullptr;
    burn_track *track = nullptr;
    burn_write_opts *options = nullptr;
    // Every pointer may still be null, since write() can throw between any two allocations.
    // libburn counts references, so freeing here gives up this Job's share while fifo, track,
    // session and disc drop the references they hold on each other.
    ~Job()
    {
        if (options)
            burn_write_opts_free(options);
        if (fifo)
            burn_source_free(fifo);
        if (data)
            burn_source_free(data);
        if (track)
            burn_track_free(track);
        if (session)
            burn_session_free(session);
        if (disc)
            burn_disc_free(disc);
    }
};

} // namespace

// Fixed addresses switch off scanning: recorders() then lists them as given, without asking
// libburn whether they exist or can write.
BurnDiscWriter::BurnDiscWriter(const QStringList &addresses) : fixed_(true), addresses_(addresses)
{}

// Steps: scan (libburn lists only drives it could open), keep the addresses of those that
// write, and forget the scan so no drive stays locked.
QList<Recorder> BurnDiscWriter::recorders()
{
    QList<Recorder> list;
    if (fixed_) {
        // The product name stays empty, because nothing has been asked of the drive.
        for (const QString &adr : std::as_const(addresses_))
            list.append({QString(), adr});
        return list;
    }
    // Cleared before libburn is started, so a failed start or scan leaves no addresses of an
    // earlier scan behind.
    addresses_.clear();
    if (!useLibburn())
        return list;
    burn_drive_info *drives = nullptr;
    unsigned int count = 0;
    int scanned = 0;
    // The scan runs in the background; 0 means it is not finished, a negative value that it
    // failed.
    while ((scanned = burn_drive_scan(&drives, &count)) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (scanned > 0 && drives) {
        for (unsigned int i = 0; i < count; ++i) {
            const burn_drive_info &drive = drives[i];
            char adr[BURN_DRIVE_ADR_LEN] = {};
            // A skipped drive enters neither list nor addresses_. Both must grow together, because
            // address() looks up an index that the caller took from the returned list.
            if (!canWrite(drive) || burn_drive_get_adr(&drives[i], adr) <= 0)
                continue;
            QStringList parts{field(drive.vendor, sizeof drive.vendor),
                              field(drive.product, sizeof drive.product)};
            // Without empty parts, join puts no stray blank before or after the name when vendor
            // or product is missing.
            parts.removeAll(QString());
            list.append({parts.join(u' '), QString::fromLocal8Bit(adr)});
            addresses_.append(QString::fromLocal8Bit(adr));
        }
    }
    // Runs after failed scans as well, if libburn handed out an array.
    if (drives)
        burn_drive_info_free(drives);
    return list;
}

// Turns an index into a device address. The first use without a prior recorders() call triggers a
// scan; if that finds nothing, the range check below throws.
QString BurnDiscWriter::address(int recorder)
{
    if (!fixed_ && addresses_.isEmpty())
        recorders();
    if (recorder < 0 || recorder >= addresses_.size())
        throw DiscError(u"Dieser Brenner ist nicht mehr vorhanden."_s);
    return addresses_.at(recorder);
}

void BurnDiscWriter::closeTray(int recorder)
{
    // Grabbing with load set does the whole job; the destructor then releases the drive without
    // ejecting.
    GrabbedDrive drive(address(recorder), true);
}

void BurnDiscWriter::eject(int recorder)
{
    // Grabbed without loading, so an open tray is not pulled in just to be pushed out again.
    GrabbedDrive drive(address(recorder), false);
    drive.ejectOnRelease();
}

// A rewritable medium that is not blank must be erased before it can be written here, since
// a burn needs a blank medium; a pressed medium is write-protected and closed.
MediaState BurnDiscWriter::mediaState(int recorder)
{
    GrabbedDrive drive(address(recorder), false);
    const int profile = drive.profile();
    MediaState state;
    switch (burn_disc_get_status(drive.drive())) {
    case BURN_DISC_EMPTY:
        // No medium is reported as a state without flags, not as an error.
        return state;
    case BURN_DISC_BLANK:
        state = MediaFlag::Blank;
        break;
    case BURN_DISC_APPENDABLE:
        state = MediaFlag::Appendable | MediaFlag::NonEmptySession;
        break;
    case BURN_DISC_FULL:
        state = MediaFlag::Finalized | MediaFlag::NonEmptySession;
        break;
    case BURN_DISC_UNSUITABLE:
        return MediaFlag::Unsupported;
    default:
        throw DiscError(failureText(u"Der Zustand des Mediums lässt sich nicht lesen."_s));
    }
    // Write protection is decided first and excludes EraseRequired. A full CD-ROM gives Finalized,
    // NonEmptySession and WriteProtected; a full CD-RW gives Finalized, NonEmptySession and
    // EraseRequired; a full CD-R keeps just the first two.
    if (isReadOnly(profile))
        state |= MediaFlag::WriteProtected;
    else if (!state.testFlag(MediaFlag::Blank) && burn_disc_erasable(drive.drive()))
        state |= MediaFlag::EraseRequired;
    return state;
}

MediaType BurnDiscWriter::mediaType(int recorder)
{
    GrabbedDrive drive(address(recorder), false);
    return typeOfProfile(drive.profile());
}

// libburn counts kB/s of 1000 bytes, on CD of the raw 2352-byte sectors; the dialog shows user
// data in KiB/s, where single CD speed is 150.
int BurnDiscWriter::writeSpeed(int recorder)
{
    GrabbedDrive drive(address(recorder), false);
    const qint64 speed = burn_drive_get_write_speed(drive.drive());
    if (speed <= 0)
        return 0;
    // On CD, speed * 1000 / 2352 is sectors per second, and each carries 2 KiB of user data: 1764
    // becomes 1500, ten times single speed. Elsewhere only the unit changes: 1385 becomes 1352.
    return int(isCd(drive.profile()) ? speed * 2000 / 2352 : speed * 1000 / 1024);
}

// Steps: grab, start the erase (libburn's thread), report its relative progress until the drive
// is idle again; a failure shows in libburn's message queue.
void BurnDiscWriter::erase(int recorder, bool quick, const DiscEvents &events)
{
    GrabbedDrive drive(address(recorder), true);
    const burn_disc_status status = burn_disc_get_status(drive.drive());
    // Only media that hold data and can be erased are accepted; a blank one is refused too.
    if ((status != BURN_DISC_FULL && status != BURN_DISC_APPENDABLE) ||
        !burn_disc_erasable(drive.drive()))
        throw DiscError(u"Dieses Medium lässt sich nicht löschen."_s);
    QElapsedTimer clock;
    clock.start();
    burn_disc_erase(drive.drive(), quick ? 1 : 0);
    burn_progress progress{};
    while (burn_drive_get_status(drive.drive(), &progress) != BURN_DRIVE_IDLE) {
        const int elapsed = int(clock.elapsed() / 1000);
        // While erasing, libburn gives progress.sector as a share of 0x10000: at 0x4000 after 10
        // seconds the estimate is 40.
        if (events.erasing)
            events.erasing({elapsed, estimate(elapsed, progress.sector, 0x10000)});
        std::this_thread::sleep_for(pollInterval);
    }
    const QString failure = takeLibburnFailure();
    if (!failure.isEmpty())
        throw DiscError(u"Das Medium wurde nicht gelöscht (%1)."_s.arg(failure));
}

Outcome BurnDiscWriter::writeImageFile(int recorder, const QString &imageFile,
                                       const DiscEvents &events)
{
    if (!QFileInfo(imageFile).isFile())
        throw DiscError(
            u"Die Datei %1 existiert nicht."_s.arg(QDir::toNativeSeparators(imageFile)));
    // The source is created before write() grabs a drive, so libburn has to be running already at
    // this point.
    if (!useLibburn())
        throw DiscError(u"Die Bibliothek libburn lässt sich nicht starten."_s);
    burn_source *source = burn_file_source_new(QFile::encodeName(imageFile).constData(), nullptr);
    if (!source)
        throw DiscError(
            u"Die Datei %1 lässt sich nicht lesen."_s.arg(QDir::toNativeSeparators(imageFile)));
    return write(recorder, source, events);
}

Outcome BurnDiscWriter::writeFolder(int recorder, const QString &folder, const QString &volume,
                                    const DiscEvents &events)
{
    // The image object stays in scope until write() returns, while its source passes to the Job
    // there.
    FolderImage image(folder, volume, events);
    // libisofs hands out its stream with the layout of libburn's source type.
    return write(recorder, image.releaseBurnSource(), events);
}

Outcome BurnDiscWriter::writeFolderImage(const QString &folder, const QString &volume,
                                         const QString &imageFile, const DiscEvents &events)
{
    return writeFolderImageFile(folder, volume, imageFile, events);
}

// Steps: grab the drive, which must hold a blank medium; one data track from the source through
// a 4 MiB buffer; the medium closed after the session; libburn picks the write type; then the
// write runs on libburn's thread while this one reports its progress and hands on a cancel.
Outcome BurnDiscWriter::write(int recorder, void *source, const DiscEvents &events)
{
    // Declared before the drive, so the source is freed even when the address or the grab throws,
    // and the drive is released before the pieces are freed.
    Job job;
    job.data = static_cast<burn_source *>(source);
    GrabbedDrive drive(address(recorder), true);
    if (burn_disc_get_status(drive.drive()) != BURN_DISC_BLANK)
        throw DiscError(u"Im Brenner liegt kein leeres Medium."_s);

    // Step 1: the track.
    job.fifo = burn_fifo_source_new(job.data, 2048, 2048, 0);
    job.disc = burn_disc_create();
    job.session = burn_session_create();
    job.track = burn_track_create();
    // One check covers all four allocations; whatever did succeed is freed by the Job.
    if (!job.fifo || !job.disc || !job.session || !job.track)
        throw DiscError(u"Zu wenig Speicher zum Brennen."_s);
    burn_disc_add_session(job.disc, job.session, BURN_POS_END);
    // No offset and no tail, but padding on: a last sector that the source does not fill is
    // completed with zeros. Mode 1 sectors carry 2048 bytes of data.
    burn_track_define_data(job.track, 0, 0, 1, BURN_MODE1);
    if (burn_track_set_source(job.track, job.fifo) != BURN_SOURCE_OK)
        throw DiscError(u"Die Daten lassen sich nicht zum Brennen vorbereiten."_s);
    burn_session_add_track(job.session, job.track, BURN_POS_END);

    // Step 2: the options.
    job.options = burn_write_opts_new(drive.drive());
    if (!job.options)
        throw DiscError(u"Zu wenig Speicher zum Brennen."_s);
    burn_write_opts_set_perform_opc(job.options, 0);
    burn_write_opts_set_multi(job.options, 0);
    burn_write_opts_set_underrun_proof(job.options, 1);
    char reasons[BURN_REASONS_LEN] = {};
    // libburn compares the medium, the options and the disc layout; when no write type fits, it
    // puts its reasons into the buffer, which the message quotes.
    if (burn_write_opts_auto_write_type(job.options, job.disc, reasons, 0) == BURN_WRITE_NONE)
        throw DiscError(u"Dieses Medium lässt sich so nicht beschreiben (%1)."_s.arg(
            QString::fromLocal8Bit(reasons).trimmed()));

    // Step 3: the write, watched.
    QElapsedTimer clock;
    clock.start();
    burn_disc_write(job.options, job.disc);
    burn_progress progress{};
    burn_drive_status status;
    bool cancelled = false;
    // While the worker starts up there is no progress to report yet, so this polls faster and
    // calls no callback.
    while ((status = burn_drive_get_status(drive.drive(), &progress)) == BURN_DRIVE_SPAWNING)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    while (status != BURN_DRIVE_IDLE) {
        WriteProgress report;
        report.action = actionOf(status);
        report.elapsedSeconds = int(clock.elapsed() / 1000);
        report.totalSeconds = estimate(report.elapsedSeconds, progress.sector, progress.sectors);
        // While the total is still 0, or once the burn outlasts its estimate, the difference is
        // negative and is shown as 0.
        report.remainingSeconds = std::max(0, report.totalSeconds - report.elapsedSeconds);
        int size = 0;
        int freeBytes = 0;
        char *text = nullptr;
        if (burn_fifo_inquire_status(job.fifo, &size, &freeBytes, &text) >= 0) {
            report.bufferTotalKb = size / 1024;
            report.bufferFreeKb = freeBytes / 1024;
            report.bufferUsedKb = report.bufferTotalKb - report.bufferFreeKb;
        }
        // The order of the conditions matters: the callback keeps running after a cancel, so the
        // caller's window stays alive, but the cancel goes to libburn once. The loop then goes on
        // until the drive is idle, since a busy drive must not be released.
        if (events.writing && events.writing(report) && !cancelled) {
            cancelled = true;
            burn_drive_cancel(drive.drive());
        }
        std::this_thread::sleep_for(pollInterval);
        status = burn_drive_get_status(drive.drive(), &progress);
    }
    // Asked before the success check, as an aborted write would otherwise be thrown as a failed
    // one.
    if (cancelled)
        return Outcome::Cancelled;
    if (!burn_drive_wrote_well(drive.drive()))
        throw DiscError(failureText(u"Das Medium wurde nicht fehlerfrei beschrieben."_s));
    // A closing report with remaining time 0; its answer is ignored because nothing is left to
    // cancel.
    if (events.writing) {
        WriteProgress done;
        done.action = WriteAction::Completed;
        done.elapsedSeconds = done.totalSeconds = int(clock.elapsed() / 1000);
        events.writing(done);
    }
    return Outcome::Done;
}

} // namespace zelto::disc
