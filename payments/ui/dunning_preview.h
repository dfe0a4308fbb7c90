// The preview of a dunning run ("Vorschau der Mahnungen"): the letters of the marked rows one at
// a time, before anything goes to the printer or is recorded.
//
// The page counter chooses the letter (its first page is shown); "Drucken" accepts, "Abbrechen",
// Escape and the window's close button end the run with nothing printed.
#pragma once

#include "report/report_works.h"

#include <QDialog>

#include <functional>

class QPushButton;

namespace zelto::accounts {
class PrintPreviewPane;
}

namespace zelto::payments {

class DunningPreview : public QDialog {
    Q_OBJECT
public:
    // `zeichnen` lays letter `i` (0-based, of `briefe`) out on the component it is given.
    DunningPreview(int briefe, std::function<void(report::TReportWorks &, int)> zeichnen,
                   QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void zeigen();

    report::TReportWorks RW;
    std::function<void(report::TReportWorks &, int)> zeichnen_;
    accounts::PrintPreviewPane *vorschau_ = nullptr;
    int briefe_;
};

} // namespace zelto::payments
