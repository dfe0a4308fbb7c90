// The main window's menus, keys, tool buttons and popup menu, with stand-in handlers registered
// for the windows of other subsystems; the items the window runs itself.
#include "shell/ui/main_window_test_support.h"

#include "accounts/ui/account_sheet_window.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/testing/test_seams.h"
#include "shell/ui/calculator.h"
#include "shell/ui/main_menu_table.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace zelto::shell {
namespace {

namespace menu = coreui::menu;
using S = JournalGridModel;
using ui::MessageKind;

class MainMenuTest : public MainWindowTest {
protected:
    // The registered lambdas capture the fixture or locals of a test body, so they must be gone
    // before the next test runs. That is why the registry is emptied before the base class takes
    // down the rest.
    void TearDown() override
    {
        for (const QString &name : coreui::registeredMenuItems())
            coreui::unregisterMenuHandler(name);
        // These three hooks are kept apart from the menu handlers and are not reached by the loop
        // above; an empty argument replaces the lambda a test left there.
        coreui::registerJournalRange({});
        coreui::registerVoucherPrint({});
        coreui::registerOpenItemChoice({});
        MainWindowTest::TearDown();
    }

    // A stand-in for every item that names a handler of its own; each notes its name when run.
    void alleRegistrieren()
    {
        for (const QList<MenuRow> *rows : {&mainMenuRows(), &popupMenuRows()}) {
            for (const MenuRow &row : *rows) {
                if ((row.kind == MenuRow::Item || row.kind == MenuRow::Hidden) &&
                    row.twinOf.isEmpty())
                    registrieren(row.name);
            }
        }
        // The tool button of this name reports under its own name and not as Standardkonten1;
        // ToolButtonsRunTheirItems expects exactly that.
        registrieren(menu::BitBtnStandardkonten);
    }
    // The lambda keeps the name as a view, which owns no characters. Pass names that outlive the
    // registration, such as the menu constants or the rows of the table, never a view of a
    // temporary string.
    void registrieren(QLatin1StringView name)
    {
        coreui::registerMenuHandler(name, [this, name](QWidget &w) {
            // A handler receives the window it was called from, which must be the main window
            // itself, as the handler would use it as parent of its own window.
            EXPECT_EQ(&w, fenster.get());
            gerufen << QString(name);
        });
    }

    // Searches the window's children recursively by object name and returns null for an unknown
    // name. Most callers dereference the result at once, so a misspelt name ends the test run.
    QAction *aktion(QLatin1StringView name) { return fenster->findChild<QAction *>(QString(name)); }
    bool sichtbar(QLatin1StringView name)
    {
        QAction *a = aktion(name);
        // A missing action counts as a failure here and does not just return false; otherwise a
        // check that an item is hidden would pass for a name that does not exist.
        EXPECT_NE(a, nullptr) << name.data();
        return a && a->isVisible();
    }
    // The item reached through the captions of the menu bar and its submenus.
    QAction *pfad(const QStringList &captions)
    {
        // Descends one level per caption: `ebene` starts with the menus of the bar and is replaced
        // by the entries of the submenu just found.
        QList<QAction *> ebene = fenster->findChild<QMenuBar *>()->actions();
        QAction *gefunden = nullptr;
        for (const QString &caption : captions) {
            gefunden = nullptr;
            for (QAction *a : ebene) {
                // The comparison is exact and includes the mnemonic, so "&Import" matches and
                // "Import" does not. The loop does not stop at a match: of two equal captions on
                // one level the later one wins.
                if (a->text() == caption)
                    gefunden = a;
            }
            // One caption that is not found ends the walk with null; the result is also null for
            // an empty path.
            if (!gefunden)
                return nullptr;
            // An entry without a submenu leaves `ebene` as it was, so it belongs at the end of a
            // path.
            if (gefunden->menu())
                ebene = gefunden->menu()->actions();
        }
        return gefunden;
    }

    // Turns the client into a cash-basis one: AnlageEUER1 is then offered and EBilanz1 hidden.
    // Call it before zeigen(), as FollowsTheClient does, so that the window opens with the changed
    // data.
    void cashBasis()
    {
        // Deleting first leaves one single row of Art 121 after the insert, whatever the test
        // books held before.
        module->books().exec(u"DELETE FROM EMD WHERE Art = 121"_s);
        module->books().exec(
            u"INSERT INTO EMD (Art, ab, texta, descr) VALUES (121, 0, '1', 'EA')"_s);
        module->Fea = 0;
    }

    QStringList gerufen;
};

// The items of the menu bar: captions on their path, the key, and the handler a click runs.
struct Punkt {
    // Captions as the actions hold them, mnemonics included, from the menu bar down to the item.
    QStringList pfad;
    // An empty sequence is a claim too: the item must then carry no key.
    QKeySequence taste;
    QLatin1StringView handler; // empty: run by the window itself
};

// GoogleTest finds this overload through the namespace of Punkt and names the failing case by its
// path; without it the message would show the raw bytes of the struct.
void PrintTo(const Punkt &p, std::ostream *os)
{
    *os << p.pfad.join(u" / "_s).toStdString();
}

class MenuItemTest : public MainMenuTest, public ::testing::WithParamInterface<Punkt> {};

TEST_P(MenuItemTest, ExistsWithCaptionAndKeyAndRunsItsHandler)
{
    const Punkt &p = GetParam();
    alleRegistrieren();
    // These settings precede zeigen() so that the window opens with the optional items; "Buchungen
    // abholen (Trevo)" is among those expected to be visible below.
    module->setusetrevo(2);
    module->zeigejournalrohdaten = true;
    module->zeigekontenrohdaten = true;
    zeigen();
    // The same caption path is in the parameter list with the visible items, so it is singled out
    // here and the test ends before the visibility check that would fail for it.
    if (p.pfad.first() == u"&Auswertungen/ Übermittlungen(τ)"_s &&
        p.pfad.last() == u"(τ) Anlage EÜR"_s) {
        // Shown to cash-basis clients only; this one keeps a balance sheet.
        EXPECT_FALSE(pfad(p.pfad)->isVisible());
        return;
    }
    QAction *a = pfad(p.pfad);
    ASSERT_NE(a, nullptr) << p.pfad.join(u" / "_s).toStdString();
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->shortcut(), p.taste);
    // Items the window runs itself, among them quitting and rebuilding, are checked for place,
    // caption and key here but not triggered.
    if (p.handler.isEmpty())
        return;
    a->trigger();
    // The handler may differ from the item clicked: the entry under "Dienste" for the Prüf-CD and
    // the one under "Export" both have to note PruefCD1.
    EXPECT_EQ(gerufen, QStringList{QString(p.handler)});
}

