// The recorder probe over libburn: scans the optical drives the user may open and names the
// first that can write CD or DVD media.
#pragma once

#include "platform/disc/recorder_probe.h"

namespace zelto::disc {

class BurnRecorderProbe : public RecorderProbe {
public:
    QString recorderIdentification() override;
};

} // namespace zelto::disc
