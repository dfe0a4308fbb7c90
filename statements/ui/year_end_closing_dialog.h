// `TD_P1` "Jahresabschluss": takes the closing date, runs the year-end closing and shows its
// progress in four steps.
//
// `Edit1` holds the closing date (a typed "," becomes "."); "Durchführen" (`Button1`, the
// default button) is enabled while it is a date. The progress labels `Label2` "Kapitalunterkonten
// abrechnen", `Label3` "Erfolgskonten abrechnen", `Label4` "GuV-Konten abrechnen" and `Label5`
// "Wirtschaftsjahr vorsetzen" appear when the closing starts; the step in progress is red and
// bold. The closing calls `fortschritt` directly after each phase and the window repaints at
// once: a posted message would arrive only after the closing has ended.
//
// The window answers the closing's questions with `TD_C6` and `TD_C7`. After a closing that was
// booked it closes with "OK"; after a refusal it stays open for another date or "Abbrechen"
// (`Button2`).
#pragma once

#include "statements/year_end_closing.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelto::datamodule {
class TD_B1;
class TD_C1;
} // namespace zelto::datamodule

namespace zelto::statements {

class TD_P1 : public QDialog, public ClosingQuestions {
    Q_OBJECT

public:
    TD_P1(datamodule::TD_C1 &c1, datamodule::TD_B1 &b1, QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *Edit1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QPushButton *Button1;
    QPushButton *Button2;

    void Edit1Change();
    // "Durchführen".
    void Button1Click();

    // Phase 1 to 4 of the closing is done.
    void fortschritt(int phase) override;
    std::optional<int> kapitalkontoWaehlen(const Unterkonto &unterkonto,
                                           const QList<Kapitalkandidat> &kandidaten) override;
    std::optional<QList<Ergebnisanteil>> ergebnisVerteilen(const Verteilungsfrage &frage) override;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    datamodule::TD_C1 &m_c1;
    datamodule::TD_B1 &m_b1;
    bool m_laeuft = false;
};

// The menu entry: `TD_P1` with the proposed closing date, modal over `hauptfenster`.
void jahresabschlussZeigen(QWidget &hauptfenster);

} // namespace zelto::statements
