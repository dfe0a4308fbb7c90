// `TJ1`: the register's dated limits and rates (see value_parameters_dialog.h).

#include "assets/ui/value_parameters_dialog.h"

#include "assets/asset_data_module.h"
#include "core/ui/window_colour.h"
#include "platform/db/db_error.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

// The two columns "Ab" and the value of `Werte`, editable through the data set; the value's
// title and alignment follow the kind.
class WerteSpalten : public QSortFilterProxyModel {
public:
    // The source model is held by reference and not owned, so it must outlive this proxy. The
    // typed reference is kept because `fieldAt` belongs to `DataSetTableModel`, not to the general
    // model interface.
    WerteSpalten(ui::DataSetTableModel &daten, QObject *parent)
        : QSortFilterProxyModel(parent), daten_(daten)
    {
        setSourceModel(&daten);
    }
    bool prozent = false;

    // Setting `prozent` sends no signal of its own. The reset makes the attached view ask again
    // for titles and alignment, so the second column changes from "Betrag" to "%" when the kind
    // changes.
    void neu()
    {
        beginResetModel();
        endResetModel();
    }

protected:
    // Columns are picked by field name, so their position in the table may change. Their order may
    // not: `headerData` takes section 0 for "Ab" and `data` takes column 1 for the value, which
    // needs "Ab" to come before "WertA".
    bool filterAcceptsColumn(int spalte, const QModelIndex &) const override
    {
        const QString name = daten_.fieldAt(spalte).fieldName();
        return name.compare(u"Ab"_s, Qt::CaseInsensitive) == 0 ||
               name.compare(u"WertA"_s, Qt::CaseInsensitive) == 0;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return section == 0 ? u"Ab"_s : prozent ? u"%"_s : u"Betrag"_s;
        return QSortFilterProxyModel::headerData(section, o, role);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::TextAlignmentRole && index.column() == 1)
            return int((prozent ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
        return QSortFilterProxyModel::data(index, role);
    }

private:
    ui::DataSetTableModel &daten_;
};

} // namespace

// Builds tree, grid and buttons in that order. The tree's selection signal is connected last
// because its handler `artGewaehlt` uses the grid, the buttons and `spalten_`.
TJ1::TJ1(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TJ1"_s);
    setWindowTitle(u"Werte"_s);
    auto *l = new QHBoxLayout(this);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    // The kind travels with the entry in `Qt::UserRole` and comes back through the selection
    // signal. 0 marks a heading; other numbers are compared with the field "Art" in the filter, so
    // they must match the stored values.
    const auto eintrag = [this](QTreeWidgetItem *oben, const QString &text, int art) {
        auto *i = oben ? new QTreeWidgetItem(oben) : new QTreeWidgetItem(TreeView1);
        i->setText(0, text);
        i->setData(0, Qt::UserRole, art);
        return i;
    };
    QTreeWidgetItem *p15a = eintrag(nullptr, u"§15a UStG"_s, 0);
    eintrag(p15a, u"Mind. VSt-Betrag"_s, 3);
    eintrag(p15a, u"Schwankungsgrenze %"_s, 5);
    eintrag(p15a, u"Schwankungsgrenze Betrag"_s, 6);
    eintrag(p15a, u"Grenze für sofortige Anmeldung"_s, 4);
    eintrag(nullptr, u"GWG-Grenze"_s, 7);
    QTreeWidgetItem *wahl = eintrag(nullptr, u"Aktivierungswahlrecht nicht abziehb. VSt"_s, 0);
    eintrag(wahl, u"Anteil an der VSt"_s, 8);
    eintrag(wahl, u"Absoluter Betrag"_s, 9);
    TreeView1->setMinimumWidth(
        TreeView1->fontMetrics().horizontalAdvance(u"Aktivierungswahlrecht nicht abziehb. VSt"_s) +
        48);
    l->addWidget(TreeView1);

    auto *rechts = new QVBoxLayout;
    // The model works directly on the shared table `B1->WERTE`, so the filter and edit state set
    // by this dialog belong to that table and not to a copy.
    daten_ = std::make_unique<ui::DataSetTableModel>(B1->WERTE);
    spalten_ = new WerteSpalten(*daten_, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(spalten_);
    DBGrid1->verticalHeader()->hide();
    connect(daten_.get(), &ui::DataSetTableModel::editFailed, this,
            [](const QString &meldung) { ui::showError(meldung); });
    rechts->addWidget(DBGrid1, 1);
    auto *knoepfe = new QHBoxLayout;
    BitBtn1 = new QPushButton(u"Hinzufügen"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(u"Löschen"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn2->setAutoDefault(false);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addStretch(1);
    rechts->addLayout(knoepfe);
    l->addLayout(rechts, 1);
    connect(BitBtn1, &QPushButton::clicked, this, &TJ1::hinzufuegen);
    connect(BitBtn2, &QPushButton::clicked, this, &TJ1::loeschen);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *i) { artGewaehlt(i ? i->data(0, Qt::UserRole).toInt() : 0); });
    resize(600, 340);
}

TJ1::~TJ1()
{
    // `daten_` is destroyed as a member before the base class deletes the child widgets. Detaching
    // the view first keeps it from working with a proxy whose source is already gone.
    DBGrid1->setModel(nullptr);
}

void TJ1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    TreeView1->expandAll();
    // Selecting the first heading runs `artGewaehlt(0)`, which hides grid and buttons until a kind
    // is chosen. If the dialog is shown again, the earlier selection is kept.
    if (!TreeView1->currentItem())
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
}

