// The account sheet and the account picker: the button "Konto", the keys that open the picker in
// a chosen order, and the account the picker hands back.

#include "accounts/ui/account_picker.h"
#include "accounts/ui/account_sheet_window.h"
#include "accounts/ui/list_window_parts.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

// "Konto" and F4 open the picker in its order; Shift+F4 by number, Shift+F5 and Shift+F6 by
// matchcode, Shift+F10 by balance position, each with an empty search edit. The picker hands
// the account it takes over back to this window.
void TD_K1::kontenlisteAnbinden(QPushButton *konto)
{
    konto->setObjectName(u"Button1"_s);
    konto->setAutoDefault(false);
    // Beside the main window the picker belongs to it, as this window does.
    const auto picker = [this]() -> TD_J4 * {
        if (D_J4 && parentWidget())
            nebenHauptfenster(*D_J4, *parentWidget());
        return D_J4;
    };
    const auto oeffnen = [picker, this] {
        if (TD_J4 *p = picker())
            p->oeffnen(this);
    };
    connect(konto, &QPushButton::clicked, this, oeffnen);
    auto *kontenliste = new QAction(u"Kontenliste"_s, this);
    kontenliste->setShortcut(Qt::Key_F4);
    connect(kontenliste, &QAction::triggered, this, oeffnen);
    addAction(kontenliste);
    const struct {
        QKeyCombination taste;
        Kontenordnung ordnung;
        QString text;
    } suchen[] = {
        {Qt::SHIFT | Qt::Key_F4, Kontenordnung::Numerisch, u"Suche nach Kontonummer"_s},
        {Qt::SHIFT | Qt::Key_F5, Kontenordnung::Matchcode, u"Suche nach Matchcode"_s},
        {Qt::SHIFT | Qt::Key_F6, Kontenordnung::Matchcode, u"Suche nach Matchcode"_s},
        {Qt::SHIFT | Qt::Key_F10, Kontenordnung::Bilanzposition, u"Suche nach Bilpos"_s},
    };
    for (const auto &s : suchen) {
        auto *aktion = new QAction(s.text, this);
        aktion->setShortcut(s.taste);
        const Kontenordnung ordnung = s.ordnung;
        connect(aktion, &QAction::triggered, this, [picker, this, ordnung] {
            if (TD_J4 *p = picker())
                p->oeffnen(this, ordnung);
        });
        addAction(aktion);
    }
}

void TD_K1::kontoZeigen(int konto)
{
    Edit1->setText(QString::number(konto));
    kontonummer_ = konto;
    if (!isVisible()) {
        // The show handler refreshes.
        show();
    } else {
        aktualisieren();
    }
    raise();
    activateWindow();
}

} // namespace zelto::accounts
