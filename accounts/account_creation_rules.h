// What a new account takes when the account maintenance window creates it: by "Einrichten", in
// the preset-number mode (a booking names an account the chart does not supply) and in the two
// position modes (the year-end closing asks for a capital account); and the rules of the number
// dialog. Each writer fills the row being inserted into the account data set; the caller posts.
#pragma once

#include "core/datamodule/client_data_module.h"

#include <QString>

#include <optional>

namespace zelto::db {
class DataSet;
}

namespace zelto::accounts {

// The chart data of number `nr`: its row in the client's chart, or for numbers up to 8999 the
// nearest row below it (the name then in square brackets). Never the data of an account the
// client has, and none for a client without a chart.
std::optional<datamodule::TD_C1::StandardKonto> rahmendaten(datamodule::TD_C1 &c1, int nr);

// "Einrichten" of `nr`: from the chart when it has data for the number (the name only below
// 9999), else a "Bilanz" account without positions, class `nr` div 100 and VAT automatic 0.
void einrichtenFelder(datamodule::TD_C1 &c1, db::DataSet &k, int nr);

// The preset-number mode of `nr`: from the chart, or the positions 130401 / 240003 / 130401 of
// an account the chart does not hold.
void vorgabeFelder(datamodule::TD_C1 &c1, db::DataSet &k, int nr);

// The position modes: with a ten-character E-Bilanz position `standardnewbilpos`, that position
// in the three E-Bilanz fields when the taxonomy has it (else empty); otherwise the first legacy
// position of standard group `standardbilpos` in the three legacy fields (else 0).
void positionFelder(datamodule::TD_C1 &c1, db::DataSet &k, int standardbilpos,
                    const QString &standardnewbilpos);
// The number the position modes propose: the first number of the client's chart, admitted for
// its legal form and not yet in the ledger, whose E-Bilanz position is `standardnewbilpos` (when
// that has ten characters) or whose liabilities position is of standard group `standardbilpos`;
// without one the first unused number.
int positionsVorschlag(datamodule::TD_C1 &c1, int standardbilpos, const QString &standardnewbilpos);
// The row of a position mode for number `nr`: from the chart when the chart holds the number
// (name, kind, positions, VAT settings), otherwise the position fields as `positionFelder`.
void positionsmodusFelder(datamodule::TD_C1 &c1, db::DataSet &k, int nr, int standardbilpos,
                          const QString &standardnewbilpos);
// Whether the window opens in one of the position modes.
bool positionsmodus(int ktonr, int standardbilpos, const QString &standardnewbilpos);

// The number dialog admits a whole number below 100,000,000 that no account has.
bool nummerFrei(datamodule::TD_C1 &c1, const QString &text);
// Up or down from the number in `text` (0 when none) to the next unused one; outside 1 to
// 99,999,999 the highest unused number below 99,999,999.
int naechsteFreieNummer(datamodule::TD_C1 &c1, const QString &text, bool aufwaerts);

} // namespace zelto::accounts
