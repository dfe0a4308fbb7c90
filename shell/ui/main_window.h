// `TD_A1`: the main window of an open client, with the journal entry grid `DBGrid1` over the
// journal data set `J` of `TD_B1`.
//
// The client-selection window creates it once both data modules are open, sets `condition` (the
// opening code), restores its geometry and `Tag` (column choice and reversal lock), shows it
// modally and reads the close code afterwards. The booking rules stay with the data modules: the
// grid appends, edits and posts rows of `J` and its events do the rest.
//
// Components: the grid `DBGrid1`; the column toggles `SpeedButton1` "Netto", `SpeedButton2`
// "Brutto", `SpeedButton3` "USt", `SpeedButton4` "Erf."; the reversal lock `SpeedButton5`; the
// display currency `ComboBox3`, the entry currency `ComboBox4` and the one-amount list `ListBox1`;
// the compound-booking panel `Splitwindow` with `Label3`, `SDBetrag` and `SDExt`; the menu items
// `Beendenundspeichern1`, `Speichernundneustarten1`, `Abbrechenohnezuspeichern1`. The data module
// reaches the window through `datamodule::JournalMainWindow` and
// `datamodule::JournalEntryControls`.
//
// The class is split by topic: main_window.cpp (creation, show, close codes, messages),
// main_window_columns.cpp (column layout and widths), main_window_keys.cpp (cursor movement and
// typed keys), main_window_accounts.cpp (account automatic and column locks),
// main_window_currencies.cpp (the two currency choices), main_window_panel.cpp (compound-booking
// panel and reversal lock), main_window_account_windows.cpp (what the account picker, the
// standard chart and the account sheet take from the window and hand back to it),
// main_window_macros.cpp (booking macros, text macros of the comment cell),
// main_window_autosave.cpp (saving and restarting, the auto-save timer),
// main_window_entry_guard.cpp (what keeps the grid from changing a booking the user did not mean
// to change: stored rows change only on request, the input row after other windows, the popup on
// the row under the mouse, Escape, accounts left over from a dropped row, the account names).
#pragma once

#include "core/datamodule/journal_entry_controls.h"
#include "core/datamodule/journal_windows.h"
#include "platform/ui/window_messages.h"
#include "shell/text_macros.h"
#include "shell/ui/journal_grid_model.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QHash>
#include <QLatin1StringView>
#include <QList>
#include <QPointer>

#include <functional>

#include <memory>

class QAction;
class QContextMenuEvent;
class QMenu;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QTableView;
class QTimer;

namespace zelto::db {
class DataSet;
}

namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::coreui {
class OpenItemChoice;
}

namespace zelto::shell {

class JournalCellDelegate;
class TD_R1;

class TD_A1 : public QDialog, public ui::WindowMessageReceiver {
    Q_OBJECT
public:
    // Messages of this window (numbers relative to `ui::WM_USER`).
    static constexpr int WM_SPALTENSPERREN = ui::WM_USER + 300;
    static constexpr int WM_SPALTEUEBERSPRINGEN = ui::WM_USER + 301;
    static constexpr int WM_NEUEBUCHUNG = ui::WM_USER + 302;
    static constexpr int WM_SOFORTNEUSTART = ui::WM_USER + 304;
    static constexpr int WM_MAKROABRUFEN = ui::WM_USER + 1;
    static constexpr int WM_SPEICHERNNEUSTART = ui::WM_USER + 601;
    static constexpr int WM_UMSTELLUNGNEUSTART = ui::WM_USER + 704;
    static constexpr int WM_NAECHSTESPALTE = ui::WM_USER + 102;
    static constexpr int WM_RECHNERERGEBNIS = ui::WM_USER + 4;
    static constexpr int WM_FOKUSZURUECK = ui::WM_USER + 305;
    // Bits of the window's `Tag`.
    static constexpr int TagNetto = 1;
    static constexpr int TagBrutto = 2;
    static constexpr int TagUSt = 4;
    static constexpr int TagErf = 8;
    static constexpr int TagSmartstorno = 64;

