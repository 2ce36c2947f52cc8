#include "halvane/common/notifications/notifications.h"

#include "halvane/common/notifications/ks_notification_bloc.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace halvane {

namespace {
constexpr const char *kNotificationsProperty = "halvaneNotifications";
}

void Notifications::install(QObject *root, KsNotificationBloc *bloc)
{
    if (root)
        root->setProperty(kNotificationsProperty, QVariant::fromValue(QPointer<QObject>(bloc)));
}

KsNotificationBloc *Notifications::of(const QObject *context)
{
    for (; context; context = context->parent()) {
        const QVariant value = context->property(kNotificationsProperty);
        if (value.isValid())
            return qobject_cast<KsNotificationBloc *>(value.value<QPointer<QObject>>().data());
    }
    return nullptr;
}

quint64 Notifications::showNotification(const QObject *context, KsNotification notification,
                                        bool withDelay)
{
    KsNotificationBloc *bloc = of(context);
    return bloc ? bloc->showNotification(std::move(notification), withDelay) : 0;
}

void Notifications::closeNotification(const QObject *context, quint64 key)
{
    if (KsNotificationBloc *bloc = of(context))
        bloc->closeNotification(key);
}

} // namespace halvane
