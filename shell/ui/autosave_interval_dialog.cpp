#include "shell/ui/autosave_interval_dialog.h"

#include "core/datamodule/form_sizes.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "shell/ui/main_window.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

constexpr int minute = 60000;

} // namespace

// On creation the box is checked for a stored interval, the minutes are the stored ones.
TD_A8::TD_A8(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_A8"_s);
    setWindowTitle(u"Intervall für automatische Speicherung"_s);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(u"Stellen Sie das Interval in Minuten ein, nach dem die Funktion "
                            u"\"Speichern und neu starten\" jeweils ausgeführt werden soll."_s,
                            this);
    text->setWordWrap(true);
    text->setFixedWidth(400);
    text->setMinimumHeight(text->heightForWidth(400));
    layout->addWidget(text);
    auto *zeile = new QHBoxLayout;
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(u"UpDown1"_s);
    UpDown1->setRange(0, 100);
    UpDown1->setValue(20);
    // The minutes change by the arrows only.
    UpDown1->findChild<QLineEdit *>()->setReadOnly(true);
    zeile->addWidget(UpDown1);
    zeile->addWidget(new QLabel(u"Minuten"_s, this));
    zeile->addStretch(1);
    layout->addLayout(zeile);
    CheckBox1 = new QCheckBox(u"Funktion aktivieren"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    layout->addWidget(CheckBox1);
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Ok)->setObjectName(u"BitBtn1"_s);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(u"Abbrechen"_s);
    layout->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TD_A8::showEvent(QShowEvent *event)
{
    coreui::applyFensterfarbe(*this);
    QDialog::showEvent(event);
}

// Checking the box raises 0 minutes to 1, so it is never confirmed checked with 0 minutes.
void TD_A8::CheckBox1Click()
{
    if (CheckBox1->isChecked()) {
        UpDown1->setMinimum(1);
        if (UpDown1->value() < 1)
            UpDown1->setValue(1);
    } else {
        UpDown1->setMinimum(0);
    }
}

// Read from the geometry store without making a row for a dialog never shown.
int gespeichertesIntervall()
{
    if (!datamodule::Sizes || !datamodule::Sizes->SS.active() ||
        !datamodule::Sizes->SS.findKey({u"TD_A8"_s}))
        return 0;
    return std::max(0, datamodule::Sizes->SS.fieldByName(u"O"_s).asInteger());
}

void intervallEinstellen(TD_A1 &hauptfenster)
{
    TD_A8 dialog(&hauptfenster);
    coreui::sset(dialog);
    QTimer &timer = *hauptfenster.autosaveTimer();
    const bool laeuft = timer.isActive();
    dialog.CheckBox1->setChecked(laeuft);
    dialog.UpDown1->setMinimum(laeuft ? 1 : 0);
    dialog.UpDown1->setValue(timer.interval() / minute);
    if (dialog.exec() == QDialog::Accepted) {
        if (dialog.CheckBox1->isChecked() && dialog.UpDown1->value() > 0) {
            hauptfenster.setAutosaveIntervall(dialog.UpDown1->value() * minute);
        } else {
            hauptfenster.setAutosaveIntervall(0);
            hauptfenster.neustarten = false;
        }
    }
    coreui::setFormTag(dialog, hauptfenster.autosaveIntervall());
    coreui::sstore(dialog);
}

} // namespace zelto::shell
