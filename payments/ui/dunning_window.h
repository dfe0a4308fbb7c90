// `TD_Y2` (caption "Mahnungen"): the dunning list `TD_B1.MAHN` with its filters, and "Mahnen",
// which previews the letter of each marked row's stage, prints them on the printer of print kind
// 3 and records the stages once the user confirms that the letters went out.
//
// The caller opens `TD_B1.MAHN` with its filter on before showing the window and closes it
// afterwards. The letter style (letter paper, letterhead picture, standard letterhead, stamp)
// survives in setting 14.
#pragma once

#include "core/datamodule/client_data_module.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTableView;

namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::report {
class TReportWorks;
}

namespace zelto::payments {

class TD_Y2 : public QDialog {
    Q_OBJECT
public:
    explicit TD_Y2(QWidget *parent = nullptr);
    ~TD_Y2() override;

    QString waehrung;
    double waehrungsfaktor = 1;

    // The style bits of the buttons and the stamp box.
    int stil() const;
    // Runs "Mahnen" for the marked rows.
    void mahnen();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

private:
    void filtern();
    void anzeigen();
    int brief(report::TReportWorks &rw, int re, int kunde, int fensterstil);
    void spaltenPlatzieren();

    std::unique_ptr<ui::DataSetTableModel> datenModel_;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox11 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QSpinBox *Edit1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
};

} // namespace zelto::payments
