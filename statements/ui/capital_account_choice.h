// `TD_C6` "Jahresabschluss": over which capital account a capital sub-account (a private account
// or a partner's sub-account) is settled, when more than one capital account qualifies.
//
// `setstartwerte` fills the grid `HG` ("Kontonummer", "Bezeichnung") with the candidates and the
// question `Label1`; the first candidate is current, so "OK" (`Button1`) without a click takes
// it. "Abbrechen" (`Button2`) or Escape cancel the whole closing.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::statements {

class TD_C6 : public QDialog {
    Q_OBJECT

public:
    explicit TD_C6(datamodule::TD_C1 &c1, QWidget *parent = nullptr);

    // Set by the closing before `setstartwerte`: 0 a private account of group 24, 1 one of
    // group 25, 10 a sub-account identified by its E-Bilanz position `ebp`.
    int art = 0;
    int kto_abzurechnen = 0;
    QString ebp;
    // The chosen capital account.
    int abzurechnen_ueber = 0;

    QLabel *Label1;
    QTableWidget *HG;
    QPushButton *Button1;
    QPushButton *Button2;

    // The capital account when it is evident (one candidate, or the one the user created when
    // there was none); 0 when the user is to choose from the grid.
    int setstartwerte();
    void HGClick();
    void Button1Click();

private:
    datamodule::TD_C1 &m_c1;
};

} // namespace zelto::statements
