/*
 * Asks for the kind of purchase, the tax rate, the §13b case and the input tax deduction, and
 * hands the choices back as one answer. The constructor builds the controls into the bevel and
 * presets them; the caller runs the dialog and then calls antwort. Cancelling travels in the
 * answer as a flag, set by the cancel button or Escape.
 */
#include "core/ui/reverse_charge_purchase_dialog.h"

#include "core/ui/radio_group.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::coreui {

TD_C10::TD_C10(double standardsatz)
    : VatQueryDialog(u"D_C10"_s, u"Nachfrage zu einem Erwerb"_s), Edit1(new QLineEdit(Bevel1)),
      RadioGroup2(new RadioGroup(
          u"Handelt es sich bei dem Erwerb/ der empfangenen Leistung um"_s,
          {u"einen Erwerb/ eine sonstige Leistung im Sinne des §13b UStG"_s,
           u"einen innergemeinschaftlichen Erwerb neuer Fahrzeuge von Lieferern ohne UStId-Nr."_s,
           u"einen sonstigen Erwerb ohne Vorsteuerabzug"_s},
          Bevel1)),
      RadioGroup1(new RadioGroup(QString(),
                                 {u"§ 13b, Absatz 2, Nr.1 u. 5"_s, u"§ 13b, Absatz 2, Nr.2 u. 3 "_s,
                                  u"§ 13b, Absatz 2, Nr.4, 6-9"_s, u"§ 13b, Absatz 2, Nr.10 "_s},
                                 Bevel1)),
      CheckBox1(new QCheckBox(u"Für den Erwerb/ die sonstige Leistung wird  Vorsteuer abgezogen"_s,
                              Bevel1)),
      BitBtn2(new QPushButton(u"Abbrechen"_s, Bevel1))
{
    Edit1->setObjectName(u"Edit1"_s);
    RadioGroup2->setObjectName(u"RadioGroup2"_s);
    RadioGroup1->setObjectName(u"RadioGroup1"_s);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    addButton(BitBtn2);
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        // Set before reject, so the flag is in place when exec returns and antwort is read.
        abgebrochen_ = true;
        reject();
    });

    auto *rate = new QHBoxLayout;
    rate->addWidget(new QLabel(u"Umsatzsteuer auf diesen Erwerb nach §13b UStG"_s, Bevel1));
    rate->addWidget(Edit1);
    questions()->addWidget(RadioGroup2);
    questions()->addLayout(rate);
    questions()->addWidget(RadioGroup1);
    questions()->addWidget(CheckBox1);

    Edit1->setText(datamodule::prozenttext(standardsatz));
    // Indexes count from 0: 2 preselects the third option, the other purchase without input tax
    // deduction, and in the next group Nr.4, 6-9.
    RadioGroup2->setItemIndex(2);
    RadioGroup1->setItemIndex(2);
    CheckBox1->setChecked(true);
    fitToBevel();
}

datamodule::Erwerb13bAntwort TD_C10::antwort() const
{
    // The rate goes out as typed, unparsed; left at the presets, the answer starts with 2, the
    // rate text, 2 and true.
    return {RadioGroup2->itemIndex(), Edit1->text(), RadioGroup1->itemIndex(),
            CheckBox1->isChecked(), abgebrochen_};
}

void TD_C10::keyPressEvent(QKeyEvent *event)
{
    // Noted before the base class handles the key, which may close the dialog.
    if (event->key() == Qt::Key_Escape)
        abgebrochen_ = true;
    VatQueryDialog::keyPressEvent(event);
}

} // namespace zelto::coreui
