// The main menu, the hidden items that carry keys, the tool buttons and the journal grid's popup
// menu, built from the dispatch table (main_menu_table.cpp), and their shaping: an item shows
// when the window runs it itself or a subsystem has registered its handler, and the client's
// accounting method, chart, legal form, the user's menu flags, the Trevo link and a
// consolidation run decide on top.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/db/table.h"
#include "platform/ui/message_box.h"
#include "shell/booking_reversal.h"
#include "shell/close_codes.h"
#include "shell/ui/main_menu_table.h"
#include "shell/ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

using namespace coreui::menu;
using S = JournalGridModel;

// The tool buttons: object name, caption, the item whose handler they run.
struct Werkzeug {
    QString name;
    QString text;
    QLatin1StringView punkt;
};

const QList<Werkzeug> &werkzeuge()
{
    static const QList<Werkzeug> liste{
        {u"BitBtnRechner"_s, u"Rechner"_s, Taschenrechner1},
        {u"BitBtnKontoblatt"_s, u"Konto&blatt"_s, Kontoblatt1},
        {u"BitBtnKontenliste"_s, u"&Kontenliste"_s, Kontenliste1},
        {u"BitBtnStandardkonten"_s, u"&Standardkonten"_s, BitBtnStandardkonten},
        {u"BitBtnJournal"_s, u"&Journal"_s, Journal1},
    };
    return liste;
}

// Builds the rows into `oben` (a menu bar's menus) or `popup`.
void zeilenBauen(const QList<MenuRow> &rows, QWidget &fenster, QMenuBar *oben, QMenu *popup,
                 QHash<QString, QMenu *> &menues, QHash<QString, QAction *> &aktionen,
                 const std::function<void(QLatin1StringView)> &ausfuehren)
{
    const auto eltern = [&](QLatin1StringView name) { return menues.value(name, popup); };
    for (const MenuRow &row : rows) {
        switch (row.kind) {
        case MenuRow::Submenu: {
            QMenu *m = row.parent.isEmpty() && oben ? oben->addMenu(row.caption)
                                                    : eltern(row.parent)->addMenu(row.caption);
            m->setObjectName(row.name);
            m->menuAction()->setObjectName(row.name);
            menues.insert(row.name, m);
            break;
        }
        case MenuRow::Separator: {
            QAction *a = eltern(row.parent)->addSeparator();
            a->setObjectName(row.name);
            aktionen.insert(row.name, a);
            break;
        }
        case MenuRow::Item:
        case MenuRow::Hidden: {
            auto *a = new QAction(row.caption, &fenster);
            a->setObjectName(row.name);
            a->setShortcut(row.key);
            if (row.kind == MenuRow::Item)
                eltern(row.parent)->addAction(a);
            else
                fenster.addAction(a);
            const QLatin1StringView handler = row.handlerName();
            QObject::connect(a, &QAction::triggered, &fenster,
                             [ausfuehren, handler] { ausfuehren(handler); });
            aktionen.insert(row.name, a);
            break;
        }
        }
    }
}

// A submenu shows while one of its items does.
bool hatSichtbares(const QMenu &menu)
{
    for (const QAction *a : menu.actions()) {
        if (a->isVisible() && !a->isSeparator())
            return true;
    }
    return false;
}

} // namespace

void TD_A1::baueMenue()
{
    menu_ = new QMenuBar(this);
    menu_->setObjectName(u"MainMenu1"_s);
    zeilenBauen(mainMenuRows(), *this, menu_, nullptr, menues_, aktionen_,
                [this](QLatin1StringView name) { ausfuehren(name); });
    Beendenundspeichern1 = aktion(coreui::menu::Beendenundspeichern1);
    Speichernundneustarten1 = aktion(coreui::menu::Speichernundneustarten1);
    Abbrechenohnezuspeichern1 = aktion(coreui::menu::Abbrechenohnezuspeichern1);
}

