// `TD_A6` "Arten / Stellen": how the amount of a journal row is spread over up to five cost types
// and five cost centres, each with its share in percent. Every change balances the shares of its
// group to 100 % and rebuilds the cost-object text in "Eintrag".
#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;

namespace zelto::shell {

class TD_A6 : public QDialog {
    Q_OBJECT
public:
    explicit TD_A6(QWidget *parent = nullptr);

    // Rows 0 to 4 are the cost types, 5 to 9 the cost centres.
    std::array<QComboBox *, 10> auswahl{};
    std::array<QLineEdit *, 10> prozent{};
    QLineEdit *Eintrag = nullptr;

    // The choices filled with the client's cost types and centres and set from "Eintrag".
    void setinhalte();
    // "Eintrag" from the choices and shares.
    void kaksbilden();
    // Whether the user changed a share or a choice.
    bool geaendert() const { return geaendert_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ausgleichen(int gruppe);
    bool geaendert_ = false;
};

// "Auswahl Erfolgsrechnung" on the journal's current row: the dialog on the row's cost-object
// text; a changed split is stored in the row (put into edit when it is posted). Opening and
// closing it without a change leaves a posted row untouched.
void kostenobjektWaehlen(QWidget &hauptfenster);

} // namespace zelto::shell
