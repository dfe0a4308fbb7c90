// `TD_O2` "Kopieren/Verschieben in...": the target slot of a copy or move, chosen among the slots
// that are free (status 0 or 4) when the dialog is built.
#pragma once

#include "shell/client_selection.h"

#include <QDialog>

#include <optional>

class QTableWidget;

namespace zelto::shell {

class TD_O2 : public QDialog {
    Q_OBJECT
public:
    // The slots, their folders and the window colour come from `auswahl`.
    TD_O2(const ClientSelection &auswahl, QWidget *parent = nullptr);

    // The slot chosen with OK; nothing after "Abbruch" or Escape.
    std::optional<int> ziel() const;

private:
    QTableWidget *liste_ = nullptr;
};

} // namespace zelto::shell
