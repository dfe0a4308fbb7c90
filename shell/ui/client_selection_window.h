// `TD_O1` "ZELTO Mandantenauswahl": the client-selection window, the program's main form.
//
// It lists the client slots and offers for the selected slot exactly the actions its status
// allows (`zeigeplaetze` applies the rules to buttons, menus and the pop-up menu). The state and
// the operations live in `ClientSelection`; this window asks for passwords and targets and shows
// the messages. Widgets carry the component names: the list `StringGrid1`, the slot-number field
// `Edit1`, the working-folder field `Edit2`, the lock button `SpeedButton1`, the release button
// `SpeedButton2`, the delete button `Button1`, the consolidation button `Konsolidierung`, the start
// button `Button5`, "Schließen" `Button6`, the pop-up menu `PopupMenu1`; the menu entries are
// named after their captions (`Mandanthinzufuegen1`, …). Opening a client lives in
// client_selection_opening.cpp, the restores in client_selection_restore.cpp, consolidation in
// client_selection_consolidation.cpp.
#pragma once

#include "platform/ui/window_messages.h"
#include "shell/client_selection.h"
#include "shell/client_session.h"

#include <QDateTime>
#include <QMainWindow>

#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;

namespace zelto::coreui {
class TD_Z4;
}

namespace zelto::shell {

class TD_A1;
class SlotListModel;

class ConversionStopWindow;

class TD_O1 : public QMainWindow, public ui::WindowMessageReceiver {
    Q_OBJECT
public:
    // What the creation asks of the program.
    enum class Ende {
        Nein,      // run
        Sofort,    // no working folder: end at once
        NachStart, // end once start-up has run through (no template client)
    };

    explicit TD_O1(const QString &programFolder, bool brennervorhanden = false,
                   QWidget *parent = nullptr);
    ~TD_O1() override;

    // The creation steps of the selection (configuration, working folder and rescue, migration,
    // template, folders), with their messages.
    Ende erzeugen(const QDateTime &jetzt = QDateTime::currentDateTime());

    ClientSelection &auswahl() { return auswahl_; }

    // Rebuilds the list and applies the rules of the selected slot's status.
    void zeigeplaetze();
    // The selected slot (1 … n).
    int ausgewaehlt() const;
    void waehle(int r);

    // Sets the status of the selected slot, writes and refreshes.
    void setzestatus(int status);
    void belegeplatz(int r, int status, const QString &kennwort, const QString &bezeichnung);
    bool kennwortabfrage(int r);

    // The drop of a dragged slot `von` on slot `nach`: a copy, or with `verschieben` a move; then
    // `nach` is selected. False when the target does not accept the drop.
    bool ablegen(int von, int nach, bool verschieben);

    // The start button's action on the selected slot: set up a new client ("Einrichten") or open
    // it ("Starten", "Ansehen"), run it until its main window closes with a code that ends the
    // loop, copy it back and back it up.
    void startenClick();
    // The consolidation button's action on the selected slot: "Konsolidierung einrichten" chooses
    // the clients of a free slot, "Konsolidierung starten" merges them and opens the result.
    void konsolidierungClick();

    // Opens the client whose working copies lie in the working folder, shows its window modally
    // and returns the close code, and whether the data module wrote everything back.
    ClientSession::Ende aufruf(const Oeffnungswerte &werte);
    // Restores slot r from the archive and opens it (code 4); the client's data are replaced only
    // when that session ends with its changes kept. An archive of old tables that cannot be
    // converted is refused like a damaged one.
    void zurueckspeichern(int r, const QString &archiv);

    // The main window of the open client while it is shown, else null.
    TD_A1 *sitzung() const { return sitzung_; }

    // Gives a main menu a solid background of the colour.
    static void SetMainMenuBGColor(QMenuBar *menu, int farbe);

    // WM_SICHERUNGSABBILD: the disc image of the slot's backups.
    void windowMessage(const ui::WindowMessage &message) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bauen();
    void formShow();
    bool navigieren(int key);
    void nummerGetippt(const QString &text);
    void meldeSchreibfehler();

    void mandanthinzufuegenClick();
    void statuszuruecksetzenClick();
    void sperrenClick();
    void freigebenClick();
    void loeschenClick();
    void kopierenOderVerschieben(bool verschieben);
    void aendernClick();
    void doppelklick();
    bool neuerMandant(int r);
    void mandantStarten(int r, int a, int code, bool ansehen, bool neu);
    void lokaleSicherungClick();
    void lokalSichernClick();
    void vomServerClick();
    void abbildErzeugenClick();
    void abbildBrennenClick();
    void sicherungsabbild(int r);
    void konsolidierungEinrichten(int s);
    // The splash window `TD_Z4` as the progress window of the copies around an opening, its
    // progress bar hidden; shown and painted at once, or hidden.
    void splash(bool zeigen);
    void konsolidierungStarten(int s);

    ClientSelection auswahl_;
    SlotListModel *model_ = nullptr;
    QTableView *liste_ = nullptr;
    QLineEdit *nummer_ = nullptr;
    QLineEdit *arbeitsverz_ = nullptr;
    QPushButton *sperren_ = nullptr;
    QPushButton *freigeben_ = nullptr;
    QPushButton *loeschen_ = nullptr;
    QPushButton *schliessen_ = nullptr;
    QPushButton *starten_ = nullptr;
    QPushButton *konsolidieren_ = nullptr;
    QAction *zurueckspeichern_ = nullptr;
    QAction *sichern_ = nullptr;
    QAction *abbildErzeugen_ = nullptr;
    QAction *abbildBrennen_ = nullptr;
    QAction *popStarten_ = nullptr;
    TD_A1 *sitzung_ = nullptr;
    std::unique_ptr<coreui::TD_Z4> splash_;
    // Shown from the first question whether to stop a running conversion until the splash window
    // hides again.
    std::unique_ptr<ConversionStopWindow> stoppFenster_;
    bool beendenNachSitzung_ = false;
    QAction *hinzufuegen_ = nullptr;
    QAction *zuruecksetzen_ = nullptr;
    QAction *kopieren_ = nullptr;
    QAction *verschieben_ = nullptr;
    QAction *aendern_ = nullptr;
    QMenu *popup_ = nullptr;
    QAction *popZuruecksetzen_ = nullptr;
    QAction *popKopieren_ = nullptr;
    QAction *popVerschieben_ = nullptr;
    QAction *popSperren_ = nullptr;
    QAction *popFreigeben_ = nullptr;
    QPoint dragStart_;
    int dragSlot_ = 0;
};

} // namespace zelto::shell
