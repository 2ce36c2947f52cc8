#pragma once

#include "halvane/common/notifications/ks_notification.h"

class QObject;

namespace halvane {

class KsNotificationBloc;

// The notification operations of pages, on the app's one KsNotificationBloc. The app installs
// the bloc on its root widget; pages reach it from any object below. Without an installed
// bloc the operations do nothing (and showNotification answers 0).
class Notifications final
{
public:
    static void install(QObject *root, KsNotificationBloc *bloc);
    [[nodiscard]] static KsNotificationBloc *of(const QObject *context);

    // Adds the notification; with `withDelay` it removes itself after five seconds. Returns
    // its key.
    static quint64 showNotification(const QObject *context, KsNotification notification,
                                    bool withDelay = false);
    static void closeNotification(const QObject *context, quint64 key);
};

} // namespace halvane
