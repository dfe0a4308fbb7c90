#include "shell/ui/legal_form_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// The property of a radio button that holds its entry as written.
constexpr char eintragText[] = "eintrag";

// The entries of the four groups, in the order of the group list.
const QList<QStringList> &formen()
{
    static const QList<QStringList> liste = {
        {u"100 Einzelunternehmen"_s, u"101 Einzelkauffrau"_s, u"102 Einzelkaufmann"_s,
         u"103 Land- oder Forstwirt"_s, u"104 Sonstiges/ ausländisches Einzelunternehmen"_s},
        {u"200 Offene Handelsgesellschaft (OHG)"_s, u"201 GmbH & Co. OHG"_s, u"202 AG & Co. OHG"_s,
         u"210 Kommanditgesellschaft (KG)"_s, u"211 GmbH & Co. KG"_s, u"212 AG & Co. KG"_s,
         u"213 Kommanditgesellschaft auf Aktien"_s, u"220 Gesellschaft bürgerlichen Rechts"_s,
         u"230 Atypisch stille Gesellschaft"_s,
         u"240 Europäische wirtschaftliche Interessenvereinigung"_s,
         u"250 Partnerschaftsgesellschaft"_s, u"260 Sonstige Personengesellschaft"_s},
        {u"300 Gesellschaft mit beschränkter Haftung (GmbH)"_s,
         u"301 Unternehmergesellschaft (haftungsbeschränkt)"_s, u"302 Societas Europaea"_s,
         u"303 Komplementär GmbH"_s, u"310 Aktiengesellschaft (AG)"_s,
         u"320 Eingetragene Genossenschaft (eG)"_s,
         u"321 Andere Erwerbs- oder Wirtschaftsgenossenschaft (EWG)"_s,
         u"322 Landwirtschaftliche Nutzungs- oder Verwaltungsgenossenschaft"_s,
         u"323 Societas Cooperativa Europaea"_s, u"340 Körperschaft öffentlichen Rechts"_s,
         u"350 Handelsrechtlich andere juristische Person"_s,
         u"360 Sonstige/ ausländische Rechtsform"_s},
        {u"400 Eingetragener Verein (eV)"_s},
    };
    return liste;
}

} // namespace

Tgsformform::Tgsformform(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"Tgsformform"_s);
    setWindowTitle(u"Rechtsform der Unternehmung"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *layout = new QVBoxLayout(this);
    // The dialog is as tall as the group shown: with all groups counted it would not fit.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    gruppen_ = new QComboBox(this);
    gruppen_->setObjectName(u"ComboBox1"_s);
    gruppen_->addItems({u"Einzelunternehmen"_s, u"Personengesellschaft"_s, u"Körperschaft"_s,
                        u"eingetragener Verein"_s});
    layout->addWidget(gruppen_);
    for (int g = 0; g < formen().size(); ++g) {
        auto *box = new QGroupBox(this);
        box->setObjectName(u"RadioGroup%1"_s.arg(g + 1));
        auto *spalte = new QVBoxLayout(box);
        auto *knoepfe = new QButtonGroup(box);
        for (const QString &eintrag : formen()[g]) {
            // "&" would mark a shortcut letter: "GmbH & Co. KG" is shown as written.
            auto *radio = new QRadioButton(QString(eintrag).replace(u'&', u"&&"_s), box);
            radio->setProperty(eintragText, eintrag);
            knoepfe->addButton(radio);
            spalte->addWidget(radio);
        }
        box->setVisible(g == 0);
        layout->addWidget(box);
        radiogruppen_ << box;
        auswahl_ << knoepfe;
    }
    auto *knoepfe = new QDialogButtonBox(this);
    auto *ok = knoepfe->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    ok->setObjectName(u"Button1"_s);
    ok->setDefault(true);
    auto *abbrechen = knoepfe->addButton(u"Abbrechen"_s, QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(u"Button2"_s);
    layout->addWidget(knoepfe);

    connect(gruppen_, &QComboBox::currentIndexChanged, this, &Tgsformform::gruppeZeigen);
    connect(ok, &QPushButton::clicked, this, &Tgsformform::okClick);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

// On show: `neu` := `alt`; a full code closes at once (cancel); a group index shows its forms,
// each group starting with its first entry.
void Tgsformform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    neu = alt;
    for (QButtonGroup *knoepfe : std::as_const(auswahl_))
        knoepfe->buttons().first()->setChecked(true);
    if (alt >= 100) {
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    gruppen_->setCurrentIndex(alt >= 0 && alt < gruppen_->count() ? alt : -1);
    gruppeZeigen(gruppen_->currentIndex());
}

void Tgsformform::gruppeZeigen(int gruppe)
{
    for (int g = 0; g < radiogruppen_.size(); ++g)
        radiogruppen_[g]->setVisible(g == gruppe);
}

void Tgsformform::okClick()
{
    const int gruppe = gruppen_->currentIndex();
    QAbstractButton *gewaehlt =
        gruppe >= 0 && gruppe < auswahl_.size() ? auswahl_[gruppe]->checkedButton() : nullptr;
    gsformname = gewaehlt ? gewaehlt->property(eintragText).toString() : QString();
    bool zahl = false;
    const int code = gsformname.left(3).toInt(&zahl);
    neu = zahl ? code : 100;
    accept();
}

} // namespace zelto::shell
