/*
 * Builds the client-selection window around the slot list and keeps it in step with
 * ClientSelection, which holds the slots and carries out the operations. Buttons, menus, keys and
 * drags lead to handlers that typically read the selected slot, check its status again, change
 * auswahl_, report a failed write and call zeigeplaetze to bring list, buttons and menus up to
 * date. Slots count from 1 and list rows from 0, so the code adds or subtracts 1 wherever it
 * crosses between them. The constructor only builds the widgets; erzeugen loads the state and
 * belongs before the first show, because formShow announces a client rescued there.
 */
#include "shell/ui/client_selection_window.h"

#include "core/ui/about_window.h"
#include "core/ui/control_makers.h"
#include "core/ui/progress_splash_window.h"
#include "platform/ui/message_box.h"
#include "shell/ui/client_change_dialog.h"
#include "shell/ui/colours.h"
#include "shell/ui/conversion_stop_window.h"
#include "shell/ui/folder_configuration_dialog.h"
#include "shell/ui/password_dialog.h"
#include "shell/ui/slot_list_model.h"
#include "shell/ui/target_slot_dialog.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// The selected row: colour $9C9963, text colours by status (SlotListModel).
class SlotDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base class fills the option first; after that only the two highlight roles of the
    // palette are replaced, so rows that are not selected keep the look the model gives them.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // 10262883 is the decimal form of $9C9963.
        option->palette.setColor(QPalette::Highlight, farbe(10262883));
        // Asked per index, so the text colour of the selected row can follow the status of its
        // slot.
        option->palette.setColor(QPalette::HighlightedText,
                                 index.data(SlotListModel::SelectedForegroundRole).value<QColor>());
    }
};

constexpr int serverKonfiguration = 8;
// Page Up and Page Down move by this fixed number of slots, whatever number of rows the list has
// room for.
constexpr int seitenschritt = 20;
// Marks drags that start in this list. The payload is the slot number and a mode letter, "3:m" for
// moving slot 3 and "3:c" for copying it; eventFilter writes it and reads it back.
const QString slotMimeType = u"application/x-zeltov2-slot"_s;

// The menu owns the action it returns, so the pointers kept in the window's fields must not be
// deleted.
QAction *eintrag(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

} // namespace

// The fields of auswahl_ are set before bauen, which hands auswahl_ to the list model. The stop
// callback captures this; it is stored in a member and so does not outlive the window.
TD_O1::TD_O1(const QString &programFolder, bool brennervorhanden, QWidget *parent)
    : QMainWindow(parent), auswahl_(programFolder), splash_(std::make_unique<coreui::TD_Z4>())
{
    auswahl_.brennervorhanden = brennervorhanden;
    auswahl_.auswahlfenster = this;
    auswahl_.tablebridgeStopp = [this] {
        // The first call creates and shows the stop window; later calls only ask the same window,
        // so one question stays open for as long as stoppFenster_ is set.
        if (!stoppFenster_) {
            stoppFenster_ = std::make_unique<ConversionStopWindow>(this);
            stoppFenster_->show();
        }
        return stoppFenster_->gestoppt();
    };
    bauen();
}

// Defined here and not in the header because the unique_ptr members point to types that are only
// declared there; deleting them needs the full definitions included above.
TD_O1::~TD_O1() = default;

