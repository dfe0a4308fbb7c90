// One-time upgrades of a client file that an earlier program version wrote: settings of existing
// accounts that later versions give differently, applied once per client and only where no
// stored booking would come out differently.
//
// The file keeps the stage of these upgrades in the client setting `datenstandNummer`; the
// opening runs every step above it, in one transaction, and records the last. Stage 1:
//   - customer and supplier accounts ("Kontokorrent") whose VAT automatic is "Nicht zugelassen"
//     get "Zugelassen", so that the revenue or expense account booked against them decides the
//     tax, as for accounts made today;
//   - the intra-EU acquisition and § 13b accounts of the standard charts take today's chart row:
//     the VAT settings that tax the net amount through their key account (and that key account in
//     `USTBMKTN` when the client has none for the number), and today's name where the stored one
//     is still the name the chart used to give.
// An account is left as it is when one of its journal rows carries VAT, or is booked against an
// account whose VAT automatic is admitted or changes in the same step: only then could the VAT
// automatic give such a row a different tax when it is changed or posted again. Settings the
// user changed (a VAT setting or a name other than the chart's old one) are kept.
#pragma once

namespace zelto::datamodule {

class TD_C1;

// The client setting holding the stage of the one-time upgrades ("Datenstand").
inline constexpr int datenstandNummer = 140;
// The stage this program brings a client file to.
inline constexpr int aktuellerDatenstand = 1;

// Runs the steps the client file has not had yet and records the stage; a file whose stage is
// current is left alone. Called at the end of the opening, when every table is open.
void einmaligAktualisieren(TD_C1 &c1);

} // namespace zelto::datamodule
