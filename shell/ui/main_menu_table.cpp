#include "shell/ui/main_menu_table.h"

#include "core/ui/main_menu_items.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

using namespace coreui::menu;
using L = QLatin1StringView;

MenuRow menu(L name, const QString &caption, L parent = {})
{
    return {MenuRow::Submenu, name, caption, parent, {}, ' ', {}};
}

MenuRow item(L name, const QString &caption, L parent, QKeySequence key = {}, char way = ' ',
             L twinOf = {})
{
    return {MenuRow::Item, name, caption, parent, key, way, twinOf};
}

MenuRow separator(L name, L parent)
{
    return {MenuRow::Separator, name, {}, parent, {}, ' ', {}};
}

MenuRow hidden(L name, const QString &caption, QKeySequence key, L twinOf = {})
{
    return {MenuRow::Hidden, name, caption, {}, key, ' ', twinOf};
}

constexpr L Datei1{"Datei1"};
constexpr L Import1{"Import1"};
constexpr L Export1{"Export1"};
constexpr L Auswertungen1{"Auswertungen1"};
constexpr L Dienste1{"Dienste1"};
constexpr L Reorganisation1{"Reorganisation1"};
constexpr L Neunumerieren1{"Neunumerieren1"};
constexpr L BilanzpositionenEA1{"BilanzpositionenEA1"};
constexpr L Einstellungen1{"Einstellungen1"};
constexpr L Waehrungen1{"Waehrungen1"};
constexpr L Kontensuche1{"Kontensuche1"};
constexpr L Hilfe1{"Hilfe1"};

} // namespace

