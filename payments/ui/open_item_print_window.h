// `TD_Y3` (caption "Offene Posten"): the page preview of the open-item list with its print on the
// printer of print kind 4. The order ("Konto" or "Fälligkeit") survives per user in `Tag` (1, 2).
#pragma once

#include "core/datamodule/client_data_module.h"
#include "report/report_works.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace zelto::accounts {
class PrintPreviewPane;
}

namespace zelto::payments {

class TD_Y3 : public QDialog {
    Q_OBJECT
public:
    explicit TD_Y3(QWidget *parent = nullptr);

    QString waehrung;
    double waehrungsfaktor = 1;

    // Lays the list out for the preview (or, with the destination set to the printer, prints it).
    void makeopliste();
    report::TReportWorks &reportWorks() { return RW; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void vorschau();
    void drucken();

    report::TReportWorks RW;
    accounts::PrintPreviewPane *vorschau_ = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
};

} // namespace zelto::payments
