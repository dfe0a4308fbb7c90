#include "core/routines/files.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace zelto::routines {

namespace {

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

QString withZeros(int value, int width)
{
    const QString digits = QString::number(qAbs(qlonglong(value)));
    return (value < 0 ? u"-"_s : QString()) + digits.rightJustified(width, u'0');
}

} // namespace

QString systemfehlertext(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return u"auf dem Datenträger ist kein Platz mehr frei"_s;
    case EACCES:
    case EPERM:
        return u"keine Berechtigung"_s;
    case ENOENT:
        return u"nicht vorhanden"_s;
    case EISDIR:
        return u"ein Ordner, keine Datei"_s;
    case EIO:
        return u"Ein-/Ausgabefehler des Datenträgers"_s;
    default:
        return QString::fromLocal8Bit(strerror(error));
    }
}

namespace {

// Writes all of `size` bytes, resuming after short writes and interrupts.
bool allesSchreiben(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

QString ohnebackslash(const QString &path)
{
    return path.endsWith(u'/') ? path.chopped(1) : path;
}

QString pfadnormieren(const QString &path)
{
    QString result;
    result.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i) == u'\\' ? u'/' : path.at(i);
        if (c == u'/' && i > 1 && result.endsWith(u'/'))
            continue;
        result.append(c);
    }
    return result;
}

int pfadwurzellaenge(const QString &path)
{
    if (path.size() < 2)
        return 0;
    const QString normal = QString(path).replace(u'\\', u'/');
    if (normal.startsWith(u"//"_s)) {
        // The root of a network path is "//server/"; without a share all of it is root.
        const qsizetype serverEnd = normal.indexOf(u'/', 2);
        return int(serverEnd < 0 ? normal.size() : serverEnd + 1);
    }
    return normal.startsWith(u'/') ? 1 : 0;
}

bool verzeichnisanlegen(const QString &path)
{
    // Step 1: too short for a folder below a root.
    if (path.size() < 3)
        return false;
    // Step 2: the Linux separator.
    const QString normal = QString(path).replace(u'\\', u'/');
    // Step 3: create each level behind the root; failures (existing folders) are passed over.
    for (qsizetype i = pfadwurzellaenge(normal); i <= normal.size(); ++i) {
        if (i == normal.size() || normal.at(i) == u'/') {
            if (i > 0)
                mkdir(nativePath(normal.left(i)).constData(), 0777);
        }
    }
    // Step 4: the change of folder decides the result.
    return chdir(nativePath(ohnebackslash(normal)).constData()) == 0;
}

int schreibtest(const QString &folder)
{
    const QByteArray probe = nativePath(ohnebackslash(folder) + u"/testfff"_s);
    // A probe folder left behind by an earlier run is no sign of a read-only folder: it is
    // removed and the test tried once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (mkdir(probe.constData(), 0700) == 0) {
            rmdir(probe.constData());
            return 0;
        }
        if (errno != EEXIST || rmdir(probe.constData()) != 0)
            break;
    }
    return 1;
}