    // `FormCreate`, on the open client's data modules.
    explicit TD_A1(QWidget *parent = nullptr);
    ~TD_A1() override;

    // Opening mode on entry, close code on exit.
    int condition = 0;
    bool fs = false;
    bool von_d_k1 = false;
    double Ewaehrungsfaktor = 1;
    QString EWaehrung;
    double AWaehrungsfaktor = 1;
    QString AWaehrung;
    bool anlagenverwaltungaktiv = false;
    bool neustarten = false;
    bool PromptvordemDruck = false;

    // Sets the close code and closes the window.
    void beenden(int code);
    // The entry and display currencies filled again after the currencies changed; the entry
    // currency chosen stays when it is still there, else the one valid today.
    void waehrungenNeuFuellen();
    // The window has decided to close (a restart at show, a close code set) and is on its way.
    bool schliesstSich() const { return closeisinprocess || schliessenAngefordert_; }

    // The column buttons and the lock from the `Tag` bits, and back.
    void setTagBits(int tag);
    int tagBits() const;

    // Column layout; with `reload` the journal is opened again on the remembered row.
    void spaltenaufbauen(bool reload);
    void spaltenbreitenspeichern();

    // What the journal data module asks of the window.
    void setBelegSpaltenEditierbar(bool editierbar);
    int markierterZaehler();
    int angezeigteZeilen();
    // Grid columns 1 document date, 2 document number, 3 debit, 4 credit account.
    void setSpalteEditierbar(int spalte, bool editierbar);
    bool spalteEditierbar(int spalte);
    bool smartstornoGesperrt();
    void setSammelbuchungSichtbar(bool sichtbar);
    bool sammelbuchungSichtbar();
    // The running difference of a compound booking: the amount text and the side "S" or "H".
    void setSammelsaldo(const QString &betrag, const QString &seite);
    // "Gehe zu" of the account sheet.
    bool geheZuBuchung(int zaehler);

    // ui::WindowMessageReceiver
    void windowMessage(const ui::WindowMessage &message) override;

    JournalGridModel &gridModel() const { return *gridModel_; }
    QTableView *grid() const { return DBGrid1; }

    // The menus shaped by the client, the opening and the registered handlers
    // (main_window_menu.cpp); the show does it, a settings dialog that changed a flag again.
    void menueFormen();
    // The window and grid colours of the user's settings; the show reads them, the user
    // settings again after a change.
    void farbenLaden();
    // Runs the item, popup item or button with this object name as a click would.
    void ausfuehren(QLatin1StringView name);
    // The popup menu of the grid, shaped for the current cell, at `global`; the cell editor
    // shows it too.
    void popupZeigen(const QPoint &global);
    QMenu *popupMenu() const { return PopupMenu1; }
    // True for a key that one of the window's items carries: a cell editor leaves it to them.
    bool menuetaste(const QKeyEvent &event) const;
    TD_R1 &rechner() const { return *rechner_; }

    // Booking macros (main_window_macros.cpp). The popup items of the stored macros' shortcuts
    // are shown with the macros' names; an item shown once stays until the window is made anew.
    void makromenueAufbauen();
    // After "Buchungsmakro speichern": the grid lets the user mark rows, "Makro speichern" shows.
    void makroaufzeichnungBeginnen(const QString &name, const QString &kurzzeichen);
    bool makroWirdAufgezeichnet() const { return mspeichern; }
    // "Makro speichern": the marked rows' bookings become the macro's lines.
    void makroSpeichernClick();
    // Plays a macro into the journal's new row; the grid shows the rows afterwards.
    void makroAbspielen(const QString &name, const QString &buchungen, int datum,
                        const QString &beleg);
    // The open cell editor's text into the row, or dropped; the editor closes.
    void zelleUebernehmen();
    void zelleVerwerfen();
    // The editor of the comment cell, opened on the current row when it is not open.
    QLineEdit *kommentarEditor();

