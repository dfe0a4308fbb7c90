// `TD_J4` (caption "Kontenliste"): the account picker, a modeless list of the client's accounts
// (`TD_B1.KLISTE` over table `K`) in which the user finds an account by typing its number or the
// beginning of its matchcode, or by browsing in one of four orders, and hands it to the window
// that opened it: the main window (posted `WM_KONTOWAHL`), the account sheet (shown on that
// account) or the account maintenance window (which shows the current row of `TD_B1.K`).
//
// Created hidden when a client opens, shown and hidden any number of times by its callers, freed
// when the client closes; `D_J4` names it meanwhile. The order buttons are kept in the window's
// `Tag` (bit 0 "Numerisch", 1 "Matchcode", 2 "Bilanzposition"; "E-Bilanz" has none), which the
// form-geometry store keeps per user.
//
// Components: search edit `Edit1`, currency box `ComboBox1`, grid `DBGrid1`, order buttons
// `SpeedButton1` "Matchcode", `SpeedButton2` "Numerisch", `SpeedButton3` "Bilanzposition",
// `SpeedButton4` "E-Bilanz", `Button1` "Übernehmen" (default), `Button2` "Schließen".
#pragma once

#include "accounts/account_orders.h"
#include "core/datamodule/client_data_module.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::accounts {

class FieldColumnsModel;

class TD_J4 : public QDialog {
    Q_OBJECT
public:
    // Bits of the window's `Tag`.
    static constexpr int TagNumerisch = 1;
    static constexpr int TagMatchcode = 2;
    static constexpr int TagBilanzposition = 4;

    // `FormCreate`, on the open journal module; `D_J4` names the window until it is freed.
    explicit TD_J4(QWidget *parent = nullptr);
    ~TD_J4() override;

    // The window that opened the picker (`aufrufer`): the main window's message target, the
    // account sheet or the account maintenance window.
    QPointer<QObject> aufrufer;
    QString waehrung;
    double waehrungsfaktor = 1;

    // Sets the order of the list from the order button that is down; with `edit1loeschen` the
    // search edit is cleared when the order changed.
    void setindex(bool edit1loeschen);
    // What the callers do: the order button of `ordnung` down and applied, the search edit set to
    // `suchtext`, `aufrufer` set, `Tag` written, the picker shown with the search edit focused.
    void oeffnen(QObject *caller, Kontenordnung ordnung, const QString &suchtext = {});
    // Shown for `caller` in the order it has.
    void oeffnen(QObject *caller);
    // Take over the current row's account (button "Übernehmen", double-click).
    void uebernehmen();

    // The order whose button is down.
    Kontenordnung ordnung() const;
    // `Tag` from the order buttons.
    int tagAusKnoepfen() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bauen();
    void zeigen();
    void suchen(const QString &text);
    void bewegen(int zeilen);
    void spaltenPlatzieren();
    void waehrungGewaehlt(int index);
    void knopfSetzen(Kontenordnung ordnung);

    QLineEdit *Edit1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QPushButton *SpeedButton4 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    std::unique_ptr<ui::DataSetTableModel> datenModel_;
    FieldColumnsModel *model_ = nullptr;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
    // The show handler has just run; the activation that follows it does not read again.
    bool gezeigt_ = false;
};

// The open client's account picker; empty while no client is open.
inline TD_J4 *D_J4 = nullptr;

} // namespace zelto::accounts
