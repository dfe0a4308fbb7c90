// The preview part of the account and journal print windows: the page the report component drew
// last, in a scroll area, and the page counter with its arrows.
//
// The window lays its document out again whenever the counter changes (the component draws only
// its current page in the preview) and tells the pane how many pages there are afterwards. The
// mouse wheel scrolls by a twentieth of the visible height per notch.
#pragma once

#include <QWidget>

class QScrollArea;
class QSpinBox;

namespace zelto::report {
class TReportWorks;
}

namespace zelto::accounts {

class PrintPreviewPane : public QWidget {
    Q_OBJECT
public:
    // The preview control gets `previewName` as its objectName (the component's name).
    PrintPreviewPane(report::TReportWorks &works, const QString &previewName,
                     QWidget *parent = nullptr);

    // The page counter (read-only number from 1, objectName "SpinEdit1"); it belongs to the
    // window's button bar.
    QSpinBox *seitenzaehler() const { return zaehler_; }
    int seite() const;
    // After a layout: the counter's maximum; false when the counter stood beyond it and was set
    // to the last page (the window then lays the document out again).
    bool setSeitenzahl(int seiten);

Q_SIGNALS:
    // The user chose another page.
    void seiteGewaehlt(int seite);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QScrollArea *flaeche_ = nullptr;
    QSpinBox *zaehler_ = nullptr;
};

} // namespace zelto::accounts
