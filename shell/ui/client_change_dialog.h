// `TD_O6` "Mandant ändern": the designation and the password of a set-up client.
#pragma once

#include <QDialog>

class QLineEdit;

namespace zelto::shell {

class TD_O6 : public QDialog {
    Q_OBJECT
public:
    TD_O6(const QString &bezeichnung, const QString &kennwort, int fensterfarbe,
          QWidget *parent = nullptr);

    QString bezeichnung() const;
    QString kennwort() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *bezeichnung_ = nullptr;
    QLineEdit *kennwort_ = nullptr;
};

} // namespace zelto::shell
