/*
 * Edits the dunning settings of the client data module in place, without an OK or a cancel:
 * showing the window loads the values, and closing it by whatever way stores them. Fees are kept
 * in the data module without a currency factor and shown multiplied by `waehrungsfaktor`, so
 * loading, changing the currency and saving must all use the factor the boxes are currently in.
 * The three letter texts share one memo; `akttext` says which of them it holds.
 */
#include "payments/ui/dunning_settings_window.h"

#include "accounts/ui/list_window_parts.h"
#include "core/routines/amounts.h"
#include "core/ui/window_colour.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

datamodule::TD_C1 &c1()
{
    return *datamodule::D_C1;
}

// Empty text, "abc" and "14,5" give no value, while "0" gives 0. The callers need that difference:
// no value marks the box and is skipped on saving, 0 is stored.
std::optional<int> ganzzahl(const QLineEdit &box)
{
    bool ok = false;
    const int wert = box.text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(wert) : std::nullopt;
}

// Used for the fees and the interest rate alike; an empty result has the same meaning as in
// `ganzzahl`.
std::optional<double> betrag(const QLineEdit &box)
{
    return routines::zahlaustext(box.text());
}

// A box whose text is no number of its kind is marked.
void markieren(QLineEdit &box, bool zahl)
{
    box.setStyleSheet(zahl ? QString() : u"background-color: #ffd0d0;"_s);
}

// The order of the entries is the key of the texts: row 0 is text 1, row 2 is text 3.
// `textWechseln` relies on it, so an entry must not be moved or inserted without adapting the
// numbers.
QListWidget *stufenliste(QWidget *parent, const QString &name)
{
    auto *liste = new QListWidget(parent);
    liste->setObjectName(name);
    liste->addItems({u"Erinnerung"_s, u"1. Mahnung"_s, u"2. Mahnung"_s});
    liste->setMaximumHeight(64);
    return liste;
}

} // namespace

TD_Y4::TD_Y4(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_Y4"_s);
    setWindowTitle(u"Einstellungen - Mahnwesen"_s);
    setWindowFlags(Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto *form = new QFormLayout;
    const auto box = [&](const QString &name, const QString &label, bool ganz) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMaximumWidth(120);
        form->addRow(label, edit);
        // This lambda outlives the constructor, so it copies `edit` and `ganz` instead of
        // referring to them. `textChanged` also fires for `setText`, so loaded and converted
        // values are checked like typed ones.
        connect(edit, &QLineEdit::textChanged, this, [edit, ganz] {
            markieren(*edit, ganz ? ganzzahl(*edit).has_value() : betrag(*edit).has_value());
        });
        return edit;
    };
    Edit1 =
        box(u"Edit1"_s, u"Abstand (in Tagen) zwischen Fälligkeit und Zahlungserinnerung"_s, true);
    Edit2 = box(u"Edit2"_s, u"Abstand (in Tagen) zwischen den einzelnen Mahnstufen"_s, true);
    Edit3 = box(u"Edit3"_s, u"Mahngebühr, die mit der 1. Mahnung erhoben werden soll"_s, false);
    Edit4 = box(u"Edit4"_s, u"Mahngebühr, die mit der 2. Mahnung erhoben werden soll"_s, false);
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName(u"ComboBox4"_s);
    form->addRow(u"Währung"_s, ComboBox4);
    Edit5 = box(u"Edit5"_s, u"Verzugszinsen in % p.a."_s, false);

    ListBox1 = stufenliste(this, u"ListBox1"_s);
    ListBox2 = stufenliste(this, u"ListBox2"_s);
    ListBox2->setEnabled(false);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    auto *texte = new QGridLayout;
    texte->addWidget(new QLabel(u"Textbaustein für"_s, this), 0, 0);
    texte->addWidget(ListBox1, 1, 0);
    texte->addWidget(new QLabel(u"HTML Textbaustein für EMail:"_s, this), 2, 0);
    texte->addWidget(ListBox2, 3, 0);
    texte->addWidget(Memo1, 0, 1, 5, 1);
    texte->setColumnStretch(1, 1);

    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // `reject` ends in `done`, which saves; closing with this button is therefore no way to
    // discard changes.
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(texte, 1);
    layout->addWidget(knoepfe);

    connect(ListBox1, &QListWidget::currentRowChanged, this, &TD_Y4::textWechseln);
    // `activated` comes only from a choice by the user. Filling the box or setting its index in
    // code must not convert the fees.
    connect(ComboBox4, &QComboBox::activated, this, &TD_Y4::waehrungWechseln);
    resize(720, 520);
}

