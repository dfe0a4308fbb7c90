// The main window's dispatch table as data: every submenu, item and separator of its main menu,
// the hidden items that carry a key, and the journal grid's popup menu, in menu order.
//
// A row names its item (the object name handlers are registered under, core/ui/main_menu_items.h),
// its caption, the submenu it sits in, its key, the way it opens its window (M modal dialog,
// F modal and freed, S a window that lives with the client, blank for an operation) and, for a
// twin, the item whose handler it runs.
#pragma once

#include <QKeySequence>
#include <QLatin1StringView>
#include <QList>
#include <QString>

namespace zelto::shell {

struct MenuRow {
    enum Kind { Submenu, Item, Separator, Hidden };
    Kind kind = Item;
    QLatin1StringView name;
    QString caption;
    // The submenu the row sits in; empty for the menu bar's menus and for hidden items.
    QLatin1StringView parent;
    QKeySequence key;
    char way = ' ';
    // The item whose handler runs; empty: the row's own.
    QLatin1StringView twinOf;

    QLatin1StringView handlerName() const { return twinOf.isEmpty() ? name : twinOf; }
};

const QList<MenuRow> &mainMenuRows();
const QList<MenuRow> &popupMenuRows();

// Items that a consolidation run hides (with the separators beside them).
const QList<QLatin1StringView> &consolidationHidden();

} // namespace zelto::shell
