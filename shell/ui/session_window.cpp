/*
 * Lets the user choose how a session ends and keeps the choice as a code in condition. The buttons
 * all accept the dialog, so its result does not tell them apart; only the code does.
 */
#include "shell/ui/session_window.h"

#include "platform/ui/message_box.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

QPushButton *knopf(QWidget *parent, const QString &name, const QString &caption)
{
    // The parent must already have a layout, since it is used without a check.
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    parent->layout()->addWidget(button);
    return button;
}

} // namespace

SessionWindow::SessionWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"SessionWindow"_s);
    // Installs itself on the dialog and has to come before the first knopf call.
    new QVBoxLayout(this);
    connect(knopf(this, u"Button1"_s, u"&Beenden und speichern"_s), &QPushButton::clicked, this,
            [this] { beenden(0); });
    connect(knopf(this, u"Button2"_s, u"&Speichern und neu starten"_s), &QPushButton::clicked, this,
            [this] { beenden(1); });
    connect(knopf(this, u"Button3"_s, u"&Abbrechen ohne zu speichern"_s), &QPushButton::clicked,
            this, [this] {
                // Declining the question does not lead back to the window: it closes with 0, the
                // same code as the first button.
                beenden(ui::confirm(u"Wollen Sie die Änderungen in dieser Sitzung wirklich "
                                    "verwerfen?"_s,
                                    ui::Button::No)
                            ? 2
                            : 0);
            });
    connect(knopf(this, u"Button4"_s, u"Deutsche USt-Einstellungen zurücksetzen"_s),
            &QPushButton::clicked, this, [this] { beenden(5); });
    resize(420, 200);
}

void SessionWindow::beenden(int code)
{
    condition = code;
    accept();
}

// However the window closes (buttons, title bar, Escape), the code it keeps is settled here.
void SessionWindow::done(int result)
{
    // Turns 4 into 0 and 3 into 1; the codes the buttons pass, 0, 1, 2 and 5, stay as they are.
    if (condition == 4)
        condition = 0;
    else if (condition == 3)
        condition = 1;
    QDialog::done(result);
}

} // namespace zelto::shell