// Show: the first text, the currency valid today, the stored values in it.
void TD_Y4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    // The factor has to be known before the fees are written into their boxes below.
    if (const auto w = accounts::waehrungenFuellen(*ComboBox4, waehrungen_)) {
        waehrung = w->name;
        waehrungsfaktor = w->faktor;
    }
    try {
        Edit1->setText(QString::number(c1().getmahnkarenz()));
        Edit2->setText(QString::number(c1().getmahnabstand()));
        // With a factor of 2, a stored fee of 5 is shown as 10; `speichern` divides by the same
        // factor and gets 5 again.
        Edit3->setText(routines::betragtext(c1().getmg(1) * waehrungsfaktor));
        Edit4->setText(routines::betragtext(c1().getmg(2) * waehrungsfaktor));
        // The third value is the interest rate, held as a fraction and independent of the
        // currency: 0.08 is shown as 8.
        Edit5->setText(routines::betragtext(c1().getmg(3) * 100));
        akttext = 1;
        {
            // Without the blocker a change of row would call `textWechseln`, which would store
            // whatever the memo holds, on the first show nothing, as text 1 before that text has
            // been loaded.
            const QSignalBlocker still(ListBox1);
            ListBox1->setCurrentRow(0);
        }
        Memo1->setPlainText(c1().getmahntext(akttext, 1));
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// The text shown is stored under its stage, the chosen stage's text shown.
void TD_Y4::textWechseln()
{
    try {
        // The memo must be stored while `akttext` still names the text it holds; after the next
        // line it would go under the newly chosen stage.
        c1().setmahntext(akttext, Memo1->toPlainText());
        akttext = qint16(ListBox1->currentRow() + 1);
        Memo1->setPlainText(c1().getmahntext(akttext, 1));
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
}

// The fees are converted from the previous currency into the new one.
void TD_Y4::waehrungWechseln(int index)
{
    if (index < 0 || index >= waehrungen_.size())
        return;
    // The boxes still hold amounts in the old currency, so its factor is needed to get back to the
    // stored unit. From factor 2 to factor 4, a shown 10 becomes 10 / 2 * 4 = 20.
    const double alt = waehrungsfaktor;
    waehrung = waehrungen_[index].name;
    waehrungsfaktor = waehrungen_[index].faktor;
    for (QLineEdit *gebuehr : {Edit3, Edit4}) {
        const std::optional<double> wert = betrag(*gebuehr);
        gebuehr->setText(wert ? routines::betragtext(*wert / alt * waehrungsfaktor) : u"0"_s);
    }
}

// Close button, Escape and the window's close button all arrive here. `speichern` handles database
// errors itself, so they don't keep the window open.
void TD_Y4::done(int result)
{
    speichern();
    QDialog::done(result);
}

// Each value separately; a box that is no number is left out and keeps the stored value.
void TD_Y4::speichern()
{
    try {
        if (const auto karenz = ganzzahl(*Edit1))
            c1().setmahnkarenz(*karenz);
        if (const auto abstand = ganzzahl(*Edit2))
            c1().setmahnabstand(*abstand);
        if (const auto gebuehr1 = betrag(*Edit3))
            c1().setmg(1, *gebuehr1 / waehrungsfaktor);
        if (const auto gebuehr2 = betrag(*Edit4))
            c1().setmg(2, *gebuehr2 / waehrungsfaktor);
        // The percentage goes back to a fraction, 8 to 0.08; the currency factor plays no part.
        if (const auto satz = betrag(*Edit5))
            c1().setmg(3, *satz / 100);
        // `textWechseln` stores a text only when another one is chosen, so the one still in the
        // memo has to be stored here.
        c1().setmahntext(akttext, Memo1->toPlainText());
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
}

} // namespace zelto::payments
