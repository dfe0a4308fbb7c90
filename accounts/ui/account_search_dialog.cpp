/*
 * Collects up to sixteen text criteria and a currency, and turns them into a search condition when
 * one of the search buttons is pressed. The constructor creates the edits through feld, which
 * appends them to felder_; suchen later reads them back by number, so creation order and numbering
 * must match. Currencies are loaded when the dialog is shown, and the caller reads the finished
 * condition after the dialog has closed.
 */
#include "accounts/ui/account_search_dialog.h"

#include "accounts/account_search.h"
#include "accounts/ui/list_window_parts.h"
#include "core/ui/window_colour.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

const QString ziffern = u"[0-9]*"_s;
// Small letters must be allowed as well: the validator judges the typed key before the handler in
// feld turns it into a capital.
const QString saldozeichen = u"[0-9SHsh]*"_s;

} // namespace

QLineEdit *TD_J2::feld(const QString &name, const QString &maske)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    if (!maske.isEmpty())
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(maske), edit));
    if (maske == saldozeichen) {
        // setText does not emit textEdited, so this handler does not call itself. It does move the
        // cursor to the end, hence the saved position; otherwise typing in the middle of a text
        // would jump.
        connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
            const int pos = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(pos);
        });
    }
    felder_.push_back(edit);
    return edit;
}

// Rows of label and one or two edits, in the order of the criteria.
TD_J2::TD_J2(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_J2"_s);
    setWindowTitle(u"Suche in Kontendaten"_s);
    auto *raster = new QGridLayout;
    int zeile = 0;
    // Runs on through both helpers below: a pair uses two numbers, a single row one. The calls
    // give 2 + 1 + 2 + 2 + 2 + 7 = 16 edits, and inserting or moving a row shifts every later
    // number used in suchen.
    int nummer = 1;
    const auto paar = [&](const QString &text, const QString &maske) {
        raster->addWidget(new QLabel(text, this), zeile, 0);
        raster->addWidget(feld(u"Edit"_s + QString::number(nummer++), maske), zeile, 1);
        raster->addWidget(new QLabel(u"und"_s, this), zeile, 2);
        raster->addWidget(feld(u"Edit"_s + QString::number(nummer++), maske), zeile, 3);
        ++zeile;
    };
    const auto einzeln = [&](const QString &text) {
        raster->addWidget(new QLabel(text, this), zeile, 0);
        // The single edit spans three columns to line up with a pair and its "und".
        raster->addWidget(feld(u"Edit"_s + QString::number(nummer++), {}), zeile, 1, 1, 3);
        ++zeile;
    };
    paar(u"Kontonummer zwischen"_s, ziffern);
    einzeln(u"Bezeichnung enthält"_s);
    paar(u"Saldo zwischen"_s, saldozeichen);
    paar(u"Bilanzpos. (Aktiv) zwischen"_s, ziffern);
    paar(u"Bilanzpos. (Passiv) zwischen"_s, ziffern);
    for (const QString &text :
         {u"Name enthält"_s, u"Straße enthält"_s, u"PLZ enthät"_s, u"Ort enthält"_s,
          u"Tel/Fax enthält"_s, u"EMail enthält"_s, u"Matchcode"_s})
        einzeln(text);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    raster->addWidget(new QLabel(u"Währung"_s, this), zeile, 0);
    raster->addWidget(ComboBox1, zeile, 1);
    connect(ComboBox1, &QComboBox::activated, this, [this](int i) {
        // Keeps the factor and name as they are when the index has no currency behind it.
        if (i < 0 || i >= waehrungen_.size())
            return;
        waehrungsfaktor = waehrungen_[i].faktor;
        waehrung = waehrungen_[i].name;
    });

    QHBoxLayout *knoepfe = suchknoepfe(*this, [this](bool und) { suchen(und); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(raster);
    layout->addLayout(knoepfe);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TD_J2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    // Code-made selections do not emit activated, so today's factor and name are copied here.
    // Without a result, the earlier values stay, at first a factor of 1.
    if (const auto heute = waehrungenFuellen(*ComboBox1, waehrungen_)) {
        waehrungsfaktor = heute->faktor;
        waehrung = heute->name;
    }
}

void TD_J2::suchen(bool und)
{
    // Takes the number from the edit's name, counted from 1: t(4) reads felder_[3], which is
    // Edit4.
    const auto t = [this](int nummer) { return felder_[size_t(nummer - 1)]->text(); };
    Kontensuche s{.nummerVon = t(1),
                  .nummerBis = t(2),
                  .bezeichnung = t(3),
                  .saldoVon = t(4),
                  .saldoBis = t(5),
                  .aktivVon = t(6),
                  .aktivBis = t(7),
                  .passivVon = t(8),
                  .passivBis = t(9),
                  .name = t(10),
                  .strasse = t(11),
                  .plz = t(12),
                  .ort = t(13),
                  .telFax = t(14),
                  .email = t(15),
                  .matchcode = t(16),
                  .waehrungsfaktor = waehrungsfaktor};
    // The condition must be stored before accept, because the caller reads it once the dialog has
    // closed.
    bedingung_ = kontensuchbedingung(s, und);
    accept();
}

} // namespace zelto::accounts
