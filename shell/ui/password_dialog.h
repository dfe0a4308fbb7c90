// `TD_O5` "Kennwort": asks for a client's password.
//
// The dialog closes with OK as soon as the typed text equals the password. Enter checks the field:
// a wrong or empty entry says "Das Kennwort ist falsch!" and cancels. Escape cancels. A slot whose
// sealed password cannot be opened matches no entry (TMandant::kennwortPasst).
#pragma once

#include "shell/slot_table.h"

#include <QDialog>

class QLineEdit;

namespace zelto::shell {

class TD_O5 : public QDialog {
    Q_OBJECT
public:
    TD_O5(const TMandant &mandant, int fensterfarbe, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pruefen();

    TMandant mandant_;
    QLineEdit *edit_ = nullptr;
};

// `kennwortabfrage`: true at once when the slot has no password, else the dialog's answer.
bool kennwortabfrage(const TMandant &mandant, int fensterfarbe, QWidget *parent);

} // namespace zelto::shell
