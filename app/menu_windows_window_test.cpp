// Every window the main menu opens closes by Escape and by a close control of its own: the program
// also runs where no window manager draws a title bar with a close box (the README's Xvfb start).
// One case per menu item, taken from the main window's menu table, so an item added later is
// checked too; each case gets a fresh client and main window, since some items restart the
// client.
#include "accounts/ui/account_list_window.h"
#include "accounts/ui/account_picker.h"
#include "accounts/ui/account_sheet_window.h"
#include "accounts/ui/account_window_opening.h"
#include "accounts/ui/ebilanz_position_picker.h"
#include "accounts/ui/journal_window.h"
#include "accounts/ui/standard_chart_window.h"
#include "app/menu_registration.h"
#include "core/routines/dates.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "shell/ui/main_menu_table.h"
#include "shell/ui/main_window_test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace zelto::app {
namespace {

using namespace Qt::Literals::StringLiterals;
namespace menu = coreui::menu;

// Items that open no window of their own: they end or restart the session, run over the books and
// report in a message, or hand a file to the desktop.
const QList<QLatin1StringView> &ohneFenster()
{
    static const QList<QLatin1StringView> namen{
        // End the session or restart it.
        menu::Speichernundneustarten1,
        menu::Abbrechenohnezuspeichern1,
        menu::Beendenundspeichern1,
        // Runs over the books that end in a message.
        menu::SaldenneuAufbauen1,
        menu::OPListeneuAufbauen1,
        menu::Integritaetscheck1,
        menu::nachBelegdatum1,
        menu::nachBuchungsreihenfolge1,
        menu::nachBeleg1,
        menu::UnbenutzteKontenloeschen1,
        menu::FehlendeEBilanzpositionen1,
        menu::Betraegeglaetten1,
        // Set the client's positions for the cash basis and tick the item.
        menu::AlteBilPos1,
        menu::NeueBilPos1,
        // Asks for a macro file and imports it.
        menu::Buchungsbausteine1,
        // Fetches the bookings from the Trevo server, which the program's link reaches
        // (shell_trevo_window_test); the item shows only for a client that uses Trevo.
        menu::BuchungenabholenTrevo1,
        // The manual opens in the desktop's PDF viewer (TheBuiltManualOpensInTheViewer).
        menu::Handbuch1,
    };
    return namen;
}

// A menu item with a window, named by its path in the menu ("Einstellungen > Währungen > Kurse").
struct Menufenster {
    QLatin1StringView name;
    QString pfad;
};

void PrintTo(const Menufenster &f, std::ostream *os)
{
    *os << f.pfad.toStdString();
}

// A caption as the user reads it: "&&" is an ampersand, a single "&" marks the access key.
QString ohneKuerzel(const QString &text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && ++i == text.size())
            break;
        result += text.at(i);
    }
    return result;
}

std::vector<Menufenster> menufenster()
{
    QHash<QLatin1StringView, const shell::MenuRow *> menues;
    for (const shell::MenuRow &row : shell::mainMenuRows())
        if (row.kind == shell::MenuRow::Submenu)
            menues.insert(row.name, &row);
    std::vector<Menufenster> result;
    for (const shell::MenuRow &row : shell::mainMenuRows()) {
        if (row.kind != shell::MenuRow::Item || ohneFenster().contains(row.name))
            continue;
        QString pfad = ohneKuerzel(row.caption);
        for (const shell::MenuRow *m = menues.value(row.parent); m; m = menues.value(m->parent))
            pfad = ohneKuerzel(m->caption) + u" > "_s + pfad;
        result.push_back({row.name, pfad});
    }
    return result;
}

// The test's name from the path: letters and digits, umlauts spelt out, "_" between the levels.
std::string testname(const ::testing::TestParamInfo<Menufenster> &info)
{
    std::string name;
    const QString pfad = QString(info.param.pfad).remove(u"(τ)"_s);
    for (const QChar c : pfad) {
        if (c == u'>')
            name += '_';
        else if (c == u'ä')
            name += "ae";
        else if (c == u'ö')
            name += "oe";
        else if (c == u'ü' || c == u'Ü')
            name += c == u'ü' ? "ue" : "Ue";
        else if (c == u'ß')
            name += "ss";
        else if (c.isLetterOrNumber() && c.unicode() < 128)
            name += char(c.unicode());
    }
    return name;
}

