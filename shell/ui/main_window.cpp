// Creation, show and close of the main window, its close codes and its window messages.

#include "shell/ui/main_window.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/dates.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/print_button.h"
#include "core/ui/warnung.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/table.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"
#include "shell/close_codes.h"
#include "shell/ui/calculator.h"
#include "shell/ui/colours.h"
#include "shell/ui/journal_cell_delegate.h"
#include "shell/ui/legal_form_dialog.h"
#include "shell/ui/list_and_reorganisation_menus.h"
#include "vat/elster/eric_folders.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QMenuBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// 1 / 1.95583: the euro in marks.
constexpr double euroFaktor = 0.5112918811962185;

} // namespace

// Creation:
//   1. the folder of the filing library; no flags, no kept entry currency, the optional columns
//      at their design positions;
//   2. the widgets; the grid over `J` of the open journal module; the items of the stored booking
//      macros;
//   3. the design-time `Tag`: gross and VAT columns.
TD_A1::TD_A1(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_A1"_s);
    // Step 1.
    elster::elsterordner = elster::elsterordnerVorgabe();
    QDir().mkpath(elster::elsterordner);
    elster::ericzipordner = elster::elsterordner;
    elster::ericzipname = QString::fromUtf16(elster::ericArchivname);
    if (datamodule::D_C1)
        datamodule::D_C1->nocopy = false;
    // Step 2.
    bauen();
    makromenueAufbauen();
    // Step 3.
    coreui::setFormTag(*this, TagBrutto | TagUSt);
    setTagBits(TagBrutto | TagUSt);
    datamodule::setJournalMainWindow(&hauptfenster_);
    datamodule::setJournalEntryControls(&eingabe_);
}

TD_A1::~TD_A1()
{
    closeisinprocess = true;
    if (datamodule::D_B1 && journalBeobachter_ >= 0) {
        datamodule::D_B1->J.removeObserver(journalBeobachter_);
        datamodule::D_B1->J.onNewRecord = neueZeileRegel_;
    }
    if (datamodule::journalMainWindow() == &hauptfenster_)
        datamodule::setJournalMainWindow(nullptr);
    if (datamodule::journalEntryControls() == &eingabe_)
        datamodule::setJournalEntryControls(nullptr);
    // The grid lets go of the data set model before it goes.
    if (DBGrid1)
        DBGrid1->setModel(nullptr);
}

