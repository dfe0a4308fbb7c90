// `TD_K4` (caption "Druck Kontenumsätze"): prints the month-by-month turnover overview of one
// account, a selection or all accounts (accounts/turnover_print.h), two boxes a page. The layout
// shows in a preview (its first page); "Drucken" lays it out on the printer of print kind 4.
//
// The account sheet window hands over `konto`, `waehrungsfaktor` and `waehrung`.
//
// Components: `ComboBox1` "Konten" (item "alle"), `Button1` "Aktualisieren" (default button),
// `Button2` "Drucken", `Button3` "Schließen", and the preview of the report component
// `ReportWorks1`. Escape closes.
#pragma once

#include "report/report_works.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace zelto::accounts {

class TD_K4 : public QDialog {
    Q_OBJECT
public:
    explicit TD_K4(QWidget *parent = nullptr);

    int konto = 0;
    double waehrungsfaktor = 1;
    QString waehrung;

    report::TReportWorks ReportWorks1;

    // Lays out the overviews on the component's destination.
    void drucken();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void druckenClick();

    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button2 = nullptr;
};

} // namespace zelto::accounts
