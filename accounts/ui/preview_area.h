// The preview area of the account print dialogs: the report component's preview page in a
// scroll area whose mouse wheel moves it by a twentieth of its height.
#pragma once

#include <QScrollArea>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::accounts {

class PreviewArea : public QScrollArea {
    Q_OBJECT
public:
    // The preview takes `objectName` (the component's name).
    PreviewArea(report::TReportWorks &works, const QString &objectName, QWidget *parent);

protected:
    void wheelEvent(QWheelEvent *event) override;
};

} // namespace zelto::accounts