void TD_A1::bauen()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    eigenePunkte();
    baueMenue();
    layout->setMenuBar(menu_);

    bauePanels();
    baueWerkzeuge();
    layout->addWidget(Panel1);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    DBGrid1->horizontalHeader()->setSectionsMovable(false);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setEditTriggers(zellbearbeitung);
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->setWordWrap(false);
    // A selected cell in the colours of an active title bar.
    QPalette palette = DBGrid1->palette();
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    DBGrid1->setPalette(palette);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel2);

    datenModel_ = std::make_unique<ui::DataSetTableModel>(datamodule::D_B1->J);
    gridModel_ = new JournalGridModel(*datenModel_, this);
    gridModel_->setZeilensperren([](int zaehler) {
        try {
            return datamodule::D_C1 ? int(datamodule::D_C1->checkreadonly(zaehler)) : 0;
        } catch (const std::exception &) {
            return 0;
        }
    });
    DBGrid1->setModel(gridModel_);
    delegate_ = new JournalCellDelegate(*this);
    DBGrid1->setItemDelegate(delegate_);
    DBGrid1->installEventFilter(this);
    bauePopup();
    rechner_ = new TD_R1(this);
    // A resize of the window reaches the grid: the comment column takes the new width.
    DBGrid1->viewport()->installEventFilter(this);

    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &aktuell, const QModelIndex &vorher) {
                if (gridSync_)
                    return;
                if (aktuell.isValid() && aktuell.row() != vorher.row()) {
                    const int zeile = aktuell.row();
                    const int spalte = aktuell.column();
                    gridSync_ = true;
                    const auto wechseln = [this](int ziel) {
                        try {
                            datenModel_->setCurrentRow(ziel);
                        } catch (const db::DbError &e) {
                            ui::showError(e.message());
                        } catch (const db::Abort &) {
                            // Refused silently by the rules of the row; the data set stays.
                        }
                    };
                    wechseln(zeile);
                    // Leaving a new row the user gave up reads the rows again, which takes the
                    // grid's current cell and may leave the journal at its end: both go to the
                    // row chosen (the rows before the new one keep their places).
                    if (!DBGrid1->currentIndex().isValid()) {
                        if (datenModel_->currentRow() != zeile && zeile < datenModel_->rowCount())
                            wechseln(zeile);
                        if (datenModel_->currentRow() >= 0)
                            DBGrid1->setCurrentIndex(
                                gridModel_->index(datenModel_->currentRow(), spalte));
                    }
                    gridSync_ = false;
                    if (aktuell.row() != letzteZeile_) {
                        letzteZeile_ = aktuell.row();
                        zeileGewechselt();
                    }
                }
                if (aktuell.column() != letzteSpalte_) {
                    const int alt = letzteSpalte_;
                    letzteSpalte_ = aktuell.column();
                    DBGrid1ColExit(alt);
                    DBGrid1ColEnter();
                }
            });
    connect(datenModel_.get(), &ui::DataSetTableModel::currentRowChanged, this, [this](int row) {
        if (gridSync_ || row < 0)
            return;
        gridSync_ = true;
        // After a reset of the rows the grid has no current cell: the column stays the one the
        // user was in.
        int spalte = DBGrid1->currentIndex().column();
        if (spalte < 0)
            spalte = std::clamp(letzteSpalte_, 0, std::max(0, gridModel_->columnCount() - 1));
        DBGrid1->setCurrentIndex(gridModel_->index(row, spalte));
        gridSync_ = false;
        if (row != letzteZeile_) {
            letzteZeile_ = row;
            zeileGewechselt();
        }
    });
    // Rows read again (a new row given up, a refresh) leave the grid without a current cell: it
    // goes back to the journal's row, in the column the user was in, so that the keys keep
    // working there.
    connect(gridModel_, &QAbstractItemModel::modelReset, this, [this] {
        const int zeile = datenModel_->currentRow();
        if (gridSync_ || DBGrid1->currentIndex().isValid() || zeile < 0 ||
            gridModel_->columnCount() == 0)
            return;
        gridSync_ = true;
        const int spalte = std::clamp(letzteSpalte_, 0, gridModel_->columnCount() - 1);
        DBGrid1->setCurrentIndex(gridModel_->index(zeile, spalte));
        gridSync_ = false;
    });
    connect(datenModel_.get(), &ui::DataSetTableModel::editFailed, this,
            [this](const QString &message) {
                eingabeAbgelehnt_ = true;
                ui::showError(message);
            });
    journalBeobachter_ = datamodule::D_B1->J.addObserver(
        [this](db::DataSetChange aenderung) { journalGeaendert(int(aenderung)); });
    // What the window proposes for a new row runs inside the row's defaults, so that a row left
    // untouched is still given up and not stored.
    neueZeileRegel_ = datamodule::D_B1->J.onNewRecord;
    datamodule::D_B1->J.onNewRecord = [this](db::DataSet &zeile) {
        if (neueZeileRegel_)
            neueZeileRegel_(zeile);
        restbetragVorschlagen(zeile);
    };
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(9000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    resize(1024, 700);
}

