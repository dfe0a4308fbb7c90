// The VAT subsystem's items of the main window's menu, registered once at start-up.
#pragma once

class QWidget;

namespace zelto::vat {

// "(τ) &Umsatzsteuer..." opens the VAT workbench, "(τ) ElStER" the filing proofs, the settings
// entry "Umsatzsteuer..." the VAT settings dialog of the client's country, "EU Steuersätze ..."
// the EU rates dialog.
void registerVatMenus();

// The VAT workbench of the open client, shown modally inside the filing frame: the filing
// library is loaded and initialised while it is open; without the library it opens all the same,
// its filing actions disabled (the load has told the user where the library belongs). Its
// geometry is restored before and stored after.
void umsatzsteuerOeffnen(QWidget &hauptfenster);

// The proofs of the open client's filings ("ElStER Nachweise"), shown modally with their stored
// geometry.
void nachweiseOeffnen(QWidget &hauptfenster);

// The VAT settings dialog by the client's country code: 0 Germany, 1 Austria, 2 Switzerland; any
// other code opens nothing. Its geometry is restored before and stored after.
void umsatzsteuereinstellungenOeffnen(QWidget &hauptfenster);

// The EU rates dialog, shown modally.
void euSteuersaetzeOeffnen(QWidget &hauptfenster);

} // namespace zelto::vat
