// `TD_K1` (caption "Kontoblatt"): the account sheet of one account or summary account for a
// period, with its running balance, and on a second page the month-by-month turnover overview
// around the open fiscal year.
//
// A modeless window that lives while a client is open: created hidden when the client opens,
// shown beside the main window, freed when the client closes. It registers itself as the
// account sheet of `datamodule::journal_windows.h`, so that a posting on the account it shows
// posts `WM_KONTOBLATTNEU` to it while it is visible; it then reloads. Every show and every
// activation rebuilds the columns, the sheet and the turnover matrix from the database.
//
// The lines are built by `TD_C1.kontoblattzeilen`, the lines `TD_C1.MakeKontoblattDatei` writes
// into the work table `ktoblatt`, and shown from memory: nothing else reads what the window
// shows, and a sheet of 50,000 lines is there without writing the table. The overview is built
// by `TD_C1.makeumsmatrix`.
//
// Components: account edit `Edit1`, period `Edit2` ("Zeitraum") and `Edit3` ("bis"), the
// default button `Button2` "Aktualisieren", the button `Button1` "Konto" (the account picker),
// the description `Label1`; the pages `PageControl1` with `TabSheet1` "Kontoblatt" and
// `TabSheet2` "Umsatzübersicht". Sheet page: the toggles
// `SpeedButton1` "Steuerbuchungen extra", `SpeedButton2` "Spalte für USt-Satz", `SpeedButton3`
// "Spalte für Erfolgsrechnung", the check box `CheckBox1` "inkl. Stornos", the grid `DBGrid1`,
// the currency box `ComboBox1`, the figures `Sollumsatz`, `Habenumsatz`, `Anfangssaldo`,
// `Schlusssaldo`, the buttons `Button7` "Drucken", `Button3` "Schließen", `Button4` "Gehe zu"
// and `Button8` "Export". Overview page: the figures `EBSaldo`, `LetzterSaldo`,
// `ErsteBenutzung`, `LetzteBuchung`, the grid `StringGrid1`, the buttons `Button6`
// "Aktualisieren", `Button9` "Drucken" and `Button5` "Schliessen", the currency box
// `ComboBox2`.
//
// "Drucken" and "Export" open the print dialogs `TD_K3` (sheet page) and `TD_K4` (overview page)
// and the export `TD_K5` with what the window shows (account_sheet_prints.cpp).
#pragma once

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "platform/ui/window_messages.h"

#include <QDialog>
#include <QList>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace zelto::accounts {

class AccountSheetModel;
class TurnoverOverviewModel;

class TD_K1 : public QDialog,
              public datamodule::AccountSheetWindow,
              public ui::WindowMessageReceiver {
    Q_OBJECT
public:
    // `FormCreate`, on the open client module; registers the window as the account sheet.
    explicit TD_K1(QWidget *parent = nullptr);
    ~TD_K1() override;

    // The account shown; written by the main window before it shows the window and by every
    // change of the account edit (0 when its text is no integer).
    int kontonummer_ = 0;
    QString waehrung;
    double waehrungsfaktor = 1;
    // Figures of the last refresh, in stored units.
    double anfangssaldo = 0;
    double endsaldo = 0;
    double sollumsatz = 0;
    double habenumsatz = 0;
    datamodule::TUMSMATRIX umsmatrix{};

    // Refresh: the sheet and the overview of the account and period in the edits.
    void aktualisieren();
    // The grid columns from the two column toggles and the grid's width.
    void spaltenaufbauen();
    // Taken over from the account picker: the account edit and `kontonummer` set, the window
    // shown and refreshed.
    void kontoZeigen(int konto);

    // datamodule::AccountSheetWindow
    QObject *messageTarget() override { return this; }
    bool sichtbar() const override { return isVisible(); }
    int kontonummer() const override { return kontonummer_; }
    void ausblenden() override { hide(); }
    void einblenden() override { show(); }

    // ui::WindowMessageReceiver
    void windowMessage(const ui::WindowMessage &message) override;

    AccountSheetModel &sheetModel() const { return *sheetModel_; }
    TurnoverOverviewModel &turnoverModel() const { return *turnoverModel_; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bauen();
    QWidget *baueBlattseite();
    QWidget *baueUmsatzseite();
    // `FormShow` / `FormActivate`.
    void zeigen();
    // Reads both period edits; none after the error message for an unreadable date.
    bool zeitraum(int &von, int &bis);
    void blattFuellen(int konto, int von, int bis);
    void zahlenSetzen(int konto);
    void steuerbuchungenUmgeschaltet();
    void waehrungGewaehlt(QComboBox *box, int index);
    void geheZu();
    // The button "Konto" and the keys that open the account picker with this window as caller
    // (account_sheet_picker.cpp).
    void kontenlisteAnbinden(QPushButton *konto);
    // "Drucken" on either page and "Export" (account_sheet_prints.cpp).
    void kontoblattDrucken();
    void umsaetzeDrucken();
    void kontoblattExportieren();
    // The account edit as an integer, 0 when it is none.
    int eingegebenesKonto() const;

    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QPushButton *Button2 = nullptr;
    QLabel *Label1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QLabel *Sollumsatz = nullptr;
    QLabel *Habenumsatz = nullptr;
    QLabel *Anfangssaldo = nullptr;
    QLabel *Schlusssaldo = nullptr;
    QLabel *EBSaldo = nullptr;
    QLabel *LetzterSaldo = nullptr;
    QLabel *ErsteBenutzung = nullptr;
    QLabel *LetzteBuchung = nullptr;
    QTableView *StringGrid1 = nullptr;
    AccountSheetModel *sheetModel_ = nullptr;
    TurnoverOverviewModel *turnoverModel_ = nullptr;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
    // The show handler has just run; the activation that follows a show does not run it again.
    bool gezeigt_ = false;
    // An error box of this window is open: the activation when it closes does not refresh (an
    // unreadable date would otherwise be reported again and again).
    bool meldungOffen_ = false;
};

} // namespace zelto::accounts
