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

// The pages a print dialog offers and what the user chose.
struct PrintRange {
    int fromPage = 1;
    int toPage = 1;
    int minPage = 1;
    int maxPage = 1;
    int copies = 1;
    bool collate = true;
};

class PrintSetupDialog {
public:
    virtual ~PrintSetupDialog() = default;
    // Shows the print dialog on the selected printer with `copies` preset. False when cancelled;
    // otherwise the printer chosen is the selected printer and `copies` what the user set.
    virtual bool exec(QWidget *parent, int &copies) = 0;
    // The same with a page range and collation; without its own form it offers only the copies.
    virtual bool execRange(QWidget *parent, PrintRange &range)
    {
        return exec(parent, range.copies);
    }
    // The copies the next job on the selected printer prints.
    virtual void setCopies(int copies) = 0;
};

// Installs the dialog that answers from now on; the caller keeps ownership. Null restores the Qt
// print dialog on the program's selected printer.
void setPrintSetupDialog(PrintSetupDialog *dialog);
PrintSetupDialog &printSetupDialog();

// The print button was pressed; false when nothing is to be printed (the dialog was cancelled).
bool druckvorbereiten(QAbstractButton &printButton, int druckart);
// The print button of a print that makes its copies itself and may print a range of pages: with
// the option to ask before printing on, the print dialog with `range` (one copy, collation on);
// false when it was cancelled. Files and faxes get one copy; the printer keeps one copy, so the
// print's own copies are not multiplied; the printer chosen is stored for the print kind and
// named in the hint. Without the option `range` stays as prepared.
bool druckbereichvorbereiten(QAbstractButton &printButton, int druckart, PrintRange &range);
// The print button of a print whose copies the printer makes (the dunning letters): with the
// option to ask before printing on, the print dialog with `kopien` preset; false when it was
// cancelled; the printer chosen is stored for the print kind and named in the hint. Then, with or
// without the dialog, the printer is told the copies: `kopien`, or one for files and faxes.
bool kopienvorbereiten(QAbstractButton &printButton, int druckart, int &kopien);
// The stored printer of the print kind becomes the selected printer; its name, empty when there
// is none (or no client is open).
QString druckerwaehlen(int druckart);
// The window is shown: the stored printer of the print kind is selected and named in the hint.
void druckerzeigen(QAbstractButton &printButton, int druckart);

// The convention for a print started without a button (a menu entry), after druckerwaehlen: the
// print dialog over `parent`.
bool druckvorbereiten(QWidget *parent, int druckart);

} // namespace zelto::coreui
