// `TD_A2` "Buchungsmakro speichern": the name and the shortcut of a booking macro about to be
// recorded from marked journal rows.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zelto::shell {

class TD_A2 : public QDialog {
    Q_OBJECT
public:
    explicit TD_A2(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr; // "Name"
    QLineEdit *Edit2 = nullptr; // "Tastenkombination": one digit or letter, upper case
    QPushButton *BitBtn1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};

// "Makro aufzeichnen": the dialog; OK lets the user mark the rows to record.
void makroAufzeichnenBeginnen(QWidget &hauptfenster);

} // namespace zelto::shell