// Captions shared by many paths below. D, A, T, E, K and H are menus of the bar; R is a submenu
// inside T and therefore stands second in a path.
const QString D = u"&Datei"_s;
const QString A = u"&Auswertungen/ Übermittlungen(τ)"_s;
const QString T = u"Diens&te"_s;
const QString R = u"&Reorganisation"_s;
const QString E = u"&Einstellungen"_s;
const QString K = u"Kontensuche"_s;
const QString H = u"&Hilfe"_s;

// An empty second part means no key, an empty third part an item of the window itself. Example:
// {T, R, "Journal neu numerieren", "...nach Beleg"} is followed through the bar and two submenus
// to the item. "&&" is how Qt writes an ampersand that is shown and not taken as a mnemonic.
INSTANTIATE_TEST_SUITE_P(
    Hauptmenue, MenuItemTest,
    ::testing::Values(
        Punkt{{D, u"&Import"_s, u"Buchungen, Konten..."_s}, {}, menu::BuchungenKonten1},
        Punkt{{D, u"&Import"_s, u"Buchungsbausteine..."_s}, {}, menu::Buchungsbausteine1},
        Punkt{{D, u"E&xport"_s, u"Allgemein..."_s}, {}, menu::Allgemein1},
        Punkt{{D, u"E&xport"_s, u"Prüf-CD..."_s}, {}, menu::PruefCD1},
        Punkt{{D, u"&Druckerauswahl..."_s}, {}, menu::Druckerauswahl1},
        Punkt{{D, u"Intervall für automatische Speicherung..."_s}, {}, menu::Intervall1},
        Punkt{{D, u"&Speichern und neu starten"_s}, {}, {}},
        Punkt{{D, u"&Abbrechen ohne zu speichern"_s}, {}, {}},
        Punkt{{D, u"&Beenden und speichern"_s}, {}, {}},
        Punkt{{A, u"&Journal..."_s}, Qt::Key_F2, menu::Journal1},
        Punkt{{A, u"Summen- und Salden&liste..."_s}, Qt::Key_F5, menu::SummenundSaldenliste1},
        Punkt{{A, u"&Offene Posten"_s}, Qt::Key_F6, menu::OffenePosten1},
        Punkt{{A, u"&Kontoblatt..."_s}, Qt::Key_F7, menu::Kontoblatt1},
        Punkt{{A, u"&Bilanz && Gewinn- und Verlustrechnung"_s}, Qt::Key_F10, menu::Bilanz1},
        Punkt{{A, u"(τ) E-Bilanz"_s}, {}, menu::EBilanz1},
        Punkt{{A, u"(τ) Anlage EÜR"_s}, {}, menu::AnlageEUER1},
        Punkt{{A, u"Kenn&zahlen"_s}, {}, menu::Kennzahlen1},
        Punkt{{A, u"(τ) &Umsatzsteuer..."_s}, Qt::CTRL | Qt::Key_U, menu::Umsatzsteuer1},
        Punkt{{A, u"&Erfolgsrechnung"_s}, Qt::Key_F8, menu::Erfolgsrechnung1},
        Punkt{{A, u"(τ) ElStER"_s}, {}, menu::ElStER1},
        Punkt{{T, u"&Anlagenverwaltung..."_s}, {}, menu::Anlagenverwaltung1},
        Punkt{{T, u"&Darlehensverwaltung..."_s}, {}, menu::Darlehensverwaltung1},
        Punkt{{T, u"&Mahnwesen..."_s}, {}, menu::Mahnwesen1},
        Punkt{{T, u"Zahlungsverkehr (SEPA)"_s}, {}, menu::ZahlungsverkehrSEPA1},
        Punkt{{T, u"&Zahlungsverkehr (DTA)"_s}, {}, menu::ZahlungsverkehrDTA1},
        Punkt{{T, R, u"Salden und Umsätze neu aufbauen"_s}, {}, {}},
        Punkt{{T, R, u"OP-Liste neu aufbauen"_s}, {}, {}},
        Punkt{{T, R, u"Verdichtungskonten zuweisen..."_s}, {}, menu::Verdichtungskontenzuweisen1},
        Punkt{{T, R, u"Währungsumstellung..."_s}, {}, menu::Waehrungsumstellung1},
        Punkt{{T, R, u"Beträge glätten (€ Umstellung)"_s}, {}, menu::Betraegeglaetten1},
        Punkt{{T, R, u"DataReset..."_s}, {}, menu::DataReset1},
        Punkt{{T, R, u"Integritätscheck"_s}, {}, {}},
        Punkt{{T, R, u"Journal neu numerieren"_s, u"...nach Belegdatum"_s}, {}, {}},
        Punkt{{T, R, u"Journal neu numerieren"_s, u"...nach Buchungsreihenfolge"_s}, {}, {}},
        Punkt{{T, R, u"Journal neu numerieren"_s, u"...nach Beleg"_s}, {}, {}},
        Punkt{{T, R, u"Alle unbenutzten Konten löschen"_s}, {}, {}},
        Punkt{{T, R, u"Fehlende E-Bilanzpositionen eintragen"_s}, {}, {}},
        Punkt{{T, u"Buchungen abholen (Trevo)"_s}, {}, menu::BuchungenabholenTrevo1},
        Punkt{{T, u"Prüf-CD erstellen..."_s}, {}, menu::PruefCD1},
        Punkt{{E, u"Mandant..."_s}, {}, menu::Mandant1},
        Punkt{{E, u"Währungen"_s, u"Systemwährung"_s}, {}, menu::Systemwaehrung1},
        Punkt{{E, u"Währungen"_s, u"Kurse"_s}, {}, menu::Kurse1},
        Punkt{{E, u"Bilanzpositionen..."_s}, {}, menu::Bilanzpositionen1},
        Punkt{{E, u"Konten..."_s}, {}, menu::Konten1},
        Punkt{{E, u"Umsatzsteuer..."_s}, {}, menu::Umsatzsteuer2},
        Punkt{{E, u"EU Steuersätze ..."_s}, {}, menu::EUSteuersaetze1},
        Punkt{{E, u"Textmakros..."_s}, {}, menu::Textmakros1},
        Punkt{{E, u"Buchungsmakros..."_s}, {}, menu::Buchungsmakros1},
        Punkt{{E, u"Erfolgsstellen/-arten..."_s}, {}, menu::Erfolgsstellen1},
        Punkt{{E, u"Kontenklassen/-gruppen..."_s}, {}, menu::Kontenklassen1},
        Punkt{{E, u"Mahnwesen..."_s}, {}, menu::Mahnwesen2},
        Punkt{{E, u"Wirtschaftsjahr etc...."_s}, {}, menu::Wirtschaftsjahr1},
        Punkt{{E, u"Benutzung..."_s}, {}, menu::Benutzung1},
        Punkt{{K, u"nach Matchcode"_s}, Qt::SHIFT | Qt::Key_F6, menu::nachMatchcode1},
        Punkt{{K, u"nach Bilanzposition"_s}, Qt::SHIFT | Qt::Key_F10, menu::nachBilanzposition1},
        Punkt{{K, u"nach Kontonummer"_s}, Qt::SHIFT | Qt::Key_F4, menu::nachKontonummer1},
        Punkt{{H, u"Handbuch..."_s}, {}, {}},
        Punkt{{H, u"Standard&konten"_s}, Qt::Key_F11, menu::Standardkonten1},
        Punkt{{H, u"E-Bilanzpositionen..."_s}, {}, menu::EBilanzpositionen1},
        Punkt{{H, u"In&fo..."_s}, {}, {}}));

