/*
 * Lets the user pick an account kind, balance positions, a balance rule and a summary account, and
 * hands the choice to the data module, which does the assigning or removing. The kind drives the
 * rest: `kontoartGewaehlt` refills the lists and shows or hides the second side, on opening and
 * after each choice of the user. `zuweisen` and `aufheben` then read the current entries back out
 * of the boxes, so the boxes are the dialog's only state. `datamodule::D_C1` must be set before
 * the dialog is shown. Both actions leave the dialog open, so several assignments can follow one
 * another.
 */
#include "shell/ui/summary_account_dialog.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/ui/window_colour.h"
#include "platform/db/database.h"
#include "platform/ui/message_box.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// The object name is what `findChild` looks a box up by, so it has to stay stable. Without entries
// the box starts empty and is filled later by `kontoartGewaehlt`.
QComboBox *auswahl(QWidget *parent, const QString &name, const QStringList &eintraege = {})
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(eintraege);
    return box;
}

// The kinds of "Kontoart" in the order of its entries.
constexpr int kontoarten[] = {2, 3, 4, 5};

// The errors a rebuild reports, in one box.
void fehlerZeigen(const QStringList &fehler)
{
    // An empty list means success and stays silent.
    if (!fehler.isEmpty())
        ui::showError(fehler.join(u'\n'));
}

} // namespace

// Builds the widgets only; the position and summary account lists stay empty until `showEvent`
// fills them from the database.
TD_S1::TD_S1(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_S1"_s);
    setWindowTitle(u"Verdichtungskonten zuweisen..."_s);
    auto *layout = new QVBoxLayout(this);
    auto *erklaerung = new QLabel(
        u"Weisen Sie allen Konten einer bestimmten Kontoart mit einer festzulegenden Kombination "
        u"von Bilanzpositionen ein bisher nicht bebuchtes  Konto als Verdichtungskonto zu. Dieses "
        u"Konto muß als Verdichtungskonto eingerichtet sein."_s,
        this);
    erklaerung->setWordWrap(true);
    layout->addWidget(erklaerung);

    auto *felder = new QFormLayout;
    Kontoart =
        auswahl(this, u"Kontoart"_s, {u"Erfolg"_s, u"Kontokorrent"_s, u"Darlehen"_s, u"Anlagen"_s});
    Kontoart->setCurrentIndex(1);
    // `activated` reports a choice by the user and not `setCurrentIndex`, so the preset above does
    // not fill the lists; `showEvent` does that.
    connect(Kontoart, &QComboBox::activated, this, &TD_S1::kontoartGewaehlt);
    Saldo = auswahl(this, u"Saldo"_s,
                    {u"egal"_s, u"nur wenn Sollsaldo oder 0"_s, u"nur wenn Habensaldo oder 0"_s});
    SaldoLabel = new QLabel(u"Saldo"_s, this);
    Aktiv = auswahl(this, u"Aktiv"_s);
    AktivLabel = new QLabel(u"Aktiv"_s, this);
    Passiv = auswahl(this, u"Passiv"_s);
    PassivLabel = new QLabel(u"Passiv"_s, this);
    Verdichtungskonto = auswahl(this, u"Verdichtungskonto"_s);
    for (QComboBox *box : {Aktiv, Passiv, Verdichtungskonto})
        box->setMinimumWidth(360);
    felder->addRow(u"Kontoart"_s, Kontoart);
    felder->addRow(SaldoLabel, Saldo);
    felder->addRow(AktivLabel, Aktiv);
    felder->addRow(PassivLabel, Passiv);
    felder->addRow(u"Verdichtungskonto"_s, Verdichtungskonto);
    layout->addLayout(felder);

    auto *hinweis = new QLabel(
        u"Sie können auch alle Zuweisungen für das angegebene Verdichtungskonto aufheben."_s, this);
    hinweis->setWordWrap(true);
    layout->addWidget(hinweis);

    auto *knoepfe = new QDialogButtonBox(this);
    const auto knopf = [&](const QString &name, const QString &text) {
        QPushButton *b = knoepfe->addButton(text, QDialogButtonBox::ActionRole);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default otherwise, and Enter in a field could then
        // start an assignment or a removal.
        b->setAutoDefault(false);
        return b;
    };
    connect(knopf(u"Zuweisen"_s, u"Zuweisen"_s), &QPushButton::clicked, this, &TD_S1::zuweisen);
    connect(knopf(u"Aufheben"_s, u"Aufheben"_s), &QPushButton::clicked, this, &TD_S1::aufheben);
    connect(knopf(u"Schliessen"_s, u"Schließen"_s), &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(knoepfe);
}

// Refills the lists on each show, so a dialog shown again picks up accounts and positions changed
// in the meantime; the earlier choices in those lists are lost by this.
void TD_S1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    kontoartGewaehlt();
}

