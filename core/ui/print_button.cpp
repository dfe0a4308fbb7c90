#include "core/ui/print_button.h"

#include "core/datamodule/client_data_module.h"
#include "report/report_printer.h"
#include "report/ui/selected_printer.h"

#include "platform/ui/printers.h"

#include <QAbstractButton>
#include <QPrintDialog>

using namespace Qt::Literals::StringLiterals;

namespace zelto::coreui {

namespace {

// The Qt print dialog on the QPrinter the program registered as its selected printer.
class QtPrintSetupDialog : public PrintSetupDialog {
public:
    bool exec(QWidget *parent, int &copies) override
    {
        QPrinter *printer = selectedQPrinter();
        if (!printer)
            return false;
        printer->setCopyCount(copies);
        report::SelectedPrinter *selected = proposeFile(parent);
        QPrintDialog dialog(printer, parent);
        if (!accepted(dialog, selected))
            return false;
        copies = printer->copyCount();
        return true;
    }
    bool execRange(QWidget *parent, PrintRange &range) override
    {
        QPrinter *printer = selectedQPrinter();
        if (!printer)
            return false;
        printer->setCopyCount(range.copies);
        printer->setCollateCopies(range.collate);
        printer->setFromTo(range.fromPage, range.toPage);
        report::SelectedPrinter *selected = proposeFile(parent);
        QPrintDialog dialog(printer, parent);
        dialog.setMinMax(range.minPage, range.maxPage);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
        if (!accepted(dialog, selected))
            return false;
        range.copies = printer->copyCount();
        range.collate = printer->collateCopies();
        if (printer->printRange() == QPrinter::PageRange) {
            range.fromPage = printer->fromPage();
            range.toPage = printer->toPage();
        } else {
            range.fromPage = range.minPage;
            range.toPage = range.maxPage;
        }
        return true;
    }
    void setCopies(int copies) override
    {
        if (QPrinter *printer = selectedQPrinter())
            printer->setCopyCount(copies);
    }

private:
    // Before the dialog: a print to a file proposes the print's own name (the window's title and
    // the client) rather than the previous job's file.
    static report::SelectedPrinter *proposeFile(QWidget *parent)
    {
        auto *selected = dynamic_cast<report::SelectedPrinter *>(report::reportPrinter());
        if (selected) {
            QString name = parent ? parent->window()->windowTitle() : QString();
            if (datamodule::D_C1)
                name += u' ' + datamodule::D_C1->getname1();
            selected->beforeDialog(name.trimmed());
        }
        return selected;
    }
    static bool accepted(QPrintDialog &dialog, report::SelectedPrinter *selected)
    {
        const bool ok = dialog.exec() == QDialog::Accepted;
        if (selected)
            selected->afterDialog(ok);
        return ok;
    }
    static QPrinter *selectedQPrinter()
    {
        auto *selected = dynamic_cast<report::SelectedPrinter *>(report::reportPrinter());
        return selected ? &selected->printer() : nullptr;
    }
};

QtPrintSetupDialog qtDialog;
PrintSetupDialog *installedDialog = nullptr;

QString selectedPrinterName()
{
    const report::ReportPrinter *printer = report::reportPrinter();
    return printer ? printer->printerName() : QString();
}

} // namespace

quint8 druckereigenschaften(const QString &printerName)
{
    for (const QString &fileOrFax :
         {u"PDF"_s, u"pdf"_s, u"Distiller"_s, u"SnagIt"_s, u"Acrobat"_s, u"fax"_s}) {
        if (printerName.contains(fileOrFax, Qt::CaseSensitive))
            return 0;
    }
    return 1;
}

quint8 druckereigenschaften()
{
    return druckereigenschaften(selectedPrinterName());
}

void setPrintSetupDialog(PrintSetupDialog *dialog)
{
    installedDialog = dialog;
}

PrintSetupDialog &printSetupDialog()
{
    return installedDialog ? *installedDialog : qtDialog;
}

QString druckerwaehlen(int druckart)
{
    if (!datamodule::D_C1)
        return {};
    const int index = datamodule::D_C1->getprinter(druckart);
    const QStringList names = ui::printers().printerNames();
    if (index < 0 || index >= names.size())
        return {};
    if (report::ReportPrinter *printer = report::reportPrinter())
        printer->select(names.at(index));
    return names.at(index);
}

void druckerzeigen(QAbstractButton &printButton, int druckart)
{
    druckerwaehlen(druckart);
    printButton.setToolTip(selectedPrinterName());
}

// Steps:
// 1. Without the option to ask before printing (or without a client) the print goes ahead on
//    the printer selected for the print kind.
// 2. The print dialog with one copy; cancelled: nothing is printed.
// 3. Files and faxes get one copy whatever the user asked for.
// 4. The printer chosen is stored for the print kind (and named in the button's hint).
bool druckvorbereiten(QWidget *parent, int druckart)
{
    // Step 1:
    if (!datamodule::D_C1 || !datamodule::D_C1->getpromptvordemdruck())
        return true;
    // Step 2:
    int copies = 1;
    if (!printSetupDialog().exec(parent, copies))
        return false;
    // Step 3:
    if ((druckereigenschaften() & 1) == 0 && copies != 1)
        printSetupDialog().setCopies(1);
    // Step 4:
    datamodule::D_C1->storeprinter(druckart, selectedPrinterName());
    return true;
}

bool druckvorbereiten(QAbstractButton &printButton, int druckart)
{
    if (!druckvorbereiten(printButton.window(), druckart))
        return false;
    printButton.setToolTip(selectedPrinterName());
    return true;
}

bool kopienvorbereiten(QAbstractButton &printButton, int druckart, int &kopien)
{
    if (datamodule::D_C1 && datamodule::D_C1->getpromptvordemdruck()) {
        if (!printSetupDialog().exec(printButton.window(), kopien))
            return false;
        const QString name = selectedPrinterName();
        datamodule::D_C1->storeprinter(druckart, name);
        printButton.setToolTip(name);
    }
    if ((druckereigenschaften() & 1) == 0)
        kopien = 1;
    printSetupDialog().setCopies(kopien);
    return true;
}

// Steps:
// 1. Without the option to ask before printing (or without a client) `range` stays as prepared.
// 2. The print dialog; cancelled: false.
// 3. Files and faxes get one copy; the printer itself prints one, the caller makes the copies.
// 4. The printer chosen is stored for the print kind and named in the button's hint.
bool druckbereichvorbereiten(QAbstractButton &printButton, int druckart, PrintRange &range)
{
    // Step 1:
    if (!datamodule::D_C1 || !datamodule::D_C1->getpromptvordemdruck())
        return true;
    // Step 2:
    if (!printSetupDialog().execRange(printButton.window(), range))
        return false;
    // Step 3:
    if ((druckereigenschaften() & 1) == 0)
        range.copies = 1;
    printSetupDialog().setCopies(1);
    // Step 4:
    const QString name = selectedPrinterName();
    datamodule::D_C1->storeprinter(druckart, name);
    printButton.setToolTip(name);
    return true;
}

} // namespace zelto::coreui
