#include "shell/ui/fiscal_year_dialog.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/legal_forms.h"
#include "core/routines/dates.h"
#include "core/ui/period_edits.h"
#include "core/ui/window_colour.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

const QStringList kontenrahmen{
    u"selbst definiert"_s,
    u"SKR 01"_s,
    u"SKR 03"_s,
    u"SKR 04"_s,
    u"Industrie (IKR)"_s,
    u"Wohnungswirtschaft"_s,
    u"Groß- und Außenhandel (BGA)"_s,
    u"Handwerk"_s,
    u"Einzelhandel"_s,
    u"Autohandel"_s,
    u"Gastronomie"_s,
    u"Zahnarzt"_s,
    u"Arzt"_s,
    u"Verein (nicht wirtschaftlich)"_s,
};

// The code at the start of an entry; none when it is no number.
std::optional<int> code(const QString &eintrag)
{
    bool ok = false;
    const int wert = eintrag.left(3).toInt(&ok);
    return ok ? std::optional(wert) : std::nullopt;
}

} // namespace

TD_H10::TD_H10(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_H10"_s);
    setWindowTitle(u"Sonstige Einstellungen"_s);

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(u"Edit2"_s);
    for (QLineEdit *edit : {Edit1, Edit2}) {
        edit->setMaximumWidth(120);
        coreui::kommaAlsPunkt(edit);
    }
    const auto liste = [this](const QString &name, const QStringList &eintraege) {
        auto *box = new QComboBox(this);
        box->setObjectName(name);
        box->addItems(eintraege);
        return box;
    };
    ComboBox1 = liste(u"ComboBox1"_s, {u"Deutschland"_s});
    ComboBox2 = liste(u"ComboBox2"_s, kontenrahmen);
    ComboBox3 = liste(u"ComboBox3"_s, datamodule::einstellungsliste());
    ComboBox4 = liste(u"ComboBox4"_s, {u"Betriebsvermögensvergleich (GuV)"_s,
                                       u"Einnahmenüberschussrechnung (§4.3 EStG)"_s});
    // Fixed when the client was created.
    for (QComboBox *box : {ComboBox1, ComboBox2, ComboBox4})
        box->setEnabled(false);
    form->addRow(u"Beginn der Geschäftstätigkeit (für Anlagenverwaltung)"_s, Edit1);
    form->addRow(u"Beginn des ersten noch nicht abgeschlossenen Wirtschaftsjahres"_s, Edit2);
    form->addRow(u"Land"_s, ComboBox1);
    form->addRow(u"Kontenrahmen"_s, ComboBox2);
    form->addRow(u"Gesellschaftsform"_s, ComboBox3);
    form->addRow(u"Abrechnung"_s, ComboBox4);
    layout->addLayout(form);

    auto *knoepfe = new QDialogButtonBox(this);
    QPushButton *ok = knoepfe->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    ok->setObjectName(u"BitBtn1"_s);
    ok->setDefault(true);
    QPushButton *abbrechen = knoepfe->addButton(u"Abbrechen"_s, QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(u"BitBtn2"_s);
    layout->addWidget(knoepfe);

    connect(ok, &QPushButton::clicked, this, &TD_H10::okClick);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, &TD_H10::rechtsformGewaehlt);
}

void TD_H10::fuellen()
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    fuelltGerade_ = true;
    Edit1->setText(routines::datumtext(int(c1.getgtstart())));
    Edit2->setText(routines::datumtext(int(c1.getwjstart())));
    const auto waehlen = [](QComboBox *box, int index) {
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    };
    waehlen(ComboBox1, c1.getlkennung());
    waehlen(ComboBox2, c1.getkr());
    int form = -1;
    for (int i = 0; i < ComboBox3->count(); ++i) {
        if (code(ComboBox3->itemText(i)) == c1.getgsform())
            form = i;
    }
    ComboBox3->setCurrentIndex(form);
    waehlen(ComboBox4, c1.isEA() ? 1 : 0);
    fuelltGerade_ = false;
}

void TD_H10::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        coreui::applyFensterfarbe(*this);
}

void TD_H10::rechtsformGewaehlt(int index)
{
    if (fuelltGerade_ || index < 0 || !datamodule::D_C1)
        return;
    if (const std::optional<int> gsform = code(ComboBox3->itemText(index)))
        datamodule::D_C1->setgsform(*gsform);
}

bool TD_H10::datenSpeichern()
{
    std::optional<int> daten[2];
    QLineEdit *felder[2] = {Edit2, Edit1};
    for (int i = 0; i < 2; ++i) {
        daten[i] = coreui::datumLesen(*felder[i]);
        if (!daten[i]) {
            felder[i]->setFocus();
            felder[i]->selectAll();
            return false;
        }
    }
    datamodule::D_C1->setwjstart(*daten[0]);
    datamodule::D_C1->setgtstart(*daten[1]);
    return true;
}

void TD_H10::okClick()
{
    if (datenSpeichern())
        accept();
}

void TD_H10::closeEvent(QCloseEvent *event)
{
    if (!datenSpeichern()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace zelto::shell
