/*
 * Shows dunning letters one at a time and leaves it to the user whether the run goes on. The
 * counter of the preview pane counts letters here, not pages: a choice there leads to `zeigen`,
 * which has the callback lay that letter out anew on `RW`. The caller learns the decision from the
 * dialog result alone.
 */
#include "payments/ui/dunning_preview.h"

#include "accounts/ui/list_window_parts.h"
#include "accounts/ui/print_preview_pane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

DunningPreview::DunningPreview(int briefe,
                               std::function<void(report::TReportWorks &, int)> zeichnen,
                               QWidget *parent)
    : QDialog(parent), zeichnen_(std::move(zeichnen)), briefe_(briefe)
{
    setObjectName(u"Mahnvorschau"_s);
    setWindowTitle(u"Vorschau der Mahnungen"_s);
    vorschau_ = new accounts::PrintPreviewPane(RW, u"RW"_s, this);
    auto *drucken = accounts::knopf(this, u"Drucken"_s, u"Drucken"_s);
    drucken->setDefault(true);
    auto *abbrechen = accounts::knopf(this, u"Abbrechen"_s, u"Abbrechen"_s);

    auto *leiste = new QHBoxLayout;
    leiste->addWidget(new QLabel(u"Brief"_s, this));
    leiste->addWidget(vorschau_->seitenzaehler());
    leiste->addWidget(new QLabel(u"von "_s + QString::number(briefe_), this));
    leiste->addStretch(1);
    leiste->addWidget(drucken);
    leiste->addWidget(abbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(vorschau_, 1);
    layout->addLayout(leiste);

    connect(vorschau_, &accounts::PrintPreviewPane::seiteGewaehlt, this, &DunningPreview::zeigen);
    connect(drucken, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    RW.setDestination(report::dPreview);
    resize(900, 700);
}

void DunningPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The counter gets its number of letters before `zeigen` reads the current one from it.
    vorschau_->setSeitenzahl(briefe_);
    zeigen();
}

// The letter of the counter, from its first page.
void DunningPreview::zeigen()
{
    RW.setCurrentPage(1);
    // The counter starts at 1 and the callback's index at 0, so "Brief 3 von 5" asks for letter 2.
    zeichnen_(RW, vorschau_->seite() - 1);
}

} // namespace zelto::payments