// Creates the menus, the pop-up menu, the list and the button rows, and makes most connections at
// the end. waehle and zeigeplaetze use nearly all of these widgets without a null check, so the
// list's signals may be connected only once the widgets exist.
void TD_O1::bauen()
{
    setObjectName(u"TD_O1"_s);
    setWindowTitle(u"ZELTO Mandantenauswahl"_s);

    QMenu *mandant = menuBar()->addMenu(u"&Mandant"_s);
    mandant->setObjectName(u"Mandant1"_s);
    hinzufuegen_ = eintrag(mandant, u"Mandanthinzufuegen1"_s, u"&Mandant hinzufügen"_s);
    zuruecksetzen_ = eintrag(mandant, u"Statuszuruecksetzen1"_s, u"Status &zurücksetzen"_s);
    QMenu *bearbeiten = menuBar()->addMenu(u"&Bearbeiten"_s);
    bearbeiten->setObjectName(u"Bearbeiten1"_s);
    kopieren_ = eintrag(bearbeiten, u"Mandantkopieren1"_s, u"Mandant &kopieren..."_s);
    verschieben_ = eintrag(bearbeiten, u"Mandantverschieben1"_s, u"Mandant &verschieben..."_s);
    aendern_ = eintrag(bearbeiten, u"BezPasswortaendern1"_s, u"Bez./Passwort &ändern..."_s);
    // F3 opens "&Bearbeiten" below its title.
    connect(new QShortcut(Qt::Key_F3, this), &QShortcut::activated, this, [this, bearbeiten] {
        const QRect titel = menuBar()->actionGeometry(bearbeiten->menuAction());
        bearbeiten->popup(menuBar()->mapToGlobal(titel.bottomLeft()));
    });

    QMenu *backup = menuBar()->addMenu(u"Backup && &Restore"_s);
    backup->setObjectName(u"BackupRestore1"_s);
    sichern_ = eintrag(backup, u"LokalSichern1"_s, u"Lokal &Sichern..."_s);
    connect(sichern_, &QAction::triggered, this, &TD_O1::lokalSichernClick);
    QMenu *zurueck = backup->addMenu(u"Zu&rückspeichern"_s);
    zurueck->setObjectName(u"Zurueckspeichern1"_s);
    // Keeps the submenu's own entry, so that disabling this one action closes off both kinds of
    // restore.
    zurueckspeichern_ = zurueck->menuAction();
    QAction *lokal = eintrag(zurueck, u"LokaleSicherung1"_s, u"Lokale Sicherung..."_s);
    QAction *server = eintrag(zurueck, u"vomServer1"_s, u"vom Server..."_s);
    // F2 opens "Backup && &Restore" below its title.
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this, [this, backup] {
        const QRect titel = menuBar()->actionGeometry(backup->menuAction());
        backup->popup(menuBar()->mapToGlobal(titel.bottomLeft()));
    });
    connect(lokal, &QAction::triggered, this, &TD_O1::lokaleSicherungClick);
    connect(server, &QAction::triggered, this, &TD_O1::vomServerClick);
    abbildErzeugen_ = eintrag(backup, u"CDAbbildderServerSicherungendiesesMandantenerzeugen1"_s,
                              u"CD Abbild der Server-Sicherungen dieses Mandanten erzeugen."_s);
    abbildErzeugen_->setStatusTip(u"Erzeugt ein CD-Abbild aller für diesen Mandanten\r\nbeim "
                                  "Server gespeicherten Datensicherungen."_s);
    abbildErzeugen_->setToolTip(abbildErzeugen_->statusTip());
    abbildBrennen_ = eintrag(backup, u"CDAbbildmitServerSicherungenaufMediumbrennen1"_s,
                             u"CD Abbild mit Server-Sicherungen auf Medium brennen ..."_s);
    connect(abbildErzeugen_, &QAction::triggered, this, &TD_O1::abbildErzeugenClick);
    connect(abbildBrennen_, &QAction::triggered, this, &TD_O1::abbildBrennenClick);

    QAction *konfiguration = menuBar()->addAction(u"&Konfiguration"_s);
    konfiguration->setObjectName(u"Konfiguration1"_s);
    connect(konfiguration, &QAction::triggered, this, [this] {
        // zeigeplaetze goes along as a callback, so the window can be refreshed during the
        // configuration and not only after it; the refresh is what reads server_status.
        ordnerkonfiguration(auswahl_, this, [this] { zeigeplaetze(); });
        meldeSchreibfehler();
    });

    QAction *info = menuBar()->addAction(u"Info..."_s);
    info->setObjectName(u"Info1"_s);
    connect(info, &QAction::triggered, this, [this] {
        coreui::TD_Z1 fenster(this);
        QPalette palette = fenster.palette();
        palette.setColor(QPalette::Window, farbe(auswahl_.fensterfarbe));
        fenster.setPalette(palette);
        fenster.setAutoFillBackground(true);
        fenster.exec();
    });

    popup_ = new QMenu(this);
    popup_->setObjectName(u"PopupMenu1"_s);
    popZuruecksetzen_ = eintrag(popup_, u"Statuszuruecksetzen2"_s, u"Status zurücksetzen"_s);
    popup_->addSeparator();
    popKopieren_ = eintrag(popup_, u"Kopieren1"_s, u"Kopieren"_s);
    popVerschieben_ = eintrag(popup_, u"Verschieben1"_s, u"Verschieben"_s);
    popup_->addSeparator();
    popStarten_ = eintrag(popup_, u"Starten1"_s, u"Starten"_s);
    popup_->addSeparator();
    popSperren_ = eintrag(popup_, u"Sperren1"_s, u"Sperren"_s);
    popFreigeben_ = eintrag(popup_, u"Freigeben1"_s, u"Freigeben zum Löschen"_s);

    auto *zentral = new QWidget(this);
    auto *layout = new QVBoxLayout(zentral);

    model_ = new SlotListModel(auswahl_, this);
    liste_ = new QTableView(zentral);
    liste_->setObjectName(u"StringGrid1"_s);
    liste_->setModel(model_);
    liste_->setItemDelegate(new SlotDelegate(liste_));
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->verticalHeader()->hide();
    // Makes the list emit customContextMenuRequested, which is connected below, in place of
    // handling the request itself.
    liste_->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont schrift = liste_->font();
    schrift.setPointSize(10);
    liste_->setFont(schrift);
    liste_->setColumnWidth(SlotListModel::Nummer, 64);
    liste_->setColumnWidth(SlotListModel::Status, 128);
    liste_->setColumnWidth(SlotListModel::Passwort, 80);
    liste_->horizontalHeader()->setMinimumSectionSize(64);
    liste_->horizontalHeader()->setSectionResizeMode(SlotListModel::Bezeichnung,
                                                     QHeaderView::Stretch);
    // The mouse and drag events of a scroll area arrive at its viewport, so a filter on the list
    // itself would not see them.
    liste_->viewport()->installEventFilter(this);
    liste_->viewport()->setAcceptDrops(true);
    layout->addWidget(liste_);

    auto *leiste = new QHBoxLayout;
    leiste->addWidget(new QLabel(u"Mandantennummer"_s, zentral));
    nummer_ = new QLineEdit(zentral);
    nummer_->setObjectName(u"Edit1"_s);
    // The pattern also matches the empty text, so the field can be cleared while typing. It limits
    // the characters only; nummerGetippt limits the range.
    nummer_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), nummer_));
    // The filter sees the keys before the field does, which lets Up, Down, Home and End move the
    // slot selection in place of the text cursor.
    nummer_->installEventFilter(this);
    leiste->addWidget(nummer_);
    leiste->addWidget(new QLabel(u"Arbeitsverz."_s, zentral));
    arbeitsverz_ = new QLineEdit(zentral);
    arbeitsverz_->setObjectName(u"Edit2"_s);
    arbeitsverz_->setReadOnly(true);
    leiste->addWidget(arbeitsverz_, 1);
    layout->addLayout(leiste);

    auto *unten = new QHBoxLayout;
    sperren_ = coreui::knopf(u"SpeedButton1"_s, u"Sperren"_s, zentral);
    // A click flips a checkable button by itself. zeigeplaetze therefore sets the checked state
    // from the status each time, and the click handlers end with that call.
    sperren_->setCheckable(true);
    freigeben_ = coreui::knopf(u"SpeedButton2"_s, u"Freigeben"_s, zentral);
    freigeben_->setCheckable(true);
    loeschen_ = coreui::knopf(u"Button1"_s, u"Löschen"_s, zentral);
    konsolidieren_ = coreui::knopf(u"Konsolidierung"_s, u"Konsolidierung einrichten"_s, zentral);
    starten_ = coreui::knopf(u"Button5"_s, u"Starten"_s, zentral);
    schliessen_ = coreui::knopf(u"Button6"_s, u"Schließen"_s, zentral);
    unten->addWidget(sperren_);
    unten->addWidget(freigeben_);
    unten->addWidget(loeschen_);
    unten->addStretch(1);
    unten->addWidget(konsolidieren_);
    unten->addWidget(starten_);
    unten->addWidget(schliessen_);
    layout->addLayout(unten);
    setCentralWidget(zentral);
    resize(640, 420);

    connect(hinzufuegen_, &QAction::triggered, this, &TD_O1::mandanthinzufuegenClick);
    connect(zuruecksetzen_, &QAction::triggered, this, &TD_O1::statuszuruecksetzenClick);
    // The menu bar and the pop-up menu share one handler per action, so the status checks belong
    // in the handlers and not in the connections.
    connect(popZuruecksetzen_, &QAction::triggered, this, &TD_O1::statuszuruecksetzenClick);
    connect(kopieren_, &QAction::triggered, this, [this] { kopierenOderVerschieben(false); });
    connect(popKopieren_, &QAction::triggered, this, [this] { kopierenOderVerschieben(false); });
    connect(verschieben_, &QAction::triggered, this, [this] { kopierenOderVerschieben(true); });
    connect(popVerschieben_, &QAction::triggered, this, [this] { kopierenOderVerschieben(true); });
    connect(aendern_, &QAction::triggered, this, &TD_O1::aendernClick);
    connect(sperren_, &QPushButton::clicked, this, &TD_O1::sperrenClick);
    connect(popSperren_, &QAction::triggered, this, &TD_O1::sperrenClick);
    connect(freigeben_, &QPushButton::clicked, this, &TD_O1::freigebenClick);
    connect(popFreigeben_, &QAction::triggered, this, &TD_O1::freigebenClick);
    connect(loeschen_, &QPushButton::clicked, this, &TD_O1::loeschenClick);
    connect(schliessen_, &QPushButton::clicked, this, &QWidget::close);
    connect(starten_, &QPushButton::clicked, this, &TD_O1::startenClick);
    connect(konsolidieren_, &QPushButton::clicked, this, &TD_O1::konsolidierungClick);
    connect(popStarten_, &QAction::triggered, this, &TD_O1::startenClick);
    connect(liste_, &QAbstractItemView::doubleClicked, this, &TD_O1::doppelklick);
    connect(nummer_, &QLineEdit::textEdited, this, &TD_O1::nummerGetippt);
    connect(liste_, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The row under the pointer is selected first, because the entries of the pop-up menu are
        // shown by the status of the selected slot. A click below the last row leaves the
        // selection as it is.
        const QModelIndex index = liste_->indexAt(pos);
        if (index.isValid())
            waehle(index.row() + 1);
        popup_->popup(liste_->viewport()->mapToGlobal(pos));
    });
    // Carries selections made in the list itself over to the rest of the window. The loop back
    // through waehle ends at once: waehle sets the current index only when the row differs, and
    // zeigeplaetze blocks the selection model's signals.
    connect(liste_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    waehle(current.row() + 1);
            });
}

