// Settling the open items of one customer or supplier account against the amount of a posting:
// the rule of `WriteKtn` steps 2.1 to 2.4 (and their mirror for the credit side), written once
// over a store of items. The posting works on the `OP` table row by row; the rebuild of all open
// items works on the items in memory and writes them once at the end. Both give the same items.
#pragma once

#include "core/datamodule/journal_row.h"

#include <QString>

#include <optional>
#include <vector>

namespace zelto::datamodule {

// One open item: `id` identifies it in its store.
struct OffenerPosten {
    qint64 id = 0;
    int re = 0;
    double offen = 0;
};

class OpenItemStore {
public:
    virtual ~OpenItemStore() = default;
    // The item of account `kto` and invoice `re` with the lowest due date.
    virtual std::optional<OffenerPosten> erster(int kto, int re) = 0;
    // In key order (invoice, due date), the items the scan of a posting with sign `vorzeichen`
    // may touch: those open on the other side (below -0.004 after the sign) and settled ones.
    virtual std::vector<OffenerPosten> gegenposten(int kto, int vorzeichen) = 0;
    // Stores the item's open amount.
    virtual void aendern(int kto, const OffenerPosten &p) = 0;
    // Deletes the settled item (and marks its dunning row settled where the mode asks for it).
    virtual void schliessen(int kto, const OffenerPosten &p) = 0;
    // Adds `offen` to the item of the key (`ref` and `bunr` replaced) or adds a new item; the
    // item afterwards.
    virtual OffenerPosten hinzufuegen(int kto, int re, int verzug, double offen, const QString &ref,
                                      int bunr) = 0;
};

// The open items of the row `js` in the store, for the sides that are customer or supplier
// accounts; mode `opos` 1 or 2 as `WriteKtn` (mode 2 leaves rows against 9000 alone). The
// invoice number and due date come from the row's text; a row of a compound booking whose text
// names no invoice takes its document number as the invoice.
void offenePostenBuchen(OpenItemStore &store, const TJournalsatz &js, qint16 opos,
                        bool sollPersonal, bool habenPersonal);

} // namespace zelto::datamodule
