#include "assets/ui/asset_card_window.h"

#include "accounts/ui/field_columns_model.h"
#include "accounts/ui/list_window_parts.h"
#include "assets/asset_card_print.h"
#include "assets/asset_data_module.h"
#include "assets/depreciation_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/db_error.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

constexpr int kartendruckart = 4;

} // namespace

TI1::TI1(QWidget *parent) : Druckfenster(parent, u"TI1"_s, kartendruckart)
{
    escSchliesst = false;
    daten_ = new ui::DataSetTableModel(B1->Query3, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    accounts::listenraster(
        *DBGrid1,
        new accounts::FieldColumnsModel(
            *daten_, {{u"KtoNr"_s, u"Konto"_s}, {u"Bezeichnung"_s, u"Bezeichnung"_s}}, DBGrid1),
        QAbstractItemView::SingleSelection);
    accounts::zeilenVerbinden(*DBGrid1, *daten_, [this] { Timer1.start(); });
    BitBtn2 = new QPushButton(u"Alle drucken"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn2->setAutoDefault(false);
    druckknopf(BitBtn2);
    Timer1.setObjectName(u"Timer1"_s);
    Timer1.setInterval(1000);

    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(u"UpDown1"_s);
    UpDown1->setRange(1, 3);
    UpDown1->setPrefix(u"Seite "_s);
    if (auto *zahl = UpDown1->findChild<QLineEdit *>())
        zahl->setReadOnly(true);

    auto *links = new QVBoxLayout;
    links->addWidget(DBGrid1, 1);
    auto *waehrungZeile = new QHBoxLayout;
    waehrungZeile->addWidget(LabelWaehrung);
    waehrungZeile->addWidget(ComboBox4, 1);
    links->addLayout(waehrungZeile);
    links->addWidget(BitBtn1);
    links->addWidget(Schliessen);
    links->addWidget(BitBtn2);
    auto *rechts = new QVBoxLayout;
    auto *seitenZeile = new QHBoxLayout;
    seitenZeile->addWidget(UpDown1);
    seitenZeile->addStretch();
    rechts->addLayout(seitenZeile);
    rechts->addWidget(ScrollBox1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(links, 1);
    layout->addLayout(rechts, 3);
    resize(1000, 700);
    setWhatsThis(u"12"_s);

    connect(&Timer1, &QTimer::timeout, this, &TI1::Timer1Timer);
    connect(UpDown1, &QSpinBox::valueChanged, this, &TI1::seiteGewaehlt);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (const std::optional<int> kto = listenkonto())
            drucken(*BitBtn1, [this, kto] { anlagenkartedrucken(*kto); });
    });
    connect(BitBtn2, &QPushButton::clicked, this,
            [this] { drucken(*BitBtn2, [this] { anlagenkartedrucken(0); }); });
}

void TI1::showEvent(QShowEvent *event)
{
    Druckfenster::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Steps:
//   1. the window colour;
//   2. the currencies;
//   3. the first page;
//   4. the asset list by asset number, from the lowest;
//   5. the printer of print kind 4 named on both print buttons.
// The card follows the list's first row through the timer.
void TI1::FormShow()
{
    // Step 1:
    coreui::applyFensterfarbe(*this);
    // Step 2:
    waehrungenFuellen();
    // Step 3:
    {
        const QSignalBlocker still(UpDown1);
        UpDown1->setValue(1);
    }
    // Step 4:
    try {
        db::Query &q = B1->Query3;
        q.close();
        q.setSql(u"SELECT KtoNr, Bezeichnung, Bilpos, Matchcode, Standort FROM Anlk"
                 u" WHERE Betrieb = 1 ORDER BY KtoNr"_s);
        q.open();
        if (!q.isEmpty())
            DBGrid1->selectRow(0);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    Timer1.start();
    // Step 5:
    druckerZeigen();
}

std::optional<int> TI1::listenkonto() const
{
    db::Query &q = B1->Query3;
    if (!q.active() || q.isEmpty())
        return std::nullopt;
    bool zahl = false;
    const int kto = q.fieldByName(u"KtoNr"_s).asString().trimmed().toInt(&zahl);
    if (!zahl)
        return std::nullopt;
    return kto;
}

// Without a number in the list the timer stays on and tries again a second later.
void TI1::Timer1Timer()
{
    if (!B1->Query3.active())
        return;
    const std::optional<int> kto = listenkonto();
    if (!kto)
        return;
    Timer1.stop();
    {
        const QSignalBlocker still(UpDown1);
        UpDown1->setMaximum(1);
        UpDown1->setValue(1);
    }
    RW.setCurrentPage(1);
    anlagenkartedrucken(*kto);
}

void TI1::seiteGewaehlt(int seite)
{
    const std::optional<int> kto = listenkonto();
    if (!kto || *kto <= 0)
        return;
    if (seite <= seiten_)
        RW.setCurrentPage(seite);
    anlagenkartedrucken(*kto);
}

void TI1::waehrungGewechselt()
{
    if (const std::optional<int> kto = listenkonto())
        anlagenkartedrucken(*kto);
}

// Steps:
//   1. the cards read (one, or all by asset number); an asset that is not found has no card;
//   2. both buttons disabled while the cards are laid out;
//   3. the register's asset left on the last card's asset;
//   4. the page arrows reach the last page.
int TI1::anlagenkartedrucken(int kto)
{
    // Step 1:
    Kartendruck d;
    d.alle = kto == 0;
    d.heute = routines::heute();
    d.kopfzeile = datamodule::D_C1->getkopfzeile();
    d.name1 = datamodule::D_C1->getname1();
    const datamodule::WaitCursor warten;
    try {
        const Waehrungsfaktor wf = [](int datum, QString &name) {
            return datamodule::D_C1->wf(datum, name);
        };
        const QList<int> nummern = d.alle ? anlagennummern(C1->books()) : QList<int>{kto};
        for (int nr : nummern) {
            if (std::optional<Anlagenkarte> k =
                    anlagenkarte(C1->books(), wf, nr, waehrung, waehrungsfaktor))
                d.karten.append(std::move(*k));
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return 0;
    }
    if (d.karten.isEmpty())
        return 0;
    // Step 2:
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    const int seiten = assets::anlagenkartedrucken(RW, d);
    // Step 3:
    try {
        if (d.alle)
            B1->ANLK.last();
        else
            B1->ANLK.locate(u"KtoNr"_s, {kto});
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
    // Step 4:
    seiten_ = std::max(1, seiten);
    {
        const QSignalBlocker still(UpDown1);
        UpDown1->setMaximum(seiten_);
    }
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
    return seiten;
}

void anlagenverzeichnisZeigen(QWidget *besitzer)
{
    druckfensterZeigen<TI1>(besitzer,
                            u"Anlagenverzeichnis - "_s + datamodule::D_C1->getkopfzeile());
}

} // namespace zelto::assets
