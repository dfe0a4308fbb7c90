// `TA24`: the posting records of the register and their transfer (see posting_window.h).

#include "assets/ui/posting_window.h"

#include "assets/asset_data_module.h"
#include "assets/depreciation_module.h"
#include "assets/posting_voucher_print.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "core/ui/control_makers.h"
#include "core/ui/pending_journal_row.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "platform/db/db_error.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"
#include "report/report_error.h"
#include "report/report_printer.h"

#include <QAction>
#include <QBrush>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

// The position is the row in ListBoxMonat and the index in Monate, January being 0. The loops over
// the months rely on there being exactly twelve.
const QStringList monatsnamen{u"Jan"_s,  u"Feb"_s, u"März"_s, u"April"_s, u"Mai"_s, u"Juni"_s,
                              u"Juli"_s, u"Aug"_s, u"Sep"_s,  u"Okt"_s,   u"Nov"_s, u"Dez"_s};

// The eight columns of the records, editable through the data set; transferred records grey.
// The gross amount also becomes the net amount.
class Spalten : public QSortFilterProxyModel {
public:
    // Both references must outlive this model. Because gebucht is not copied, records that the
    // window marks later turn grey without a call here.
    Spalten(ui::DataSetTableModel &daten, const QSet<qint64> &gebucht, QObject *parent)
        : QSortFilterProxyModel(parent), daten_(daten), gebucht_(gebucht)
    {
        setSourceModel(&daten);
        zuordnen();
        // After a reset the fields may stand at other positions, so the column mapping is worked
        // out again.
        connect(&daten, &QAbstractItemModel::modelReset, this, [this] { zuordnen(); });
    }

    int columnCount(const QModelIndex & = {}) const override { return int(spalten.size()); }
    // The indexes carry only row and column. The base class expects its own internal pointer in
    // them, which is why the mapping functions are overridden as well and its sorting and
    // filtering play no part.
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || column < 0 || column >= columnCount() ? QModelIndex()
                                                                         : createIndex(row, column);
    }
    // Rows map one to one; only the column is translated. A field that the data set lacks has -1
    // in quelle_ and yields an invalid index, so its cells stay empty.
    QModelIndex mapToSource(const QModelIndex &i) const override
    {
        if (!i.isValid() || quelle_[size_t(i.column())] < 0)
            return {};
        return daten_.index(i.row(), quelle_[size_t(i.column())]);
    }
    // The reverse search: if the fifth entry of quelle_ is 9, source column 9 becomes grid column
    // 4. Source columns that the grid does not show give an invalid index.
    QModelIndex mapFromSource(const QModelIndex &i) const override
    {
        for (size_t c = 0; c < quelle_.size(); ++c) {
            if (i.isValid() && quelle_[c] == i.column())
                return index(i.row(), int(c));
        }
        return {};
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : daten_.rowCount();
    }
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < columnCount())
            return spalten[size_t(section)].second;
        return {};
    }
    // Colour and tooltip depend on the record's "Index" value, which is read from the source model
    // because the grid has no column for it. The raw value is used, so display formatting cannot
    // disturb the lookup. Other roles pass through to the mapped cell.
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role == Qt::ForegroundRole && indexSpalte_ >= 0 &&
            gebucht_.contains(daten_.index(i.row(), indexSpalte_)
                                  .data(ui::DataSetTableModel::rawValueRole)
                                  .toLongLong()))
            return QBrush(Qt::gray);
        if (role == Qt::ToolTipRole && indexSpalte_ >= 0 &&
            gebucht_.contains(daten_.index(i.row(), indexSpalte_)
                                  .data(ui::DataSetTableModel::rawValueRole)
                                  .toLongLong()))
            return u"Bereits in das Journal übertragen"_s;
        return sourceModel()->data(mapToSource(i), role);
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        return sourceModel()->flags(mapToSource(i));
    }
    bool setData(const QModelIndex &i, const QVariant &value, int role) override
    {
        if (!sourceModel()->setData(mapToSource(i), value, role))
            return false;
        // Runs only after the source model has accepted the value. Typing 119 as gross amount thus
        // leaves 119 in both BetragB and BetragN; a rejected entry changes neither.
        if (spalten[size_t(i.column())].first == u"BetragB"_s) {
            db::DataSet &ds = daten_.dataSet();
            ds.fieldByName(u"BetragN"_s).setAsFloat(ds.fieldByName(u"BetragB"_s).asFloat());
        }
        return true;
    }

    // Field name and heading of each column, in grid order. The widths in spaltenanpassen go by
    // the same positions, so a column added or moved here needs its share changed there.
    const std::vector<std::pair<QString, QString>> spalten{
        {u"BeDatum"_s, u"Belegdatum"_s}, {u"Beleg"_s, u"Beleg"_s},
        {u"Soll"_s, u"Soll"_s},          {u"Haben"_s, u"Haben"_s},
        {u"KAKS"_s, u"Kostenstelle"_s},  {u"BetragB"_s, u"Bruttobetrag"_s},
        {u"UStSatz"_s, u"USt%"_s},       {u"Kommentar"_s, u"Kommentar"_s}};

