/*
 * Asks for a client's password and reports whether it was given. kennwortabfrage skips the dialog
 * for a slot without one; otherwise TD_O5 compares the field with its mandant_ on each text change
 * and again on Enter.
 */
#include "shell/ui/password_dialog.h"

#include "platform/ui/message_box.h"
#include "shell/ui/colours.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

TD_O5::TD_O5(const TMandant &mandant, int fensterfarbe, QWidget *parent)
    : QDialog(parent), mandant_(mandant)
{
    setObjectName(u"TD_O5"_s);
    setWindowTitle(u"Kennwort"_s);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, farbe(fensterfarbe));
    setPalette(palette);
    setAutoFillBackground(true);

    auto *label = new QLabel(u"Bitte das Kennwort für "_s + mandant.bezeichnung, this);
    label->setObjectName(u"Label1"_s);
    // A client name containing something like "<b>" would otherwise be detected as rich text and
    // lose its tags.
    label->setTextFormat(Qt::PlainText);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(u"Edit1"_s);
    edit_->setEchoMode(QLineEdit::Password);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(edit_);

    // A mismatch stays silent here, since a half-typed password is normally wrong; only Enter
    // reports it.
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (mandant_.kennwortPasst(text))
            accept();
    });
}

void TD_O5::keyPressEvent(QKeyEvent *event)
{
    // QDialog would press a default button on Enter; here Enter checks the field. The line edit
    // passes Enter on to the dialog, so this is the only place that handles it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Returning without calling the base class keeps QDialog from handling Enter a second
        // time.
        pruefen();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TD_O5::pruefen()
{
    if (mandant_.kennwortPasst(edit_->text())) {
        accept();
        return;
    }
    // There is no second try: after the message the dialog is rejected and kennwortabfrage returns
    // false.
    ui::showInformation(u"Das Kennwort ist falsch!"_s);
    reject();
}

bool kennwortabfrage(const TMandant &mandant, int fensterfarbe, QWidget *parent)
{
    if (!mandant.hatKennwort())
        return true;
    TD_O5 dialog(mandant, fensterfarbe, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace zelto::shell
