#include "platform/disc/burn_recorder_probe.h"

#include "platform/disc/libburn_use.h"

#include <QStringList>

#include <libburn/libburn.h>

#include <chrono>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace zelto::disc {

namespace {

// libburn.h puts its C API into the namespace `burn` when compiled as C++.
using namespace burn;

QString field(const char *text, int size)
{
    return QString::fromLatin1(text, qstrnlen(text, size)).trimmed();
}

bool canWrite(const burn_drive_info &drive)
{
    return drive.write_cdr || drive.write_cdrw || drive.write_dvdr || drive.write_dvdram;
}

} // namespace

// Steps: start libburn quietly, scan until the scan reports its end, take the first drive that
// writes, then give every drive back (the scan holds them locked), so nothing stays open for
// the rest of the run.
QString BurnRecorderProbe::recorderIdentification()
{
    // Step 1: start.
    if (!useLibburn())
        return {};

    // Step 2: scan; 0 means the scan is still running.
    burn_drive_info *drives = nullptr;
    unsigned int count = 0;
    int scanned = 0;
    while ((scanned = burn_drive_scan(&drives, &count)) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    // Step 3: the first recorder.
    QString identification;
    if (scanned > 0 && drives) {
        for (unsigned int i = 0; i < count && identification.isEmpty(); ++i) {
            const burn_drive_info &drive = drives[i];
            if (!canWrite(drive))
                continue;
            QStringList parts{field(drive.vendor, sizeof drive.vendor),
                              field(drive.product, sizeof drive.product),
                              field(drive.revision, sizeof drive.revision)};
            parts.removeAll(QString());
            identification = parts.isEmpty() ? u"?"_s : parts.join(u' ');
        }
    }

    // Step 4: release.
    if (drives)
        burn_drive_info_free(drives);
    return identification;
}

} // namespace zelto::disc
