// The frame shared by the four VAT query dialogs: a tool window whose client area is its bevel
// `Bevel1`, holding the questions and the one OK button `BitBtn1` under them. The answers are
// read however the dialog was closed.
#pragma once

#include <QDialog>

class QFrame;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace zelto::coreui {

class VatQueryDialog : public QDialog {
    Q_OBJECT

public:
    VatQueryDialog(const QString &objectName, const QString &caption);

    QFrame *Bevel1;
    QPushButton *BitBtn1;

protected:
    // The layout of the questions inside the bevel, above the OK button.
    QVBoxLayout *questions() const { return questions_; }
    // Sizes the client area to the bevel once the questions are in.
    void fitToBevel();
    // Puts `button` beside the OK button.
    void addButton(QPushButton *button);

private:
    QVBoxLayout *questions_;
    QHBoxLayout *buttons_;
};

} // namespace zelto::coreui
