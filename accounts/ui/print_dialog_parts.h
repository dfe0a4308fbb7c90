// What the account-sheet print and export dialogs share: the "Konten" box, the toggle buttons,
// and a layout run on the printer that leaves the component on its preview again.
#pragma once

#include <QString>

#include <functional>

class QBoxLayout;
class QComboBox;
class QDialog;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zelto::report {
class TReportWorks;
}

namespace zelto::accounts {

// The editable "Konten" box with the item "alle".
QComboBox *kontenBox(QWidget *parent);

// The rows "Konten" (`ComboBox1`), "Zeitraum" (`Edit1`) and "bis" (`Edit2`), the date edits
// turning a typed "," into ".".
QGridLayout *auswahlfelder(QWidget *parent, QComboBox *&konten, QLineEdit *&von, QLineEdit *&bis);

// The foot of a print dialog's column of controls and the preview beside it: "Drucken"
// (`Button2`, returned for the caller to connect) and "Schließen" (`Button3`, closes with OK)
// below a stretch, the column into `layout`, the preview of `rw` after it.
QPushButton *druckfuss(QDialog &dialog, QBoxLayout &spalte, QBoxLayout &layout,
                       report::TReportWorks &rw);

// A checkable button with its hint.
QPushButton *umschalter(QWidget *parent, const QString &name, const QString &text,
                        const QString &hint = QString());

// Runs `layout` with the printer as destination, then returns the component to the preview.
void aufDemDrucker(report::TReportWorks &rw, const std::function<void()> &layout);

} // namespace zelto::accounts
