/*
 * Offers the files of one folder that match the given patterns and returns the path of the one
 * picked. The list is filled once, on construction, and datei() joins folder and file name after
 * the dialog has been accepted.
 */
#include "shell/ui/server_backup_choice_dialog.h"

#include "shell/ui/colours.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

TD_O7::TD_O7(const QString &ordner, int fensterfarbe, QWidget *parent, const QStringList &muster)
    : QDialog(parent), ordner_(ordner)
{
    setObjectName(u"TD_O7"_s);
    setWindowTitle(u"Sicherungsdateien auf dem Server"_s);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, farbe(fensterfarbe));
    setPalette(palette);
    setAutoFillBackground(true);

    liste_ = new QListWidget(this);
    liste_->setObjectName(u"ListBox1"_s);
    // entryList returns bare names without the folder, which is why ordner_ is kept for datei().
    liste_->addItems(QDir(ordner).entryList(muster, QDir::Files, QDir::Name));
    // For an empty folder this is row -1, meaning no selection, and the button below is disabled
    // to match.
    liste_->setCurrentRow(liste_->count() - 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *waehlen = buttons->addButton(u"Auswählen"_s, QDialogButtonBox::AcceptRole);
    waehlen->setObjectName(u"Button1"_s);
    waehlen->setDefault(true);
    waehlen->setEnabled(liste_->count() > 0);
    buttons->addButton(u"Abbruch"_s, QDialogButtonBox::RejectRole)->setObjectName(u"Button2"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click accepts directly, without going through the button.
    connect(liste_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(liste_);
    layout->addWidget(buttons);
    resize(520, 320);
}

QString TD_O7::datei() const
{
    const QListWidgetItem *item = liste_->currentItem();
    // A row is preselected on opening, so without the check of result() a cancelled dialog would
    // still return a path.
    return result() == QDialog::Accepted && item ? ordner_ + u'/' + item->text() : QString();
}

} // namespace zelto::shell