// Colour and working folder are read after auswahl_.erzeugen has run, since that call sets up the
// state. The two faults that end the program return before the list is filled; the remaining cases
// go on to the key warning and the first zeigeplaetze.
TD_O1::Ende TD_O1::erzeugen(const QDateTime &jetzt)
{
    const StartupFault fehler = auswahl_.erzeugen(jetzt);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, farbe(auswahl_.fensterfarbe));
    setPalette(palette);
    setAutoFillBackground(true);
    SetMainMenuBGColor(menuBar(), auswahl_.fensterfarbe);
    arbeitsverz_->setText(auswahl_.tempvz);
    nummer_->setFocus();
    switch (fehler) {
    case StartupFault::None:
        break;
    case StartupFault::KeinArbeitsverzeichnis:
        ui::showError(u"Es konnte kein Temporärverzeichnis erzeugt werden!"_s);
        return Ende::Sofort;
    case StartupFault::VorlageFehlt:
        ui::showError(u"ZELTODATA.ZIP nicht gefunden. ZELTO kann nicht ausgeführt werden."_s);
        return Ende::NachStart;
    // Not fatal: the user is told where the data remain, and the selection opens as usual.
    case StartupFault::RettungFehlgeschlagen:
        ui::showError(u"Die Daten der letzten Sitzung konnten nicht als neuer Mandant "
                      "gesichert werden.\rSie bleiben im Arbeitsverzeichnis "_s +
                      auswahl_.tempvz + u" erhalten."_s);
        break;
    }
    // Reported apart from the start-up fault, so it can follow the rescue message. It does not
    // stop the start either.
    if (!auswahl_.schluesselfehler().isEmpty())
        ui::showWarning(auswahl_.schluesselfehler() +
                        u"\rKennwörter der Mandanten können nicht geprüft und nicht gespeichert "
                        "werden."_s);
    zeigeplaetze();
    return Ende::Nein;
}

