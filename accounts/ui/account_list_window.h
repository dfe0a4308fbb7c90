// `TD_J1` (caption "Kontenliste"): the account list, filtered by kind, summary account and
// balance state, sorted by number, matchcode or balance position, with a choice of column
// groups; with "Verkehrszahlen" it is the trial balance of a period. It lives while a client is
// open (created hidden at the opening, freed at the closing) and is shown modally.
//
// Its rows are built into the work table `ANSWER4` (accounts/account_list_table.h) and shown
// through `TD_B1.KTNLISTE1`, whose filter event the window supplies while it exists (without the
// window every row passes). The buttons and the check box are kept in the window's `Tag`
// (accounts/account_list_settings.h), stored per user with its geometry.
//
// Components: the toggles `SpeedButton1` to `SpeedButton20`, numbered by their bit in `Tag` plus
// one: 1 "Numerisch", 2 "Matchcode", 3 "Bilanzposition", 4 "nach Kto-Arten separiert", 5
// "System", 6 "Bilanz", 7 "Erfolg", 8 "KK", 9 "Darlehen", 10 "Anlagen", 11 "Saldo <> 0", 12
// "bebucht", 13 "bebucht o. <>0", 14 "alle", 15 "Verdichtete Ktn. anzeigen", 16
// "Verwaltungsdaten", 17 "Benutzungsdaten", 18 "Verkehrszahlen", 19 "Saldo"; the check box
// `CheckBox1` "Erfolgsktn. zeitraumbezogen"; the summary-account box `ComboBox1`; the period
// `Edit1` "Zeitraum" and `Edit2` "bis"; the currency box `ComboBox2` "Währung"; the grid
// `DBGrid1`; the buttons `Button1` "Suche", `Button2` "Drucken", `Button3` "Schließen",
// `Button4` "Aktualisieren" (default).
#pragma once

#include "accounts/account_list_settings.h"
#include "core/datamodule/client_data_module.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::accounts {

class AccountListModel;

class TD_J1 : public QDialog {
    Q_OBJECT
public:
    // `FormCreate`, on the open client's data modules; the shipped `Tag`.
    explicit TD_J1(QWidget *parent = nullptr);
    ~TD_J1() override;

    // The condition ("WHERE ..." or empty) and order of the account query; a search condition
    // brings the values of its placeholders.
    QString wherestring;
    QVariantMap wherewerte;
    QString orderbystring;
    int verdichtungskto = 0;
    bool suchenatlast = false;
    QString waehrung;
    double waehrungsfaktor = 1;

    // The choices of the buttons as they stand.
    KontenlistenEinstellung einstellung() const;
    void makewhere();
    void makeorderby();
    // The rows built anew for the period in the edits.
    void neuAufbauen();
    // The grid columns from the column toggles and the grid's width.
    void spaltenaufbauen();

    AccountListModel &listModel() const { return *listModel_; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void bauen();
    void zeigen();
    void knoepfeSetzen(const KontenlistenEinstellung &e);
    // Reads a period edit; the default after the message for an unreadable date.
    int datum(QLineEdit *edit, int ersatz);
    void filterSetzen();
    void suchen();
    void drucken();
    QPushButton *knopf(int bit) const { return knoepfe_[size_t(bit)]; }

    std::array<QPushButton *, 19> knoepfe_{};
    QCheckBox *CheckBox1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QTableView *DBGrid1 = nullptr;
    std::unique_ptr<ui::DataSetTableModel> datenModel_;
    AccountListModel *listModel_ = nullptr;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
};

// The account list of the open client; empty while no client is open.
inline TD_J1 *D_J1 = nullptr;

} // namespace zelto::accounts