// Show:
//   1. shown again from the account sheet: nothing more;
//   2. view-only: the warning; otherwise an old or missing legal-form code is settled;
//   3. the user's colours;
//   4. the printer of print kind 0 (general) selected right after the window is drawn; the
//      option to ask before printing;
//   5. the euro seeded into a client that only knows its first system currency;
//   6. the two currency choices;
//   7. the menus shaped by the client (view-only: the save items disabled; a consolidation run:
//      the items that would change the merged clients hidden);
//   8. the columns; the grid on the last row; a new row appended once the grid has settled;
//   9. the auto-save timer from the stored interval.
void TD_A1::FormShow()
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    // Step 1.
    if (von_d_k1) {
        von_d_k1 = false;
        return;
    }
    // Step 2.
    if (condition == codeAnsehen) {
        auto *warnung = new coreui::Twarnung(this);
        warnung->setAttribute(Qt::WA_DeleteOnClose);
        warnung->zeigen(*this, u"Dieser Mandant ist gesperrt.\nSeine Daten können\ndeshalb nur "
                               u"angesehen werden.\nÄnderungen gehen\nbeim Schließen\nverloren!"_s);
    } else {
        const int gsform = c1.getgsform();
        if (gsform < 100) {
            if (gsform == 4) {
                c1.setgsform(400);
            } else if (c1.isEA()) {
                c1.setgsform(104);
            } else {
                Tgsformform dialog(this);
                dialog.alt = gsform;
                coreui::sset(dialog);
                dialog.exec();
                coreui::sstore(dialog);
                c1.setgsform(dialog.neu);
            }
        }
    }
    // Step 3.
    farbenLaden();
    // Step 4. Asking the print system for its printers takes a noticeable part of an opening;
    // it follows once the window is drawn, before any input reaches it.
    QTimer::singleShot(0, this, [] { coreui::druckerwaehlen(0); });
    PromptvordemDruck = c1.getpromptvordemdruck();
    // Step 5.
    euroEinsetzen();
    // Step 6.
    waehrungenFuellen();
    // Step 7.
    menueFormen();
    // Step 8.
    layout()->activate();
    spaltenaufbauen(false);
    DBGrid1->setFocus();
    try {
        datamodule::D_B1->J.last();
    } catch (const db::DbError &) {
        // An empty or unreadable journal: the new row follows.
    }
    ui::postWindowMessage(this, WM_NEUEBUCHUNG);
    // Step 9.
    autosaveStarten();
}

// The window colour, also behind the grid's titles and the menu, and the colours of the grid.
void TD_A1::farbenLaden()
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    coreui::applyFensterfarbe(*this);
    Schriftfarbe = c1.getschriftfarbe(124);
    Schriftfarbe2 = c1.getschriftfarbe(123);
    Schrift_nichtaenderbar = c1.getschriftfarbe(125);
    Schrift_nichtaenderbar2 = c1.getschriftfarbe(126);
    JournalGridModel::Farben farben;
    farben.fenster = palette().color(QPalette::Window);
    farben.journal = farbe(c1.journalhintergrund);
    farben.schrift = farbe(Schriftfarbe);
    farben.schrift2 = farbe(Schriftfarbe2);
    farben.nichtaenderbar = farbe(Schrift_nichtaenderbar);
    farben.nichtaenderbar2 = farbe(Schrift_nichtaenderbar2);
    gridModel_->setFarben(farben);
    for (QWidget *teil :
         {static_cast<QWidget *>(DBGrid1->horizontalHeader()), static_cast<QWidget *>(menu_)}) {
        QPalette p = teil->palette();
        p.setColor(QPalette::Button, palette().color(QPalette::Window));
        p.setColor(QPalette::Window, palette().color(QPalette::Window));
        teil->setPalette(p);
    }
    DBGrid1->viewport()->update();
}