// Window and Button both take the colour, so it does not matter which of the two roles the style
// draws with. Without autoFillBackground the bar need not paint its own background at all.
void TD_O1::SetMainMenuBGColor(QMenuBar *menu, int wert)
{
    QPalette palette = menu->palette();
    palette.setColor(QPalette::Window, farbe(wert));
    palette.setColor(QPalette::Button, farbe(wert));
    menu->setPalette(palette);
    menu->setAutoFillBackground(true);
}

void TD_O1::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored, and must not reset the state. A show by the program, such as the one after the
    // copy dialog, does run formShow.
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        formShow();
}

// Whenever the window is shown: no client is open; a client rescued at creation gets its slot
// and is announced; the list and buttons are refreshed.
void TD_O1::formShow()
{
    auswahl_.aktuell = 0;
    if (const std::optional<QString> bezeichnung = auswahl_.gerettetenMandantMelden()) {
        // The rescued client is taken to be in the last slot, so the selection goes to slot n
        // before the message names it.
        waehle(auswahl_.datensaetze());
        zeigeplaetze();
        ui::showInformation(u"Es wurden Daten gefunden, die bei der letzten\rSitzung nicht "
                            "übernommen wurden. Ein neuer Man-\rdant \""_s +
                            *bezeichnung + u"\"\rwurde eingerichtet."_s);
    }
    zeigeplaetze();
}

// With no current row the answer is slot 1. The upper bound matters after the table has shrunk:
// with row 4 current and only 4 slots left, 5 is cut to 4. At least one slot must exist, since the
// bounds would otherwise cross.
int TD_O1::ausgewaehlt() const
{
    const QModelIndex current = liste_->currentIndex();
    const int r = current.isValid() ? current.row() + 1 : 1;
    return qBound(1, r, auswahl_.datensaetze());
}

// Clamps r to 1 … n, moves the list there and refreshes everything that depends on the slot. The
// refresh also runs when the row stays the same, so callers need no further call to show a changed
// status.
void TD_O1::waehle(int r)
{
    r = qBound(1, r, auswahl_.datensaetze());
    const QModelIndex ziel = model_->index(r - 1, SlotListModel::Nummer);
    // Without a current index row() is -1, which differs from any slot's row, so the first
    // selection is set too.
    if (liste_->currentIndex().row() != ziel.row())
        liste_->setCurrentIndex(ziel);
    liste_->selectRow(r - 1);
    liste_->scrollTo(ziel);
    zeigeplaetze();
}