// The raw-data items, the DATEV export and the year-end closing run their handler in the
// window's frame.
TEST_F(MainMenuTest, FramedItemsRunTheirHandlerInside)
{
    alleRegistrieren();
    module->zeigejournalrohdaten = true;
    module->zeigekontenrohdaten = true;
    coreui::registerMenuHandler(menu::JournalRohdaten1, [this](QWidget &) {
        // The data set has to be open while the handler runs; the counterpart after the trigger
        // calls checks that the window closed it again.
        EXPECT_TRUE(b1->J2.active());
        gerufen << u"J2"_s;
    });
    coreui::registerMenuHandler(menu::KontenRohdaten1, [this](QWidget &) {
        EXPECT_TRUE(b1->K2.active());
        gerufen << u"K2"_s;
    });
    coreui::registerMenuHandler(menu::Jahresabschluss1, [this](QWidget &) {
        // The flag `einlesen` must be set during the year-end closing and reset once the handler
        // returns, which is checked further down.
        EXPECT_TRUE(b1->einlesen);
        gerufen << u"Abschluss"_s;
    });
    zeigen();
    aktion(menu::JournalRohdaten1)->trigger();
    aktion(menu::KontenRohdaten1)->trigger();
    aktion(menu::Jahresabschluss1)->trigger();
    // trigger() runs the handler before it returns, so the state after the frame can be checked
    // without waiting.
    EXPECT_FALSE(b1->J2.active());
    EXPECT_FALSE(b1->K2.active());
    EXPECT_FALSE(b1->einlesen);
    // An empty journal opens no DATEV window.
    testing::scriptedDialogs().expectMessage(MessageKind::Confirmation,
                                             u"Das Journal ist leer. Abbruch!"_s);
    aktion(menu::Datev1)->trigger();
    EXPECT_EQ(gerufen, (QStringList{u"J2"_s, u"K2"_s, u"Abschluss"_s}));
    fenster->close();
    ASSERT_TRUE(buchen({.soll = 1200, .haben = 4500, .brutto = 10}));
    zeigen();
    aktion(menu::Datev1)->trigger();
    EXPECT_EQ(gerufen.last(), u"Datev1"_s);
}

// Hidden items carry keys; twins run their sibling's handler.
// A modal window of an item leaves no window active when it closes: the main window takes the
// activation back with its focus, so the keys the user types next reach the grid.
TEST_F(MainMenuTest, TheMainWindowIsActiveAgainAfterAnItemsWindow)
{
    coreui::registerMenuHandler(menu::Journal1, [](QWidget &w) {
        // This local dialog hides the fixture member of the same name; the lambda captures
        // nothing, so the main window is reachable as `w` alone.
        QDialog fenster(&w);
        // exec() blocks until the dialog ends, so the closing has to be arranged beforehand. With
        // the dialog as context object the timer cannot fire after it is gone.
        QTimer::singleShot(20, &fenster, &QDialog::reject);
        fenster.exec();
    });
    zeigen();
    // Remembered before the item runs, because the check is that this very widget has the focus
    // again and not merely some widget of the window.
    QWidget *fokus = QApplication::focusWidget();
    ASSERT_NE(fokus, nullptr);
    aktion(menu::Journal1)->trigger();
    pumpen();
    // Activation is granted by the window system and arrives as an event, so the test waits for it
    // and does not read the state at once.
    EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    EXPECT_EQ(QApplication::focusWidget(), fokus);
}

TEST_F(MainMenuTest, HiddenItemsCarryTheirKeys)
{
    alleRegistrieren();
    zeigen();
    // Name, caption and key of items that sit in no visible menu. Bil1 has no key at all, which
    // the empty sequence asserts.
    const struct {
        QLatin1StringView name;
        QString text;
        QKeySequence taste;
    } versteckt[] = {
        {menu::SuchenachMatchcode1, u"Suche nach Matchcode"_s, Qt::SHIFT | Qt::Key_F5},
        {menu::Kontenliste1, u"Kontenliste"_s, Qt::Key_F4},
        {menu::Taschenrechner1, u"Taschenrechner"_s, Qt::CTRL | Qt::Key_T},
        {menu::Eingabewaehrung1, u"Eingabewährung"_s, Qt::CTRL | Qt::Key_W},
        {menu::Druckerauswahl2, u"Druckerauswahl"_s, Qt::CTRL | Qt::Key_D},
        {menu::Konten2, u"Konten"_s, Qt::Key_F9},
        {menu::Bil1, u"Bil"_s, {}},
    };
    for (const auto &v : versteckt) {
        // Adds the item's name to the failure messages in the loop, which would otherwise not tell
        // the rows apart.
        SCOPED_TRACE(v.name.data());
        QAction *a = aktion(v.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), v.text);
        EXPECT_EQ(a->shortcut(), v.taste);
        // A shortcut works only while its action is attached to a widget. These items are in no
        // menu the user opens, so they must be attached to the window itself for their key to
        // arrive.
        EXPECT_TRUE(a->associatedObjects().contains(fenster.get()));
    }
    // Both are twins: what gets noted is the name of the sibling whose handler ran, Bilanz1 and
    // Druckerauswahl1.
    aktion(menu::Bil1)->trigger();
    aktion(menu::Druckerauswahl2)->trigger();
    EXPECT_EQ(gerufen, (QStringList{u"Bilanz1"_s, u"Druckerauswahl1"_s}));
}

