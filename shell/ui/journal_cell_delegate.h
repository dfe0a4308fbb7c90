// The cell editor of the journal entry grid: a line editor per cell whose keys the main window
// sees first (the date cell overwrites, amounts take "." as ",", Enter moves on, the keys of the
// window's items reach them), as the window saw every key before its grid. It shows the grid's
// popup menu.
#pragma once

#include <QStyledItemDelegate>

namespace zelto::shell {

class TD_A1;

class JournalCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit JournalCellDelegate(TD_A1 &fenster);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // Only a cell the user changed is written: a cell passed over keeps the row's value.
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

    // The open editor, if any.
    QWidget *editor() const { return editor_; }
    // Takes the editor's text into the model and closes it (the cell is left).
    void uebernehmen();
    // Closes the editor without taking its text (the row is about to be dropped).
    void verwerfen();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    TD_A1 &fenster_;
    mutable QWidget *editor_ = nullptr;
    mutable int spalte_ = -1;
};

} // namespace zelto::shell
