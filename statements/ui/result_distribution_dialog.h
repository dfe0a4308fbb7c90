// `TD_C7` "Jahresabschluss": the user splits the result of the profit-and-loss account over
// several capital accounts.
//
// The grid `HG` shows "Kontonummer", "Bezeichnung" and the editable "Betrag" (two decimals, in
// the currency of the closing date: stored amount × `wfaktor`). After an amount was changed the
// rows are made to add up to the result again (result_distribution.h). "OK" (`Button1`) takes the
// split; "Abbrechen" (`Button2`) or Escape cancel the whole closing.
//
// `sl`, in: one line per capital account "<account>\t<description>\t<amount>" (stored currency);
// out, whenever the window closes: "<account>\t<amount>" for every row with an amount other than
// 0, in the stored currency.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;

namespace zelto::statements {

class TD_C7 : public QDialog {
    Q_OBJECT

public:
    explicit TD_C7(QWidget *parent = nullptr);

    double guvsaldo = 0;
    double wfaktor = 1;
    QStringList sl;

    QLabel *Label1;
    QTableWidget *HG;
    QPushButton *Button1;
    QPushButton *Button2;

    // The distribution rule after the amount in row `zeile` was edited.
    void HGCellEdited(int zeile);
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    double betrag(int zeile) const;
    void setBetrag(int zeile, double betrag);

    bool m_verteilen = false;
};

} // namespace zelto::statements
