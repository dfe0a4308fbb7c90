/*
 * Builds the dialog that asks for the signature medium and turns its fields into the answer.
 * `signaturmedium` fills the fields from the stored entries, runs the dialog modally and returns a
 * medium only after OK. In between, clicks on the list go through `setZeile`, and changes of
 * either text field go through `okPruefen`, which alone decides whether OK can be pressed.
 * `uebernehmen` copies file and PIN into the members from which the answer is built.
 */
#include "vat/elster/ui/signature_medium_dialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::elsterui {

namespace {

// The file dialog's filter of a list row.
QString dateifilter(int zeile)
{
    return zeile == 0 ? u"pfx-Datei (*.pfx)"_s : u"so-Datei (*.so)"_s;
}

} // namespace

QString dateibeschriftung(int zeile)
{
    return zeile == 0 ? u"Zertifikatsdatei (*.pfx)"_s
                      : u"Treiberdatei (*.so) für das Signaturmedium"_s;
}

TXMLsignieren::TXMLsignieren(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TXMLsignieren"_s);
    setWindowTitle(u"Authentifizieren"_s);
    // No system buttons in the title bar: the dialog is left by OK or "Abbruch".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(u"ListBox1"_s);
    ListBox1->addItems({u"Softtoken (*.pfx-Datei)"_s, u"Stick oder Signaturkarte"_s});
    // Room for exactly two rows, the frame above and below and 4 pixels: a row of 18 with a frame
    // of 1 gives 36 + 2 + 4 = 42. The items must be added before, as the height is taken from row
    // 0.
    ListBox1->setMaximumHeight(ListBox1->sizeHintForRow(0) * 2 + 2 * ListBox1->frameWidth() + 4);
    LabelDatei = new QLabel(this);
    LabelDatei->setObjectName(u"LabelDatei"_s);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    ButtonDurchsuchen = new QPushButton(u"Durchsuchen"_s, this);
    ButtonDurchsuchen->setObjectName(u"ButtonDurchsuchen"_s);
    // Push buttons in a dialog are auto-default unless told otherwise; switched off here and for
    // "Abbruch", so that Enter stays with OK.
    ButtonDurchsuchen->setAutoDefault(false);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(u"Edit2"_s);
    Edit2->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the star.
    Edit2->setStyleSheet(u"lineedit-password-character: 42;"_s);
    CheckBox1 = new QCheckBox(u"Angaben (außer PIN) speichern"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(u"auch PIN speichern"_s, this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    BitBtnOK = new QPushButton(u"OK"_s, this);
    BitBtnOK->setObjectName(u"BitBtnOK"_s);
    BitBtnOK->setDefault(true);
    BitBtnAbbruch = new QPushButton(u"Abbruch"_s, this);
    BitBtnAbbruch->setObjectName(u"BitBtnAbbruch"_s);
    BitBtnAbbruch->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Signaturverfahren"_s, this));
    layout->addWidget(ListBox1);
    layout->addWidget(LabelDatei);
    auto *dateizeile = new QHBoxLayout;
    dateizeile->addWidget(Edit1, 1);
    dateizeile->addWidget(ButtonDurchsuchen);
    layout->addLayout(dateizeile);
    layout->addWidget(new QLabel(u"PIN (falls erforderlich)"_s, this));
    layout->addWidget(Edit2);
    layout->addWidget(CheckBox1);
    layout->addWidget(CheckBox2);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtnOK);
    knoepfe->addWidget(BitBtnAbbruch);
    layout->addLayout(knoepfe);
    resize(460, sizeHint().height());

    // Qt wants the folder before the filter, while `dateiWaehlen` takes the filter first.
    dateiWaehlen = [this](const QString &filter, const QString &ordner) {
        return QFileDialog::getOpenFileName(this, {}, ordner, filter);
    };
    connect(ListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { setZeile(ListBox1->row(item)); });
    connect(Edit1, &QLineEdit::textChanged, this, &TXMLsignieren::okPruefen);
    // The PIN does not affect OK, but typing it is a chance to notice that the file has gone.
    connect(Edit2, &QLineEdit::textChanged, this, &TXMLsignieren::okPruefen);
    connect(ButtonDurchsuchen, &QPushButton::clicked, this, &TXMLsignieren::durchsuchen);
    connect(BitBtnOK, &QPushButton::clicked, this, &TXMLsignieren::uebernehmen);
    connect(BitBtnAbbruch, &QPushButton::clicked, this, &QDialog::reject);

    // Creation: row 0 selected, the medium type of a soft token, empty fields.
    ListBox1->setCurrentRow(0);
    okPruefen();
}

void TXMLsignieren::setZeile(int zeile)
{
    // Any other row, such as -1 for no selection, changes nothing.
    if (zeile != 0 && zeile != 1)
        return;
    ListBox1->setCurrentRow(zeile);
    devicetype = zeile == 0 ? elster::softtoken : elster::stickOderKarte;
    devicesubtype = 0;
    LabelDatei->setText(dateibeschriftung(zeile));
    Edit1->setEnabled(true);
    ButtonDurchsuchen->setEnabled(true);
    okPruefen();
}

void TXMLsignieren::okPruefen()
{
    // An empty text, a folder or a missing file disables OK; the file's ending is not looked at.
    BitBtnOK->setEnabled(QFileInfo(Edit1->text()).isFile());
}

void TXMLsignieren::durchsuchen()
{
    const QString datei =
        dateiWaehlen(dateifilter(ListBox1->currentRow() == 0 ? 0 : 1), startordner);
    // Cancelling keeps the file already entered. A new text triggers `okPruefen` through
    // `textChanged`.
    if (!datei.isEmpty())
        Edit1->setText(datei);
}

void TXMLsignieren::uebernehmen()
{
    // The file may have been deleted since the last change of a field; then OK goes grey and the
    // dialog stays open.
    okPruefen();
    if (!BitBtnOK->isEnabled())
        return;
    passwort = Edit2->text();
    dateiname = Edit1->text();
    accept();
}

// The stored entries are shown; a stored medium type other than the two leaves the row.
std::optional<elster::Signaturmedium>
TXMLsignieren::signaturmedium(const elster::Signaturmedium &vorgabe)
{
    CheckBox1->setChecked(vorgabe.angabenSpeichern);
    CheckBox2->setChecked(vorgabe.pinSpeichern);
    Edit1->setText(vorgabe.dateiname);
    Edit2->setText(vorgabe.passwort);
    if (vorgabe.devicetype == elster::softtoken)
        setZeile(0);
    else if (vorgabe.devicetype == elster::stickOderKarte)
        setZeile(1);
    // Without a stored file name the folder of an earlier call stays.
    if (!vorgabe.dateiname.isEmpty())
        startordner = QFileInfo(vorgabe.dateiname).absolutePath();
    okPruefen();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // File and PIN come from the members set by `uebernehmen`, the two choices straight from the
    // check boxes.
    return elster::Signaturmedium{devicetype, devicesubtype,          dateiname,
                                  passwort,   CheckBox1->isChecked(), CheckBox2->isChecked()};
}

} // namespace zelto::elsterui