// Buttons and menus by the status of the selected slot r of n; while the folder configuration
// is open (server_status 8) the window offers nothing but the status reset.
void TD_O1::zeigeplaetze()
{
    // r is worked out before the model reloads, because the selection is put back from it
    // afterwards. If the table has shrunk from 5 slots to 4 while slot 5 was selected, r becomes
    // 4.
    const int n = auswahl_.datensaetze();
    const QModelIndex current = liste_->currentIndex();
    const int r = qBound(1, current.isValid() ? current.row() + 1 : 1, n);
    {
        // The slot table may have grown or shrunk behind the model's back; rebuild and keep the
        // selection without re-entering through currentRowChanged.
        const QSignalBlocker blocker(liste_->selectionModel());
        model_->neuladen();
        liste_->setCurrentIndex(model_->index(r - 1, 0));
        liste_->selectRow(r - 1);
    }
    // With the signals blocked the view was not told of the new selection, so it has to be
    // repainted explicitly.
    liste_->viewport()->update();
    // Only a focused field that already shows r is left alone, because setText would move the
    // cursor under the user's hands. A typed "07" is replaced by "7".
    if (!nummer_->hasFocus() || nummer_->text() != QString::number(r))
        nummer_->setText(QString::number(r));

    // mandanten is indexed by slot number; element 0 is not a slot, which is why the searches over
    // it start at begin() + 1.
    const int status = auswahl_.mandanten[r].status;
    const bool letzter = r == n;

    sperren_->setVisible(status == SlotStatus::Eingerichtet || status == SlotStatus::Gesperrt);
    sperren_->setChecked(status == SlotStatus::Gesperrt);
    sperren_->setText(status == SlotStatus::Gesperrt ? u"Gesperrt"_s : u"Sperren"_s);
    // isVisibleTo answers as if the window itself were shown. isVisible would be false during
    // erzeugen and while the window is hidden for the copy dialog, and the entry would wrongly
    // vanish.
    popSperren_->setVisible(sperren_->isVisibleTo(this));
    popSperren_->setText(status == SlotStatus::Gesperrt ? u"Sperre aufheben"_s : u"Sperren"_s);

    bool freigabe = true;
    switch (status) {
    case SlotStatus::FreiUnbenutzt:
        // For an unused slot this button removes the slot. Only the last one can go, so the
        // numbers keep no gaps, and one slot must remain: with n = 4, slot 4 shows "Löschen" and
        // slot 2 shows no button. freigebenClick applies the same condition.
        freigabe = letzter && n > 1;
        freigeben_->setText(u"Löschen"_s);
        popFreigeben_->setText(u"Löschen"_s);
        break;
    case SlotStatus::Eingerichtet:
    case SlotStatus::Konsolidierungskonf:
        freigeben_->setText(u"Freigeben"_s);
        popFreigeben_->setText(u"Freigeben zum Löschen"_s);
        break;
    case SlotStatus::FreiFreigegeben:
        freigeben_->setText(u"Freigegeben"_s);
        popFreigeben_->setText(u"Löschfreigabe aufheben"_s);
        break;
    default:
        freigabe = false;
    }
    freigeben_->setVisible(freigabe);
    freigeben_->setChecked(status == SlotStatus::FreiFreigegeben);
    popFreigeben_->setVisible(freigabe);

    // A released slot in the middle of the list gets this button only once the slots behind it are
    // gone.
    loeschen_->setVisible(status == SlotStatus::FreiFreigegeben && letzter);

    // Stays empty for a status that has nothing to start; the button and the pop-up entry are
    // hidden by that.
    QString start;
    switch (status) {
    case SlotStatus::FreiUnbenutzt:
    case SlotStatus::FreiFreigegeben:
        start = u"Einrichten"_s;
        break;
    case SlotStatus::Eingerichtet:
        start = u"Starten"_s;
        break;
    case SlotStatus::WirdBearbeitet:
    case SlotStatus::KonsolidierungOffen:
    case SlotStatus::Gesperrt:
        start = u"Ansehen"_s;
        break;
    default:
        break; // 3 and 6: no start
    }
    starten_->setText(start);
    starten_->setVisible(!start.isEmpty());
    // Consolidation: set up on a free slot while two clients are set up; started on a configured
    // consolidation slot, where the start button is hidden. Its caption names the consolidation,
    // so that beside the client's "Einrichten" it is plain which button sets up what.
    const int eingerichtete = int(std::count_if(
        auswahl_.mandanten.cbegin() + 1, auswahl_.mandanten.cend(), [](const TMandant &m) {
            // An open client counts as set up, a locked one does not. One set-up, one open and one
            // locked client make 2, so consolidation is offered; one set-up and one locked client
            // make 1, and it is not.
            return m.status == SlotStatus::Eingerichtet || m.status == SlotStatus::WirdBearbeitet;
        }));
    QString konsolidierung;
    if ((status == SlotStatus::FreiUnbenutzt || status == SlotStatus::FreiFreigegeben) &&
        eingerichtete >= 2)
        konsolidierung = u"Konsolidierung einrichten"_s;
    else if (status == SlotStatus::Konsolidierungskonf)
        konsolidierung = u"Konsolidierung starten"_s;
    konsolidieren_->setText(konsolidierung);
    konsolidieren_->setToolTip(status == SlotStatus::Konsolidierungskonf
                                   ? u"Konsolidierung starten"_s
                                   : u"Konsolidierung mehrerer Mandanten einrichten"_s);
    konsolidieren_->setVisible(!konsolidierung.isEmpty());
    popStarten_->setText(start);
    popStarten_->setVisible(!start.isEmpty());
    zurueckspeichern_->setEnabled(status == SlotStatus::Eingerichtet ||
                                  status == SlotStatus::Konsolidierungskonf);
    sichern_->setEnabled(status == SlotStatus::Eingerichtet || status == SlotStatus::Gesperrt);
    abbildErzeugen_->setEnabled(status == SlotStatus::Eingerichtet ||
                                status == SlotStatus::Gesperrt);
    // Depends on the burner alone, not on the selected slot.
    abbildBrennen_->setEnabled(auswahl_.brennervorhanden);
    schliessen_->setVisible(status != SlotStatus::Datenverarbeitung);

    const bool eingerichtet = status == SlotStatus::Eingerichtet;
    kopieren_->setEnabled(eingerichtet);
    verschieben_->setEnabled(eingerichtet);
    aendern_->setEnabled(eingerichtet);
    // No status rule changes this entry, but the configuration block below may have disabled it in
    // an earlier call, so it has to be enabled again here.
    hinzufuegen_->setEnabled(true);
    popKopieren_->setVisible(eingerichtet);
    popVerschieben_->setVisible(eingerichtet);
    // Only the pop-up entry follows the status. The entry in the menu bar stays enabled, and
    // statuszuruecksetzenClick checks the status itself.
    popZuruecksetzen_->setVisible(status == SlotStatus::WirdBearbeitet ||
                                  status == SlotStatus::Datenverarbeitung ||
                                  status == SlotStatus::KonsolidierungOffen);

    // Has to come last, because it overrides what the status rules above have just set. Once
    // server_status has another value, the next call sets these buttons by the status again.
    if (auswahl_.server_status == serverKonfiguration) {
        for (QWidget *w : {static_cast<QWidget *>(schliessen_), static_cast<QWidget *>(sperren_),
                           static_cast<QWidget *>(freigeben_), static_cast<QWidget *>(starten_),
                           static_cast<QWidget *>(konsolidieren_)})
            w->setVisible(false);
        for (QAction *a :
             {hinzufuegen_, kopieren_, verschieben_, aendern_, zurueckspeichern_, sichern_})
            a->setEnabled(false);
        for (QAction *a : popup_->actions())
            a->setVisible(false);
    }
}