// The popup menu serves the grid and its cell editor; its keys work from both.
void TD_A1::bauePopup()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    zeilenBauen(popupMenuRows(), *this, nullptr, PopupMenu1, menues_, aktionen_,
                [this](QLatin1StringView name) { ausfuehren(name); });
    baueMakroPunkte();
    for (const MenuRow &row : popupMenuRows()) {
        QAction *a = aktion(row.name);
        if (a && !a->shortcut().isEmpty()) {
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            DBGrid1->addAction(a);
        }
    }
    // The window's event filter opens it (main_window_entry_guard.cpp), on the row under the
    // mouse; the policy keeps the grid from showing its own.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Its key stays usable after the popup shaped the item for a stored row.
    connect(PopupMenu1, &QMenu::aboutToHide, this,
            [this] { aktion(NeueBuchung1)->setEnabled(true); });
}

void TD_A1::baueWerkzeuge()
{
    auto *layout = static_cast<QHBoxLayout *>(Panel1->layout());
    int position = 0;
    for (const Werkzeug &w : werkzeuge()) {
        auto *button = new QPushButton(w.text, Panel1);
        button->setObjectName(w.name);
        button->setAutoDefault(false);
        // The grid keeps the focus, so the button acts on the cell the user is in.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this,
                [this, punkt = w.punkt] { ausfuehren(punkt); });
        layout->insertWidget(position++, button);
        werkzeuge_.append({button, w.punkt});
    }
    layout->insertSpacing(position, 16);
}

bool TD_A1::verfuegbar(QLatin1StringView name) const
{
    const auto eigen = eigene_.constFind(name);
    if (eigen != eigene_.constEnd())
        return !eigen->vorhanden || eigen->vorhanden();
    return coreui::hasMenuHandler(name);
}

// Errors of the windows opened here are theirs to report; a refusal of the booking rules has
// said why already, and a database error is shown.
void TD_A1::ausfuehren(QLatin1StringView name)
{
    if (closeisinprocess || !verfuegbar(name))
        return;
    const QPointer<QWidget> fokus = QApplication::focusWidget();
    try {
        const auto eigen = eigene_.constFind(name);
        if (eigen != eigene_.constEnd()) {
            eigen->ausfuehren();
        } else if (const coreui::MenuHandler handler = coreui::menuHandler(name)) {
            handler(*this);
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
    zurueckholen(fokus);
}

// A modal window opened from here hands the activation to no window when it closes (a desktop
// without a window manager does not); the keys the user goes on typing would reach nothing.
// The main window takes it back with its focus, unless another window of the program is active
// (one shown beside it).
void TD_A1::zurueckholen(const QPointer<QWidget> &fokus)
{
    if (!isVisible() || QApplication::activeWindow())
        return;
    activateWindow();
    if (fokus && fokus->isVisible() && fokus->window() == this)
        fokus->setFocus(Qt::ActiveWindowFocusReason);
}

void TD_A1::menueFormen()
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    const bool ea = c1.isEA();
    QSet<QString> weg;
    if (ea || c1.getgsform() >= 400)
        weg << Kennzahlen1;
    if (!ea)
        weg << AnlageEUER1 << u"BilanzpositionenEA1"_s;
    // Chart 13 is the chart of non-commercial associations, which file no E-Bilanz.
    if (ea || c1.getkr() >= 13)
        weg << EBilanz1 << FehlendeEBilanzpositionen1 << EBilanzpositionen1;
    if (!c1.zeigejahresabschluss)
        weg << Jahresabschluss1;
    if (!c1.zeigedatareset)
        weg << DataReset1;
    if (!c1.zeigejournalrohdaten)
        weg << JournalRohdaten1;
    if (!c1.zeigekontenrohdaten)
        weg << KontenRohdaten1;
    if (c1.getusetrevo() != 2)
        weg << BuchungenabholenTrevo1;
    const bool konsolidierung = condition > codeKonsolidierung;
    if (konsolidierung) {
        for (const QLatin1StringView name : consolidationHidden())
            weg << name;
    }

    aktion(Bilanz1)->setText(ea ? u"&Bilanz && Einnahmenüberschussrechnung"_s
                                : u"&Bilanz && Gewinn- und Verlustrechnung"_s);
    Beendenundspeichern1->setText(konsolidierung ? u"Beenden und Rahmendaten speichern"_s
                                                 : u"&Beenden und speichern"_s);
    const QList<MenuRow> &rows = mainMenuRows();
    for (const MenuRow &row : rows) {
        if (row.kind == MenuRow::Item || row.kind == MenuRow::Hidden)
            aktion(row.name)->setVisible(!weg.contains(row.name) && verfuegbar(row.handlerName()));
        else if (row.kind == MenuRow::Separator)
            aktion(row.name)->setVisible(!weg.contains(row.name));
    }
    // Inner submenus come after their parents in the table.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        if (row->kind == MenuRow::Submenu) {
            QMenu *m = menues_.value(row->name);
            m->menuAction()->setVisible(!weg.contains(row->name) && hatSichtbares(*m));
        }
    }
    const bool ansehen = condition == codeAnsehen;
    for (const QLatin1StringView name :
         {coreui::menu::Speichernundneustarten1, coreui::menu::Beendenundspeichern1, Intervall1})
        aktion(name)->setEnabled(!ansehen);
    for (const auto &[button, punkt] : std::as_const(werkzeuge_))
        button->setVisible(verfuegbar(punkt));
}

