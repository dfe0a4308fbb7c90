// `TD_I4` (caption "Neue Kontonummer"): asks for the number of an account about to be created.
//
// The number field takes digits only; OK is usable exactly when the field holds a whole number
// below 100,000,000 that no account has, checked again when OK is pressed. The up/down buttons
// step to the next unused number. Escape or the window's close button end the dialog without a
// number: nothing is to be created then.
//
// Components: the explanation `Label1`, the caption of the field `Label2`, the number field
// `Edit1`, the up/down buttons `UpDown1Up` and `UpDown1Down`, `Button1` "OK".
#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelto::accounts {

class TD_I4 : public QDialog {
    Q_OBJECT
public:
    explicit TD_I4(QWidget *parent = nullptr);

    // The caller's texts and proposal.
    void setTexte(const QString &neueskontoname, const QString &hinweis);
    void setVorschlag(int nummer);
    // The number confirmed with OK.
    int nummer() const;

    // Shows the dialog modally (geometry restored and stored); the number, or none when the
    // dialog was closed without OK.
    static std::optional<int> frage(QWidget *parent, int vorschlag, const QString &neueskontoname,
                                    const QString &hinweis);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pruefen();
    void schritt(bool aufwaerts);
    void ok();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
};

} // namespace zelto::accounts
