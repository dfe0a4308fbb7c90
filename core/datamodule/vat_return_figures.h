// The results of the VAT return figures of a period (vat_return_figures.cpp), read by the VAT
// workbench: the VAT matrix by tax key and rate slot, and the one-stop-shop figures per EU
// member state. Amounts are in the system currency.
#pragma once

#include <QtGlobal>

#include <array>
#include <bitset>

namespace zelto::datamodule {

struct TUSTRECORD {
    double bm = 0; // base amount
    double st = 0; // tax
};

// Rate slots of a key: 2 holds 16 %, 3 19 %, 4 7 %, 1 every other rate; for the flat-rate keys
// 66 and 67 2 holds 5.5 %, 3 6.5 %, 4 6.0 %.
inline constexpr int ustSchlMax = 82;
inline constexpr int ustSlotMax = 4;
// `[key][slot]` with key 1..82 and slot 1..4; row 0 and column 0 stay empty.
using TUSTMATRIX = std::array<std::array<TUSTRECORD, ustSlotMax + 1>, ustSchlMax + 1>;

// The cells of the matrix that a form field sums: sets of keys and of slots.
using TUStSchlSet = std::bitset<256>;
using TUStSatzSet = std::bitset<256>;

// One member state's one-stop-shop figures. Rates in percent.
struct TMossRecord {
    qint32 land = 0;  // member-state index; set when the state has rows
    double satz1 = 0; // standard rate
    double bm1 = 0;
    double satz2 = 0; // reduced rate
    double bm2 = 0;
    double satz3 = 0; // the first further rate met
    double bm3 = 0;
    double bmsonst = 0; // any other rate
    double stsonst = 0;
};
// One entry per member-state index 1..31 at position index − 1; 29 to 31 stay empty.
using TMossData = std::array<TMossRecord, 31>;

} // namespace zelto::datamodule
