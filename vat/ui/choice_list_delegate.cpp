/*
 * Supplies the combo box that a view opens as a cell editor and carries the text between cell and
 * list. The view calls setEditorData to show the cell and setModelData to store the choice.
 */
#include "vat/ui/choice_list_delegate.h"

#include <QComboBox>

using namespace Qt::Literals::StringLiterals;

namespace zelto::vat {

ChoiceListDelegate::ChoiceListDelegate(QStringList texte, QObject *parent)
    : QStyledItemDelegate(parent), texte_(std::move(texte))
{}

QWidget *ChoiceListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &) const
{
    auto *liste = new QComboBox(parent);
    liste->setObjectName(u"ComboBox1"_s);
    liste->addItems(texte_);
    // A choice is written into the cell at once, not only when the list loses focus.
    connect(liste, &QComboBox::activated, this,
            [this, liste] { Q_EMIT const_cast<ChoiceListDelegate *>(this)->commitData(liste); });
    return liste;
}

void ChoiceListDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *liste = static_cast<QComboBox *>(editor);
    // A text that is not in the list gives -1, which leaves the list without a choice.
    liste->setCurrentIndex(liste->findText(index.data(Qt::EditRole).toString()));
}

void ChoiceListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
}

} // namespace zelto::vat
