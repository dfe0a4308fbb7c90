// `TD_Y1` (caption "Liste der offenen Posten"): the open items of customers and suppliers with
// filters for receivables, payables and the running account, two orders and a display currency;
// "Drucken" opens the print window `TD_Y3`.
//
// The five buttons survive per user in the window's `Tag`: 1 "Konto", 2 "Fälligkeit",
// 4 "Forderungen", 8 "Verbindlichkeiten", 16 "lfd. Verrechnung"; 13 when nothing is stored. The
// list reads through `TD_B1.OPLISTE`.
#pragma once

#include "core/datamodule/client_data_module.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QPushButton;
class QTableView;

namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::payments {

class TD_Y1 : public QDialog {
    Q_OBJECT
public:
    explicit TD_Y1(QWidget *parent = nullptr);
    ~TD_Y1() override;

    double waehrungsfaktor = 1;

    // The query text of the list for the buttons as they stand.
    QString abfrage() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

private:
    void abfragen();
    void spaltenPlatzieren();
    void drucken();

    std::unique_ptr<ui::DataSetTableModel> datenModel_;
    QTableView *DBGrid1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QPushButton *SpeedButton4 = nullptr;
    QPushButton *SpeedButton5 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
    QString waehrung_;
};

} // namespace zelto::payments
