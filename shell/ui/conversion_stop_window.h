// The small window shown while tablebridge converts old tables: it says what runs and lets the
// user stop a conversion that does not end (the conversion then counts as failed).
#pragma once

#include <QDialog>

namespace zelto::shell {

class ConversionStopWindow : public QDialog {
public:
    explicit ConversionStopWindow(QWidget *parent = nullptr);

    // True once "Abbrechen" was pressed.
    bool gestoppt() const { return gestoppt_; }

private:
    bool gestoppt_ = false;
};

} // namespace zelto::shell
