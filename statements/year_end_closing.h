// The year-end closing: closes the open fiscal year of the client at a closing date.
//
// In three phases it settles the capital sub-accounts onto capital accounts (document
// "<year>_1"), the profit-and-loss accounts onto the profit-and-loss account 9999 ("<year>_2")
// and the balance of 9999 onto one or more capital accounts ("<year>_3"), each settlement a
// journal row with `Art` 1024 dated at the closing date; in the fourth the open fiscal year moves
// to the day after the closing date. No opening entries are written: the balance accounts carry
// their balances on because the ledger keeps running balances. The reversal "Jahresabschluss
// stornieren" finds these rows by `Art` 1024 and their document date.
//
// The whole run is one transaction: it is booked completely or not at all. The user's choices
// (the capital account of a sub-account, the split of the result) are asked through
// `ClosingQuestions` inside that transaction, so an account the user creates in the account
// maintenance window meanwhile goes with the closing when it is rolled back.
#pragma once

#include "statements/capital_accounts.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelto::datamodule {
class TD_B1;
class TD_C1;
} // namespace zelto::datamodule

namespace zelto::statements {

// One line of the distribution of the result: a capital account with its amount in the stored
// currency (always positive; the closing books it with the sign of the result).
struct Ergebnisanteil {
    int konto = 0;
    QString bezeichnung;
    double betrag = 0;
};

// The result to split over several capital accounts.
struct Verteilungsfrage {
    double guvsaldo = 0; // balance of 9999, debit positive, stored currency
    double wfaktor = 1;  // currency factor at the closing date
    QString frage;
    // Every capital account, the whole result on the first.
    QList<Ergebnisanteil> zeilen;
};

// The user's part of the closing: the closing dialogs, or a test's scripted answers.
class ClosingQuestions {
public:
    virtual ~ClosingQuestions() = default;
    // The capital account over which `unterkonto` is settled when several `kandidaten` qualify;
    // 0 lets the user create one; none when the user cancels the closing.
    virtual std::optional<int> kapitalkontoWaehlen(const Unterkonto &unterkonto,
                                                   const QList<Kapitalkandidat> &kandidaten) = 0;
    // The split of the result: the lines with an amount other than 0; none when the user cancels
    // the closing.
    virtual std::optional<QList<Ergebnisanteil>>
    ergebnisVerteilen(const Verteilungsfrage &frage) = 0;
    // Phase 1 to 4 is done. Called while the closing runs, so a dialog can repaint at once.
    virtual void fortschritt(int phase) = 0;
};

// The threshold below which a balance is not settled.
inline constexpr double abschlussschwelle = 0.004;

// Closes the fiscal year that starts at `getwjstart` at `datum`. True when the closing was
// booked. Refusals (a date before the open fiscal year, a legal form without a rule for its
// capital accounts, no capital account) and failures are told to the user in German and leave
// journal, ledger and fiscal-year start as they were. `b1.jainprocess` is set while the rows are
// appended and reset on every path.
bool makejahresabschluss(datamodule::TD_C1 &c1, datamodule::TD_B1 &b1, double datum,
                         ClosingQuestions &fragen);

} // namespace zelto::statements
