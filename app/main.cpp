// zeltov2: the accounting program's composition root.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zeltov2"));
    QApplication::setApplicationDisplayName(QStringLiteral("ZELTO - Finanzbuchhaltung"));

    QMainWindow window;
    window.setObjectName(QStringLiteral("TD_O1"));
    window.setWindowTitle(QStringLiteral("ZELTO - Finanzbuchhaltung"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