// Acts on whatever slot is selected at the moment of the call. Code that must hit a particular
// slot calls auswahl_.setzestatus with its number, as kopierenOderVerschieben does.
void TD_O1::setzestatus(int status)
{
    auswahl_.setzestatus(ausgewaehlt(), status);
    meldeSchreibfehler();
    zeigeplaetze();
}

void TD_O1::belegeplatz(int r, int status, const QString &kennwort, const QString &bezeichnung)
{
    auswahl_.belegeplatz(r, status, kennwort, bezeichnung);
    meldeSchreibfehler();
    zeigeplaetze();
}

// The qualifier is needed: without it the name would find this member again and not the free
// function. On false the callers leave the slot's data and lock or release state as they were.
bool TD_O1::kennwortabfrage(int r)
{
    return shell::kennwortabfrage(auswahl_.mandanten[r], auswahl_.fensterfarbe, this);
}

// Only reports. The callers place it after their last change and then refresh in any case, so the
// list shows the state held in memory even when the file could not be written.
void TD_O1::meldeSchreibfehler()
{
    if (!auswahl_.lastWriteOk())
        ui::showError(u"Die Datei "_s + auswahl_.dezudadidodIniPfad() +
                      u" konnte nicht vollständig geschrieben werden."_s);
}

// The selection stays where it was; the new slot merely appears in the list.
void TD_O1::mandanthinzufuegenClick()
{
    auswahl_.neuerplatz();
    meldeSchreibfehler();
    zeigeplaetze();
}

void TD_O1::statuszuruecksetzenClick()
{
    const int r = ausgewaehlt();
    const int status = auswahl_.mandanten[r].status;
    // Needed because the menu entry can be chosen for a slot in any status.
    if (status != SlotStatus::WirdBearbeitet && status != SlotStatus::Datenverarbeitung &&
        status != SlotStatus::KonsolidierungOffen)
        return;
    if (kennwortabfrage(r))
        auswahl_.statuszuruecksetzen(r);
    meldeSchreibfehler();
    zeigeplaetze();
}

void TD_O1::sperrenClick()
{
    const int r = ausgewaehlt();
    const int status = auswahl_.mandanten[r].status;
    // The password is asked in both directions, for locking and for lifting the lock. A locked
    // slot returns to Eingerichtet.
    if ((status == SlotStatus::Eingerichtet || status == SlotStatus::Gesperrt) &&
        kennwortabfrage(r))
        setzestatus(status == SlotStatus::Eingerichtet ? SlotStatus::Gesperrt
                                                       : SlotStatus::Eingerichtet);
    zeigeplaetze(); // the toggle shows the status again, also after a refusal
}

