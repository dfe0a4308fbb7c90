// The frame the register's print windows share (schedule, asset cards, input-tax corrections,
// posting lists, imputed depreciation, asset list): the display currency (`ComboBox4` with the
// label "Währung"), the print button "Drucken" (`BitBtn1`) with the printer of the window's print
// kind as its hint, the print flow of the program's print buttons, and the preview: the report
// component `RW` in a scroll box (`ScrollBox1`) that a wheel step anywhere over the window moves
// by a twentieth of its height. Esc closes the window unless it says otherwise.
//
// A window lays its document out by a routine of the data and the report component only, so the
// same routine makes the preview and the printed document: `drucken` switches the component to
// the printer for one run of it.
#pragma once

#include "assets/asset_data_module.h"
#include "core/datamodule/client_data_module.h"
#include "core/ui/window_geometry.h"
#include "report/report_works.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace zelto::report {
class ReportPreview;
}

namespace zelto::assets {

class Druckfenster : public QDialog {
    Q_OBJECT

public:
    // `druckart`: the print kind whose printer the print buttons use.
    Druckfenster(QWidget *parent, const QString &name, int druckart);

    // The display currency: name and factor.
    QString waehrung;
    double waehrungsfaktor = 1;

    report::TReportWorks RW;
    QComboBox *ComboBox4 = nullptr;
    QLabel *LabelWaehrung = nullptr;
    QPushButton *BitBtn1 = nullptr;
    // "Schließen": closes the window, which needs no window manager's title bar then.
    QPushButton *Schliessen = nullptr;
    QScrollArea *ScrollBox1 = nullptr;

    int druckart() const { return druckart_; }

protected:
    // On opening: the system and foreign currencies, the one valid today chosen.
    void waehrungenFuellen();
    // On opening: the stored printer of the print kind selected and named on every print button.
    void druckerZeigen();
    // On opening: the years from eight back to three ahead, the current one selected.
    static void jahreFuellen(QListWidget &liste);
    // The print flow of `knopf`: the print dialog when the user wants it (cancelled: false and
    // nothing printed), the printer chosen named on every print button; then `auslegen` once on
    // the printer and the component back on the preview.
    bool drucken(QPushButton &knopf, const std::function<void()> &auslegen);
    // A further print button that the frame names the printer on.
    void druckknopf(QPushButton *knopf) { knoepfe_.append(knopf); }
    // What a window does after the currency changed (lays its document out again).
    virtual void waehrungGewechselt() {}
    // Whether Esc closes the window.
    bool escSchliesst = true;

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void waehrungGewaehlt(int index);
    bool radDrehen(int rasten);

    int druckart_;
    report::ReportPreview *vorschau_ = nullptr;
    QList<QPushButton *> knoepfe_;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
};

// Opens print window `Fenster` modally with its stored geometry, after the register's pending
// edits are saved so the print reads them; `titel`, when given, replaces its caption.
template <class Fenster> void druckfensterZeigen(QWidget *besitzer, const QString &titel = {})
{
    B1->postall();
    Fenster fenster(besitzer);
    coreui::sset(fenster);
    if (!titel.isEmpty())
        fenster.setWindowTitle(titel);
    fenster.exec();
    coreui::sstore(fenster);
}

} // namespace zelto::assets
