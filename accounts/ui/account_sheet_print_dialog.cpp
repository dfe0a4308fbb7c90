/*
 * Keeps the layout settings in step between the public fields, the controls and the report. The
 * caller fills the fields before the dialog shows, zeigen() copies them into the controls, and
 * later changes go through einstellungenNehmen(), which writes the font and page division back to
 * the fields and calls drucken(). drucken() gathers the fields and the remaining controls into one
 * Kontoblattdruck and lays it out; the preview and the printer share it, so both follow the same
 * settings. The caller reads maxkasten, klein and randMm again after the dialog has closed.
 */
#include "accounts/ui/account_sheet_print_dialog.h"

#include "accounts/account_sheet_print.h"
#include "accounts/ui/print_dialog_parts.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/ui/period_edits.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// Used both for naming the printer on the button and for preparing it, so the two calls must keep
// the same print kind.
constexpr int druckartListen = 4;

} // namespace

TD_K3::TD_K3(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_K3"_s);
    setWindowTitle(u"Druck Kontoblätter"_s);
    ReportWorks1.setObjectName(u"ReportWorks1"_s);
    bauen();
    // Wide enough for the controls and a whole A4 page beside them.
    resize(1220, 700);
}

void TD_K3::bauen()
{
    auto *layout = new QHBoxLayout(this);
    auto *links = new QVBoxLayout;

    links->addLayout(auswahlfelder(this, ComboBox1, Edit1, Edit2));
    auto *Button1 = new QPushButton(u"Aktualisieren"_s, this);
    Button1->setObjectName(u"Button1"_s);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TD_K3::einstellungenNehmen);
    links->addWidget(Button1);

    SpeedButton1 = umschalter(this, u"SpeedButton1"_s, u"Nur wenn bebucht / Saldo <> 0"_s);
    // Set before toggled is connected below: einstellungenNehmen() would otherwise run while
    // RadioButton1 is still null.
    SpeedButton1->setChecked(true);
    SpeedButton2 = umschalter(this, u"SpeedButton2"_s, u"auch Verdichtungsktn."_s);
    for (QPushButton *b : {SpeedButton1, SpeedButton2}) {
        connect(b, &QPushButton::toggled, this, &TD_K3::einstellungenNehmen);
        links->addWidget(b);
    }
    auto *rand = new QHBoxLayout;
    SpinEdit2 = new QSpinBox(this);
    SpinEdit2->setObjectName(u"SpinEdit2"_s);
    // The box clamps what zeigen() puts in: a handed-over margin of 60 becomes 50, and drucken()
    // then writes the 50 back to randMm.
    SpinEdit2->setRange(1, 50);
    SpinEdit2->setValue(11);
    // Changed by the arrows only.
    SpinEdit2->findChild<QLineEdit *>()->setReadOnly(true);
    rand->addWidget(new QLabel(u"oberer/unterer Rand (mm)"_s, this));
    rand->addWidget(SpinEdit2);
    links->addLayout(rand);
    // Neither this box nor the margin starts a layout by itself; drucken() reads both, so a change
    // shows with the next layout, for instance after "Aktualisieren".
    CheckBox1 = new QCheckBox(u"inkl. Stornos"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    links->addWidget(CheckBox1);

    auto *schrift = new QGroupBox(u"Schriftgröße"_s, this);
    auto *schriftLayout = new QHBoxLayout(schrift);
    RadioButton1 = new QRadioButton(u"klein"_s, schrift);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton2 = new QRadioButton(u"groß"_s, schrift);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    for (QRadioButton *r : {RadioButton1, RadioButton2}) {
        schriftLayout->addWidget(r);
        // clicked comes only from the user, so the setChecked() calls in zeigen() start no layout.
        // toggled would also fire twice for one change, once for each radio button.
        connect(r, &QRadioButton::clicked, this, &TD_K3::einstellungenNehmen);
    }
    links->addWidget(schrift);

    auto *aufteilung = new QGroupBox(u"Aufteilung"_s, this);
    auto *aufteilungLayout = new QHBoxLayout(aufteilung);
    // The group is exclusive by default, so pressing one layout button releases the others and
    // einstellungenNehmen() finds a single one down.
    auto *gruppe = new QButtonGroup(aufteilung);
    SpeedButton3 = umschalter(aufteilung, u"SpeedButton3"_s, u"1/1"_s,
                              u"Einzelnes Kontoblatt auf einer DIN A4 Seite"_s);
    SpeedButton4 = umschalter(aufteilung, u"SpeedButton4"_s, u"1/2"_s,
                              u"Einzelnes Kontoblatt auf ½ DIN A4 Seite"_s);
    SpeedButton5 = umschalter(aufteilung, u"SpeedButton5"_s, u"1/3"_s,
                              u"Einzelnes Kontoblatt auf einer drittel DIN A4 Seite"_s);
    SpeedButton6 = umschalter(aufteilung, u"SpeedButton6"_s, u"~"_s, u"Fortlaufend"_s);
    for (QPushButton *b : {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6}) {
        gruppe->addButton(b);
        aufteilungLayout->addWidget(b);
        connect(b, &QPushButton::clicked, this, &TD_K3::einstellungenNehmen);
    }
    links->addWidget(aufteilung);

    Button2 = druckfuss(*this, *links, *layout, ReportWorks1);
    connect(Button2, &QPushButton::clicked, this, &TD_K3::druckenClick);
}

