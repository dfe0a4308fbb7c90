// `TD_I1` (caption "Änderungsdienst Konten"): the account maintenance window. It shows one
// account of `TD_B1.K` at a time (the current row), lets the user change it, create accounts
// (free, prefilled from the chart, or preset by a caller) and delete unused ones.
//
// Modal, created on each opening (account_window_opening.h) in one of three modes: maintenance
// (`ktonr` -1), preset number (`ktonr` the number a booking named) and the position modes of the
// year-end closing's capital account (`standardbilpos` or `standardnewbilpos`). While it exists
// it is the registered `AccountWindow`: the data module asks it to reload after a save, and the
// account picker shows its choice here.
//
// The controls are bound to the current row: a control that writes puts the row into edit state
// first; navigation, "Löschen", "Liste...", "Einrichten" and "Schließen" post an open edit first,
// so the saving rules of `TD_B1` apply to every post. The guards `ed1` (a reshaping runs),
// `setip` (the second tab is filled), `automatik` (the window changes rows itself) and `closed`
// keep the change handlers from re-entering.
//
// The class is split by topic: account_window.cpp (creation, buttons, messages, closing),
// account_window_shape.cpp (reshaping by kind and the values shown), account_window_creation.cpp
// (the opening step and "Einrichten").
#pragma once

#include "core/datamodule/journal_windows.h"
#include "platform/ui/window_messages.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace zelto::db {
class Table;
}

namespace zelto::accounts {

class AccountAddressTab;
class AccountResultTab;

class TD_I1 : public QDialog, public datamodule::AccountWindow, public ui::WindowMessageReceiver {
    Q_OBJECT
public:
    static constexpr int WM_KONTOEINRICHTEN = ui::WM_USER + 301;
    static constexpr int WM_BILPOSFLAGNEU = ui::WM_USER + 303;
    // The EU countries of the electronic services (status 4).
    static const QStringList euLaender;

    explicit TD_I1(QWidget *parent = nullptr);
    ~TD_I1() override;

    int ktonr = -1;
    int standardbilpos = -1;
    QString standardnewbilpos;
    QString hinweis =
        QStringLiteral("Wählen Sie eine unbenutzte (noch nicht eingerichtete) Kontonummer.");
    QString neueskontoname = QStringLiteral("Neue Kontonummer");
    bool automatik_ = false;
    bool closed = false;
    bool ed1 = false;
    bool setip = false;

    // The number of the account the position mode created and saved; 0 otherwise.
    int angelegt() const { return angelegt_; }

    // "Einrichten".
    void einrichten();
    // "Löschen", after the question.
    void loeschen();

    // datamodule::AccountWindow
    QObject *messageTarget() override { return this; }
    bool automatik() const override { return automatik_; }
    void kontoGewaehlt() override;
    // ui::WindowMessageReceiver
    void windowMessage(const ui::WindowMessage &message) override;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // account_window.cpp
    void bauen();
    QWidget *baueAllgemein();
    void baueTasten();
    db::Table &K() const;
    // Posts an open edit; false when the rules refused it (the row stays as it is).
    bool posten();
    // Puts the row into edit state when it is browsed and writes the field.
    void schreiben(const QString &feld, const QVariant &wert);
    void navigieren(int richtung);
    void liste(int ordnung);
    void ebilanzWaehlen(bool aktiv);
    void bilposflagNeu(int box);
    void schliessen();

    // account_window_shape.cpp
    // Reshaping; `kontoart` is the kind list's choice when it caused the call, else -1.
    void umformen(int kontoart = -1);
    void freigeben(int nr);
    void positionslistenFuellen(int kontoart);
    void nachArtFormen(int kontoart);
    void werteZeigen(int kontoart);
    void partnerlisteFuellen();
    void ustGruppeZeigen();
    void positionGewaehlt();
    void kontoartGewaehlt(int index);
    // The second tab of the kind with the row's values.
    void zweiteSeiteFuellen(int kontoart);
    int aktuelleKontoart() const;
    int angezeigteNummer() const;

    // account_window_creation.cpp
    void kontoeinrichten();
    void modusKnoepfeVerbergen();

    QTabWidget *PageControl1 = nullptr;
    QStackedWidget *TabSheet2 = nullptr;
    AccountAddressTab *Adresse = nullptr;
    AccountResultTab *Erfolg = nullptr;
    QPushButton *Anlagenverwaltung = nullptr; // "Anlagen-\nverwaltung" of asset accounts
    QLabel *Kontonummer = nullptr;
    QLineEdit *Bezeichnung = nullptr;
    QLineEdit *Matchcode = nullptr;
    QLineEdit *Klasse = nullptr;
    QComboBox *Kontoart = nullptr;
    QGroupBox *Bilanzpositionen = nullptr;
    QComboBox *AktivBilpos = nullptr;
    QComboBox *PassivBilpos = nullptr;
    QRadioButton *Aktiv = nullptr;
    QRadioButton *Passiv = nullptr;
    QGroupBox *EBilanzpositionen = nullptr;
    QLineEdit *NewAktivBilpos = nullptr;
    QLineEdit *NewPassivBilpos = nullptr;
    QPushButton *NewAktivButton = nullptr;
    QPushButton *NewPassivButton = nullptr;
    QCheckBox *Verbunden = nullptr;
    QCheckBox *Gesellschafter = nullptr;
    QLabel *PartnerLabel = nullptr;
    QComboBox *Partner = nullptr;
    QGroupBox *Abrechnung = nullptr;
    QComboBox *Isvkto = nullptr;
    QLabel *VktoLabel = nullptr;
    QComboBox *Vkto = nullptr;
    QComboBox *Kalkulation = nullptr;
    QGroupBox *Umsatzsteuer = nullptr;
    QComboBox *Ustart = nullptr;
    QLabel *UstvorgabeLabel = nullptr;
    QComboBox *Ustvorgabe = nullptr;
    QLabel *LandstatusLabel = nullptr;
    QComboBox *Landstatus = nullptr;
    QLabel *UStIDNrLabel = nullptr;
    QLineEdit *UStIDNr = nullptr;
    QComboBox *EULand = nullptr;
    QGroupBox *Export = nullptr;
    QLineEdit *Datev = nullptr;
    QLineEdit *Xwert = nullptr;
    QLineEdit *Ywert = nullptr;
    QWidget *Navigator = nullptr;
    QPushButton *Einrichten = nullptr;
    QPushButton *Loeschen = nullptr;
    QPushButton *Liste = nullptr;
    QPushButton *Schliessen = nullptr;
    QPushButton *Verwerfen = nullptr;
    QList<int> passivWerte_;
    QList<int> aktivWerte_;
    QList<int> ustartWerte_;
    int angelegt_ = 0;
    bool positionsmodus_ = false;
};

} // namespace zelto::accounts
