/*
 * Runs a dialog of four side-by-side lists in which the user goes through accounts and assigns
 * each a position. The lists are filled on the first show. After that a click on an account, the
 * arrows and saving all go through `kontoWaehlen`, which sets the row and lets `setlistboxes`
 * align the other three lists. Database errors are caught within each step and shown as a message,
 * so they do not escape into Qt's event handling.
 */
#include "euer/ui/position_converter_dialog.h"

#include "euer/position_converter.h"

#include "core/datamodule/client_data_module.h"
#include "core/ui/window_colour.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace zelto::euer {

using namespace Qt::Literals::StringLiterals;

namespace {

QListWidget *liste(QWidget *parent, const QString &name, bool waehlbar)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(name);
    l->setMinimumWidth(250);
    if (!waehlbar) {
        // Shown only: the selection follows the account.
        l->setFocusPolicy(Qt::NoFocus);
        // Mouse events reach an item view through its viewport, so the attribute has to be set
        // there and not on the list itself.
        l->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return l;
}

} // namespace

TD_G9::TD_G9(datamodule::TD_C1 &c1, QWidget *parent) : QDialog(parent), c1_(c1)
{
    setObjectName(u"TD_G9"_s);
    setWindowTitle(u"Umstellung der BilPos für Einnahmeüberschussrechnung"_s);
    auto *raster = new QGridLayout(this);
    const QString koepfe[] = {u"  Konto"_s, u"  Bisherige Bilpos (nach alter Zuordnung)"_s,
                              u"  Vorschlag (neue Zuordnung)"_s, u"  Neue Bilpos"_s};
    for (int i = 0; i < 4; ++i)
        raster->addWidget(new QLabel(koepfe[i], this), 0, i);
    // The numbers in the names do not follow the columns: from left to right the lists are 1, 4,
    // 3, 2.
    ListBox1 = liste(this, u"ListBox1"_s, true);
    ListBox4 = liste(this, u"ListBox4"_s, false);
    ListBox3 = liste(this, u"ListBox3"_s, false);
    ListBox2 = liste(this, u"ListBox2"_s, true);
    raster->addWidget(ListBox1, 1, 0);
    raster->addWidget(ListBox4, 1, 1);
    raster->addWidget(ListBox3, 1, 2);
    raster->addWidget(ListBox2, 1, 3);

    auto *unten = new QHBoxLayout;
    UpDownLinks = new QToolButton(this);
    UpDownLinks->setObjectName(u"UpDown1Links"_s);
    UpDownLinks->setArrowType(Qt::LeftArrow);
    UpDownRechts = new QToolButton(this);
    UpDownRechts->setObjectName(u"UpDown1Rechts"_s);
    UpDownRechts->setArrowType(Qt::RightArrow);
    BitBtn2 = new QPushButton(u"Speichern"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn2->setDefault(true);
    BitBtn1 = new QPushButton(u"Fertig"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    unten->addWidget(UpDownLinks);
    unten->addWidget(UpDownRechts);
    unten->addStretch();
    unten->addWidget(BitBtn2);
    unten->addWidget(BitBtn1);
    raster->addLayout(unten, 2, 0, 1, 4);
    resize(1320, 560);

    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(UpDownLinks, &QToolButton::clicked, this, [this] { UpDown1Click(-1); });
    connect(UpDownRechts, &QToolButton::clicked, this, [this] { UpDown1Click(+1); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void TD_G9::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again when a hidden window is shown once more; without the flag the
    // lists would be appended a second time.
    if (!gezeigt_) {
        gezeigt_ = true;
        FormShow();
    }
}

void TD_G9::FormShow()
{
    coreui::applyFensterfarbe(*this);
    try {
        ListBox1->addItems(kontenMitEaPosition(c1_));
        ListBox4->addItems(bisherigePositionen());
        // Read once and added to both lists, so a row number means the same position in each.
        // `setlistboxes` relies on this when it sets one index in both.
        const QStringList vorschlaege = vorschlagspositionen(c1_);
        ListBox3->addItems(vorschlaege);
        ListBox2->addItems(vorschlaege);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    kontoWaehlen(0);
}

void TD_G9::kontoWaehlen(int zeile)
{
    // Also covers an empty account list and a current row of -1, which Qt reports when nothing is
    // selected.
    if (zeile < 0 || zeile >= ListBox1->count())
        return;
    ListBox1->setCurrentRow(zeile);
    setlistboxes(ListBox1->item(zeile)->text());
}

void TD_G9::setlistboxes(const QString &s)
{
    try {
        ListBox4->setCurrentRow(bisherigerIndex(c1_, s));
        // The proposals are taken back from the list on screen, so the index found fits its rows.
        QStringList vorschlaege;
        for (int i = 0; i < ListBox3->count(); ++i)
            vorschlaege << ListBox3->item(i)->text();
        const int vorschlag = vorschlagIndex(c1_, vorschlaege, s);
        ListBox3->setCurrentRow(vorschlag);
        // Presets the new position with the proposal; a choice made here but not saved is replaced
        // on every call.
        ListBox2->setCurrentRow(vorschlag);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

void TD_G9::speichereneu(const QString &s, int bp)
{
    try {
        // The qualifier is needed: inside the class the plain name finds this member, which hides
        // the free function.
        euer::speichereneu(c1_, s, bp);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

void TD_G9::ListBox1Click()
{
    kontoWaehlen(ListBox1->currentRow());
}

void TD_G9::UpDown1Click(int richtung)
{
    const int n = ListBox1->count();
    if (n == 0)
        return;
    // Adding `n` keeps the dividend from going negative, as `%` keeps its sign in C++. With three
    // accounts, left from row 0 gives (0 - 1 + 3) % 3 = 2.
    kontoWaehlen((ListBox1->currentRow() + richtung + n) % n);
}

void TD_G9::BitBtn2Click()
{
    const int n = ListBox1->count();
    if (n == 0 || ListBox1->currentRow() < 0 || !ListBox2->currentItem())
        return;
    speichereneu(ListBox1->currentItem()->text(),
                 positionVonEintrag(ListBox2->currentItem()->text()));
    // The account list is not reloaded, so the saved account keeps its row and can be visited
    // again.
    kontoWaehlen((ListBox1->currentRow() + 1) % n);
}

} // namespace zelto::euer
