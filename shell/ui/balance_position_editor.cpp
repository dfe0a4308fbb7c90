/*
 * Shows the balance positions of a shared table in a grid beside a column of fields and writes
 * what is changed in the fields back to the current record. A move in the table, by search or
 * grid, refills the fields; the first change in a field puts the record into edit state. Pending
 * changes are posted before printing and on closing. A flag marks the time in which the fields are
 * being filled, so that filling is not mistaken for typing. Grid, model and table depend on each
 * other and are released in that order.
 */
#include "shell/ui/balance_position_editor.h"

#include "accounts/ui/list_window_parts.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "platform/db/db_error.h"
#include "platform/db/table.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"
#include "report/report_works.h"
#include "shell/balance_position_overview.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// Click focus keeps the field out of the Tab order while its text can still be selected and
// copied.
QLineEdit *nurLesen(QWidget *parent, const QString &name)
{
    auto *feld = new QLineEdit(parent);
    feld->setObjectName(name);
    feld->setReadOnly(true);
    feld->setFocusPolicy(Qt::ClickFocus);
    return feld;
}

} // namespace

TD_W1::TD_W1(QWidget *parent) : QDialog(parent), bil_(datamodule::D_B1->BIL)
{
    setObjectName(u"TD_W1"_s);
    setWindowTitle(u"Bilanzpositionen edieren"_s);
    if (!bil_.active())
        bil_.open();
    // Hiding every field first leaves just the two named below as grid columns. The others remain
    // readable through `fieldByName`, which the fields on the right rely on.
    for (int i = 0; i < bil_.fieldCount(); ++i)
        bil_.field(i).visible = false;
    for (const auto &[feld, titel] :
         {std::pair{u"Bilpos"_s, u"Nummer"_s}, std::pair{u"Text"_s, u"Bezeichnung"_s}}) {
        bil_.fieldByName(feld).visible = true;
        bil_.fieldByName(feld).setDisplayLabel(titel);
    }
    model_ = std::make_unique<ui::DataSetTableModel>(bil_);

    auto *layout = new QVBoxLayout(this);
    auto *kopf = new QHBoxLayout;
    Suche = new QLineEdit(u"100000"_s, this);
    Suche->setObjectName(u"Suche"_s);
    // The pattern also matches the empty text, so the field can be cleared before a new number is
    // typed.
    Suche->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), Suche));
    connect(Suche, &QLineEdit::textChanged, this, &TD_W1::suchen);
    kopf->addWidget(new QLabel(u"Suche"_s, this));
    kopf->addWidget(Suche);
    kopf->addStretch(1);
    layout->addLayout(kopf);

    auto *mitte = new QHBoxLayout;
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    accounts::listenraster(*DBGrid1, model_.get(), QAbstractItemView::SingleSelection);
    DBGrid1->installEventFilter(this);
    // The search does not refill the fields itself; it moves the table, and the refill comes
    // through this callback.
    accounts::zeilenVerbinden(*DBGrid1, *model_, [this] { anzeigen(); });
    mitte->addWidget(DBGrid1, 1);

    auto *felder = new QFormLayout;
    Nummer = nurLesen(this, u"Nummer"_s);
    StehtUnter = nurLesen(this, u"StehtUnter"_s);
    Standard = nurLesen(this, u"Standard"_s);
    Ebene = nurLesen(this, u"Ebene"_s);
    Detailausweis = new QCheckBox(u"Detailausweis"_s, this);
    Detailausweis->setObjectName(u"Detailausweis"_s);
    // `clicked` comes from the user alone; `setChecked` in `anzeigen` does not emit it, so filling
    // the box cannot start an edit.
    connect(Detailausweis, &QCheckBox::clicked, this,
            [this](bool an) { aendern(u"Detailausweis"_s, an); });
    Kurz = new QLineEdit(this);
    Kurz->setObjectName(u"Kurz"_s);
    // The input ends at the column's size, so a longer short name cannot be typed.
    Kurz->setMaxLength(bil_.fieldByName(u"Kurz"_s).size());
    // `textEdited` is not emitted by `setText`, so this field needs no look at the filling flag.
    connect(Kurz, &QLineEdit::textEdited, this,
            [this](const QString &text) { aendern(u"Kurz"_s, text); });
    Text = new QPlainTextEdit(this);
    Text->setObjectName(u"Text"_s);
    Text->setTabChangesFocus(true);
    // A plain text edit has no signal for user input alone, hence the flag. It has no maximum
    // length either, so the value is cut to the column's size on its way into the record.
    connect(Text, &QPlainTextEdit::textChanged, this, [this] {
        if (!anzeigend_)
            aendern(u"Text"_s, Text->toPlainText().left(bil_.fieldByName(u"Text"_s).size()));
    });
    felder->addRow(u"Nummer"_s, Nummer);
    felder->addRow(u"Übergeordnete Position"_s, StehtUnter);
    felder->addRow(u"Standardposition"_s, Standard);
    felder->addRow(u"Ebene"_s, Ebene);
    felder->addRow(QString(), Detailausweis);
    felder->addRow(u"Kurzbezeichnung"_s, Kurz);
    felder->addRow(u"Bezeichnung"_s, Text);
    mitte->addLayout(felder, 1);
    layout->addLayout(mitte, 1);

    auto *fuss = new QHBoxLayout;
    BitBtnUebersicht = accounts::knopf(this, u"BitBtnUebersicht"_s, u"Übersicht"_s);
    connect(BitBtnUebersicht, &QPushButton::clicked, this, &TD_W1::uebersicht);
    OKBtn = accounts::knopf(this, u"OKBtn"_s, u"OK"_s);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    fuss->addWidget(BitBtnUebersicht);
    fuss->addStretch(1);
    fuss->addWidget(OKBtn);
    layout->addLayout(fuss);
    resize(900, 560);

    // The start text was set before the signal was connected, so the first search is run by hand.
    // It comes last because the move fills fields that must exist by then.
    suchen(Suche->text());
}

