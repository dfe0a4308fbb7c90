// The main window's menu items of the statements: "&Bilanz && Gewinn- und Verlustrechnung" (its
// twin "Bil", F10) opens `TD_G1`; "Kenn&zahlen" opens `TD_G2`; "Alte BilPos (bis 9.2008) einsetzen"
// and "Neue Bilpos (ab 10.2008) einsetzen" tick their item and rewrite the cash-basis positions in
// that layout.
#pragma once

namespace zelto::statements {

// Called once at start-up.
void registerStatementMenus();

} // namespace zelto::statements
