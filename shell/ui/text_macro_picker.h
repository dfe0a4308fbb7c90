// `TD_A5` "Textmakros": the client's text macros in a list; a click takes one into the comment
// cell at its cursor.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace zelto::shell {

class TD_A5 : public QDialog {
    Q_OBJECT
public:
    TD_A5(const QStringList &texte, QWidget *parent = nullptr);

    QListWidget *ListBox1 = nullptr;
    // The text chosen; empty when none was.
    QString tm;

protected:
    void showEvent(QShowEvent *event) override;
};

// "Textmakro...": with text macros defined, the picker; the text chosen is inserted at the cursor
// of the comment cell.
void textmakroWaehlen(QWidget &hauptfenster);

} // namespace zelto::shell
