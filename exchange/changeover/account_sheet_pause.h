// The account sheet kept out of sight while a run rewrites the journal under it: hidden when it
// is shown, and shown again when the run ends, whichever way it ends.
#pragma once

#include "core/datamodule/journal_windows.h"

namespace zelto::exchange {

class KontoblattPause {
public:
    KontoblattPause() : m_blatt(datamodule::accountSheetWindow())
    {
        if (m_blatt && m_blatt->sichtbar())
            m_blatt->ausblenden();
        else
            m_blatt = nullptr;
    }
    ~KontoblattPause()
    {
        // The sheet may have been freed meanwhile: only the registered one is shown again.
        if (m_blatt && m_blatt == datamodule::accountSheetWindow())
            m_blatt->einblenden();
    }
    KontoblattPause(const KontoblattPause &) = delete;
    KontoblattPause &operator=(const KontoblattPause &) = delete;

private:
    datamodule::AccountSheetWindow *m_blatt;
};

} // namespace zelto::exchange
