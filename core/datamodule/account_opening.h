// The one way a window or a run of the program creates an account it needs: the settlement
// account of a payment run, the depreciation account of the asset posting, a loan account, the
// capital account of the year-end closing, the accounts of the currency changeover, of imports,
// Trevo batches, the consolidation and the DATEV pre-fills, and any account a posted row names
// that the ledger does not have yet.
//
// The account follows the rules of the account maintenance window: when the client's chart holds
// the number, it takes the chart's name, kind, positions, VAT settings and flags; otherwise it
// is made as the caller's kind with the caller's name (or one that says where it came from), so
// it never turns up as a nameless system account that the statements and the closing pass over.
// A personal account lets the automatic revenue or expense account decide its VAT.
#pragma once

#include "core/datamodule/client_data_module.h"

#include <QString>

#include <optional>

namespace zelto::db {
class DataSet;
}

namespace zelto::datamodule {

// The kinds of `K.Ktoart` a caller can ask for.
namespace kontoart {
inline constexpr int bilanz = 1;
inline constexpr int guv = 2;
inline constexpr int kontokorrent = 3;
} // namespace kontoart

// What the caller wants when the chart does not know the number.
struct Kontovorgabe {
    int nr = 0;
    // The kind of the account; a personal account (kontokorrent) is a customer below 70000 and a
    // supplier from there on, as the standard charts number them.
    int art = kontoart::bilanz;
    // The name; empty: "Konto <nr>" with the note that it was created automatically.
    QString bezeichnung;
};

// Creates account `v.nr` unless the ledger has it; true when it was created. 9000 and 9999 are
// the opening-balance and the profit-and-loss account as always.
bool kontoAnlegen(TD_C1 &c1, const Kontovorgabe &v);

// The chart's data for `nr` (an exact row of the client's chart, whatever the legal form), or
// none.
std::optional<TD_C1::StandardKonto> rahmenkonto(TD_C1 &c1, int nr);

// Fills the account row being inserted into `k` from the chart data `chart` of `nr`: kind,
// positions (legacy, cash basis and E-Bilanz), VAT status and default rate, class, name,
// matchcode, DATEV key, calculation status, and the payment, prepayment and fixed-asset flags of
// a balance account.
void rahmenFelder(TD_C1 &c1, db::DataSet &k, int nr, const TD_C1::StandardKonto &chart);

// The name an account gets that the chart does not know and the caller did not name.
QString automatischerKontoname(int nr);

} // namespace zelto::datamodule