void TJ1::artGewaehlt(int art)
{
    art_ = art;
    const bool zeigen = art > 0;
    DBGrid1->setVisible(zeigen);
    BitBtn1->setVisible(zeigen);
    BitBtn2->setVisible(zeigen);
    // A heading leaves the table alone: its filter and a row still being edited stay as they are
    // until another kind is chosen or the dialog closes.
    if (!zeigen)
        return;
    db::Table &w = B1->WERTE;
    try {
        // A pending row is posted before the filter moves on, so that it is stored while its own
        // kind is still the current one.
        if (w.state() != db::DataSetState::Browse)
            w.post();
        B1->wertetag = art;
        // For the entry "GWG-Grenze", kind 7, the filter reads "Betrieb=1 AND Art=7".
        w.setFilter(u"Betrieb=1 AND Art="_s + QString::number(art));
        w.setFiltered(true);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    auto *m = static_cast<WerteSpalten *>(spalten_);
    // Kinds 5 and 8 are the two percentage entries of the tree; the rest are amounts. The flag has
    // to be set before `neu`, since the reset makes the view read the titles again.
    m->prozent = art == 5 || art == 8;
    m->neu();
    const int datum = DBGrid1->fontMetrics().horizontalAdvance(u"00.00.0000"_s) + 24;
    DBGrid1->setColumnWidth(0, datum);
    // A percentage gets the width of the date column, an amount one and a half times that, in
    // whole pixels: 95 becomes 142.
    DBGrid1->setColumnWidth(1, m->prozent ? datum : datum * 3 / 2);
}

void TJ1::hinzufuegen()
{
    try {
        // The new row is left open for typing. It is stored by the next change of kind or by
        // closing, unless `loeschen` cancels it.
        B1->WERTE.append();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

void TJ1::loeschen()
{
    db::Table &w = B1->WERTE;
    try {
        // A row that was added but not yet posted is just discarded. It does not exist in the
        // table yet, so the rule about the last row does not apply to it.
        if (w.state() == db::DataSetState::Insert) {
            w.cancel();
            return;
        }
        // The last row of a kind stays.
        if (w.recordCount() > 1)
            w.deleteRecord();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// The result makes no difference to the data: cancelling the dialog also posts the open row, and
// nothing is rolled back.
void TJ1::done(int result)
{
    // A row still being edited is stored.
    const QStringList fehler = B1->postall();
    if (!fehler.isEmpty())
        ui::showError(fehler.join(u'\n'));
    QDialog::done(result);
}

} // namespace zelto::assets
