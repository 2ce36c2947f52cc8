#pragma once

#include "halvane/common/notifications/ks_notification.h"

#include "kestrum_core/state/bloc.h"

#include <chrono>

namespace kestrum::core {
class Clock;
}

namespace halvane {

// The app's in-app notification list. Adding gives the notification a fresh key (returned
// by the helpers below); a notification added with delay removes itself after five seconds.
class KsNotificationBloc : public kestrum::core::Bloc<KsNotificationEvent, KsNotificationState>
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kAutoRemoveDelay{std::chrono::seconds(5)};

    explicit KsNotificationBloc(kestrum::core::Clock &clock, QObject *parent = nullptr);

    // Adds the notification and returns its key.
    quint64 showNotification(KsNotification notification, bool withDelay = false);
    void closeNotification(quint64 key);

private:
    kestrum::core::Clock &m_clock;
    quint64 m_nextKey = 1;
};

} // namespace halvane
