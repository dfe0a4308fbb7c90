// `TH1`, "Anlagenspiegel": the asset schedule of a fiscal year in three grids over the asset data
// module's `Query1` (cost, depreciation, book values per balance-sheet position) and its print
// (assets/asset_schedule_print.h) on the printer of print kind 2.
//
// Controls beside the frame's: the year list `ListBox1` (the years eight back to twenty ahead;
// "2025/2026" when the fiscal year does not start in January), the grids `DBGrid1` to `DBGrid3`,
// "Rechter Rand (mm)" `UpDown2` (0 to 30), "Einzelnachweis" `CheckBox1`, "Vorschau" `BitBtn2`
// (its caption "Vorschau schließen" while the preview covers the year list and the grids) and the
// page selector `UpDown1`, shown with the preview. While the window is open the grids show the
// amounts in its currency.
#pragma once

#include "assets/ui/asset_print_frame.h"

class QCheckBox;
class QSpinBox;
class QTableView;

namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::assets {

class Zeilenliste;

class TH1 : public Druckfenster {
    Q_OBJECT

public:
    explicit TH1(QWidget *parent = nullptr);
    ~TH1() override;

    Zeilenliste *ListBox1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    QTableView *DBGrid3 = nullptr;
    QSpinBox *UpDown2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QSpinBox *UpDown1 = nullptr;

    // The year of the selected item (the calendar year in which the fiscal year starts).
    int jahr() const;
    bool vorschauGezeigt() const;
    // Lays the schedule out on the component's destination (preview or printer).
    void anlagenspiegeldrucken();
    // "Vorschau" / "Vorschau schließen".
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;
    void waehrungGewechselt() override;

private:
    void FormShow();
    void jahrGewaehlt();
    void layout();
    void abfrageOeffnen();

    QWidget *tabellen_ = nullptr;
    ui::DataSetTableModel *daten_ = nullptr;
};

// "Anlagen&spiegel..." of the register window: the schedule window, modally, with the caption
// "Anlagenspiegel - " and the client's header line.
void anlagenspiegelZeigen(QWidget *besitzer);

} // namespace zelto::assets
