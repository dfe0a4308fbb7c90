// The data files of the tax-audit export that come from the fixed-asset register: the asset
// register, the asset schedule of the audit period per asset, the plan movements and the input
// tax corrections under § 15a UStG. Same conventions as the ledger files (ledger_files.h).
#pragma once

#include "exchange/gdpdu/audit_context.h"

namespace zelto::db {
class Database;
}

namespace zelto::exchange::gdpdu {

// True when the register's master table exists and holds an asset: only then are the asset boxes
// offered.
bool hatAnlagen(db::Database &books);

// "anlagenvz.txt": the assets acquired up to the end of the period and not disposed of before it
// began; true when an asset was acquired up to the end (the file is then written even when all
// of them were disposed of before).
bool anlagenverzeichnisschreiben(Pruefkontext &k);
// "anlagenspiegel.txt": one line per asset with schedule rows of the period's fiscal years.
bool anlagenspiegelschreiben(Pruefkontext &k);
// "bewegungen.txt": the plan entries of the period (acquisitions to write-ups).
bool bewegungenschreiben(Pruefkontext &k);
// "korrekturen_p15a.txt": the input-tax corrections of the period.
bool korrekturenschreiben(Pruefkontext &k);

} // namespace zelto::exchange::gdpdu
