// The balances (`K`) and monthly turnovers (`KUMSATZ`) a posting adds to, held until its
// transaction commits or somebody reads those tables (platform/db/deferred_writes.h).
//
// A batch of an import posts a thousand rows to the same bank account, the same revenue account
// and the same month: instead of one statement per row and account, the amounts of up to 32
// rows go out in one statement per account (and per account and month). Each statement adds the
// amounts in the order they were posted, exactly as the statements of the single rows would
// have, so the stored figures are the same to the last bit. The first and last booking dates
// are taken as the earliest and latest date of the rows, which is what the rows one by one give
// for dates after day 0; a row of day 0 or before goes out alone.
#pragma once

#include "platform/db/deferred_writes.h"

#include <array>
#include <vector>

namespace zelto::datamodule {

class HeldLedgerWrites : public db::DeferredWrites {
public:
    // Up to four amounts of one row on one account, in posting order, the unused ones 0.
    using Betraege = std::array<double, 4>;

    // The writer of `books`, made on first use.
    static HeldLedgerWrites &of(db::Database &books);
    explicit HeldLedgerWrites(db::Database &books);

    // `wert` (debit positive) added to the balance of `kto`; for a row of day `datum` also its
    // first and last booking date, for an opening-balance row (`eroeffnung`) its opening value.
    void saldo(int kto, bool eroeffnung, int datum, const Betraege &wert);
    // The debit, credit and closing amounts of a row (`anzahl` of them in use) added to the
    // turnover of `kto` in the month.
    void umsatz(int kto, int jahr, int monat, int anzahl, const Betraege &soll,
                const Betraege &haben, const Betraege &abschluss);
    // Tells watches and datasets of the changes held since the last call.
    void gehalten() { noteHeld(); }

protected:
    size_t held() const override { return m_eintraege.size(); }
    void write(size_t from, size_t to) override;
    void drop(size_t count) override { m_eintraege.resize(count); }

private:
    enum class Art : quint8 { Saldo, Eroeffnung, Umsatz };
    struct Eintrag {
        Art art;
        int kto;
        int jahr;
        int monat;
        int datum;
        int anzahl;
        Betraege a; // balance: the amounts; turnover: debit
        Betraege b; // turnover: credit
        Betraege c; // turnover: closing
    };
    using Folge = std::vector<const Eintrag *>;

    void salden(const Folge &folge);
    void umsaetze(const Folge &folge);
    int saldoSchreiben(const Folge &teil);
    int umsatzSchreiben(const Folge &teil, size_t ab);

    std::vector<Eintrag> m_eintraege;
};

} // namespace zelto::datamodule
