// `TXMLsignieren` (caption "Authentifizieren"): the signature medium of an ELSTER transmission,
// asked before every filing. A soft-token certificate file or a stick or signature card with its
// driver, the file, the PIN, and whether the entries are kept.
//
// One instance lives from program start to its end (vat/elster/ui/elster_dialogs.h) and answers
// the transmission's question (vat/elster/signature_medium.h); its fields keep their values
// between transmissions of one run. On Linux a card's driver is a shared library: the list row
// of a stick or card asks for a "*.so" file.
//
// OK is enabled exactly while the file field names an existing file; "Abbruch" (or Escape)
// cancels. Setting the list row from outside sets the medium type and the file label with it, so
// the medium stored is always the one shown.
#pragma once

#include "vat/elster/signature_medium.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zelto::elsterui {

class TXMLsignieren : public QDialog, public elster::SignaturAbfrage {
    Q_OBJECT

public:
    explicit TXMLsignieren(QWidget *parent = nullptr);

    std::optional<elster::Signaturmedium>
    signaturmedium(const elster::Signaturmedium &vorgabe) override;

    // Selects list row 0 (soft token) or 1 (stick or card) with its medium type and label.
    void setZeile(int zeile);

    // Read after OK.
    int devicetype = elster::softtoken;
    int devicesubtype = 0;
    QString dateiname;
    QString passwort;
    // Where the file dialog starts.
    QString startordner;
    // The file dialog: a chosen existing file, empty when cancelled. Tests replace it.
    std::function<QString(const QString &filter, const QString &ordner)> dateiWaehlen;

    QListWidget *ListBox1 = nullptr;
    QLabel *LabelDatei = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *ButtonDurchsuchen = nullptr;
    QLineEdit *Edit2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QPushButton *BitBtnOK = nullptr;
    QPushButton *BitBtnAbbruch = nullptr;

private:
    void okPruefen();
    void durchsuchen();
    void uebernehmen();
};

// The file label of a list row.
QString dateibeschriftung(int zeile);

} // namespace zelto::elsterui
