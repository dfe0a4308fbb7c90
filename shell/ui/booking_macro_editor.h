// `TBuchungsmakros` "Buchungsmakros": the client's booking macros, their names, shortcuts and
// lines, edited in place; a macro can be played from here into the journal's new row. With it the
// small dialog `TD_A4` "Text ersetzen", which replaces a text in the comments of the lines.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zelto::shell {

class TD_A1;

class TD_A4 : public QDialog {
    Q_OBJECT
public:
    explicit TD_A4(QWidget *parent = nullptr);
    QLineEdit *Edit1 = nullptr; // "Suche"
    QLineEdit *Edit2 = nullptr; // "Ersetze durch"
    QPushButton *BitBtn1 = nullptr;
};

class TBuchungsmakros : public QDialog {
    Q_OBJECT
public:
    explicit TBuchungsmakros(TD_A1 &hauptfenster);

    QTableWidget *DBGrid1 = nullptr;     // the macros: "K", "Makroname"
    QLineEdit *DBEdit1 = nullptr;        // name
    QLineEdit *DBEdit2 = nullptr;        // shortcut
    QTableWidget *StringGrid1 = nullptr; // the lines
    QPushButton *NeuesMakro = nullptr;
    QPushButton *MakroLoeschen = nullptr;
    QPushButton *Fertig = nullptr;
    QPushButton *MakroAusfuehren = nullptr;
    QLineEdit *Belegdatum = nullptr;
    QLineEdit *Beleg = nullptr;

    // The macro shown; empty when there is none.
    QString makro() const { return makro_; }
    void waehle(const QString &name);
    // The grid's rows written back as the current macro's lines.
    void makrospeichern();
    void zeileLoeschen();
    void zeileEinfuegen();
    void textErsetzen(const QString &suche, const QString &ersetzen);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void listeLaden(const QString &waehlen);
    void laden();
    void namensaenderung();
    void kurzzeichenaenderung();
    void neuesMakro();
    void makroLoeschen();
    void ausfuehren();
    void leereZeileAnhaengen();

    TD_A1 &hauptfenster_;
    QString makro_;
    bool laedt_ = false;
};

// "Buchungsmakros...", "Makro bearbeiten": the editor with the journal row's date and document;
// afterwards the main window's macro items are built again.
void buchungsmakrosBearbeiten(QWidget &hauptfenster);

} // namespace zelto::shell
