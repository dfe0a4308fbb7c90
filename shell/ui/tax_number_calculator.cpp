/*
 * Computes the filing tax number while the user types and offers OK once it is complete. Each
 * change in either field runs `rechnen`, which writes the result into `Label3` and switches the
 * button; the label is the only place the result is kept, and `ergebnis` reads it from there.
 * `elsterSteuernummerErfragen` wraps the dialog as a single modal call.
 */
#include "shell/ui/tax_number_calculator.h"

#include "shell/client_master_data.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

Telsterrechner::Telsterrechner(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"Telsterrechner"_s);
    setWindowTitle(u"ElStER Steuernummer"_s);
    // Leaves a title bar without a close button, so the dialog ends through its buttons or the
    // keyboard.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // One validator serves both fields and belongs to the dialog. The pattern also matches an
    // empty text, so a field can be cleared again.
    const auto *ziffern = new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setMaxLength(4);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(u"Edit2"_s);
    for (QLineEdit *edit : {Edit1, Edit2}) {
        edit->setValidator(ziffern);
        connect(edit, &QLineEdit::textChanged, this, &Telsterrechner::rechnen);
    }
    Label3 = new QLabel(this);
    Label3->setObjectName(u"Label3"_s);
    form->addRow(u"Bundesfinanzamtsnummer (vierstellig)"_s, Edit1);
    form->addRow(u"Steuernummer (ohne Leerzeichen, Binde- oder Schrägstriche"_s, Edit2);
    form->addRow(QString(), Label3);
    layout->addLayout(form);

    auto *knoepfe = new QDialogButtonBox(this);
    BitBtn1 = knoepfe->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setDefault(true);
    QPushButton *abbrechen = knoepfe->addButton(u"Abbrechen"_s, QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(u"BitBtn2"_s);
    layout->addWidget(knoepfe);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the starting state, with OK disabled as long as no 13-character result exists. It must
    // come last, since `rechnen` uses the label and the button.
    rechnen();
}

QString Telsterrechner::ergebnis() const
{
    return Label3->text();
}

void Telsterrechner::rechnen()
{
    Label3->setText(elsterSteuernummer(Edit1->text(), Edit2->text()));
    // The length decides alone; a text of another length is still shown in the label but cannot be
    // accepted.
    BitBtn1->setEnabled(Label3->text().size() == 13);
}

std::optional<QString> elsterSteuernummerErfragen(QWidget *parent)
{
    Telsterrechner dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The text is copied out before the dialog on the stack is destroyed.
    return dialog.ergebnis();
}

} // namespace zelto::shell
