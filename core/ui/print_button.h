// The convention every print button of the program follows, and the printer test behind it
// (`TD_A1.druckereigenschaften`).
//
// A window calls `druckerzeigen` when it is shown (the stored printer of its print kind is
// selected and named in the button's hint) and `druckvorbereiten` when the button is pressed:
// with the option to ask before printing on, the print dialog comes first with one copy; several
// copies are kept only on a physical printer, and the printer chosen is stored for the print kind.
// The print dialog is a seam (`PrintSetupDialog`) so that tests script it.
#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

namespace zelto::coreui {

// Bit 0 set: the printer is a physical printer, i.e. its name contains none of "PDF", "pdf",
// "Distiller", "SnagIt", "Acrobat" and "fax" (letter case as written: "Fax" is a printer).
quint8 druckereigenschaften(const QString &printerName);
// Of the selected printer.
quint8 druckereigenschaften();

class PrintSetupDialog {
public:
    virtual ~PrintSetupDialog() = default;
    // Shows the print dialog on the selected printer with `copies` preset. False when cancelled;
    // otherwise the printer chosen is the selected printer and `copies` what the user set.
    virtual bool exec(QWidget *parent, int &copies) = 0;
    // The copies the next job on the selected printer prints.
    virtual void setCopies(int copies) = 0;
};

// Installs the dialog that answers from now on; the caller keeps ownership. Null restores the Qt
// print dialog on the program's selected printer.
void setPrintSetupDialog(PrintSetupDialog *dialog);
PrintSetupDialog &printSetupDialog();

// The print button was pressed; false when nothing is to be printed (the dialog was cancelled).
bool druckvorbereiten(QAbstractButton &printButton, int druckart);
// The window is shown: the stored printer of the print kind is selected and named in the hint.
void druckerzeigen(QAbstractButton &printButton, int druckart);

} // namespace zelto::coreui
