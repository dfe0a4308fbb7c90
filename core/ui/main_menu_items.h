// The object names of the main window's menu items, popup items and tool buttons: the keys under
// which handlers are registered (main_window_extensions.h). The main window's dispatch table
// (shell/ui/main_menu_table.cpp) builds one item per name; docs/ARCHITECTURE.md says who
// registers which.
#pragma once

#include <QLatin1StringView>

namespace zelto::coreui::menu {

using Name = QLatin1StringView;

// "&Datei"
inline constexpr Name BuchungenKonten1{"BuchungenKonten1"};     // Import / "Buchungen, Konten..."
inline constexpr Name Buchungsbausteine1{"Buchungsbausteine1"}; // Import / "Buchungsbausteine..."
inline constexpr Name Allgemein1{"Allgemein1"};                 // Export / "Allgemein..."
inline constexpr Name Datev1{"Datev1"};                         // Export / "Datev..."
inline constexpr Name PruefCD1{"PruefCD1"};                     // Export / "Prüf-CD..."
inline constexpr Name Druckerauswahl1{"Druckerauswahl1"};       // "&Druckerauswahl..."
inline constexpr Name Intervall1{"Intervall1"}; // "Intervall für automatische Speicherung..."
inline constexpr Name Speichernundneustarten1{"Speichernundneustarten1"};
inline constexpr Name Abbrechenohnezuspeichern1{"Abbrechenohnezuspeichern1"};
inline constexpr Name Beendenundspeichern1{"Beendenundspeichern1"};

// "&Auswertungen/ Übermittlungen(τ)"
inline constexpr Name Journal1{"Journal1"};                           // "&Journal..." F2
inline constexpr Name SummenundSaldenliste1{"SummenundSaldenliste1"}; // F5
inline constexpr Name OffenePosten1{"OffenePosten1"};                 // "&Offene Posten" F6
inline constexpr Name Kontoblatt1{"Kontoblatt1"};                     // "&Kontoblatt..." F7
inline constexpr Name Bilanz1{"Bilanz1"};                             // statements, F10
inline constexpr Name EBilanz1{"EBilanz1"};                           // "(τ) E-Bilanz"
inline constexpr Name AnlageEUER1{"AnlageEUER1"};                     // "(τ) Anlage EÜR"
inline constexpr Name Kennzahlen1{"Kennzahlen1"};                     // "Kenn&zahlen"
inline constexpr Name Umsatzsteuer1{"Umsatzsteuer1"};                 // "(τ) &Umsatzsteuer..."
inline constexpr Name Erfolgsrechnung1{"Erfolgsrechnung1"};           // "&Erfolgsrechnung" F8
inline constexpr Name ElStER1{"ElStER1"};                             // "(τ) ElStER"

// "Diens&te"
inline constexpr Name Anlagenverwaltung1{"Anlagenverwaltung1"};
inline constexpr Name Darlehensverwaltung1{"Darlehensverwaltung1"};
inline constexpr Name Mahnwesen1{"Mahnwesen1"};
inline constexpr Name ZahlungsverkehrSEPA1{"ZahlungsverkehrSEPA1"};
inline constexpr Name ZahlungsverkehrDTA1{"ZahlungsverkehrDTA1"};
// "&Reorganisation"
inline constexpr Name SaldenneuAufbauen1{"SaldenneuAufbauen1"};   // "Salden und Umsätze ..."
inline constexpr Name OPListeneuAufbauen1{"OPListeneuAufbauen1"}; // "OP-Liste neu aufbauen"
inline constexpr Name Verdichtungskontenzuweisen1{"Verdichtungskontenzuweisen1"};
inline constexpr Name Waehrungsumstellung1{"Waehrungsumstellung1"};
inline constexpr Name Betraegeglaetten1{"Betraegeglaetten1"}; // "Beträge glätten (€ Umstellung)"
inline constexpr Name DataReset1{"DataReset1"};
inline constexpr Name Integritaetscheck1{"Integritaetscheck1"};
inline constexpr Name nachBelegdatum1{"nachBelegdatum1"}; // Journal neu numerieren / ...
inline constexpr Name nachBuchungsreihenfolge1{"nachBuchungsreihenfolge1"};
inline constexpr Name nachBeleg1{"nachBeleg1"};
inline constexpr Name UnbenutzteKontenloeschen1{"UnbenutzteKontenloeschen1"};
inline constexpr Name JournalRohdaten1{"JournalRohdaten1"}; // "Journal (Rohdaten)..."
inline constexpr Name KontenRohdaten1{"KontenRohdaten1"};   // "Konten (Rohdaten)..."
inline constexpr Name AlteBilPos1{"AlteBilPos1"}; // Bilanzpositionen für EA Rechnung / ...
inline constexpr Name NeueBilPos1{"NeueBilPos1"};
inline constexpr Name Umstellhilfe1{"Umstellhilfe1"};
inline constexpr Name FehlendeEBilanzpositionen1{"FehlendeEBilanzpositionen1"};
inline constexpr Name BuchungenabholenTrevo1{"BuchungenabholenTrevo1"};
inline constexpr Name Jahresabschluss1{"Jahresabschluss1"};
inline constexpr Name PruefCDerstellen1{"PruefCDerstellen1"}; // runs the handler of PruefCD1

// "&Einstellungen"
inline constexpr Name Mandant1{"Mandant1"};
inline constexpr Name Systemwaehrung1{"Systemwaehrung1"}; // Währungen / "Systemwährung"
inline constexpr Name Kurse1{"Kurse1"};                   // Währungen / "Kurse"
inline constexpr Name Bilanzpositionen1{"Bilanzpositionen1"};
inline constexpr Name Konten1{"Konten1"};             // "Konten..."
inline constexpr Name Umsatzsteuer2{"Umsatzsteuer2"}; // "Umsatzsteuer..." (VAT settings)
inline constexpr Name EUSteuersaetze1{"EUSteuersaetze1"};
inline constexpr Name Textmakros1{"Textmakros1"};
inline constexpr Name Buchungsmakros1{"Buchungsmakros1"};
inline constexpr Name Erfolgsstellen1{"Erfolgsstellen1"}; // "Erfolgsstellen/-arten..."
inline constexpr Name Kontenklassen1{"Kontenklassen1"};   // "Kontenklassen/-gruppen..."
inline constexpr Name Mahnwesen2{"Mahnwesen2"};           // dunning settings
inline constexpr Name Wirtschaftsjahr1{"Wirtschaftsjahr1"};
inline constexpr Name Benutzung1{"Benutzung1"};

// "Kontensuche": the account picker in one of its three orders.
inline constexpr Name nachMatchcode1{"nachMatchcode1"};           // Shift+F6
inline constexpr Name nachBilanzposition1{"nachBilanzposition1"}; // Shift+F10
inline constexpr Name nachKontonummer1{"nachKontonummer1"};       // Shift+F4

// Hidden items that carry a key. Twins of a visible item run that item's handler.
inline constexpr Name SuchenachMatchcode1{"SuchenachMatchcode1"}; // Shift+F5, as nachMatchcode1
inline constexpr Name Kontenliste1{"Kontenliste1"};               // F4, the account picker
inline constexpr Name Taschenrechner1{"Taschenrechner1"};         // Ctrl+T, the calculator
inline constexpr Name Eingabewaehrung1{"Eingabewaehrung1"};       // Ctrl+W
inline constexpr Name Bil1{"Bil1"};                               // F10, as Bilanz1
inline constexpr Name Druckerauswahl2{"Druckerauswahl2"};         // Ctrl+D, as Druckerauswahl1
inline constexpr Name Konten2{"Konten2"};                         // F9, as Konten1

// "&Hilfe"
inline constexpr Name Handbuch1{"Handbuch1"};
inline constexpr Name Standardkonten1{"Standardkonten1"}; // F11, keeps the list's caller
inline constexpr Name EBilanzpositionen1{"EBilanzpositionen1"};
inline constexpr Name Info1{"Info1"};

// Tool buttons. "Rechner", "Konto&blatt", "&Kontenliste" and "&Journal" run the handlers of
// Taschenrechner1, Kontoblatt1, Kontenliste1 and Journal1; "&Standardkonten" has its own: it
// opens the list with the main window as caller.
inline constexpr Name BitBtnStandardkonten{"BitBtnStandardkonten"};

// The journal grid's popup menu.
inline constexpr Name Buchungsnummersuchen1{"Buchungsnummersuchen1"};
inline constexpr Name Datumsuchen1{"Datumsuchen1"};
inline constexpr Name Belegsuchen1{"Belegsuchen1"};
inline constexpr Name Belegdrucken1{"Belegdrucken1"};           // "(internen) Beleg drucken"
inline constexpr Name Buchungstornieren1{"Buchungstornieren1"}; // "Markierte Buchung stornieren"
inline constexpr Name NeueBuchung1{"NeueBuchung1"};
inline constexpr Name Kontenliste2{"Kontenliste2"};       // as Kontenliste1
inline constexpr Name Taschenrechner2{"Taschenrechner2"}; // as Taschenrechner1
inline constexpr Name AuswahlErfolgsrechnung1{"AuswahlErfolgsrechnung1"};
inline constexpr Name AuswahlOP1{"AuswahlOP1"};
inline constexpr Name Textmakro1{"Textmakro1"};
inline constexpr Name Makroabrufen1{"Makroabrufen1"}; // the submenu "Makro abrufen"
inline constexpr Name Makroauswahl1{"Makroauswahl1"}; // "Auswahl   Strg+M" in that submenu
inline constexpr Name Makrobearbeiten1{"Makrobearbeiten1"};
inline constexpr Name Makroaufzeichnen1{"Makroaufzeichnen1"};

} // namespace zelto::coreui::menu
