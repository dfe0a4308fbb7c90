// The progress window of a consolidation run.
//
// The window (the about window `TD_Z1` shown as a wait window) belongs to the user interface,
// above the ledger core, so the core cannot include it. Instead the window implements this
// interface and registers itself while it waits; the merge writes its progress into it and ends
// it. Without a registered window the merge runs without a progress display.
#pragma once

#include <QString>

namespace zelto::datamodule {

class ConsolidationProgress {
public:
    virtual ~ConsolidationProgress() = default;
    // Shows `text` as the progress and repaints it at once.
    virtual void zeigeFortschritt(const QString &text) = 0;
    // Hides, closes and frees the window. Its registration is cleared before.
    virtual void beenden() = 0;
};

// Registers the window that shows the progress from now on (nullptr removes it); the caller keeps
// ownership until `beenden`.
void setConsolidationProgress(ConsolidationProgress *window);
// The registered window, nullptr when there is none.
ConsolidationProgress *consolidationProgress();

} // namespace zelto::datamodule
