// `TD_Q1` (caption: the name of the client's chart, "Standardkonten" before it is known): the
// accounts of the client's chart of accounts, searchable, to be set up in the client's books
// singly, by selection or all at once, printed, and handed to the journal entry of the main
// window.
//
// Created hidden when a client opens and freed when it closes; `D_Q1` names it meanwhile. Shown
// without blocking from the main window's button "&Standardkonten" (which makes the main window
// its caller) and from the menu. The list is the shared query `QUERY2` of the journal module. The
// order is kept in the window's `Tag` (1 "Kontonr.", 2 "Bezeichnung", 3 "Bilanzpos.").
//
// Handing over: when the window loses the activation and the user has moved to another row since
// the window was shown or since the last hand-over, the row's account is posted to the caller
// (`WM_KONTOWAHL`; the main window takes it only into a row being entered, the fixed-asset
// register window into the asset's ledger account).
//
// Components: search edit `Edit1` ("Finde"), order buttons `SpeedButton1` "Kontonr.",
// `SpeedButton2` "Bezeichnung", `SpeedButton3` "Bilanzpos.", grid `DBGrid1`, buttons `Button1`
// "Einrichten", `Button2` "Alle einrichten", `Button3` "Drucken", `Button4` "Schließen"
// (default).
#pragma once

#include "accounts/standard_chart.h"
#include "accounts/standard_chart_print.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableView;
class QRegularExpressionValidator;

namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::accounts {

class FieldColumnsModel;

class TD_Q1 : public QDialog {
    Q_OBJECT
public:
    explicit TD_Q1(QWidget *parent = nullptr);
    ~TD_Q1() override;

    // The window that asked for an account (a window-message receiver); none: nothing is handed
    // over.
    QPointer<QObject> aufrufer;

    // Shown for `caller` (the menu keeps the caller it has: pass `aufrufer`).
    void oeffnen(QObject *caller);
    // The list again in `ordnung`, the search edit cleared.
    void ordnen(Kontenplanordnung ordnung);
    Kontenplanordnung ordnung() const { return ordnung_; }
    // "Einrichten": the selected rows' accounts, or the current row's when none is selected.
    void einrichten();
    // "Alle einrichten": every row of the list.
    void alleEinrichten();
    // "Drucken".
    void drucken();
    // The rows of the list as read after the last query.
    const std::vector<Kontenplanzeile> &zeilen() const { return zeilen_; }
    int aktuelleZeile() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void bauen();
    void abfragen(Kontenplanordnung ordnung);
    void suchen(const QString &text);
    void zeileSetzen(int zeile);
    void einrichtenVon(const QList<int> &nummern);
    void uebergeben();
    void spaltenPlatzieren();

    QLineEdit *Edit1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *Button3 = nullptr;
    QRegularExpressionValidator *nurZiffern_ = nullptr;
    std::unique_ptr<ui::DataSetTableModel> datenModel_;
    FieldColumnsModel *model_ = nullptr;
    Kontenplanordnung ordnung_ = Kontenplanordnung::Ohne;
    std::vector<Kontenplanzeile> zeilen_;
    bool ea_ = false;
    bool ersteAnzeige_ = true;
    // The row current when the window was shown or last handed over: moving away from it makes
    // the next deactivation hand over.
    int uebergabeZeile_ = -1;
};

// The open client's standard chart window; empty while no client is open.
inline TD_Q1 *D_Q1 = nullptr;

} // namespace zelto::accounts
