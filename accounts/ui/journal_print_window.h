// `TD_L3` (caption "Journaldruck"): the print window of the journal. The journal window creates
// it for each print, sets `druck` (range, columns, currency, header text), shows it modally and
// frees it. It lays the rows of the journal query `TD_B1.JA` out as they stand (accounts/
// journal_print.h) in a preview, one page at a time, and prints them on the printer of print
// kind 4 ("Listen").
//
// Components: the currency box `ComboBox1` "Währung"; the toggles `SpeedButton1` "Klartext" and
// `SpeedButton2` "Stornos", kept in the window's `Tag` (1 and 2); `Button1` "Drucken",
// `Button2` "Schließen"; the page counter `SpinEdit1` and the preview `RW`. The preview lays the
// document out only up to the page shown; the counter offers one page more as long as there is
// one.
#pragma once

#include "accounts/journal_print.h"
#include "core/datamodule/client_data_module.h"
#include "report/report_works.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace zelto::accounts {

class PrintPreviewPane;

class TD_L3 : public QDialog {
    Q_OBJECT
public:
    explicit TD_L3(QWidget *parent = nullptr);

    // Set by the journal window; "Klartext" and "Stornos" are the window's own toggles.
    Journaldruck druck;

    void vorschau();
    report::TReportWorks &reportWorks() { return rw_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    Journaldruckergebnis auslegen(int bisSeite);
    void drucken();

    report::TReportWorks rw_;
    PrintPreviewPane *vorschau_ = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *Button1 = nullptr;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
};

} // namespace zelto::accounts
