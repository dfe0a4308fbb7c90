// The fourteen standard posting accounts of the fixed-asset register (`Werte` kinds 10 to 23)
// that each chart of accounts suggests, and the labels of the register's account and cost-type
// parameters as its dialogs show them.
#pragma once

#include <QString>

#include <array>
#include <vector>

namespace zelto::assets {

// The suggested accounts of kinds 10 to 23 for chart `kr` (the numbers of the new-client
// dialog's chart list, 1 "SKR 01" to 13 "Verein"); a chart of 0 or below ("selbst definiert")
// or an unknown one takes SKR 03's.
std::array<int, 14> vorgabekonten(int kr);

// One row of a parameter dialog: the `Werte` kind and its label.
struct Kontenzeile {
    int art;
    QString text;
};
// The standard accounts, kinds 10 to 23.
const std::vector<Kontenzeile> &standardkontenzeilen();
// The cost types (100 to 104) and accounts (105 to 107) of the imputed depreciation.
const std::vector<Kontenzeile> &kalkulationszeilen();

} // namespace zelto::assets
