// `TD_Y4` (caption "Einstellungen - Mahnwesen"): grace period, interval, the two fees in a chosen
// currency, the interest rate in percent and the three letter texts. Every value is stored when
// the window closes; a box whose text is no number keeps the stored value (the box is marked
// while its text is no number).
#pragma once

#include "core/datamodule/client_data_module.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace zelto::payments {

class TD_Y4 : public QDialog {
    Q_OBJECT
public:
    explicit TD_Y4(QWidget *parent = nullptr);

    QString waehrung;
    double waehrungsfaktor = 1;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void textWechseln();
    void waehrungWechseln(int index);
    void speichern();

    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QListWidget *ListBox2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    qint16 akttext = 1;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
};

} // namespace zelto::payments
