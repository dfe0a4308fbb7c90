// `TD_Z4`, the splash window shown while a client is opened or closed: version, the maker's
// copyright and web address inside a framing bevel (`Bevel1`), and a progress bar
// (`ProgressBar1`) that long jobs drive. Created at start-up; lives until the program ends. It
// is never stored by the form-geometry store.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QProgressBar;

namespace zelto::coreui {

class WebLabel;

class TD_Z4 : public QDialog {
    Q_OBJECT

public:
    explicit TD_Z4(QWidget *parent = nullptr);

    QFrame *Bevel1;
    QLabel *Label1; // product name
    QLabel *Label2; // "Version …"
    QLabel *Label3; // copyright
    WebLabel *Label4;
    QProgressBar *ProgressBar1;

private:
    void FormCreate();
};

} // namespace zelto::coreui
