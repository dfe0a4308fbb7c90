// The VAT subsystem's items of the main window's menu, registered once at start-up.
#pragma once

class QWidget;

namespace zelto::vat {

// "(τ) &Umsatzsteuer..." opens the VAT workbench, "(τ) ElStER" the filing proofs.
void registerVatMenus();

// The VAT workbench of the open client, shown modally inside the filing frame: the filing
// library is loaded and initialised while it is open; without the library it opens all the same,
// its filing actions disabled (the load has told the user where the library belongs). Its
// geometry is restored before and stored after.
void umsatzsteuerOeffnen(QWidget &hauptfenster);

// The proofs of the open client's filings ("ElStER Nachweise"), shown modally with their stored
// geometry.
void nachweiseOeffnen(QWidget &hauptfenster);

} // namespace zelto::vat
