/*
 * Runs a small modal dialog around one number field, where a single check decides whether OK can
 * be pressed. Typing, the arrow buttons and the caller's proposal all end up as text in Edit1, and
 * pruefen() tests that text against the accounts reached through datamodule::D_C1, so that pointer
 * has to be set before a proposal is made or the dialog is shown. frage() ties the steps together:
 * geometry, texts, proposal, modal run, then the number.
 */
#include "accounts/ui/account_number_dialog.h"

#include "accounts/account_creation_rules.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

TD_I4::TD_I4(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_I4"_s);
    setWindowTitle(u"Neue Kontonummer"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QGridLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(440);
    Label2 = new QLabel(u"Konto für"_s, this);
    Label2->setObjectName(u"Label2"_s);
    Edit1 = new QLineEdit(u"0"_s, this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), Edit1));
    // Connected after the initial "0" is in place: pruefen() uses Button1, which is still null at
    // this point.
    connect(Edit1, &QLineEdit::textChanged, this, &TD_I4::pruefen);
    auto *hoch = new QToolButton(this);
    hoch->setObjectName(u"UpDown1Up"_s);
    hoch->setArrowType(Qt::UpArrow);
    connect(hoch, &QToolButton::clicked, this, [this] { schritt(true); });
    auto *runter = new QToolButton(this);
    runter->setObjectName(u"UpDown1Down"_s);
    runter->setArrowType(Qt::DownArrow);
    connect(runter, &QToolButton::clicked, this, [this] { schritt(false); });
    Button1 = new QPushButton(u"OK"_s, this);
    Button1->setObjectName(u"Button1"_s);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TD_I4::ok);
    layout->addWidget(Label1, 0, 0, 1, 4);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(Edit1, 1, 1);
    layout->addWidget(hoch, 1, 2);
    layout->addWidget(runter, 1, 3);
    layout->addWidget(Button1, 2, 3);
    Label1->setText(u"Wählen Sie eine unbenutzte (noch nicht eingerichtete) Kontonummer."_s);
}

void TD_I4::setTexte(const QString &neueskontoname, const QString &hinweis)
{
    Label2->setText(neueskontoname);
    QString text = hinweis;
    text.replace(u"\r\n"_s, u"\n"_s);
    Label1->setText(text);
}

void TD_I4::setVorschlag(int nummer)
{
    Edit1->setText(QString::number(nummer));
    // setText() emits textChanged only on a real change. A proposal of 0 equals the constructor's
    // "0" and would otherwise go unchecked.
    pruefen();
}

int TD_I4::nummer() const
{
    // Empty text gives 0, the same as a typed "0", so the result means something only after OK.
    return Edit1->text().toInt();
}

// The explanation is shown whole whatever size the dialog had last time: a longer text makes
// it taller.
void TD_I4::showEvent(QShowEvent *event)
{
    layout()->activate();
    const int breite = std::max(width(), layout()->totalMinimumSize().width());
    const int hoehe = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(breite)
                                                    : layout()->totalSizeHint().height();
    // Only grows: a dialog restored to 500 x 120 whose text needs a height of 150 becomes 500 x
    // 150, while one of 500 x 200 stays as it is.
    if (breite > width() || hoehe > height())
        resize(breite, std::max(height(), hoehe));
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    pruefen();
}

void TD_I4::pruefen()
{
    // The raw text is passed on, not nummer(), which would turn empty or overlong input into 0.
    Button1->setEnabled(nummerFrei(*datamodule::D_C1, Edit1->text()));
}

void TD_I4::schritt(bool aufwaerts)
{
    // The new text reaches pruefen() through textChanged, so the OK button follows without a call
    // here.
    Edit1->setText(
        QString::number(naechsteFreieNummer(*datamodule::D_C1, Edit1->text(), aufwaerts)));
}

// The table may have changed since the field was checked.
void TD_I4::ok()
{
    pruefen();
    if (Button1->isEnabled())
        accept();
}

// The stored geometry is applied before exec(), so showEvent() can still enlarge it for the
// current texts. It is stored again before the result is examined, which keeps it after a cancel
// too.
std::optional<int> TD_I4::frage(QWidget *parent, int vorschlag, const QString &neueskontoname,
                                const QString &hinweis)
{
    TD_I4 dialog(parent);
    coreui::sset(dialog);
    dialog.setTexte(neueskontoname, hinweis);
    dialog.setVorschlag(vorschlag);
    const bool ok = dialog.exec() == QDialog::Accepted;
    coreui::sstore(dialog);
    if (!ok)
        return std::nullopt;
    return dialog.nummer();
}

} // namespace zelto::accounts
