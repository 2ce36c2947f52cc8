#include "halvane/shell/app_window.h"

#include <QLabel>

namespace halvane {

AppWindow::AppWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("hv-app-window"));
    setWindowTitle(QStringLiteral("Halvane"));
    setGeometry(kInitialGeometry);
    // The page container replaces this once the app shell is in place.
    auto *placeholder = new QLabel(this);
    placeholder->setObjectName(QStringLiteral("hv-app-placeholder"));
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
}

} // namespace halvane
