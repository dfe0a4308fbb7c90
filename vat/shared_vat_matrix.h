// The one VAT matrix of the open client (`TD_C1.ustmatrix`) as the workbench shares it between
// the advance return and the annual return: it remembers which period the matrix holds and loads
// a period only when it differs.
#pragma once

#include "core/datamodule/vat_return_figures.h"

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::vat {

class GeteilteUstMatrix {
public:
    explicit GeteilteUstMatrix(datamodule::TD_C1 &c1) : c1_(c1) {}

    // Makes the matrix hold the days `von` to `bis` (day numbers), loading them unless it holds
    // them already.
    void halten(int von, int bis);
    // Forgets which period the matrix holds; the next `halten` loads.
    void vergessen();

    const datamodule::TUSTMATRIX &matrix() const;
    int ustwertevon() const { return von_; }
    int ustwertebis() const { return bis_; }
    // How often a period was loaded.
    int ladungen() const { return ladungen_; }

private:
    datamodule::TD_C1 &c1_;
    int von_ = 0;
    int bis_ = 0;
    int ladungen_ = 0;
};

} // namespace zelto::vat
