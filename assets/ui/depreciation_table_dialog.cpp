// `TM1`: the official depreciation table as a picker (see depreciation_table_dialog.h).

#include "assets/ui/depreciation_table_dialog.h"

#include "accounts/ui/field_columns_model.h"
#include "assets/asset_data_module.h"
#include "core/routines/dates.h"
#include "core/ui/window_colour.h"
#include "platform/db/db_error.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {
namespace {

// The table's row for workstations, personal computers and notebooks.
const QString fundstelleEDV = u"6.14.3.2"_s;

// The Fundstelle a kind of asset carries at the end of its name, "(Fundstelle 6.14.3.2)".
QString fundstelleVon(const QString &bez)
{
    static const QRegularExpression re(u"\\(Fundstelle ([0-9.]+)\\)$"_s);
    const QRegularExpressionMatch m = re.match(bez);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The words of a search text; dots stay inside a word, so that a Fundstelle is one word.
QStringList suchwoerter(const QString &text)
{
    static const QRegularExpression trenner(u"[^\\p{L}\\p{N}.]+"_s);
    QStringList woerter;
    for (QString w : text.split(trenner, Qt::SkipEmptyParts)) {
        while (w.startsWith(u'.'))
            w.remove(0, 1);
        while (w.endsWith(u'.'))
            w.chop(1);
        if (w.size() > 1)
            woerter << w;
    }
    return woerter;
}

// How many of the words a kind of asset contains: anywhere in its name ("Comp" in
// "Personalcomputer"), or as the start of its Fundstelle.
int trefferIn(const QString &bez, const QStringList &woerter)
{
    const QString fundstelle = fundstelleVon(bez);
    const QString name = fundstelle.isEmpty() ? bez : bez.left(bez.lastIndexOf(u" (Fundstelle "_s));
    int treffer = 0;
    for (const QString &w : woerter)
        if (name.contains(w, Qt::CaseInsensitive) ||
            (!fundstelle.isEmpty() && fundstelle.startsWith(w)))
            ++treffer;
    return treffer;
}

} // namespace

TM1::TM1(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TM1"_s);
    setWindowTitle(u"Amtliche Tabelle"_s);
    auto *l = new QVBoxLayout(this);
    auto *oben = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    auto *label = new QLabel(u"Suchen"_s, this);
    label->setBuddy(Edit1);
    oben->addWidget(label);
    oben->addWidget(Edit1, 1);
    BitBtn1 = new QPushButton(u"Übernehmen"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setDefault(true);
    oben->addWidget(BitBtn1);
    Abbrechen = new QPushButton(u"Abbrechen"_s, this);
    Abbrechen->setObjectName(u"Abbrechen"_s);
    oben->addWidget(Abbrechen);
    l->addLayout(oben);
    daten_ = std::make_unique<ui::DataSetTableModel>(B1->ABSCHTAB);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(new accounts::FieldColumnsModel(
        *daten_,
        {{u"Bez"_s, u"Art des Wirtschaftsguts"_s, int(Qt::AlignLeft | Qt::AlignVCenter)},
         {u"NDauer"_s, u"Jahre"_s},
         {u"Proz"_s, u"Jahre"_s}},
        this));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(DBGrid1, 1);
    auto *edv = new QHBoxLayout;
    HinweisEDV = new QLabel(
        u"Computerhardware und Betriebs- und Anwendersoftware: Nach den BMF-Schreiben vom "
        u"26.02.2021 und 22.02.2022 kann für Wirtschaftsjahre, die nach dem 31.12.2020 enden, "
        u"eine Nutzungsdauer von einem Jahr zugrunde gelegt werden. Die amtliche Tabelle selbst "
        u"bleibt unverändert."_s,
        this);
    HinweisEDV->setObjectName(u"HinweisEDV"_s);
    HinweisEDV->setWordWrap(true);
    edv->addWidget(HinweisEDV, 1);
    EinJahr = new QPushButton(u"1 Jahr übernehmen"_s, this);
    EinJahr->setObjectName(u"EinJahr"_s);
    edv->addWidget(EinJahr, 0, Qt::AlignTop);
    l->addLayout(edv);
    HinweisEDV->hide();
    EinJahr->hide();
    connect(Edit1, &QLineEdit::textChanged, this, &TM1::suchen);
    connect(BitBtn1, &QPushButton::clicked, this, &TM1::uebernehmen);
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(EinJahr, &QPushButton::clicked, this, [this] {
        jahre = 1;
        accept();
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { uebernehmen(); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { zeileGewaehlt(i.isValid() ? i.row() : -1); });
    resize(640, 480);
}

TM1::~TM1()
{
    DBGrid1->setModel(nullptr);
}

bool TM1::neueTabelle(int datum)
{
    return datum > routines::sicheresdatum(2000, 12, 31);
}

void TM1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    spaltenPlatzieren();
    suchen(Edit1->text());
}

void TM1::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    spaltenPlatzieren();
}

// The name column takes 32/35 of the width; of the two year columns only the one for the
// acquisition date is shown.
void TM1::spaltenPlatzieren()
{
    const int w = DBGrid1->viewport()->width();
    const bool neu = neueTabelle(ahdate);
    DBGrid1->setColumnWidth(0, w * 32 / 35 - 1);
    DBGrid1->setColumnHidden(1, neu);
    DBGrid1->setColumnHidden(2, !neu);
    DBGrid1->setColumnWidth(neu ? 2 : 1, w * 3 / 35 - 1);
}

// Rows without any of the words are hidden; with no match at all every row is shown again and
// none is chosen, so that no unrelated row looks like the answer.
void TM1::suchen(const QString &text)
{
    const QAbstractItemModel *m = DBGrid1->model();
    const QStringList woerter = suchwoerter(text);
    int bester = -1;
    int besteTreffer = 0;
    std::vector<bool> zeigen(std::size_t(m->rowCount()), woerter.isEmpty());
    for (int zeile = 0; zeile < m->rowCount(); ++zeile) {
        const int treffer = trefferIn(m->index(zeile, 0).data().toString(), woerter);
        zeigen[std::size_t(zeile)] = zeigen[std::size_t(zeile)] || treffer > 0;
        if (treffer > besteTreffer) {
            bester = zeile;
            besteTreffer = treffer;
        }
    }
    for (int zeile = 0; zeile < m->rowCount(); ++zeile)
        DBGrid1->setRowHidden(zeile, bester >= 0 && !zeigen[std::size_t(zeile)]);
    if (bester < 0 && woerter.isEmpty() && m->rowCount() > 0)
        bester = 0;
    if (bester >= 0) {
        DBGrid1->setCurrentIndex(m->index(bester, 0));
        DBGrid1->scrollTo(m->index(bester, 0));
        zeileGewaehlt(bester);
    } else {
        DBGrid1->selectionModel()->clear();
        zeileGewaehlt(-1);
    }
}

void TM1::zeileGewaehlt(int zeile)
{
    try {
        if (zeile >= 0 && daten_->currentRow() != zeile)
            daten_->setCurrentRow(zeile);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    BitBtn1->setEnabled(zeile >= 0);
    const bool edv =
        zeile >= 0 && neueTabelle(ahdate) &&
        fundstelleVon(DBGrid1->model()->index(zeile, 0).data().toString()) == fundstelleEDV;
    HinweisEDV->setVisible(edv);
    EinJahr->setVisible(edv);
}

void TM1::uebernehmen()
{
    db::Table &t = B1->ABSCHTAB;
    if (!t.active() || t.isEmpty() || !DBGrid1->selectionModel()->currentIndex().isValid())
        return;
    // Halves go to the even year (the default rounding mode).
    const bool neu = neueTabelle(ahdate);
    const int gefunden = neu ? int(std::nearbyint(t.fieldByName(u"Proz"_s).asFloat()))
                             : t.fieldByName(u"NDauer"_s).asInteger();
    // A kind of asset the table gives no life for (0) is no useful life.
    if (gefunden <= 0) {
        ui::showError(u"Die amtliche Tabelle nennt für \u201E"_s +
                      t.fieldByName(u"Bez"_s).asString() + u"\u201C keine Nutzungsdauer für "_s +
                      (neu ? u"Anschaffungen nach dem 31.12.2000."_s
                           : u"Anschaffungen bis zum 31.12.2000."_s));
        return;
    }
    jahre = gefunden;
    accept();
}

} // namespace zelto::assets
