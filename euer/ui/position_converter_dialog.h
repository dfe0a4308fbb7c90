// `TD_G9` "Umstellung der BilPos für Einnahmeüberschussrechnung": walks through every account
// that still carries a cash-basis position and gives it a position of the current Anlage EÜR
// layout, with the proposal of the client's chart. Every "Speichern" is written at once;
// "Fertig" only closes. The account list is read once, when the dialog is shown.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;
class QToolButton;

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::euer {

class TD_G9 : public QDialog {
    Q_OBJECT
public:
    TD_G9(datamodule::TD_C1 &c1, QWidget *parent = nullptr);

    // Shows for account item `s` its previous position, the proposal and the preset new one.
    void setlistboxes(const QString &s);
    // Writes position `bp` into the account of item `s`; an account deleted meanwhile is left.
    void speichereneu(const QString &s, int bp);

    QListWidget *ListBox1 = nullptr; // accounts
    QListWidget *ListBox4 = nullptr; // previous position
    QListWidget *ListBox3 = nullptr; // proposal
    QListWidget *ListBox2 = nullptr; // new position
    QToolButton *UpDownLinks = nullptr;
    QToolButton *UpDownRechts = nullptr;
    QPushButton *BitBtn2 = nullptr; // "Speichern"
    QPushButton *BitBtn1 = nullptr; // "Fertig"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void ListBox1Click();
    // `UpDown1Click`: -1 the previous account (from the first the last), +1 the next.
    void UpDown1Click(int richtung);
    void BitBtn2Click();
    void kontoWaehlen(int zeile);

    datamodule::TD_C1 &c1_;
    bool gezeigt_ = false;
};

} // namespace zelto::euer
