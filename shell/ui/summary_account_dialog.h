// `TD_S1` "Verdichtungskonten zuweisen...": assigns a summary account to every unassigned account
// of one kind that has a chosen pair of balance positions (optionally only with a debit or a
// credit balance or 0), or removes every assignment of a summary account. Both rebuild the
// balances (`TD_C1.VKTNzuweisen`, `TD_C1.VKTNaufheben`).
//
// "Kontoart" chooses the kind: "Erfolg" and "Anlagen" show one position list ("Bilpos") and no
// balance rule, "Kontokorrent" (the start) and "Darlehen" an "Aktiv" and a "Passiv" list and the
// balance rule "Saldo". "Schließen" and Escape close.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;

namespace zelto::shell {

class TD_S1 : public QDialog {
    Q_OBJECT
public:
    explicit TD_S1(QWidget *parent = nullptr);

    // "Zuweisen" and "Aufheben".
    void zuweisen();
    void aufheben();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void kontoartGewaehlt();
    // The account kind of the entry chosen in "Kontoart".
    int kontoart() const;
    // The number in front of the chosen summary account's text; 0 when there is none.
    int verdichtungskonto() const;

    QComboBox *Kontoart = nullptr;
    QLabel *SaldoLabel = nullptr;
    QComboBox *Saldo = nullptr;
    QLabel *AktivLabel = nullptr;
    QComboBox *Aktiv = nullptr;
    QLabel *PassivLabel = nullptr;
    QComboBox *Passiv = nullptr;
    QComboBox *Verdichtungskonto = nullptr;
};

} // namespace zelto::shell
