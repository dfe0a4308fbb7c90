// The preview control of a TReportWorks: shows its page bitmap, one page at a time.
//
// It takes the page's size whenever the component measures a preview page and repaints when a
// preview document ends. To show another page the window sets `CurrentPage` on the component and
// runs its print routine again; the control itself never lays out anything. A window gives it
// the component's name as objectName (`RW`, `rw`, ...).
#pragma once

#include <QWidget>

namespace zelto::report {

class TReportWorks;

class ReportPreview : public QWidget {
    Q_OBJECT

public:
    explicit ReportPreview(TReportWorks &works, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TReportWorks &works_;
};

} // namespace zelto::report