struct Taste {
    // Doubles as the name of the test case, where GoogleTest accepts letters, digits and
    // underscores; hence "ShiftF4" without a plus sign.
    const char *was;
    // A combination and not a QKeySequence, because the simulated key press needs key and
    // modifiers separately.
    QKeyCombination taste;
    QLatin1StringView handler;
};

void PrintTo(const Taste &t, std::ostream *os)
{
    *os << t.was;
}

class MenuKeyTest : public MainMenuTest, public ::testing::WithParamInterface<Taste> {};

// Every key works from the grid and from an open cell editor alike.
TEST_P(MenuKeyTest, ReachesItsItemFromTheGridAndTheCellEditor)
{
    alleRegistrieren();
    zeigen();
    // A text column, so that the letter typed below is accepted and opens the cell editor.
    aufSpalte(S::Kommentar);
    taste(GetParam().taste.key(), GetParam().taste.keyboardModifiers());
    tippen(u"x"_s);
    // Guards the second half: without an open editor the key would go to the grid again and the
    // test would prove nothing about the editor.
    ASSERT_NE(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);
    taste(GetParam().taste.key(), GetParam().taste.keyboardModifiers());
    const QString h = QString(GetParam().handler);
    // The handler has to have run twice, once from the grid and once from the editor. A key
    // swallowed by the line edit would leave a single entry.
    EXPECT_EQ(gerufen, (QStringList{h, h}));
}

// The third part is the handler that runs, not the item carrying the key: F9 sits on Konten2 and
// ends in Konten1, and Shift+F5 and Shift+F6 both lead to nachMatchcode1. Ctrl+T and Ctrl+W are
// tested separately, as the window answers them itself.
INSTANTIATE_TEST_SUITE_P(
    Tasten, MenuKeyTest,
    ::testing::Values(
        Taste{"F2", Qt::Key_F2, menu::Journal1}, Taste{"F4", Qt::Key_F4, menu::Kontenliste1},
        Taste{"F5", Qt::Key_F5, menu::SummenundSaldenliste1},
        Taste{"F6", Qt::Key_F6, menu::OffenePosten1}, Taste{"F7", Qt::Key_F7, menu::Kontoblatt1},
        Taste{"F8", Qt::Key_F8, menu::Erfolgsrechnung1}, Taste{"F9", Qt::Key_F9, menu::Konten1},
        Taste{"F10", Qt::Key_F10, menu::Bilanz1}, Taste{"F11", Qt::Key_F11, menu::Standardkonten1},
        Taste{"ShiftF4", Qt::SHIFT | Qt::Key_F4, menu::nachKontonummer1},
        Taste{"ShiftF5", Qt::SHIFT | Qt::Key_F5, menu::nachMatchcode1},
        Taste{"ShiftF6", Qt::SHIFT | Qt::Key_F6, menu::nachMatchcode1},
        Taste{"ShiftF10", Qt::SHIFT | Qt::Key_F10, menu::nachBilanzposition1},
        Taste{"CtrlD", Qt::CTRL | Qt::Key_D, menu::Druckerauswahl1},
        Taste{"CtrlU", Qt::CTRL | Qt::Key_U, menu::Umsatzsteuer1}),
    [](const ::testing::TestParamInfo<Taste> &info) { return std::string(info.param.was); });