class MenuWindowsTest : public shell::MainWindowTest,
                        public ::testing::WithParamInterface<Menufenster> {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        registerSubsystemMenus(false);
        // The windows that live with an open client, hidden until the menu asks for them.
        kontoblatt = std::make_unique<accounts::TD_K1>();
        kontenliste = std::make_unique<accounts::TD_J4>();
        standardkonten = std::make_unique<accounts::TD_Q1>();
        summenliste = std::make_unique<accounts::TD_J1>();
        journal = std::make_unique<accounts::TD_L1>();
        positionen = std::make_unique<accounts::TNewBilSelect>();
        // A journal with an invoice of 30 days ago to a customer, so the exports have rows.
        ASSERT_TRUE(buchen({.soll = 10000,
                            .haben = 8400,
                            .brutto = 119,
                            .satz = 0.19,
                            .kommentar = u"RE4711"_s,
                            .datum = routines::heute() - 30}));
        vorbereiten(GetParam().name);
    }

    // What an item needs before it opens its window rather than telling why there is none.
    void vorbereiten(QLatin1StringView name)
    {
        if (name == menu::AnlageEUER1 || name == menu::Umstellhilfe1) {
            // The items of the cash basis.
            module->books().exec(u"DELETE FROM EMD WHERE Art = 121"_s);
            module->books().exec(
                u"INSERT INTO EMD (Art, ab, texta, descr) VALUES (121, 0, '1', 'EA')"_s);
            module->Fea = 0;
        } else if (name == menu::JournalRohdaten1) {
            module->zeigejournalrohdaten = true;
        } else if (name == menu::KontenRohdaten1) {
            module->zeigekontenrohdaten = true;
        } else if (name == menu::Darlehensverwaltung1) {
            // A loan account, saved as the account window saves it.
            db::Table &k = b1->K;
            if (!k.active())
                k.open();
            k.append();
            k.fieldByName(u"Ktonr"_s).setAsInteger(3150);
            k.fieldByName(u"Ktoart"_s).setAsInteger(4);
            k.fieldByName(u"Bezeichnung"_s).setAsString(u"Darlehen Sparkasse"_s);
            k.post();
        } else if (name == menu::Mahnwesen1) {
            // The customer of the invoice is dunned.
            module->books().exec(
                u"UPDATE K SET Data = '[ANREDE]Herr[N1]Max Muster[STR]Weg 1[ORT]12345 Stadt[M]TRUE'"
                u" WHERE Ktonr = 10000"_s);
            module->setmahnkarenz(21);
        } else if (name == menu::ZahlungsverkehrSEPA1) {
            // An own bank account to pay from.
            module->seteinstellung(39, 0, u"DE89370400440532013000"_s, u"IBAN"_s);
        }
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != fenster.get())
                w->close();
        // The windows beside the main window go before it, as at the closing of a client.
        journal.reset();
        positionen.reset();
        standardkonten.reset();
        kontenliste.reset();
        summenliste.reset();
        kontoblatt.reset();
        fenster.reset();
        for (const QString &name : coreui::registeredMenuItems())
            coreui::unregisterMenuHandler(name);
        MainWindowTest::TearDown();
    }

    std::unique_ptr<accounts::TD_K1> kontoblatt;
    std::unique_ptr<accounts::TD_J4> kontenliste;
    std::unique_ptr<accounts::TD_Q1> standardkonten;
    std::unique_ptr<accounts::TD_J1> summenliste;
    std::unique_ptr<accounts::TD_L1> journal;
    std::unique_ptr<accounts::TNewBilSelect> positionen;
    const accounts::AccountWindowOpening kontenfenster;

    static QList<QWidget *> sichtbare()
    {
        QList<QWidget *> result;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                result << w;
        return result;
    }
    // The window the item opened: a modal one, or a new visible top-level window other than the
    // main window and its menus.
    QWidget *neuesFenster(const QList<QWidget *> &vorher) const
    {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && !vorher.contains(modal))
            return modal;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != fenster.get() && !qobject_cast<QMenu *>(w) &&
                !vorher.contains(w))
                return w;
        return nullptr;
    }
    // The window's own control that closes it: a button "Schließen" or "Fertig" (or "Abbrechen",
    // "OK", "Ende" where the window's task is a question), a standard button of Qt's that closes
    // (German in the program, where Qt's texts are loaded), or its menu's "Beenden".
    static std::function<void()> schliesser(QWidget &w)
    {
        static const QStringList texte{u"Schließen"_s, u"Fertig"_s, u"Abbrechen"_s,
                                       u"OK"_s,        u"Ende"_s,   u"Beenden"_s};
        const auto bereit = [](const QAbstractButton *b) {
            return b && b->isVisible() && b->isEnabled();
        };
        for (QAbstractButton *b : w.findChildren<QAbstractButton *>())
            if (bereit(b) && texte.contains(ohneKuerzel(b->text())))
                return [b] { b->click(); };
        for (QDialogButtonBox *box : w.findChildren<QDialogButtonBox *>())
            for (const auto knopf :
                 {QDialogButtonBox::Close, QDialogButtonBox::Cancel, QDialogButtonBox::Ok})
                if (QPushButton *b = box->button(knopf); bereit(b))
                    return [b] { b->click(); };
        for (QAction *a : w.findChildren<QAction *>())
            if (a->isEnabled() && texte.contains(ohneKuerzel(a->text())))
                return [a] { a->trigger(); };
        return {};
    }

    struct Ergebnis {
        QString fenster;
        QString aktion;
        bool knopf = false;
        bool geschlossen = false;
    };
    // Runs the item; the window it opens is closed by Escape or by its close control. A window
    // that stays open is closed by force afterwards, so the next run finds none.
    Ergebnis oeffnenUndSchliessen(QLatin1StringView item, bool mitEscape)
    {
        Ergebnis e;
        QAction *aktion = fenster->findChild<QAction *>(QString(item));
        if (!aktion || !aktion->isEnabled() || !aktion->isVisible()) {
            e.aktion = aktion ? u"the item is disabled or hidden"_s : u"no such item"_s;
            return e;
        }
        const QList<QWidget *> vorher = sichtbare();
        QPointer<QWidget> gefunden;
        bool erzwungen = false;
        int warten = 0;
        QTimer wache;
        QObject::connect(&wache, &QTimer::timeout, &wache, [&] {
            if (!gefunden) {
                QWidget *w = neuesFenster(vorher);
                if (!w)
                    return;
                gefunden = w;
                e.fenster = w->objectName() + u" \""_s + w->windowTitle() + u'"';
                const std::function<void()> schliessen = schliesser(*w);
                e.knopf = bool(schliessen);
                w->activateWindow();
                if (mitEscape) {
                    QWidget *fokus = w->focusWidget() ? w->focusWidget() : w;
                    QTest::keyClick(fokus, Qt::Key_Escape);
                } else if (schliessen) {
                    schliessen();
                }
                return;
            }
            if (gefunden->isVisible() && ++warten > 10) {
                erzwungen = true;
                if (auto *d = qobject_cast<QDialog *>(gefunden.data()))
                    d->reject();
                gefunden->close();
            }
        });
        wache.start(20);
        aktion->trigger();
        QTest::qWait(400);
        wache.stop();
        // A modal window on the stack is gone once its item returns.
        e.geschlossen = !e.fenster.isEmpty() && !erzwungen && (!gefunden || !gefunden->isVisible());
        if (gefunden && gefunden->isVisible())
            gefunden->close();
        return e;
    }
};

TEST_P(MenuWindowsTest, ClosesByEscapeAndByItsOwnControl)
{
    report::testing::ScopedFakePrinter drucker;
    zeigen();
    const Ergebnis escape = oeffnenUndSchliessen(GetParam().name, true);
    ASSERT_FALSE(escape.fenster.isEmpty()) << "no window opened " << escape.aktion.toStdString();
    EXPECT_TRUE(escape.geschlossen) << escape.fenster.toStdString() << " stays open on Escape";
    if (!fenster->isVisible())
        zeigen();
    const Ergebnis knopf = oeffnenUndSchliessen(GetParam().name, false);
    EXPECT_TRUE(knopf.knopf) << knopf.fenster.toStdString() << " has no close control";
    EXPECT_TRUE(knopf.geschlossen)
        << knopf.fenster.toStdString() << " stays open on its close control";
}

INSTANTIATE_TEST_SUITE_P(MainMenu, MenuWindowsTest, ::testing::ValuesIn(menufenster()), testname);

} // namespace
} // namespace zelto::app
