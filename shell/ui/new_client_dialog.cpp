/*
 * Collects the master data for setting up a client and hands it out through getters that read the
 * widgets directly. The legal form is the exception: its button only shows a name, while the code
 * lives in gsform_, and rechtsformClick has to change both together. The date field is parsed
 * afresh on each wjbeginn() call, so okClick repairs the text itself before it accepts.
 */
#include "shell/ui/new_client_dialog.h"

#include "shell/ui/colours.h"
#include "shell/ui/legal_form_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// Caption belonging to code 100, the initial gsform_; the constructor and a cancelled legal form
// dialog both show it.
const QString einzelunternehmen = u"Einzelunternehmen"_s;

QString ersterJanuar(const QDate &heute)
{
    return QDate(heute.year(), 1, 1).toString(u"dd.MM.yyyy"_s);
}

} // namespace

TD_O4::TD_O4(const QString &datenverzeichnis, int fensterfarbe, const QDate &heute, QWidget *parent)
    : QDialog(parent), heute_(heute)
{
    setObjectName(u"TD_O4"_s);
    setWindowTitle(u"Neuer Mandant"_s);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, farbe(fensterfarbe));
    setPalette(palette);
    setAutoFillBackground(true);

    // A local is enough here: the field is read-only, no getter reads it back, and the dialog owns
    // it as its parent.
    auto *verzeichnis = new QLineEdit(datenverzeichnis, this);
    verzeichnis->setObjectName(u"Edit4"_s);
    verzeichnis->setReadOnly(true);
    bezeichnung_ = new QLineEdit(this);
    bezeichnung_->setObjectName(u"Edit1"_s);
    bezeichnung_->setMaxLength(510);
    kennwort_ = new QLineEdit(this);
    kennwort_->setObjectName(u"Edit2"_s);
    kennwort_->setEchoMode(QLineEdit::Password);
    kontenrahmen_ = new QComboBox(this);
    kontenrahmen_->setObjectName(u"ComboBox1"_s);
    // The position in this list is the value kontenrahmen() returns, for example 2 for "SKR 03",
    // so inserting or reordering entries changes the codes callers receive.
    kontenrahmen_->addItems({u"selbst definiert"_s, u"SKR 01"_s, u"SKR 03"_s, u"SKR 04"_s,
                             u"Industrie (IKR)"_s, u"Wohnungswirtschaft"_s,
                             u"Groß- und Außenhandel (BGA)"_s, u"Handwerk"_s, u"Einzelhandel"_s,
                             u"Autohandel"_s, u"Gastronomie"_s, u"Zahnarzt"_s, u"Arzt"_s,
                             u"Verein (nicht wirtschaftlich)"_s});
    rechtsform_ = new QPushButton(einzelunternehmen, this);
    rechtsform_->setObjectName(u"Button3"_s);
    // Buttons in a dialog are auto-default unless told otherwise; with the focus here, Enter would
    // then open the legal form dialog instead of pressing OK.
    rechtsform_->setAutoDefault(false);
    abrechnung_ = new QComboBox(this);
    abrechnung_->setObjectName(u"ComboBox2"_s);
    // gesellschaftsform() tests for index 1, the cash-basis entry, so the order of these two
    // matters.
    abrechnung_->addItems(
        {u"Bilanz/GuV (Betriebsvermögensvergleich)"_s, u"Einnahmen/Ausgabenrechnung §4(3)EStG"_s});
    beginn_ = new QLineEdit(ersterJanuar(heute_), this);
    beginn_->setObjectName(u"Edit3"_s);
    land_ = new QComboBox(this);
    land_->setObjectName(u"ComboBox3"_s);
    land_->addItem(u"Deutschland"_s);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    ok->setObjectName(u"Button1"_s);
    ok->setDefault(true);
    buttons->addButton(u"Abbruch"_s, QDialogButtonBox::RejectRole)->setObjectName(u"Button2"_s);

    auto *layout = new QFormLayout(this);
    layout->addRow(u"Datenverzeichnis"_s, verzeichnis);
    layout->addRow(u"Bezeichnung"_s, bezeichnung_);
    layout->addRow(u"Kennwort"_s, kennwort_);
    layout->addRow(u"Kontenrahmen"_s, kontenrahmen_);
    layout->addRow(u"Rechtsform"_s, rechtsform_);
    layout->addRow(u"Abrechnungsverfahren"_s, abrechnung_);
    layout->addRow(u"Beginn der Buchhaltung"_s, beginn_);
    layout->addRow(u"Land"_s, land_);
    layout->addRow(buttons);

    connect(rechtsform_, &QPushButton::clicked, this, &TD_O4::rechtsformClick);
    connect(buttons, &QDialogButtonBox::accepted, this, &TD_O4::okClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A typed "," becomes ".".
    connect(beginn_, &QLineEdit::textEdited, this, [this](const QString &text) {
        // setText does not emit textEdited, so the replacement cannot call this handler again. It
        // does move the cursor to the end, which is why text without a comma is left alone.
        if (text.contains(u','))
            beginn_->setText(QString(text).replace(u',', u'.'));
    });
}

