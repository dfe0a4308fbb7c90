#include "shell/ui/macro_recording_dialog.h"

#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "shell/ui/main_window.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

TD_A2::TD_A2(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_A2"_s);
    setWindowTitle(u"Buchungsmakro speichern"_s);
    auto *layout = new QVBoxLayout(this);
    const auto text = [this, layout](const QString &inhalt) {
        auto *label = new QLabel(inhalt, this);
        label->setWordWrap(true);
        label->setFixedWidth(500);
        label->setMinimumHeight(label->heightForWidth(500));
        layout->addWidget(label);
    };
    text(u"Sie können jetzt eine oder mehrere Buchungen als Makro speichern. Gespeichert werden "
         u"die Werte Soll, Haben, Betrag, UStSatz und Kommentar. Die Makros können Sie später im "
         u"Feld \"Beleg\" durch Aufruf einer Tastenkombination oder des Kontextmenüs abrufen."_s);
    text(u"Nach verlassen dieses Fensters können Sie die zu speichernden Buchungen markieren. "
         u"Verwenden Sie hierzu <Strg> und Mausklick oder <Umschalt> und <Pfeiltasten>. "
         u"Betätigen Sie abschließend den Schalter \"Makro speichern\"."_s);
    auto *felder = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setMaxLength(80);
    felder->addRow(u"Name"_s, Edit1);
    auto *taste = new QHBoxLayout;
    taste->addWidget(new QLabel(u"<Strg>+<Umschalt>+"_s, this));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(u"Edit2"_s);
    Edit2->setMaxLength(1);
    Edit2->setFixedWidth(40);
    taste->addWidget(Edit2);
    taste->addStretch(1);
    felder->addRow(u"Tastenkombination"_s, taste);
    layout->addLayout(felder);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    BitBtn1 = new QPushButton(u"OK"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setEnabled(false);
    BitBtn1->setAutoDefault(false);
    auto *abbrechen = new QPushButton(u"Abbrechen"_s, this);
    abbrechen->setObjectName(u"BitBtn2"_s);
    abbrechen->setAutoDefault(false);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edit1, &QLineEdit::textChanged, this,
            [this](const QString &name) { BitBtn1->setEnabled(!name.isEmpty()); });
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString gross = text.left(1).toUpper();
        if (gross != text)
            Edit2->setText(gross);
    });
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TD_A2::showEvent(QShowEvent *event)
{
    coreui::applyFensterfarbe(*this);
    QDialog::showEvent(event);
    Edit1->setFocus();
}

// Enter moves to the next field; the shortcut takes digits, letters and backspace only.
bool TD_A2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (watched == Edit2 && !key->text().isEmpty() && key->key() != Qt::Key_Backspace &&
            key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab &&
            key->key() != Qt::Key_Escape) {
            const QChar c = key->text().at(0);
            const bool erlaubt =
                (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
            if (!erlaubt) {
                QApplication::beep();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void makroAufzeichnenBeginnen(QWidget &hauptfenster)
{
    auto &fenster = static_cast<TD_A1 &>(hauptfenster);
    TD_A2 dialog(&hauptfenster);
    coreui::sset(dialog);
    const bool ok = dialog.exec() == QDialog::Accepted;
    coreui::sstore(dialog);
    if (ok)
        fenster.makroaufzeichnungBeginnen(dialog.Edit1->text(), dialog.Edit2->text());
}

} // namespace zelto::shell
