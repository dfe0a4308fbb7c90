#include "shell/ui/legal_form_dialog.h"

#include "core/datamodule/legal_forms.h"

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

// The entries of the four groups, in the order of the group list (the client's legal-form codes,
// core/datamodule/legal_forms.h).
QList<QStringList> formen()
{
    QList<QStringList> liste;
    for (int g = 1; g <= 4; ++g) {
        QStringList eintraege;
        for (const datamodule::Rechtsform *r : datamodule::rechtsformenDerGruppe(g))
            eintraege << r->eintrag;
        liste << eintraege;
    }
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
    for (const QString &gruppe : datamodule::rechtsformgruppen())
        gruppen_->addItem(gruppe);
    layout->addWidget(gruppen_);
    const QList<QStringList> alle = formen();
    for (int g = 0; g < alle.size(); ++g) {
        auto *box = new QGroupBox(this);
        box->setObjectName(u"RadioGroup%1"_s.arg(g + 1));
        auto *spalte = new QVBoxLayout(box);
        auto *knoepfe = new QButtonGroup(box);
        for (const QString &eintrag : alle[g]) {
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
