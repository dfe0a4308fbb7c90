// `TEUSteuer` "MWSt-Sätze in der EU": the dated standard and reduced VAT rates of each EU member
// state (vat/eu_rates.h), which the bookings taxed in another member state and the one-stop-shop
// figures read. The grid shows the rows of the state chosen in the list, in percent, with one
// empty row for a new date. Choosing another state stores the rows shown; "OK" stores them and
// closes; the close box discards what was typed for the state shown. A row that cannot be stored
// is named in a message and the dialog stays on it.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::vat {

class TEUSteuer : public QDialog {
    Q_OBJECT
public:
    explicit TEUSteuer(datamodule::TD_C1 &c1, QWidget *parent = nullptr);

    QComboBox *ComboBox1 = nullptr;
    QTableWidget *Grid1 = nullptr;
    QPushButton *Button1 = nullptr; // "OK"

private:
    void laden();
    // Stores the grid for the state shown; false after the message when a row is at fault.
    bool speichern();
    void landWechseln(int position);
    void leerzeileSichern();

    datamodule::TD_C1 &c1_;
    int altndx_ = 0;
};

} // namespace zelto::vat
