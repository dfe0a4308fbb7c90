// `TD_O4` "Neuer Mandant": the master data of a client being set up.
//
// Components: "Bezeichnung" `Edit1` (up to 510 characters), "Kennwort" `Edit2` (masked),
// "Kontenrahmen" `ComboBox1`, "Rechtsform" `Button3` (opens `Tgsformform`), "Abrechnungsverfahren"
// `ComboBox2`, "Beginn der Buchhaltung" `Edit3`, "Land" `ComboBox3`, "Datenverzeichnis" `Edit4`
// (read-only, the client's folder), "OK" `Button1`, "Abbruch" `Button2`. The start of bookkeeping
// is read as a German date; a text that is no date becomes 1 January of the current year when OK is
// pressed.
#pragma once

#include <QDate>
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zelto::shell {

class TD_O4 : public QDialog {
    Q_OBJECT
public:
    // `datenverzeichnis` is the folder the client's books will live in.
    TD_O4(const QString &datenverzeichnis, int fensterfarbe,
          const QDate &heute = QDate::currentDate(), QWidget *parent = nullptr);

    QString bezeichnung() const;
    QString kennwort() const;
    int kontenrahmen() const;
    // The legal form chosen; a sole trader's balance-sheet form (100 to 104) becomes its
    // cash-basis form with "Einnahmen/Ausgabenrechnung" (113 for farmers and foresters, else 112).
    int gesellschaftsform() const;
    int abrechnung() const;
    int laenderkennung() const;
    // The start of the first fiscal year as typed (valid after OK).
    QDate wjbeginn() const;

    // The date text read as a German date ("d.m.yyyy", or "d.m.yy" where a year above 2050 counts
    // 100 years earlier); invalid when it is none.
    static QDate datumLesen(const QString &text);

private:
    void rechtsformClick();
    void okClick();

    QDate heute_;
    int gsform_ = 100;
    QLineEdit *bezeichnung_ = nullptr;
    QLineEdit *kennwort_ = nullptr;
    QComboBox *kontenrahmen_ = nullptr;
    QPushButton *rechtsform_ = nullptr;
    QComboBox *abrechnung_ = nullptr;
    QLineEdit *beginn_ = nullptr;
    QComboBox *land_ = nullptr;
};

} // namespace zelto::shell
