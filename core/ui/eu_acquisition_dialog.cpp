#include "core/ui/eu_acquisition_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::coreui {

TD_C2::TD_C2(double standardsatz)
    : VatQueryDialog(u"D_C2"_s, u"Nachfrage zum innergemeinschaftlichen Erwerb"_s),
      RadioButton1(
          new QRadioButton(u"Umsatzsteuer auf diesen innergemeinschaftlichen Erwerb:"_s, Bevel1)),
      Edit1(new QLineEdit(Bevel1)),
      CheckBox1(new QCheckBox(u"Für den Erwerb wird Vorsteuer abgezogen"_s, Bevel1)),
      CheckBox2(new QCheckBox(u"Es handelt sich um ein innergem. Dreiecksgeschäft"_s, Bevel1)),
      RadioButton2(
          new QRadioButton(u"Umsatzsteuer für diese sonstige Leistung eines EU Untern."_s, Bevel1)),
      Edit2(new QLineEdit(Bevel1)),
      CheckBox3(new QCheckBox(u"Für diese sonstige Leistung wird Vorsteuer abgezogen"_s, Bevel1))
{
    RadioButton1->setObjectName(u"RadioButton1"_s);
    Edit1->setObjectName(u"Edit1"_s);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    Edit2->setObjectName(u"Edit2"_s);
    CheckBox3->setObjectName(u"CheckBox3"_s);

    auto *grid = new QGridLayout;
    grid->addWidget(RadioButton1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(CheckBox1, 1, 0, 1, 2);
    grid->addWidget(CheckBox2, 2, 0, 1, 2);
    grid->addWidget(RadioButton2, 3, 0);
    grid->addWidget(Edit2, 3, 1);
    grid->addWidget(CheckBox3, 4, 0, 1, 2);
    questions()->addLayout(grid);

    const QString satz = datamodule::prozenttext(standardsatz);
    Edit1->setText(satz);
    Edit2->setText(satz);
    RadioButton1->setChecked(true);
    CheckBox1->setChecked(true);
    CheckBox3->setChecked(true);
    fitToBevel();
}

datamodule::ErwerbAntwort TD_C2::antwort() const
{
    return {RadioButton2->isChecked() ? 1 : 0,
            Edit1->text(),
            Edit2->text(),
            CheckBox1->isChecked(),
            CheckBox2->isChecked(),
            CheckBox3->isChecked()};
}

} // namespace zelto::coreui
