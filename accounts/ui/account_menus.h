// The items of the main window that the account windows serve: the account picker ("Kontenliste"
// F4 and the three "Kontensuche" orders), the account sheet ("Kontoblatt" F7) and the standard
// chart ("Standard&konten" F11 and the tool button "&Standardkonten"), the account list
// ("Summen- und Salden&liste..." F5), the journal window ("&Journal..." F2 and the searches of a
// document date and a document number), the raw views, the popup's "(internen) Beleg drucken"
// and the account maintenance ("Konten..." and F9), registered with the main window
// (core/ui/main_window_extensions.h). Called once at start-up.
#pragma once

namespace zelto::accounts {

void registerAccountMenus();

} // namespace zelto::accounts
