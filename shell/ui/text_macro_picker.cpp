/*
 * Offers the text macros in a modal list and inserts the chosen one into the comment cell of the
 * main window. The picker itself just leaves the choice in `tm`; `textmakroWaehlen` notes the
 * editor's cursor beforehand, runs the picker and then writes into the editor.
 */
#include "shell/ui/text_macro_picker.h"

#include "core/datamodule/client_data_module.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "shell/text_macros.h"
#include "shell/ui/main_window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

TD_A5::TD_A5(const QStringList &texte, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_A5"_s);
    setWindowTitle(u"Textmakros"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(u"ListBox1"_s);
    ListBox1->addItems(texte);
    // Makes an entry current from the start, so Enter works without moving first.
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    layout->addWidget(ListBox1);
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        tm = item->text();
        accept();
    });
    // Enter takes the entry under the cursor as a click does.
    connect(ListBox1, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        tm = item->text();
        accept();
    });
    resize(360, 300);
}

void TD_A5::showEvent(QShowEvent *event)
{
    coreui::applyFensterfarbe(*this);
    QDialog::showEvent(event);
}

void textmakroWaehlen(QWidget &hauptfenster)
{
    // The cast is unchecked: the widget passed in has to be a `TD_A1`.
    auto &fenster = static_cast<TD_A1 &>(hauptfenster);
    const QStringList texte = textmakroTexte(*datamodule::D_C1);
    if (texte.isEmpty())
        return;
    // The dialog takes the focus from the cell's editor: the text goes where its cursor was.
    const QLineEdit *vorher = fenster.kommentarEditor();
    const int cursor = vorher ? vorher->cursorPosition() : -1;
    TD_A5 picker(texte, &hauptfenster);
    coreui::sset(picker);
    picker.exec();
    // Runs after a cancel too, as it comes before the test for an empty choice.
    coreui::sstore(picker);
    if (picker.tm.isEmpty())
        return;
    // Asked for again, because the editor may have been closed or replaced while the dialog was
    // open; without one the choice is dropped.
    if (QLineEdit *edit = fenster.kommentarEditor()) {
        // `insert` replaces selected text, and an editor that regains the focus may have its
        // content selected.
        edit->deselect();
        // The remembered position is limited to the present text: cursor 12 in a text of 5
        // characters becomes 5. Without an earlier editor the new one's own cursor is kept.
        if (cursor >= 0)
            edit->setCursorPosition(std::min(cursor, int(edit->text().size())));
        edit->insert(picker.tm);
        edit->setModified(true);
    }
}

} // namespace zelto::shell
