// `TD_X5`, the error log: the lines an integrity check or an import collected, in a list box
// (`ListBox1`), with "&Drucken" (`Button2`) and "Schließen" (`Button1`, the default button, so
// Enter closes; Escape closes too).
//
// The opener sets the caption, fills `ListBox1` and shows the window. The print follows the
// print-button convention (print_button.h) with print kind 0 and lays the lines out in pages of
// 50 under the caption.
#pragma once

#include "report/report_works.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace zelto::coreui {

class TD_X5 : public QDialog {
    Q_OBJECT

public:
    explicit TD_X5(QWidget *parent = nullptr);

    QListWidget *ListBox1;
    QPushButton *Button1;
    QPushButton *Button2;
    // The window's report component.
    report::TReportWorks ReportWorks1;

    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
};

} // namespace zelto::coreui
