/*
 * Encrypts short texts under a key kept in the user's configuration folder. forCurrentUser
 * prepares the folder, opens the key file or has makeKey create it, and lets readKey check and
 * load it; fromKey takes a key directly. Both start libsodium and guarantee the key length before
 * a SecretBox exists, and seal and open rely on that without checking again. Failures come back as
 * empty optionals, with a message only where an error pointer is passed.
 */
#include "platform/secrets/secret_box.h"

#include <QDir>
#include <QFile>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::secrets {

namespace {

// Written by seal and required by open and isSealed; with a different prefix, values already
// stored would no longer be recognised.
const QString sealPrefix = u"SB1:"_s;

QString configFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset, empty or relative XDG_CONFIG_HOME is not an absolute path, so the default below
    // HOME is used.
    const QString base =
        QDir::isAbsolutePath(xdg) ? xdg : qEnvironmentVariable("HOME") + u"/.config"_s;
    return QDir::cleanPath(base + u"/zeltov2"_s);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Reads the key from an open descriptor; refuses anything but the user's own regular file of
// the exact key length. A key file that others may read is narrowed to 0600 on the way.
std::optional<QByteArray> readKey(int fd, const QString &path, QString *error)
{
    struct stat info {};
    // Checks the open descriptor and not the path, so the file examined is the one that is read.
    // The descriptor stays with the caller, who closes it.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        setError(error, u"Die Schlüsseldatei %1 gehört nicht diesem Benutzer."_s.arg(path));
        return std::nullopt;
    }
    // Tests the group and other bits: 0644 & 077 is 044, so the mode is narrowed, while 0600 gives
    // 0.
    if ((info.st_mode & 077) != 0)
        fchmod(fd, 0600);
    if (info.st_size != crypto_secretbox_KEYBYTES) {
        setError(error, u"Die Schlüsseldatei %1 ist beschädigt."_s.arg(path));
        return std::nullopt;
    }
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    if (read(fd, key.data(), key.size()) != key.size()) {
        setError(error,
                 u"Die Schlüsseldatei %1 kann nicht gelesen werden: %2"_s.arg(path, systemError()));
        return std::nullopt;
    }
    return key;
}

// Writes a fresh key into a file that must not exist yet; false when another process was
// quicker (EEXIST) or the file cannot be written.
bool makeKey(const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        // EEXIST leaves the error text empty, which is how forCurrentUser tells a lost race from a
        // real failure.
        if (errno != EEXIST)
            setError(error, u"Die Schlüsseldatei %1 kann nicht angelegt werden: %2"_s.arg(
                                path, systemError()));
        return false;
    }
    unsigned char key[crypto_secretbox_KEYBYTES];
    crypto_secretbox_keygen(key);
    // The key counts as written only when all bytes went out and fsync succeeded.
    const bool written = write(fd, key, sizeof key) == ssize_t(sizeof key) && fsync(fd) == 0;
    // Wipes the stack copy with a call that the compiler may not optimise away.
    sodium_memzero(key, sizeof key);
    close(fd);
    if (!written) {
        setError(error, u"Die Schlüsseldatei %1 kann nicht geschrieben werden: %2"_s.arg(
                            path, systemError()));
        // A partly written file left behind would be refused as damaged on every later start.
        unlink(name.constData());
    }
    return written;
}

} // namespace

QString SecretBox::keyFilePath()
{
    return configFolder() + u"/secret.key"_s;
}

std::optional<SecretBox> SecretBox::fromKey(const QByteArray &key)
{
    // sodium_init returns 1 when it has already run, so only a negative result is a failure and
    // repeated calls are fine.
    if (sodium_init() < 0 || key.size() != crypto_secretbox_KEYBYTES)
        return std::nullopt;
    return SecretBox(key);
}

std::optional<SecretBox> SecretBox::forCurrentUser(QString *error)
{
    if (sodium_init() < 0) {
        setError(error, u"Die Verschlüsselungsbibliothek kann nicht gestartet werden."_s);
        return std::nullopt;
    }
    const QString folder = configFolder();
    if (!QDir().mkpath(folder)) {
        setError(error, u"Der Ordner %1 kann nicht angelegt werden."_s.arg(folder));
        return std::nullopt;
    }
    chmod(QFile::encodeName(folder).constData(), 0700);

    const QString path = keyFilePath();
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // Only a missing file leads to a new key. Any other failure, such as a symbolic link refused
    // by O_NOFOLLOW, is reported below, because a new key could not open what was sealed before.
    if (fd < 0 && errno == ENOENT) {
        QString makeError;
        if (!makeKey(path, &makeError) && !makeError.isEmpty()) {
            setError(error, makeError);
            return std::nullopt;
        }
        // The key is read back from the file even after makeKey wrote it, so a process that lost
        // the race uses the winner's key.
        fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        setError(error, u"Die Schlüsseldatei %1 kann nicht geöffnet werden: %2"_s.arg(
                            path, systemError()));
        return std::nullopt;
    }
    std::optional<QByteArray> key = readKey(fd, path, error);
    close(fd);
    if (!key)
        return std::nullopt;
    return SecretBox(*key);
}

QString SecretBox::seal(const QString &clear) const
{
    const QByteArray message = clear.toUtf8();
    // Laid out as nonce, tag, ciphertext. Sealing "a" takes 24 + 16 + 1 = 41 bytes, which is 56
    // base64 characters, or 60 with the prefix.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()),
                          message.size(), nonce,
                          reinterpret_cast<const unsigned char *>(key_.constData()));
    return sealPrefix + QString::fromLatin1(box.toBase64());
}

bool SecretBox::isSealed(const QString &text)
{
    return text.startsWith(sealPrefix);
}

std::optional<QString> SecretBox::open(const QString &sealed) const
{
    if (!sealed.startsWith(sealPrefix))
        return std::nullopt;
    // The strict option matters: by default Qt skips invalid characters and would decode the rest.
    const auto decoded = QByteArray::fromBase64Encoding(sealed.mid(sealPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // Ensures that the sizes computed below cannot become negative. Exactly 40 bytes is valid and
    // is a sealed empty string.
    if (!decoded ||
        decoded.decoded.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const QByteArray &box = decoded.decoded;
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    const qsizetype cipherSize = box.size() - crypto_secretbox_NONCEBYTES;
    QByteArray message(cipherSize - crypto_secretbox_MACBYTES, '\0');
    // The tag is verified first, so a wrong key or a changed byte ends here and no text is
    // returned.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES, cipherSize, nonce,
                                   reinterpret_cast<const unsigned char *>(key_.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(message);
}

} // namespace zelto::secrets
