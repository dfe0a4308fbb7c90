// `TWU`: the small borderless window that shows which journal row the amount smoothing works on.
// It is driven by direct calls that repaint at once (the run holds the thread); `fortschritt`
// takes the actions of the former progress message: 0 show, 1 the row's counter, 2 the rebuild,
// 3 hide.
#pragma once

#include "exchange/changeover/amount_smoothing.h"

#include <QWidget>

class QLabel;

namespace zelto::exchange {

class TWU : public QWidget, public Glaettungsanzeige {
    Q_OBJECT
public:
    explicit TWU(QWidget *owner);

    void fortschritt(int aktion, int zahl);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

    // Glaettungsanzeige
    void zeigen() override { fortschritt(0, 0); }
    void buchung(int zaehler) override { fortschritt(1, zaehler); }
    void neubuchen() override { fortschritt(2, 0); }
    void verbergen() override { fortschritt(3, 0); }
};

} // namespace zelto::exchange
