// `TA31` ("Kontierung"): the fourteen standard posting accounts of the register, one row each
// (label and a field that takes only digits), with "Schließen" (stores every field; an empty one
// as 0), "Vorgaben des Kontenrahmens einsetzen" (fills the fields with the accounts the client's
// chart suggests, storing nothing yet) and "Abbruch" (stores nothing; so does the close box).
// The same window with the cost types and accounts of the imputed depreciation and without the
// defaults button is `TA32` ("Kostenarten, Kalkultorische Abschreibung").
#pragma once

#include <QDialog>

#include <vector>

class QLineEdit;
class QPushButton;

namespace zelto::assets {

class TA31 : public QDialog {
    Q_OBJECT
public:
    enum class Art { Kontierung, Kalkulation };
    // Needs the open register (`C1`).
    explicit TA31(Art art, QWidget *parent = nullptr);

    // "Vorgaben des Kontenrahmens einsetzen".
    void vorgabenEinsetzen();

    std::vector<QLineEdit *> felder;
    QPushButton *BitBtn1 = nullptr; // "Schließen"
    QPushButton *BitBtn2 = nullptr; // "Vorgaben des Kontenrahmens einsetzen" (`TA31` only)
    QPushButton *BitBtn3 = nullptr; // "Abbruch"

protected:
    void done(int result) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    std::vector<int> arten_;
};

} // namespace zelto::assets
