// The desktop host program: opens the app's one window and runs the event loop.
#include "halvane/shell/app_window.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvane"));
    QApplication::setOrganizationName(QStringLiteral("Halvane"));
    halvane::AppWindow window;
    window.show();
    return QApplication::exec();
}
