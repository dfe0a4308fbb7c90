// The maker's web address as a label that opens the page in the default browser when clicked,
// with the hand cursor while the mouse is over it.
#pragma once

#include <QLabel>

namespace zelto::coreui {

class WebLabel : public QLabel {
    Q_OBJECT

public:
    explicit WebLabel(QWidget *parent = nullptr);

    // A label that stands for nothing (the merge's progress texts) opens nothing.
    void setOpensPage(bool opens);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool opensPage_ = true;
};

} // namespace zelto::coreui
