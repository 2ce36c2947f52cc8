#include "halvane/services/page_sessions/page_session_tracker_integration_view.h"

#include "halvane/routing/route_path.h"
#include "halvane/services/page_sessions/page_session_tracker_cubit.h"
#include "halvane/services/usage_events/analytics_event_queue.h"
#include "halvane/users/current_user_bloc.h"

#include <QEvent>
#include <QGuiApplication>

namespace halvane::services {
namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

std::optional<QString> userEmail(const users::CurrentUserState &state)
{
    const auto user = state.currentUser();
    return user ? user->email : std::nullopt;
}

} // namespace

PageSessionTrackerIntegrationView::PageSessionTrackerIntegrationView(
    PageSessionTrackerRepository &repository, ServerTime &serverTime,
    kestrum::api::ApiTokenManager &tokens, users::CurrentUserBloc &currentUser,
    AnalyticsEventQueue &usageQueue, kestrum::core::Clock &clock, const RoutePath *initialRoute,
    QObject *parent)
    : QObject(parent)
{
    if (initialRoute)
        m_lastRouteUrl = initialRoute->fullUrl();
    m_tracker = std::make_unique<PageSessionTrackerCubit>(
        tokens, initialRoute ? std::optional(initialRoute->screenInfoForAnalytics()) : std::nullopt,
        repository, serverTime, clock);
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        application->installEventFilter(this);
        connect(application, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    m_tracker->onAppForegroundStatusChanged(state == Qt::ApplicationActive);
                });
    }
    usageQueue.updateStaffExclusion(userEmail(currentUser.state()));
    m_userSubscription =
        currentUser.listen(this, [&usageQueue](const users::CurrentUserState &state) {
            usageQueue.updateStaffExclusion(userEmail(state));
        });
}

PageSessionTrackerIntegrationView::~PageSessionTrackerIntegrationView()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    m_userSubscription.cancel();
    m_tracker->close();
}

void PageSessionTrackerIntegrationView::onRouteChanged(const RoutePath *path)
{
    const std::optional<QString> url = path ? std::optional(path->fullUrl()) : std::nullopt;
    if (url == m_lastRouteUrl)
        return;
    m_lastRouteUrl = url;
    m_tracker->onCurrentRouteChanged(path);
}

bool PageSessionTrackerIntegrationView::eventFilter(QObject *watched, QEvent *event)
{
    if (isUserInput(event->type()))
        m_tracker->onUserActivityDetected();
    return QObject::eventFilter(watched, event);
}

} // namespace halvane::services
