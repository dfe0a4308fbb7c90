// A titled group of exclusive options answered by index, as the query dialogs use them, and the
// digit keys that choose among the first options of such a group.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace zelto::coreui {

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString &title, const QStringList &items, QWidget *parent = nullptr);

    // The index of the checked option, -1 when none is.
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton *button(int index) const;
    int count() const;

private:
    QButtonGroup *group_;
};

// The keys "1" to "n" choose the first n options of `group` wherever the focus is inside
// `window`: the window sees them before its controls do.
void chooseWithDigitKeys(QWidget &window, RadioGroup &group, int n);

} // namespace zelto::coreui
