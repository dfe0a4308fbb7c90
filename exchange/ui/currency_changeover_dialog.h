// `TUMSTELL` "Währungsumstellung": the test run and the changeover of the books to a new system
// currency (exchange/changeover/currency_changeover.h), and, without being shown, the amount
// smoothing after a changeover (`glaetten`) with its progress window `TWU`.
//
// The result fields are repainted at once while a run holds the thread. `geaendert` tells the
// main window after the dialog closed whether rows were booked: it then saves the client and
// opens it again.
#pragma once

#include "exchange/changeover/currency_changeover.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::exchange {

class TUMSTELL : public QDialog, public Umstellungsanzeige {
    Q_OBJECT
public:
    TUMSTELL(QWidget *parent, datamodule::TD_C1 &c1);

    // The amount smoothing, with `TWU` showing the row worked on; a failure is reported.
    void glaetten();

    int myeurodat = 0;
    bool geaendert = false;
    QString waehrung;
    double waehrungsfaktor = 1;

    QLineEdit *Edit1 = nullptr;     // "Umstellungstermin (ab):"
    QComboBox *ComboBox4 = nullptr; // "neue Währung"
    QPushButton *Button2 = nullptr; // "Testlauf"
    QLabel *Label8 = nullptr;
    QLineEdit *Edit2 = nullptr;     // the difference account
    QPushButton *Button1 = nullptr; // "Umstellung"
    QLabel *Label5 = nullptr;       // "Konto/Buchung"
    QLabel *Label6 = nullptr;       // "Differenz (in <currency>)"
    QLabel *Label7 = nullptr;       // "Summe der Differenzen"
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText3 = nullptr;

    // Umstellungsanzeige
    void konto(int konto, double differenz, double summe) override;
    void alle(double summe) override;
    void buchung(int zaehler) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void ComboBox4Change();
    void Edit2Change();
    void Button2Click();
    void Button1Click();
    // The date of `Edit1`; none after the error message (the edit then holds 1 January of this
    // year and has the focus).
    std::optional<int> termin();
    void ergebnisfelderZeigen(bool sichtbar);
    static void sofort(QLabel *feld, const QString &text);

    datamodule::TD_C1 &c1_;
    QList<double> faktoren_;
    bool gezeigt_ = false;
};

} // namespace zelto::exchange
