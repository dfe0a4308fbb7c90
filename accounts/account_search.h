// The account search `TD_J2`: up to twelve criteria over the account table `K`, joined by OR
// ("Suche (oder)") or AND ("Suche (und)"), as a condition with bound values.
//
// Number edits are trimmed and fall back to their defaults when they hold no integer; text
// criteria use the text as typed. Texts match without regard to letter case and umlauts, and
// "%", "_" typed by the user match themselves. The address criteria look between the tags of
// the address record in `K.Data` ("[N1]", "[N2]", "[STR]", "[ORT]", "[TEL]", "[FAX]", "[@]",
// "[EOSEARCHDATA]"). The matchcode is a prefix in German capitals (`grossumlaut`).
#pragma once

#include "accounts/sql_condition.h"

namespace zelto::accounts {

struct Kontensuche {
    QString nummerVon, nummerBis;
    QString bezeichnung;
    QString saldoVon, saldoBis;
    QString aktivVon, aktivBis;
    QString passivVon, passivBis;
    QString name;
    QString strasse;
    QString plz;
    QString ort;
    QString telFax;
    QString email;
    QString matchcode;
    // The currency the balance range is typed in: typed amount / factor = stored amount.
    double waehrungsfaktor = 1;
};

// The condition; empty when no criterion is filled in.
SqlBedingung kontensuchbedingung(const Kontensuche &suche, bool und);

// A balance edit: "S500", "500S" and "500" are 500 debit; "H200" and "200H" are 200 credit
// (negative); German numbers whatever the process locale; 0 for anything unreadable.
double saldoAusEingabe(const QString &text);

} // namespace zelto::accounts
