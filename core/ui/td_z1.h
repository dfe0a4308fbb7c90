// `TD_Z1` "Produktinformation", the about window: product name, version, the maker's copyright
// and web address inside a framing bevel (`Bevel1`). Escape closes it.
//
// The client selection also uses one instance as a wait window while clients are merged
// (`alsWartefenster`): the merge writes its progress texts into `Label4`.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;

namespace zelto::coreui {

class WebLabel;

class TD_Z1 : public QDialog {
    Q_OBJECT

public:
    explicit TD_Z1(QWidget *parent = nullptr);

    QFrame *Bevel1;
    QLabel *Label1; // "ZELTO"
    QLabel *Label2; // "Finanzbuch- haltung"
    QLabel *Label3; // "Version …"
    WebLabel *Label4;
    QLabel *Label5; // copyright
    QLabel *Label8;

    // White, under its own caption, the web label plain and empty; shown without waiting.
    void alsWartefenster(const QString &caption);

private:
    void FormCreate();
};

} // namespace zelto::coreui