bool dateikopieren(const QString &source, const QString &target, QString *error)
{
    auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    auto lesefehler = [&](int e) {
        return fail(
            u"Die Datei %1 kann nicht gelesen werden (%2)."_s.arg(source, systemfehlertext(e)));
    };
    auto schreibfehler = [&](int e) {
        return fail(
            u"Die Datei %1 kann nicht geschrieben werden (%2)."_s.arg(target, systemfehlertext(e)));
    };

    const int input = ::open(nativePath(source).constData(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
        return lesefehler(errno);
    struct stat quelle {};
    if (fstat(input, &quelle) != 0 || S_ISDIR(quelle.st_mode)) {
        const int e = S_ISDIR(quelle.st_mode) ? EISDIR : errno;
        ::close(input);
        return lesefehler(e);
    }

    // The copy is written beside the target under a name of its own (mode 0600) and renamed over
    // it only once every byte is on the disc: a full disc, a failed sync or a short file leaves
    // the old target as it was, and a copy of a file onto itself loses nothing.
    QByteArray temporary = nativePath(target) + ".XXXXXX";
    const int output = mkostemp(temporary.data(), O_CLOEXEC);
    if (output < 0) {
        const int e = errno;
        ::close(input);
        return fail(
            u"Die Datei %1 kann nicht angelegt werden (%2)."_s.arg(target, systemfehlertext(e)));
    }
    auto abbrechen = [&](int e, bool beimLesen) {
        ::close(input);
        ::close(output);
        ::unlink(temporary.constData());
        return beimLesen ? lesefehler(e) : schreibfehler(e);
    };

    constexpr ssize_t bufferSize = 1024 * 1024;
    std::vector<char> buffer(bufferSize);
    qint64 kopiert = 0;
    for (;;) {
        const ssize_t read = ::read(input, buffer.data(), bufferSize);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return abbrechen(errno, true);
        if (read == 0)
            break;
        if (!allesSchreiben(output, buffer.data(), read))
            return abbrechen(errno, false);
        kopiert += read;
    }
    // A full disc may show only at the sync or the close (delayed allocation, network folders);
    // the size on the disc is compared with what was read before the copy counts.
    struct stat geschrieben {};
    if (fsync(output) != 0)
        return abbrechen(errno, false);
    if (fstat(output, &geschrieben) != 0)
        return abbrechen(errno, false);
    if (geschrieben.st_size != kopiert)
        return abbrechen(EIO, false);
    if (kopiert != quelle.st_size) {
        ::close(input);
        ::close(output);
        ::unlink(temporary.constData());
        return fail(u"Die Datei %1 wurde nicht vollständig gelesen (%2 von %3 Bytes)."_s.arg(
            source, QString::number(kopiert), QString::number(qint64(quelle.st_size))));
    }
    ::close(input);
    if (::close(output) != 0) {
        const int e = errno;
        ::unlink(temporary.constData());
        return schreibfehler(e);
    }
    if (::rename(temporary.constData(), nativePath(target).constData()) != 0) {
        const int e = errno;
        ::unlink(temporary.constData());
        return schreibfehler(e);
    }
    // The new name itself is made durable with its folder.
    const QByteArray ordner = nativePath(QFileInfo(target).absolutePath());
    if (const int dirFd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dirFd >= 0) {
        fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool dateiloeschen(const QString &file)
{
    return unlink(nativePath(file).constData()) == 0;
}

int dateienloeschen(const QString &folder)
{
    // Names are read and deleted as raw bytes: a name that is not valid UTF-8 (copied from an
    // old Windows medium) would not survive a round trip through QString and could not be
    // deleted by it.
    DIR *dir = opendir(nativePath(folder).constData());
    if (!dir)
        return errno == ENOENT ? 0 : 2;
    const int dirFd = dirfd(dir);
    std::vector<QByteArray> files;
    while (const dirent *entry = readdir(dir)) {
        struct stat info {};
        if (fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISDIR(info.st_mode))
            files.emplace_back(entry->d_name);
    }
    bool failed = false;
    for (const QByteArray &name : files) {
        // A file someone else removed meanwhile is gone as wanted.
        if (unlinkat(dirFd, name.constData(), 0) != 0 && errno != ENOENT)
            failed = true;
    }
    closedir(dir);
    return failed ? 2 : 0;
}

QString dateinamebereinigen(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (u":?\\/|<>*\""_s.contains(c))
            c = u' ';
    }
    return result;
}

QString nullfuenfstellig(int value)
{
    return withZeros(value, 5);
}

QString nulldreistellig(int value)
{
    return withZeros(value, 3);
}

void wartems(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    // A nested event loop sleeps until the timer fires instead of spinning; the monotonic clock
    // decides, so an early wake-up just waits again.
    do {
        const int remaining = int(qMax<qint64>(1, milliseconds - clock.elapsed() + 1));
        QTimer::singleShot(remaining, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    } while (!clock.hasExpired(milliseconds));
}

} // namespace zelto::routines
