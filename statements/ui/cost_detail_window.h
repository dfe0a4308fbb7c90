// `TD_U2`, "Einzelnachweis Erfolgsrechnungsposition": the bookings behind one position of the
// cost-type by cost-centre matrix (one cell, one cost type or one cost centre) for the period of
// the matrix, with the share each gives to the position and the running balance (engine:
// statements/cost_detail_list.h). The matrix window creates it, fills the public fields, shows it
// modally and frees it.
//
// Controls: `Label1` (period), `Label2`, `Label3` (the position), the list `StringGrid1`,
// `Button1` "Drucken" (print kind 4, by the print-button convention), `Button2` "Export" (the
// save dialog proposes "KAKS_A<ka>_S<ks>.TXT" in the export folder), `Button3` "Schließen".
#pragma once

#include "statements/ui/cost_detail_model.h"

#include "report/report_works.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace zelto::statements {

class TD_U2 : public QDialog {
    Q_OBJECT

public:
    explicit TD_U2(QWidget *parent = nullptr);

    // Set before the window is shown: cost type and cost centre (-1: any), their names, the
    // period (day numbers).
    int kart = -1;
    QString kartstr;
    int kstelle = -1;
    QString kstellestr;
    int von = 0;
    int bis = 0;

    report::TReportWorks RW;

    // "Drucken", "Export".
    void Button1Click();
    void Button2Click();
    // The heading of the print: the position and the period.
    QString ueberschrift() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QTableView *StringGrid1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    NachweisModell *modell_ = nullptr;
};

} // namespace zelto::statements
