// Whether this computer has a disc recorder: asked once at start-up, it enables the menu entry
// that burns a disc image.
//
// A recorder is reported by its identification (vendor, product and revision as the drive names
// itself); an empty identification means there is none. The real probe asks libburn
// (burn_recorder_probe.h); tests install a `FakeRecorderProbe`.
#pragma once

#include <QString>

namespace zelto::disc {

class RecorderProbe {
public:
    virtual ~RecorderProbe() = default;
    // The identification of the first drive that can write a disc; empty when there is none.
    virtual QString recorderIdentification() = 0;

    bool recorderExists() { return !recorderIdentification().isEmpty(); }
};

// A probe that answers what the test tells it.
class FakeRecorderProbe : public RecorderProbe {
public:
    explicit FakeRecorderProbe(const QString &identification = {}) : identification_(identification)
    {}
    QString recorderIdentification() override
    {
        ++calls_;
        return identification_;
    }
    int calls() const { return calls_; }

private:
    QString identification_;
    int calls_ = 0;
};

} // namespace zelto::disc
