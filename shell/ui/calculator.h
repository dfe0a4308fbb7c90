// `TD_R1` (caption "Rechner"): a four-function calculator with a memory, a percentage key and a
// three-line tape, shown beside the main window without blocking it.
//
// Opened for an amount or rate cell of the journal grid (`updatebereich` with the main window as
// caller), its OK button hands the result back: it posts `WM_RECHNERERGEBNIS` to the caller, which
// reads `aktuellergebnis`. The caller is held by a guarded pointer, so a caller that has gone
// receives nothing. Numbers show with two decimals and a comma whatever the locale.
#pragma once

#include "platform/ui/window_messages.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QLabel;
class QPushButton;

namespace zelto::shell {

class TD_R1 : public QDialog {
    Q_OBJECT
public:
    // Posted to the caller when the result is taken over.
    static constexpr int WM_RECHNERERGEBNIS = ui::WM_USER + 4;

    explicit TD_R1(QWidget *parent = nullptr);

    // Starts a calculation for `abfrage` (nullptr for none) with the value `s`: everything
    // cleared, then entry and result are `s`.
    void updatebereich(QObject *abfrage, double s);

    // The running result; the caller reads it on `WM_RECHNERERGEBNIS`.
    double aktuellergebnis = 0;

    // What the window shows, for the tests: the entry being typed (empty when none), the tape,
    // the result and the memory lines.
    QString eingabetext() const { return aktuellzahlstr; }
    double eingabe() const { return aktuellzahl; }
    const QStringList &streifen() const { return zeilen_; }
    QString ergebniszeile() const;
    QString speicherzeile() const;
    QPushButton *okButton() const { return ok_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void bauen();
    // The keys and buttons; `taste` is the key's character (upper case), or a control key.
    void taste(QChar zeichen);
    void ziffer(QChar z);
    void komma();
    void operation(int op, const QString &symbol);
    void gleich();
    void prozent();
    void vorzeichen();
    void loeschenEintrag();
    void allesLoeschen();
    void okClick();
    // Applies the pending operation; false when it cannot (a division by 0).
    bool rechnen();
    void streifenSchreiben();
    void zeileFesthalten();
    void zeigen();

    QPointer<QObject> abfrage_;
    double memory = 0;
    double aktuellzahl = 0;
    QString aktuellzahlstr;
    int aktuelloperator = 0;
    QString aktuelloperatorstr;
    int aktuellzeile = 0;
    bool prozentpressed = false;
    bool wfk = false;
    QStringList zeilen_{QString(), QString(), QString()};

    QWidget *tape_ = nullptr;
    QLabel *ergebnis_ = nullptr;
    QLabel *speicher_ = nullptr;
    QPushButton *ok_ = nullptr;
};

} // namespace zelto::shell
