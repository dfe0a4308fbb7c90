// `TD_A8` "Intervall für automatische Speicherung": the minutes after which the main window saves
// the client and opens it again. The interval lives in the dialog's `Tag` (milliseconds, 0 for
// off), which the geometry store keeps per user.
#pragma once

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace zelto::shell {

class TD_A1;

class TD_A8 : public QDialog {
    Q_OBJECT
public:
    explicit TD_A8(QWidget *parent = nullptr);

    QSpinBox *UpDown1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CheckBox1Click();
};

// The stored interval in milliseconds, 0 for off.
int gespeichertesIntervall();

// "Intervall für automatische Speicherung...": the dialog with the timer's state; OK starts the
// timer with the minutes chosen (or stops it and forgets a postponed restart) and stores the
// interval at once.
void intervallEinstellen(TD_A1 &hauptfenster);

} // namespace zelto::shell