// The grid lets go of the model before the model goes.
TD_W1::~TD_W1()
{
    // The grid is a child widget, deleted by the base class after this class's members; `model_`
    // would otherwise die while the grid still points to it. After `done` the call merely repeats.
    DBGrid1->setModel(nullptr);
}

void TD_W1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    accounts::titelInFensterfarbe(*DBGrid1, *this);
    coreui::druckerzeigen(*BitBtnUebersicht, 0);
    DBGrid1->resizeColumnToContents(0);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
}

void TD_W1::suchen(const QString &text)
{
    // `done` closes the table while the search field still exists.
    if (!bil_.active())
        return;
    try {
        // The typed digits are converted to a position number first: "3" is meant to reach 300100,
        // not the first record, which would be nearest to a plain 3. Leaving an edited record can
        // store it, so errors of that step surface here too; an `Abort` ends the move without a
        // message.
        bil_.findNearest({bilanzpositionAusSuche(text)});
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
}

void TD_W1::anzeigen()
{
    // `setPlainText` emits `textChanged` at once. Without the flag, showing a record would write
    // its own text back and leave it in edit state.
    anzeigend_ = true;
    // With an empty table the fields go blank and the check box is cleared and disabled, without
    // reading a record.
    const bool da = !bil_.isEmpty();
    const auto text = [this, da](const QString &feld) {
        return da ? bil_.fieldByName(feld).displayText() : QString();
    };
    Nummer->setText(text(u"Bilpos"_s));
    StehtUnter->setText(text(u"StehtUnter"_s));
    Standard->setText(text(u"Standard"_s));
    Ebene->setText(text(u"Ebene"_s));
    Kurz->setText(text(u"Kurz"_s));
    Text->setPlainText(text(u"Text"_s));
    Detailausweis->setChecked(da && bil_.fieldByName(u"Detailausweis"_s).asBoolean());
    // Standard 0 means no standard group and so nothing to switch.
    Detailausweis->setEnabled(da && bil_.fieldByName(u"Standard"_s).asInteger() != 0);
    anzeigend_ = false;
}

void TD_W1::aendern(const QString &feld, const QVariant &wert)
{
    if (anzeigend_ || bil_.isEmpty())
        return;
    try {
        // Just the first change after a move or a post calls `edit`; further keystrokes find the
        // record in edit state and set the value.
        if (bil_.state() == db::DataSetState::Browse)
            bil_.edit();
        bil_.fieldByName(feld).setValue(wert);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
}

// A record in browse state has nothing to post and counts as success. An `Abort` gives false
// without a message, so callers must not assume that the user has seen one.
bool TD_W1::speichern()
{
    try {
        if (bil_.state() == db::DataSetState::Edit)
            bil_.post();
        return true;
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
    return false;
}

// The positions are read from the table, so the grid stays on its position.
void TD_W1::uebersicht()
{
    // Text still being edited has to reach the table before the report reads it.
    if (!speichern())
        return;
    if (!coreui::druckvorbereiten(*BitBtnUebersicht, 0))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        report::TReportWorks rw(this);
        rw.setDestination(report::dPrinter);
        bilanzpositionenDrucken(rw, *datamodule::D_C1);
    } catch (const db::DbError &e) {
        // Override cursors stack up for the whole application, so this path must take its own off,
        // and before the message box appears.
        QGuiApplication::restoreOverrideCursor();
        ui::showError(e.message());
        return;
    }
    QGuiApplication::restoreOverrideCursor();
}

// Insert and Ctrl+Delete reach the data set, which refuses both silently.
bool TD_W1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto *taste = static_cast<QKeyEvent *>(event);
        // The modifiers must match exactly: Shift+Insert or a plain Delete goes on to the base
        // class.
        const bool neu = taste->key() == Qt::Key_Insert && taste->modifiers() == Qt::NoModifier;
        const bool weg =
            taste->key() == Qt::Key_Delete && taste->modifiers() == Qt::ControlModifier;
        if (neu || weg) {
            try {
                if (neu)
                    bil_.append();
                else
                    bil_.deleteRecord();
            } catch (const db::Abort &) {
            } catch (const db::DbError &e) {
                ui::showError(e.message());
            }
            // The attempt may have touched the data set, so the fields are filled again from
            // whatever record is now current.
            anzeigen();
            // Consumed here, the key does not reach the table view as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Only this dialog's data set is stored: a booking left unfinished in the main window stays so.
void TD_W1::done(int result)
{
    // OK, Escape and the window's close button all end in `done`, so Escape stores too. A record
    // that cannot be posted is dropped, so that the dialog can still close.
    if (!speichern())
        bil_.cancel();
    // The order matters: the view lets go of the model, the model goes, and then the table under
    // it closes.
    DBGrid1->setModel(nullptr);
    model_.reset();
    bil_.close();
    QDialog::done(result);
}

} // namespace zelto::shell
