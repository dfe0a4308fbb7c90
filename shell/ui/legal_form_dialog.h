// `Tgsformform` "Rechtsform der Unternehmung": the choice of a three-digit legal-form code.
//
// The group list (`ComboBox1`) shows one radio group of forms at a time (`RadioGroup1` to
// `RadioGroup4`, each entry "code name"), and the dialog takes the height of the group shown, so
// that it fits a laptop screen. OK (`Button1`) takes the selected entry; "Abbrechen" (`Button2`)
// and Escape cancel. Set `alt` before showing: a code of 100 or more closes it at once with
// cancel, 0 … 3 selects that group; `neu` equals `alt` after a cancel.
#pragma once

#include <QDialog>
#include <QList>

class QButtonGroup;
class QComboBox;
class QGroupBox;

namespace zelto::shell {

class Tgsformform : public QDialog {
    Q_OBJECT
public:
    explicit Tgsformform(QWidget *parent = nullptr);

    int alt = 0;
    int neu = 0;
    QString gsformname;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void gruppeZeigen(int gruppe);
    void okClick();

    QComboBox *gruppen_ = nullptr;
    QList<QGroupBox *> radiogruppen_;
    QList<QButtonGroup *> auswahl_;
};

} // namespace zelto::shell
