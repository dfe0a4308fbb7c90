// `Telsterrechner` "ElStER Steuernummer": the 13-digit tax number of the electronic filings built
// from the office number and the tax number.
//
// Components: `Edit1` "Bundesfinanzamtsnummer (vierstellig)", `Edit2` "Steuernummer (ohne
// Leerzeichen, Binde- oder Schrägstriche", both digits only; `Label3` the result; `BitBtn1` OK,
// enabled exactly while the result has 13 digits; `BitBtn2` "Abbrechen" (also Escape). The
// caller reads `ergebnis` after OK.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelto::shell {

class Telsterrechner : public QDialog {
    Q_OBJECT
public:
    explicit Telsterrechner(QWidget *parent = nullptr);

    QString ergebnis() const;

    QLineEdit *finanzamt() const { return Edit1; }
    QLineEdit *steuernummer() const { return Edit2; }
    QPushButton *ok() const { return BitBtn1; }

private:
    void rechnen();

    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *BitBtn1 = nullptr;
};

// The result of the dialog shown modally over `parent`; none when it was cancelled.
std::optional<QString> elsterSteuernummerErfragen(QWidget *parent);

} // namespace zelto::shell
