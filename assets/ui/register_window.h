// `TA1` (caption "Anlagenverwaltung - " + the client's header line): the window of the
// fixed-asset register. It shows one asset of `TB1.ANLK` at a time on four pages (master data,
// movements, asset schedule, input-tax corrections), offers the depreciation methods and start
// rules the law allows for the asset's kind and date, recomputes the depreciation parameters
// (statutory building lives), checks the input tax, adds and removes movement events and opens
// the rate grid, the asset picker and the standard-account list.
//
// The window is what `TB1` knows as its `Anlagenfenster` while it exists (currency factors, the
// movement dialog's state, the number field of a new asset, the recompute message). It is split
// over files by topic: register_window.cpp (top strip, navigator, search, currencies, showing
// and closing), register_window_master.cpp (the master-data page, its choices and checks),
// register_window_movements.cpp (the movements, schedule and correction pages, events and
// rates), register_window_account_list.cpp (the ledger-account picker), register_window_menu.cpp
// (the menu), register_window_parameters.cpp (the parameter dialogs, the E-Bilanz position and the
// posting window).
//
// `WM_ANLAGENART` (lParam: the asset kind, 255 for the kind in the kind box) is always posted:
// the recomputation runs after the handler that caused it.
#pragma once

#include "assets/asset_data_module.h"
#include "core/datamodule/client_data_module.h"
#include "platform/ui/window_messages.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <vector>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::coreui {
class Feldbindung;
}

namespace zelto::assets {

class TE1;

class TA1 : public QDialog, public Anlagenfenster, public ui::WindowMessageReceiver {
    Q_OBJECT
public:
    static constexpr int WM_ANLAGENART = ui::WM_USER + 202;

    // Needs the open register (`C1`, `B1`).
    explicit TA1(QWidget *parent = nullptr);
    ~TA1() override;

    bool immobch = false;
    double Ewaehrungsfaktor = 1;
    double AWaehrungsfaktor = 1;
    QString EWaehrung;
    QString AWaehrung;

    // Anlagenfenster
    double anzeigefaktor() const override { return AWaehrungsfaktor; }
    double eingabefaktor() const override { return Ewaehrungsfaktor; }
    bool ereignisdialogSichtbar() const override;
    int ereigniseintrag() const override;
    bool nutzungsaenderungSichtbar() const override;
    bool rasterWirdGespeichert() const override { return rasterSpeichern_; }
    void neueAnlage() override;
    void anlageGespeichert() override;
    void neuBerechnen(int parameter) override;
    // ui::WindowMessageReceiver
    void windowMessage(const ui::WindowMessage &message) override;

    // The answer to `WM_ANLAGENART`: the method and start choices of kind `art` (255: the kind
    // in the kind box), the fields the kind uses.
    void anlagenart(int art);
    // Recomputes the depreciation parameters from the fields (statutory building lives).
    void parameterNeuBerechnen();
    // The check of the non-deductible input tax against the limits of the acquisition date.
    void vorsteuerPruefen();
    // "Ereignis hinzufügen", "Ereignis entfernen", "Raten anpassen".
    void ereignisHinzufuegen();
    void ereignisEntfernen();
    void ratenAnpassen();
    // Moves to the asset with the nearest number (the search field's typing).
    void suchen(const QString &text);
    // A number typed into a new asset's number field.
    void nummerEingegeben();
    // The next free number below (false) or above (true) a new asset's number.
    void nummerBlaettern(bool hoch);
    // The currency boxes.
    void eingabewaehrungGewaehlt(int index);
    void anzeigewaehrungGewaehlt(int index);
    // Everything being edited is posted; the failures are shown in the error log.
    void allesSpeichern();
    // Closes from outside (the main window closing): what the rules take is posted.
    void beenden();
    // Double click on "Konto in der FiBu": the standard-account list beside this window, lent
    // to it until it closes; the account it hands over goes into the asset's ledger account.
    void standardkontenZeigen();
    void fibuKontoGewaehlt(int konto);
    // Double click on the useful life: the official table's years for the asset.
    void nutzungsdauerAusTabelle();
    // "Auswahl" of the E-Bilanz position: the position picked in the position viewer, or
    // "*ungültig*" for one that cannot be assigned.
    void ebpAuswahl();
    // "&Buchen...": the posting window.
    void buchen();

    // Components.
    QMenuBar *MainMenu1 = nullptr;
    QLineEdit *KtoNr = nullptr;
    QToolButton *UpDown1Hoch = nullptr;
    QToolButton *UpDown1Runter = nullptr;
    QLineEdit *Bezeichnung1 = nullptr;
    QToolButton *SpeedButtonSuche = nullptr;
    QLineEdit *EditSuche = nullptr;
    QPushButton *ButtonListe = nullptr;
    QComboBox *ComboBoxEingabe = nullptr;
    QComboBox *ComboBoxAnzeige = nullptr;
    QWidget *DBNavigator1 = nullptr;
    QTabWidget *PageControl1 = nullptr;

