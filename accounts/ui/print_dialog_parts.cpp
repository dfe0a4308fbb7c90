#include "accounts/ui/print_dialog_parts.h"

#include "report/report_works.h"

#include <QComboBox>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

QComboBox *kontenBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(u"ComboBox1"_s);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItem(u"alle"_s);
    box->setMinimumContentsLength(12);
    return box;
}

QPushButton *umschalter(QWidget *parent, const QString &name, const QString &text,
                        const QString &hint)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setToolTip(hint);
    return button;
}

void aufDemDrucker(report::TReportWorks &rw, const std::function<void()> &layout)
{
    rw.setDestination(report::dPrinter);
    layout();
    rw.setDestination(report::dPreview);
}

} // namespace zelto::accounts
