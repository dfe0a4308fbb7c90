/*
 * Lets the user edit a client's designation and password in a form tinted with the given window
 * colour. The constructor fills both fields from the caller's strings, and nothing is checked or
 * stored here. The accessors return the current field text even after "Abbruch", so the dialog's
 * result decides whether to use it. Each show fits the window to the screen again.
 */
#include "shell/ui/client_change_dialog.h"

#include "shell/ui/colours.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

TD_O6::TD_O6(const QString &bezeichnung, const QString &kennwort, int fensterfarbe, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"TD_O6"_s);
    setWindowTitle(u"Mandant ändern"_s);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, farbe(fensterfarbe));
    setPalette(palette);
    setAutoFillBackground(true);

    bezeichnung_ = new QLineEdit(bezeichnung, this);
    bezeichnung_->setObjectName(u"Edit1"_s);
    kennwort_ = new QLineEdit(kennwort, this);
    kennwort_->setObjectName(u"Edit2"_s);
    kennwort_->setEchoMode(QLineEdit::Password);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    ok->setObjectName(u"Button1"_s);
    ok->setDefault(true);
    buttons->addButton(u"Abbruch"_s, QDialogButtonBox::RejectRole)->setObjectName(u"Button2"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QFormLayout(this);
    layout->addRow(u"Bezeichnung"_s, bezeichnung_);
    layout->addRow(u"Kennwort"_s, kennwort_);
    layout->addRow(buttons);
}

QString TD_O6::bezeichnung() const
{
    return bezeichnung_->text();
}

QString TD_O6::kennwort() const
{
    return kennwort_->text();
}

// Kept within the screen; a dialog larger than the screen is placed at its left or top edge and
// sized to it.
void TD_O6::showEvent(QShowEvent *event)
{
    // The base class may position the dialog here, so the correction has to follow it.
    QDialog::showEvent(event);
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect frei = screen->availableGeometry();
    QRect lage = frameGeometry();
    if (lage.width() > frei.width())
        lage.setWidth(frei.width());
    if (lage.height() > frei.height())
        lage.setHeight(frei.height());
    // `right()` is the last pixel inside, hence the + 1: on a screen from 0 to 1919 a 400 wide
    // frame may start at 1520 at most. Trimming the width first keeps the upper bound from falling
    // below the lower one.
    lage.moveLeft(qBound(frei.left(), lage.left(), frei.right() - lage.width() + 1));
    lage.moveTop(qBound(frei.top(), lage.top(), frei.bottom() - lage.height() + 1));
    if (lage != frameGeometry()) {
        resize(size().boundedTo(lage.size()));
        move(lage.topLeft());
    }
}

} // namespace zelto::shell