const QList<MenuRow> &mainMenuRows()
{
    static const QList<MenuRow> rows{
        menu(Datei1, u"&Datei"_s),
        menu(Import1, u"&Import"_s, Datei1),
        item(BuchungenKonten1, u"Buchungen, Konten..."_s, Import1, {}, 'M'),
        item(Buchungsbausteine1, u"Buchungsbausteine..."_s, Import1),
        menu(Export1, u"E&xport"_s, Datei1),
        item(Allgemein1, u"Allgemein..."_s, Export1, {}, 'M'),
        item(Datev1, u"Datev..."_s, Export1),
        item(PruefCD1, u"Prüf-CD..."_s, Export1),
        separator(L("N1"), Datei1),
        item(Druckerauswahl1, u"&Druckerauswahl..."_s, Datei1),
        item(Intervall1, u"Intervall für automatische Speicherung..."_s, Datei1),
        separator(L("N2"), Datei1),
        item(Speichernundneustarten1, u"&Speichern und neu starten"_s, Datei1),
        item(Abbrechenohnezuspeichern1, u"&Abbrechen ohne zu speichern"_s, Datei1),
        separator(L("N3"), Datei1),
        item(Beendenundspeichern1, u"&Beenden und speichern"_s, Datei1),

        menu(Auswertungen1, u"&Auswertungen/ Übermittlungen(τ)"_s),
        item(Journal1, u"&Journal..."_s, Auswertungen1, Qt::Key_F2, 'S'),
        item(SummenundSaldenliste1, u"Summen- und Salden&liste..."_s, Auswertungen1, Qt::Key_F5),
        item(OffenePosten1, u"&Offene Posten"_s, Auswertungen1, Qt::Key_F6, 'M'),
        item(Kontoblatt1, u"&Kontoblatt..."_s, Auswertungen1, Qt::Key_F7, 'S'),
        separator(L("N4"), Auswertungen1),
        item(Bilanz1, u"&Bilanz && Gewinn- und Verlustrechnung"_s, Auswertungen1, Qt::Key_F10, 'M'),
        item(EBilanz1, u"(τ) E-Bilanz"_s, Auswertungen1),
        item(AnlageEUER1, u"(τ) Anlage EÜR"_s, Auswertungen1),
        item(Kennzahlen1, u"Kenn&zahlen"_s, Auswertungen1, {}, 'M'),
        item(Umsatzsteuer1, u"(τ) &Umsatzsteuer..."_s, Auswertungen1, Qt::CTRL | Qt::Key_U),
        item(Erfolgsrechnung1, u"&Erfolgsrechnung"_s, Auswertungen1, Qt::Key_F8, 'M'),
        separator(L("N5"), Auswertungen1),
        item(ElStER1, u"(τ) ElStER"_s, Auswertungen1, {}, 'F'),

        menu(Dienste1, u"Diens&te"_s),
        item(Anlagenverwaltung1, u"&Anlagenverwaltung..."_s, Dienste1),
        item(Darlehensverwaltung1, u"&Darlehensverwaltung..."_s, Dienste1),
        separator(L("N6"), Dienste1),
        item(Mahnwesen1, u"&Mahnwesen..."_s, Dienste1),
        item(ZahlungsverkehrSEPA1, u"Zahlungsverkehr (SEPA)"_s, Dienste1),
        item(ZahlungsverkehrDTA1, u"&Zahlungsverkehr (DTA)"_s, Dienste1, {}, 'M'),
        separator(L("N7"), Dienste1),
        menu(Reorganisation1, u"&Reorganisation"_s, Dienste1),
        item(SaldenneuAufbauen1, u"Salden und Umsätze neu aufbauen"_s, Reorganisation1),
        item(OPListeneuAufbauen1, u"OP-Liste neu aufbauen"_s, Reorganisation1),
        separator(L("N8"), Reorganisation1),
        item(Verdichtungskontenzuweisen1, u"Verdichtungskonten zuweisen..."_s, Reorganisation1, {},
             'M'),
        item(Waehrungsumstellung1, u"Währungsumstellung..."_s, Reorganisation1, {}, 'M'),
        item(Betraegeglaetten1, u"Beträge glätten (€ Umstellung)"_s, Reorganisation1),
        item(DataReset1, u"DataReset..."_s, Reorganisation1, {}, 'M'),
        separator(L("N9"), Reorganisation1),
        item(Integritaetscheck1, u"Integritätscheck"_s, Reorganisation1),
        menu(Neunumerieren1, u"Journal neu numerieren"_s, Reorganisation1),
        item(nachBelegdatum1, u"...nach Belegdatum"_s, Neunumerieren1),
        item(nachBuchungsreihenfolge1, u"...nach Buchungsreihenfolge"_s, Neunumerieren1),
        item(nachBeleg1, u"...nach Beleg"_s, Neunumerieren1),
        item(UnbenutzteKontenloeschen1, u"Alle unbenutzten Konten löschen"_s, Reorganisation1),
        separator(L("N10"), Reorganisation1),
        item(JournalRohdaten1, u"Journal (Rohdaten)..."_s, Reorganisation1, {}, 'M'),
        item(KontenRohdaten1, u"Konten (Rohdaten)..."_s, Reorganisation1, {}, 'M'),
        separator(L("N11"), Reorganisation1),
        menu(BilanzpositionenEA1, u"Bilanzpositionen für EA Rechnung"_s, Reorganisation1),
        item(AlteBilPos1, u"Alte BilPos (bis 9.2008) einsetzen"_s, BilanzpositionenEA1),
        item(NeueBilPos1, u"Neue Bilpos (ab 10.2008) einsetzen"_s, BilanzpositionenEA1),
        item(Umstellhilfe1, u"Umstellhilfe..."_s, BilanzpositionenEA1),
        item(FehlendeEBilanzpositionen1, u"Fehlende E-Bilanzpositionen eintragen"_s,
             Reorganisation1),
        separator(L("N12"), Dienste1),
        item(BuchungenabholenTrevo1, u"Buchungen abholen (Trevo)"_s, Dienste1),
        item(Jahresabschluss1, u"&Jahresabschluß..."_s, Dienste1, {}, 'M'),
        item(PruefCDerstellen1, u"Prüf-CD erstellen..."_s, Dienste1, {}, ' ', PruefCD1),

        menu(Einstellungen1, u"&Einstellungen"_s),
        item(Mandant1, u"Mandant..."_s, Einstellungen1, {}, 'M'),
        menu(Waehrungen1, u"Währungen"_s, Einstellungen1),
        item(Systemwaehrung1, u"Systemwährung"_s, Waehrungen1, {}, 'M'),
        item(Kurse1, u"Kurse"_s, Waehrungen1, {}, 'M'),
        item(Bilanzpositionen1, u"Bilanzpositionen..."_s, Einstellungen1, {}, 'M'),
        item(Konten1, u"Konten..."_s, Einstellungen1, {}, 'F'),
        item(Umsatzsteuer2, u"Umsatzsteuer..."_s, Einstellungen1, {}, 'M'),
        item(EUSteuersaetze1, u"EU Steuersätze ..."_s, Einstellungen1, {}, 'F'),
        separator(L("N13"), Einstellungen1),
        item(Textmakros1, u"Textmakros..."_s, Einstellungen1, {}, 'M'),
        item(Buchungsmakros1, u"Buchungsmakros..."_s, Einstellungen1),
        item(Erfolgsstellen1, u"Erfolgsstellen/-arten..."_s, Einstellungen1, {}, 'M'),
        item(Kontenklassen1, u"Kontenklassen/-gruppen..."_s, Einstellungen1, {}, 'M'),
        item(Mahnwesen2, u"Mahnwesen..."_s, Einstellungen1, {}, 'M'),
        separator(L("N14"), Einstellungen1),
        item(Wirtschaftsjahr1, u"Wirtschaftsjahr etc...."_s, Einstellungen1),
        item(Benutzung1, u"Benutzung..."_s, Einstellungen1),

        menu(Kontensuche1, u"Kontensuche"_s),
        item(nachMatchcode1, u"nach Matchcode"_s, Kontensuche1, Qt::SHIFT | Qt::Key_F6),
        item(nachBilanzposition1, u"nach Bilanzposition"_s, Kontensuche1, Qt::SHIFT | Qt::Key_F10),
        item(nachKontonummer1, u"nach Kontonummer"_s, Kontensuche1, Qt::SHIFT | Qt::Key_F4),

        menu(Hilfe1, u"&Hilfe"_s),
        item(Handbuch1, u"Handbuch..."_s, Hilfe1),
        item(Standardkonten1, u"Standard&konten"_s, Hilfe1, Qt::Key_F11, 'S'),
        item(EBilanzpositionen1, u"E-Bilanzpositionen..."_s, Hilfe1, {}, 'F'),
        separator(L("N15"), Hilfe1),
        item(Info1, u"In&fo..."_s, Hilfe1),

        hidden(SuchenachMatchcode1, u"Suche nach Matchcode"_s, Qt::SHIFT | Qt::Key_F5,
               nachMatchcode1),
        hidden(Kontenliste1, u"Kontenliste"_s, Qt::Key_F4),
        hidden(Taschenrechner1, u"Taschenrechner"_s, Qt::CTRL | Qt::Key_T),
        hidden(Eingabewaehrung1, u"Eingabewährung"_s, Qt::CTRL | Qt::Key_W),
        // F10 is the statement item's own key already.
        hidden(Bil1, u"Bil"_s, {}, Bilanz1),
        hidden(Druckerauswahl2, u"Druckerauswahl"_s, Qt::CTRL | Qt::Key_D, Druckerauswahl1),
        hidden(Konten2, u"Konten"_s, Qt::Key_F9, Konten1),
    };
    return rows;
}

