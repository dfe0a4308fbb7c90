// A folder on a file system of a few KiB, for tests of what happens when the disc fills.
//
// A tmpfs of the given size is mounted over a fresh temporary folder and unmounted again with
// the object. Mounting needs root (CI and the development machines run tests as root); where it
// is refused, `mounted()` is false and the test says why it skips.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

namespace zelto::testing {

class SmallDisc {
public:
    explicit SmallDisc(int kibibytes)
    {
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0700";
        mounted_ =
            folder_.isValid() && ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(),
                                         "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~SmallDisc()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallDisc(const SmallDisc &) = delete;
    SmallDisc &operator=(const SmallDisc &) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

} // namespace zelto::testing
