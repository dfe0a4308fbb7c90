// `TD_J3` (caption "Kontenliste"): the print window of the account list and trial balance. The
// account list creates it for one print, hands over its choices in `druck`, shows it modally and
// frees it. It lays out the rows of the list's data set (`TD_B1.KTNLISTE1`, with the list's
// order and balance filter) in a preview, one page at a time, and prints them on the printer of
// print kind 4 ("Listen").
//
// Components: the toggles `SpeedButton1` "mit Summen" (down at start) and `SpeedButton2`
// "kleine Schrift" / `SpeedButton3` "große Schrift", `Button1` "Drucken", `Button2` "Schließen",
// the page counter `SpinEdit1` and the preview `RW`.
#pragma once

#include "accounts/trial_balance_print.h"
#include "report/report_works.h"

#include <QDialog>

class QPushButton;

namespace zelto::accounts {

class PrintPreviewPane;

class TD_J3 : public QDialog {
    Q_OBJECT
public:
    explicit TD_J3(QWidget *parent = nullptr);

    // Set by the account list before the window is shown (`summenbilden` and `klein` are the
    // window's own toggles).
    Kontenlistendruck druck;
    // "mit Summen" is offered only for the sorts by number and by balance position.
    void setSummenMoeglich(bool moeglich);

    // Lays the list out in the preview on the page of the counter.
    void vorschau();
    report::TReportWorks &reportWorks() { return rw_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // One layout on the current destination; the pages it gave.
    int auslegen();
    void drucken();

    report::TReportWorks rw_;
    PrintPreviewPane *vorschau_ = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QPushButton *Button1 = nullptr;
};

} // namespace zelto::accounts
