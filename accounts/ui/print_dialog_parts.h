// What the account-sheet print and export dialogs share: the "Konten" box, the toggle buttons,
// and a layout run on the printer that leaves the component on its preview again.
#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QPushButton;
class QWidget;

namespace zelto::report {
class TReportWorks;
}

namespace zelto::accounts {

// The editable "Konten" box with the item "alle".
QComboBox *kontenBox(QWidget *parent);

// A checkable button with its hint.
QPushButton *umschalter(QWidget *parent, const QString &name, const QString &text,
                        const QString &hint = QString());

// Runs `layout` with the printer as destination, then returns the component to the preview.
void aufDemDrucker(report::TReportWorks &rw, const std::function<void()> &layout);

} // namespace zelto::accounts
