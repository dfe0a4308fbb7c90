/*
 * Holds the widgets and steps that payment windows have in common, from choosing the due dates to
 * handing over a finished file. The constructor creates the shared parts without placing them. The
 * derived window adds its own parts, among them `RadioGroup3`, and calls `anordnen`, which lays
 * out and connects. The grid shows the global order table `DTA`; a valid change of the date range
 * sets `von` and `bis` and has the derived `fuellen` select again. For a run, the derived window
 * can settle the journal row, call `laufen` with the file's content, and then restart the row.
 */
#include "payments/ui/payment_file_window.h"

#include "accounts/ui/list_window_parts.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "core/ui/pending_journal_row.h"
#include "core/ui/print_button.h"
#include "core/ui/radio_group.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

constexpr int listendruck = 0;

} // namespace

// `c1_` is bound to the global `D_C1` here and the grid to the table of `D_B1`, so both data
// modules must exist before a window is constructed and must outlive it.
Zahlungsdateifenster::Zahlungsdateifenster(const QString &name, const QString &titel,
                                           std::vector<accounts::FieldColumnsModel::Spalte> spalten,
                                           const QList<int> &anteile, const QString &knopfName,
                                           const QString &knopfText, QWidget *parent)
    : QDialog(parent), c1_(*datamodule::D_C1)
{
    setObjectName(name);
    setWindowTitle(titel);
    // While this is set, `zeitraumGeaendert` returns at once. Nothing in this class clears it, so
    // edits of the range have no effect until the derived window does.
    setphase = true;

    Edit5 = edit(this, u"Edit5"_s, 110);
    Edit6 = edit(this, u"Edit6"_s, 110);
    CheckBox2 = new QCheckBox(u"Maximal 90 Vorgänge"_s, this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    CheckBox2->setChecked(true);
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName(u"ComboBox4"_s);
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(u"Edit4"_s);

    // The data model belongs to this member, not to Qt's parent tree, whereas the columns model
    // that wraps it is a child of the window. The destructor has to allow for that difference.
    datenModel_ = std::make_unique<ui::DataSetTableModel>(datamodule::D_B1->DTA);
    auto *model = new accounts::FieldColumnsModel(*datenModel_, std::move(spalten), this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setToolTip(u"Doppelklick für Bearbeitung"_s);
    accounts::listenraster(*DBGrid1, model, QAbstractItemView::SingleSelection);
    accounts::zeilenVerbinden(*DBGrid1, *datenModel_);
    spaltenAnteile(*DBGrid1, anteile);
    bearbeitenKnopf = accounts::knopf(this, knopfName, knopfText);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setEditable(true);
    CheckBox1 = new QCheckBox(u"Beleg drucken"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox3 = new QCheckBox(u"Buchen"_s, this);
    CheckBox3->setObjectName(u"CheckBox3"_s);
    CheckBox3->setChecked(true);
    Edit3 = edit(this, u"Edit3"_s, 110);
    Edit7 = edit(this, u"Edit7"_s, 90);

    BitBtn2 = accounts::knopf(this, u"BitBtn2"_s, u"Datei erzeugen"_s);
    BitBtn3 = new QPushButton(u"&Schließen"_s, this);
    BitBtn3->setObjectName(u"BitBtn3"_s);

    // The returned currency is the one the window starts with. If there is none, `waehrung` stays
    // empty and the factor stays 1.
    if (const auto w = accounts::waehrungenFuellen(*ComboBox4, waehrungen_)) {
        waehrung = w->name;
        waehrungsfaktor = w->faktor;
    }
}

Zahlungsdateifenster::~Zahlungsdateifenster()
{
    // Members such as `datenModel_` are destroyed before QObject deletes the child widgets.
    // Detaching the grid first keeps it from reaching a destroyed data model through the columns
    // model.
    DBGrid1->setModel(nullptr);
}

// The form reparents the given widgets to the group. `Edit3` and `Edit7` are placed only here, so
// a window that builds its booking group otherwise must place them itself.
QGroupBox *Zahlungsdateifenster::buchenGruppe(QWidget *lastschriften, QWidget *ueberweisungen)
{
    auto *gruppe = new QGroupBox(u"Buchen"_s, this);
    auto *form = new QFormLayout(gruppe);
    form->addRow(new QLabel(u"Abwicklungskonto"_s, gruppe));
    form->addRow(u"Lastschriften"_s, lastschriften);
    form->addRow(u"Überweisungen"_s, ueberweisungen);
    form->addRow(u"Belegdatum"_s, Edit3);
    form->addRow(u"Beleg"_s, Edit7);
    return gruppe;
}

// Call this once, after `RadioGroup3` has been created, since it is added unchecked and the window
// can take only one top-level layout. `ComboBox1` is not placed here; the caller has to bring it
// in through its own widgets.
void Zahlungsdateifenster::anordnen(QWidget *bank, const QList<QWidget *> &ziel, QWidget *buchen)
{
    auto *faelligkeiten = new QGroupBox(u"Fälligkeiten"_s, this);
    auto *fForm = new QFormLayout(faelligkeiten);
    fForm->addRow(u"von (inkl.)"_s, Edit5);
    fForm->addRow(u"bis (incl.)"_s, Edit6);

    auto *links = new QVBoxLayout;
    links->addWidget(bank);
    links->addWidget(RadioGroup3);
    links->addWidget(faelligkeiten);
    links->addWidget(CheckBox2);
    auto *waehrungsForm = new QFormLayout;
    waehrungsForm->addRow(u"Währung"_s, ComboBox4);
    waehrungsForm->addRow(u"Kontoinhaber"_s, Edit4);
    links->addLayout(waehrungsForm);
    links->addStretch(1);
    auto *mitte = new QVBoxLayout;
    mitte->addWidget(DBGrid1, 1);
    auto *gridKnoepfe = new QHBoxLayout;
    gridKnoepfe->addWidget(bearbeitenKnopf);
    gridKnoepfe->addStretch(1);
    mitte->addLayout(gridKnoepfe);
    auto *oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addLayout(mitte, 1);

    auto *zielSpalte = new QVBoxLayout;
    for (QWidget *w : ziel)
        zielSpalte->addWidget(w);
    zielSpalte->addWidget(CheckBox1);
    zielSpalte->addWidget(CheckBox3);
    zielSpalte->addStretch(1);
    auto *knoepfe = new QVBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtn3);
    auto *unten = new QHBoxLayout;
    unten->addLayout(zielSpalte, 1);
    unten->addWidget(buchen);
    unten->addLayout(knoepfe);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addLayout(unten);

    // `textEdited` reports typing but not `setText`, so filling in the range from code does not
    // select the orders again.
    for (QLineEdit *e : {Edit5, Edit6})
        connect(e, &QLineEdit::textEdited, this, &Zahlungsdateifenster::zeitraumGeaendert);
    // The position in the box doubles as the index into `waehrungen_`, so both must keep the same
    // order. A new currency changes only the name and factor; the grid is repainted, not filled
    // again.
    connect(ComboBox4, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || i >= waehrungen_.size())
            return;
        waehrung = waehrungen_[i].name;
        waehrungsfaktor = waehrungen_[i].faktor;
        DBGrid1->viewport()->update();
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, &Zahlungsdateifenster::bearbeiten);
    connect(bearbeitenKnopf, &QPushButton::clicked, this, &Zahlungsdateifenster::bearbeiten);
    connect(BitBtn2, &QPushButton::clicked, this, &Zahlungsdateifenster::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

void Zahlungsdateifenster::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    coreui::druckerzeigen(*CheckBox1, listendruck);
    // Runs at each show, so a document number typed earlier is replaced by the one the journal
    // module gives now.
    Edit7->setText(datamodule::D_B1->JBeleg());
}

void Zahlungsdateifenster::zeitraumGeaendert()
{
    if (setphase)
        return;
    // A half-typed date gives no range. `von`, `bis` and the grid then keep their last valid
    // state, which is also what a run would use.
    const auto bereich = datumsbereich(*Edit5, *Edit6);
    if (!bereich)
        return;
    von = bereich->first;
    bis = bereich->second;
    fuellen();
}

void Zahlungsdateifenster::bearbeiten()
{
    db::Table &dta = datamodule::D_B1->DTA;
    if (!dta.active() || dta.isEmpty())
        return;
    const std::unique_ptr<QDialog> dialog = auftragsdialog();
    coreui::sset(*dialog);
    dialog->exec();
    // The dialog is destroyed when this method returns, so `sstore` has to come before that. The
    // result of `exec` is not looked at.
    coreui::sstore(*dialog);
}

// In any state other than Edit or Insert there is no change to write, and the table is left as it
// is.
void Zahlungsdateifenster::bearbeitungAbschliessen()
{
    db::Table &dta = datamodule::D_B1->DTA;
    if (dta.state() == db::DataSetState::Edit || dta.state() == db::DataSetState::Insert)
        dta.post();
}

bool Zahlungsdateifenster::journalzeileKlaeren(bool &neueZeile) const
{
    neueZeile = false;
    if (!CheckBox3->isChecked())
        return true;
    // The state has to be read before the question is settled, because storing or dropping the row
    // ends the Insert state.
    neueZeile = datamodule::D_B1->J.state() == db::DataSetState::Insert;
    if (coreui::begonneneBuchungKlaeren(*datamodule::D_B1) != coreui::BegonneneBuchung::abgebrochen)
        return true;
    // After a cancel the user's row is still being typed, so it must not be reported as one to
    // start again.
    neueZeile = false;
    return false;
}

void Zahlungsdateifenster::journalzeileNeu(bool neueZeile)
{
    db::Table &J = datamodule::D_B1->J;
    // Appends only from Browse, so a row that is already being entered or edited is not disturbed.
    if (neueZeile && J.active() && J.state() == db::DataSetState::Browse)
        J.append();
}

// Gathers the parameters with the window's current switches and fields. The upper date and the
// currency factor come from the members, not from the widgets' text. `mandate` is passed on
// whether or not "Buchen" is checked.
Laufergebnis Zahlungsdateifenster::laufen(bool lastschriften, const QString &abwicklungskonto,
                                          const QString &datei, const QByteArray &inhalt,
                                          const QList<Zahlungsauftrag> &auftraege, bool mandate)
{
    Zahlungslauf lauf;
    lauf.datei = datei;
    lauf.inhalt = inhalt;
    lauf.auftraege = auftraege;
    lauf.buchen = CheckBox3->isChecked();
    lauf.buchung.lastschriften = lastschriften;
    lauf.buchung.abwicklungskonto = abwicklungskonto;
    lauf.buchung.belegdatum = Edit3->text();
    lauf.buchung.beleg = Edit7->text();
    lauf.buchung.bis = bis;
    lauf.buchung.faktor = waehrungsfaktor;
    lauf.mandateFortschreiben = mandate;
    return zahlungslauf(c1_, *datamodule::D_B1, lauf);
}

} // namespace zelto::payments