    // Saving and restarting (main_window_autosave.cpp). "&Speichern und neu starten": a macro
    // being recorded is stored first.
    void speichernUndNeuStarten();
    // The auto-save timer's tick: postponed while a compound booking, a macro recording or a
    // dialog of the window is open; otherwise the client is saved and opened again.
    void Timer1Timer();
    // The timer's interval in milliseconds, 0 when it is off.
    int autosaveIntervall() const;
    void setAutosaveIntervall(int millisekunden);
    QTimer *autosaveTimer() const { return Timer1; }

    // Called by the cell editors (main_window_keys.cpp). True when the key was used up.
    bool zelleTaste(QWidget *editor, int spalte, QKeyEvent *event);
    // Enter in the grid, after the cell's value was taken.
    void enterGedrueckt();
    // The text of a cell was refused by the booking rules (their message has been shown): the
    // cursor stays in the cell. Read once by the editor after it handed its text on.
    bool eingabeAbgelehnt();

    // main_window_entry_guard.cpp. The stored row under the cursor takes input from now on (a
    // double click, Enter on it).
    void zeileFreigeben();
    // The line under the grid: the names of the current row's debit and credit accounts (the
    // digits typed into an account cell while it is typed) and how a stored row is changed.
    void kontennamenZeigen();
    QLabel *kontennamen() const { return Kontennamen; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The window as the journal data module sees it (journal_windows.h and
    // journal_entry_controls.h). Members of their own: both interfaces name their currency
    // factors like the public fields above.
    class Hauptfenster : public datamodule::JournalMainWindow {
    public:
        explicit Hauptfenster(TD_A1 &f) : f_(f) {}
        double AWaehrungsfaktor() const override { return f_.AWaehrungsfaktor; }
        double Ewaehrungsfaktor() const override { return f_.Ewaehrungsfaktor; }
        QObject *messageTarget() override { return &f_; }
        void setBelegSpaltenEditierbar(bool e) override { f_.setBelegSpaltenEditierbar(e); }
        int markierterZaehler() override { return f_.markierterZaehler(); }
        int angezeigteZeilen() override { return f_.angezeigteZeilen(); }
        bool geheZuBuchung(int zaehler) override { return f_.geheZuBuchung(zaehler); }
        QString eingabeziffern() override { return f_.eingabeziffern(); }
        int kontoDerLetztenSeite() override { return f_.kontoDerLetztenSeite(); }
        void buchungskontoPruefen(int seite) override { f_.WMBuchungskonto(seite); }

    private:
        TD_A1 &f_;
    };
    class Eingabe : public datamodule::JournalEntryControls {
    public:
        explicit Eingabe(TD_A1 &f) : f_(f) {}
        bool smartstornoGesperrt() override { return f_.smartstornoGesperrt(); }
        bool splitwindowSichtbar() override { return f_.sammelbuchungSichtbar(); }
        void splitwindowZeigen(bool sichtbar) override { f_.setSammelbuchungSichtbar(sichtbar); }
        void splitsaldoZeigen(const QString &betrag, const QString &seite) override
        {
            f_.setSammelsaldo(betrag, seite);
        }
        double AWaehrungsfaktor() override { return f_.AWaehrungsfaktor; }
        bool spalteEditierbar(int spalte) override { return f_.spalteEditierbar(spalte); }
        void setSpalteEditierbar(int spalte, bool e) override { f_.setSpalteEditierbar(spalte, e); }

    private:
        TD_A1 &f_;
    };
    Hauptfenster hauptfenster_{*this};
    Eingabe eingabe_{*this};

    // main_window.cpp
    void bauen();
    void FormShow();
    void euroEinsetzen();
    void FormClose();
    // Closing with a row typed but not stored (refused by the booking rules, or still being
    // changed): whether the user lets it go; "Nein" keeps the window open on the row.
    bool offeneZeileVerwerfen();
    // A row the user typed into that is not stored yet.
    bool zeileInArbeit() const;
    void abbrechenOhneSpeichern();
    void WMNeueBuchung();
    void anhaengen();

    // main_window_menu.cpp
    void baueMenue();
    void bauePopup();
    // After an item's window: the activation and `fokus` back when no window has it.
    void zurueckholen(const QPointer<QWidget> &fokus);
    void baueWerkzeuge();
    void popupFormen();
    bool verfuegbar(QLatin1StringView name) const;
    QAction *aktion(QLatin1StringView name) const { return aktionen_.value(name); }

    // main_window_items.cpp: the items whose work is the window's own, and the frames the window
    // puts around registered windows.
    struct EigenerPunkt {
        std::function<void()> ausfuehren;
        // Empty: always there; otherwise only while this holds (a registered window).
        std::function<bool()> vorhanden;
    };
    void eigenePunkte();
    void neuAufbauen(bool salden);
    void unbenutzteKontenLoeschen();
    void handbuch();
    void rechnerZeigen();
    void WMRechnerergebnis();
    void buchungsnummerSuchen();
    void datumSuchen();
    void belegSuchen();
    void neueBuchung();
    void rohdaten(QLatin1StringView name, bool journal);
    void datevExport();
    void jahresabschluss();
    // main_window_row_items.cpp: the items that work on the selected journal row.
    void belegDrucken();
    void offenePostenAuswahl();
    void offenePostenBuchen(const coreui::OpenItemChoice &wahl);

    // main_window_columns.cpp
    int musterbreite(JournalGridModel::Spalte spalte) const;
    int titelbreite(int column) const;
    void spaltenbuttonClick();

    // main_window_keys.cpp
    void DBGrid1ColEnter();
    void DBGrid1ColExit(int alteSpalte);
    void spalteUeberspringen();
    void naechsteSpalte();
    int ersteEditierbareSpalte() const;
    int letzteEditierbareSpalte() const;
    void datumVerschieben(QWidget *editor, int tage);
    void gridAufSpalte(int spalte);

    // main_window_accounts.cpp
    void WMBuchungskonto(int seite);
    void WMSpaltenSperren(int ustart, int erfart);
    void zeileGewechselt();
    void nettoBruttoSperren();
    void vatDatenBestimmen();

    // main_window_currencies.cpp
    void waehrungenFuellen();
    void anzeigewaehrungGewaehlt(int index);
    void eingabewaehrungGewaehlt(int index);
    void einBetragWaehrung();
    void einBetragListeEnter();
    void eingabewaehrungZurueck();

    // main_window_account_windows.cpp
    void WMKontowahl(int konto, bool nurNeueZeile);
    QString eingabeziffern() const;
    int kontoDerLetztenSeite() const;

    // main_window_macros.cpp
    void baueMakroPunkte();
    void makroAbrufen(int index);
    // Text macros of the comment cell; true when the key was used up.
    bool textmakroTaste(QLineEdit &edit, int spalte, const QKeyEvent &event);

    // main_window_autosave.cpp
    void autosaveStarten();
    // A restart put off by a tick is made up once nothing keeps it off.
    void WMNeustarten();
    bool neustartAufgeschoben() const;

    // main_window_entry_guard.cpp
    // The current row is a stored booking the user has not chosen to change.
    bool gespeicherteZeileGesperrt() const;
    // A column the cursor stops at: one that takes input, and in the further rows of a compound
    // booking also the date, document and account cells the booking fixes, so that its rows are
    // typed with the keys of a simple row.
    bool haltespalte(int column) const;
    // Keys of the grid itself that the guard handles; true when used up.
    bool schutzTaste(QKeyEvent &key);
    // The popup for a right click (the row under the mouse becomes the current row) or the
    // keyboard (the current row).
    bool kontextmenue(QContextMenuEvent &event);
    // The grid has the focus again after another window: the input row, or a fresh one.
    void WMFokusZurueck();
    // The journal's state changed: accounts the automatic created for a row that was dropped go.
    void journalGeaendert(int aenderung);
    void kontoAngelegt(int konto);
    // A further row of an open compound booking: the amount still open as the row's default.
    void restbetragVorschlagen(db::DataSet &zeile);
    void ueberzaehligeKontenEntfernen();

    // main_window_panel.cpp
    void bauePanels();
    void smartstornoUmgeschaltet(bool gedrueckt);

    QMenuBar *menu_ = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QHash<QString, QAction *> aktionen_;
    QHash<QString, QMenu *> menues_;
    QHash<QString, EigenerPunkt> eigene_;
    // The tool buttons and the items they run.
    QList<std::pair<QPushButton *, QLatin1StringView>> werkzeuge_;
    TD_R1 *rechner_ = nullptr;
    QAction *Beendenundspeichern1 = nullptr;
    QAction *Speichernundneustarten1 = nullptr;
    QAction *Abbrechenohnezuspeichern1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    std::unique_ptr<ui::DataSetTableModel> datenModel_;
    JournalGridModel *gridModel_ = nullptr;
    JournalCellDelegate *delegate_ = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QPushButton *SpeedButton4 = nullptr;
    QPushButton *SpeedButton5 = nullptr;
    QFrame *Panel1 = nullptr; // tool panel
    QFrame *Panel2 = nullptr; // lower panel
    QComboBox *ComboBox3 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QFrame *Splitwindow = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *SDBetrag = nullptr;
    QLabel *SDExt = nullptr;
    QLabel *Kontennamen = nullptr;
    QPushButton *MakroSpeichern = nullptr;
    // The popup items "0" to "9" and "A" to "Z" of "Makro abrufen".
    QList<QAction *> makroPunkte_;
    QTimer *Timer1 = nullptr;
    // The macro being recorded: its shortcut and name.
    bool mspeichern = false;
    QString bmsave1;
    QString bmsave2;
    TextmakroEingabe textmakros_;

    // How the grid opens its cell editors, except while a macro is recorded.
    static constexpr QAbstractItemView::EditTriggers zellbearbeitung{
        QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
        QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked};

    // Column indexes of the optional columns (-1 when hidden).
    int erfindex = 5;
    int nettoindex = 6;
    int bruttoindex = 7;
    int ustindex = 8;
    int kommentarindex = 9;
    int selindex = 0;
    bool gridforward = true;
    int cb4speicher = -1;
    bool mousewasdown = false;
    bool closeisinprocess = false;
    bool schliessenAngefordert_ = false;
    bool gezeigt_ = false;
    int letzteSpalte_ = -1;
    int letzteZeile_ = -1;
    bool gridSync_ = false;
    bool eingabeAbgelehnt_ = false;
    // The user chose to discard the row in entry or edit when the window closes.
    bool zeileVerworfen_ = false;
    // The window was left for another window since it was shown.
    bool verlassen_ = false;
    // The counter of a row the window moved to itself ("Gehe zu", a search): the return of the
    // focus keeps it.
    int zeileBehalten_ = 0;
    // Accounts the account automatic created from the chart for the row in entry or edit.
    QList<int> angelegteKonten_;
    int journalBeobachter_ = -1;
    // The journal module's new-row rule, which the window's proposal follows.
    std::function<void(db::DataSet &)> neueZeileRegel_;
    // Font colours as Windows colour integers.
    int Schriftfarbe = 0;
    int Schriftfarbe2 = 0;
    int Schrift_nichtaenderbar = 0;
    int Schrift_nichtaenderbar2 = 0;
};

} // namespace zelto::shell
