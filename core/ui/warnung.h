// `Twarnung`: a borderless red window that stays on top and closes itself after a while. The
// main window shows it when a client is opened for viewing only. `Label1` holds the text (bold
// white Arial, word-wrapped); `Timer1` (6000 ms, disabled until `zeigen`) closes it. Created
// once at start-up; lives for the whole run.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace zelto::coreui {

class Twarnung : public QWidget {
    Q_OBJECT

public:
    explicit Twarnung(QWidget *parent = nullptr);

    QLabel *Label1;
    QTimer *Timer1;

    // Sets the text, starts the timer, centres the window on `main` and shows it without
    // waiting.
    void zeigen(const QWidget &main, const QString &text);

    void Timer1Timer();
};

} // namespace zelto::coreui