private:
    void zuordnen()
    {
        // Everything is set back to -1 first, so a field that has disappeared does not keep its
        // former position. Without an "Index" field no record is marked as transferred.
        quelle_.assign(spalten.size(), -1);
        indexSpalte_ = -1;
        for (int c = 0; c < daten_.columnCount(); ++c) {
            const QString name = daten_.fieldAt(c).fieldName();
            if (name.compare(u"Index"_s, Qt::CaseInsensitive) == 0)
                indexSpalte_ = c;
            for (size_t s = 0; s < spalten.size(); ++s) {
                if (name.compare(spalten[s].first, Qt::CaseInsensitive) == 0)
                    quelle_[s] = c;
            }
        }
    }

    ui::DataSetTableModel &daten_;
    const QSet<qint64> &gebucht_;
    std::vector<int> quelle_;
    int indexSpalte_ = -1;
};

QRadioButton *radio(QWidget *parent, QButtonGroup *gruppe, QLayout *l, const QString &name,
                    const QString &text)
{
    auto *r = new QRadioButton(text, parent);
    r->setObjectName(name);
    gruppe->addButton(r);
    l->addWidget(r);
    return r;
}

} // namespace

// Builds the controls, then the grid, and connects the signals before the currency is chosen. No
// records are made here; that waits for the first showEvent.
TA24::TA24(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TA24"_s);
    setWindowTitle(u"Primanote"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *l = new QVBoxLayout(this);

    ListBoxJahr = new QListWidget(this);
    ListBoxJahr->setObjectName(u"ListBoxJahr"_s);
    ListBoxJahr->setFlow(QListView::LeftToRight);
    ListBoxJahr->setSortingEnabled(true);
    // Twelve years: in 2024 the list runs from 2016 to 2027. The items sort as text, which for
    // four-digit years is also the numeric order.
    const int jetzt = routines::jahrvon(routines::heute());
    for (int j = jetzt - 8; j <= jetzt + 3; ++j)
        ListBoxJahr->addItem(QString::number(j));
    ListBoxMonat = new QListWidget(this);
    ListBoxMonat->setObjectName(u"ListBoxMonat"_s);
    ListBoxMonat->setFlow(QListView::LeftToRight);
    ListBoxMonat->setSelectionMode(QAbstractItemView::MultiSelection);
    ListBoxMonat->addItems(monatsnamen);
    // One row each, every cell as wide as the widest text.
    for (QListWidget *liste : {ListBoxJahr, ListBoxMonat}) {
        liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        int breite = 0;
        for (int i = 0; i < liste->count(); ++i)
            breite =
                std::max(breite, liste->fontMetrics().horizontalAdvance(liste->item(i)->text()));
        // With both scroll bars off, the fixed height has to hold the whole row. A font height of
        // 16 gives cells of 22, and with a frame of 1 the list becomes 22 + 2 + 2 = 26 high.
        const int hoehe = liste->fontMetrics().height() + 6;
        liste->setGridSize(QSize(breite + 16, hoehe));
        liste->setFixedHeight(hoehe + 2 * liste->frameWidth() + 2);
    }
    l->addWidget(ListBoxJahr);
    l->addWidget(ListBoxMonat);

    auto *mitte = new QHBoxLayout;
    auto *einsetzen = new QGroupBox(u"Einsetzen"_s, this);
    auto *fl = new QFormLayout(einsetzen);
    EditBuchungsdatum = new QLineEdit(einsetzen);
    EditBuchungsdatum->setObjectName(u"EditBuchungsdatum"_s);
    EditStart = new QLineEdit(u"1"_s, einsetzen);
    EditStart->setObjectName(u"EditStart"_s);
    // Only digits; any other key is swallowed.
    EditStart->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), this));
    auto *labelDatum = new QLabel(u"Buchungsdatum"_s, einsetzen);
    labelDatum->setBuddy(EditBuchungsdatum);
    // The label's text has no shortcut key, so the buddy alone would do nothing on a click;
    // eventFilter uses it to find the field to focus.
    labelDatum->installEventFilter(this);
    auto *labelStart = new QLabel(u"Start mit Beleg Nr."_s, einsetzen);
    labelStart->setBuddy(EditStart);
    labelStart->installEventFilter(this);
    fl->addRow(labelDatum, EditBuchungsdatum);
    fl->addRow(labelStart, EditStart);
    mitte->addWidget(einsetzen);

    auto *kalk = new QGroupBox(u"Kalkulatorische Buchungen"_s, this);
    auto *kl = new QVBoxLayout(kalk);
    // A button group of its own for each box keeps the two choices independent: ohne, mit or nur
    // on one side, pauschal or detailiert on the other.
    auto *g1 = new QButtonGroup(this);
    RadioOhne = radio(kalk, g1, kl, u"RadioOhne"_s, u"ohne"_s);
    RadioMit = radio(kalk, g1, kl, u"RadioMit"_s, u"mit"_s);
    RadioNur = radio(kalk, g1, kl, u"RadioNur"_s, u"nur"_s);
    RadioOhne->setChecked(true);
    mitte->addWidget(kalk);
    auto *art = new QGroupBox(u"Kalkulatorische Buchungen"_s, this);
    auto *al = new QVBoxLayout(art);
    auto *g2 = new QButtonGroup(this);
    RadioPauschal = radio(art, g2, al, u"RadioPauschal"_s, u"pauschal"_s);
    RadioDetailiert = radio(art, g2, al, u"RadioDetailiert"_s, u"detailiert"_s);
    RadioPauschal->setChecked(true);
    al->addStretch(1);
    mitte->addWidget(art);

    auto *rechts = new QVBoxLayout;
    auto *wl = new QHBoxLayout;
    wl->addWidget(new QLabel(u"Währung"_s, this));
    ComboBoxWaehrung = new QComboBox(this);
    ComboBoxWaehrung->setObjectName(u"ComboBoxWaehrung"_s);
    ComboBoxWaehrung->setEnabled(false);
    wl->addWidget(ComboBoxWaehrung, 1);
    rechts->addLayout(wl);
    BitBtn1 = coreui::knopf(u"BitBtn1"_s, u"Nur realisierbare Buchungen"_s, this);
    BitBtn20 = coreui::knopf(u"BitBtn20"_s, u"Buchen"_s, this);
    BitBtn20->setDefault(true);
    Button1 = coreui::knopf(u"Button1"_s, u"Nur Belege drucken"_s, this);
    CheckBoxBelege = new QCheckBox(u"Belege drucken"_s, this);
    CheckBoxBelege->setObjectName(u"CheckBoxBelege"_s);
    rechts->addWidget(BitBtn1);
    rechts->addWidget(BitBtn20);
    rechts->addWidget(CheckBoxBelege);
    rechts->addWidget(Button1);
    rechts->addStretch(1);
    mitte->addLayout(rechts);
    mitte->addStretch(1);
    l->addLayout(mitte);

    daten_ = std::make_unique<ui::DataSetTableModel>(B1->DPN);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    // The grid sees the records only through Spalten, which reads gebucht_ by reference.
    DBGrid1->setModel(new Spalten(*daten_, gebucht_, this));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *loeschen = new QAction(u"Datensatz löschen"_s, DBGrid1);
    loeschen->setObjectName(u"Minus"_s);
    DBGrid1->addAction(loeschen);
    connect(loeschen, &QAction::triggered, this, &TA24::datensatzLoeschen);
    connect(daten_.get(), &ui::DataSetTableModel::editFailed, this,
            [](const QString &meldung) { ui::showError(meldung); });
    // Keeps the data set's current record on the row selected in the grid, which deleting a record
    // and copying the gross amount depend on. The row number needs no mapping because Spalten
    // leaves rows unchanged. The comparison avoids moving to a record that is already current.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                if (i.isValid() && daten_->currentRow() != i.row())
                    daten_->setCurrentRow(i.row());
            });
    HinweisJournal = new QLabel(this);
    HinweisJournal->setObjectName(u"HinweisJournal"_s);
    HinweisJournal->setWordWrap(true);
    HinweisJournal->hide();
    l->addWidget(HinweisJournal);
    l->addWidget(DBGrid1, 1);

    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    BitBtnSchliessen = coreui::knopf(u"BitBtnSchliessen"_s, u"&Schließen"_s, this);
    unten->addWidget(BitBtnSchliessen);
    l->addLayout(unten);

    connect(ListBoxJahr, &QListWidget::itemClicked, this, [this] { primanoteerzeugen(); });
    connect(ListBoxMonat, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *i) { monatGeklickt(ListBoxMonat->row(i)); });
    connect(ListBoxMonat, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *i) { monatDoppelklick(ListBoxMonat->row(i)); });
    // Fires on Enter and when the field loses focus, so the records are not rebuilt for every
    // digit typed. The booking date has no such connection: a new date is read at the next
    // rebuild.
    connect(EditStart, &QLineEdit::editingFinished, this, [this] { primanoteerzeugen(); });
    connect(EditBuchungsdatum, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.contains(u',')) {
            // Lets dates be typed with the comma of the number pad: "31,12," becomes "31.12.".
            // setText moves the cursor to the end, so its position is put back; it still fits
            // because the length is the same. setText does not emit textEdited, so this handler
            // does not call itself.
            const int pos = EditBuchungsdatum->cursorPosition();
            EditBuchungsdatum->setText(QString(text).replace(u',', u'.'));
            EditBuchungsdatum->setCursorPosition(pos);
        }
    });
    // clicked comes only from the user and once per choice. toggled would also fire for the button
    // being switched off and rebuild the records twice.
    for (QRadioButton *r : {RadioOhne, RadioMit, RadioNur, RadioPauschal, RadioDetailiert})
        connect(r, &QRadioButton::clicked, this, [this] { primanoteerzeugen(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TA24::nurRealisierbareBuchungen);
    connect(BitBtn20, &QPushButton::clicked, this, &TA24::buchen);
    connect(Button1, &QPushButton::clicked, this, &TA24::nurBelegeDrucken);
    connect(BitBtnSchliessen, &QPushButton::clicked, this, &QDialog::accept);

    // The currency of the journal's entry, shown and not to be changed.
    QList<datamodule::TD_C1::Waehrung> liste;
    const int gewaehlt = datamodule::D_C1->setwaehrungsliste(liste, true);
    datamodule::JournalMainWindow *haupt = datamodule::journalMainWindow();
    int eintrag = gewaehlt;
    // Looks for the currency whose factor equals that of the journal's window, with a small
    // tolerance because the factors are doubles. If several match, the last one wins; without a
    // journal window or a match the entry from setwaehrungsliste stays.
    for (int i = 0; haupt && i < liste.size(); ++i) {
        if (std::abs(liste[i].faktor - haupt->Ewaehrungsfaktor()) < 1e-12)
            eintrag = i;
    }
    for (const auto &w : liste)
        ComboBoxWaehrung->addItem(w.name);
    // When no entry is valid, for instance with an empty list, the factor stays 1 and the name
    // empty.
    if (eintrag >= 0 && eintrag < liste.size()) {
        ComboBoxWaehrung->setCurrentIndex(eintrag);
        waehrungsfaktor_ = liste[eintrag].faktor;
        waehrung_ = liste[eintrag].name;
    }
    // Set for as long as this window exists; the destructor takes it back.
    B1->buchungsfenster = TB1::Listenwaehrung{waehrungsfaktor_, waehrung_};
    RW.setDestination(report::dPrinter);
    resize(900, 600);
}

TA24::~TA24()
{
    // daten_ is a member and is destroyed before the child widgets, which the QObject base deletes
    // last. Detaching the model first keeps the grid from reading records through a model that is
    // already gone.
    DBGrid1->setModel(nullptr);
    // The data module may have been closed before the window.
    if (B1)
        B1->buchungsfenster.reset();
}

// Opening: the window colour, the current year and all months, the start number from the
// journal, today as booking date, and the records.
void TA24::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    // The rest runs at the first showing only. Hiding and showing the window again keeps the
    // chosen year and months and the edits in the grid.
    if (erzeugt_)
        return;
    erzeugt_ = true;
    const int heute = routines::heute();
    const QList<QListWidgetItem *> jahre =
        ListBoxJahr->findItems(QString::number(routines::jahrvon(heute)), Qt::MatchExactly);
    if (!jahre.isEmpty())
        ListBoxJahr->setCurrentItem(jahre.first());
    ListBoxMonat->selectAll();
    // If the start number cannot be read, the field keeps the "1" it was created with and the
    // window still opens.
    try {
        EditStart->setText(startbeleg(*datamodule::D_C1, heute));
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    // Must precede primanoteerzeugen, which reads the booking date from this field.
    EditBuchungsdatum->setText(routines::datumtext(heute));
    primanoteerzeugen();
    spaltenanpassen();
    // The printer in use, and the one of lists that the vouchers go to.
    const report::ReportPrinter *drucker = report::reportPrinter();
    CheckBoxBelege->setToolTip(drucker ? drucker->printerName() : QString());
    coreui::druckerzeigen(*Button1, 0);
}

int TA24::jahr() const
{
    QListWidgetItem *i = ListBoxJahr->currentItem();
    // Without a selected item the current year counts.
    return i ? i->text().toInt() : routines::jahrvon(routines::heute());
}

Monate TA24::monate() const
{
    Monate m{};
    for (int i = 0; i < 12; ++i)
        m[size_t(i)] = ListBoxMonat->item(i)->isSelected();
    return m;
}

void TA24::monateSetzen(const Monate &m)
{
    // Keeps the list from emitting its own signals while the items are set one after another. The
    // callers rebuild the records once, after the whole range stands.
    const QSignalBlocker still(ListBoxMonat);
    for (int i = 0; i < 12; ++i)
        ListBoxMonat->item(i)->setSelected(m[size_t(i)]);
}

// The list has already toggled the row, so monatsbereich gets the selection after the click.
// Months count from 0 here, as the rows do.
void TA24::monatGeklickt(int monat)
{
    monateSetzen(monatsbereich(monate(), monat));
    primanoteerzeugen();
}

void TA24::monatDoppelklick(int monat)
{
    // A month outside 0 to 11 leaves no month selected; the records are made anew all the same.
    Monate m{};
    if (monat >= 0 && monat < 12)
        m[size_t(monat)] = true;
    monateSetzen(m);
    primanoteerzeugen();
}

void TA24::primanoteerzeugen()
{
    // Locked while the records are being replaced, so that a half-built list cannot be booked. The
    // inner block ends the wait cursor before the buttons are released.
    BitBtn20->setEnabled(false);
    {
        const datamodule::WaitCursor warten;
        Primanotenwahl w;
        w.jahr = jahr();
        w.monate = monate();
        w.startbeleg = EditStart->text();
        w.buchungsdatum = routines::textdatum(EditBuchungsdatum->text());
        // "ohne" is the fallback: it applies whenever neither of the other two buttons is checked.
        w.kalkulatorisch = RadioMit->isChecked()   ? Kalkulatorisch::Mit
                           : RadioNur->isChecked() ? Kalkulatorisch::Nur
                                                   : Kalkulatorisch::Ohne;
        w.detailliert = RadioDetailiert->isChecked();
        try {
            db::Table &dpn = B1->DPN;
            // An edit in progress is dropped, not stored, because its record is about to be
            // replaced. nurRealisierbareBuchungen and buchen post it instead, since there the edit
            // has to count.
            if (dpn.state() != db::DataSetState::Browse)
                dpn.cancel();
            QList<ImJournal> imJournal;
            // The qualification picks the free function over this method. Its result is kept in
            // quellen_, since buchen needs it later to transfer the records and to find those
            // already in the journal.
            quellen_ = assets::primanoteerzeugen(*C1, w, &imJournal);
            QStringList hinweise;
            // The last four values are filled in one pass, so a document number containing
            // something like "%4" is not taken for a placeholder. The amount is converted with the
            // window's factor: 100 at a factor of 2 reads as 200.
            for (const ImJournal &k : imJournal)
                hinweise << u"Anlage %1, Anschaffung am %2 über %3 (Beleg %4 vom %5)"_s.arg(k.ktonr)
                                .arg(routines::datumtext(k.termin),
                                     routines::betragtext(k.betrag * waehrungsfaktor_), k.beleg,
                                     routines::datumtext(k.belegdatum));
            HinweisJournal->setText(
                u"Bereits im Journal gebucht und daher nicht vorgeschlagen: "_s +
                hinweise.join(u"; "_s));
            HinweisJournal->setVisible(!hinweise.isEmpty());
            // The marks are set before the refresh, so the grid redraws with the new set and not
            // with that of the previous records.
            const QList<qint64> schon = bereitsGebucht(C1->books(), quellen_);
            gebucht_ = QSet<qint64>(schon.begin(), schon.end());
            dpn.refresh();
        } catch (const db::DbError &e) {
            ui::showError(e.message());
        } catch (const routines::DateError &e) {
            ui::showError(e.message());
        }
    }
    // A fresh list may again hold records that cannot be booked, so the filter becomes available
    // again.
    BitBtn1->setEnabled(true);
    BitBtn20->setEnabled(true);
}

void TA24::nurRealisierbareBuchungen()
{
    try {
        db::Table &dpn = B1->DPN;
        // Stores the cell being edited first, so that the check sees the accounts and amounts as
        // the user left them.
        if (dpn.state() != db::DataSetState::Browse)
            dpn.post();
        nurRealisierbare(*C1);
        dpn.refresh();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    // Stays off until primanoteerzeugen makes new records.
    BitBtn1->setEnabled(false);
}

// Settles open edits on both sides before anything is transferred: first the record in the grid,
// then the row begun in the journal. After the transfer it brings grid and journal up to date, and
// only then reports the outcome and prints.
void TA24::buchen()
{
    datamodule::TD_B1 *b1 = datamodule::D_B1;
    if (!b1)
        return;
    db::Table &dpn = B1->DPN;
    db::Table &J = b1->J;
    try {
        // A record that cannot be stored ends the whole transfer here, before the journal is
        // touched.
        if (dpn.state() != db::DataSetState::Browse)
            dpn.post();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return;
    }
    // A row being typed in the journal is stored or dropped as the user says; an empty one
    // silently. The entry line starts a fresh row afterwards.
    const bool neueZeile = J.state() == db::DataSetState::Insert;
    if (coreui::begonneneBuchungKlaeren(*b1) == coreui::BegonneneBuchung::abgebrochen)
        return;
    // The question about repeated booking is passed in as a callback, keeping the dialog out of
    // the transfer itself. A failure comes back in the result and is shown further down.
    const Uebertragung u = primanoteBuchen(*C1, *b1, quellen_, waehrungsfaktor_, [] {
        return ui::confirm(u"Diese Buchungen wurden bereits in das Journal übertragen. Trotzdem "
                           u"erneut buchen?"_s);
    });
    BitBtn1->setEnabled(false);
    try {
        // Done after a failed transfer too, so the grey marks follow what the journal really
        // holds. A journal that was on a new row before gets a fresh one.
        const QList<qint64> schon = bereitsGebucht(C1->books(), quellen_);
        gebucht_ = QSet<qint64>(schon.begin(), schon.end());
        dpn.refresh();
        if (neueZeile)
            J.append();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    if (!u.ok) {
        ui::showError(u.fehler);
        return;
    }
    // With nothing booked there is no message, yet the vouchers below still follow when their box
    // is checked.
    if (u.gebucht > 0)
        ui::showInformation(u"Die angegebenen Buchungen wurden durchgeführt."_s);
    // The printer is asked for only when vouchers are wanted, and cancelling that choice skips the
    // printing but leaves the booking in place.
    if (CheckBoxBelege->isChecked() && druckerwahl())
        belegedrucken();
}

bool TA24::druckerwahl()
{
    // Uses the same button and print kind as druckerzeigen in showEvent, so the printer shown
    // there is the one prepared here.
    return coreui::druckvorbereiten(*Button1, 0);
}

void TA24::nurBelegeDrucken()
{
    // Removes the records from the list itself, not just from the printout; they return when the
    // records are next made anew.
    nurRealisierbareBuchungen();
    // Off while the printer choice and the printing run, so that a second click cannot start the
    // same vouchers again.
    Button1->setEnabled(false);
    if (druckerwahl())
        belegedrucken();
    Button1->setEnabled(true);
}

void TA24::belegedrucken()
{
    // The heading and currency are fetched once for all vouchers. An error ends the loop: vouchers
    // printed before it stay printed, the remaining ones are left out.
    try {
        Belegrahmen rahmen{datamodule::D_C1->getkopfzeile(), waehrung_, waehrungsfaktor_};
        for (const Buchungsbeleg &beleg : buchungsbelege(C1->books()))
            buchungsbelegdrucken(RW, beleg, rahmen);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const report::ReportError &e) {
        ui::showError(e.message());
    }
}

void TA24::datensatzLoeschen()
{
    db::Table &dpn = B1->DPN;
    try {
        // A closed or empty table has no current record to delete. The deletion lasts only until
        // the next primanoteerzeugen, which builds the list from the register again.
        if (dpn.active() && !dpn.isEmpty())
            dpn.deleteRecord();
        dpn.refresh();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// Column shares 4, 3, 5, 5, 4, 7, 3, 11 of the width (of 28 parts on a narrow grid, which then
// scrolls).
void TA24::spaltenanpassen()
{
    const int breite = DBGrid1->viewport()->width();
    const int w = breite - 14;
    // The shares add up to 42. A viewport of 854 leaves 840, or 20 per part: the first column gets
    // 79 and the last 219. At 550 the divisor 28 makes each part about 19 wide, so the columns
    // together take roughly one and a half times the width.
    const double d = breite <= 550 ? 28 : 42;
    const int anteile[] = {4, 3, 5, 5, 4, 7, 3, 11};
    for (int c = 0; c < 8; ++c)
        DBGrid1->setColumnWidth(c, int(std::trunc(w / d * anteile[c])) - 1);
}

void TA24::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    spaltenanpassen();
}

bool TA24::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Only labels with an enabled buddy react. The press is then consumed; every other event
        // goes on to QDialog.
        if (auto *l = qobject_cast<QLabel *>(objekt); l && l->buddy() && l->buddy()->isEnabled()) {
            l->buddy()->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, event);
}

} // namespace zelto::assets
