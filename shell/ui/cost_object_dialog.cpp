#include "shell/ui/cost_object_dialog.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/cost_object_text.h"
#include "core/datamodule/journal_data_module.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/table.h"
#include "platform/ui/message_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

constexpr int zeilen = 5;

QGroupBox *gruppe(TD_A6 &dialog, const QString &titel, int erste)
{
    auto *box = new QGroupBox(titel, &dialog);
    auto *grid = new QGridLayout(box);
    grid->addWidget(new QLabel(u"%"_s, box), 0, 2, Qt::AlignCenter);
    for (int i = 0; i < zeilen; ++i) {
        const int n = erste + i;
        grid->addWidget(new QLabel(u"%1."_s.arg(i + 1), box), i + 1, 0);
        auto *wahl = new QComboBox(box);
        wahl->setObjectName(u"ComboBox%1"_s.arg(n + 1));
        wahl->setMinimumWidth(260);
        grid->addWidget(wahl, i + 1, 1);
        auto *feld = new QLineEdit(i == 0 ? u"100"_s : u"0"_s, box);
        feld->setObjectName(u"Edit%1"_s.arg(n + 1));
        feld->setFixedWidth(60);
        feld->setAlignment(Qt::AlignRight);
        grid->addWidget(feld, i + 1, 2);
        dialog.auswahl[n] = wahl;
        dialog.prozent[n] = feld;
    }
    return box;
}

QList<datamodule::KostenZeile> zeilenVon(const TD_A6 &d, int erste)
{
    QList<datamodule::KostenZeile> liste;
    for (int i = erste; i < erste + zeilen; ++i)
        liste.append({std::max(0, d.auswahl[i]->currentIndex()), d.prozent[i]->text()});
    return liste;
}

} // namespace

TD_A6::TD_A6(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_A6"_s);
    setWindowTitle(u"Arten / Stellen"_s);
    auto *layout = new QVBoxLayout(this);
    auto *gruppen = new QHBoxLayout;
    gruppen->addWidget(gruppe(*this, u"Arten"_s, 0));
    gruppen->addWidget(gruppe(*this, u"Stellen"_s, zeilen));
    layout->addLayout(gruppen);
    auto *unten = new QHBoxLayout;
    unten->addWidget(new QLabel(u"Eintrag"_s, this));
    Eintrag = new QLineEdit(this);
    Eintrag->setObjectName(u"Eintrag"_s);
    Eintrag->setReadOnly(true);
    unten->addWidget(Eintrag, 1);
    auto *ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"BitBtn1"_s);
    ok->setDefault(true);
    unten->addWidget(ok);
    layout->addLayout(unten);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    for (int n = 0; n < 2 * zeilen; ++n) {
        const int g = n / zeilen;
        connect(prozent[n], &QLineEdit::textEdited, this, [this, g] {
            geaendert_ = true;
            ausgleichen(g);
        });
        connect(auswahl[n], &QComboBox::activated, this, [this, g] {
            geaendert_ = true;
            ausgleichen(g);
        });
    }
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TD_A6::showEvent(QShowEvent *event)
{
    coreui::applyFensterfarbe(*this);
    QDialog::showEvent(event);
}

// The reading rules of the cost-object text; a number outside the list chooses entry 0.
void TD_A6::setinhalte()
{
    QStringList arten;
    QStringList stellen;
    if (datamodule::D_C1) {
        datamodule::D_C1->fillkakscombos(0, arten);
        datamodule::D_C1->fillkakscombos(6, stellen);
    }
    const datamodule::Kostenaufteilung k = datamodule::kostenLesen(Eintrag->text());
    for (int n = 0; n < 2 * zeilen; ++n) {
        const QSignalBlocker still(auswahl[n]);
        const QList<datamodule::KostenEintrag> &gruppe = n < zeilen ? k.arten : k.stellen;
        auswahl[n]->clear();
        auswahl[n]->addItems(n < zeilen ? arten : stellen);
        const datamodule::KostenEintrag e = gruppe.value(n % zeilen);
        auswahl[n]->setCurrentIndex(e.nummer >= 0 && e.nummer < auswahl[n]->count() ? e.nummer : 0);
        prozent[n]->setText(QString::number(e.prozent));
    }
    ausgleichen(0);
    ausgleichen(1);
}

void TD_A6::ausgleichen(int g)
{
    QStringList werte;
    for (int i = 0; i < zeilen; ++i)
        werte << prozent[g * zeilen + i]->text();
    const QStringList neu = datamodule::prozenteAusgleichen(werte);
    for (int i = 0; i < zeilen; ++i) {
        QLineEdit *feld = prozent[g * zeilen + i];
        if (feld->text() != neu.at(i))
            feld->setText(neu.at(i));
    }
    kaksbilden();
}

void TD_A6::kaksbilden()
{
    Eintrag->setText(datamodule::kostentextBilden(zeilenVon(*this, 0), zeilenVon(*this, zeilen)));
}

// However the dialog is closed, its text is taken. A split the user did not change is stored only
// into a new row (where it only writes out the same split); a posted row keeps its text.
void kostenobjektWaehlen(QWidget &hauptfenster)
{
    db::Table &J = datamodule::D_B1->J;
    if (!J.active())
        return;
    const QString alt = J.fieldByName(u"Erfolgsrechnung"_s).asString();
    TD_A6 dialog(&hauptfenster);
    dialog.Eintrag->setText(alt.isEmpty() ? u"A0S0"_s : alt);
    dialog.setinhalte();
    coreui::sset(dialog);
    dialog.exec();
    coreui::sstore(dialog);
    const QString neu = dialog.Eintrag->text();
    if (neu == alt)
        return;
    const bool neueZeile = J.state() == db::DataSetState::Insert;
    if (!dialog.geaendert() && !(neueZeile && datamodule::kostengleich(alt, neu)))
        return;
    try {
        if (J.state() == db::DataSetState::Browse)
            J.edit();
        J.fieldByName(u"Erfolgsrechnung"_s).setAsString(neu);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
        // The row may not be changed; the journal module said why.
    }
}

} // namespace zelto::shell
