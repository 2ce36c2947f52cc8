#include "halvane/common/notifications/ks_notification_bloc.h"

#include "kestrum_core/time/clock.h"

#include <QPointer>

#include <algorithm>

namespace halvane {

using kestrum::core::Emitter;

KsNotificationBloc::KsNotificationBloc(kestrum::core::Clock &clock, QObject *parent)
    : Bloc(KsNotificationState{}, parent), m_clock(clock)
{
    on<KsNotificationAdded>(
        [this](const KsNotificationAdded &event, Emitter<KsNotificationState> emit) {
            KsNotificationState next = state();
            next.notifications.push_back(event.notification);
            emit(next);
            if (!event.withDelay)
                return;
            // The timer is a child of the bloc, so closing or destroying the bloc ends it.
            auto *timer = m_clock.createTimer(this).release();
            const quint64 key = event.notification.key;
            connect(timer, &kestrum::core::ClockTimer::timeout, this, [this, timer, key] {
                timer->deleteLater();
                if (!isClosed())
                    add(KsNotificationRemoved{key});
            });
            timer->start(kAutoRemoveDelay, true);
        });
    on<KsNotificationRemoved>(
        [this](const KsNotificationRemoved &event, Emitter<KsNotificationState> emit) {
            KsNotificationState next = state();
            std::erase_if(next.notifications,
                          [&](const KsNotification &n) { return n.key == event.key; });
            emit(next);
        });
}

quint64 KsNotificationBloc::showNotification(KsNotification notification, bool withDelay)
{
    notification.key = m_nextKey++;
    const quint64 key = notification.key;
    add(KsNotificationAdded{std::move(notification), withDelay});
    return key;
}

void KsNotificationBloc::closeNotification(quint64 key)
{
    add(KsNotificationRemoved{key});
}

} // namespace halvane
