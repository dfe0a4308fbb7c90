// `TA31` and `TA32`: the register's standard accounts and cost types (see
// standard_accounts_dialog.h).

#include "assets/ui/standard_accounts_dialog.h"

#include "assets/depreciation_module.h"
#include "assets/standard_account_defaults.h"
#include "core/datamodule/client_data_module.h"
#include "core/ui/window_colour.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

// Shows one row per `Kontenzeile` and lets the user edit the account numbers held by the register
// `C1`. The constructor picks the row list by `art`, creates a field for each entry and fills it
// from `C1`. `vorgabenEinsetzen` changes just the texts, and `done` is the one place that writes
// back, on acceptance. `felder` and `arten_` run in parallel: index i in both means the same row,
// so they must be extended together. `eventFilter` serves the labels, on which the constructor
// installs it.
TA31::TA31(Art art, QWidget *parent) : QDialog(parent)
{
    const bool kontierung = art == Art::Kontierung;
    setObjectName(kontierung ? u"TA31"_s : u"TA32"_s);
    setWindowTitle(kontierung ? u"Kontierung"_s : u"Kostenarten, Kalkultorische Abschreibung"_s);
    auto *l = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    // Column 1 holds no widget and serves as a 20-pixel gap between label and field; column 3 is
    // empty too and takes up the spare width, so the fields stay next to their labels.
    g->setColumnMinimumWidth(1, 20);
    g->setColumnStretch(3, 1);
    // Only the digits are typed; any other key is swallowed.
    auto *ziffern = new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), this);
    const std::vector<Kontenzeile> &zeilen =
        kontierung ? standardkontenzeilen() : kalkulationszeilen();
    int r = 0;
    for (const Kontenzeile &z : zeilen) {
        auto *e = new QLineEdit(this);
        e->setObjectName(u"Edit"_s + QString::number(r + 1));
        e->setValidator(ziffern);
        e->setAlignment(Qt::AlignRight);
        // Wide enough for eight digits plus 12 pixels; this sizes the field but does not limit how
        // many digits can be typed.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(u"99999999"_s) + 12);
        auto *label = new QLabel(z.text, this);
        label->setObjectName(u"Label"_s + QString::number(r + 1));
        // The buddy is what `eventFilter` looks up to find the field that belongs to a clicked
        // label.
        label->setBuddy(e);
        label->installEventFilter(this);
        g->addWidget(label, r, 0);
        g->addWidget(e, r, 2);
        felder.push_back(e);
        arten_.push_back(z.art);
        int konto = 0;
        try {
            konto = C1->getstandardkonto(z.art);
            e->setText(QString::number(konto));
        } catch (const db::DbError &) {
            // A value that cannot be read leaves its field empty.
        }
        ++r;
    }
    l->addLayout(g);
    l->addStretch(1);
    auto *knoepfe = new QHBoxLayout;
    if (kontierung) {
        BitBtn2 = new QPushButton(u"Vorgaben des Kontenrahmens einsetzen"_s, this);
        BitBtn2->setObjectName(u"BitBtn2"_s);
        // Without auto-default, this button does not take over the Enter key when it has the
        // focus; Enter stays with `BitBtn1`, the default button.
        BitBtn2->setAutoDefault(false);
        connect(BitBtn2, &QPushButton::clicked, this, &TA31::vorgabenEinsetzen);
        knoepfe->addWidget(BitBtn2);
    }
    knoepfe->addStretch(1);
    BitBtn1 = new QPushButton(u"Schließen"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setDefault(true);
    BitBtn3 = new QPushButton(u"Abbruch"_s, this);
    BitBtn3->setObjectName(u"BitBtn3"_s);
    BitBtn3->setAutoDefault(false);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn3);
    l->addLayout(knoepfe);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    coreui::applyFensterfarbe(*this);
}

void TA31::vorgabenEinsetzen()
{
    const std::array<int, 14> konten = vorgabekonten(datamodule::D_C1->getkr());
    // Defaults are matched to rows by position, not by `arten_`, so the order of
    // `standardkontenzeilen` must agree with that of `vorgabekonten`. The loop ends at the shorter
    // of the two.
    for (size_t i = 0; i < felder.size() && i < konten.size(); ++i)
        felder[i]->setText(QString::number(konten[i]));
}

// Accepting, cancelling and the close box all pass through here, so storing is tied to the result
// and not to a button.
void TA31::done(int result)
{
    if (result == QDialog::Accepted) {
        try {
            for (size_t i = 0; i < felder.size(); ++i) {
                bool ok = false;
                // The conversion fails on an empty text, which then counts as 0. Leading zeros are
                // dropped: "0420" is stored as 420.
                const int konto = felder[i]->text().toInt(&ok);
                C1->setstandardkonto(arten_[i], ok ? konto : 0);
            }
        } catch (const db::DbError &e) {
            ui::showError(e.message());
            // Returning before `QDialog::done` keeps the window open with the typed values after a
            // database error.
            return;
        }
    }
    QDialog::done(result);
}

bool TA31::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto *l = qobject_cast<QLabel *>(objekt); l && l->buddy()) {
            // A click on the label puts the cursor into its field. The press is consumed here;
            // other events take the normal route.
            l->buddy()->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, event);
}

} // namespace zelto::assets