QString TD_O4::bezeichnung() const
{
    return bezeichnung_->text();
}

QString TD_O4::kennwort() const
{
    return kennwort_->text();
}

int TD_O4::kontenrahmen() const
{
    return kontenrahmen_->currentIndex();
}

int TD_O4::gesellschaftsform() const
{
    constexpr int landUndForstwirt = 103;
    // With cash-basis accounting 103 gives 113 and 101 gives 112, while a code outside the range,
    // such as 211, passes through. gsform_ itself stays untouched, so switching the accounting
    // method back yields the original code again.
    if (abrechnung() != 1 || gsform_ < 100 || gsform_ > 104)
        return gsform_;
    return gsform_ == landUndForstwirt ? 113 : 112;
}

int TD_O4::abrechnung() const
{
    return abrechnung_->currentIndex();
}

int TD_O4::laenderkennung() const
{
    return land_->currentIndex();
}

QDate TD_O4::wjbeginn() const
{
    return datumLesen(beginn_->text());
}

QDate TD_O4::datumLesen(const QString &text)
{
    // The pattern checks only the shape: a three-digit year fails, and surrounding blanks are
    // accepted.
    static const QRegularExpression muster(
        u"^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})\\s*$"_s);
    const QRegularExpressionMatch treffer = muster.match(text);
    if (!treffer.hasMatch())
        return {};
    int jahr = treffer.captured(3).toInt();
    // The number of digits typed decides, not the value: "50" becomes 2050, "51" becomes 2051 and
    // then 1951, whereas "0051" stays year 51.
    if (treffer.captured(3).size() == 2) {
        jahr += 2000;
        if (jahr > 2050)
            jahr -= 100;
    }
    // Day and month ranges are left to QDate: "31.2.2024" matches the pattern but gives an invalid
    // date.
    return QDate(jahr, treffer.captured(2).toInt(), treffer.captured(1).toInt());
}

void TD_O4::rechtsformClick()
{
    Tgsformform dialog(this);
    dialog.alt = 0;
    if (dialog.exec() == QDialog::Accepted) {
        gsform_ = dialog.neu;
        // "&" would mark a shortcut letter: "211 GmbH & Co. KG" is shown as written.
        rechtsform_->setText(QString(dialog.gsformname).replace(u'&', u"&&"_s));
    } else {
        // Cancelling does not keep an earlier choice; code and caption both return to the sole
        // trader.
        gsform_ = 100;
        rechtsform_->setText(einzelunternehmen);
    }
}

// An unreadable date becomes 1 January of the current year; the dialog closes with OK anyway.
void TD_O4::okClick()
{
    // Empty text and impossible days end up here too. The replacement goes into the field because
    // wjbeginn() reads it again after the dialog has closed.
    if (!wjbeginn().isValid())
        beginn_->setText(ersterJanuar(heute_));
    accept();
}

} // namespace zelto::shell
