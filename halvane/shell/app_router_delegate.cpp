#include "halvane/shell/app_router_delegate.h"

#include "halvane/routing/current_route_bloc.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

namespace halvane {

namespace {
// A dialog that refuses to close must not keep the loop going for ever.
constexpr int kMaxPopupsClosed = 64;
} // namespace

AppRouterDelegate::AppRouterDelegate(CurrentRouteBloc &currentRoute, ShellServices services,
                                     QWidget *parent)
    : QWidget(parent), m_currentRoute(currentRoute)
{
    setObjectName(QStringLiteral("hv-app-router"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_container = new AppContainer(currentRoute, std::move(services), {}, this);
    layout->addWidget(m_container);
    QTimer::singleShot(0, this, [this] { setNewRoutePath(m_startAddress); });
}

void AppRouterDelegate::closePopups()
{
    for (int closed = 0; closed < kMaxPopupsClosed; ++closed) {
        QWidget *top = QApplication::activePopupWidget();
        if (!top)
            top = QApplication::activeModalWidget();
        if (!top) {
            // Open dialogs of this window that are not modal are routes above it too.
            const auto dialogs = window()->findChildren<QDialog *>();
            for (QDialog *dialog : dialogs) {
                if (dialog->isVisible()) {
                    top = dialog;
                    break;
                }
            }
        }
        if (!top)
            return;
        if (auto *dialog = qobject_cast<QDialog *>(top))
            dialog->reject();
        else
            top->close();
        if (top->isVisible())
            top->hide();
    }
}

void AppRouterDelegate::setNewRoutePath(const QString &address)
{
    closePopups();
    m_currentRoute.add(CurrentRouteNewRouteRequested{address, DoNotAddToBrowserHistory{}});
}

} // namespace halvane
