#include "shell/ui/journal_cell_delegate.h"

#include "shell/ui/main_window.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

JournalCellDelegate::JournalCellDelegate(TD_A1 &fenster)
    : QStyledItemDelegate(&fenster), fenster_(fenster)
{
    // A closed editor is gone for the window even before it is deleted.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget *edit) {
        if (edit == editor_)
            editor_ = nullptr;
    });
}

QWidget *JournalCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(u"InplaceEditor"_s);
    edit->setFrame(false);
    edit->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    editor_ = edit;
    spalte_ = int(fenster_.gridModel().spalteAn(index.column()));
    // The grid's popup menu serves its editor too.
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, this,
            [this, edit](const QPoint &pos) { fenster_.popupZeigen(edit->mapToGlobal(pos)); });
    // The name of the account being typed shows under the grid as it is typed.
    if (spalte_ == JournalGridModel::Soll || spalte_ == JournalGridModel::Haben)
        connect(edit, &QLineEdit::textEdited, this, [this] { fenster_.kontennamenZeigen(); });
    connect(edit, &QObject::destroyed, this, [this, edit] {
        if (editor_ == edit)
            editor_ = nullptr;
    });
    return edit;
}

void JournalCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The editor keeps what the user typed while the row changes under it.
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (edit && edit->isModified())
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void JournalCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                       const QModelIndex &index) const
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (edit && !edit->isModified())
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

void JournalCellDelegate::uebernehmen()
{
    QPointer<QWidget> edit = editor_;
    if (!edit)
        return;
    Q_EMIT commitData(edit);
    if (edit)
        Q_EMIT closeEditor(edit, QAbstractItemDelegate::NoHint);
}

void JournalCellDelegate::verwerfen()
{
    if (QWidget *edit = editor_)
        Q_EMIT closeEditor(edit, QAbstractItemDelegate::RevertModelCache);
}

bool JournalCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *edit = qobject_cast<QWidget *>(object);
    // The keys of the window's items reach them, not the editor (Ctrl+U would clear the line).
    if (event->type() == QEvent::ShortcutOverride && edit && edit == editor_ &&
        fenster_.menuetaste(*static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::KeyPress && edit && edit == editor_) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex zelle = fenster_.grid()->currentIndex();
            auto *zeile = qobject_cast<QLineEdit *>(edit);
            const QString text = zeile ? zeile->text() : QString();
            fenster_.eingabeAbgelehnt();
            uebernehmen();
            // A text the booking rules refused: the cell opens again on it, the cursor stays.
            if (fenster_.eingabeAbgelehnt()) {
                fenster_.grid()->edit(zelle);
                if (auto *neu = qobject_cast<QLineEdit *>(editor_)) {
                    neu->setText(text);
                    neu->setModified(true);
                    neu->selectAll();
                }
                return true;
            }
            fenster_.enterGedrueckt();
            return true;
        }
        if (fenster_.zelleTaste(edit, spalte_, key))
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace zelto::shell
