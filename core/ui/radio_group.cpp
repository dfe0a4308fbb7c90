/*
 * Keeps radio buttons addressable by position: the constructor gives each button its list index as
 * id in a QButtonGroup, and the other methods look it up by that id. chooseWithDigitKeys adds an
 * event filter that turns digit keys into setItemIndex calls.
 */
#include "core/ui/radio_group.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelto::coreui {

RadioGroup::RadioGroup(const QString &title, const QStringList &items, QWidget *parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this))
{
    auto *layout = new QVBoxLayout(this);
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), this);
        group_->addButton(button, int(i));
        layout->addWidget(button);
    }
}

int RadioGroup::itemIndex() const
{
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *button = group_->button(index)) {
        button->setChecked(true);
        return;
    }
    // No option: an exclusive group only lets go of its checked button while not exclusive.
    group_->setExclusive(false);
    if (QAbstractButton *checked = group_->checkedButton())
        checked->setChecked(false);
    group_->setExclusive(true);
}

QRadioButton *RadioGroup::button(int index) const
{
    return static_cast<QRadioButton *>(group_->button(index));
}

int RadioGroup::count() const
{
    return int(group_->buttons().size());
}

namespace {

class DigitKeys : public QObject {
public:
    DigitKeys(QWidget &window, RadioGroup &group, int n) : QObject(&window), group_(group), n_(n)
    {
        window.installEventFilter(this);
        // Key events go to the focused control first, so the children need the filter too; those
        // added later are not covered.
        for (QWidget *child : window.findChildren<QWidget *>())
            child->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Key 1 gives 0 and key 3 gives 2; keys below 1 turn negative and are left to the control.
        const int index = key->key() - Qt::Key_1;
        // Digits on the number pad carry KeypadModifier and count as well.
        const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
        if (others != Qt::NoModifier || index < 0 || index >= n_)
            return false;
        // The option must exist, so n may not exceed count().
        group_.setItemIndex(index);
        group_.button(index)->setFocus();
        // Consumed, so the digit is not typed into an edit that has the focus.
        return true;
    }

private:
    RadioGroup &group_;
    int n_;
};

} // namespace

void chooseWithDigitKeys(QWidget &window, RadioGroup &group, int n)
{
    // The window is the parent and deletes the filter.
    new DigitKeys(window, group, n);
}

} // namespace zelto::coreui