// Which popup items the cell allows: the account picker in an account cell, the calculator in
// an amount cell, the cost-object choice in its cell, text macros and the open-item choice in the
// comment; the macro list in the date or document cell of a new row outside a compound booking
// when macros exist; the reversal item named for the row; recording while none runs.
void TD_A1::popupFormen()
{
    const int c = DBGrid1->currentIndex().column();
    const S::Spalte spalte = c >= 0 ? gridModel_->spalteAn(c) : S::Zaehler;
    db::Table &J = datamodule::D_B1->J;
    const bool neu = J.state() == db::DataSetState::Insert;
    const int zaehler = J.active() && !J.isEmpty() ? J.fieldByName(u"Zaehler"_s).asInteger() : 0;
    const bool beideKonten = J.active() && J.fieldByName(u"Soll"_s).asInteger() != 0 &&
                             J.fieldByName(u"Haben"_s).asInteger() != 0;

    QHash<QString, bool> zelle{
        {Kontenliste2, spalte == S::Soll || spalte == S::Haben},
        {Taschenrechner2, spalte == S::Nettobetrag || spalte == S::Bruttobetrag},
        {AuswahlErfolgsrechnung1, spalte == S::Erfolgsrechnung},
        {Textmakro1, spalte == S::Kommentar},
        {AuswahlOP1, spalte == S::Kommentar && neu && beideKonten},
    };
    for (const MenuRow &row : popupMenuRows()) {
        if (row.kind == MenuRow::Item)
            aktion(row.name)->setVisible(zelle.value(row.name, true) &&
                                         verfuegbar(row.handlerName()));
    }
    QMenu *makros = menues_.value(Makroabrufen1);
    const bool makrosDa = std::any_of(makroPunkte_.cbegin(), makroPunkte_.cend(),
                                      [](const QAction *a) { return a->isVisible(); });
    makros->menuAction()->setVisible((spalte == S::Belegdatum || spalte == S::Beleg) && neu &&
                                     !sammelbuchungSichtbar() && makrosDa);
    const bool gebucht = zaehler >= 1 && !neu;
    aktion(Belegdrucken1)->setEnabled(gebucht);
    aktion(NeueBuchung1)->setEnabled(gebucht);
    const StornoAngebot storno = stornoAngebot(*datamodule::D_B1);
    aktion(Buchungstornieren1)->setText(storno.text);
    aktion(Buchungstornieren1)->setEnabled(storno.aktiv);
    aktion(Makroaufzeichnen1)
        ->setEnabled(!mspeichern && !sammelbuchungSichtbar() && J.active() && !J.isEmpty());
}

void TD_A1::popupZeigen(const QPoint &global)
{
    if (closeisinprocess)
        return;
    popupFormen();
    PopupMenu1->popup(global);
}

bool TD_A1::menuetaste(const QKeyEvent &event) const
{
    const QKeySequence taste(event.keyCombination());
    for (const QAction *a : aktionen_) {
        if (!a->shortcut().isEmpty() && a->shortcut() == taste && a->isVisible())
            return true;
    }
    return false;
}

} // namespace zelto::shell
