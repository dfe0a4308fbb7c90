// The movement dialogs, both with the caption "Bewegungsplan - Ereignis hinzufügen": they
// collect one movement of the current asset after its acquisition, which the register window
// then has the engine record (movement_event.h). They write nothing else.
//
// `TE1`, the full dialog: the list "Art" of the nine events and one of five pages (addition,
// disposal, write-down, change, usage). The event is entered into the scratch row of
// `TB1.ZUATEMP`, whose text rules read the dialog's state through the register window; the row
// is appended when the dialog is shown and cancelled when it closes, so `zuatemp` keeps nothing.
//
// `TE2`, the short dialog for pooled low-value assets: sale, loss and the usage change only, and
// no disposal before the end of the pool's fifth year (`mindat`, the 31 December of the fourth
// year after the acquisition's year): an earlier date is moved there.
//
// The register window creates a dialog for each event, sets `kto` and reads `ergebnis()` after
// OK; closing the dialog otherwise is a cancel.
#pragma once

#include "assets/movement_event.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace zelto::assets {

class Feldbindung;

class TE1 : public QDialog {
    Q_OBJECT
public:
    explicit TE1(QWidget *parent = nullptr);
    ~TE1() override;

    int kto = 0;
    // The asset's book value at the write-down date.
    double arw = 0;

    // The event chosen in the list (0 to 8), -1 when none.
    int eintrag() const;
    // Chooses list entry `index` with its page and defaults.
    void waehlen(int index);
    bool nutzungsseiteSichtbar() const;
    // The result after OK.
    Bewegung ergebnis() const { return ergebnis_; }

    QListWidget *ListBox1 = nullptr;
    QStackedWidget *Seiten = nullptr;
    QPushButton *BitBtnOK = nullptr;
    // Addition page.
    QLineEdit *ZDatum = nullptr;
    QLineEdit *ZNBeginn = nullptr;
    QLineEdit *ZBetrag = nullptr;
    QLineEdit *ZNAVorSteuer = nullptr;
    QLineEdit *ZVorSteuer = nullptr;
    QLineEdit *ZGesamt = nullptr;
    QLineEdit *ZP15a = nullptr;
    QCheckBox *ZVSTakt = nullptr;
    QLineEdit *ZNplusminus = nullptr;
    // Disposal page.
    QLineEdit *ADatum = nullptr;
    QLineEdit *ABetrag = nullptr;
    QCheckBox *AVSTakt = nullptr;
    QLabel *LabelANplusminus = nullptr;
    QLineEdit *ANplusminus = nullptr;
    QLabel *LabelAJahre = nullptr;
    // Write-down page.
    QLineEdit *TDatum = nullptr;
    QLabel *LabelTTeilwert = nullptr;
    QLineEdit *TTeilwert = nullptr;
    QLabel *LabelTBetrag = nullptr;
    QLineEdit *TBetrag = nullptr;
    QLabel *LabelTNBeginn = nullptr;
    QLineEdit *TNBeginn = nullptr;
    // Change page.
    QLineEdit *CDatum = nullptr;
    QLabel *LabelCNplusminus = nullptr;
    QLineEdit *CNplusminus = nullptr;
    QWidget *CVerfahren = nullptr;
    QCheckBox *CLinear = nullptr;
    // Usage page.
    QLineEdit *NDatum = nullptr;
    QLineEdit *NNplusminus = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void accept() override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void bauen();
    void zuatempSetzen(const QString &feld, const QVariant &wert);
    void zugangGeaendert();
    void teilwertDatumVerlassen();
    void teilwertGeaendert(const QString &feld);
    void abbrechen();

    Feldbindung *bindung_ = nullptr;
    Bewegung ergebnis_;
    bool autochange_ = false;
    bool schluss_ = false;
    bool gezeigt_ = false;
};

class TE2 : public QDialog {
    Q_OBJECT
public:
    explicit TE2(QWidget *parent = nullptr);

    int kto = 0;
    // The earliest event date; set when the dialog is shown.
    int mindat = 0;

    void waehlen(int index);
    Bewegung ergebnis() const { return ergebnis_; }

    QListWidget *ListBox1 = nullptr;
    QStackedWidget *Seiten = nullptr;
    QPushButton *BitBtnOK = nullptr;
    QLineEdit *ADatum = nullptr;
    QLineEdit *ABetrag = nullptr;
    QCheckBox *AVSTakt = nullptr;
    QLabel *LabelANplusminus = nullptr;
    QLineEdit *ANplusminus = nullptr;
    QLabel *LabelAJahre = nullptr;
    QLineEdit *NDatum = nullptr;
    QLineEdit *NNplusminus = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void accept() override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    Bewegung ergebnis_;
};

} // namespace zelto::assets
