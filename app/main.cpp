// zeltov2: the accounting program's composition root.
//
// Installs the real desktop seams (Qt dialogs, the CUPS printer list) before any window opens;
// they live as long as the event loop.

#include "platform/ui/message_box.h"
#include "platform/ui/printers.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/qt_printers.h"

#include <QApplication>
#include <QMainWindow>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"zeltov2"_s);
    QApplication::setApplicationDisplayName(u"ZELTO - Finanzbuchhaltung"_s);

    zelto::ui::QtDialogs dialogs;
    zelto::ui::QtPrinters printers;
    zelto::ui::setDialogs(&dialogs);
    zelto::ui::setPrinters(&printers);

    QMainWindow window;
    window.setObjectName(u"TD_O1"_s);
    window.setWindowTitle(u"ZELTO - Finanzbuchhaltung"_s);
    window.resize(1024, 700);
    window.show();
    const int exitCode = app.exec();

    zelto::ui::setDialogs(nullptr);
    zelto::ui::setPrinters(nullptr);
    return exitCode;
}
