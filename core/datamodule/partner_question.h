// The partner an account of a partnership concerns (`BilposFlag`: partner × 65536 + 2).
//
// The charts mark the capital, private and partner accounts as concerning a partner, but only the
// bookkeeper knows which one: an account created with that mark and no partner would carry its
// amounts to no partner's capital in the E-Bilanz, or to the wrong one. So every way an account
// comes into being asks, once it is created, which partner it concerns.
#pragma once

#include <QStringList>

namespace zelto::datamodule {

class TD_C1;

// The partner list as the account window offers it: "0 Entfällt", then "<n> VH <name>" or
// "<n> TH <name>" (general or limited partner) for every partner with a complete record; only
// "0 Entfällt" for a client that is no partnership.
QStringList gesellschafterliste(TD_C1 &c1);

// For account `konto` of a partnership that is marked as concerning a partner but names none:
// asks "Welchen Gesellschafter betrifft das Konto ...?" among the partners and stores the one
// chosen. Nothing is asked without partner records; cancelling, or "0 Entfällt", leaves the
// account without a partner (the E-Bilanz then refuses to run and names it). True when a partner
// was stored.
bool gesellschafterErfragen(TD_C1 &c1, int konto);

} // namespace zelto::datamodule
