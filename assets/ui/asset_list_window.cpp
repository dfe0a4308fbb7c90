/*
 * Shows the asset list of a chosen year as a preview that is laid out again when a choice changes.
 * printliste reads the choices from the controls on each run, fetches the assets and lays them out
 * on the report component held by the frame. Printing runs the same method with the component
 * switched to the printer, so paper and preview follow the same choices. The currency has to be
 * filled before the first layout, which the show event sees to.
 */
#include "assets/ui/asset_list_window.h"

#include "assets/asset_data_module.h"
#include "assets/asset_list_print.h"
#include "assets/depreciation_module.h"
#include "core/routines/dates.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

constexpr int listendruckart = 4;

int startmonat()
{
    return routines::monatvon(int(datamodule::D_C1->getwjstart()));
}

} // namespace

// The years from 1960 to ten years ahead, the current one chosen; the first order.
TA66::TA66(QWidget *parent) : Druckfenster(parent, u"TA66"_s, listendruckart)
{
    setWindowTitle(u"Liste der Anlagengüter"_s);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    const int heute = routines::jahrvon(routines::heute());
    // The years are added without a gap, so an entry's place is its year less 1960: if today is in
    // 2025, 76 entries are added and place 65 is chosen.
    for (int j = ersterJahrgang; j <= heute + 10; ++j)
        ComboBox1->addItem(listenjahrtext(j, startmonat()));
    ComboBox1->setCurrentIndex(heute - ersterJahrgang);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(u"ComboBox2"_s);
    ComboBox2->addItems(gliederungen());
    CheckBox1 = new QCheckBox(u"Nur vorhandene Anlagegüter"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(u"UpDown1"_s);
    UpDown1->setRange(1, 1);
    UpDown1->setPrefix(u"Seite "_s);
    // The page can be stepped through but not typed.
    if (auto *zahl = UpDown1->findChild<QLineEdit *>())
        zahl->setReadOnly(true);

    auto *oben = new QHBoxLayout;
    oben->addWidget(new QLabel(u"Jahr"_s, this));
    oben->addWidget(ComboBox1);
    oben->addSpacing(16);
    oben->addWidget(LabelWaehrung);
    oben->addWidget(ComboBox4);
    oben->addSpacing(16);
    oben->addWidget(UpDown1);
    oben->addStretch();
    auto *unten = new QHBoxLayout;
    unten->addWidget(new QLabel(u"Gliederung"_s, this));
    unten->addWidget(ComboBox2);
    unten->addSpacing(16);
    unten->addWidget(CheckBox1);
    unten->addStretch();
    unten->addWidget(BitBtn1);
    unten->addWidget(Schliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(ScrollBox1, 1);
    layout->addLayout(unten);
    resize(1000, 700);

    // activated and clicked come from the user only, so the presets made above start no layout
    // before the window is shown.
    connect(ComboBox1, &QComboBox::activated, this, &TA66::printliste);
    connect(ComboBox2, &QComboBox::activated, this, &TA66::printliste);
    connect(CheckBox1, &QCheckBox::clicked, this, &TA66::printliste);
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int seite) {
        if (seite <= seiten_)
            RW.setCurrentPage(seite);
        printliste();
    });
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { drucken(*BitBtn1, [this] { printliste(); }); });
}

int TA66::jahr() const
{
    return ComboBox1->currentIndex() + ersterJahrgang;
}

void TA66::showEvent(QShowEvent *event)
{
    Druckfenster::showEvent(event);
    // A spontaneous show comes from the window system, for example after minimising, and needs no
    // new layout.
    if (event->spontaneous())
        return;
    coreui::applyFensterfarbe(*this);
    waehrungenFuellen();
    druckerZeigen();
    printliste();
}

void TA66::printliste()
{
    BitBtn1->setEnabled(false);
    try {
        Anlagenlistendruck d;
        d.jahr = jahr();
        d.startmonat = startmonat();
        d.anlagen =
            anlagenliste(C1->books(), d.jahr, CheckBox1->isChecked(), ComboBox2->currentIndex());
        d.waehrung = waehrung;
        d.faktor = waehrungsfaktor;
        d.kopfzeile = datamodule::D_C1->getkopfzeile();
        d.name1 = datamodule::D_C1->getname1();
        const int seiten = assets::printliste(RW, d);
        // A print run leaves the page count and the page box as the preview set them.
        if (RW.Destination() == report::dPreview) {
            seiten_ = std::max(1, seiten);
            // A shorter list can push the box off its present page, and without the blocker that
            // change would call printliste again from within itself. With page 5 shown and 2 pages
            // laid out, the box goes to 2 silently.
            const QSignalBlocker still(UpDown1);
            UpDown1->setMaximum(seiten_);
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    BitBtn1->setEnabled(true);
}

void anlagenlisteZeigen(QWidget *besitzer)
{
    druckfensterZeigen<TA66>(besitzer);
}

} // namespace zelto::assets