// A client that holds only the mark as its system currency gets the euro from 1 January 2002 and
// shows the system currencies; it is then saved and opened again (unless it is only viewed), so
// that every amount is read with the new table. A client kept in euros from the start is left
// alone. Any failure leaves the client as it was.
void TD_A1::euroEinsetzen()
{
    try {
        db::Table syswaehrung(datamodule::D_C1->books(), u"EMD"_s);
        syswaehrung.setFilter(u"Art=3"_s);
        syswaehrung.setFiltered(true);
        syswaehrung.open();
        if (syswaehrung.recordCount() == 1 &&
            syswaehrung.fieldByName(u"texta"_s).asString() == u"DM"_s) {
            syswaehrung.append();
            syswaehrung.fieldByName(u"Art"_s).setAsInteger(3);
            syswaehrung.fieldByName(u"ab"_s).setAsDate(routines::sicheresdatum(2002, 1, 1));
            syswaehrung.fieldByName(u"texta"_s).setAsString(u"EUR"_s);
            syswaehrung.fieldByName(u"werta"_s).setAsFloat(euroFaktor);
            syswaehrung.fieldByName(u"descr"_s).setAsString(u"Systemwaehrung"_s);
            syswaehrung.post();
            // Once the window stands, as from the menu.
            schliessenAngefordert_ = condition != codeAnsehen;
            QTimer::singleShot(0, this, [this] { systemwaehrungBearbeiten(*this); });
        }
        syswaehrung.close();
    } catch (const std::exception &) {
        // The seed is a convenience; the client opens without it.
    }
}

void TD_A1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (gezeigt_ && !von_d_k1)
        return;
    gezeigt_ = true;
    FormShow();
    // A client created just now is saved and opened again at once.
    if (datamodule::D_C1 && datamodule::D_C1->neu && !schliessenAngefordert_) {
        schliessenAngefordert_ = true;
        QTimer::singleShot(0, this, [this] { windowMessage({WM_SOFORTNEUSTART, 0, 0}); });
    }
}

void TD_A1::beenden(int code)
{
    condition = code;
    close();
}

// View-only openings discard without asking; otherwise No keeps the changes as "Beenden und
// speichern" would.
void TD_A1::abbrechenOhneSpeichern()
{
    if (condition != codeAnsehen) {
        if (!ui::confirm(u"Wollen Sie die Änderungen in dieser Sitzung wirklich verwerfen?"_s)) {
            beenden(codeNormal);
            return;
        }
        condition = codeAnsehen;
    }
    if (datamodule::D_C1)
        datamodule::D_C1->nocopy = true;
    close();
}

// `FormCloseQuery` and `FormClose`: the close code is normalised, an unfinished compound booking
// is removed, the open row is let go, the option to ask before printing and the column widths are
// stored.
void TD_A1::done(int result)
{
    if (!closeisinprocess) {
        if (!offeneZeileVerwerfen())
            return;
        if (condition == 4)
            condition = codeNormal;
        else if (condition == 3)
            condition = codeNeustart;
        FormClose();
    }
    QDialog::done(result);
}

// The values the program puts into a new row (dates, accounts of the last booking) are no work of
// the user's; what was typed into the grid is.
bool TD_A1::zeileInArbeit() const
{
    if (!datamodule::D_B1)
        return false;
    const db::Table &J = datamodule::D_B1->J;
    const bool offen = J.state() == db::DataSetState::Insert || J.state() == db::DataSetState::Edit;
    return offen && J.modified() && gridModel_->eingegeben();
}

bool TD_A1::offeneZeileVerwerfen()
{
    if (condition == codeAnsehen || !zeileInArbeit())
        return true;
    if (ui::confirm(u"Die Buchung in der Eingabezeile ist noch nicht gespeichert. Wollen Sie sie "
                    u"verwerfen?"_s,
                    ui::Button::No)) {
        zeileVerworfen_ = true;
        return true;
    }
    DBGrid1->setFocus();
    return false;
}

void TD_A1::FormClose()
{
    // An unfinished compound booking goes with its postings.
    if (datamodule::D_B1) {
        try {
            datamodule::D_B1->sbaufraeumen();
        } catch (const std::exception &) {
            // The module has reset the booking state; the rows are dealt with by the next check.
        }
    }
    // The windows of the subsystems that close with this one (assets, loans).
    coreui::runClosingHooks();
    if (datamodule::D_C1) {
        try {
            datamodule::D_C1->setpromptvordemdruck(PromptvordemDruck);
            spaltenbreitenspeichern();
        } catch (const std::exception &) {
            // Settings that cannot be written must not keep the client from closing.
        }
    }
    closeisinprocess = true;
    // An unposted new row is dropped: a row is stored only when the user leaves it. So is the
    // change of a stored row that the user chose to discard.
    const db::DataSetState zustand =
        datamodule::D_B1 ? datamodule::D_B1->J.state() : db::DataSetState::Inactive;
    if (zustand == db::DataSetState::Insert ||
        (zustand == db::DataSetState::Edit && zeileVerworfen_)) {
        try {
            datamodule::D_B1->J.cancel();
        } catch (const std::exception &) {
        }
    }
}

