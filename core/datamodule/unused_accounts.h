// "Alle unbenutzten Konten löschen": the accounts the books no longer need.
//
// An account goes when it has neither turnover nor balance (`TD_C1::wasusedext`), no journal row
// of any date names it (debit, credit or either tax account), no account has it as its summary
// account, and it is neither 9000 nor 9999. The turnover test looks only as far as today, so the
// journal test keeps an account that is booked only on a later date under its rows.
#pragma once

#include <QList>

namespace zelto::datamodule {

class TD_C1;

// Deletes those accounts from `K` in one transaction and returns their numbers.
QList<int> unbenutzteKontenLoeschen(TD_C1 &c1);

// The same for one account (an account created for a journal row that was then dropped): true
// when it was deleted.
bool unbenutztesKontoLoeschen(TD_C1 &c1, int konto);

} // namespace zelto::datamodule
