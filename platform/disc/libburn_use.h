// libburn runs while at least one user holds a `LibburnUse`: the first starts it, the last
// finishes it, so the start-up probe and the disc writer never pull it from under each other.
#pragma once

#include <QString>

namespace zelto::disc {

class LibburnUse {
public:
    LibburnUse();
    ~LibburnUse();
    LibburnUse(const LibburnUse &) = delete;
    LibburnUse &operator=(const LibburnUse &) = delete;

    // Whether libburn could be started; without it there are no recorders.
    bool running() const { return running_; }

    // The text of the latest failure libburn queued since the last call (empty when none); the
    // queue is emptied. libburn's messages never go to stderr.
    static QString takeFailure();

private:
    bool running_ = false;
};

} // namespace zelto::disc
