// The loan register in the main window: "&Darlehensverwaltung..." (the first loan), the opener
// behind "Konditionen ..." of the account window (the account's loan, its terms row appended when
// missing), and the closing hook that closes an open loan window with the main window.
#pragma once

#include <QString>

class QWidget;

namespace zelto::loans {

// Creates the plan module, the data module and the loan window for this one use, shows the
// window modally (on the loan of `konto`, or the first loan when `konto` is 0) and frees all three
// afterwards. From the menu without loans: `keineDarlehenskonten()` instead.
void darlehensverwaltung(QWidget &parent, int konto = 0);

// "Es sind keine Darlehenskonten vorhanden!" with how an account becomes a loan account.
QString keineDarlehenskonten();

// Registers the menu item, the account window's opener and the closing hook.
void registerLoanMenus();

} // namespace zelto::loans