int TD_S1::kontoart() const
{
    // Position and kind differ: entry 1, "Kontokorrent", gives kind 3. With no entry chosen the
    // index is -1 and is bounded to 0, giving kind 2.
    return kontoarten[qBound(0, Kontoart->currentIndex(), 3)];
}

// The position lists and the summary accounts of the kind; a kind with one list has no balance
// rule.
void TD_S1::kontoartGewaehlt()
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    const int art = kontoart();
    const bool zweiSeiten = art == 3 || art == 4;
    // Stores the position's number as item data beside its text, so `zuweisen` need not parse the
    // text. Adding to the cleared box makes the first entry current.
    const auto fuellen = [&c1, art](QComboBox &box, int seite) {
        QList<datamodule::TD_C1::BilposItem> positionen;
        c1.getbilposlist(art, seite, &positionen);
        box.clear();
        for (const auto &p : positionen)
            box.addItem(p.text, p.bilpos.value);
    };
    fuellen(*Aktiv, 1);
    AktivLabel->setText(zweiSeiten ? u"Aktiv"_s : u"Bilpos"_s);
    if (zweiSeiten)
        fuellen(*Passiv, 2);
    else
        Passiv->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{Passiv, PassivLabel, Saldo, SaldoLabel})
        w->setVisible(zweiSeiten);
    // The rule box is hidden now but `zuweisen` still reads it. Without the reset, "nur wenn
    // Sollsaldo oder 0" chosen under "Kontokorrent" would go on limiting an assignment for
    // "Erfolg" unseen.
    if (!zweiSeiten)
        Saldo->setCurrentIndex(0);
    QStringList konten;
    c1.getvktnlist(qint16(art), konten);
    Verdichtungskonto->clear();
    Verdichtungskonto->addItems(konten);
}

int TD_S1::verdichtungskonto() const
{
    bool zahl = false;
    // Takes the text up to the first space: "10900  Kunden" gives 10900, while "Kunden" or an
    // empty text fails to convert and gives 0, on which both actions return without doing
    // anything.
    const int nr = Verdichtungskonto->currentText().section(u' ', 0, 0).toInt(&zahl);
    return zahl ? nr : 0;
}

void TD_S1::zuweisen()
{
    const int vkto = verdichtungskonto();
    if (vkto == 0)
        return;
    // An empty list has no current entry, and the position is then passed as 0.
    const int abp = Aktiv->currentIndex() >= 0 ? Aktiv->currentData().toInt() : 0;
    const bool zweiSeiten = kontoart() == 3 || kontoart() == 4;
    // A kind with one list passes the same position for both sides: 310101 chosen under "Bilpos"
    // goes out as 310101 and 310101. The right-hand list is empty and hidden in that case.
    const int pbp = !zweiSeiten                   ? abp
                    : Passiv->currentIndex() >= 0 ? Passiv->currentData().toInt()
                                                  : 0;
    // In the order of the entries of "Saldo": 0 for any balance, 1 for debit or 0, -1 for credit
    // or 0. Reordering the entries means reordering this table.
    static constexpr qint16 regeln[] = {0, 1, -1};
    const qint16 regel = regeln[qBound(0, Saldo->currentIndex(), 2)];
    const datamodule::WaitCursor warten;
    try {
        // Failures arrive in two ways: messages returned as a list are shown in one box, and a
        // database error is caught below so that it does not leave the click handler.
        fehlerZeigen(datamodule::D_C1->VKTNzuweisen(vkto, abp, pbp, regel));
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

void TD_S1::aufheben()
{
    // Needs the summary account alone; kind, positions and balance rule have no influence on which
    // assignments are removed.
    const int vkto = verdichtungskonto();
    if (vkto == 0)
        return;
    const datamodule::WaitCursor warten;
    try {
        fehlerZeigen(datamodule::D_C1->VKTNaufheben(vkto));
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

} // namespace zelto::shell
