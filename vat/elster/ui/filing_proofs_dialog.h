// `Tnachweise` (caption "ElStER Nachweise"): the proofs of real ELSTER filings of the open client
// (table `FATexte` through the journal data module's data set), filtered by kind, one of them
// written out and opened ("Öffnen", vat/elster/filing_proofs.h).
//
// The check boxes "e-Bilanz" (kind 1) and "e-UStVA" (kind 3) open ticked; no filter is set at
// opening, so the grid shows every row until a box is clicked. Ticking neither shows all rows.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTableView;

namespace zelto::datamodule {
class TD_B1;
}
namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::elsterui {

class Tnachweise : public QDialog {
    Q_OBJECT

public:
    explicit Tnachweise(datamodule::TD_B1 &b1, QWidget *parent = nullptr);
    ~Tnachweise() override;

    QCheckBox *CheckBox1 = nullptr; // "e-Bilanz"
    QCheckBox *CheckBox2 = nullptr; // "e-UStVA"
    QTableView *DBGrid1 = nullptr;
    QPushButton *ButtonOeffnen = nullptr;
    QPushButton *ButtonSchliessen = nullptr;

private:
    void filtern();
    void oeffnen();

    datamodule::TD_B1 &b1_;
    ui::DataSetTableModel *model_ = nullptr;
};

} // namespace zelto::elsterui
