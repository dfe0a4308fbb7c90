// `TD_L1` (caption "Journalanzeige"): the journal, read-only, for a range of bookings by journal
// counter, document date or document number, in the matching order, with a chosen set of
// columns and a display currency. From it the user searches (`TD_L2`), prints (`TD_L3`) and goes
// to a booking in the main window's entry grid.
//
// The window lives while a client is open: created hidden at the opening, shown beside the main
// window without blocking it, freed at the closing; `D_L1` names it meanwhile. It sets and runs the
// statement of the journal query `TD_B1.JA` (accounts/journal_query.h) and shows it through a
// paging model. Order and columns are kept in the window's `Tag`, stored per user with its
// geometry.
//
// Components: the menu bar `MainMenu1` with "&Aktualisieren", "&Suchen...", "&Drucken",
// "&Gehe zur aktuellen Buchung", "&Schließen", "&Anzeige" (the 15 column entries) and
// "&Reihenfolge" ("Buchungsnummer", "Belegdatum", "Beleg"); the range label `Label1` with the
// fields `Edit1` and `Edit2`; the currency box `ComboBox1` "Währung"; the grid `DBGrid1`; the
// buttons `Button1` "Aktualisieren" (default), `Button2` "Suche", `Button3` "Drucken", `Button4`
// "Suchergebnis" (only while a search result is shown), `Button5` "Gehe zu", `Button6`
// "Schließen".
#pragma once

#include "accounts/journal_query.h"
#include "core/datamodule/client_data_module.h"

#include <QDialog>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;

namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::accounts {

class JournalViewModel;

class TD_L1 : public QDialog {
    Q_OBJECT
public:
    // `FormCreate`, on the open client's data modules; the shipped `Tag`.
    explicit TD_L1(QWidget *parent = nullptr);
    ~TD_L1() override;

    QString waehrung;
    double waehrungsfaktor = 1;

    // What the main window may do before it shows the window: the range texts, the order (its
    // entry is activated when it is not the checked one; this preset wins over the order stored
    // in `Tag` at the next show), and "Gehe zu" as the default button.
    void setBereich(const QString &von, const QString &bis);
    void setReihenfolge(Journalreihenfolge r);
    Journalreihenfolge reihenfolge() const;
    void geheZuAlsStandard();
    // The main window's look-ups: the date text or the document number (left-padded to 6
    // characters) in both fields, its order, "Gehe zu" as default, shown.
    void belegdatumSuchen(const QString &datum);
    void belegSuchen(const QString &beleg);

    // Label and repaired range texts for the order, then condition and order clause.
    void bereichpruefen();
    // "Aktualisieren": order clause and range condition from the fields, the query run, the
    // search result closed. False (after the message, with an empty grid) for a range text that
    // cannot be converted.
    bool aktualisieren();
    void makespalten();
    // The current choices of order and columns.
    JournalEinstellung einstellung() const;

    JournalViewModel &viewModel() const { return *viewModel_; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bauen();
    void baueMenue();
    void zeigen();
    bool makewhere();
    void makeorderby();
    // Runs `JA` with the current condition and order clause.
    void abfrageAusfuehren();
    void reihenfolgeGewaehlt(Journalreihenfolge r);
    void vorgabeZeigen(const QString &text, Journalreihenfolge r);
    // While visible, `Tag` follows the order and the columns, so that it is stored as it stands
    // even when the client closes with the window open.
    void tagNachfuehren();
    void suchen();
    // "Drucken" (after a refresh) or "Suchergebnis".
    void drucken(bool suchergebnis);
    void geheZu();

    QMenuBar *MainMenu1 = nullptr;
    QMenu *anzeige_ = nullptr;
    std::array<QAction *, journalspaltenAnzahl> spaltenEintraege_{};
    std::array<QAction *, 3> reihenfolgeEintraege_{};
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;
    std::unique_ptr<ui::DataSetTableModel> datenModel_;
    JournalViewModel *viewModel_ = nullptr;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
    SqlBedingung wherestring_;
    QString orderbystring_;
    // An order preset by the main window for the next show.
    bool reihenfolgeVorgegeben_ = false;
};

// The journal window of the open client; empty while no client is open.
inline TD_L1 *D_L1 = nullptr;

} // namespace zelto::accounts
