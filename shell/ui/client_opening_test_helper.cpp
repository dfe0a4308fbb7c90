// A small program for the opening tests: it starts the program's client selection in the
// program folder named by ZELTO_HOME, opens slot 1 and, once the client's window is shown, writes
// the table "Sitzungsspur" into the working copy and prints "offen". The test then kills it, as a
// crash or a power cut would, and checks what the next start finds.

#include "core/datamodule/client_data_module.h"
#include "platform/db/database.h"
#include "platform/os/program_folder.h"
#include "platform/ui/fake_printers.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/data_module_bridge.h"
#include "shell/ui/client_selection_window.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    zelto::ui::ScriptedDialogs dialogs(
        [](const QString &failure) { std::fprintf(stderr, "%s\n", qPrintable(failure)); });
    zelto::ui::setDialogs(&dialogs);
    // The main window selects the printer of its print kind when it shows.
    zelto::ui::FakePrinters printers;
    zelto::ui::setPrinters(&printers);

    zelto::shell::TD_O1 window(zelto::os::programFolder());
    zelto::shell::DataModuleBridge bridge(window.auswahl());
    zelto::datamodule::setClientSelection(&bridge);
    if (window.erzeugen() != zelto::shell::TD_O1::Ende::Nein)
        return 2;
    window.show();
    window.waehle(1);

    QTimer warten;
    QObject::connect(&warten, &QTimer::timeout, [&warten] {
        QWidget *modal = QApplication::activeModalWidget();
        // The system currencies shown after the euro is seeded into a new client.
        if (modal && modal->objectName() == u"TD_H4"_s) {
            static_cast<QDialog *>(modal)->accept();
            return;
        }
        if (!modal || modal->objectName() != u"TD_A1"_s || !zelto::datamodule::D_C1)
            return;
        warten.stop();
        zelto::datamodule::D_C1->books().exec(u"CREATE TABLE Sitzungsspur (x INTEGER)"_s);
        zelto::datamodule::D_C1->books().exec(u"INSERT INTO Sitzungsspur VALUES (42)"_s);
        std::printf("offen\n");
        std::fflush(stdout);
    });
    warten.start(10);
    QTimer::singleShot(0, &window, &zelto::shell::TD_O1::startenClick);
    return app.exec();
}