// One button with three meanings: it removes an unused last slot without asking for a password,
// releases a set-up or consolidation slot for deletion, and takes a release back by returning the
// slot to Eingerichtet.
void TD_O1::freigebenClick()
{
    const int r = ausgewaehlt();
    const int status = auswahl_.mandanten[r].status;
    if (status == SlotStatus::FreiUnbenutzt) {
        if (r == auswahl_.datensaetze() && r > 1) {
            auswahl_.letztenplatzentfernen();
            meldeSchreibfehler();
        }
    } else if ((status == SlotStatus::Eingerichtet || status == SlotStatus::Konsolidierungskonf ||
                status == SlotStatus::FreiFreigegeben) &&
               kennwortabfrage(r)) {
        setzestatus(status == SlotStatus::FreiFreigegeben ? SlotStatus::Eingerichtet
                                                          : SlotStatus::FreiFreigegeben);
    }
    // Also runs when nothing was changed, because the click has already flipped the button and its
    // checked state must match the status again.
    zeigeplaetze();
}

void TD_O1::loeschenClick()
{
    const int r = ausgewaehlt();
    if (auswahl_.mandanten[r].status == SlotStatus::FreiFreigegeben &&
        r == auswahl_.datensaetze() && kennwortabfrage(r)) {
        // Removes the end of the table, which is the selected slot only because r was compared
        // with datensaetze above. The refresh then moves the selection to the new last slot.
        auswahl_.letztenplatzentfernen();
        meldeSchreibfehler();
    }
    zeigeplaetze();
}

// Steps: the source shows status 3 while the target is chosen (a free slot is added first when
// there is none), the window hides meanwhile; then the source is set up again and, with a target,
// the copy or move runs.
void TD_O1::kopierenOderVerschieben(bool verschieben)
{
    const int r = ausgewaehlt();
    if (auswahl_.mandanten[r].status != SlotStatus::Eingerichtet)
        return;
    // Takes the source out of Eingerichtet while the dialog is open, so the paths from here on
    // have to set it back.
    setzestatus(SlotStatus::Datenverarbeitung);
    const auto frei = [](const TMandant &m) {
        return m.status == SlotStatus::FreiUnbenutzt || m.status == SlotStatus::FreiFreigegeben;
    };
    // Gives the dialog at least one slot to offer. Nothing in this method takes the added slot
    // away again if no target is chosen.
    if (std::none_of(auswahl_.mandanten.begin() + 1, auswahl_.mandanten.end(), frei))
        auswahl_.neuerplatz();

    TD_O2 dialog(auswahl_, this);
    // The dialog takes the window's place on the screen, so the position is read before the window
    // hides.
    dialog.move(pos());
    hide();
    dialog.exec();
    // Names slot r outright and does not rely on the selection. It stands before show, because
    // showing runs formShow and with it a refresh that reads the status, and before the copy or
    // move, which thus starts from a source in Eingerichtet.
    auswahl_.setzestatus(r, SlotStatus::Eingerichtet);
    show();
    // Without a target nothing is copied or moved, and the source is simply set up as before.
    if (const std::optional<int> ziel = dialog.ziel()) {
        if (verschieben)
            auswahl_.mandantverschieben(r, *ziel);
        else
            auswahl_.mandantkopieren(r, *ziel);
    }
    meldeSchreibfehler();
    zeigeplaetze();
}

void TD_O1::aendernClick()
{
    const int r = ausgewaehlt();
    if (auswahl_.mandanten[r].status != SlotStatus::Eingerichtet)
        return;
    // The slot counts as being processed while password and dialog are open. Each way out sets
    // Eingerichtet again: refusal and cancel through setzestatus, acceptance through belegeplatz,
    // which writes status, password and name together.
    setzestatus(SlotStatus::Datenverarbeitung);
    if (!kennwortabfrage(r)) {
        setzestatus(SlotStatus::Eingerichtet);
        return;
    }
    const TMandant &m = auswahl_.mandanten[r];
    TD_O6 dialog(m.bezeichnung, m.pw, auswahl_.fensterfarbe, this);
    if (dialog.exec() == QDialog::Accepted)
        belegeplatz(r, SlotStatus::Eingerichtet, dialog.kennwort(), dialog.bezeichnung());
    else
        setzestatus(SlotStatus::Eingerichtet);
}

bool TD_O1::ablegen(int von, int nach, bool verschieben)
{
    // The drop handler has asked the same question already; repeating it here gives direct callers
    // the same rule and the false result.
    if (!auswahl_.kopierbar(von, nach))
        return false;
    if (verschieben)
        auswahl_.mandantverschieben(von, nach);
    else
        auswahl_.mandantkopieren(von, nach);
    meldeSchreibfehler();
    waehle(nach);
    return true;
}

// Connected to textEdited, which setText does not emit, so writing the field here does not call
// the method again. With 12 slots "15" selects slot 12 and "0" slot 1. Empty text, or a number too
// large for int, changes nothing.
void TD_O1::nummerGetippt(const QString &text)
{
    bool zahl = false;
    const int wert = text.toInt(&zahl);
    if (!zahl)
        return;
    const int r = qBound(1, wert, auswahl_.datensaetze());
    waehle(r);
    nummer_->setText(QString::number(r));
}

