/*
 * Lets the user type or browse for the folder a backup copy goes to, and accepts once that folder
 * exists. Typed text and a browsed folder both arrive as a text change, which runs one static
 * check and switches OK by its result. The check may create the folder for a moment, so confirming
 * runs it again and then creates the folder to stay. A browsed folder is reported through the
 * callback at once, even if the dialog is cancelled later.
 */
#include "shell/ui/backup_folder_dialog.h"

#include "shell/ui/colours.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

TD_O3::TD_O3(const QString &backupordner, const QString &gemerkt,
             std::function<void(const QString &)> merken, int fensterfarbe, QWidget *parent)
    : QDialog(parent), gemerkt_(gemerkt), merken_(std::move(merken))
{
    setObjectName(u"TD_O3"_s);
    setWindowTitle(u"Sicherungsverzeichnis"_s);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, farbe(fensterfarbe));
    setPalette(palette);
    setAutoFillBackground(true);

    auto *quelle = new QLineEdit(backupordner, this);
    quelle->setObjectName(u"Edit1"_s);
    quelle->setReadOnly(true);
    ziel_ = new QLineEdit(this);
    ziel_->setObjectName(u"Edit2"_s);
    auto *suchen = new QPushButton(u"..."_s, this);
    suchen->setObjectName(u"Button3"_s);
    // Return in a line edit presses the dialog's default button, and an auto-default button can
    // become that one.
    suchen->setAutoDefault(false);
    auto *buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    ok_->setObjectName(u"Button1"_s);
    // The target starts empty and `textChanged` fires on a change, so the first state has to be
    // set by hand.
    ok_->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(quelle);
    layout->addWidget(new QLabel(u"Sicherungsdatei in lokales Verzeichnis"_s, this));
    layout->addWidget(new QLabel(u"kopieren!"_s, this));
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(ziel_, 1);
    zeile->addWidget(suchen);
    layout->addLayout(zeile);
    layout->addWidget(buttons);

    connect(ziel_, &QLineEdit::textChanged, this,
            [this](const QString &text) { ok_->setEnabled(brauchbar(text)); });
    connect(suchen, &QPushButton::clicked, this, &TD_O3::durchsuchen);
    connect(buttons, &QDialogButtonBox::accepted, this, &TD_O3::okClick);
}

QString TD_O3::ziel() const
{
    return ziel_->text();
}

bool TD_O3::brauchbar(const QString &pfad)
{
    // Refuses the empty text, the bare root "/" and relative paths such as "backup".
    if (pfad.size() < 2 || !pfad.startsWith(u'/'))
        return false;
    if (QFileInfo(pfad).isDir())
        return true;
    if (!QDir().mkpath(pfad))
        return false;
    QDir().rmpath(pfad);
    return true;
}

void TD_O3::durchsuchen()
{
    const QString datei = QFileDialog::getSaveFileName(
        this, QString(),
        QDir(gemerkt_.isEmpty() ? QDir::homePath() : gemerkt_).filePath(u"[PLATZHALTER]"_s));
    if (datei.isEmpty())
        return;
    // Just the folder counts: "/home/a/x" chosen in the save dialog gives "/home/a".
    const QString ordner = QFileInfo(datei).absolutePath();
    ziel_->setText(ordner);
    merken_(ordner);
}

void TD_O3::okClick()
{
    // The folder may have changed since the last keystroke, and the check takes back what it
    // created. `mkpath` also succeeds on an existing folder; on failure the dialog stays open.
    if (brauchbar(ziel()) && QDir().mkpath(ziel()))
        accept();
}

} // namespace zelto::shell
