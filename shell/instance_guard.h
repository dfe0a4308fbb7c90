// One running program per user: the lock "ZIRADU23Vadev".
//
// The lock is an flock() on the file "ZIRADU23Vadev.lock" in the user's runtime folder
// ($XDG_RUNTIME_DIR, else the private per-user temporary folder). The kernel drops the lock when
// the process ends in any way, so a crash never leaves a stale lock behind. Another user has his
// own folder and so his own instance, as one instance ran per Windows logon.
#pragma once

#include <QString>

namespace zelto::shell {

class InstanceGuard {
public:
    // Takes the lock in `folder`, or in the user's runtime folder when empty.
    explicit InstanceGuard(const QString &folder = {});
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard &) = delete;
    InstanceGuard &operator=(const InstanceGuard &) = delete;

    // False when another instance holds the lock (or the lock file cannot be opened, in which
    // case the program runs unguarded rather than not at all).
    bool acquired() const { return acquired_; }
    bool anotherInstanceRuns() const { return anotherInstance_; }

    static QString lockFolder();

private:
    int fd_ = -1;
    bool acquired_ = false;
    bool anotherInstance_ = false;
};

} // namespace zelto::shell