// Returns true when the key was used, which tells both callers to stop its further handling. Steps
// stop at the ends: with 30 slots and slot 15 selected, Page Down gives 30 and not 35, Page Up
// gives 1.
bool TD_O1::navigieren(int key)
{
    const int n = auswahl_.datensaetze();
    const int r = ausgewaehlt();
    switch (key) {
    case Qt::Key_Up:
        waehle(qMax(1, r - 1));
        return true;
    case Qt::Key_Down:
        waehle(qMin(n, r + 1));
        return true;
    case Qt::Key_Home:
        waehle(1);
        return true;
    case Qt::Key_End:
        waehle(n);
        return true;
    case Qt::Key_PageUp:
        waehle(qMax(1, r - seitenschritt));
        return true;
    case Qt::Key_PageDown:
        waehle(qMin(n, r + seitenschritt));
        return true;
    default:
        return false;
    }
}

void TD_O1::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // With the focus in the list its own key handling moves the row, and currentRowChanged brings
    // the window along; moving here as well could count a key twice.
    if (!liste_->hasFocus() && navigieren(event->key()))
        return;
    QMainWindow::keyPressEvent(event);
}

// The slot-number field: Escape closes, the navigation keys move the selection. The list's
// viewport: a press refreshes and may start a drag (Ctrl: move, Shift: copy) of a slot in status
// 1, 5 or 6 after 10 pixels; a free slot other than the dragged one accepts the drop.
bool TD_O1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == nummer_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        // False for digits and editing keys, so these still reach the field.
        return navigieren(key->key());
    }
    if (watched != liste_->viewport())
        return QMainWindow::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *maus = static_cast<QMouseEvent *>(event);
        // The press is not consumed: it goes on to the list, which selects the row as usual.
        zeigeplaetze();
        const QModelIndex index = liste_->indexAt(maus->position().toPoint());
        // Only notes a candidate; the drag begins in MouseMove. 0 means none, as after a press
        // with another button or below the last row.
        dragSlot_ = maus->button() == Qt::LeftButton && index.isValid() ? index.row() + 1 : 0;
        dragStart_ = maus->position().toPoint();
        break;
    }
    case QEvent::MouseMove: {
        auto *maus = static_cast<QMouseEvent *>(event);
        const Qt::KeyboardModifiers tasten = maus->modifiers();
        // The distance is the sum of both axes: 6 pixels across and 4 down make 10 and start the
        // drag, 5 and 4 do not. Without Ctrl or Shift the movement is left to the list.
        if (dragSlot_ < 1 || !(maus->buttons() & Qt::LeftButton) ||
            !(tasten & (Qt::ControlModifier | Qt::ShiftModifier)) ||
            (maus->position().toPoint() - dragStart_).manhattanLength() < 10)
            break;
        const int status = auswahl_.mandanten[dragSlot_].status;
        if (status != SlotStatus::Eingerichtet && status != SlotStatus::Gesperrt &&
            status != SlotStatus::Konsolidierungskonf)
            break;
        // With both keys held, Ctrl wins and the slot is moved.
        const bool verschieben = tasten & Qt::ControlModifier;
        auto *daten = new QMimeData;
        daten->setData(slotMimeType, QByteArray::number(dragSlot_) + (verschieben ? ":m" : ":c"));
        auto *drag = new QDrag(this);
        // The drag object takes ownership of the data.
        drag->setMimeData(daten);
        // Cleared before exec, which runs an event loop of its own in which the drop arrives; a
        // further mouse move must not start a second drag from the same press.
        dragSlot_ = 0;
        // The result is not needed, because the copy or move itself is done by the Drop branch
        // below.
        drag->exec(verschieben ? Qt::MoveAction : Qt::CopyAction);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // The enter and move events are derived from QDropEvent, so one cast serves all three.
        auto *drop = static_cast<QDropEvent *>(event);
        const QList<QByteArray> teile = drop->mimeData()->data(slotMimeType).split(':');
        const QModelIndex index = liste_->indexAt(drop->position().toPoint());
        // Drags from elsewhere lack this format; their data are empty and do not split into two
        // parts, so von becomes 0 and the drag is refused on entry.
        const int von = teile.size() == 2 ? teile[0].toInt() : 0;
        const int nach = index.isValid() ? index.row() + 1 : 0;
        // On entry only the source counts. Qt sends no move events after a refused entry, so
        // judging the first row touched would block a drag that merely enters over an occupied
        // slot. Moves and the drop then check the actual target.
        const bool annehmen =
            event->type() == QEvent::DragEnter ? von > 0 : auswahl_.kopierbar(von, nach);
        if (!annehmen) {
            // True is returned for a refusal too, so the table's own drag handling cannot change
            // the answer.
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            waehle(von);
            // ablegen selects the target afterwards, so the source chosen just before is only the
            // selection during the operation.
            ablegen(von, nach, teile[1] == "m");
        }
        return true;
    }
    default:
        break;
    }
    // Reached after a press or a movement that starts no drag; the base filter lets the event
    // through, and the list handles it normally.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace zelto::shell
