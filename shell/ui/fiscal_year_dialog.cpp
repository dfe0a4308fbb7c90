#include "shell/ui/fiscal_year_dialog.h"

#include "core/datamodule/td_c1.h"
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

// The entries as this dialog has always shown them (the spelling differs in places from the
// legal-form choice of a new client, which files and filings do not read).
const QStringList &rechtsformliste()
{
    static const QStringList liste{
        u"100 Einzelunternehmen (Bilanz)"_s,
        u"101 Einzelkauffrau (Bilanz)"_s,
        u"102 Einzelkaufmann (Bilanz)"_s,
        u"103 Land- oder Forstwirt (Bilanz)"_s,
        u"104 Sonstiges/ ausländisches Einzelunternehmen (Bilanz)"_s,
        u"111 Hausgewerbe (EÜR)"_s,
        u"112 Einzelgewerbe (EÜR)"_s,
        u"113 Land- oder Forstwirt (EÜR)"_s,
        u"114 Freier Beruf (EÜR)"_s,
        u"115 Selbstständig (EÜR)"_s,
        u"200 Offene Handesgesellschaft (OHG)"_s,
        u"201 GmbH & Co. OHG"_s,
        u"202 AG & Co. OHG"_s,
        u"210 Kommanditgesellschaft (KG)"_s,
        u"211 GmbH & Co. KG"_s,
        u"212 AG & Co. KG"_s,
        u"213 Kommanditgesellschaft auf Aktien"_s,
        u"220 Gesellschaft bürgerlichen Rechts"_s,
        u"230 Atypisch stille Gesellschaft"_s,
        u"240 Europäische wirtschaftliche Interessenvereinigung"_s,
        u"250 Partnerschaftsgesellschaft"_s,
        u"260 Sonstige Personengesellschaft"_s,
        u"300 Gesellschaft mit beschränkter Haftung (GmbH)"_s,
        u"301 Unternehmergesellschaft (haftungsbeschränkt)"_s,
        u"302 Societas Europaea"_s,
        u"303 Komplementär GmbH"_s,
        u"310 Aktiengesellschaft (AG)"_s,
        u"320 Eingetragene Genossenschaft (eG)"_s,
        u"321 Andere Erwerbs- oder Wirtschaftgenossenschaft (EWG)"_s,
        u"322 Landwirtschaftliche Nutzungs- oder Verwaltungsgenossenschaft"_s,
        u"323 Societas Cooperativa Europaea"_s,
        u"340 Körperschaft öffentlichen Rechts"_s,
        u"350 Handelsrechtlich andere juristische Person"_s,
        u"360 Sonstige/ ausländische Rechtsform"_s,
        u"400 Eingetragener Verein"_s,
    };
    return liste;
}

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
    ComboBox3 = liste(u"ComboBox3"_s, rechtsformliste());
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
