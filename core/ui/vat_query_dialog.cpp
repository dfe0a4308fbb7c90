/*
 * Builds the common frame in which derived dialogs add their questions first and then call
 * fitToBevel().
 */
#include "core/ui/vat_query_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::coreui {

VatQueryDialog::VatQueryDialog(const QString &objectName, const QString &caption)
    : QDialog(nullptr, Qt::Tool), Bevel1(new QFrame(this)), BitBtn1(new QPushButton(Bevel1)),
      questions_(new QVBoxLayout), buttons_(new QHBoxLayout)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    Bevel1->setObjectName(u"Bevel1"_s);
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Raised);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setText(u"OK"_s);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // Both inner layouts start without a parent; adding them here hands them to the bevel's
    // layout, which then owns them.
    auto *layout = new QVBoxLayout(Bevel1);
    layout->addLayout(questions_);
    buttons_->addStretch();
    buttons_->addWidget(BitBtn1);
    layout->addLayout(buttons_);
}

void VatQueryDialog::addButton(QPushButton *button)
{
    buttons_->addWidget(button);
}

void VatQueryDialog::fitToBevel()
{
    // The bevel sits in no layout of the dialog, so its size has to be copied by hand. Widgets
    // added later would not enlarge the window.
    Bevel1->adjustSize();
    setFixedSize(Bevel1->size());
}

} // namespace zelto::coreui
