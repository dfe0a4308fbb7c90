// `TJ1` ("Werte"): the dated limits and rates of the register. A tree of the kinds on the left
// ("§15a UStG" with its four limits, "GWG-Grenze", "Aktivierungswahlrecht nicht abziehb. VSt"
// with its share and amount); for a kind, the grid of its rows (`TB1.WERTE` filtered to the
// kind: "Ab" and the value by the kind's rule) with "Hinzufügen" and "Löschen". The group
// entries show no grid. The last row of a kind cannot be deleted. Closing posts what is being
// edited.
#pragma once

#include <QDialog>

#include <memory>

class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTreeWidget;

namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::assets {

class TJ1 : public QDialog {
    Q_OBJECT
public:
    // Needs the open register (`C1`, `B1`).
    explicit TJ1(QWidget *parent = nullptr);
    ~TJ1() override;

    // The selected entry's kind: the grid shows its rows (0: a group, no grid).
    void artGewaehlt(int art);
    // "Hinzufügen", "Löschen".
    void hinzufuegen();
    void loeschen();

    QTreeWidget *TreeView1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // "Hinzufügen"
    QPushButton *BitBtn2 = nullptr; // "Löschen"

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    std::unique_ptr<ui::DataSetTableModel> daten_;
    QSortFilterProxyModel *spalten_ = nullptr;
    int art_ = 0;
};

} // namespace zelto::assets