void TD_K3::showEvent(QShowEvent *event)
{
    // The fields are copied at show time and not in the constructor, because the caller sets them
    // in between.
    QDialog::showEvent(event);
    zeigen();
}

// Show: the window colour, the fields preset, the font and layout buttons from `klein` and
// `maxkasten`, the printer of print kind 4 named on "Drucken", the layout in the preview.
void TD_K3::zeigen()
{
    coreui::applyFensterfarbe(*this);
    ComboBox1->setEditText(QString::number(konto));
    Edit1->setText(vonstring);
    Edit2->setText(bisstring);
    SpinEdit2->setValue(randMm);
    (klein ? RadioButton1 : RadioButton2)->setChecked(true);
    // Ordered by the value of maxkasten, with 0 for the continuous layout first, and so not in the
    // order of the buttons on screen.
    QPushButton *const aufteilung[] = {SpeedButton6, SpeedButton3, SpeedButton4, SpeedButton5};
    // A value outside 0 to 3 would index past the array; such a value presses "1/3" instead.
    aufteilung[maxkasten >= 0 && maxkasten <= 3 ? maxkasten : 3]->setChecked(true);
    coreui::druckerzeigen(*Button2, druckartListen);
    // Filling the controls has not reliably triggered a layout, so the first one is started here,
    // after the last control is set.
    drucken();
}

void TD_K3::einstellungenNehmen()
{
    klein = RadioButton1->isChecked();
    // With no button down, maxkasten keeps its value.
    if (SpeedButton3->isChecked())
        maxkasten = 1;
    else if (SpeedButton4->isChecked())
        maxkasten = 2;
    else if (SpeedButton5->isChecked())
        maxkasten = 3;
    else if (SpeedButton6->isChecked())
        maxkasten = 0;
    drucken();
}

// Step 1 of the layout: an edit that holds no date is reported and the handed-over text read
// instead; the edits' period is taken when both are dates and the end is not before the start,
// otherwise the edits return to the period before.
bool TD_K3::zeitraum(int &von, int &bis)
{
    // Both edits are read before anything is decided, so a faulty end date is noticed even when
    // the start date is faulty as well.
    const std::optional<int> a = coreui::datumLesen(*Edit1);
    const std::optional<int> b = coreui::datumLesen(*Edit2);
    // The same day for start and end is a valid period. A reversed one is rejected here, while
    // TD_K1::zeitraum() swaps it.
    if (a && b && *b >= *a) {
        vonstring = Edit1->text();
        bisstring = Edit2->text();
    } else {
        Edit1->setText(vonstring);
        Edit2->setText(bisstring);
    }
    // The period is taken from the strings and not from a and b, which may just have been
    // rejected. With 01.05.2025 to 31.05.2025 handed over and 30.04.2025 typed as the end, the
    // edits go back and the layout covers May.
    const std::optional<int> alt = coreui::datumAusText(vonstring);
    const std::optional<int> neu = coreui::datumAusText(bisstring);
    // Reached with false only if the remembered text itself is no date; von and bis are then left
    // unset by this method.
    if (!alt || !neu)
        return false;
    von = *alt;
    bis = *neu;
    return true;
}

// The layout: the layout buttons are disabled until it ends; without a period an empty page.
void TD_K3::drucken()
{
    QPushButton *const aufteilung[] = {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6};
    for (QPushButton *b : aufteilung)
        b->setEnabled(false);
    const datamodule::WaitCursor warten;
    Kontoblattdruck d;
    // Must come before the strings are copied below, because it may replace vonstring and
    // bisstring with the period just typed.
    const bool mitZeitraum = zeitraum(d.auswahl.von, d.auswahl.bis);
    d.auswahl.konten = ComboBox1->currentText();
    d.auswahl.ustextra = ustextra;
    d.auswahl.stornos = CheckBox1->isChecked();
    d.auswahl.nurBebucht = SpeedButton1->isChecked();
    // Inverted: the pressed button asks for these accounts to be included, the field asks for them
    // to be left out.
    d.auswahl.ohneVerdichtung = !SpeedButton2->isChecked();
    d.vonstring = vonstring;
    d.bisstring = bisstring;
    d.erfolgsspalte = erfolgsspalte;
    d.ustspalte = ustspalte;
    d.waehrungsfaktor = waehrungsfaktor;
    d.waehrung = waehrung;
    d.maxkasten = maxkasten;
    d.klein = klein;
    // The field is updated together with the layout data, so the caller stores the margin that was
    // last laid out.
    d.randMm = randMm = SpinEdit2->value();
    // A database error is shown and ends here, so the layout buttons are enabled again below.
    try {
        if (mitZeitraum) {
            kontoblaetterDrucken(ReportWorks1, *datamodule::D_C1, d);
        } else {
            ReportWorks1.StartDoc();
            ReportWorks1.EndDoc();
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    for (QPushButton *b : aufteilung)
        b->setEnabled(true);
}

void TD_K3::druckenClick()
{
    if (!coreui::druckvorbereiten(*Button2, druckartListen))
        return;
    // drucken() is handed over as the job and reads the controls again, so a margin changed since
    // the last preview is already in the printed sheets.
    aufDemDrucker(ReportWorks1, [this] { drucken(); });
}

} // namespace zelto::accounts
