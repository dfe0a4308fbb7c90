// A cell whose text is chosen from a fixed list: the editor is a drop-down list of the texts that
// shows the cell's text and writes the chosen one back. Used over the procedure column of the VAT
// settings dialogs, where the list is kept open on the current row's cell.
#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

namespace zelto::vat {

class ChoiceListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ChoiceListDelegate(QStringList texte, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QStringList texte_;
};

} // namespace zelto::vat
