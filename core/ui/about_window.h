// `TD_Z1` "Produktinformation", the about window: product name, version, the maker's copyright
// and web address inside a framing bevel (`Bevel1`). Escape and "Schließen" close it.
//
// The client selection also uses one instance as a wait window while clients are merged
// (`alsWartefenster`): the window registers itself as the merge's progress window, the merge
// writes its progress texts into `Label4` and at its end hides, closes and frees the window, so a
// wait window is created with `new`.
#pragma once

#include "core/datamodule/consolidation_progress.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace zelto::coreui {

class WebLabel;

class TD_Z1 : public QDialog, public datamodule::ConsolidationProgress {
    Q_OBJECT

public:
    explicit TD_Z1(QWidget *parent = nullptr);
    // Removes its registration as the progress window.
    ~TD_Z1() override;

    QFrame *Bevel1;
    QLabel *Label1; // "ZELTO"
    QLabel *Label2; // "Finanzbuch- haltung"
    QLabel *Label3; // "Version …"
    WebLabel *Label4;
    QLabel *Label5; // copyright
    QLabel *Label8;
    QPushButton *Schliessen; // "Schließen"; hidden in the wait window

    // White, under its own caption, the web label plain and empty, without "Schließen"; shown
    // without waiting and registered as the progress window of the merge.
    void alsWartefenster(const QString &caption);

    // The progress in `Label4`, repainted at once.
    void zeigeFortschritt(const QString &text) override;
    // Hidden, closed and freed once control returns to the event loop.
    void beenden() override;

private:
    void FormCreate();
};

} // namespace zelto::coreui