// Ctrl+T opens the calculator, Ctrl+W the entry currencies of an amount cell.
TEST_F(MainMenuTest, CtrlTAndCtrlWAreTheWindowsOwn)
{
    // No handler is registered here, so whatever the two keys open comes from the window alone.
    zeigen();
    aufSpalte(S::Bruttobetrag);
    taste(Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(fenster->findChild<QListWidget *>(u"ListBox1"_s)->isVisible());
    // Return answers the currency list before the cursor moves on to another column.
    taste(Qt::Key_Return);
    aufSpalte(S::Kommentar);
    taste(Qt::Key_T, Qt::ControlModifier);
    // The calculator opens from the comment column too, although it has nothing to hand back
    // there.
    EXPECT_TRUE(fenster->rechner().isVisible());
}

// One kind of client and the menu expected for it. Items named in neither list are not checked.
struct Formung {
    const char *was;
    bool ea;
    // Passed on to zeigen() as its second argument; the Konsolidierung case is the one that sets
    // it.
    int condition;
    QList<QLatin1StringView> sichtbar;
    QList<QLatin1StringView> versteckt;
    // Full captions expected for Bilanz1 and, in the next member, Beendenundspeichern1; both
    // change with the client.
    QString bilanz;
    QString beenden;
};

void PrintTo(const Formung &f, std::ostream *os)
{
    *os << f.was;
}

class MenuShapingTest : public MainMenuTest, public ::testing::WithParamInterface<Formung> {};

TEST_P(MenuShapingTest, FollowsTheClient)
{
    const Formung &f = GetParam();
    alleRegistrieren();
    module->setusetrevo(2);
    if (f.ea)
        cashBasis();
    zeigen(TD_A1::TagBrutto | TD_A1::TagUSt, f.condition);
    // isVisible() speaks for the action itself and not for the menus above it. A submenu such as
    // Import1 is therefore looked up by its own name.
    for (const QLatin1StringView name : f.sichtbar)
        EXPECT_TRUE(sichtbar(name)) << name.data();
    for (const QLatin1StringView name : f.versteckt)
        EXPECT_FALSE(sichtbar(name)) << name.data();
    EXPECT_EQ(aktion(menu::Bilanz1)->text(), f.bilanz);
    EXPECT_EQ(aktion(menu::Beendenundspeichern1)->text(), f.beenden);
}

// The two captions Bilanz1 can have: `guv` is expected for the balance-sheet client and the
// consolidation, `eur` for the cash-basis client.
const QString guv = u"&Bilanz && Gewinn- und Verlustrechnung"_s;
const QString eur = u"&Bilanz && Einnahmenüberschussrechnung"_s;
const QString beenden = u"&Beenden und speichern"_s;

// The first two cases mirror each other: AnlageEUER1 and BilanzpositionenEA1 are hidden in one and
// shown in the other, EBilanz1 and Kennzahlen1 the reverse. The consolidation keeps the reports,
// loses what changes or posts to the books, and has a different caption for leaving.
INSTANTIATE_TEST_SUITE_P(
    Mandanten, MenuShapingTest,
    ::testing::Values(Formung{"Bilanz",
                              false,
                              0,
                              {menu::EBilanz1, menu::Kennzahlen1, menu::FehlendeEBilanzpositionen1,
                               menu::BuchungenabholenTrevo1, menu::Jahresabschluss1,
                               QLatin1StringView("Import1"), QLatin1StringView("Reorganisation1")},
                              {menu::AnlageEUER1, QLatin1StringView("BilanzpositionenEA1")},
                              guv,
                              beenden},
                      Formung{"Einnahmenueberschuss",
                              true,
                              0,
                              {menu::AnlageEUER1, QLatin1StringView("BilanzpositionenEA1")},
                              {menu::EBilanz1, menu::Kennzahlen1, menu::FehlendeEBilanzpositionen1,
                               menu::EBilanzpositionen1},
                              eur,
                              beenden},
                      Formung{"Konsolidierung",
                              false,
                              512,
                              {menu::Journal1, menu::Bilanz1, menu::Beendenundspeichern1},
                              {QLatin1StringView("Import1"), QLatin1StringView("Export1"),
                               QLatin1StringView("Reorganisation1"), menu::BuchungenabholenTrevo1,
                               menu::Jahresabschluss1, menu::Speichernundneustarten1,
                               menu::Abbrechenohnezuspeichern1, menu::Intervall1, menu::Mahnwesen1,
                               menu::ZahlungsverkehrSEPA1, menu::ZahlungsverkehrDTA1},
                              guv,
                              u"Beenden und Rahmendaten speichern"_s}),
    [](const ::testing::TestParamInfo<Formung> &info) { return std::string(info.param.was); });

// Without registrations only what the window runs itself is offered.
TEST_F(MainMenuTest, ItemsWithoutAHandlerAreHidden)
{
    zeigen();
    // Konten2 is a twin: it is hidden because Konten1, whose handler it would run, is not
    // registered.
    for (const QLatin1StringView name : {menu::Journal1, menu::Bilanz1, menu::Mandant1,
                                         menu::Konten2, menu::Datev1, menu::JournalRohdaten1})
        EXPECT_FALSE(sichtbar(name)) << name.data();
    for (const QLatin1StringView name :
         {menu::Integritaetscheck1, menu::Info1, menu::Handbuch1, menu::UnbenutzteKontenloeschen1,
          menu::Beendenundspeichern1, menu::Taschenrechner1})
        EXPECT_TRUE(sichtbar(name)) << name.data();
    // A submenu left without a visible item disappears as a whole.
    EXPECT_FALSE(sichtbar(QLatin1StringView("Kontensuche1")));
    EXPECT_FALSE(sichtbar(QLatin1StringView("Import1")));
    // Tool buttons follow the same rule as the items: the calculator belongs to the window and
    // stays, the journal button lacks its handler and goes.
    EXPECT_TRUE(fenster->findChild<QPushButton *>(u"BitBtnRechner"_s)->isVisible());
    EXPECT_FALSE(fenster->findChild<QPushButton *>(u"BitBtnJournal"_s)->isVisible());
    // A key of a hidden item does nothing.
    taste(Qt::Key_F2);
}

TEST_F(MainMenuTest, ToolButtonsRunTheirItems)
{
    alleRegistrieren();
    zeigen();
    for (const QString &name : {u"BitBtnKontoblatt"_s, u"BitBtnKontenliste"_s,
                                u"BitBtnStandardkonten"_s, u"BitBtnJournal"_s})
        fenster->findChild<QPushButton *>(name)->click();
    // Listed in the order of the clicks. Three buttons run the handler of a menu item, the one for
    // the standard accounts a handler of its own.
    EXPECT_EQ(gerufen, (QStringList{u"Kontoblatt1"_s, u"Kontenliste1"_s, u"BitBtnStandardkonten"_s,
                                    u"Journal1"_s}));
    EXPECT_EQ(fenster->findChild<QPushButton *>(u"BitBtnKontoblatt"_s)->text(), u"Konto&blatt"_s);
}

// Rebuilt balances equal those of a rebuild; a shown account sheet is shown again with them.
TEST_F(MainMenuTest, RebuildingBalancesShowsTheAccountSheetAgain)
{
    ASSERT_TRUE(buchen({.soll = 1200, .haben = 4500, .brutto = 100}));
    // The state a rebuild produces from the booking serves as the yardstick for the rebuild
    // started from the menu.
    const QStringList richtig = neuaufbau();
    // Damages both stored forms, the balance of the account and its turnover rows. The balance of
    // account 1200 goes from 100 to 600.
    module->books().exec(u"UPDATE K SET Saldo = Saldo + 500 WHERE Ktonr = 1200"_s);
    module->books().exec(u"UPDATE KUMSATZ SET Soll = 0, Haben = 0 WHERE Ktonr = 1200"_s);
    // Makes sure the damage shows in ledger(); otherwise the equality after the rebuild would hold
    // even if the menu item did nothing.
    ASSERT_NE(ledger(), richtig);
    accounts::TD_K1 blatt;
    blatt.kontonummer_ = 1200;
    // The sheet is opened before the rebuild, while the stored balance is wrong, so the test can
    // tell whether its figures are renewed.
    blatt.show();
    zeigen();
    ASSERT_TRUE(blatt.isVisible());

    aktion(menu::SaldenneuAufbauen1)->trigger();
    EXPECT_EQ(ledger(), richtig);
    EXPECT_TRUE(blatt.isVisible());
    // 100 from the single booking, not the 600 that stood in the account before the rebuild.
    EXPECT_DOUBLE_EQ(blatt.endsaldo, 100);
}

TEST_F(MainMenuTest, SearchingABookingNumberMovesTheGrid)
{
    // Twenty bookings number the rows 1 to 20, so the 17 searched for exists and is not the last
    // row.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(buchen({.soll = 1200, .haben = 4500, .brutto = 10.0 + i}));
    zeigen();
    // The answer is queued before the trigger, because the item asks for its input while trigger()
    // is still running.
    testing::scriptedDialogs().enterText(u"17"_s);
    aktion(menu::Buchungsnummersuchen1)->trigger();
    pumpen();
    EXPECT_EQ(fenster->markierterZaehler(), 17);
    EXPECT_EQ(testing::scriptedDialogs().shown().last().title, u"Gesuchte Buchungsnummer"_s);
    EXPECT_EQ(testing::scriptedDialogs().shown().last().text, u"Gesucht wird Buchungsnummer"_s);
    // Text that is no number must leave the selection where the first search put it, on 17.
    testing::scriptedDialogs().enterText(u"abc"_s);
    aktion(menu::Buchungsnummersuchen1)->trigger();
    pumpen();
    EXPECT_EQ(fenster->markierterZaehler(), 17);
}

TEST_F(MainMenuTest, DocumentAndDateSearchHandTheJournalItsRange)
{
    QStringList journal;
    // Holds a reference to the local list, which is gone when the test ends; TearDown() removes
    // the hook. The suffix shows which order the window asked for.
    coreui::registerJournalRange([&](QWidget &, const QString &text, coreui::JournalOrder order) {
        journal << text + (order == coreui::JournalOrder::Beleg ? u"|Beleg"_s : u"|Datum"_s);
    });
    zeigen();
    // The document number is handed over right-aligned to six places: "12" arrives as four blanks
    // and the two digits, the form in which the journal keeps its documents.
    testing::scriptedDialogs().enterText(u"12"_s);
    aktion(menu::Belegsuchen1)->trigger();
    testing::scriptedDialogs().enterText(u"1.2.2025"_s);
    aktion(menu::Datumsuchen1)->trigger();
    // The 32nd is refused with a message and the journal is not asked for, so four searches leave
    // three entries in the list.
    testing::scriptedDialogs().enterText(u"32.1.2025"_s);
    testing::scriptedDialogs().expectMessage(
        MessageKind::Error, u"\"32.1.2025\" ist kein gültiges Datum. Verwenden Sie das unter "
                            u"Windows (Ländereinstellungen) festgelegte Datumsformat!"_s);
    aktion(menu::Datumsuchen1)->trigger();
    // Cancelling keeps today.
    testing::scriptedDialogs().cancelInput();
    aktion(menu::Datumsuchen1)->trigger();
    EXPECT_EQ(journal, (QStringList{u"    12|Beleg"_s, u"1.2.2025|Datum"_s,
                                    routines::datumtext(routines::heute()) + u"|Datum"_s}));
}

// A stand-in of the open-item choice that offers two items and takes both.
class Wahl : public coreui::OpenItemChoice {
public:
    // The list receives a plain pointer while the window gets the ownership through the
    // unique_ptr. The pointers may be stale once the item has finished, so tests should use the
    // size of the list and not its elements.
    explicit Wahl(QList<coreui::OpenItemChoice *> &erzeugt) { erzeugt << this; }
    // Konto is set by the window before it asks. Account 10000 has open items, any other has none,
    // which gives the two tests below their two outcomes.
    bool ZeigeNoetig() override { return Konto == 10000; }
    // Stands for a user who confirms the choice.
    bool zeigen() override { return true; }
    QList<Zeile> zeilen() const override
    {
        // The second line has an empty amount, which means it was not taken: three lines yield two
        // journal rows, RE 1 and RE 3.
        return {{u"RE 1"_s, u"119,00"_s}, {u"RE 2"_s, u""_s}, {u"RE 3"_s, u"50,00"_s}};
    }
};

class OpenItemChoiceTest : public MainMenuTest {
protected:
    void SetUp() override
    {
        // The base class comes first, so that its own preparation cannot follow and disturb the
        // registration.
        MainMenuTest::SetUp();
        coreui::registerOpenItemChoice([this](QWidget &) {
            // Fails if the window asks for a second choice within one test, since the first has
            // entered itself in the list by then.
            EXPECT_TRUE(angemeldet.isEmpty());
            auto wahl = std::make_unique<Wahl>(angemeldet);
            return std::unique_ptr<coreui::OpenItemChoice>(std::move(wahl));
        });
    }
    // A new row with both accounts, its comment cell selected.
    void neueZahlung(int soll, int haben)
    {
        // Opens the window on a new journal row and fills it without posting it.
        zeigen();
        J().fieldByName(u"Soll"_s).setAsInteger(soll);
        J().fieldByName(u"Haben"_s).setAsInteger(haben);
        // 169 is the sum of the two taken items, 119 and 50.
        J().fieldByName(u"Bruttobetrag"_s).setAsFloat(169);
        aufSpalte(S::Kommentar);
        // Showing the popup brings its items in line with the current cell and row. It is hidden
        // again at once, as the item is triggered directly and its state stays.
        fenster->popupZeigen({0, 0});
        fenster->popupMenu()->hide();
        ASSERT_TRUE(sichtbar(menu::AuswahlOP1));
    }
    // Debit, credit, gross amount and comment of journal row `zaehler`.
    QString zeilenVon(int zaehler)
    {
        // Joins the columns so that one comparison covers the row; printf gives the amount two
        // fixed decimals. In SQL a NULL in one column makes the whole expression NULL, so such a
        // row reads as an empty string.
        return module->books()
            .selectValue(u"SELECT Soll || '|' || Haben || '|' || printf('%.2f', Bruttobetrag)"
                         u" || '|' || Kommentar FROM J WHERE Zaehler = ?"_s,
                         QVariantList{zaehler})
            .toString();
    }
    // Entries made by the Wahl constructor; their number tells how many choices the window
    // created.
    QList<coreui::OpenItemChoice *> angemeldet;
};

TEST_F(OpenItemChoiceTest, TakenItemsBecomeOneRowEach)
{
    // The two invoices become journal rows 1 and 2, which is why the payments are looked for in
    // rows 3 and 4.
    ASSERT_TRUE(buchen(
        {.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19, .kommentar = u"RE 1"_s}));
    ASSERT_TRUE(
        buchen({.soll = 10000, .haben = 8400, .brutto = 50, .satz = 0.19, .kommentar = u"RE 3"_s}));
    // The customer account is on the credit side here, and the window has to pass 10000 and not
    // 1200 to the choice for items to be found.
    neueZahlung(1200, 10000);
    aktion(menu::AuswahlOP1)->trigger();
    pumpen();
    ASSERT_EQ(angemeldet.size(), 1);
    // The entered 169 is replaced by the amount of each item, "119,00" becoming 119.00, and the
    // item's text ends up as the comment.
    EXPECT_EQ(zeilenVon(3), u"1200|10000|119.00|RE 1"_s);
    EXPECT_EQ(zeilenVon(4), u"1200|10000|50.00|RE 3"_s);
    EXPECT_FALSE(b1->einlesen);
    // After posting, a fresh row waits for input with the cursor in its first field to fill, the
    // document date.
    EXPECT_EQ(J().state(), db::DataSetState::Insert);
    EXPECT_EQ(aktuelleSpalte(), S::Belegdatum);
}

TEST_F(OpenItemChoiceTest, WithoutOpenItemsTheRowStays)
{
    // Neither account is 10000, so the choice reports that it has nothing to show.
    neueZahlung(1200, 8400);
    testing::scriptedDialogs().expectMessage(MessageKind::Information,
                                             u"Es wurden keine offenen Posten gefunden"_s);
    aktion(menu::AuswahlOP1)->trigger();
    EXPECT_EQ(J().state(), db::DataSetState::Insert);
    EXPECT_EQ(J().fieldByName(u"Haben"_s).asInteger(), 8400);
    EXPECT_DOUBLE_EQ(J().fieldByName(u"Bruttobetrag"_s).asFloat(), 169);
    // Nothing was posted: the row is still being entered, with accounts and amount as typed.
    EXPECT_EQ(module->getlastjsql(), 0);
}

// The popup shows the items of the cell: the account picker in an account cell, the calculator
// in an amount cell; it opens from the cell editor too.
TEST_F(MainMenuTest, ThePopupFollowsTheCell)
{
    alleRegistrieren();
    zeigen();
    aufSpalte(S::Bruttobetrag);
    // Typing opens the cell editor, which then has the focus in place of the grid.
    tippen(u"5"_s);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Emits the signal a right click in the editor would cause, so the connection from editor to
    // popup is tested without simulating the mouse.
    Q_EMIT editor->customContextMenuRequested({1, 1});
    EXPECT_TRUE(fenster->popupMenu()->isVisible());
    EXPECT_FALSE(sichtbar(menu::Kontenliste2));
    EXPECT_TRUE(sichtbar(menu::Taschenrechner2));
    fenster->popupMenu()->hide();

    // Same window, other cell: the items shown before must change over, which proves that they are
    // set anew at each opening.
    aufSpalte(S::Soll);
    fenster->popupZeigen({0, 0});
    EXPECT_TRUE(sichtbar(menu::Kontenliste2));
    EXPECT_FALSE(sichtbar(menu::Taschenrechner2));
    EXPECT_FALSE(sichtbar(menu::AuswahlOP1));
    EXPECT_FALSE(aktion(menu::NeueBuchung1)->isEnabled());
    fenster->popupMenu()->hide();
}

// From the gross cell of a new row the calculator starts with its amount and hands the result
// back into it; from the comment cell it cannot hand anything back.
TEST_F(MainMenuTest, TheCalculatorFillsTheAmountCellItWasOpenedFrom)
{
    zeigen();
    J().fieldByName(u"Soll"_s).setAsInteger(1200);
    J().fieldByName(u"Haben"_s).setAsInteger(8400);
    // The net amount is set to zero so that the end of the test can show that the calculator
    // writes to the gross cell alone.
    J().fieldByName(u"Nettobetrag"_s).setAsFloat(0);
    J().fieldByName(u"Bruttobetrag"_s).setAsFloat(100);
    aufSpalte(S::Bruttobetrag);
    fenster->findChild<QPushButton *>(u"BitBtnRechner"_s)->click();
    TD_R1 &rechner = fenster->rechner();
    ASSERT_TRUE(rechner.isVisible());
    EXPECT_EQ(rechner.eingabetext(), u"100"_s);
    // The percent key takes its share of the amount already there: 100 + 19 % of 100 gives 119.
    QTest::keyClicks(&rechner, u"+19%="_s);
    ASSERT_TRUE(rechner.okButton()->isEnabled());
    rechner.okButton()->click();
    pumpen();
    EXPECT_DOUBLE_EQ(J().fieldByName(u"Bruttobetrag"_s).asFloat(), 119);
    EXPECT_DOUBLE_EQ(J().fieldByName(u"Nettobetrag"_s).asFloat(), 0);
    // The grid shows the new amount as well, with a decimal comma.
    EXPECT_EQ(grid().currentIndex().data().toString(), u"119,00"_s);

    aufSpalte(S::Kommentar);
    // Runs the item by name, without going through an action or a button.
    fenster->ausfuehren(menu::Taschenrechner1);
    EXPECT_TRUE(rechner.isVisible());
    // Without an amount cell to return to, the calculator can be used but its result cannot be
    // taken over.
    EXPECT_FALSE(rechner.okButton()->isEnabled());
    rechner.close();
}

// In the rate cell the calculator works in percent and hands back a rate between 0 and 90.
TEST_F(MainMenuTest, TheCalculatorTakesTheRateInPercent)
{
    zeigen();
    J().fieldByName(u"Soll"_s).setAsInteger(10000);
    J().fieldByName(u"Haben"_s).setAsInteger(8400);
    // Lets the window react to the accounts first; the rate of 0.19 asserted next comes from them
    // and is the starting point of the calculation.
    pumpen();
    ASSERT_DOUBLE_EQ(J().fieldByName(u"Ustsatz"_s).asFloat(), 0.19);
    aufSpalte(S::UStSatz);
    // The calculator acts on the current cell, so the test makes sure that the cursor really
    // arrived in the rate column.
    ASSERT_EQ(aktuelleSpalte(), S::UStSatz);
    fenster->ausfuehren(menu::Taschenrechner1);
    TD_R1 &rechner = fenster->rechner();
    // The stored 0.19 appears as 19. Taking off 12 leaves 7, which goes back into the row as 0.07.
    EXPECT_EQ(rechner.eingabetext(), u"19"_s);
    QTest::keyClicks(&rechner, u"-12="_s);
    rechner.okButton()->click();
    pumpen();
    EXPECT_DOUBLE_EQ(J().fieldByName(u"Ustsatz"_s).asFloat(), 0.07);

    // Starts from the 7 just stored: 7 + 90 = 97 lies above 90, so the result is dropped and the
    // rate stays at 0.07.
    fenster->ausfuehren(menu::Taschenrechner1);
    QTest::keyClicks(&rechner, u"+90="_s);
    rechner.okButton()->click();
    pumpen();
    EXPECT_DOUBLE_EQ(J().fieldByName(u"Ustsatz"_s).asFloat(), 0.07);
}

// The manual lies in the program folder; a missing one is named.
TEST_F(MainMenuTest, AMissingManualIsNamed)
{
    // No manual is laid down in this test, so the path under ZELTO_HOME leads nowhere and the
    // message has to quote it in full.
    zeigen();
    testing::scriptedDialogs().expectMessage(
        MessageKind::Error, u"Das Handbuch "_s + qEnvironmentVariable("ZELTO_HOME") +
                                u"/Dokumentation/zelto.pdf wurde nicht gefunden."_s);
    aktion(menu::Handbuch1)->trigger();
}

// The manual the build lays out, put where "Handbuch" looks for it; its path, or empty when it
// could not be put there.
QString gebautesHandbuchAblegen()
{
    const QString handbuch = qEnvironmentVariable("ZELTO_HOME") + u"/Dokumentation/zelto.pdf"_s;
    // mkpath() also succeeds for a folder that exists, but copy() does not overwrite: with a
    // manual already in place the result is empty. Each test needs a program folder without one.
    if (!QDir().mkpath(QFileInfo(handbuch).path()) ||
        !QFile::copy(QStringLiteral(ZELTO_MANUAL_PDF), handbuch))
        return {};
    return handbuch;
}

// A stand-in "xdg-open" running `script`, first on PATH while the object lives.
class ErsatzOeffner {
public:
    explicit ErsatzOeffner(const QByteArray &script) : pfad_(qgetenv("PATH"))
    {
        QFile opener(bin_.filePath(u"xdg-open"_s));
        if (opener.open(QIODevice::WriteOnly)) {
            opener.write(script);
            opener.close();
            // The file must be executable to be found through PATH as a program.
            opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // The folder goes in front, so this xdg-open is found before an installed one. The old
        // entries stay behind it, since the scripts need tools such as mv.
        qputenv("PATH", QFile::encodeName(bin_.path()) + ':' + pfad_);
    }
    // PATH belongs to the whole process, so it is put back for the tests that follow; the
    // temporary folder is deleted with its member afterwards.
    ~ErsatzOeffner() { qputenv("PATH", pfad_); }
    // A copy would restore PATH a second time, at a moment when it may have been changed again.
    ErsatzOeffner(const ErsatzOeffner &) = delete;
    ErsatzOeffner &operator=(const ErsatzOeffner &) = delete;

    QString filePath(const QString &name) const { return bin_.filePath(name); }

private:
    // Declared before pfad_ and so created first; the constructor body needs both.
    QTemporaryDir bin_;
    QByteArray pfad_;
};

// The manual the build lays out, in the program folder, goes to the desktop's viewer.
TEST_F(MainMenuTest, TheBuiltManualOpensInTheViewer)
{
    const QString handbuch = gebautesHandbuchAblegen();
    ASSERT_FALSE(handbuch.isEmpty());
    // The stand-in records what it is given.
    const ErsatzOeffner bin(
        "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
    zeigen();
    aktion(menu::Handbuch1)->trigger();
    // The script writes beside itself: $0 is its own path, so the result is xdg-open.out in the
    // temporary folder. It is written under another name and then renamed, so the file is complete
    // as soon as it can be seen.
    QFile erhalten(bin.filePath(u"xdg-open.out"_s));
    QElapsedTimer uhr;
    uhr.start();
    // The opener runs as a process of its own. qWait() keeps the event loop going in the meantime,
    // and after five seconds without a file the assertion below fails.
    while (!erhalten.exists() && uhr.elapsed() < 5000)
        QTest::qWait(20);
    ASSERT_TRUE(erhalten.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(erhalten.readAll()), handbuch);
    // A viewer that starts properly must not lead to a message.
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty());
}

// Without a program for PDF files the desktop's opener fails (exit code 3): the user is told so
// and where the manual lies, rather than nothing happening.
TEST_F(MainMenuTest, WithoutAPdfViewerTheManualSaysSo)
{
    const QString handbuch = gebautesHandbuchAblegen();
    ASSERT_FALSE(handbuch.isEmpty());
    const ErsatzOeffner bin("#!/bin/sh\nexit 3\n");
    zeigen();
    aktion(menu::Handbuch1)->trigger();
    // The message can come only after the opener has ended with its exit code, some time after
    // trigger() returned, hence the wait. The assertion also protects constFirst() from an empty
    // list.
    ASSERT_TRUE(
        QTest::qWaitFor([] { return !testing::scriptedDialogs().messageTexts().isEmpty(); }, 5000));
    const QString text = testing::scriptedDialogs().messageTexts().constFirst();
    EXPECT_TRUE(text.contains(handbuch)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"kein Programm für PDF-Dateien"_s)) << text.toStdString();
}

// The internal voucher gets the row's document with the system currency of its date.
TEST_F(MainMenuTest, TheVoucherGetsTheRowsDocumentAndCurrency)
{
    ASSERT_TRUE(buchen({.soll = 1200, .haben = 4500, .brutto = 10}));
    // Written straight into the table in the padded six-place form, to show that the blanks reach
    // the voucher unchanged.
    module->books().exec(u"UPDATE J SET Beleg = '    42'"_s);
    QList<coreui::Belegdruck> gedruckt;
    coreui::registerVoucherPrint(
        [&](QWidget &, const coreui::Belegdruck &beleg) { gedruckt << beleg; });
    zeigen();
    // The window opens on a new row being entered; it has to be given up before first() can move
    // to the booked row.
    J().cancel();
    J().first();
    pumpen();
    // Opening the popup updates whether the voucher item is enabled for the row now selected.
    fenster->popupZeigen({0, 0});
    fenster->popupMenu()->hide();
    ASSERT_TRUE(aktion(menu::Belegdrucken1)->isEnabled());
    aktion(menu::Belegdrucken1)->trigger();
    ASSERT_EQ(gedruckt.size(), 1);
    EXPECT_EQ(gedruckt[0].beleg, u"    42"_s);
    EXPECT_EQ(gedruckt[0].belegdatum, datum);
    // The books are kept in euros on this date, so the factor is 1.
    EXPECT_EQ(gedruckt[0].waehrung, u"EUR"_s);
    EXPECT_DOUBLE_EQ(gedruckt[0].faktor, 1);
}

TEST_F(MainMenuTest, UnusedAccountsGoFromTheMenu)
{
    // The booking makes 1200 and 4500 used accounts, while 8400 stays without one and is expected
    // to go.
    ASSERT_TRUE(buchen({.soll = 1200, .haben = 4500, .brutto = 100}));
    zeigen();
    aktion(menu::UnbenutzteKontenloeschen1)->trigger();
    EXPECT_EQ(k(1200), 100);
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM K WHERE Ktonr = 8400"_s).toInt(),
              0);
    // 9000 and 9999 have to stay although the booking does not touch them: they are spared by the
    // clean-up, not kept because of use.
    EXPECT_EQ(module->books()
                  .selectValue(u"SELECT COUNT(*) FROM K WHERE Ktonr IN (9000, 9999, 4500, 1200)"_s)
                  .toInt(),
              4);
}

} // namespace
} // namespace zelto::shell