    QLineEdit *InventarNr = nullptr;
    QLineEdit *Bezeichnung = nullptr;
    QLineEdit *Hersteller = nullptr;
    QComboBox *WGArt = nullptr;
    QLineEdit *Standort = nullptr;
    QLabel *LabelBauantrag = nullptr;
    QLineEdit *Bauantrag = nullptr;
    QLineEdit *Fertig = nullptr;
    QLineEdit *Nettopreis = nullptr;
    QCheckBox *VStAkt = nullptr;
    QLineEdit *NAVorsteuer = nullptr;
    QLabel *anteilVSt = nullptr;
    QLineEdit *Vorsteuer = nullptr;
    QLineEdit *Gesamtanschaffungspreis = nullptr;
    QLineEdit *P15A = nullptr;
    QLineEdit *Anschaffungsdatum = nullptr;
    QLabel *LabelNutzBeginn = nullptr;
    QLineEdit *NutzBeginn = nullptr;
    QLabel *LabelNutzungsdauer = nullptr;
    QLineEdit *Nutzungsdauer = nullptr;
    QLabel *LabelJahre = nullptr;
    QLabel *LabelAbschreibung = nullptr;
    QComboBox *Abschreibungsschluessel = nullptr;
    QLabel *LabelRestwert = nullptr;
    QLineEdit *Restwert = nullptr;
    QLabel *LabelAbschrbeginn = nullptr;
    QComboBox *Abschrbeginn = nullptr;
    QLabel *LabelEWert = nullptr;
    QLineEdit *EWert = nullptr;
    QComboBox *Bilpos = nullptr;
    QLineEdit *FiBuKto = nullptr;
    QLabel *LabelPlAbKto = nullptr;
    QLineEdit *PlAbKto = nullptr;
    QLabel *LabelSoAbKto = nullptr;
    QLineEdit *SoAbKto = nullptr;
    QLineEdit *KS = nullptr;
    QLineEdit *ebp = nullptr;
    QPushButton *ButtonAuswahl = nullptr; // "Auswahl" of the E-Bilanz position

    QTableView *DBGridPlan = nullptr;
    QPushButton *BitBtn1 = nullptr; // "Ereignis hinzufügen"; its Tag is the announced kind
    QPushButton *BitBtn2 = nullptr; // "Ereignis entfernen"
    QPushButton *BitBtn3 = nullptr; // "Raten anpassen"
    QTableView *DBGridHistorie = nullptr;
    QTableView *DBGridAnschaffung = nullptr;
    QTableView *DBGridAbschreibung = nullptr;
    QTableView *DBGridBuchwerte = nullptr;
    QTableView *DBGridVorsteuer = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // register_window.cpp
    QWidget *baueKopf();
    QWidget *baueNavigator();
    void navigieren(int knopf);
    void sucheVerbergen();
    void sucheZeigen();
    void nummerNurLesen(bool nurLesen);
    void anlageGewechselt();
    void seitenZeigen(bool sichtbar);
    void datenNeuAnzeigen();
    // register_window_master.cpp
    QWidget *baueStammdaten();
    void verfahrenswahlSetzen(int art);
    void beginnwahlSetzen();
    void stammdatenVerbinden();
    void dauerEinheit();
    int artImKasten() const;
    // register_window_movements.cpp
    QWidget *baueBewegungen();
    QWidget *baueSpiegel();
    QWidget *baueVorsteuer();
    QTableView *raster(QWidget *parent, const QString &name, QAbstractItemModel *model);
    void planNeuAnzeigen();
    // register_window_account_list.cpp
    void standardkontenZurueckgeben();
    // register_window_menu.cpp
    void baueMenue();
    // register_window_parameters.cpp: "&Einstellungen" with the parameter dialogs, and
    // "&Buchen..." in "Dien&ste".
    void parameterMenues();
    void plaeneNeuErzeugen();
    void betraegeGlaetten();

    TB1 &b1_;
    coreui::Feldbindung *bindung_ = nullptr;
    // Whether "Nutzungsbeginn" still follows the acquisition date: it does while it equals the
    // acquisition date (or is empty), so a start of use the user typed stays.
    bool nutzungFolgt_ = false;
    std::vector<std::unique_ptr<ui::DataSetTableModel>> modelle_;
    QList<datamodule::TD_C1::Waehrung> eingabewaehrungen_;
    QList<datamodule::TD_C1::Waehrung> anzeigewaehrungen_;
    QPointer<TE1> ereignisdialog_;
    bool rasterSpeichern_ = false;
    int beobachter_ = 0;
    int letzteNummer_ = -1;
    bool zeigt_ = false;
};

} // namespace zelto::assets