void TD_A1::WMNeueBuchung()
{
    anhaengen();
    const int erste = ersteEditierbareSpalte();
    if (erste >= 0)
        gridAufSpalte(erste);
}

// Appends a row (its defaults come from the journal module) unless one is being entered.
void TD_A1::anhaengen()
{
    db::Table &J = datamodule::D_B1->J;
    if (closeisinprocess || !J.active() || J.state() == db::DataSetState::Insert)
        return;
    try {
        J.append();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
    gridModel_->setNeueZeile(J.fieldByName(u"Zaehler"_s).asInteger());
}

void TD_A1::windowMessage(const ui::WindowMessage &message)
{
    if (closeisinprocess && message.id != WM_SOFORTNEUSTART)
        return;
    switch (message.id) {
    case datamodule::WM_BUCHUNGSKONTO:
        WMBuchungskonto(int(message.wParam));
        break;
    case WM_SPALTENSPERREN:
        WMSpaltenSperren(int(message.wParam), int(message.lParam));
        break;
    case WM_SPALTEUEBERSPRINGEN:
        spalteUeberspringen();
        break;
    case WM_NAECHSTESPALTE:
        naechsteSpalte();
        break;
    case WM_NEUEBUCHUNG:
        WMNeueBuchung();
        break;
    case WM_FOKUSZURUECK:
        WMFokusZurueck();
        break;
    case WM_SOFORTNEUSTART:
        beenden(codeNeustart);
        break;
    case datamodule::WM_USTZURUECKSETZEN:
        beenden(codeUStZuruecksetzen);
        break;
    case WM_RECHNERERGEBNIS:
        WMRechnerergebnis();
        break;
    case datamodule::WM_KONTOWAHL:
        WMKontowahl(int(message.wParam), message.lParam == datamodule::kontowahlNurNeueZeile);
        break;
    case datamodule::WM_NEUSTARTEN:
        WMNeustarten();
        break;
    case WM_MAKROABRUFEN:
        makroAbrufen(int(message.wParam));
        break;
    case WM_SPEICHERNNEUSTART:
        speichernUndNeuStarten();
        break;
    case WM_UMSTELLUNGNEUSTART:
        Timer1->stop();
        speichernUndNeuStarten();
        break;
    default:
        coreui::dispatchMessage(*this, message);
        break;
    }
}

int TD_A1::markierterZaehler()
{
    const QModelIndex aktuell = DBGrid1->currentIndex();
    const int z = gridModel_->column(JournalGridModel::Zaehler);
    if (!aktuell.isValid() || z < 0)
        return 0;
    return gridModel_->index(aktuell.row(), z).data(ui::DataSetTableModel::rawValueRole).toInt();
}

// "Gehe zu" of the account sheet: the journal moves to the booking and the window comes to the
// front. `von_d_k1` makes a show that this causes skip the show handling; a window that is
// already shown gets no show, so the flag is not left set for a later one.
bool TD_A1::geheZuBuchung(int zaehler)
{
    db::Table &J = datamodule::D_B1->J;
    try {
        if (!J.active() || !J.findKey({zaehler}))
            return false;
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return false;
    } catch (const db::Abort &) {
        return false;
    }
    zeileBehalten_ = zaehler;
    von_d_k1 = true;
    show();
    von_d_k1 = false;
    raise();
    activateWindow();
    return true;
}

int TD_A1::angezeigteZeilen()
{
    return gridModel_->rowCount();
}

} // namespace zelto::shell