const QList<MenuRow> &popupMenuRows()
{
    constexpr L popup{"PopupMenu1"};
    static const QList<MenuRow> rows{
        item(Buchungsnummersuchen1, u"Buchungsnummer suchen"_s, popup),
        item(Datumsuchen1, u"Datum suchen"_s, popup),
        item(Belegsuchen1, u"Beleg suchen"_s, popup),
        separator(L("N16"), popup),
        item(Belegdrucken1, u"(internen) Beleg drucken"_s, popup),
        item(Buchungstornieren1, u"Markierte Buchung stornieren"_s, popup),
        item(NeueBuchung1, u"Neue Buchung"_s, popup, Qt::CTRL | Qt::Key_N),
        separator(L("N17"), popup),
        item(Kontenliste2, u"Kontenliste"_s, popup, {}, ' ', Kontenliste1),
        item(Taschenrechner2, u"Taschenrechner"_s, popup, {}, ' ', Taschenrechner1),
        item(AuswahlErfolgsrechnung1, u"Auswahl Erfolgsrechnung"_s, popup),
        item(Textmakro1, u"Textmakro..."_s, popup),
        item(AuswahlOP1, u"Auswahl &OP"_s, popup),
        menu(Makroabrufen1, u"Makro abrufen"_s, popup),
        item(Makroauswahl1, u"Auswahl   Strg+M"_s, Makroabrufen1, {}, ' ', Makrobearbeiten1),
        separator(L("N18"), popup),
        item(Makrobearbeiten1, u"Makro bearbeiten"_s, popup, Qt::CTRL | Qt::Key_M),
        item(Makroaufzeichnen1, u"Makro aufzeichnen"_s, popup),
    };
    return rows;
}

const QList<QLatin1StringView> &consolidationHidden()
{
    static const QList<QLatin1StringView> names{
        Import1,
        Export1,
        L("N1"),
        Intervall1,
        L("N2"),
        Speichernundneustarten1,
        Abbrechenohnezuspeichern1,
        Mahnwesen1,
        ZahlungsverkehrSEPA1,
        ZahlungsverkehrDTA1,
        L("N7"),
        Reorganisation1,
        L("N12"),
        BuchungenabholenTrevo1,
        Jahresabschluss1,
    };
    return names;
}

} // namespace zelto::shell
