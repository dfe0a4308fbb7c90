#include "statements/ui/year_end_closing_dialog.h"

#include "statements/ui/capital_account_choice.h"
#include "statements/ui/result_distribution_dialog.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/menu_prefills.h"
#include "core/routines/dates.h"
#include "core/ui/period_edits.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/ui/message_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Schritt { Offen, Laeuft, Fertig };

void zeigeSchritt(QLabel *label, Schritt schritt)
{
    QPalette palette = label->palette();
    const QColor farbe = schritt == Schritt::Laeuft ? QColor(Qt::red)
                         : schritt == Schritt::Offen
                             ? QColor(Qt::gray)
                             : label->parentWidget()->palette().color(QPalette::WindowText);
    palette.setColor(QPalette::WindowText, farbe);
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(schritt == Schritt::Laeuft);
    label->setFont(font);
}

} // namespace

TD_P1::TD_P1(datamodule::TD_C1 &c1, datamodule::TD_B1 &b1, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Label1(new QLabel(u"Abschlußtermin"_s, this)), Edit1(new QLineEdit(u"Edit1"_s, this)),
      Label2(new QLabel(u"Kapitalunterkonten abrechnen"_s, this)),
      Label3(new QLabel(u"Erfolgskonten abrechnen"_s, this)),
      Label4(new QLabel(u"GuV-Konten abrechnen"_s, this)),
      Label5(new QLabel(u"Wirtschaftsjahr vorsetzen"_s, this)),
      Button1(new QPushButton(u"Durchführen"_s, this)),
      Button2(new QPushButton(u"Abbrechen"_s, this)), m_c1(c1), m_b1(b1)
{
    setObjectName(u"TD_P1"_s);
    setWindowTitle(u"Jahresabschluss"_s);
    Label1->setObjectName(u"Label1"_s);
    Edit1->setObjectName(u"Edit1"_s);
    Button1->setObjectName(u"Button1"_s);
    Button1->setDefault(true);
    Button2->setObjectName(u"Button2"_s);
    Button2->setAutoDefault(false);
    int n = 2;
    for (QLabel *label : {Label2, Label3, Label4, Label5}) {
        label->setObjectName(u"Label"_s + QString::number(n++));
        zeigeSchritt(label, Schritt::Offen);
        label->hide();
    }
    coreui::kommaAlsPunkt(Edit1);

    auto *datum = new QHBoxLayout;
    datum->addWidget(Label1);
    datum->addWidget(Edit1, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(datum);
    for (QLabel *label : {Label2, Label3, Label4, Label5})
        layout->addWidget(label);
    layout->addStretch();
    layout->addLayout(knoepfe);
    resize(340, 210);

    connect(Edit1, &QLineEdit::textChanged, this, &TD_P1::Edit1Change);
    connect(Button1, &QPushButton::clicked, this, &TD_P1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TD_P1::reject);
    Edit1Change();
}

void TD_P1::showEvent(QShowEvent *event)
{
    coreui::applyFensterfarbe(*this);
    QDialog::showEvent(event);
}

void TD_P1::Edit1Change()
{
    Button1->setEnabled(coreui::datumAusText(Edit1->text()).has_value());
}

// While the closing runs nothing closes the window.
void TD_P1::reject()
{
    if (!m_laeuft)
        QDialog::reject();
}

void TD_P1::Button1Click()
{
    const std::optional<int> datum = coreui::datumLesen(*Edit1);
    if (!datum) {
        Edit1->setFocus();
        return;
    }
    if (*datum > routines::heute() &&
        !ui::confirm(u"Der Abschlusstermin liegt in der Zukunft. Soll der Abschluss trotzdem "
                     u"durchgeführt werden?"_s))
        return;
    m_laeuft = true;
    Button2->setEnabled(false);
    for (QLabel *label : {Label2, Label3, Label4, Label5}) {
        zeigeSchritt(label, Schritt::Offen);
        label->show();
    }
    zeigeSchritt(Label2, Schritt::Laeuft);
    repaint();
    const bool gebucht = makejahresabschluss(m_c1, m_b1, *datum, *this);
    m_laeuft = false;
    Button2->setEnabled(true);
    for (QLabel *label : {Label2, Label3, Label4, Label5})
        label->hide();
    if (gebucht)
        accept();
}

void TD_P1::fortschritt(int phase)
{
    QLabel *const labels[] = {Label2, Label3, Label4, Label5};
    if (phase < 1 || phase > 4)
        return;
    zeigeSchritt(labels[phase - 1], Schritt::Fertig);
    if (phase < 4)
        zeigeSchritt(labels[phase], Schritt::Laeuft);
    repaint();
}

std::optional<int> TD_P1::kapitalkontoWaehlen(const Unterkonto &unterkonto,
                                              const QList<Kapitalkandidat> &)
{
    TD_C6 wahl(m_c1, this);
    coreui::sset(wahl);
    wahl.art = unterkonto.art;
    wahl.kto_abzurechnen = unterkonto.konto;
    wahl.ebp = unterkonto.ebp;
    if (const int konto = wahl.setstartwerte(); konto > 0)
        return konto;
    const bool ok = wahl.exec() == QDialog::Accepted;
    coreui::sstore(wahl);
    if (!ok)
        return std::nullopt;
    return wahl.abzurechnen_ueber;
}

std::optional<QList<Ergebnisanteil>> TD_P1::ergebnisVerteilen(const Verteilungsfrage &frage)
{
    TD_C7 verteilung(this);
    coreui::sset(verteilung);
    verteilung.guvsaldo = frage.guvsaldo;
    verteilung.wfaktor = frage.wfaktor;
    verteilung.Label1->setText(frage.frage);
    for (const Ergebnisanteil &zeile : frage.zeilen)
        verteilung.sl << QString::number(zeile.konto) + u'\t' + zeile.bezeichnung + u'\t' +
                             QString::number(zeile.betrag, 'g', 15);
    const bool ok = verteilung.exec() == QDialog::Accepted;
    coreui::sstore(verteilung);
    if (!ok)
        return std::nullopt;
    QList<Ergebnisanteil> anteile;
    for (const QString &zeile : std::as_const(verteilung.sl)) {
        const QStringList felder = zeile.split(u'\t');
        anteile.append({felder.value(0).toInt(), {}, felder.value(1).toDouble()});
    }
    return anteile;
}

void jahresabschlussZeigen(QWidget &hauptfenster)
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    TD_P1 fenster(c1, *datamodule::D_B1, &hauptfenster);
    coreui::sset(fenster);
    fenster.Edit1->setText(routines::datumtext(datamodule::abschlussdatum(int(c1.getwjstart()))));
    fenster.exec();
    coreui::sstore(fenster);
}

} // namespace zelto::statements
