/*
 * Lays the journal out through one report object that serves both the preview and the printer.
 * Currency, toggles and page counter all lead to `vorschau`, and `drucken` switches the
 * destination for a single run; both go through `auslegen`, which copies the toggles into `druck`
 * first. The caller fills `druck` before showing the window, since the first preview is made on
 * show.
 */
#include "accounts/ui/journal_print_window.h"

#include "accounts/ui/list_window_parts.h"
#include "accounts/ui/print_preview_pane.h"
#include "core/datamodule/journal_data_module.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

constexpr int druckartListen = 4;
// The two values are bits of one number: 3 means both toggles are on.
constexpr int tagKlartext = 1;
constexpr int tagStornos = 2;

} // namespace

TD_L3::TD_L3(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_L3"_s);
    setWindowTitle(u"Journaldruck"_s);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    SpeedButton1 = knopf(this, u"SpeedButton1"_s, u"Klartext"_s, true);
    SpeedButton1->setToolTip(u"Druckt zusätzlich die Kontobezeichnungen"_s);
    SpeedButton2 = knopf(this, u"SpeedButton2"_s, u"Stornos"_s, true);
    SpeedButton2->setToolTip(u"Druckt zusätzlich die internen Stornos"_s);
    Button1 = knopf(this, u"Button1"_s, u"Drucken"_s, false);
    auto *Button2 = knopf(this, u"Button2"_s, u"Schließen"_s, false);
    vorschau_ = new PrintPreviewPane(rw_, u"RW"_s, this);

    auto *leiste = new QHBoxLayout;
    leiste->addWidget(new QLabel(u"Währung"_s, this));
    leiste->addWidget(ComboBox1);
    for (QWidget *w :
         {static_cast<QWidget *>(SpeedButton1), static_cast<QWidget *>(SpeedButton2),
          static_cast<QWidget *>(Button1), static_cast<QWidget *>(vorschau_->seitenzaehler())})
        leiste->addWidget(w);
    leiste->addStretch(1);
    leiste->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(leiste);
    layout->addWidget(vorschau_, 1);

    connect(ComboBox1, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || i >= waehrungen_.size())
            return;
        druck.waehrungsfaktor = waehrungen_[i].faktor;
        druck.waehrung = waehrungen_[i].name;
        vorschau();
    });
    connect(SpeedButton1, &QPushButton::toggled, this, &TD_L3::vorschau);
    connect(SpeedButton2, &QPushButton::toggled, this, &TD_L3::vorschau);
    connect(vorschau_, &PrintPreviewPane::seiteGewaehlt, this, &TD_L3::vorschau);
    connect(Button1, &QPushButton::clicked, this, &TD_L3::drucken);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    rw_.setDestination(report::dPreview);
    resize(1100, 700);
}

// Show: the window colour, the currency list with the journal window's currency chosen, the
// toggles from `Tag`, the printer of lists in the hint of "Drucken", the preview.
void TD_L3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    waehrungenFuellen(*ComboBox1, waehrungen_);
    // Setting the index does not emit `activated`, so the factor the caller put into `druck`
    // stays. A currency missing from the list gives -1 and leaves the box without a choice.
    ComboBox1->setCurrentIndex(ComboBox1->findText(druck.waehrung));
    const int tag = coreui::formTag(*this);
    {
        // Without the blockers each `setChecked` that changes a toggle would lay out a preview,
        // the first one before the second toggle is set. The single preview at the end covers
        // both.
        const QSignalBlocker still1(SpeedButton1);
        const QSignalBlocker still2(SpeedButton2);
        SpeedButton1->setChecked(tag & tagKlartext);
        SpeedButton2->setChecked(tag & tagStornos);
    }
    coreui::druckerzeigen(*Button1, druckartListen);
    vorschau();
}

// "Schließen", Escape and the title bar's close button all arrive here through `reject`, so the
// toggles are stored whichever way the window closes.
void TD_L3::done(int result)
{
    coreui::setFormTag(*this, (SpeedButton1->isChecked() ? tagKlartext : 0) |
                                  (SpeedButton2->isChecked() ? tagStornos : 0));
    QDialog::done(result);
}

Journaldruckergebnis TD_L3::auslegen(int bisSeite)
{
    druck.klartext = SpeedButton1->isChecked();
    druck.stornos = SpeedButton2->isChecked();
    try {
        return printjournal(rw_, *datamodule::D_C1, datamodule::D_B1->JA, druck, bisSeite);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    // After a database error the result counts as a complete document of one page, so the counter
    // offers no further pages.
    return {1, true};
}

// The page of the counter, laid out no further than that page; while more pages follow, the
// counter offers the next one.
void TD_L3::vorschau()
{
    const int seite = vorschau_->seite();
    rw_.setCurrentPage(seite);
    const Journaldruckergebnis e = auslegen(seite);
    // With page 3 laid out and more to come the counter goes up to 4; if the journal ends there it
    // stays at 3.
    const int seiten = e.vollstaendig ? e.seiten : seite + 1;
    // A page beyond the new end can be left over, for example page 5 after switching "Stornos" off
    // shortens the journal to 3 pages. The counter is then read again and its page laid out in a
    // second run.
    if (!vorschau_->setSeitenzahl(seiten)) {
        rw_.setCurrentPage(vorschau_->seite());
        auslegen(vorschau_->seite());
    }
}

void TD_L3::drucken()
{
    if (!coreui::druckvorbereiten(*Button1, druckartListen))
        return;
    rw_.setDestination(report::dPrinter);
    // 0 stands for no last page: the printout takes in the whole journal, whatever page the
    // preview shows.
    auslegen(0);
    // `auslegen` catches database errors, so this line is reached after a failed print as well. If
    // the destination stayed on the printer, the next preview would be printed.
    rw_.setDestination(report::dPreview);
    vorschau();
}

} // namespace zelto::accounts
